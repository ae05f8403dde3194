#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace ink {

/// Where in a frame a System runs. Frames run these in order, with the components' steps in between.
enum class Phase {
    Physics,  // once for each physics step, after FixedUpdate
    Input,
    Interface,
    Services,
    // Update, then routines
    Tweens,
    Navigation,
    Animation,
    // LateUpdate, then destruction
    FrameEnd,
};

/// A part of the engine that works once a frame. It comes to life when it is first asked for (see Service).
class System : public Trackable {
public:
    explicit System(Phase when) : phase(when) {}
    virtual void Step() = 0;

    const Phase phase;
};

/// Everything that a run depends on. The same settings and the same input give the same run.
struct WorldSettings {
    /// Searched in order for each content file, so that a test can put its own files before the game's.
    std::vector<std::filesystem::path> contentDirs;
    /// Where the player's files live.
    std::filesystem::path dataDir;
    uint64_t seed = 0;
    /// Pixels.
    IVec2 screenSize{1280, 720};
    /// The device's language and country, such as "de_DE".
    std::string deviceLocale = "en_US";
    std::function<std::chrono::system_clock::time_point()> wallClock = std::chrono::system_clock::now;
};

/// One boot of the game: the scene, the clocks and every service. At most one exists at a time, and destroying it
/// leaves nothing behind. It neither draws nor reads devices; its driver does that between frames.
class World {
public:
    explicit World(WorldSettings settings);
    ~World();

    static World& Current();
    static bool Exists();

    const WorldSettings& Settings() const { return settings; }

    /// Advances by Time::realDelta. Does nothing while unfocused.
    void RunFrame();

    bool IsFocused() const { return focused; }
    void SetFocused(bool value);

    IVec2 ScreenSize() const { return settings.screenSize; }
    void SetScreenSize(IVec2 size);
    Event<> ScreenResized;

    /// The scene is being taken down for good.
    bool IsShuttingDown() const { return shuttingDown; }

    /// See Service.
    template <class T>
    T& Get() {
        if (void* existing = Find(SlotOf<T>())) return *static_cast<T*>(existing);
        if constexpr (std::is_default_constructible_v<T>) {
            return Install(std::make_shared<T>());
        } else {
            ThrowNullRef(__PRETTY_FUNCTION__);
        }
    }

    /// The service if it exists already, else null.
    template <class T>
    T* Find() {
        return static_cast<T*>(Find(SlotOf<T>()));
    }

    /// Provides a service that needs arguments, or a stand-in for one, before anything has asked for it.
    template <class T>
    T& Install(std::shared_ptr<T> service) {
        T& installed = *service;
        Store(SlotOf<T>(), std::move(service));
        if constexpr (std::is_base_of_v<System, T>) systems.push_back(&installed);
        return installed;
    }

private:
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    static size_t NextSlot();
    void* Find(size_t slot) const { return slot < services.size() ? services[slot].get() : nullptr; }
    void Store(size_t slot, std::shared_ptr<void> service);
    void RunPhase(Phase phase);

    WorldSettings settings;
    std::vector<std::shared_ptr<void>> services;  // by slot
    std::vector<size_t> installOrder;
    std::vector<System*> systems;
    bool focused = true;
    bool shuttingDown = false;
};

/// The current world's one T, made on first use. Services outlive all scene objects and are then destroyed, newest
/// first. This is the home of all state that would otherwise be a static variable.
template <class T>
T& Service() {
    return World::Current().Get<T>();
}

/// The objects without a parent, in order.
const std::vector<class Transform*>& SceneRoots();

/// The first object of that name in the whole scene, active or not; "Name/Child" goes on below it. For tools and
/// tests: game code gets its references from content.
class SceneObject* FindObject(std::string_view path);

}  // namespace ink
