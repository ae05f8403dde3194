#include "bench/Keys.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/Saves.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/StoreClient.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/Furniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/OrdersManager.h"
#include "game/shop/Shelf.h"
#include "game/shop/Store.h"

extern char** environ;

namespace ink::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Time(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return Since(start);
}

/// The value at share `q` (0 to 1) of the sorted times.
double Quantile(std::vector<double> times, double q) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, static_cast<size_t>(q * double(times.size())))];
}

/// A fresh copy of a data folder, which a game may play on without changing the save it starts from.
fs::path Copy(const fs::path& data, const fs::path& copy) {
    fs::remove_all(copy);
    fs::copy(data, copy, fs::copy_options::recursive);
    return copy;
}

/// A line of /proc/self/status in megabytes, such as VmRSS or VmHWM (the peak).
double StatusMegabytes(const std::string& name) {
    std::ifstream status{"/proc/self/status"};
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":")) return std::stod(line.substr(name.size() + 1)) / 1024;
    }
    return 0;
}

/// Starts the peak afresh from what is resident now, after handing the allocator's free pages of an earlier world
/// back to the system: they are not the next world's.
void ResetPeak() {
    malloc_trim(0);
    std::ofstream{"/proc/self/clear_refs"} << "5";
}

int Shopping() {
    return ClientManager::Instance ? static_cast<int>(ClientManager::Instance->ShoppingClients().size()) : 0;
}

/// Brings in customers, as their timer would, until the shop holds as many as the rules allow.
int FillWithCustomers(Game& game) {
    const int cap = ClientManager::ClientsCap(0, 0);
    for (int frame = 0; frame < 3000 && Shopping() < cap; ++frame) {
        if (frame % 20 == 0) ClientManager::Instance->TryGenerateNewClient();
        Step(game);
    }
    return Shopping();
}

/// The full save booted at 1280x720 with every customer in, after a few seconds of play.
struct FullShop {
    explicit FullShop(const fs::path& data, const fs::path& settings) : game(Offscreen({1280, 720}, data, settings)) {
        UntilLoaded(game);
        for (int frame = 0; frame < 120; ++frame) Step(game);
        customers = FillWithCustomers(game);
        for (int frame = 0; frame < 120; ++frame) Step(game);
    }
    std::vector<double> Frames(int count) {
        std::vector<double> times;
        for (int frame = 0; frame < count; ++frame) times.push_back(Time([&] { Step(game); }));
        return times;
    }
    Game game;
    int customers = 0;
};

/// A shelf set down at `at`, as placing one ends: spawned, moved and put.
void PlaceShelf(Game& game, Vec3 at) {
    FurnitureData* shelf = FurnitureManager::Instance ? FurnitureManager::Instance->GetFurnitureDataById(1) : nullptr;
    if (!shelf || !shelf->ProductPrefab()) throw std::runtime_error("the shop has no shelf to place");
    SceneObject& spawned = Instantiate(*shelf->ProductPrefab(), at, Quat{1, 0, 0, 0});
    Furniture& piece = *spawned.GetComponent<Furniture>();
    piece.SetFurnitureData(shelf);
    piece.OnSpawnedForPlacement();
    Step(game);
    piece.SetOnPlace();
}

/// A child process running `words` (the program first) with its standard output on a pipe.
struct Child {
    pid_t pid = 0;
    int output = -1;
};

Child Spawn(std::vector<std::string> words) {
    int pipe[2];
    if (::pipe(pipe) != 0) throw std::runtime_error("no pipe for the child's output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    Child child;
    const int failed = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (failed != 0) {
        ::close(pipe[0]);
        throw std::runtime_error("cannot start " + words.front());
    }
    child.output = pipe[0];
    return child;
}

/// Reads the child's output to its end, calling `heard` with all of it so far after each piece; true if the child
/// exited with 0.
bool Finish(const Child& child, std::string& said, const std::function<void(const std::string&)>& heard = {}) {
    char buffer[256];
    for (ssize_t got; (got = ::read(child.output, buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<size_t>(got));
        if (heard) heard(said);
    }
    ::close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Runs `program` on a copy of `data` until it says that it is playable; the time from the spawn to that line.
double TimeStart(const fs::path& program, const fs::path& data, const fs::path& copy) {
    Copy(data, copy);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto start = Clock::now();
    const Child child = Spawn({program.string(), "--data-dir", copy.string(), "--quit-when-playable"});
    std::string said;
    double playable = -1;
    const bool exited = Finish(child, said, [&](const std::string& sofar) {
        if (playable < 0 && sofar.find("playable after") != std::string::npos) playable = Since(start);
    });
    if (playable < 0 || !exited)
        throw std::runtime_error(program.string() + " did not reach a playable frame: " + said);
    return playable;
}

/// The soak in a bench process of its own, so that pages the full shop left to the allocator cannot hide growth.
double SoakApart() {
    const std::string bench = fs::read_symlink("/proc/self/exe").string();
    std::string said;
    if (!Finish(Spawn({bench, "--json", "--only", "soak"}), said)) throw std::runtime_error("the soak failed");
    const std::string key = "\"soak_growth_mb\": ";
    const size_t at = said.find(key);
    if (at == std::string::npos) throw std::runtime_error("the soak said no growth: " + said);
    return std::stod(said.substr(at + key.size()));
}

/// Fills every board of every shelf up to eight of the first product, as the player does each morning.
void Restock() {
    for (const Ref<Cupboard>& cupboard : Environment::Instance->GetStore()->GetCupboards()) {
        if (!cupboard) continue;
        for (size_t board = 0; board < cupboard->Shelves().size(); ++board) {
            const int held = static_cast<int>(cupboard->Shelves()[board]->Products().size());
            if (held < 8) cupboard->AddProducts(1, 8 - held, static_cast<int>(board));
        }
    }
}

/// Memory growth from day 2 to day 30 of the save in `data`.
void Soak(const fs::path& data, const fs::path& work, const fs::path& settings, Keys& keys, std::string& notes) {
    {
        // Days 2 to 30 of the starter shop at ten times the speed, without pictures. The full shop's frames cost ten
        // times as much at that speed (a physics step for each tenth of its time), which would make the run half an
        // hour.
        Game game{Offscreen({1280, 720}, Copy(data, work / "play"), settings)};
        UntilLoaded(game);
        ink::Time::SetScale(10);
        const GameTimeManager& clock = *GameTimeManager::Instance;
        const auto start = Clock::now();
        const auto untilDay = [&](int day) {
            long night = 0;
            for (long frame = 0; clock.CurrentDayNumber() < day; ++frame) {
                if (frame > 30000)
                    throw std::runtime_error(
                        fmt::format("day {} never ended: at {:.0f} s of the day, {}, {} shopping",
                                    clock.CurrentDayNumber(), clock.CurrentTime(),
                                    clock.CurrentDayState() == DayStateType::Night ? "night" : "day", Shopping()));
                night = clock.CurrentDayState() == DayStateType::Night ? night + 1 : 0;
                if (night == 600) {
                    // Once the cashier's week is over, a customer waits at the till all night for a player who is
                    // not there: sent out, as when the player closes.
                    const std::vector<Ref<StoreClient>> waiting = ClientManager::Instance->ShoppingClients();
                    for (const Ref<StoreClient>& customer : waiting) {
                        if (customer) ClientManager::Instance->LeaveShop(*customer);
                    }
                }
                if (night > 0 && night % 60 == 0 && Shopping() == 0) {
                    GameManager::Instance->EndDay();
                    fmt::print(stderr, "day {} ended after {:.0f} s, {:.1f} MB resident\n", clock.CurrentDayNumber(),
                               Since(start) / 1000, StatusMegabytes("VmRSS"));
                    for (int wait = 0; wait < 120 && clock.CurrentDayState() == DayStateType::Night; ++wait) Step(game);
                    Restock();
                    frame = 0;
                    night = 0;
                    continue;
                }
                Step(game);
            }
        };
        const int first = clock.CurrentDayNumber();
        untilDay(std::max(first + 1, 2));
        const double day2 = StatusMegabytes("VmRSS");
        const int from = clock.CurrentDayNumber();
        untilDay(from + 28);
        keys["soak_growth_mb"] = StatusMegabytes("VmRSS") - day2;
        notes +=
            fmt::format("soak: days {} to {} in {:.0f} s, resident {:.1f} MB on day {}, {} items left on shelves\n",
                        from, clock.CurrentDayNumber(), Since(start) / 1000, day2, from, ItemsOnShelves());
        ink::Time::SetScale(1);
    }
}

}  // namespace

Keys MeasureKeys(const fs::path& work, const fs::path& program, const std::set<Stretch>& stretches,
                 std::string& notes) {
    Keys keys;
    // Each number as it comes, for a person watching a long run.
    const auto progress = [&] {
        for (const auto& [key, value] : keys) fmt::print(stderr, "{} {:.4g}; ", key, value);
        fmt::print(stderr, "\n");
    };
    const fs::path settings = work / "settings";
    const fs::path fullData = work / "full";
    const fs::path tenthData = work / "tenth";
    const fs::path starterData = work / "starter";
    const auto measures = [&](Stretch stretch) { return stretches.contains(stretch); };
    if (measures(Stretch::full)) {
        MakeSave(SaveKind::full, fullData, settings);
        MakeSave(SaveKind::full, tenthData, settings, 0.1f);
    }
    if (measures(Stretch::starter) || measures(Stretch::start) || measures(Stretch::soak))
        MakeSave(SaveKind::starter, starterData, settings);

    // A tenth of the items first, then the full shelves, each in a world of its own.
    double tenthMedian = 0;
    int tenthItems = 0;
    if (measures(Stretch::full)) {
        FullShop shop{Copy(tenthData, work / "play"), settings};
        tenthItems = ItemsOnShelves();
        tenthMedian = Quantile(shop.Frames(600), 0.5);
    }
    if (measures(Stretch::full)) {
        ResetPeak();
        FullShop shop{Copy(fullData, work / "play"), settings};
        const int items = ItemsOnShelves();
        const size_t boxes = Environment::Instance->GetAllCardboxes().size();
        const std::vector<double> frames = shop.Frames(1200);
        keys["full_frame_median_ms"] = Quantile(frames, 0.5);
        keys["full_frame_p99_ms"] = Quantile(frames, 0.99);
        keys["idle_items_ratio"] = keys["full_frame_median_ms"] / tenthMedian;
        notes += fmt::format("full save: {} shelves holding {} items, {} boxes, {} customers; a tenth: {} items\n",
                             Environment::Instance->GetStore()->GetCupboards().size(), items, boxes, shop.customers,
                             tenthItems);

        // The worst frame of a minute in which the shop sells, saves, takes deliveries, has a shelf placed and the
        // computer opened.
        DataSaver& saver = *DataSaver::Instance;
        const int checkoutsBefore = saver.GetCheckouts();
        const size_t boxesBefore = Environment::Instance->GetAllCardboxes().size();
        double worst = 0;
        int worstFrame = 0;
        std::string events;  // what each event's frame took
        // The minute's events by frame, in order, each after its frame's step; placing takes the step's place.
        struct Happening {
            int frame;
            const char* name;
            std::function<void()> act;
            bool insteadOfStep = false;
        };
        const std::vector<Happening> happenings{
            {300, "a save", [&] { saver.SaveData(); }},
            {600, "placing",
             [&] {
                 PlaceShelf(shop.game, {4.5f, 0, 7.5f});
             },
             true},
            {900, "a delivery", [] { OrdersManager::Instance->SpeedUpCurrentOrder(); }},
            {1200, "the computer opened", [] { GameManager::Instance->OpenComputer(); }},
            {1800, "the computer closed", [] { GameManager::Instance->ShowInGame(); }},
            {2100, "a delivery", [] { OrdersManager::Instance->SpeedUpCurrentOrder(); }},
            {2400, "a save", [&] { saver.SaveData(); }}};
        auto next = happenings.begin();
        for (int frame = 0; frame < 3600; ++frame) {
            const Happening* event = next != happenings.end() && next->frame == frame ? &*next++ : nullptr;
            const double took = Time([&] {
                if (!event || !event->insteadOfStep) Step(shop.game);
                if (event) event->act();
            });
            if (took > worst) worstFrame = frame;
            worst = std::max(worst, took);
            if (event) events += fmt::format(", {} {:.1f} ms", event->name, took);
        }
        keys["full_frame_worst_ms"] = worst;
        progress();
        notes += fmt::format(
            "the worst frame's minute: {} checkouts, {} boxes delivered or moved; the worst was frame {}{}\n",
            saver.GetCheckouts() - checkoutsBefore,
            static_cast<long>(Environment::Instance->GetAllCardboxes().size()) - static_cast<long>(boxesBefore),
            worstFrame, events);

        std::vector<double> saves;
        for (int i = 0; i < 20; ++i) saves.push_back(Time([&] { saver.SaveData(); }));
        keys["full_save_ms"] = Quantile(saves, 0.5);

        // The busiest of a few views down the shop, with the interface, and with the computer open.
        SceneObject* eye = FindObject("Scene/Player/Head/PlayerCam");
        if (!eye) throw std::runtime_error("the scene has no player's camera");
        struct View {
            Vec3 at, towards;
            bool computer;
        };
        const View views[] = {{{0, 1.6f, 0.6f}, {0, 1, 21}, false},
                              {{-4.5f, 1.8f, 1}, {3, 0.5f, 21}, false},
                              {{0, 1.6f, 21.5f}, {0, 1, 1}, false},
                              {{0, 1.6f, 0.6f}, {0, 1, 21}, true}};
        double calls = 0, triangles = 0;
        for (const View& view : views) {
            if (view.computer) GameManager::Instance->OpenComputer();
            eye->transform().SetPosition(view.at);
            eye->transform().LookAt(view.towards);
            Step(shop.game);
            const DrawStats stats = shop.game.Draw();
            shop.game.Renderer()->Finish();
            calls = std::max(calls, double(stats.drawCalls));
            triangles = std::max(triangles, double(stats.triangles));
        }
        keys["full_draw_calls"] = calls;
        keys["full_triangles"] = triangles;
        keys["full_rss_mb"] = StatusMegabytes("VmHWM");
        progress();
    }

    if (measures(Stretch::starter)) {
        Game game{Offscreen({1280, 720}, Copy(starterData, work / "play"), settings)};
        UntilLoaded(game);
        for (int frame = 0; frame < 60; ++frame) Step(game);
        std::vector<double> pictures;
        for (int frame = 0; frame < 70; ++frame) {
            Step(game);
            const double took = Time([&] {
                game.Draw();
                game.Renderer()->Finish();
            });
            if (frame >= 10) pictures.push_back(took);
        }
        keys["starter_draw_ms"] = Quantile(pictures, 0.5);
    }

    if (measures(Stretch::start)) {
        std::vector<double> starts;
        for (int run = 0; run < 3; ++run) starts.push_back(TimeStart(program, starterData, work / "start"));
        keys["start_ms"] = Quantile(starts, 0.5);
        progress();
    }

    if (measures(Stretch::soak)) {
        if (stretches.size() == 1)
            Soak(starterData, work, settings, keys, notes);
        else
            keys["soak_growth_mb"] = SoakApart();
    }
    return keys;
}

}  // namespace ink::bench
