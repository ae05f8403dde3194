#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace ink::playtest {

/// A line that the driver cannot read, or a command that failed. The message starts with the script and the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Something that holds or does not at a moment of play.
struct Condition {
    enum class Kind {
        Exists,      // object NAME exists
        Active,      // object NAME active
        Near,        // object NAME near X Y Z [within D]
        CameraNear,  // camera near X Y Z [within D]
        Text,        // text "TEXT" visible
        Widget,      // widget NAME shown
        WidgetText,  // widget NAME shows "TEXT"
        Record,      // record "TEXT"
        Unrecorded,  // record unchanged
    };

    Kind kind = Kind::Exists;
    bool negated = false;
    std::string name;
    std::string text;  // what the widget shows
    Vec3 point{0};
    float within = 0.5f;  // metres
};

/// One line of a script.
struct Command {
    enum class Kind {
        Press,        // press X Y [finger N]
        Move,         // move X Y [finger N]
        Release,      // release [finger N]
        Tap,          // tap X Y [finger N] | tap widget NAME | tap text "TEXT"
        Drag,         // drag X1 Y1 X2 Y2 [X3 Y3 ...] [hold H] [for S] [finger N]
        Key,          // key NAME [for S]
        KeyDown,      // key down NAME
        KeyUp,        // key up NAME
        Wait,         // wait S
        WaitUntil,    // wait until CONDITION [for S]
        WalkTo,       // walk to NAME|X Y Z [by path] [within D] [for S]
        AimAt,        // aim at NAME|X Y Z [within DEG] [for S]
        FocusLost,    // focus lost
        FocusGained,  // focus gained
        Restart,      // restart
        List,         // list texts | list widgets | list objects [within D]
        Expect,       // expect CONDITION
        Screenshot,   // screenshot FILE.png
        Camera,       // camera at X Y Z [looking at NAME | looking X Y Z | turned PITCH YAW]
        Close,        // close
        Echo,         // echo TEXT...
        MarkRecord,   // mark record
        Hotel,        // hotel SUB-COMMAND [WORDS...]
        ServeTill,    // serve till [for S]
        Autoplay,     // autoplay days N [pictures EVERY]
    };

    /// How a tap finds its place.
    enum class Target { Point, Widget, Text };
    /// What a camera command turns the view to.
    enum class Aim { Keep, Object, Point, Angles };

    Kind kind = Kind::Wait;
    int line = 0;
    /// Pixels from the bottom left of the screen: the press, or the points a drag passes, from its start to its end.
    std::vector<Vec2> points;
    int finger = 0;  // 0 is the mouse
    Target target = Target::Point;
    Aim aim = Aim::Keep;
    /// A key, widget, object or file name, the text to tap, what to list, or what to echo.
    std::string name;
    /// A camera's place or the place a walk or aim goes to; a point to look at, or pitch and yaw in degrees.
    Vec3 position{0};
    Vec3 lookAt{0};
    bool toPlace = false;  // the walk or aim goes to `position`, not to an object
    /// A wait, a hold, a drag, or a deadline.
    float seconds = 0;
    float within = 0;     // metres, or degrees for an aim
    float hold = 0;       // seconds a drag keeps still at its first point
    bool byPath = false;  // a walk follows the walkable ground's way round walls, not the straight line
    std::optional<Condition> condition;
    /// A hotel command's words after "hotel".
    std::vector<std::string> words;
};

/// Reads a whole script. `name` is what messages call it. Throws ScriptError naming the first bad line.
std::vector<Command> ParseScript(std::string_view text, std::string_view name);

/// Reads one line, numbered `number`; nothing for a blank line or a comment. Throws ScriptError.
std::optional<Command> ParseLine(std::string_view line, std::string_view name, int number);

/// A place as a script writes it, X Y Z in metres to the centimetre.
std::string PlaceText(Vec3 at);

/// The commands and their forms, for --help.
std::string_view ScriptHelp();

/// How long waits for conditions, walks and aims may take when the script gives no time, in seconds.
inline constexpr float defaultDeadline = 10;

}  // namespace ink::playtest
