// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/Replay.h"

#include "TestFiles.h"
#include "app/ErrorTexts.h"
#include "drawing/Canvas.h"
#include "drawing/Clearing.h"
#include "drawing/Errors.h"
#include "drawing/FigureDrawing.h"
#include "drawing/PenTables.h"
#include "io/Bmp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// Checks the replay tool: which scripts and options it accepts, its messages and exit statuses,
// and the pictures it saves. Most tests call runReplay inside the test process through replay,
// with string streams in place of the standard ones and a fresh TempDir for the files, while the
// last one starts the built program through the shell. Expected pictures are made with the drawing
// code itself and compared byte for byte with the saved files. Status 0 stands for success, 1 for
// a failed save and 2 for a bad script or argument.
struct Result {
    int status;
    std::string err;
    std::string out;
};

// Feeds script to the tool as its standard input. args holds only what follows the program's name
// on a command line.
Result replay(const std::vector<std::string>& args, const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    // The run has to finish before the result is put together, since the streams get their text
    // during it.
    const int status = runReplay(args, in, out, err);
    return {status, err.str(), out.str()};
}

// The bytes of a saved picture of this size on which nothing has been drawn: it is only prepared,
// then encoded.
std::vector<std::uint8_t> startPicture(int width, int height)
{
    Picture picture(width, height);
    Canvas canvas(picture);
    preparePicture(canvas);
    return encodeBmp(picture).bytes();
}

}  // namespace

// Every kind of bad line and bad argument: each bad line reported with its
// number (blank and comment lines counted), exit 2, and nothing run: the save
// on line 1 writes no file.
TEST(Replay, BadScriptsRunNothing)
{
    struct Case {
        std::vector<std::string> args;
        std::string lines;  // after line 1, which saves
        // The whole of standard error, compared exactly, so the order of the messages and the
        // absence of others are checked too.
        std::string err;
    };
    const Case cases[] = {
        {{}, "jump 1 2\n", "pennalo-replay: line 2: unknown command 'jump'\n"},
        {{}, "\n# comment\npress 1\nmove 1 2 3\nclear now\nshape\nsave\nsave \n",
         "pennalo-replay: line 4: press takes 2 numbers (press X Y), not 1\n"
         "pennalo-replay: line 5: move takes 2 numbers (move X Y), not 3\n"
         "pennalo-replay: line 6: clear takes 0 numbers (clear), not 1\n"
         "pennalo-replay: line 7: shape takes 1 number (shape N), not 0\n"
         "pennalo-replay: line 8: save needs a path (save PATH)\n"
         "pennalo-replay: line 9: save needs a path (save PATH)\n"},
        {{}, "move 2147483648 0\nmove 0 -2147483649\nwidth +1\ncolor 1.5\nshape 0x1\nshape -\nshape 1e3\nshape --1\n",
         "pennalo-replay: line 2: '2147483648' is not a decimal signed 32-bit integer\n"
         "pennalo-replay: line 3: '-2147483649' is not a decimal signed 32-bit integer\n"
         "pennalo-replay: line 4: '+1' is not a decimal signed 32-bit integer\n"
         "pennalo-replay: line 5: '1.5' is not a decimal signed 32-bit integer\n"
         "pennalo-replay: line 6: '0x1' is not a decimal signed 32-bit integer\n"
         "pennalo-replay: line 7: '-' is not a decimal signed 32-bit integer\n"
         "pennalo-replay: line 8: '1e3' is not a decimal signed 32-bit integer\n"
         "pennalo-replay: line 9: '--1' is not a decimal signed 32-bit integer\n"},
        {{}, "press\t1 2\nclear\r\n\r\nshape 1\x01\n # indented\nPRESS 1 2\n",
         "pennalo-replay: line 2: tab in the line (words are separated by spaces)\n"
         "pennalo-replay: line 3: carriage return in the line (CRLF line endings are not accepted)\n"
         "pennalo-replay: line 4: carriage return in the line (CRLF line endings are not accepted)\n"
         "pennalo-replay: line 5: control character 0x01 in the line\n"
         "pennalo-replay: line 6: unknown command '#'\n"
         "pennalo-replay: line 7: unknown command 'PRESS'\n"},
        {{"--size", "0x10"}, "", "pennalo-replay: bad --size '0x10': expected WIDTHxHEIGHT, each from 1 to 16384\n"},
        {{"--size", "16385x1"}, "", "pennalo-replay: bad --size '16385x1': expected WIDTHxHEIGHT, each from 1 to 16384\n"},
        {{"--size", "-5x10"}, "", "pennalo-replay: bad --size '-5x10': expected WIDTHxHEIGHT, each from 1 to 16384\n"},
        {{"--size", "10X10"}, "", "pennalo-replay: bad --size '10X10': expected WIDTHxHEIGHT, each from 1 to 16384\n"},
        {{"--size", "10x"}, "", "pennalo-replay: bad --size '10x': expected WIDTHxHEIGHT, each from 1 to 16384\n"},
        {{"--size"}, "", "pennalo-replay: --size needs WIDTHxHEIGHT\n"
                         "usage: pennalo-replay [--size WIDTHxHEIGHT] < script\n"
                         "Try 'pennalo-replay --help' for more information.\n"},
        {{"--size", "4x4", "extra"}, "", "pennalo-replay: unexpected argument 'extra'\n"
                                         "usage: pennalo-replay [--size WIDTHxHEIGHT] < script\n"
                         "Try 'pennalo-replay --help' for more information.\n"},
        // Options are read in order: what comes before --help still counts, and
        // --size takes the next argument as its value.
        {{"bogus", "--help"}, "", "pennalo-replay: unexpected argument 'bogus'\n"
                                  "usage: pennalo-replay [--size WIDTHxHEIGHT] < script\n"
                                  "Try 'pennalo-replay --help' for more information.\n"},
        {{"--size", "--version"}, "", "pennalo-replay: bad --size '--version': expected WIDTHxHEIGHT, each from 1 to 16384\n"},
    };
    for (const Case& c : cases) {
        // Names the failing case by its script lines; for the cases about arguments this text is
        // empty.
        SCOPED_TRACE(c.lines);
        // A new folder for each case, so that an empty one at the end proves that this very case
        // saved nothing.
        TempDir dir;
        const Result r = replay(c.args, "save " + (dir / "out.bmp") + "\n" + c.lines);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(dir.entries().empty());
    }
}

// --help and --version as GNU programs give them: on standard output, status 0,
// the script neither read nor run (it would save a file and has a bad line).
TEST(Replay, HelpAndVersion)
{
    const std::string helpStart = "Usage: pennalo-replay [--size WIDTHxHEIGHT] < SCRIPT\n";
    const std::string versionStart = "pennalo-replay (Pennalo) " PENNALO_VERSION "\n";
    const struct {
        std::vector<std::string> args;
        // A reference to one of the two strings above, which therefore have to outlive the table.
        const std::string& start;
    } cases[] = {
        {{"--help"}, helpStart},
        {{"--version"}, versionStart},
        {{"--size", "4x4", "--help"}, helpStart},
        {{"--version", "--help"}, versionStart},
        {{"--help", "bogus"}, helpStart},
    };
    // The first of --help and --version decides, and nothing after it is looked at: "--help bogus"
    // succeeds, while "bogus --help" is refused in the test above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        TempDir dir;
        // Had the script been read, its second line would have given status 2; had its first been
        // run, the folder would hold a file.
        const Result r = replay(c.args, "save " + (dir / "out.bmp") + "\nbogus\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // Searching backwards from position 0 can only match at the very start, so this checks how
        // the text begins without fixing the rest of it.
        EXPECT_EQ(r.out.rfind(c.start, 0), 0u) << r.out;
        EXPECT_TRUE(dir.entries().empty());
    }

    const std::string help = replay({"--help"}, "").out;
    // These parts may stand anywhere in the text, so the wording between them can change without
    // breaking the test.
    for (const char* part : {"--size WIDTHxHEIGHT", "--help ", "--version ", "pennalo-replay(1)",
                             "\nReport bugs to: <https://", "\nPennalo home page: <https://"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    const std::string version = replay({"--version"}, "").out;
    for (const char* part : {"\nCopyright (C) 2026 The Pennalo developers.\n",
                             "\nLicense GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n",
                             "\nThere is NO WARRANTY, to the extent permitted by law.\n"})
        EXPECT_NE(version.find(part), std::string::npos) << part;
}

// A script that uses every command, with the loose spacing the format allows.
// Its files must equal those of the same events sent straight to the drawing
// core, and a clear must bring back the start picture.
TEST(Replay, ScriptDrivesTheCoreAsTheWindowDoes)
{
    TempDir dir;
    // The spaces around and between the words of the width line must not matter, while the space
    // inside "drawn file.bmp" must be kept as part of the path. After the clear, shape -1 followed
    // by a press and a move must leave no mark, or the second file would differ from the start
    // picture.
    const std::string script =
        "# rectangle, red, width 3, left in place by the second press\n"
        "shape 2\n"
        "color 1\n"
        "  width   2  \n"
        "press 5 5\n"
        "move 20 12\n"
        "move 30 25\n"
        "press 0 0\n"
        "\n"
        "# an ellipse still in progress, then a list position outside the tables\n"
        "shape 1\n"
        "color 99\n"
        "width -1\n"
        "press 4 20\n"
        "move 35 28\n"
        "shape 0\n"
        "move 2147483647 2147483647\n"
        "save " + (dir / "drawn file.bmp") + "\n"
        "clear\n"
        "shape -1\n"
        "press 1 1\n"
        "move 30 20\n"
        "save " + (dir / "cleared.bmp") + "\n";
    const Result r = replay({"--size", "41x31"}, script);
    // Stops here on failure, since the files read below may then not exist.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // From here the same events go to the drawing core by hand. They must keep the order of the
    // script, so a change to one has to be made in the other as well.
    Picture picture(41, 31);
    Canvas canvas(picture);
    preparePicture(canvas);
    FigureDrawing drawing;
    int shape = 2;
    // Captures shape by reference, so the core gets the value current when it asks. That matters
    // for the last move, where the shape changes from 1 to 0 in the middle of a figure, as "shape
    // 0" does in the script.
    auto query = [&] { return shape; };
    applyPenColor(canvas, 1);
    applyPenWidth(canvas, 2);
    drawing.press(canvas, 5, 5);
    drawing.move(canvas, query, 20, 12);
    drawing.move(canvas, query, 30, 25);
    // This press comes with no move after it. The rectangle from the first press must stay, and
    // the next press starts the ellipse.
    drawing.press(canvas, 0, 0);
    shape = 1;
    // Positions outside the tables are handed on unchanged, so that the script and the direct
    // calls meet the same handling of them.
    applyPenColor(canvas, 99);
    applyPenWidth(canvas, -1);
    drawing.press(canvas, 4, 20);
    drawing.move(canvas, query, 35, 28);
    shape = 0;
    // The largest 32-bit value for both coordinates: the script must accept it, and both ways must
    // draw the same result.
    drawing.move(canvas, query, 2147483647, 2147483647);

    const std::vector<std::uint8_t> drawn = readFile(dir / "drawn file.bmp");
    EXPECT_EQ(drawn, encodeBmp(picture).bytes());
    // Without this check, two pictures left equally blank would pass the comparison above.
    EXPECT_NE(drawn, startPicture(41, 31)) << "the figures left nothing on the picture";
    // The ellipse was still in progress when the script cleared the picture, so this also shows
    // that nothing of it comes back with the later move.
    EXPECT_EQ(readFile(dir / "cleared.bmp"), startPicture(41, 31));
}

// A failed save is shown as the error box shows it, the script goes on, exit 1.
TEST(Replay, FailedSaveGoesOn)
{
    TempDir dir;
    // The folder "missing" is never created, so no file can be made inside it.
    const std::string missing = dir / "missing/x.bmp";
    const Result r = replay({"--size", "3x2"}, "save " + missing + "\nsave " + (dir / "ok.bmp") + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Cannot create file " + missing + ".\n");
    // The second save must still run. Nothing was drawn before it, so the file is the bare start
    // picture.
    EXPECT_EQ(readFile(dir / "ok.bmp"), startPicture(3, 2));
}

// A full stop is added only after certain last characters: letters, digits, "?" and "/" get one,
// while a full stop, "!", a closing bracket, a comma, a hyphen or a space stay as they are. So
// "n9" becomes "n9." but "a," is unchanged. An empty message stays empty.
TEST(Replay, ErrorBoxText)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Stream write error", "Stream write error."},
        {"Cannot create file a/b.bmp", "Cannot create file a/b.bmp."},
        {"Cannot create file ", "Cannot create file "},
        {"done.", "done."},
        {"stop!", "stop!"},
        {"(x)", "(x)"},
        {"a,", "a,"},
        {"a-", "a-"},
        {"why?", "why?."},
        {"dir/", "dir/."},
        {"n9", "n9."},
        {"perch\xc3\xa8", "perch\xc3\xa8."},  // a character outside the 7-bit range
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(withFinalFullStop(message), shown) << message;
}

// The executable itself: standard input, standard error and the exit status.
TEST(Replay, Executable)
{
    TempDir dir;
    const std::string scriptFile = dir / "script.txt";
    const std::string out = dir / "out.bmp";
    // One case for each exit status. The second saves to the path of the folder itself, which
    // cannot be opened as a file, so it ends with 1. The third has an unknown command and ends
    // with 2.
    const struct {
        std::string args;
        std::string script;
        int status;
    } cases[] = {
        {"", "save " + out + "\n", 0},
        {"--size 2x2", "save " + dir.path() + "\n", 1},
        {"--size 2x2", "bogus\n", 2},
    };
    for (const auto& c : cases) {
        const std::string script(c.script);
        writeFile(scriptFile, std::vector<std::uint8_t>(script.begin(), script.end()));
        // The shell connects the script to standard input and discards the messages; only the exit
        // status is checked here.
        const std::string command = std::string(PENNALO_REPLAY) + " " + c.args + " < " + scriptFile + " 2>" + nullDevice;
        EXPECT_EQ(runCommand(command), c.status) << command;
    }
    // Only the first case writes this file. It gives no --size, so the length is that of a picture
    // of the default size.
    EXPECT_EQ(readFile(out).size(), 898938u);

    // --help and --version on standard output, nothing on standard error.
    for (const char* option : {"--help", "--version"}) {
        // The script file still holds "bogus" from the last case above, which alone gives status
        // 2. Status 0 here therefore shows that the script was not run.
        const std::string command = std::string(PENNALO_REPLAY) + " " + option + " < " + scriptFile + " > " +
                                    (dir / "stdout.txt") + " 2> " + (dir / "stderr.txt");
        EXPECT_EQ(runCommand(command), 0) << command;
        // A loose lower bound, enough to show that the text reached standard output; its wording
        // is checked in HelpAndVersion.
        EXPECT_GT(readFile(dir / "stdout.txt").size(), 100u) << command;
        EXPECT_TRUE(readFile(dir / "stderr.txt").empty()) << command;
    }
}
