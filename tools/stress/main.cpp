// The stress tool: plays the real game at random for many frames, or kills it again and again while it plays, and
// says whether it held. See docs/robustness.md.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"
#include "engine/ui/InterfaceQueries.h"
#include "game/checkout/Checkout.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/PlayerManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/StoreClient.h"
#include "game/hotel/Door.h"
#include "game/player/Inputs.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerObject.h"
#include "game/save/DataSaver.h"
#include "game/shop/OrdersManager.h"
#include "playtest/Driver.h"
#include "playtest/NewGameSave.h"
#include "playtest/Script.h"
#include "stress/RandomPlay.h"
#include "stress/Stock.h"

extern char** environ;

namespace fs = std::filesystem;

namespace ink::stress {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

fs::path TemporaryFolder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

/// Where the game's own content lies, and the stocked shop that many plays start from.
fs::path StockedSave() {
    return SharedDataDir().parent_path() / "tests/playthroughs/saves/stocked";
}

/// Runs script lines; the first that fails ends the run with its message.
void Play(playtest::Driver& driver, std::string_view script, std::string_view name) {
    driver.Run(playtest::ParseScript(script, name), name);
}

/// Runs script lines that may or may not apply, such as the consent screen that only a new game shows.
void Try(playtest::Driver& driver, std::string_view script) {
    for (const playtest::Command& command : playtest::ParseScript(script, "start")) {
        try {
            driver.Run(command, "start");
        } catch (const playtest::ScriptError& e) {
            if (getenv("STRESS_DEBUG")) std::cout << "try: " << e.what() << "\n";
        }
    }
}

/// The consent questions and the welcome, as a new player answers them.
constexpr std::string_view welcome = R"(
wait 0.5
tap widget AgeOk
tap widget SummaryAccept
wait until widget Buttons/Start shown for 6
tap widget Buttons/Start
wait 0.5
)";

/// Counts the log's errors and faults, and keeps the first few lines of them.
class LogWatch final : public Trackable {
public:
    explicit LogWatch(std::function<void(LogLevel, std::string_view)> also = {}) : more(std::move(also)) {
        Log::Written.Subscribe(this, [this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Error) {
                ++errors;
                if (first.size() < 10) first.emplace_back(line);
            }
            if (more) more(level, line);
        });
    }

    int errors = 0;
    std::vector<std::string> first;

private:
    std::function<void(LogLevel, std::string_view)> more;
};

// The random input run

/// The state that decides whether the player can move, for a report of a run that got stuck.
std::string Diagnose(playtest::Driver& driver) {
    const PlayerObject* body = PlayerManager::Instance ? PlayerManager::Instance->PlayerObject().get() : nullptr;
    const Transform* view = Camera::Main() ? &Camera::Main()->transform() : nullptr;
    const Vec3 at = view ? view->Position() : Vec3{0};
    std::string clients;
    if (ClientManager* manager = ClientManager::Instance) {
        for (const Ref<StoreClient>& client : manager->ShoppingClients()) {
            if (!client) continue;
            const Vec3 place = client->transform().Position();
            clients += fmt::format(" {} at {:.1f} {:.1f} going to {};", client->object().Name(), place.x, place.z,
                                   ToString(client->CurrentDestination()));
        }
    }
    const GameTimeManager* clock = GameTimeManager::Instance;
    return fmt::format(
        "customers:{}\nday state {}, time scale {}, focused {}, controls locked {}, walking actions on {}, view at "
        "{:.2f} "
        "{:.2f} {:.2f}",
        clients, clock ? int(clock->CurrentDayState()) : -1, Time::Scale(), driver.GetGame().GetWorld().IsFocused(),
        body ? body->IsInputLocked() : true,
        PlayerInputSystem::Instance ? PlayerInputSystem::Instance->Inputs().Player().enabled() : false, at.x, at.y,
        at.z);
}

/// Closes what the random play left open and lets go of what it held.
void Settle(playtest::Driver& driver) {
    // Letting go of everything that may be held, back to the normal speed and the focus.
    Try(driver, "release\nrelease finger 1\nfocus gained\nkey 1\nwait 0.5");
    // Every screen, panel and card goes by a button of its own: close, back, confirm, accept, hand in, end the day.
    static const std::set<std::string, std::less<>> closers{
        "Close",  "AdClose", "Back",    "DocumentBack", "ChoicesBack", "ChoicesAccept", "SummaryAccept", "AgeOk",
        "Accept", "Confirm", "Decline", "Start",        "Next",        "Answer",        "EndDay"};
    for (int round = 0; round < 40; ++round) {
        std::optional<Vec2> point;
        const std::vector<WidgetInfo> shown = ShownWidgets();
        for (auto widget = shown.rbegin(); widget != shown.rend() && !point; ++widget) {
            if (widget->object && widget->isControl && widget->interactable && widget->inView &&
                closers.contains(widget->object->Name())) {
                point = ReachablePoint(*widget->object);
            }
        }
        if (!point) break;
        Try(driver, fmt::format("tap {:.0f} {:.0f}\nwait 1", point->x, point->y));
    }
    // Without the second stick only drags turn the view; the walks below steer with the stick, as a player on the
    // gamepad would, who switches it back on in the settings.
    if (PlayerInputSystem::Instance->IsAlternativeRotationControllerEnabled()) {
        Play(driver,
             "tap widget SettingsButton\nwait 1\ntap widget DualJoystick/Switch\nwait 0.3\ntap widget Confirm\nwait 1",
             "play on");
    }
    // A player at the till stands there until the Leave action: a sale left open is finished first, as a player
    // must, and the till is left (its action reads in the language that the random play chose).
    const SceneObject* counter = FindObject("Scene/Store/Checkouts/Checkout");
    const Checkout* till = counter ? counter->GetComponent<Checkout>() : nullptr;
    if (till && till->PlayerServes()) {
        Try(driver, "serve till for 20");
        Try(driver, "tap text \"Leave\"\nwait 1");
        if (till->PlayerServes()) Try(driver, "tap text \"Verlassen\"\nwait 1");
    }
    // Whatever the hands hold goes down: a box or a piece of furniture is thrown, a tattoo is handed in. A piece of
    // furniture that cannot stand where it is held is packed up, and its box thrown.
    Try(driver, "tap text \"Throw\"\nwait 0.5\ntap text \"Place\"\nwait 0.5");
    Try(driver, "tap text \"Pack up\"\nwait 0.5\ntap text \"Throw\"\nwait 0.5");
}

/// Opens the nearest shut door within reach, as a player shut into a hotel room's toilet by the random play must
/// before walking anywhere: it is aimed at by its leaf, which is what the aim finds, and tapped.
void OpenADoorNearby(playtest::Driver& driver, IVec2 screen) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec3 eye = camera->transform().Position();
    const Door* nearest = nullptr;
    float best = 2.0f;
    for (Transform* root : SceneRoots()) {
        for (Door* door : root->object().GetComponentsInChildren<Door>()) {
            const Transform* leaf = door->transform().Find("Pivot/Leaf");
            const float distance = leaf ? Distance(leaf->Position(), eye) : best;
            if (!door->IsOpen() && distance < best) {
                nearest = door;
                best = distance;
            }
        }
    }
    if (!nearest) return;
    Try(driver, fmt::format("aim at \"{}/Pivot/Leaf\" for 3\ntap {} {}\nwait 0.6", nearest->object().Path(),
                            screen.x / 2, screen.y / 2));
}

/// Walks up to a thing of the shop, or as near as the way allows.
void WalkUpTo(playtest::Driver& driver, IVec2 screen, std::string_view thing, float within) {
    // The walks go straight and by the walkable ground's way round walls and furniture by turns: that way runs
    // close by furniture that the player's body may catch on, where the straight line is often free. A customer in
    // the queue or the job seeker by the door may stand in the way, or a door shut: the player then opens it, steps
    // aside and back. The ground does not lead through the passage door between the shop and the hotel wing, which
    // opens to a tap, nor out of the shop's door at night.
    std::mt19937 aside(1);
    for (int attempt = 0; attempt < 10; ++attempt) {
        try {
            Play(driver, fmt::format("walk to {}{} within {} for 15", thing, attempt % 2 ? " by path" : "", within),
                 "play on");
            break;
        } catch (const playtest::ScriptError&) {
            OpenADoorNearby(driver, screen);
            Try(driver, fmt::format("key s for {:.1f}\nkey {} for {:.1f}", 0.3 + 0.2 * double(aside() % 5),
                                    aside() % 2 ? "a" : "d", 0.5 + 0.3 * double(aside() % 5)));
            if (attempt % 2 == 0) {
                Try(driver, fmt::format("walk to \"Passage Door/Pivot/Leaf\" by path within 1.5 for 15\n"
                                        "aim at \"Passage Door/Pivot/Leaf\" for 3\ntap {} {}\nwait 0.5\nkey w for 1.2",
                                        screen.x / 2, screen.y / 2));
            } else {
                Try(driver, "walk to \"Door Point\" by path within 1 for 15");
            }
        }
    }
}

/// Closes what the random play left open, then plays on by pointer and keys: opens the shop computer and closes it,
/// walks, and watches the clock run; says how the clock went. Throws ScriptError when any of it does not answer.
std::string PlayOn(playtest::Driver& driver, IVec2 screen) {
    const std::string middle = fmt::format("{} {}", screen.x / 2, screen.y / 2);
    Settle(driver);
    WalkUpTo(driver, screen, "Computer", 1.5f);
    Play(driver,
         "walk to Computer within 1.5 for 40\naim at Computer for 10\nwait 0.3\ntap " + middle +
             "\nwait 1\nexpect widget Shop shown\ntap widget Header/Close\nwait 0.5\nexpect not widget Shop shown",
         "play on");
    // A few steps away from the computer and to the door, by the walking keys.
    const Vec3 before = Camera::Main()->transform().Position();
    Play(driver, "key s for 0.5", "play on");
    WalkUpTo(driver, screen, "\"Door Point\"", 1.5f);
    Play(driver, "walk to \"Door Point\" within 1.5 for 40", "play on");
    if (Distance(Camera::Main()->transform().Position(), before) < 0.5f)
        throw playtest::ScriptError("play on: the player did not walk");
    GameTimeManager& clock = *GameTimeManager::Instance;
    const float time = clock.CurrentTime();
    const int day = clock.CurrentDayNumber();
    Play(driver, "wait 3", "play on");
    if (clock.CurrentTime() == time && clock.CurrentDayNumber() == day) {
        // The night waits for the player to end the day, and the day ends only when the last customer has gone: one
        // who waits in the tattoo chair waits for the player.
        const bool waited = ClientManager::Instance && ClientManager::Instance->HasShopingClients();
        if (clock.CurrentDayState() != DayStateType::Night)
            throw playtest::ScriptError("play on: the clock stands still");
        // Who waits, and where, is told, so that a customer stuck on its way would show.
        if (waited) return "the night waits for the customers still in the shop\n" + Diagnose(driver);
        Play(driver, "wait until widget EndDay shown for 5\ntap widget EndDay\nwait 3", "play on");
        if (clock.CurrentTime() == time && clock.CurrentDayNumber() == day)
            throw playtest::ScriptError("play on: the clock stands still after the day was ended");
        return "the day was ended and the next one runs";
    }
    return "the clock runs";
}

int RunInput(const std::string& start, int64_t frames, uint64_t seed, IVec2 screen, bool verbose) {
    const Clock::time_point began = Clock::now();
    const fs::path data = TemporaryFolder("stress-data");
    std::vector<fs::path> content;
    if (start == "stocked") content.push_back(StockedSave());
    LogWatch watch{[verbose](LogLevel level, std::string_view line) {
        if (verbose && level >= LogLevel::Error) std::cout << "log: " << line << '\n';
    }};
    int code = 0;
    {
        std::ostringstream out;
        playtest::Driver driver{playtest::Driver::Headless(screen, content, data, seed), out};
        try {
            Play(driver, welcome, "welcome");
            RandomPlay play{driver, seed, screen};
            int64_t run = 0;
            while (run < frames && !driver.Ended()) {
                run += play.Play(std::min<int64_t>(frames - run, 100000));
                std::cout << fmt::format("{} frames, {:.0f} s, day {}, ${:.2f}", run, SecondsSince(began),
                                         GameTimeManager::Instance->CurrentDayNumber(),
                                         DataSaver::Instance->GetDollars())
                          << std::endl;
            }
            std::cout << "played: " << play.Summary() << '\n';
            const std::string clock = PlayOn(driver, screen);
            std::cout << "the game plays on: the computer opened and closed, the player walked; " << clock << '\n';
        } catch (const playtest::ScriptError& failure) {
            std::cout << "FAILED: " << failure.what() << '\n' << Diagnose(driver) << '\n';
            code = 1;
            // What the player would see, to tell what held the game.
            const fs::path picture = fs::temp_directory_path() / fmt::format("stress-{}-{}.png", start, seed);
            Try(driver, "list objects within 1.2\naim at \"Door Point\"\nlist texts\nscreenshot " + picture.string());
            std::cout << out.str().substr(out.str().size() > 6000 ? out.str().size() - 6000 : 0);
        }
    }
    fs::remove_all(data);
    if (watch.errors) {
        std::cout << "FAILED: " << watch.errors << " errors and faults in the log, the first:\n";
        for (const std::string& line : watch.first) std::cout << "  " << line << '\n';
        code = 1;
    }
    std::cout << fmt::format("{} frames from {} with seed {} in {:.0f} s: {}\n", frames, start, seed,
                             SecondsSince(began), code ? "FAILED" : "passed");
    return code;
}

// The killing run

/// One line to the ledger, at once: a process killed a moment later has it written all the same.
class Ledger {
public:
    explicit Ledger(const fs::path& file)
        : descriptor(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {
        if (descriptor < 0) throw std::runtime_error("cannot open the ledger " + file.string());
    }
    ~Ledger() { ::close(descriptor); }
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    void Write(std::string line) {
        line += '\n';
        if (::write(descriptor, line.data(), line.size()) != ssize_t(line.size())) std::perror("ledger");
    }

private:
    int descriptor;
};

/// Buys two boxes of the first goods in the computer's shop, as order.play does.
constexpr std::string_view buy = R"(
aim at Computer
tap 640 360
wait 1
tap widget TabShop
wait 0.5
tap 233 322
tap 257 258
wait 0.3
tap widget CartBuy
wait 0.5
)";

/// The child that gets killed: boots the game on the data folder, notes in the ledger what the save it loaded holds
/// and everything it buys, then plays at random and buys now and then until it is killed.
int RunPlayer(const fs::path& work, uint64_t seed) {
    // A kill run that is stopped takes its player along.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Ledger ledger{work / fmt::format("ledger-{}", seed)};
    bool newGame = false;
    LogWatch watch{[&](LogLevel level, std::string_view line) {
        if (line.find("CreateInitialSave") != std::string_view::npos) newGame = true;
        if (level >= LogLevel::Warning) {
            std::string text(line.substr(0, 300));
            std::replace(text.begin(), text.end(), '\n', ' ');
            ledger.Write(fmt::format("log {} {}", int(level), text));
        }
    }};
    const IVec2 screen{1280, 720};
    GameSetup setup = playtest::Driver::Headless(screen, {StockedSave()}, work / "data", seed);
    // A richer new game, so that the play can buy; written once, so that a kill meanwhile cannot damage it.
    const fs::path newGameFolder = work / "new-game";
    if (!fs::exists(newGameFolder / "save.json")) {
        const fs::path draft = work / fmt::format("new-game-{}", seed);
        fs::create_directories(draft);
        playtest::ChangeNewGameSave(setup, {"Dollars=5000"}, draft);
        fs::rename(draft, newGameFolder);
        setup.world.contentDirs.front() = newGameFolder;
    } else {
        setup.world.contentDirs.insert(setup.world.contentDirs.begin(), newGameFolder);
    }

    std::ostringstream out;
    playtest::Driver driver{std::move(setup), out};
    for (int frame = 0; !(DataSaver::Instance && DataSaver::Instance->IsDataLoaded()) && frame < 600; ++frame)
        Try(driver, "wait 0.02");
    if (!DataSaver::Instance || !DataSaver::Instance->IsDataLoaded()) {
        ledger.Write("log 3 the save did not load within 10 s");
        return 1;
    }
    int damaged = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(work / "data"))
        damaged += entry.path().extension() == ".damaged";
    const Stock loaded = CountSavedStock();
    ledger.Write(fmt::format("boot {} {} {} {}", loaded.goods, loaded.furniture, int(newGame), damaged));

    // An order is noted before any write can hold it: the handler runs while the lines are being added.
    Trackable owner;
    GameManager::Instance->OnNewOrders.Subscribe(&owner, [&](int added) {
        const std::vector<CartEntry>& orders = OrdersManager::Instance->Orders();
        const std::vector<CartEntry> lines(orders.end() - std::min<ptrdiff_t>(added, ptrdiff_t(orders.size())),
                                           orders.end());
        const Stock bought = CountOrdered(lines);
        ledger.Write(fmt::format("bought {} {}", bought.goods, bought.furniture));
    });

    Try(driver, welcome);
    Try(driver, "key 0");
    RandomPlay play{driver, seed, screen};
    std::mt19937 chance(static_cast<uint32_t>(seed));
    // Half the players buy at once, so that many kills come while an order is paid, on its way or just delivered.
    for (int round = 0; !driver.Ended(); ++round) {
        if (chance() % (round == 0 ? 2 : 4) == 0) {
            try {
                Settle(driver);
            } catch (const playtest::ScriptError&) {
            }
            Try(driver, "key 0");
            WalkUpTo(driver, screen, "Computer", 1.5f);
            Try(driver, buy);
        }
        play.Play(300);
    }
    return 0;
}

struct Boot {
    Stock stock;
    bool newGame = false;
    int damaged = 0;
};

/// What one child's ledger says.
struct Account {
    std::optional<Boot> boot;
    Stock bought;
    std::vector<std::string> problems;
};

Account ReadLedger(const fs::path& file) {
    Account account;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "boot") {
            Boot boot;
            int fresh = 0;
            words >> boot.stock.goods >> boot.stock.furniture >> fresh >> boot.damaged;
            boot.newGame = fresh != 0;
            account.boot = boot;
        } else if (kind == "bought") {
            Stock stock;
            words >> stock.goods >> stock.furniture;
            account.bought.goods += stock.goods;
            account.bought.furniture += stock.furniture;
        } else if (kind == "log") {
            int level = 0;
            words >> level;
            // Errors and faults are faults of the game; so is a save that had to be set aside.
            if (level >= int(LogLevel::Error) || line.find("does not serve") != std::string::npos)
                account.problems.push_back(line);
        }
    }
    return account;
}

std::string Tail(const fs::path& file) {
    const auto text = ReadWholeFile(file);
    if (!text) return "";
    return text->size() > 3000 ? text->substr(text->size() - 3000) : *text;
}

int RunKills(int kills, uint64_t seed, double longest, bool keep) {
    const Clock::time_point began = Clock::now();
    const fs::path work = TemporaryFolder("stress-kills");
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> delay(0.2, longest);
    const std::string self = fs::read_symlink("/proc/self/exe").string();

    std::optional<Stock> last;  // what the last boot found
    Stock boughtSince;          // what was bought since
    int failures = 0;
    int boots = 0;
    int purchases = 0;
    int lostGoods = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const uint64_t childSeed = random();
        const std::string seedText = std::to_string(childSeed);
        const std::string workText = work.string();
        const std::string log = (work / "child.log").string();
        std::vector<const char*> args{self.c_str(), "play",           "--work", workText.c_str(),
                                      "--seed",     seedText.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t child = 0;
        if (posix_spawn(&child, self.c_str(), &actions, nullptr, const_cast<char**>(args.data()), environ) != 0)
            throw std::runtime_error("cannot start the player");
        posix_spawn_file_actions_destroy(&actions);

        const double wait = delay(random);
        int status = 0;
        bool ended = false;
        const Clock::time_point started = Clock::now();
        while (SecondsSince(started) < wait) {
            if (waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }

        const Account account = ReadLedger(work / ("ledger-" + seedText));
        std::vector<std::string> problems = account.problems;
        if (ended) {
            problems.push_back(fmt::format("the player ended on its own after {:.1f} s ({}):\n{}", wait,
                                           WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                               : "exit " + std::to_string(WEXITSTATUS(status)),
                                           Tail(log)));
        }
        if (account.boot) {
            ++boots;
            const Boot& boot = *account.boot;
            if (last && boot.newGame) problems.push_back("the restart began a new game instead of loading the save");
            if (boot.damaged) problems.push_back(fmt::format("{} saves were set aside as damaged", boot.damaged));
            if (last && boot.stock.goods > last->goods + boughtSince.goods) {
                problems.push_back(
                    fmt::format("goods doubled: the save holds {}, the last start {} and {} were bought since",
                                boot.stock.goods, last->goods, boughtSince.goods));
            }
            if (last && boot.stock.furniture > last->furniture + boughtSince.furniture) {
                problems.push_back(
                    fmt::format("furniture doubled: the save holds {}, the last start {} and {} were bought since",
                                boot.stock.furniture, last->furniture, boughtSince.furniture));
            }
            if (last) lostGoods += std::max(0, last->goods + boughtSince.goods - boot.stock.goods);
            last = boot.stock;
            boughtSince = {};
        }
        boughtSince.goods += account.bought.goods;
        boughtSince.furniture += account.bought.furniture;
        purchases += account.bought.goods > 0 || account.bought.furniture > 0;
        for (const std::string& problem : problems) {
            std::cout << fmt::format("FAILED at kill {} (seed {}, after {:.1f} s): {}\n", kill + 1, childSeed, wait,
                                     problem);
        }
        failures += !problems.empty();
        if ((kill + 1) % 25 == 0 || kill + 1 == kills) {
            std::cout << fmt::format(
                             "{} kills, {} boots, {} with purchases, {:.0f} s; the save holds {} goods and {} "
                             "pieces of furniture",
                             kill + 1, boots, purchases, SecondsSince(began), last ? last->goods : 0,
                             last ? last->furniture : 0)
                      << std::endl;
        }
    }
    std::cout << fmt::format(
        "{} kills with seed {} in {:.0f} s: {} boots checked, {} goods gone by sales or lost; {}\n", kills, seed,
        SecondsSince(began), boots, lostGoods, failures ? fmt::format("{} FAILED", failures) : "passed");
    if (keep) {
        std::cout << "the data is kept in " << work.string() << '\n';
    } else {
        fs::remove_all(work);
    }
    return failures ? 1 : 0;
}

}  // namespace

}  // namespace ink::stress

int main(int argc, char** argv) {
    CLI::App app{"Plays the real game at random, or kills it while it plays, and tells whether it held.", "stress"};
    app.require_subcommand(1);
    uint64_t seed = 1;

    CLI::App* input = app.add_subcommand("input", "Random taps, drags, keys, speeds and focus changes");
    std::string start = "new";
    int64_t frames = 10000;
    std::string size = "1280x720";
    bool verbose = false;
    input->add_option("--start", start, "new: the new game's save; stocked: the stocked shop")
        ->check(CLI::IsMember({"new", "stocked"}))
        ->default_val(start);
    input->add_option("--frames", frames, "How many frames to play")->default_val(frames);
    input->add_option("--seed", seed, "The seed of the play and of the game")->default_val(seed);
    input->add_option("--size", size, "The screen's size in pixels")->type_name("WxH")->default_val(size);
    input->add_flag("--verbose", verbose, "Show every error of the log as it comes");

    CLI::App* kills = app.add_subcommand("kill", "Kills a playing game again and again and checks each restart");
    int count = 20;
    double longest = 12;
    bool keep = false;
    kills->add_option("--kills", count, "How many times to kill it")->default_val(count);
    kills->add_option("--seed", seed, "The seed of the delays and of each play")->default_val(seed);
    kills->add_option("--longest", longest, "The longest a player lives, in seconds")->default_val(longest);
    kills->add_flag("--keep", keep, "Keep the data folder and the ledgers");

    CLI::App* player = app.add_subcommand("play", "The player that the kill run starts and kills");
    player->group("");
    std::filesystem::path work;
    player->add_option("--work", work)->required();
    player->add_option("--seed", seed)->required();

    CLI11_PARSE(app, argc, argv);
    ink::Log::SetConsoleLevel(ink::LogLevel::Fault);
    try {
        if (*input) {
            const auto pixels = ink::ParseSize(size);
            if (!pixels) {
                std::cerr << "stress: --size wants WIDTHxHEIGHT, not \"" << size << "\"\n";
                return 2;
            }
            return ink::stress::RunInput(start, frames, seed, *pixels, verbose);
        }
        if (*kills) return ink::stress::RunKills(count, seed, longest, keep);
        return ink::stress::RunPlayer(work, seed);
    } catch (const std::exception& failure) {
        std::cerr << "stress: " << failure.what() << '\n';
        return 1;
    }
}
