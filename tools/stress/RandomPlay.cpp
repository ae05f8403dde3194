#include "stress/RandomPlay.h"

#include <array>
#include <optional>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/InterfaceQueries.h"
#include "playtest/Driver.h"
#include "playtest/Script.h"

namespace ink::stress {

namespace {

/// How often each kind of action comes, in parts of a thousand, in the order of RandomPlay::Kind.
constexpr std::array<int, 11> weights{
    420,  // a control of the open screens
    120,  // the middle of the view, where the aimed-at thing is
    50,   // anywhere at all
    80,   // a drag: looking around, a slider, a scroll view
    50,   // a long press: picking up furniture, cleaning the chair
    120,  // walking
    25,   // a game speed, 0 to 9
    45,   // another key the game reads
    15,   // the focus lost and given back
    45,   // waiting
    30,   // walking up to a thing of the shop and aiming at it
};
constexpr std::array<const char*, 11> kindNames{"control", "middle", "anywhere", "drag", "long press", "walk",
                                                "speed",   "key",    "focus",    "wait", "approach"};

constexpr std::array<const char*, 4> walkKeys{"w", "a", "s", "d"};
constexpr std::array<const char*, 9> otherKeys{"escape", "enter", "space", "up", "down", "left", "right", "e", "tab"};
/// Things that a player walks to: the computer, the door, the delivery spot, the shelves, the till, the bin, the
/// chair, the hotel's door and the stockroom's intake.
constexpr std::array<const char*, 11> places{"Computer",
                                             "\"Door Point\"",
                                             "\"Delivery Spot\"",
                                             "\"Delivery Spot/cardbox\"",
                                             "\"Cupboards/Shelf/Front/Stand\"",
                                             "Checkout",
                                             "Bin",
                                             "\"Other Furniture/TattooChair\"",
                                             "\"Passage Door/Pivot/Leaf\"",
                                             "Warehouse",
                                             "\"Open Sign\""};

}  // namespace

RandomPlay::RandomPlay(playtest::Driver& playDriver, uint64_t seed, IVec2 screenSize)
    : driver(playDriver), random(seed), screen(screenSize), played(weights.size(), 0) {}

float RandomPlay::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

int RandomPlay::Below(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

Vec2 RandomPlay::AnyPoint() {
    return {Uniform(0, float(screen.x - 1)), Uniform(0, float(screen.y - 1))};
}

RandomPlay::Kind RandomPlay::Choose() {
    int pick = Below(1000);
    for (size_t kind = 0; kind < weights.size(); ++kind) {
        if (pick < weights[kind]) return Kind(kind);
        pick -= weights[kind];
    }
    return Kind::Wait;
}

int64_t RandomPlay::Play(int64_t frames) {
    int64_t run = 0;
    while (run < frames && !driver.Ended()) run += Step();
    return run;
}

int RandomPlay::Step() {
    const Kind kind = Choose();
    ++played[size_t(kind)];
    switch (kind) {
        case Kind::Control:
            return TapControl();
        case Kind::Middle:
            return Tap(Vec2(screen) / 2.0f + Vec2{Uniform(-20, 20), Uniform(-20, 20)});
        case Kind::Anywhere:
            return Tap(AnyPoint());
        case Kind::Drag:
            return Drag();
        case Kind::LongPress:
            return LongPress();
        case Kind::Walk:
            return Walk();
        case Kind::Speed:
            return Speed();
        case Kind::Key:
            return Key();
        case Kind::Focus:
            return Focus();
        case Kind::Wait:
            return Wait();
        case Kind::Approach:
            return Approach();
        case Kind::Count:
            break;
    }
    return 0;
}

int RandomPlay::Line(const std::string& line) {
    const int64_t before = driver.FramesRun();
    try {
        if (const auto command = playtest::ParseLine(line, "random play", 1)) driver.Run(*command, "random play");
    } catch (const playtest::ScriptError&) {
        // A walk that a wall stops or a widget that went away meanwhile: play goes on from where it stands.
    }
    return int(driver.FramesRun() - before);
}

int RandomPlay::TapControl() {
    std::vector<SceneObject*> controls;
    for (const WidgetInfo& widget : ShownWidgets()) {
        if (widget.object && widget.isControl && widget.interactable && widget.inView) {
            controls.push_back(widget.object.get());
        }
    }
    if (controls.empty()) return Tap(AnyPoint());
    SceneObject& control = *controls[size_t(Below(int(controls.size())))];
    const std::optional<Vec2> point = ReachablePoint(control);
    return Tap(point ? *point : AnyPoint());
}

int RandomPlay::Tap(Vec2 point) {
    // Now and then a second finger, as a thumb on the stick while the other hand taps.
    const int finger = Below(10) == 0 ? 1 : 0;
    return Line(fmt::format("tap {:.0f} {:.0f} finger {}", point.x, point.y, finger));
}

int RandomPlay::Drag() {
    const Vec2 from = AnyPoint();
    const Vec2 to = Below(2) ? AnyPoint() : from + Vec2{Uniform(-200, 200), Uniform(-120, 120)};
    return Line(
        fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f} for {:.2f}", from.x, from.y, to.x, to.y, Uniform(0.05f, 0.8f)));
}

int RandomPlay::LongPress() {
    const Vec2 at = Below(2) ? Vec2(screen) / 2.0f : AnyPoint();
    int frames = Line(fmt::format("press {:.0f} {:.0f}", at.x, at.y));
    frames += Line(fmt::format("wait {:.2f}", Uniform(0.3f, 2.5f)));
    return frames + Line("release");
}

int RandomPlay::Walk() {
    return Line(fmt::format("key {} for {:.2f}", walkKeys[size_t(Below(int(walkKeys.size())))], Uniform(0.05f, 1.5f)));
}

int RandomPlay::Speed() {
    return Line(fmt::format("key {}", Below(10)));
}

int RandomPlay::Key() {
    return Line(fmt::format("key {}", otherKeys[size_t(Below(int(otherKeys.size())))]));
}

int RandomPlay::Focus() {
    int frames = Line("focus lost");
    frames += Line(fmt::format("wait {:.2f}", Uniform(0, 1)));
    return frames + Line("focus gained");
}

int RandomPlay::Wait() {
    return Line(fmt::format("wait {:.2f}", Uniform(0.02f, 3)));
}

int RandomPlay::Approach() {
    const char* place = places[size_t(Below(int(places.size())))];
    int frames = Line(fmt::format("walk to {} within 1.5 for {:.1f}", place, Uniform(1, 6)));
    frames += Line(fmt::format("aim at {} for 2", place));
    return frames + Tap(Vec2(screen) / 2.0f);
}

std::string RandomPlay::Summary() const {
    std::string text;
    for (size_t kind = 0; kind < played.size(); ++kind) {
        text += fmt::format("{}{} {}", kind ? ", " : "", played[kind], kindNames[kind]);
    }
    return text;
}

}  // namespace ink::stress
