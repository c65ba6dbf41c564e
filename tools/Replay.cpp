// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Replay.h"

#include "drawing/Canvas.h"
#include "drawing/Clearing.h"
#include "drawing/Errors.h"
#include "drawing/FigureDrawing.h"
#include "drawing/PenTables.h"
#include "io/SavePicture.h"

#include <cstdio>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <variant>

namespace {

constexpr int DefaultWidth = 609;
constexpr int DefaultHeight = 369;
// A replay's picture sides: below the picture's own limit (Picture::MaxSide),
// so that a script's picture stays within 1 GiB of pixels.
constexpr int MaxReplaySide = 16384;
const char* const Usage = "usage: pennalo-replay [--size WIDTHxHEIGHT] < script";

enum class Op { Press, Move, Shape, Color, Width, Clear, Save };

struct Command {
    Op op;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::string path;
};

struct Skip {};
using Parsed = std::variant<Command, Skip, std::string>;  // a command, nothing to do, or what is wrong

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
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

std::optional<std::string> controlCharacter(const std::string& line)
{
    for (const char c : line) {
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

std::optional<Size> parseArgs(const std::vector<std::string>& args, std::ostream& err)
{
    Size size;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] != "--size" || i + 1 >= args.size())
            break;
        const std::string& value = args[++i];
        const std::size_t x = value.find('x');
        const auto width = x == std::string::npos ? std::nullopt : parseSide(value.substr(0, x));
        const auto height = x == std::string::npos ? std::nullopt : parseSide(value.substr(x + 1));
        if (!width || !height) {
            err << "pennalo-replay: bad --size " << quoted(value) << ": expected WIDTHxHEIGHT, each from 1 to "
                << MaxReplaySide << "\n";
            return std::nullopt;
        }
        size = Size{*width, *height};
    }
    if (i < args.size()) {
        if (args[i] == "--size")
            err << "pennalo-replay: --size needs WIDTHxHEIGHT\n";
        else
            err << "pennalo-replay: unexpected argument " << quoted(args[i]) << "\n";
        err << Usage << "\n";
        return std::nullopt;
    }
    return size;
}

// The window's state as the script sees it: the picture, the drawing state and
// the three lists' selections.
class Session {
public:
    explicit Session(const Size& size) : picture_(size.width, size.height), canvas_(picture_)
    {
        preparePicture(canvas_);
    }

    void run(const Command& c)
    {
        switch (c.op) {
        case Op::Press: drawing_.press(canvas_, c.a, c.b); break;
        case Op::Move: drawing_.move(canvas_, [this] { return shape_; }, c.a, c.b); break;
        case Op::Shape: shape_ = c.a; break;
        case Op::Color: applyPenColor(canvas_, c.a); break;
        case Op::Width: applyPenWidth(canvas_, c.a); break;
        case Op::Clear: clearPicture(canvas_); break;
        case Op::Save: savePicture(picture_, c.path); break;
        }
    }

private:
    Picture picture_;
    Canvas canvas_;
    FigureDrawing drawing_;
    int shape_ = 0;
};

}  // namespace

std::optional<std::int32_t> parseInt32(const std::string& word)
{
    const bool negative = !word.empty() && word[0] == '-';
    const std::size_t first = negative ? 1 : 0;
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
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

int runReplay(const std::vector<std::string>& args, std::istream& in, std::ostream& err)
{
    const auto size = parseArgs(args, err);
    if (!size)
        return 2;

    std::vector<Command> commands;
    bool bad = false;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        Parsed parsed = parseLine(line);
        if (auto* problem = std::get_if<std::string>(&parsed)) {
            err << "pennalo-replay: line " << number << ": " << *problem << "\n";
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
    auto show = [&](std::exception_ptr error) {
        if (const std::optional<std::string> message = errorBoxMessage(error)) {
            err << errorBoxText(*message) << "\n";
            status = 1;
        }
    };
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(*size);
    } catch (const std::exception&) {
        show(std::current_exception());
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
