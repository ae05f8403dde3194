/*
 * Turns parsed script commands into input events and game frames, and turns whatever goes wrong
 * into an error that names the script and line. Run hands a command to Execute, which sends device
 * events and then steps the game through Frames, so the game reads each change in a frame of its
 * own. Frames also moves the scripted clock, which ties game time to frames and not to the
 * machine's speed. Questions about the world go through Holds, and Describe words the same
 * condition for the error text. Pointers and keys that stay down between commands are remembered,
 * so that a failure, restart or close can let go of them. Once the game has ended, further
 * commands are refused.
 */
#include "playtest/Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/DeviceEvents.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"
#include "engine/ui/InterfaceQueries.h"
#include "playtest/HotelCommands.h"
#include "providers/ServiceRecord.h"

namespace ink::playtest {

namespace {

// Rounds to the nearest whole frame but gives at least one, so a time of zero still lets the game
// step. At 1/60 s a frame, 0.5 s is 30 frames and 0.001 s is 1.
int FramesIn(float seconds) {
    return std::max(1, int(std::lround(seconds / Time::realDelta)));
}

// Looked up afresh at each call, because the main camera can change or vanish between frames. Null
// means there is no main camera, and callers must check for it.
Transform* Viewpoint() {
    Camera* camera = Camera::Main();
    return camera ? &camera->transform() : nullptr;
}

/// The yaw of a direction, in degrees, with 0 along +z and positive to the right.
float YawOf(Vec3 direction) {
    // x comes first in atan2, which puts zero on +z: (0, 0, 1) gives 0 degrees and (1, 0, 0) gives
    // 90.
    return glm::degrees(std::atan2(direction.x, direction.z));
}

/// The pitch of a direction, positive looking down.
float PitchOf(Vec3 direction) {
    const float flat = std::hypot(direction.x, direction.z);
    // Measured against the flat length, so the yaw has no influence: (0, -1, 1) gives 45 degrees
    // and (0, 1, 0) gives -90.
    return glm::degrees(std::atan2(-direction.y, flat));
}

/// How far to push the look stick for a turn of some degrees: in proportion, but never so little that the stick's
/// dead zone swallows it, and not at all for the last degree.
float StickFor(float degrees) {
    // Without this cut-off the 0.3 minimum below would push the view back and forth across the
    // target.
    if (std::abs(degrees) < 1) return 0;
    // A 3 degree error asks for 0.15 and is raised to 0.3, 10 degrees give 0.5, and 20 or more
    // give the full 1. The clamp works on the size alone and copysign restores the direction, so
    // -10 gives -0.5.
    return std::copysign(std::clamp(std::abs(degrees) / 20, 0.3f, 1.0f), degrees);
}

/// A walk's way over the walkable ground, and the corner it heads for.
struct Way {
    std::vector<Vec3> corners;
    size_t next = 1;

    /// Plans the way from a viewpoint to a goal. Where the ground leads nowhere near the goal (the goal lies past a
    /// door that the ground does not pass), there is no way and the walk goes straight.
    void Plan(Vec3 view, Vec3 goal) {
        // The eyes are well above the ground, further than a path's end may lie off it.
        const NavPath path = Navigation::CalculatePath(view - Vec3{0, 1.2f, 0}, goal);
        // The empty check must come first, as back() on an empty list is undefined. Height is left
        // out of the comparison: a path that ends 1 m beside the goal counts as near, one that
        // ends 2 m away does not.
        const bool near =
            !path.corners.empty() && std::hypot(path.corners.back().x - goal.x, path.corners.back().z - goal.z) < 1.5f;
        // A partial path is kept only if it ends near the goal. Otherwise the list is emptied,
        // which Heading takes as the sign to go straight.
        corners =
            path.IsComplete() || (path.status == NavPathStatus::Partial && near) ? path.corners : std::vector<Vec3>{};
        // A new plan has new corners, so the old index means nothing for it. Corner 0 is passed
        // over.
        next = 1;
    }

    /// Where to head from the viewpoint: the next corner short of the last, taken as reached within half a metre,
    /// or the goal itself once they are passed or without a way.
    Vec3 Heading(Vec3 view, Vec3 toGoal) {
        // next keeps its value between calls, so a corner once reached is not headed for again
        // until the next plan. With four corners the walk heads for 1 and 2 and then for the goal.
        // Writing next + 1 on the left avoids size() - 1, which would wrap round on an empty list.
        for (; next + 1 < corners.size(); ++next) {
            const Vec3 toCorner = corners[next] - view;
            if (std::hypot(toCorner.x, toCorner.z) > 0.5f) return toCorner;
        }
        return toGoal;
    }
};

/// "Close" names every object so called; "Header/Close" only those below a "Header".
bool IsNamed(const SceneObject& object, std::string_view name) {
    // A name without a slash must equal the object's own name in full; a part of the name does not
    // match.
    if (name.find('/') == std::string_view::npos) return object.Name() == name;
    const std::string path = object.Path();
    // The character before the match must be a slash, so "Header/Close" matches
    // "Menu/Header/Close" but not "Menu/SubHeader/Close". Equality is tested first, which means
    // that a path reaching the index is longer than the name and the index stays in range.
    return path == name || (path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

// Depth first, each parent ahead of its children. Inactive objects are not filtered here; List
// does that itself.
void Collect(Transform& at, std::vector<SceneObject*>& found) {
    found.push_back(&at.object());
    for (Transform* child : at.Children()) Collect(*child, found);
}

std::vector<SceneObject*> AllObjects() {
    std::vector<SceneObject*> found;
    for (Transform* root : SceneRoots()) Collect(*root, found);
    return found;
}

}  // namespace

GameSetup Driver::Headless(IVec2 size, std::vector<std::filesystem::path> contentDirs, std::filesystem::path dataDir,
                           uint64_t seed) {
    // Chosen before the platform starts: a picture that nobody sees, and sound that nobody hears.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The last argument makes setenv replace a value that the environment already holds, so the
    // machine's own settings do not decide which driver is used. The change applies to the whole
    // process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    GameSetup setup;
    contentDirs.push_back(SharedDataDir() / "content");
    setup.world.contentDirs = std::move(contentDirs);
    setup.world.dataDir = std::move(dataDir);
    setup.world.seed = seed;
    setup.world.screenSize = size;
    setup.window = WindowSettings{.title = "playtest", .size = size, .offscreen = true};
    setup.sound = false;
    return setup;
}

// Members are built in the order they are declared, not the order written here, so the clock
// fields exist by the time WithScriptedClock writes to them and the game starts reading them.
Driver::Driver(GameSetup setup, std::ostream& output, std::filesystem::path pictureDir)
    : game(WithScriptedClock(std::move(setup))), out(output), pictures(std::move(pictureDir)) {}

GameSetup Driver::WithScriptedClock(GameSetup setup) {
    // The setup's own clock is read once, before it is replaced. The other way round, the start
    // would be taken from the new clock itself.
    clockStart = setup.world.wallClock();
    // The lambda keeps the address of this driver, so the driver must stay in place for as long as
    // the game can ask for the time.
    setup.world.wallClock = [this] { return clockStart + clockElapsed; };
    return setup;
}

Driver::~Driver() = default;

void Driver::Run(const std::vector<Command>& commands, std::string_view scriptName) {
    for (const Command& command : commands) Run(command, scriptName);
}

void Driver::Run(const Command& command, std::string_view scriptName) {
    if (ended) throw ScriptError(fmt::format("{}:{}: the game has ended already", scriptName, command.line));
    try {
        Execute(command);
    } catch (const Failure& failure) {
        // A failed command may leave a finger or key down, or the stick pushed, and this puts them
        // back before the error leaves.
        ReleaseAll();
        throw ScriptError(fmt::format("{}:{}: {}", scriptName, command.line, failure.message));
    } catch (const ScriptError&) {
        throw;
    } catch (const std::exception& error) {
        // A key name that Input does not know, or broken content after a restart.
        throw ScriptError(fmt::format("{}:{}: {}", scriptName, command.line, error.what()));
    }
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the step, so the frame about to run already sees its own time.
        // The cast is needed because fractional seconds do not convert to the clock's whole ticks
        // by themselves.
        clockElapsed += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(Time::realDelta));
        ++framesRun;
        if (!game.Step()) {
            // Set before the throw, so that Run refuses any later command even if the caller
            // catches the error and goes on.
            ended = true;
            throw Failure{"the game quit"};
        }
    }
}

void Driver::RunFor(float seconds) {
    Frames(FramesIn(seconds));
}

void Driver::Execute(const Command& command) {
    using Kind = Command::Kind;
    switch (command.kind) {
        case Kind::Press:
            Press(command.finger, command.points[0]);
            Frames(1);
            break;
        case Kind::Move:
            MovePointer(command.finger, command.points[0]);
            Frames(1);
            break;
        case Kind::Release:
            Release(command.finger);
            Frames(1);
            break;
        case Kind::Tap:
            Tap(command);
            break;
        case Kind::Drag: {
            const std::vector<Vec2>& points = command.points;
            Press(command.finger, points.front());
            Frames(1);
            // The hold keeps the pointer still at the first point, after the press has had its
            // frame and before the first move.
            if (command.hold > 0) RunFor(command.hold);
            // Each leg between two points takes an equal share of the time.
            const int steps = FramesIn(command.seconds);
            const float legs = float(points.size() - 1);
            for (int step = 1; step <= steps; ++step) {
                // Counts in legs, the whole part naming the leg and the rest the place on it. With
                // three points and 30 steps, step 15 gives 1.0, which is the middle point.
                const float along = legs * float(step) / float(steps);
                // The last step lands exactly on the number of legs, one past the last leg.
                // Capped, it stays on that leg with a share of 1, which is the end point. The drag
                // needs at least two points, since size() - 2 is unsigned.
                const size_t leg = std::min(points.size() - 2, size_t(along));
                MovePointer(command.finger, glm::mix(points[leg], points[leg + 1], along - float(leg)));
                Frames(1);
            }
            Release(command.finger);
            Frames(1);
            break;
        }
        case Kind::Key:
            DeviceEvents::KeyDown(command.name);
            Frames(command.seconds > 0 ? FramesIn(command.seconds) : 1);
            DeviceEvents::KeyUp(command.name);
            Frames(1);
            break;
        case Kind::KeyDown:
            DeviceEvents::KeyDown(command.name);
            // Remembered after the event is sent, so a name that makes KeyDown throw is never
            // listed as held.
            heldKeys.push_back(command.name);
            Frames(1);
            break;
        case Kind::KeyUp:
            DeviceEvents::KeyUp(command.name);
            // Removes every entry of that name, so one release is enough for a key that was
            // pressed twice.
            std::erase(heldKeys, command.name);
            Frames(1);
            break;
        case Kind::Wait:
            RunFor(command.seconds);
            break;
        case Kind::WaitUntil: {
            const int deadline = FramesIn(command.seconds);
            // The condition is tested before any frame runs, so one that holds already costs no
            // time, and once more after the last frame. With a limit of 60 frames that makes up to
            // 61 tests.
            for (int frame = 0; !Holds(*command.condition); ++frame) {
                if (frame >= deadline) {
                    throw Failure{
                        fmt::format("{} did not come within {} s", Describe(*command.condition), command.seconds)};
                }
                Frames(1);
            }
            break;
        }
        case Kind::WalkTo:
        case Kind::AimAt:
            Steer(command);
            break;
        case Kind::FocusLost:
            DeviceEvents::FocusLost();
            Frames(1);
            if (game.GetWorld().IsFocused()) throw Failure{"the game kept the focus"};
            break;
        case Kind::FocusGained:
            DeviceEvents::FocusGained();
            Frames(1);
            if (!game.GetWorld().IsFocused()) throw Failure{"the game did not regain the focus"};
            break;
        case Kind::Restart:
            // Let go first, so that the new game does not start with input held over from the old
            // one.
            ReleaseAll();
            try {
                // Only the word "hard" passes false; with any other name, or none, the argument is
                // true.
                game.Restart(command.name != "hard");
            } catch (...) {
                // Broken content leaves no world to play on.
                ended = true;
                throw;
            }
            Frames(1);
            break;
        case Kind::List:
            List(command);
            break;
        case Kind::Expect:
            // Judges the world as it stands and runs no frame, unlike the waiting form, which
            // gives the condition time to come true.
            if (!Holds(*command.condition)) throw Failure{fmt::format("expected {}", Describe(*command.condition))};
            break;
        case Kind::Screenshot:
            Screenshot(command.name);
            break;
        case Kind::Camera:
            PlaceCamera(command);
            Frames(1);
            break;
        case Kind::Close:
            ReleaseAll();
            DeviceEvents::Close();
            // The game has a few frames to finish what it does on losing the focus, and must then end.
            for (int frame = 0; frame < 10; ++frame) {
                // Steps the game directly, because here the end is what is wanted and Frames would
                // report it as a failure.
                if (!game.Step()) {
                    ended = true;
                    return;
                }
            }
            throw Failure{"the game did not end after the window was closed"};
        case Kind::Echo:
            out << command.name << '\n';
            break;
        case Kind::Hotel:
            RunHotelCommand(command.words);
            break;
        case Kind::ServeTill:
            ServeTill(command);
            break;
        case Kind::Autoplay:
            Autoplay(command);
            break;
        case Kind::MarkRecord: {
            const ServiceRecord& record = Service<ServiceRecord>();
            // An empty record has no last entry to read, so a default one stands in for it beside
            // the count of 0. A later mark replaces the earlier one.
            recordMark = {record.Count(), record.Count() ? record.Entries().back() : ServiceRecord::Entry{}};
            break;
        }
    }
}

// Works out the plain condition and applies the negation at the very end. A missing object is
// therefore simply not active and not near, and the negated forms of those conditions hold for it.
bool Driver::Holds(const Condition& condition) {
    bool holds = false;
    switch (condition.kind) {
        case Condition::Kind::Exists:
            holds = FindObject(condition.name) != nullptr;
            break;
        case Condition::Kind::Active: {
            const SceneObject* object = FindObject(condition.name);
            holds = object && object->IsActive();
            break;
        }
        case Condition::Kind::Near: {
            const SceneObject* object = FindObject(condition.name);
            // The distance is measured in all three directions, height included, and a distance of
            // exactly the limit still counts.
            holds = object && Distance(object->transform().Position(), condition.point) <= condition.within;
            break;
        }
        case Condition::Kind::CameraNear: {
            const Transform* view = Viewpoint();
            holds = view && Distance(view->Position(), condition.point) <= condition.within;
            break;
        }
        case Condition::Kind::Text:
            for (const std::string& text : VisibleTexts())
                holds = holds || text.find(condition.name) != std::string::npos;
            break;
        case Condition::Kind::Widget:
        case Condition::Kind::WidgetText:
            // One matching widget is enough, and it must be in view. The name follows IsNamed,
            // while the text has to be equal in full, unlike the plain text condition above, which
            // accepts a part.
            for (const WidgetInfo& widget : ShownWidgets()) {
                holds = holds || (widget.object && IsNamed(*widget.object, condition.name) && widget.inView &&
                                  (condition.kind == Condition::Kind::Widget || widget.text == condition.text));
            }
            break;
        case Condition::Kind::Record:
            for (const ServiceRecord::Entry& entry : Service<ServiceRecord>().Entries()) {
                // The search runs over the joined line, so the wanted words may span the service's
                // name and its text.
                holds =
                    holds || fmt::format("{}: {}", entry.service, entry.text).find(condition.name) != std::string::npos;
            }
            break;
        case Condition::Kind::Unrecorded: {
            // Thrown instead of answering false, since the negation would turn that false into a
            // pass without any mark to compare with.
            if (!recordMark) throw Failure{"\"record unchanged\" needs a \"mark record\" before it"};
            const ServiceRecord& record = Service<ServiceRecord>();
            // Compares the number of entries and the last entry, not the ones between. The test
            // for 0 keeps back() from being called on an empty record.
            holds = record.Count() == recordMark->first &&
                    (record.Count() == 0 || record.Entries().back() == recordMark->second);
            break;
        }
    }
    // True when exactly one of the two is true, which flips the result for a negated condition and
    // leaves it alone otherwise.
    return holds != condition.negated;
}

// Words the condition so that it fits both after "expected" and before "did not come within". It
// looks at the world again, so the places and texts it adds are those at the time of the failure.
std::string Driver::Describe(const Condition& condition) const {
    const char* no = condition.negated ? "no " : "";
    const char* notWord = condition.negated ? " not" : "";
    switch (condition.kind) {
        case Condition::Kind::Exists:
            return fmt::format("{}object \"{}\"", no, condition.name);
        case Condition::Kind::Active:
            return fmt::format("object \"{}\"{} active", condition.name, notWord);
        case Condition::Kind::Near: {
            std::string where = "it is missing";
            if (const SceneObject* object = FindObject(condition.name)) {
                const Vec3 at = object->transform().Position();
                where = "it is at " + PlaceText(at);
            }
            return fmt::format("object \"{}\"{} within {} m of {} {} {}, and {}", condition.name, notWord,
                               condition.within, condition.point.x, condition.point.y, condition.point.z, where);
        }
        case Condition::Kind::CameraNear: {
            std::string where = "there is no main camera";
            if (const Transform* view = Viewpoint()) {
                const Vec3 at = view->Position();
                where = "it is at " + PlaceText(at);
            }
            return fmt::format("the camera{} within {} m of {} {} {}, and {}", notWord, condition.within,
                               condition.point.x, condition.point.y, condition.point.z, where);
        }
        case Condition::Kind::Text:
            return fmt::format("{}text \"{}\" on the screen", no, condition.name);
        case Condition::Kind::Widget:
            return fmt::format("widget \"{}\"{} shown", condition.name, notWord);
        case Condition::Kind::WidgetText: {
            std::string shown = "it is not shown";
            // Widgets out of view count here, though Holds passes over them, so the message may
            // quote the very text that was wanted. Of several matches the last is quoted.
            for (const WidgetInfo& widget : ShownWidgets()) {
                if (widget.object && IsNamed(*widget.object, condition.name))
                    shown = "it shows \"" + widget.text + "\"";
            }
            return fmt::format("widget \"{}\"{} showing \"{}\", and {}", condition.name, notWord, condition.text,
                               shown);
        }
        case Condition::Kind::Record:
            return fmt::format("{}entry holding \"{}\" in the service record", no, condition.name);
        case Condition::Kind::Unrecorded: {
            const ServiceRecord& record = Service<ServiceRecord>();
            return fmt::format("the service record{} unchanged since the mark, and it holds {} entries{}", notWord,
                               record.Count(),
                               record.Count() ? fmt::format(", the last \"{}: {}\"", record.Entries().back().service,
                                                            record.Entries().back().text)
                                              : "");
        }
    }
    // Each case above returns, so only a kind without a case gets here.
    return "?";
}

// Finger 0 is the mouse with its left button; other numbers are touches. The mouse moves to the
// point before the button goes down, so the press does not begin at its old place.
void Driver::Press(int finger, Vec2 point) {
    if (finger == 0) {
        DeviceEvents::MouseMove(point);
        DeviceEvents::MouseButton(MouseButton::Left, true, point);
    } else {
        DeviceEvents::FingerDown(finger, point);
    }
    // Keeps at most one entry for a finger: pressing one that is down already replaces its place.
    std::erase_if(heldPointers, [finger](const auto& held) { return held.first == finger; });
    heldPointers.emplace_back(finger, point);
}

void Driver::MovePointer(int finger, Vec2 point) {
    if (finger == 0) {
        DeviceEvents::MouseMove(point);
    } else {
        DeviceEvents::FingerMove(finger, point);
    }
    // A finger that is not down is not added. For finger 0 that makes a move without a press plain
    // hovering.
    for (auto& held : heldPointers) {
        if (held.first == finger) held.second = point;
    }
}

void Driver::Release(int finger) {
    const auto held = std::find_if(heldPointers.begin(), heldPointers.end(),
                                   [finger](const auto& pointer) { return pointer.first == finger; });
    // Only a remembered finger can be lifted, because the lift needs its last place, and so a
    // script that releases a finger twice is told of it.
    if (held == heldPointers.end()) throw Failure{fmt::format("finger {} is not down", finger)};
    if (finger == 0) {
        DeviceEvents::MouseButton(MouseButton::Left, false, held->second);
    } else {
        DeviceEvents::FingerUp(finger, held->second);
    }
    // Erased last, since the events above still read the place through this iterator.
    heldPointers.erase(held);
}

// Sends the letting go but runs no frame, so it also works after the game has quit. Each Release
// takes its entry off the list, which ends the loop. The stick is centred too, as Steer may have
// failed while pushing it.
void Driver::ReleaseAll() {
    try {
        for (const std::string& key : heldKeys) DeviceEvents::KeyUp(key);
        while (!heldPointers.empty()) Release(heldPointers.back().first);
        DeviceEvents::GamepadAxis(0, GamepadAxis::LeftX, 0);
        DeviceEvents::GamepadAxis(0, GamepadAxis::LeftY, 0);
    } catch (const std::exception&) {
        // Letting go is tidying up after a failure that is reported already.
    }
    // Cleared even if an event above threw, so nothing is left to be released a second time.
    heldKeys.clear();
    heldPointers.clear();
}

void Driver::Tap(const Command& command) {
    if (command.target != Command::Target::Point) {
        SceneObject* target = nullptr;
        std::vector<std::string> seen;
        for (const WidgetInfo& widget : ShownWidgets()) {
            if (!widget.object) continue;
            const bool match = command.target == Command::Target::Widget ? IsNamed(*widget.object, command.name)
                                                                         : widget.text == command.name;
            // The control itself is a better target than a label inside it.
            if (match && (!target || widget.isControl)) target = widget.object.get();
            if (!widget.text.empty()) seen.push_back(fmt::format("\"{}\"", widget.text));
        }
        if (!target) {
            throw Failure{fmt::format("no widget {} \"{}\" is shown; the texts are: {}",
                                      command.target == Command::Target::Widget ? "named" : "shows", command.name,
                                      seen.empty() ? "none" : fmt::format("{}", fmt::join(seen, ", ")))};
        }
        TapWidget(*target, command.finger);
        return;
    }
    Press(command.finger, command.points[0]);
    Frames(1);
    Release(command.finger);
    Frames(1);
}

void Driver::TapWidget(SceneObject& target, int finger) {
    // The frame after scrolling lets the new layout take effect before the reachable point is
    // worked out; a point taken earlier could belong to the old position.
    ScrollIntoView(target);
    Frames(1);
    const auto reachable = ReachablePoint(target);
    if (!reachable) throw Failure{fmt::format("widget \"{}\" is covered or out of reach", target.Name())};
    Press(finger, *reachable);
    Frames(1);
    Release(finger);
    Frames(1);
}

// A control loop: each round reads where the view and the target are now, sets the stick and the
// walk key from the error, and runs one frame. Success is tested before the time limit, so
// arriving on the last frame still counts.
void Driver::Steer(const Command& command) {
    const bool walking = command.kind == Command::Kind::WalkTo;
    const int deadline = FramesIn(command.seconds);
    bool walkKeyDown = false;
    const auto stop = [&] {
        DeviceEvents::GamepadAxis(0, GamepadAxis::LeftX, 0);
        DeviceEvents::GamepadAxis(0, GamepadAxis::LeftY, 0);
        // This key is not in heldKeys, so ReleaseAll knows nothing of it. The returns and throws
        // below therefore call stop first.
        if (walkKeyDown) DeviceEvents::KeyUp("w");
        walkKeyDown = false;
        Frames(1);
    };
    Vec3 start{0};
    Vec3 startForward{0};
    Way way;
    for (int frame = 0;; ++frame) {
        // Found again each frame, so a target that moves is followed and one that disappears ends
        // the command with an error.
        const SceneObject* target = command.toPlace ? nullptr : FindObject(command.name);
        if (!target && !command.toPlace) {
            stop();
            throw Failure{fmt::format("there is no object \"{}\"", command.name)};
        }
        const Transform* view = Viewpoint();
        if (!view) {
            stop();
            throw Failure{"there is no main camera to steer"};
        }
        if (frame == 0) {
            start = view->Position();
            startForward = view->Forward();
        }
        const Vec3 goal = target ? target->transform().Position() : command.position;
        const Vec3 toTarget = goal - view->Position();
        // Flat distance, so the height of the eyes does not count: a goal 3 m to the side, 4 m
        // ahead and 1.6 m below is 5 m away.
        const float distance = std::hypot(toTarget.x, toTarget.z);
        // By path the walk heads for the way's next corner, planned again each second as the player drifts.
        if (command.byPath && frame % FramesIn(1) == 0) way.Plan(view->Position(), goal);
        const Vec3 heading = walking && command.byPath ? way.Heading(view->Position(), toTarget) : toTarget;
        const float yawError = DeltaAngle(YawOf(view->Forward()), YawOf(heading));
        const float pitchError = DeltaAngle(PitchOf(view->Forward()), PitchOf(toTarget));
        // A walk is measured to the goal itself, not to the corner it is heading for. Aiming also
        // ends when the target lies within 1 cm of the eye, where its direction means nothing.
        const bool done =
            walking ? distance <= command.within
                    : AngleBetween(view->Forward(), toTarget) <= command.within || glm::length(toTarget) < 0.01f;
        if (done) {
            stop();
            return;
        }
        if (frame >= deadline) {
            stop();
            // Compared with the first frame. A view that neither moved 1 cm nor turned 0.1 degrees
            // points to a scene that ignores the input, not to an obstacle, and the message says
            // so.
            const bool moved =
                Distance(view->Position(), start) > 0.01f || AngleBetween(view->Forward(), startForward) > 0.1f;
            throw Failure{
                fmt::format("{} {} did not succeed within {} s: {}{}", walking ? "walking to" : "aiming at",
                            target ? fmt::format("\"{}\"", command.name) : PlaceText(command.position), command.seconds,
                            walking ? fmt::format("{:.2f} m away", distance)
                                    : fmt::format("{:.1f} degrees off", AngleBetween(view->Forward(), toTarget)),
                            moved ? "" : " (the view never moved: nothing in the scene answers the input)")};
        }
        // Turn with the look stick, faster the further off; walk with the key once roughly facing the target.
        DeviceEvents::GamepadAxis(0, GamepadAxis::LeftX, StickFor(yawError));
        // PitchOf counts down as positive, hence the changed sign. A walk steers by yaw alone and
        // leaves the pitch as it is.
        DeviceEvents::GamepadAxis(0, GamepadAxis::LeftY, walking ? 0 : StickFor(-pitchError));
        // Beyond 30 degrees the player turns on the spot, so a target behind does not first lead
        // the walk away from it.
        const bool walk = walking && std::abs(yawError) < 30;
        // The key events are sent only on a change, not again every frame.
        if (walk != walkKeyDown) {
            if (walk) {
                DeviceEvents::KeyDown("w");
            } else {
                DeviceEvents::KeyUp("w");
            }
            walkKeyDown = walk;
        }
        Frames(1);
    }
}

void Driver::Screenshot(const std::string& name) {
    // An absolute name replaces the picture folder altogether, as joining paths does.
    const std::filesystem::path file = pictures / name;
    // Drawn without a step, so the picture shows the present state and taking it moves neither the
    // game nor the clock.
    game.Draw();
    const Image picture = game.Capture();
    if (picture.IsEmpty()) throw Failure{"there is no picture to save"};
    if (const std::error_code error = WriteFileAtomically(file, picture.EncodePng())) {
        throw Failure{fmt::format("cannot write {}: {}", file.string(), error.message())};
    }
    out << "saved " << file.string() << " (" << picture.Width() << "x" << picture.Height() << ")\n";
}

void Driver::PlaceCamera(const Command& command) {
    Transform* view = Viewpoint();
    if (!view) throw Failure{"there is no main camera to place"};
    // The position comes before the aim, because looking at a point depends on where the camera
    // stands.
    view->SetPosition(command.position);
    switch (command.aim) {
        case Command::Aim::Keep:
            break;
        case Command::Aim::Object: {
            const SceneObject* target = FindObject(command.name);
            if (!target) throw Failure{fmt::format("there is no object \"{}\" to look at", command.name)};
            view->LookAt(target->transform().Position());
            break;
        }
        case Command::Aim::Point:
            view->LookAt(command.lookAt);
            break;
        case Command::Aim::Angles:
            // The same field holds angles here and a point to look at in the case above; aim
            // decides which.
            view->SetEulerAngles(command.lookAt);
            break;
    }
}

void Driver::List(const Command& command) {
    if (command.name == "texts") {
        for (const std::string& text : VisibleTexts()) out << "text \"" << text << "\"\n";
    } else if (command.name == "widgets") {
        for (const WidgetInfo& widget : ShownWidgets()) {
            if (!widget.object) continue;
            out << fmt::format("widget {} at {:.0f} {:.0f} size {:.0f}x{:.0f}{}{}{}{}", widget.object->Path(),
                               widget.rect.min.x, widget.rect.min.y, widget.rect.Size().x, widget.rect.Size().y,
                               widget.text.empty() ? "" : fmt::format(" \"{}\"", widget.text),
                               widget.isControl ? " control" : "", widget.interactable ? "" : " greyed",
                               widget.inView ? "" : " out of view")
                << '\n';
        }
    } else {
        // Any word other than the two above lists objects. Without a camera the distances are
        // taken from the origin.
        const Transform* view = Viewpoint();
        const Vec3 from = view ? view->Position() : Vec3{0};
        std::vector<std::pair<float, SceneObject*>> near;
        for (SceneObject* object : AllObjects()) {
            const float distance = Distance(object->transform().Position(), from);
            if (distance <= command.within && object->IsActive()) {
                near.emplace_back(distance, object);
            }
        }
        // Sorted by distance alone, nearest first; comparing whole pairs would order equal
        // distances by pointer.
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [distance, object] : near) {
            const Vec3 at = object->transform().Position();
            out << fmt::format("object {} at {}, {:.2f} m away", object->Path(), PlaceText(at), distance) << '\n';
        }
    }
}

}  // namespace ink::playtest
