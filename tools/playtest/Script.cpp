/*
 * Turns script text into Command values, a line at a time, and holds the help text for the same
 * language. ParseScript cuts the text at line ends and hands each piece to ParseLine, which builds
 * a parser that splits the line into words and then consumes them from left to right. The first
 * word picks the command's form, and a cursor shared by the helpers marks the next unread word, so
 * the order of reads is the grammar. The first error leaves as a ScriptError, and no partial list
 * of commands is returned. Nothing is executed here: names, keys and files are passed on as
 * written.
 */
#include "playtest/Script.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace ink::playtest {

namespace {

/// The words of one line. A quoted word may hold blanks and \" ; "#" outside quotes begins a comment.
struct Words {
    // `words` and `quoted` run in parallel: each push to one needs a push to the other, since both
    // are read at the same index.
    std::vector<std::string> words;
    std::vector<bool> quoted;
    // Index of the first unread word. It equals words.size() once the line is used up.
    size_t next = 0;

    bool AtEnd() const { return next >= words.size(); }
    // A quoted word never matches a keyword, so quotes let a name look like one: `key "down"`
    // presses a key called down, while `key down` wants a name after it.
    bool Peek(std::string_view word) const { return !AtEnd() && !quoted[next] && words[next] == word; }
    // Moves on only on a match, so a failed try leaves the word for the next alternative.
    bool Accept(std::string_view word) {
        if (!Peek(word)) return false;
        ++next;
        return true;
    }
};

// Reads a single line in one pass. Parse moves the cursor and never resets it, so a parser serves
// for one call.
class LineParser {
public:
    // The script name and line number are set before the split, because Split may already fail on
    // an open quote and Fail puts both in its message.
    LineParser(std::string_view line, std::string_view scriptName, int lineNumber)
        : script(scriptName), number(lineNumber) {
        Split(line);
    }

    // True also for a line holding only a comment. Ask this before Parse, which treats a line
    // without words as a missing command.
    bool IsBlank() const { return in.words.empty(); }

    // Each branch reads its fixed words first, then sets defaults, then reads options, so that an
    // option overwrites its default and an absent one leaves it. Words that a branch does not take
    // are caught once, at the end.
    Command Parse() {
        Command command;
        command.line = number;
        const std::string verb = Word("a command");
        if (verb == "press" || verb == "move") {
            command.kind = verb == "press" ? Command::Kind::Press : Command::Kind::Move;
            command.points.push_back(Point());
            command.finger = Finger();
        } else if (verb == "release") {
            command.kind = Command::Kind::Release;
            command.finger = Finger();
        } else if (verb == "tap") {
            command.kind = Command::Kind::Tap;
            // Only the form with coordinates reads a finger: `tap widget Close finger 1` ends in
            // the complaint about an unexpected word.
            if (in.Accept("widget")) {
                command.target = Command::Target::Widget;
                command.name = Word("a widget's name");
            } else if (in.Accept("text")) {
                command.target = Command::Target::Text;
                command.name = Word("the text to tap");
            } else {
                command.points.push_back(Point());
                command.finger = Finger();
            }
        } else if (verb == "drag") {
            command.kind = Command::Kind::Drag;
            command.points.push_back(Point());
            command.points.push_back(Point());
            // Any more points, up to the first option.
            while (!in.AtEnd() && !in.Peek("for") && !in.Peek("finger") && !in.Peek("hold")) {
                // Coordinates are taken in pairs, so an odd count fails: in `drag 0 0 9 9 20 for
                // 1` the 20 becomes an x and "for" is refused as its y.
                command.points.push_back(Point());
            }
            command.seconds = 0.3f;
            ReadOptions(command, {"for", "finger", "hold"});
        } else if (verb == "key") {
            if (in.Accept("down")) {
                command.kind = Command::Kind::KeyDown;
                command.name = Word("a key's name");
            } else if (in.Accept("up")) {
                command.kind = Command::Kind::KeyUp;
                command.name = Word("a key's name");
            } else {
                command.kind = Command::Kind::Key;
                command.name = Word("a key's name");
                // Without "for" the time stays 0, Command's own default, which the help describes
                // as one frame.
                ReadOptions(command, {"for"});
            }
        } else if (verb == "wait") {
            if (in.Accept("until")) {
                command.kind = Command::Kind::WaitUntil;
                command.condition = ParseCondition();
                command.seconds = defaultDeadline;
                // A "within" that belongs to a "near" condition has been consumed by
                // ParseCondition by now, so only the deadline can follow.
                ReadOptions(command, {"for"});
            } else {
                command.kind = Command::Kind::Wait;
                command.seconds = Seconds();
            }
        } else if (verb == "walk") {
            Expect("to");
            command.kind = Command::Kind::WalkTo;
            PlaceOrName(command);
            command.within = 1;
            command.seconds = defaultDeadline;
            // "by path" has to stand before the options, since "by" is not one of them: `walk to
            // Door within 2 by path` fails on "by".
            if (in.Accept("by")) {
                Expect("path");
                command.byPath = true;
            }
            ReadOptions(command, {"within", "for"});
        } else if (verb == "aim") {
            Expect("at");
            command.kind = Command::Kind::AimAt;
            PlaceOrName(command);
            command.seconds = defaultDeadline;
            // Degrees here, whereas the walk's `within` is in metres.
            command.within = 3;
            ReadOptions(command, {"within", "for"});
        } else if (verb == "focus") {
            if (in.Accept("lost")) {
                command.kind = Command::Kind::FocusLost;
            } else if (in.Accept("gained")) {
                command.kind = Command::Kind::FocusGained;
            } else {
                Fail("focus wants \"lost\" or \"gained\"");
            }
        } else if (verb == "restart") {
            command.kind = Command::Kind::Restart;
            // The hard form is told from the plain one only by this name; both have the same kind.
            if (in.Accept("hard")) command.name = "hard";
        } else if (verb == "list") {
            command.kind = Command::Kind::List;
            command.name = Word("texts, widgets or objects");
            if (command.name != "texts" && command.name != "widgets" && command.name != "objects") {
                Fail(fmt::format("list wants texts, widgets or objects, not \"{}\"", command.name));
            }
            // Set for each of the three lists, but only objects may change it: `list texts within
            // 3` is refused.
            command.within = 5;
            if (command.name == "objects") ReadOptions(command, {"within"});
        } else if (verb == "expect") {
            command.kind = Command::Kind::Expect;
            command.condition = ParseCondition();
        } else if (verb == "screenshot") {
            command.kind = Command::Kind::Screenshot;
            command.name = Word("a file name");
            // The comparison is case-sensitive, so a name ending in ".PNG" is refused too.
            if (!command.name.ends_with(".png")) Fail("a screenshot is a .png file");
        } else if (verb == "camera") {
            command.kind = Command::Kind::Camera;
            Expect("at");
            command.position = Vector();
            // With neither "looking" nor "turned", `aim` stays Keep and `lookAt` is left at zero.
            if (in.Accept("looking")) {
                if (in.Accept("at")) {
                    command.aim = Command::Aim::Object;
                    command.name = Word("an object's name");
                } else {
                    command.aim = Command::Aim::Point;
                    command.lookAt = Vector();
                }
            } else if (in.Accept("turned")) {
                command.aim = Command::Aim::Angles;
                // Here `lookAt` carries angles, pitch in x and yaw in y. The braces matter: they
                // guarantee evaluation from left to right, so the pitch is the word read first.
                command.lookAt = {Number("a pitch"), Number("a yaw"), 0};
            }
        } else if (verb == "close") {
            command.kind = Command::Kind::Close;
        } else if (verb == "mark") {
            command.kind = Command::Kind::MarkRecord;
            Expect("record");
        } else if (verb == "hotel") {
            command.kind = Command::Kind::Hotel;
            // One word is required; it and the rest are kept unchecked, so a misspelt sub-command
            // passes the parser and has to be dealt with by whatever carries the command out.
            command.words.push_back(Word("a hotel command"));
            while (!in.AtEnd()) command.words.push_back(in.words[in.next++]);
        } else if (verb == "serve") {
            command.kind = Command::Kind::ServeTill;
            Expect("till");
            // A sale gets a longer limit of its own instead of defaultDeadline.
            command.seconds = 120;
            ReadOptions(command, {"for"});
        } else if (verb == "autoplay") {
            command.kind = Command::Kind::Autoplay;
            Expect("days");
            // Kept as text, not read as a number, so `autoplay days x` is not refused at this
            // stage.
            command.words.push_back(Word("a number of days"));
            while (!in.AtEnd()) command.words.push_back(in.words[in.next++]);
        } else if (verb == "echo") {
            // The words are joined again with single blanks, so `echo a   b` gives "a b". Quotes
            // keep wider gaps and a "#".
            command.kind = Command::Kind::Echo;
            while (!in.AtEnd()) command.name += (command.name.empty() ? "" : " ") + in.words[in.next++];
        } else {
            Fail(fmt::format("unknown command \"{}\" (playtest --help lists them)", verb));
        }
        // Stops surplus words from being ignored silently: `wait 2 3` fails on "3".
        if (!in.AtEnd()) Fail(fmt::format("did not expect \"{}\"", in.words[in.next]));
        return command;
    }

private:
    // Marked as never returning, so callers can go on after a check as if it had passed. A message
    // reads like `demo.txt:3: a time cannot be negative`.
    [[noreturn]] void Fail(const std::string& message) const {
        throw ScriptError(fmt::format("{}:{}: {}", script, number, message));
    }

    // Cuts the line into bare and quoted words. A quote or "#" also ends a bare word without a
    // blank before it: `ab"c d"#e` gives ab and the quoted "c d".
    void Split(std::string_view line) {
        size_t at = 0;
        while (at < line.size()) {
            const char c = line[at];
            // Counting \r as a blank lets scripts with Windows line ends work, as ParseScript cuts
            // only at \n.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++at;
            } else if (c == '#') {
                break;
            } else if (c == '"') {
                std::string word;
                ++at;
                while (at < line.size() && line[at] != '"') {
                    // Steps over the backslash so that the next character is added as it is, even
                    // a quote or another backslash. There are no other escapes: \n gives a plain
                    // n. A backslash that ends the line has nothing to escape and is kept, and the
                    // open quote then fails below.
                    if (line[at] == '\\' && at + 1 < line.size()) ++at;
                    word += line[at++];
                }
                if (at >= line.size()) Fail("a quote is not closed");
                // Skips the closing quote; otherwise the next round would take it for an opening
                // one.
                ++at;
                // An empty pair of quotes still adds a word, so a line of just "" is not blank and
                // fails as an unknown command.
                in.words.push_back(std::move(word));
                in.quoted.push_back(true);
            } else {
                // The character at `at` is none of these, so `end` lies beyond it and the loop
                // always advances. With no match, `end` is npos and substr stops at the line's
                // end.
                const size_t end = line.find_first_of(" \t\r#\"", at);
                in.words.emplace_back(line.substr(at, end - at));
                in.quoted.push_back(false);
                at = end == std::string_view::npos ? line.size() : end;
            }
        }
    }

    // Takes the next word whether quoted or not; `what` names it in the message when the line is
    // too short. An empty quoted word is accepted, so callers get an empty string from "".
    std::string Word(std::string_view what) {
        if (in.AtEnd()) Fail(fmt::format("{} is missing", what));
        return in.words[in.next++];
    }

    // For fixed words of the grammar, which must be unquoted. The message adds the word found,
    // unless the line has ended.
    void Expect(std::string_view word) {
        if (!in.Accept(word)) {
            Fail(fmt::format("expected \"{}\"{}", word,
                             in.AtEnd() ? "" : fmt::format(", not \"{}\"", in.words[in.next])));
        }
    }

    float Number(std::string_view what) {
        const std::string word = Word(what);
        float value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The end check refuses trailing characters, as in "1.5x", and the error code refuses
        // values that a float cannot hold, such as "1e99". The parser accepts "inf" and "nan", so
        // these need the separate test.
        if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
            Fail(fmt::format("{} must be a number, not \"{}\"", what, word));
        }
        return value;
    }

    float Seconds() {
        const float value = Number("a time in seconds");
        // Zero is allowed, unlike for distances.
        if (value < 0) Fail("a time cannot be negative");
        return value;
    }

    Vec2 Point() {
        // Each Number call consumes a word, so x has to be read before y; Vector depends on the
        // same order.
        const float x = Number("x");
        return {x, Number("y")};
    }

    Vec3 Vector() {
        const float x = Number("x");
        const float y = Number("y");
        return {x, y, Number("z")};
    }

    /// An object's name, or a place X Y Z in metres when the next word is an unquoted number.
    void PlaceOrName(Command& command) {
        float value = 0;
        // Only looks at the word, so that Vector or Word can still read it from the start. At the
        // line's end the pointer is null and Word below reports the missing name.
        const std::string* word = in.AtEnd() || in.quoted[in.next] ? nullptr : &in.words[in.next];
        // The whole word must be numeric: "3rdDoor" stops after the 3 and is a name. An object
        // called 12 has to be quoted, as `walk to "12"`, or it is taken for the x of a place.
        if (word &&
            std::from_chars(word->data(), word->data() + word->size(), value).ptr == word->data() + word->size()) {
            command.toPlace = true;
            command.position = Vector();
        } else {
            command.name = Word("an object's name");
        }
    }

    int Finger() {
        // Without the keyword nothing is consumed and the mouse is meant, so this can be called
        // wherever a finger is optional.
        if (!in.Accept("finger")) return 0;
        const float value = Number("a finger");
        // Checked as a float before the conversion, so 1.5 is refused rather than cut to 1.
        if (value < 0 || value > 9 || value != std::floor(value)) Fail("a finger is 0 (the mouse) to 9");
        return int(value);
    }

    /// Reads "for S", "within D", "hold S" and "finger N" in any order, each once, out of those allowed.
    void ReadOptions(Command& command, std::initializer_list<std::string_view> allowed) {
        // Holds views into `in.words`. They stay valid because the word list no longer changes
        // after Split.
        std::vector<std::string_view> seen;
        while (!in.AtEnd()) {
            // Refers to the option's own word, so it still names the option after the cursor moves
            // on to the value.
            const std::string& word = in.words[in.next];
            bool known = false;
            for (std::string_view option : allowed) known = known || in.Peek(option);
            // An unknown word is left unread, not reported here: Parse names it as unexpected.
            // Options a command does not allow end up there too.
            if (!known) return;
            for (std::string_view done : seen) {
                if (done == word) Fail(fmt::format("\"{}\" is given twice", word));
            }
            seen.push_back(word);
            ++in.next;
            if (word == "for") {
                command.seconds = Seconds();
            } else if (word == "hold") {
                command.hold = Seconds();
            } else if (word == "within") {
                command.within = Number("a distance");
                // Zero is refused along with negative values, for metres and degrees alike.
                if (command.within <= 0) Fail("a distance must be more than 0");
            } else {
                // Finger expects to accept its keyword itself, so the step past it is taken back.
                --in.next;
                command.finger = Finger();
            }
        }
    }

    // Reads just the condition's own words and leaves the rest to the caller. In `wait until not
    // object Door active for 20` it stops before "for".
    Condition ParseCondition() {
        Condition condition;
        condition.negated = in.Accept("not");
        const std::string subject = Word("a condition");
        if (subject == "object") {
            condition.name = Word("an object's name");
            if (in.Accept("exists")) {
                condition.kind = Condition::Kind::Exists;
            } else if (in.Accept("active")) {
                condition.kind = Condition::Kind::Active;
            } else if (in.Accept("near")) {
                condition.kind = Condition::Kind::Near;
                ReadNear(condition);
            } else {
                Fail("an object condition is \"exists\", \"active\" or \"near X Y Z\"");
            }
        } else if (subject == "camera") {
            Expect("near");
            condition.kind = Condition::Kind::CameraNear;
            ReadNear(condition);
        } else if (subject == "text") {
            condition.kind = Condition::Kind::Text;
            condition.name = Word("a text");
            Expect("visible");
        } else if (subject == "widget") {
            condition.kind = Condition::Kind::Widget;
            condition.name = Word("a widget's name");
            // "shows" replaces the kind set above and brings a text to compare; without it the
            // line must say "shown".
            if (in.Accept("shows")) {
                condition.kind = Condition::Kind::WidgetText;
                condition.text = Word("a text");
            } else {
                Expect("shown");
            }
        } else if (subject == "record") {
            // Only the bare word counts: `record "unchanged"` looks for an entry holding that
            // text.
            if (in.Accept("unchanged")) {
                condition.kind = Condition::Kind::Unrecorded;
            } else {
                condition.kind = Condition::Kind::Record;
                condition.name = Word("a text");
            }
        } else {
            Fail(fmt::format("unknown condition \"{}\": object, camera, text, widget or record", subject));
        }
        return condition;
    }

    void ReadNear(Condition& condition) {
        condition.point = Vector();
        // Without "within" the distance keeps Condition's default of half a metre.
        if (in.Accept("within")) {
            condition.within = Number("a distance");
            if (condition.within <= 0) Fail("a distance must be more than 0");
        }
    }

    // A view, not a copy: the name passed in must outlive the parser.
    std::string_view script;
    int number;
    Words in;
};

}  // namespace

// A quote left open throws from the constructor, before the blank test. `number` is used only for
// messages and for the command's `line`.
std::optional<Command> ParseLine(std::string_view line, std::string_view name, int number) {
    LineParser parser{line, name, number};
    if (parser.IsBlank()) return std::nullopt;
    return parser.Parse();
}

std::vector<Command> ParseScript(std::string_view text, std::string_view name) {
    std::vector<Command> commands;
    // Raised before each line is parsed, blank ones and comments included, so numbers start at 1
    // and match a text editor's.
    int number = 0;
    size_t at = 0;
    // The equals sign admits a last, empty line after a final line end; it is blank and adds
    // nothing. Empty text likewise gives an empty list.
    while (at <= text.size()) {
        // A last line without a line end makes find return npos, which is cut to the text's size.
        // For "wait 1\nclose", 12 characters, the lines are 0 to 6 and 7 to 12; `at` then becomes
        // 13 and the loop ends.
        const size_t end = std::min(text.find('\n', at), text.size());
        if (auto command = ParseLine(text.substr(at, end - at), name, ++number))
            commands.push_back(std::move(*command));
        at = end + 1;
    }
    return commands;
}

// Gives the same form that Vector reads, so the result can be pasted after `walk to`: {1, 2.5,
// -0.25} becomes "1.00 2.50 -0.25".
std::string PlaceText(Vec3 at) {
    return fmt::format("{:.2f} {:.2f} {:.2f}", at.x, at.y, at.z);
}

// The view points at a string literal, so it stays valid for the whole run. The defaults in the
// text, such as 0.3, 10, 1, 3, 5 and 120, are written out by hand: change them together with the
// values in Parse and defaultDeadline, and add each new command or option here as well.
std::string_view ScriptHelp() {
    return R"(A script has one command a line; "#" begins a comment and "quotes" hold blanks.
Points are pixels from the bottom left of the screen, places are metres, times are seconds. The game's wall clock
moves only with the frames that the script runs, 1/60 s each, also while the game has no focus.

  press X Y [finger N]          put a finger down (finger 0, the default, is the mouse)
  move X Y [finger N]           move it
  release [finger N]            lift it
  tap X Y [finger N]            press and release
  tap widget NAME               tap a widget on the screen by its object's name, or the end of its path
                                such as Header/Close
  tap text "TEXT"               tap the widget that shows this text
  drag X1 Y1 X2 Y2 [X3 Y3 ...] [hold H] [for S] [finger N]
                                press at the first point, keep still for H seconds (0), move through the
                                others in turn over S seconds (0.3), each leg taking an equal share, release
  key NAME [for S]              press a key and let it go after S seconds (one frame)
  key down NAME | key up NAME   hold a key, let it go (names: w, a, space, escape, 1, ...)
  wait S                        let S seconds of play pass
  wait until CONDITION [for S]  let play go on until it holds; fail after S seconds (10)
  walk to NAME|X Y Z [by path] [within D] [for S]
                                walk there with the keys and the look stick, to D metres (1); by path
                                along the walkable ground's way round walls and furniture, else straight
  aim at NAME|X Y Z [within DEG] [for S]
                                turn the view with the look stick until the object is in the middle, to DEG
                                degrees (3)
  focus lost | focus gained     the window loses or regains the focus
  restart                       take the game down and boot it again
  restart hard                  take it down as a crash would, saving nothing on the way out, and boot it again
  list texts | list widgets | list objects [within D]
                                print what is on the screen, or the objects within D metres (5)
  expect CONDITION              fail unless it holds now
  screenshot FILE.png           save the present picture
  camera at X Y Z [looking at NAME | looking X Y Z | turned PITCH YAW]
                                put the main camera there
  close                         close the window as the player does; the game must end
  echo TEXT                     print a line
  hotel init                    set every room of the hotel's first floor up, as the game does not
  hotel dirty N [G [F]]         set room N up again with G pieces of garbage (3) and F dirty decorations (0)
  hotel theme KIND ID           put on the hotel's look of that kind (floor, wall, rooms-wall, ceiling) and id
  hotel theme page              open the shop computer on its page of hotel looks, filled with every look
  hotel upgrade rooms [N] | hotel upgrade floor | hotel upgrade reception [N]
                                buy the next N steps (1) of the hotel's ladder, each opening two rooms, or
                                steps until it has a floor more, or the reception's; each step's store level
                                and money are given first, so the money ends as it was
  hotel maid N                  the maid at work cleans room N (hire her first), as nothing in the game sends her
  hotel rent start              let the hotel end the stays that are over, checking once a second
  hotel rent N                  rent room N without a guest
  hotel guest N                 a guest comes from the street for room N and queues at the till to rent it
  serve till [for S]            at the till, serve the next customer as a player does: tap each thing on the
                                counter, then the cash or card held out, give the change or type the amount, and
                                confirm; an ad or offer card on the way is closed. Fails unless that sale is done
                                within S seconds (120)
  autoplay days N [pictures EVERY]
                                from a new game, play the consent, the lesson and the tutorial, then N more
                                days of trade by pointer and keys: stock, order, serve, paint, clean, open the
                                shop and end each day, buy licences and hire when it pays; check the money,
                                the goods, the input and that nobody is stuck; print a line a day (--seed
                                varies the customers); with pictures, a screenshot every EVERY days
  mark record                   remember the service record as it is now, for "record unchanged"

Conditions, each may start with "not":
  object NAME exists | object NAME active | object NAME near X Y Z [within D]
  camera near X Y Z [within D] | text "TEXT" visible | widget NAME shown
  widget NAME shows "TEXT"      it is shown and its labels read exactly so, tags left out
  record "TEXT"                 an entry of the service record, written "service: text", holds TEXT
  record unchanged              nothing was added to the service record since "mark record"
)";
}

}  // namespace ink::playtest
