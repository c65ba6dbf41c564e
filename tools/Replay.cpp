// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Replay.h"

#include "app/ErrorTexts.h"
#include "drawing/Clearing.h"
#include "drawing/Errors.h"
#include "drawing/FigureDrawing.h"
#include "drawing/PenTables.h"
#include "drawing/Surface.h"
#include "io/SavePicture.h"

#include <cstdio>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <variant>

namespace {

// Runs a drawing script without a window, in three stages: read the arguments, turn the whole
// input into commands, then carry these out in order. Parsing ends before the first command runs,
// so one bad line anywhere means that nothing is drawn or saved. A single Session carries the
// picture, the drawing state and the chosen shape from each command to the next. A command that
// throws a standard exception is reported, and the loop goes on with the same session.
constexpr int DefaultWidth = 609;
constexpr int DefaultHeight = 369;
// A replay's picture sides: below the picture's own limit (Picture::MaxSide),
// so that a script's picture stays within 1 GiB of pixels.
constexpr int MaxReplaySide = 16384;
const char* const Usage = "usage: pennalo-replay [--size WIDTHxHEIGHT] < script";

enum class Op { Press, Move, Shape, Color, Width, Clear, Save };

// The numbers go into a and b in the order they are written, and those a command does not take
// stay 0. Only save fills path.
struct Command {
    Op op;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::string path;
};

struct Skip {};
using Parsed = std::variant<Command, Skip, std::string>;  // a command, nothing to do, or what is wrong

// A run of spaces counts as one separator, and spaces at either end give no empty word: "  press
// 3 4 " yields press, 3 and 4.
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        // After trailing spaces, start already stands at the end of the line and there is no word
        // to add.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// Gives the message for the first control character found, or nothing when the line has none.
std::optional<std::string> controlCharacter(const std::string& line)
{
    for (const char c : line) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would pass for
        // codes below 0x20; the cast lets a path contain them.
        const auto code = static_cast<unsigned char>(c);
        if (c == '\r')
            return "carriage return in the line (CRLF line endings are not accepted)";
        if (c == '\t')
            return "tab in the line (words are separated by spaces)";
        if (code < 0x20 || code == 0x7F) {
            char text[64];
            std::snprintf(text, sizeof text, "control character 0x%02X in the line", code);
            return std::string(text);
        }
    }
    return std::nullopt;
}

// The order of the checks matters. A comment is recognised by its very first character and skipped
// before the control character check, so it may contain tabs, while " # note" is an unknown
// command. A line of spaces alone is skipped, but one holding just a carriage return is an error.
Parsed parseLine(const std::string& line)
{
    if (!line.empty() && line[0] == '#')
        return Skip{};
    if (auto bad = controlCharacter(line))
        return *bad;
    const std::vector<std::string> words = splitWords(line);
    if (words.empty())
        return Skip{};

    const std::string& name = words[0];
    if (name == "save") {
        // The path is cut from the raw line, not from the words, so that its spaces survive. Only
        // spaces can stand before the command, so the first match is the command itself; adding 5
        // passes its four letters and one space. "save my pic.bmp" gives "my pic.bmp", and a
        // second space after save would belong to the path.
        const std::size_t at = line.find("save");
        if (at + 5 >= line.size())
            return std::string("save needs a path (save PATH)");
        return Command{Op::Save, 0, 0, line.substr(at + 5)};
    }

    struct Form {
        const char* name;
        Op op;
        int numbers;
        const char* usage;
    };
    // A new command with numbers needs a row here and a case in Session::run; the count in the row
    // drives both the check and the message.
    static const Form forms[] = {
        {"press", Op::Press, 2, "press X Y"}, {"move", Op::Move, 2, "move X Y"},
        {"shape", Op::Shape, 1, "shape N"},   {"color", Op::Color, 1, "color N"},
        {"width", Op::Width, 1, "width N"},   {"clear", Op::Clear, 0, "clear"},
    };
    for (const Form& form : forms) {
        if (name != form.name)
            continue;
        const int given = static_cast<int>(words.size()) - 1;
        if (given != form.numbers)
            return name + " takes " + std::to_string(form.numbers) + (form.numbers == 1 ? " number" : " numbers")
                   + " (" + form.usage + "), not " + std::to_string(given);
        Command command{form.op, 0, 0, {}};
        // There are two slots, so no row of forms may ask for more than two numbers. The count
        // check above keeps i within them.
        std::int32_t* slots[] = {&command.a, &command.b};
        for (int i = 0; i < given; ++i) {
            const auto value = parseInt32(words[i + 1]);
            if (!value)
                return quoted(words[i + 1]) + " is not a decimal signed 32-bit integer";
            *slots[i] = *value;
        }
        return command;
    }
    return "unknown command " + quoted(name);
}

// Digits only, 1 to MaxReplaySide.
std::optional<int> parseSide(const std::string& text)
{
    if (text.empty() || text[0] == '-')
        return std::nullopt;
    const auto value = parseInt32(text);
    if (!value || *value < 1 || *value > MaxReplaySide)
        return std::nullopt;
    return *value;
}

struct Size {
    int width = DefaultWidth;
    int height = DefaultHeight;
};

// What the command line asks for: a run on a picture of this size, or only
// the help or the version, or nothing because an argument is wrong.
struct Arguments {
    enum { Run, Help, Version, Bad } action = Run;
    Size size;
};

const char* const TryHelp = "Try 'pennalo-replay --help' for more information.";

// The options in order, as getopt reads them: --help and --version end the
// reading, --size takes the next argument as its value, whatever it is.
Arguments parseArgs(const std::vector<std::string>& args, std::ostream& err)
{
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "--version") {
            parsed.action = arg == "--help" ? Arguments::Help : Arguments::Version;
            return parsed;
        }
        // The test for a following argument must come before the ++i below, which would otherwise
        // step past the end.
        if (arg != "--size" || i + 1 >= args.size()) {
            if (arg == "--size")
                err << "pennalo-replay: --size needs WIDTHxHEIGHT\n";
            else
                err << "pennalo-replay: unexpected argument " << quoted(arg) << "\n";
            err << Usage << "\n" << TryHelp << "\n";
            parsed.action = Arguments::Bad;
            return parsed;
        }
        // Advancing i here keeps the loop from reading the value as an option. "--size --help"
        // therefore reports a bad size and shows no help.
        const std::string& value = args[++i];
        // The first x divides the sides: "800x600" gives 800 and 600, while "8x6x4" leaves "6x4"
        // as the height, which is refused.
        const std::size_t x = value.find('x');
        // Without the npos test a plain "100" would pass as 100x100: substr(0, npos) is the whole
        // text, and npos + 1 wraps round to 0.
        const auto width = x == std::string::npos ? std::nullopt : parseSide(value.substr(0, x));
        const auto height = x == std::string::npos ? std::nullopt : parseSide(value.substr(x + 1));
        if (!width || !height) {
            err << "pennalo-replay: bad --size " << quoted(value) << ": expected WIDTHxHEIGHT, each from 1 to "
                << MaxReplaySide << "\n";
            parsed.action = Arguments::Bad;
            return parsed;
        }
        // When --size is repeated, the last one counts.
        parsed.size = Size{*width, *height};
    }
    return parsed;
}

// The limit and the default size come from the constants, so the help follows when they change.
// The PENNALO_ macros must be string literals, as they are joined to their neighbours at compile
// time.
void printHelp(std::ostream& out)
{
    out << "Usage: pennalo-replay [--size WIDTHxHEIGHT] < SCRIPT\n"
           "Runs Pennalo's drawing from a script on standard input, without a window,\n"
           "as the window would, and saves the pictures the script asks for as BMP files.\n"
           "\n"
           "  --size WIDTHxHEIGHT  the picture's size, each side from 1 to "
        << MaxReplaySide << ";\n                       " << DefaultWidth << "x" << DefaultHeight
        << " without it\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "\n"
           "Commands, one a line: press X Y, move X Y, shape N, color N, width N, clear,\n"
           "save PATH; blank lines and lines starting with '#' are ignored.\n"
           "\n"
           "Exit status: 0 if the whole script ran, 1 if a command failed (the script\n"
           "goes on), 2 for a bad argument or a bad line (then nothing runs).\n"
           "\n"
           "The script language is described in pennalo-replay(1).\n"
           "\n"
           "Report bugs to: <" PENNALO_BUGS_URL ">\n"
           "Pennalo home page: <" PENNALO_HOMEPAGE ">\n";
}

void printVersion(std::ostream& out)
{
    out << "pennalo-replay (Pennalo) " PENNALO_VERSION "\n"
           "Copyright (C) 2026 The Pennalo developers.\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// The window's state as the script sees it: the picture, the drawing state and
// the three lists' selections.
class Session {
public:
    // The picture is prepared before any command can reach it. A failure here leaves no session,
    // and runReplay gives up with status 1.
    explicit Session(const Size& size) : surface_(size.width, size.height)
    {
        preparePicture(surface_.canvas());
    }

    void run(const Command& c)
    {
        Canvas& canvas = surface_.canvas();
        switch (c.op) {
        case Op::Press: drawing_.press(canvas, c.a, c.b); break;
        // The shape is passed as a function that reads shape_ when called, so a shape command
        // between two moves counts from the next move on.
        case Op::Move: drawing_.move(canvas, [this] { return shape_; }, c.a, c.b); break;
        case Op::Shape: shape_ = c.a; break;
        case Op::Color: applyPenColor(canvas, c.a); break;
        case Op::Width: applyPenWidth(canvas, c.a); break;
        // Only the canvas is handed over: drawing_ and shape_ keep their values through a clear.
        case Op::Clear: clearPicture(canvas); break;
        case Op::Save: savePicture(surface_.picture(), c.path); break;
        }
    }

private:
    Surface surface_;
    FigureDrawing drawing_;
    int shape_ = 0;
};

}  // namespace

// Accepts an optional minus and then digits alone, with no plus sign or spaces. Leading zeros are
// allowed, so "007" is 7.
std::optional<std::int32_t> parseInt32(const std::string& word)
{
    const bool negative = !word.empty() && word[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    // Catches both the empty word and a lone "-".
    if (word.size() == first)
        return std::nullopt;
    // Accumulate the magnitude in 64 bits and stop as soon as it leaves the range.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (std::size_t i = first; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (word[i] - '0');
        // Testing after each digit keeps the magnitude far from the 64-bit limit, however long the
        // word. "-2147483648" just fits, while "2147483648" is refused.
        if (magnitude > limit)
            return std::nullopt;
    }
    // The sign is applied in 64 bits, before narrowing, because 2147483648 has no positive 32-bit
    // form.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

int runReplay(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    const Arguments arguments = parseArgs(args, err);
    switch (arguments.action) {
    case Arguments::Help: printHelp(out); return 0;
    case Arguments::Version: printVersion(out); return 0;
    case Arguments::Bad: return 2;
    case Arguments::Run: break;
    }

    std::vector<Command> commands;
    bool bad = false;
    std::string line;
    // Skipped lines are counted too, so the number matches the line in the script.
    for (long number = 1; std::getline(in, line); ++number) {
        Parsed parsed = parseLine(line);
        if (auto* problem = std::get_if<std::string>(&parsed)) {
            err << "pennalo-replay: line " << number << ": " << *problem << "\n";
            // Reading goes on after a bad line, so that one run reports them all.
            bad = true;
        } else if (auto* command = std::get_if<Command>(&parsed)) {
            commands.push_back(std::move(*command));
        }
    }
    if (bad)
        return 2;

    // Errors are shown as the error box shows them (an EAbort not at all) and
    // the script goes on, as the program goes on after the box.
    int status = 0;
    // The status becomes 1 only when there is a message to show; an error without one leaves it as
    // it was.
    auto show = [&](std::exception_ptr error) {
        if (const std::optional<std::string> message = messageToShow(error)) {
            err << withFinalFullStop(*message) << "\n";
            status = 1;
        }
    };
    // Held by pointer so that the session can be made inside the try block and still live on for
    // the loop below.
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(arguments.size);
    } catch (const std::exception&) {
        show(std::current_exception());
        // Returns 1 whether or not show printed anything, since no command can run without a
        // session.
        return 1;
    }
    for (const Command& command : commands) {
        try {
            session->run(command);
        } catch (const std::exception&) {
            show(std::current_exception());
        }
    }
    return status;
}
