#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <malloc.h>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/platform/Events.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"
#include "providers/CloudStore.h"

namespace ink {

namespace {

/// A machine this slow gets fewer frames a second, rather than a game that never catches up.
constexpr int maxFramesPerPicture = 4;

/// Pictures, meshes and the software rasteriser's bins are big blocks that come and go with views and worlds. The
/// allocator's own sliding threshold soon keeps such blocks inside its heap, whose top goes back to the system only
/// past a high mark, so blocks freed long ago still count as resident. Fixed thresholds map big blocks apart and hand
/// the heap's free top back sooner (the full shop's peak is some 5 MB lower; frames and saves cost the same).
void HandBigBlocksBack() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace

Game::Game(GameSetup gameSetup) : setup(std::move(gameSetup)) {
    HandBigBlocksBack();
    if (setup.window) {
        try {
            events = std::make_unique<PlatformEvents>();
            window = std::make_unique<Window>(*setup.window);
            renderer = std::make_unique<SceneRenderer>(*window);
        } catch (const std::runtime_error& failure) {
            throw DisplayError(failure.what());
        }
        setup.world.screenSize = window->Size();
    }
    Boot();
}

Game::~Game() {
    Shutdown();
}

void Game::Boot() {
    world = std::make_unique<World>(setup.world);
    try {
        // The sound output opens with the window, before anything asks for it.
        if (window && setup.sound) {
            world->Get<Audio>();
        } else {
            world->Install(Audio::Silent());
        }
        if (!setup.cloudDir.empty()) world->Install(std::make_shared<CloudStore>(setup.cloudDir));
        if (!setup.scene.empty()) Instantiate(Load<Template>(setup.scene));
    } catch (...) {
        world.reset();
        throw;
    }
}

void Game::Shutdown() {
    if (!world) return;
    LoseFocusForGood();
    world.reset();
}

void Game::LoseFocusForGood() {
    if (world->IsFocused()) world->SetFocused(false);
}

void Game::Crash() {
    if (!world) return;
    world->Install(
        std::make_shared<FileFaults>(FileFaults{[](FileOperation, const std::filesystem::path&) { return true; }}));
    world.reset();
}

void Game::Restart(bool saveOnTheWayOut) {
    if (saveOnTheWayOut) {
        Shutdown();
    } else {
        Crash();
    }
    quitRequested = false;
    Boot();
}

bool Game::Step() {
    if (events) {
        events->Pump();
        if (events->QuitRequested()) quitRequested = true;
    }
    if (quitRequested) {
        LoseFocusForGood();
        return false;
    }
    world->RunFrame();
    return true;
}

DrawStats Game::Draw() {
    if (!renderer) return {};
    const DrawStats stats = renderer->Draw();
    renderer->Present();
    return stats;
}

Image Game::Capture() {
    return renderer ? renderer->Capture() : Image{};
}

int Game::Play(const std::function<bool()>& shown) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    const Seconds frame{Time::realDelta};
    const auto loading = [&] { return setup.loading && setup.loading(); };
    auto last = Clock::now();
    auto lastPicture = last;
    Seconds owed{0};
    while (true) {
        const auto now = Clock::now();
        owed += now - last;
        last = now;
        if (!world->IsFocused()) {
            // Nothing runs while the player is away, and the gap is not made up afterwards.
            if (!Step()) return 0;
            owed = {};
            std::this_thread::sleep_for(frame);
            continue;
        }
        // The frames of a world still being built show in no picture, so they need not wait for the clock: they may
        // run ahead of it by up to `loadingLead`. Once loaded, the lead is dropped as the gap of an absence is.
        const bool wasLoading = loading();
        const Seconds lead{wasLoading ? loadingLead : 0.0};
        int frames = 0;
        while (owed + lead >= frame && frames < maxFramesPerPicture) {
            if (!Step()) return 0;
            owed -= frame;
            ++frames;
        }
        if (frames == maxFramesPerPicture) owed = std::min(owed, Seconds{0});
        const bool stillLoading = loading();
        if (wasLoading && !stillLoading) owed = std::max(owed, Seconds{0});
        // A picture of a world still being built shows nothing the player can use, and on a software rasteriser
        // each costs as much as several frames: while loading, pictures come only now and then.
        const bool pictureDue = !stillLoading || Seconds(Clock::now() - lastPicture).count() >= loadingPictureGap;
        if (frames > 0 && pictureDue) {
            Draw();
            lastPicture = Clock::now();
            if (shown && !shown()) RequestQuit();
        } else if (frames == 0) {
            std::this_thread::sleep_for(frame - owed - lead);
        }
    }
}

}  // namespace ink
