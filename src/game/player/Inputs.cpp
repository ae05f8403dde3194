/*
 * Loads a private copy of the input asset, looks up its player map and two actions once, and keeps
 * plain pointers to them until Dispose. Lookups through asset() throw after disposal, while
 * Contains and GetEnumerator then simply find nothing. PlayerActions forwards to the wrapper's
 * pointers, so a view may be used only while its wrapper lives and has not been disposed of.
 */
#include "game/player/Inputs.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/Content.h"
#include "engine/input/InputActions.h"

namespace ink {
namespace {

constexpr const char* assetPath = "input/Inputs";

// Turns a missing action into an error at load, so the constructor can't finish with a null action
// pointer.
InputAction& Require(InputActionMap& map, std::string_view name) {
    InputAction* action = map.FindAction(name);
    if (!action)
        throw ContentError(std::string(assetPath) + ": the map \"Player\" has no action \"" + std::string(name) + "\"");
    return *action;
}

}  // namespace

Inputs::Inputs() {
    Content& content = Service<Content>();
    // The cast gives null for an asset of another type, which the next line reports.
    m_asset = dynamic_cast<InputActions*>(&content.CreateAsset(content.ReadJson(assetPath)));
    if (!m_asset) throw ContentError(std::string(assetPath) + " holds no InputActions");
    m_Player = m_asset->FindMap("Player");
    if (!m_Player) throw ContentError(std::string(assetPath) + " has no map \"Player\"");
    m_Player_Move = &Require(*m_Player, "Move");
    m_Player_Rotate = &Require(*m_Player, "Rotate");
}

Inputs::~Inputs() {
    // At shutdown the world may already be gone, and the asset is then left untouched. After an
    // earlier Dispose, m_asset is null and nothing is done twice.
    if (m_asset && World::Exists()) Dispose();
}

void Inputs::Dispose() {
    if (!m_asset) return;
    // Receivers go first, so their subscriptions have ended before Disable runs and they hear
    // nothing it may raise.
    m_PlayerActionsCallbackInterfaces.clear();
    m_asset->Disable();
    m_asset = nullptr;
    m_Player = nullptr;
    m_Player_Move = nullptr;
    m_Player_Rotate = nullptr;
}

InputActions& Inputs::asset() const {
    if (!m_asset) throw std::logic_error("the player's inputs were disposed of");
    return *m_asset;
}

void Inputs::Enable() {
    asset().Enable();
}

void Inputs::Disable() {
    asset().Disable();
}

bool Inputs::Contains(const InputAction& action) const {
    // Compares addresses, so an action of the same name from another wrapper's copy doesn't count.
    return m_asset && std::ranges::count(GetEnumerator(), &action) > 0;
}

std::vector<InputAction*> Inputs::GetEnumerator() const {
    std::vector<InputAction*> all;
    if (!m_asset) return all;
    for (InputActionMap& map : m_asset->Maps()) {
        for (InputAction& action : map.Actions()) all.push_back(&action);
    }
    return all;
}

InputAction* Inputs::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = asset().FindAction(nameOrId);
    if (!found && throwIfNotFound) {
        throw std::out_of_range("the player's inputs have no action \"" + std::string(nameOrId) + "\"");
    }
    return found;
}

int Inputs::FindBinding(std::string_view mask, InputAction*& action) const {
    action = nullptr;
    // Runs on across maps: if the first map has 3 bindings, the first binding of the second map
    // has index 3.
    int index = 0;
    for (InputActionMap& map : asset().Maps()) {
        for (const InputBinding& binding : map.Bindings()) {
            if (binding.id == mask || binding.name == mask || binding.path == mask) {
                // FindAction can return null, so a valid index alone doesn't promise an action.
                action = map.FindAction(binding.action);
                return index;
            }
            ++index;
        }
    }
    return -1;
}

std::vector<const InputBinding*> Inputs::bindings() const {
    std::vector<const InputBinding*> all;
    for (InputActionMap& map : asset().Maps()) {
        for (const InputBinding& binding : map.Bindings()) all.push_back(&binding);
    }
    return all;
}

void Inputs::PlayerActions::Enable() const {
    Get().Enable();
}

void Inputs::PlayerActions::Disable() const {
    Get().Disable();
}

bool Inputs::PlayerActions::enabled() const {
    return Get().IsEnabled();
}

void Inputs::PlayerActions::AddCallbacks(IPlayerActions* receiver) const {
    auto& receivers = wrapper->m_PlayerActionsCallbackInterfaces;
    if (!receiver ||
        std::ranges::any_of(receivers, [&](const Receiver& known) { return known.receiver == receiver; })) {
        return;
    }
    // One owner holds all six subscriptions, so erasing the receiver's entry ends them together.
    auto owner = std::make_unique<Trackable>();
    // The lambdas keep the bare pointer, so a receiver must be removed before it is destroyed.
    const auto onMove = [receiver](const InputAction& context) { receiver->OnMove(context); };
    const auto onRotate = [receiver](const InputAction& context) { receiver->OnRotate(context); };
    for (Event<const InputAction&>* event : {&Move().Started, &Move().Performed, &Move().Canceled}) {
        event->Subscribe(owner.get(), onMove);
    }
    for (Event<const InputAction&>* event : {&Rotate().Started, &Rotate().Performed, &Rotate().Canceled}) {
        event->Subscribe(owner.get(), onRotate);
    }
    receivers.push_back({receiver, std::move(owner)});
}

void Inputs::PlayerActions::RemoveCallbacks(IPlayerActions* receiver) const {
    // A receiver's subscriptions end with the object that owns them.
    std::erase_if(wrapper->m_PlayerActionsCallbackInterfaces,
                  [&](const Receiver& known) { return known.receiver == receiver; });
}

// Null leaves no receivers at all, since AddCallbacks ignores it.
void Inputs::PlayerActions::SetCallbacks(IPlayerActions* receiver) const {
    wrapper->m_PlayerActionsCallbackInterfaces.clear();
    AddCallbacks(receiver);
}

}  // namespace ink
