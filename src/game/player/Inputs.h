#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace ink {

class InputAction;
class InputActionMap;
class InputActions;
struct InputBinding;

/// Hears the player's actions as they change. The game itself reads them by polling; a receiver is for whoever would
/// rather be told.
class IPlayerActions {
public:
    virtual void OnMove(const InputAction& context) = 0;
    virtual void OnRotate(const InputAction& context) = 0;

protected:
    ~IPlayerActions() = default;
};

/// The player's action map, "Inputs" with its map "Player" and the actions "Move" and "Rotate", loaded from
/// content/input/Inputs. Each wrapper owns its own copy of the actions, so enabling or disabling one leaves the others
/// alone.
class Inputs final : public Trackable {
public:
    /// A view on the map "Player" of one wrapper.
    class PlayerActions {
    public:
        explicit PlayerActions(Inputs& wrapper) : wrapper(&wrapper) {}

        InputAction& Move() const { return *wrapper->m_Player_Move; }
        InputAction& Rotate() const { return *wrapper->m_Player_Rotate; }
        InputActionMap& Get() const { return *wrapper->m_Player; }
        operator InputActionMap&() const { return Get(); }
        void Enable() const;
        void Disable() const;
        bool enabled() const;

        /// Tells the receiver of every start, change and end of "Move" and "Rotate". None, or one already known,
        /// changes nothing.
        void AddCallbacks(IPlayerActions* receiver) const;
        void RemoveCallbacks(IPlayerActions* receiver) const;
        /// Forgets every receiver, then adds this one.
        void SetCallbacks(IPlayerActions* receiver) const;

    private:
        Inputs* wrapper;
    };

    /// Loads the actions; throws ContentError when the file lacks the map or one of its actions.
    Inputs();
    ~Inputs() override;

    /// Switches the actions off for good and lets go of them.
    void Dispose();

    InputActions& asset() const;
    PlayerActions Player() { return PlayerActions(*this); }

    void Enable();
    void Disable();
    bool Contains(const InputAction& action) const;
    /// Every action of every map.
    std::vector<InputAction*> GetEnumerator() const;
    /// "Map/Action", or an action's name or id. Null when there is none and `throwIfNotFound` is false.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    /// The first binding, in map order, whose id, name or control path is `mask`, and its action; -1 and null when
    /// there is none. The index counts the bindings of all maps.
    int FindBinding(std::string_view mask, InputAction*& action) const;
    /// The bindings of all maps, in order.
    std::vector<const InputBinding*> bindings() const;

private:
    struct Receiver {
        IPlayerActions* receiver;
        std::unique_ptr<Trackable> subscriptions;  // owns the receiver's subscriptions
    };

    InputActions* m_asset = nullptr;
    InputActionMap* m_Player = nullptr;
    InputAction* m_Player_Move = nullptr;
    InputAction* m_Player_Rotate = nullptr;
    std::vector<Receiver> m_PlayerActionsCallbackInterfaces;
};

}  // namespace ink
