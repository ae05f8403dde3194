/*
 * Runs one boot of the game: it owns the services, drives the steps of a frame and takes
 * everything down again. Services lie in `services` under a slot number per type, while
 * `installOrder` remembers their age and `systems` points at those that also work in a phase. The
 * constructor makes the world current before installing anything, since code that goes through
 * Service looks it up there.
 */
#include "engine/scene/World.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Scheduler.h"

namespace ink {

namespace {

World* current = nullptr;

/// Services whose destructors keep asking for new ones would never end; this many is plenty.
constexpr int maxServiceRounds = 1000;

}  // namespace

World::World(WorldSettings worldSettings) : settings(std::move(worldSettings)) {
    if (current) throw std::logic_error("a world exists already");
    current = this;
    // The first installed go last: clocks and scene outlive every other service.
    Install(std::make_shared<FrameClock>());
    Install(std::make_shared<SceneGraph>());
    Install(std::make_shared<Scheduler>());
}

World::~World() {
    shuttingDown = true;
    // The objects go first, while the services they may use still exist.
    Get<SceneGraph>().DestroyAll();
    systems.clear();
    for (int round = 0; round < maxServiceRounds && !installOrder.empty(); ++round) {
        const size_t slot = installOrder.back();
        // The slot leaves the list before its service dies. A service made by that destructor is
        // thus appended and becomes the next to go.
        installOrder.pop_back();
        const std::shared_ptr<void> doomed = std::move(services[slot]);
        services[slot].reset();
        // `doomed` goes here; its destructor may still ask for services that are younger than it.
    }
    services.clear();
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("there is no world");
    return *current;
}

bool World::Exists() {
    return current != nullptr;
}

void World::RunFrame() {
    if (!focused) return;
    FrameClock& clock = Get<FrameClock>();
    SceneGraph& graph = Get<SceneGraph>();
    clock.BeginFrame();

    graph.StartPending();
    clock.physicsDebt += clock.delta;
    // Physics runs in whole steps and carries the rest over: with a fixedDelta of 0.02 and a delta
    // of 0.05, two steps run and 0.01 stays for the next frame. The tolerance lets a step run when
    // rounding leaves the debt a hair short.
    while (clock.physicsDebt >= Time::fixedDelta - 1e-6) {
        clock.physicsDebt -= Time::fixedDelta;
        clock.inPhysicsStep = true;
        graph.RunStep(SceneGraph::Fixed);
        RunPhase(Phase::Physics);
        clock.inPhysicsStep = false;
    }

    RunPhase(Phase::Input);
    RunPhase(Phase::Interface);
    RunPhase(Phase::Services);
    graph.StartPending();
    graph.RunStep(SceneGraph::Update);
    Get<Scheduler>().Step();
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Navigation);
    RunPhase(Phase::Animation);
    graph.StartPending();
    graph.RunStep(SceneGraph::Late);
    graph.DestroyDue();
    RunPhase(Phase::FrameEnd);
}

void World::SetFocused(bool value) {
    if (focused == value) return;
    focused = value;
    Get<SceneGraph>().NotifyFocus(value);
}

void World::SetScreenSize(IVec2 size) {
    if (settings.screenSize == size) return;
    settings.screenSize = size;
    ScreenResized.Raise();
}

// Numbers belong to types and outlast a world: SlotOf keeps its number in a static, so a later
// world has the same type at the same index of its own list.
size_t World::NextSlot() {
    static size_t next = 0;
    return next++;
}

void World::Store(size_t slot, std::shared_ptr<void> service) {
    if (slot >= services.size()) services.resize(slot + 1);
    // Thrown before `installOrder` or, in Install, `systems` is touched, so a refused duplicate
    // leaves no trace there.
    if (services[slot]) throw std::logic_error("a service of this kind exists already");
    services[slot] = std::move(service);
    installOrder.push_back(slot);
}

void World::RunPhase(Phase phase) {
    // Systems that appear meanwhile join in.
    for (size_t i = 0; i < systems.size(); ++i) {
        System* system = systems[i];
        if (system->phase == phase) Guarded(system, [system] { system->Step(); });
    }
}

const std::vector<Transform*>& SceneRoots() {
    return Service<SceneGraph>().roots;
}

// "Head/Camera" splits into "Head" and "Camera". When a matching object has nothing at the rest of
// the path, the search goes on to the next of the same name.
SceneObject* FindObject(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    std::vector<SceneObject*> tree;
    for (Transform* root : SceneRoots()) CollectTree(root->object(), tree);
    for (SceneObject* object : tree) {
        if (object->Name() != first) continue;
        if (rest.empty()) return object;
        if (Transform* below = object->transform().Find(rest)) return &below->object();
    }
    return nullptr;
}

}  // namespace ink
