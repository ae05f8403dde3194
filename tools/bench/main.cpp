// The bench: measures what the engine and the game promise about cost and prints the numbers. It passes or fails
// nothing; a person reads it, or a script reads its --json. Run it from a release build: build/release/bin/bench
// (docs/performance.md tells what each number is).

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "app/Game.h"
#include "bench/Keys.h"
#include "engine/content/Template.h"
#include "engine/model/Model.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/paint/DecalBrush.h"
#include "engine/paint/PaintCounters.h"
#include "engine/paint/PaintPointer.h"
#include "engine/paint/PaintTexture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "game/shop/Furniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/tattoo/Tattoo.h"
#include "game/tattoo/TattooBodyPartData.h"
#include "game/tattoo/TattooBrushData.h"
#include "game/tattoo/TattooData.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A component with nothing to do, as most of a shop's fittings are.
class Idle final : public ink::Component {};

struct Timing {
    double median = 0;  // milliseconds
    double slowest = 0;
};

/// Times `frames` calls after a few to warm up.
Timing Measure(int frames, const std::function<void()>& work) {
    for (int i = 0; i < 10; ++i) work();
    std::vector<double> times;
    times.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

ink::GameSetup Offscreen(ink::IVec2 size, std::string scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    ink::GameSetup setup;
    setup.world.contentDirs = {ink::SharedDataDir().parent_path() / "tests" / "content",
                               ink::SharedDataDir() / "content"};
    setup.world.dataDir = std::filesystem::temp_directory_path() / "inkaisle-bench";
    setup.world.seed = 1;
    setup.scene = std::move(scene);
    setup.window = ink::WindowSettings{.title = "bench", .size = size, .offscreen = true};
    setup.sound = false;
    return setup;
}

void IdleObjects() {
    // The real scene with all its systems, so that the difference is what idle objects add to a real frame.
    ink::Game game{Offscreen({320, 180}, "scene/main")};
    const Timing before = Measure(600, [&] { game.Step(); });
    ink::SceneObject& shelf = ink::SceneObject::Create("Idle Things");
    for (int i = 0; i < 5000; ++i) {
        ink::SceneObject::Create(fmt::format("Idle {}", i), &shelf.transform()).AddComponent<Idle>();
    }
    const Timing after = Measure(600, [&] { game.Step(); });
    fmt::print(
        "5,000 idle objects: a frame's step takes {:.4f} ms with them and {:.4f} ms without: {:.4f} ms more "
        "(promised: < 0.1), after {} frames\n",
        after.median, before.median, after.median - before.median, ink::Time::Frame());
}

void Copies() {
    // Declared first, so that it outlives the renderers that show it; made once the world exists, for its palette.
    std::unique_ptr<ink::Model> model;
    ink::Game game{Offscreen({320, 180}, "")};
    model = ink::Model::Parse(R"({ "parts": [{ "box": [0.3, 0.3, 0.3], "color": "coral" }] })");
    ink::SceneObject& eye = ink::SceneObject::Create("Eye");
    ink::Camera& camera = eye.AddComponent<ink::Camera>();
    camera.main = true;
    eye.transform().SetPosition({0, 12, -30});
    eye.transform().LookAt({0, 0, 0});
    game.Step();
    const ink::DrawStats none = game.Draw();

    for (int i = 0; i < 1000; ++i) {
        ink::SceneObject& copy = ink::SceneObject::Create(fmt::format("Copy {}", i));
        const int row = i / 40;
        const int column = i % 40;
        copy.transform().SetPosition({float(column) * 0.5f - 10, 0, float(row) * 0.5f - 6});
        copy.AddComponent<ink::MeshRenderer>().SetModel(model.get());
    }
    game.Step();
    const ink::DrawStats copies = game.Draw();
    fmt::print("1,000 copies of one model: {} draw call(s) and {} triangles more than an empty view (promised: 1)\n",
               copies.drawCalls - none.drawCalls, copies.triangles - none.triangles);
}

void RealScene() {
    ink::Game game{Offscreen({1280, 720}, "scene/main")};
    ink::DrawStats stats;
    if (!game.GetWorld().IsFocused()) throw std::runtime_error("the world has no focus, so its frames do nothing");
    const Timing step = Measure(300, [&] { game.Step(); });
    const Timing draw = Measure(120, [&] {
        stats = game.Draw();
        game.Renderer()->Finish();
    });
    fmt::print(
        "The scene at 1280x720: a frame's step takes {:.3f} ms (slowest {:.3f}), a picture {:.1f} ms (slowest "
        "{:.1f}) in {} draw calls and {} triangles\n",
        step.median, step.slowest, draw.median, draw.slowest, stats.drawCalls, stats.triangles);
}

void HotelWing() {
    // The wing stands beside the shop: behind its shut door it must cost nothing; from its corridor, only what is seen.
    ink::Game game{Offscreen({1280, 720}, "scene/main")};
    ink::SceneObject* eye = ink::FindObject("Scene/Player/Head/PlayerCam");
    if (!eye) throw std::runtime_error("the scene has no player's camera");
    const auto view = [&](const char* where, ink::Vec3 at, ink::Vec3 towards) {
        eye->transform().SetPosition(at);
        eye->transform().LookAt(towards);
        game.Step();
        ink::DrawStats stats;
        const Timing draw = Measure(60, [&] {
            stats = game.Draw();
            game.Renderer()->Finish();
        });
        fmt::print("The hotel wing {}: a picture {:.1f} ms in {} draw calls and {} triangles\n", where, draw.median,
                   stats.drawCalls, stats.triangles);
    };
    view("from the shop, its door shut", {3, 1.6f, 8.6f}, {14, 1.2f, 8.6f});
    view("from its corridor, the rooms shut", {12.2f, 1.6f, 11.5f}, {12.2f, 1.4f, 30});
    view("from room 1", {10.3f, 1.65f, 13.75f}, {7, 1, 11.6f});
}

void PaintStamp() {
    // The heaviest painting: a big brush on a big picture with every counter following it.
    constexpr int side = 1024;
    ink::Game game{Offscreen({320, 180}, "")};
    const auto maskOf = [&](auto inside) {
        ink::Image mask({side, side});
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) mask.At(x, y) = inside(x, y) ? ink::Pixel{255, 255, 255, 255} : ink::Pixel{};
        }
        return std::make_unique<ink::Texture>(std::move(mask));
    };
    const auto picture = std::make_unique<ink::Texture>(ink::Image({side, side}));
    const auto disc = maskOf([](int x, int y) { return (x - 512) * (x - 512) + (y - 512) * (y - 512) < 400 * 400; });
    const std::unique_ptr<ink::Texture> stripes[] = {maskOf([](int x, int) { return x % 300 < 100; }),
                                                     maskOf([](int, int y) { return y % 300 < 100; }),
                                                     maskOf([](int x, int y) { return (x + y) % 300 < 100; })};
    ink::SceneObject& layer = ink::SceneObject::Create("Layer");
    layer.AddComponent<ink::SpriteRenderer>().sprite = picture.get();
    ink::PaintTexture& texture = layer.AddComponent<ink::PaintTexture>();
    ink::ChangeCounter& change = layer.AddComponent<ink::ChangeCounter>();
    change.SetMask(disc.get());
    const ink::Color colors[] = {{1, 0, 0, 1}, {0, 0.5f, 1, 1}, {0.1f, 0.1f, 0.1f, 1}};
    std::vector<ink::ColorCounter*> counters;
    for (const auto& stripe : stripes) {
        counters.push_back(&layer.AddComponent<ink::ColorCounter>());
        counters.back()->SetMask(stripe.get());
    }
    float score = 0;
    for (size_t i = 0; i < counters.size(); ++i) score += counters[i]->Ratio(colors[i]);  // the counts begin

    // A finger moving about 12 pixels a frame, changing colour now and then so that each stamp changes pixels.
    int step = 0;
    ink::Vec2 last{100, 100};
    const Timing stamp = Measure(600, [&] {
        ++step;
        // To and fro across the picture, a row lower at each end.
        const int across = step * 12 % 824, row = step * 12 / 824;
        const ink::Vec2 next{100 + float(row % 2 ? 824 - across : across), 100 + float(row * 60 % 824)};
        texture.Paint(last, next, 48, ink::Pixel::From(colors[step / 5 % 3]));
        last = next;
        score = change.Ratio();
        for (size_t i = 0; i < counters.size(); ++i) score += counters[i]->Ratio(colors[i]);
    });
    fmt::print(
        "A stamp of radius 48 on a 1024x1024 picture with a change counter and three colour counters, and reading "
        "them: {:.3f} ms (slowest {:.3f}; promised: < 1); the ratios read sum to {:.3f}\n",
        stamp.median, stamp.slowest, score);
}

/// A close-up camera with nothing else in the world, as the tattoo parlour's is, and the canvas template one unit in
/// front of it.
struct TattooCanvas {
    ink::Camera* camera = nullptr;
    ink::Tattoo* tattoo = nullptr;
};

TattooCanvas MakeTattooCanvas() {
    ink::SceneObject& eye = ink::SceneObject::Create("CloseUp");
    ink::Camera& camera = eye.AddComponent<ink::Camera>();
    camera.main = true;
    ink::Tattoo& tattoo = ink::Instantiate<ink::Tattoo>(ink::Load<ink::Template>("templates/tattoo/canvas"));
    tattoo.transform().SetParent(&eye.transform());
    tattoo.transform().SetLocalPosition({0, 0, 1.6f});
    return {&camera, &tattoo};
}

const ink::TattooData& Design(const std::string& name) {
    return ink::Load<ink::TattooData>("data/tattoos/designs/" + name);
}

void OpeningACanvas() {
    // The frames from making a canvas for a design seen for the first time until it is ready, as the player sees them
    // after tapping the chair: none may take longer than a frame of the display. The scene holds the canvas template
    // and the body parts from its start, as the game's does. Drawing is timed apart: its first picture sends the
    // canvas's pictures to the graphics card.
    ink::Game game{Offscreen({1280, 720}, "")};
    ink::Load<ink::Template>("templates/tattoo/canvas");
    const auto& skin = ink::Load<ink::TattooBodyPartData>("data/tattoos/body-parts/forearm");
    game.Step();
    game.Draw();
    game.Renderer()->Finish();
    std::vector<double> steps, pictures;
    const auto time = [](const std::function<void()>& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    TattooCanvas canvas;
    ink::RoutineHandle setUp;
    steps.push_back(time([&] {
        canvas = MakeTattooCanvas();
        setUp = ink::StartTask(*canvas.tattoo, canvas.tattoo->Initialize(&Design("sacred-heart"), &skin));
        game.Step();
    }));
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    while (setUp.IsRunning() && Clock::now() < giveUp) {
        pictures.push_back(time([&] {
            game.Draw();
            game.Renderer()->Finish();
        }));
        steps.push_back(time([&] { game.Step(); }));
    }
    if (setUp.IsRunning()) throw std::runtime_error("the tattoo canvas was not ready in 30 seconds");
    const size_t ready = steps.size();
    for (int frame = 0; frame < 3; ++frame) {
        pictures.push_back(time([&] {
            game.Draw();
            game.Renderer()->Finish();
        }));
    }
    fmt::print(
        "Opening a tattoo canvas for a design seen for the first time: ready after {} frames, the longest frame's "
        "step {:.1f} ms (promised: at most 16), the pictures meanwhile {:.1f} to {:.1f} ms\n",
        ready, *std::max_element(steps.begin(), steps.end()), *std::min_element(pictures.begin(), pictures.end()),
        *std::max_element(pictures.begin(), pictures.end()));
}

void TattooStamp() {
    // The largest brush dragged over a design of many regions through the game's canvas, with the score read after
    // each stamp as the painting screen does every tenth frame.
    ink::Game game{Offscreen({1280, 720}, "")};
    const TattooCanvas canvas = MakeTattooCanvas();
    const ink::RoutineHandle setUp = ink::StartTask(
        *canvas.tattoo,
        canvas.tattoo->Initialize(&Design("sacred-heart"), static_cast<const ink::TattooBodyPartData*>(nullptr)));
    // The design's masks are drawn on another thread, which the frames do not wait for.
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    while (setUp.IsRunning() && Clock::now() < giveUp) game.Step();
    if (setUp.IsRunning()) throw std::runtime_error("the tattoo canvas was not ready in 30 seconds");
    ink::SceneObject& hand = ink::SceneObject::Create("Brush");
    ink::DecalBrush& brush = hand.AddComponent<ink::DecalBrush>();
    brush.radius = ink::Load<ink::BrushSizeData>("data/tattoos/sizes/large").Value();
    ink::PaintPointer& pointer = hand.AddComponent<ink::PaintPointer>();
    pointer.brush = &brush;
    pointer.camera = canvas.camera;
    pointer.SetEnabled(false);
    const ink::Color colors[] = {ink::Load<ink::BrushColorData>("data/tattoos/colors/red").Value(),
                                 ink::Load<ink::BrushColorData>("data/tattoos/colors/black").Value()};
    // The design's square on the screen, and a finger going to and fro across it, a row lower at each end.
    const ink::Vec2 low{
        canvas.camera->WorldToScreenPoint(canvas.tattoo->transform().TransformPoint({-0.5f, -0.5f, 0}))};
    const ink::Vec2 high{canvas.camera->WorldToScreenPoint(canvas.tattoo->transform().TransformPoint({0.5f, 0.5f, 0}))};
    int step = 0;
    float score = 0;
    const Timing stamp = Measure(600, [&] {
        ++step;
        const float across = float(step * 7 % 100) / 100, row = float(step * 7 / 100 % 20) / 20;
        const ink::Vec2 at = low + (high - low) * ink::Vec2{int(row * 20) % 2 ? 1 - across : across, row};
        brush.color = colors[step / 40 % 2];
        pointer.UpdateFinger(pointer.GetFinger(0, at), true, false);
        score = canvas.tattoo->GetScore();
    });
    fmt::print(
        "A stamp of the largest tattoo brush through the canvas of a design of {} regions, and its score: {:.3f} ms "
        "(slowest {:.3f}; promised: < 1); the stroke runs over the error area too, so the score reads {:.2f}\n",
        Design("sacred-heart").CorrectLayers().size(), stamp.median, stamp.slowest, score);
}

void FurniturePlacing() {
    // A shelf set down on the real shop floor, as the placing ends: its obstacle is carved out of the walkable surface
    // in the frame after it has come to rest. Timed is that carving, the navigation's share of the frame.
    // Each placing is saved: a folder of its own keeps the shelves out of the other measurements and the next run.
    ink::GameSetup setup = Offscreen({320, 180}, "scene/main");
    setup.world.dataDir = std::filesystem::temp_directory_path() / "inkaisle-bench-placing";
    std::filesystem::remove_all(setup.world.dataDir);
    ink::Game game{std::move(setup)};
    ink::NavigationSystem& navigation = ink::Service<ink::NavigationSystem>();
    for (int frame = 0; frame < 900 && !(navigation.Mesh() && ink::FurnitureManager::Instance); ++frame) game.Step();
    ink::FurnitureManager* manager = ink::FurnitureManager::Instance;
    ink::FurnitureData* shelf = manager ? manager->GetFurnitureDataById(1) : nullptr;
    if (!navigation.Mesh() || !shelf || !shelf->ProductPrefab())
        throw std::runtime_error("the shop has no floor or no shelf");
    for (int frame = 0; frame < 60; ++frame) game.Step();

    const ink::Vec3 spots[] = {{1.5f, 0, 5}, {-1.5f, 0, 6}, {2.5f, 0, 7.5f}, {-3, 0, 4}, {0.5f, 0, 3.5f}};
    std::vector<double> times;
    int frames = 0;
    for (int round = 0; round < 25; ++round) {
        ink::SceneObject& spawned = ink::Instantiate(*shelf->ProductPrefab(), spots[round % 5], ink::Quat{1, 0, 0, 0});
        ink::Furniture& piece = *spawned.GetComponent<ink::Furniture>();
        piece.SetFurnitureData(shelf);
        piece.OnSpawnedForPlacement();
        game.Step();
        const int before = navigation.Version();
        piece.SetOnPlace();
        // Frames until the surface holds it. The navigation's step is run by hand after each frame, so that the one
        // that carves is timed on its own; should a frame carve first, its whole step counts.
        for (int frame = 0; frame < 10 && navigation.Version() == before; ++frame) {
            auto start = Clock::now();
            game.Step();
            ++frames;
            if (navigation.Version() == before) {
                start = Clock::now();
                navigation.Step();
            }
            if (navigation.Version() != before) {
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        }
        ink::Destroy(spawned);
        for (int frame = 0; frame < 3; ++frame) game.Step();
    }
    if (times.empty()) throw std::runtime_error("placing a shelf never changed the walkable surface");
    std::sort(times.begin(), times.end());
    fmt::print(
        "Placing a shelf in the shop: the walkable surface is updated {:.1f} frame(s) after it is set down, in "
        "{:.3f} ms (slowest {:.3f}; promised: within 8) over {} placings\n",
        double(frames) / double(times.size()), times[times.size() / 2], times.back(), times.size());
}

}  // namespace

void MovingCrates() {
    // A hundred crates of 1 m sliding over the ground, every one of them awake: the physics step's worst case.
    ink::Game game{Offscreen({320, 180}, "")};
    ink::SceneObject& ground = ink::SceneObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<ink::BoxCollider>().SetSize({40, 1, 40});
    std::vector<ink::RigidBody*> crates;
    for (int i = 0; i < 100; ++i) {
        ink::SceneObject& crate = ink::SceneObject::Create(fmt::format("Crate {}", i));
        crate.transform().SetPosition({float(i % 10) * 2 - 9, 1 + float(i / 10) * 0.3f, float(i / 10) * 2 - 9});
        crate.AddComponent<ink::BoxCollider>().SetSize(ink::Vec3{1});
        crates.push_back(&crate.AddComponent<ink::RigidBody>());
        crates.back()->SetVelocity({1, 0, 0.5f});
    }
    ink::Physics::SetAutoSimulation(false);
    ink::Physics::Simulate(5);
    const Timing step = Measure(50, [] { ink::Physics::Simulate(1); });
    const auto awake = std::count_if(crates.begin(), crates.end(), [](ink::RigidBody* c) { return !c->IsSleeping(); });
    fmt::print("100 moving crates: a physics step takes {:.3f} ms (slowest {:.3f}; promised: about 0.25), {} awake\n",
               step.median, step.slowest, awake);
}

/// The keyed numbers: one JSON object on the standard output with `json`, else a line each.
void KeyedNumbers(bool json, const std::set<ink::bench::Stretch>& stretches) {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / fmt::format("inkaisle-bench-keys-{}", ::getpid());
    std::string notes;
    const auto started = Clock::now();
    const ink::bench::Keys keys = ink::bench::MeasureKeys(
        work, std::filesystem::read_symlink("/proc/self/exe").parent_path() / "inkaisle", stretches, notes);
    std::filesystem::remove_all(work);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (json) {
        std::string text = "{";
        for (const auto& [key, value] : keys)
            text += fmt::format("{}\"{}\": {:.4g}", text.size() > 1 ? ", " : "", key, value);
        fmt::print("{}}}\n", text);
        std::cerr << notes << fmt::format("measured in {:.0f} s\n", seconds);
        return;
    }
    std::cout << notes;
    for (const auto& [key, value] : keys) fmt::print("{}: {:.4g}\n", key, value);
    fmt::print("The keyed numbers took {:.0f} s\n", seconds);
}

/// The stretches named by `--only A,B`, or all of them.
std::optional<std::set<ink::bench::Stretch>> Stretches(const std::vector<std::string>& words) {
    using ink::bench::Stretch;
    const std::map<std::string, Stretch> names{
        {"full", Stretch::full}, {"starter", Stretch::starter}, {"start", Stretch::start}, {"soak", Stretch::soak}};
    std::set<Stretch> stretches;
    if (words.empty()) {
        for (const auto& [name, stretch] : names) stretches.insert(stretch);
        return stretches;
    }
    if (words.size() != 2 || words[0] != "--only") return std::nullopt;
    std::string_view list = words[1];
    while (!list.empty()) {
        const size_t comma = std::min(list.find(','), list.size());
        const auto found = names.find(std::string{list.substr(0, comma)});
        if (found == names.end()) return std::nullopt;
        stretches.insert(found->second);
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    if (stretches.empty()) return std::nullopt;
    return stretches;
}

int main(int argc, char** argv) {
    std::vector<std::string> words{argv + 1, argv + argc};
    const bool json = !words.empty() && words[0] == "--json";
    if (json) words.erase(words.begin());
    const auto stretches = Stretches(words);
    if (!stretches || (!json && !words.empty())) {
        std::cout << "bench [--json [--only full,starter,start,soak]]: times the engine and the game on made-up scenes "
                     "and saves. Plain, it prints a line for each number; with --json, one JSON object of the keyed "
                     "numbers alone (notes on what was measured go to the standard error), of the named stretches "
                     "only with --only. docs/performance.md tells what each number is.\n";
        return words == std::vector<std::string>{"--help"} ? 0 : 2;
    }
    try {
        if (json) {
            KeyedNumbers(true, *stretches);
            return 0;
        }
        IdleObjects();
        Copies();
        MovingCrates();
        RealScene();
        HotelWing();
        PaintStamp();
        OpeningACanvas();
        TattooStamp();
        FurniturePlacing();
        KeyedNumbers(false, *stretches);
    } catch (const std::exception& failure) {
        std::cerr << "bench: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
