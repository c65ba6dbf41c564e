// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One pointer movement end to end on a running X server, measured the same way
// for every program it is given: the pointer moves through XTest, and the
// movement is on the screen when the server reports damage to the program's
// window (XDamage, raw rectangles) and then stays quiet for a while.
//
// For each case, each round and each program: the program is started, its
// window waited for, the cursor hidden (so that only the program damages the
// window), the figure chosen, and with a figure in progress the pointer goes
// back and forth between two neighbouring ends, one movement at a time:
//   baseline       no figure in progress: movements between (100,50) and (140,70)
//   small-line     anchor (100,50), ends (140,70) and (141,71)
//   small-rect     the same as a rectangle
//   small-ellipse  the same as an ellipse
//   large-line     anchor (10,10), ends (590,350) and (591,351)
//   large-rect, large-ellipse   the same as a rectangle and an ellipse
// (coordinates on the picture). Cases and programs alternate within each
// round, the first program turning from round to round, so all see the same
// machine.
//
// Per movement: latency from sending the motion to the last damage report
// (median and 95th percentile), damaged pixels, and the CPU time of the
// program and of the X server, both from /proc/PID/stat (utime + stime, all
// threads) across the round's movements. The baseline damages nothing: its
// latency is not measured.
//
//   movement_bench SERVER_PID[,PID...] ROUNDS MOVEMENTS WORKDIR NAME PATH [NAME PATH]...
//
// Further process ids after the X server's count as the server's share too:
// wine's server, for Windows programs. A PATH ending in .exe is a Windows
// program, started as "wine PATH" (the wine of $PATH, in the environment's
// prefix); its window on the X server is its client area.
//
// NAME says how the program is driven, and may carry a label after a colon
// (pennalo:before) to tell two builds apart:
//   pennalo  the shape chosen with the arrow keys in its shape list, which has
//            the focus at start; a click fixes the anchor
//   floor    floor_window (or floor_win32.exe), told its figure on its
//            command line; a click
//   xpaint   Debian's xpaint with an empty 609 x 369 canvas and the tool set
//            on its command line; the button is held from the anchor on
//   mtpaint  Debian's mtpaint, its window made 900 x 700 so that the picture
//            shows whole: the straight line, picked from the tool bar (a click
//            fixes the anchor), or for both the rectangle and the ellipse the
//            rectangular selection's marquee, its tool at start and its only
//            rubber band of a box (the button held)
// The peers' pictures are found on the screen as the first long run of their
// canvas colour. MOVEMENT_BENCH_CASES (names separated by commas) runs only
// those cases, as for profiling one of them. One CSV line per program, case
// and round on standard output:
//   program,case,round,movements,cpu_us,server_us,latency_median_us,latency_p95_us,pixels
#include "Launch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int pictureLeft = 16, pictureTop = 16;
// How long the window must stay undamaged after a report for a movement to
// count as complete; a program's repaint comes in one burst, well within it.
constexpr auto quiet = std::chrono::milliseconds(3);
constexpr auto movementTimeout = std::chrono::seconds(2);

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "movement_bench: %s\n", what.c_str());
    std::exit(1);
}

enum class Shape { Nothing, Line, Rectangle, Ellipse };

struct Case {
    const char* name;
    Shape shape;
    int anchorX, anchorY;
    int endX, endY;  // the other end is one pixel further each way
};

const Case cases[] = {
    {"baseline", Shape::Nothing, 100, 50, 140, 70},
    {"small-line", Shape::Line, 100, 50, 140, 70},
    {"small-rect", Shape::Rectangle, 100, 50, 140, 70},
    {"small-ellipse", Shape::Ellipse, 100, 50, 140, 70},
    {"large-line", Shape::Line, 10, 10, 590, 350},
    {"large-rect", Shape::Rectangle, 10, 10, 590, 350},
    {"large-ellipse", Shape::Ellipse, 10, 10, 590, 350},
};

enum class Driver { Pennalo, Floor, Xpaint, Mtpaint };

struct Program {
    std::string name;
    std::string path;
    Driver driver;
};

Driver driverOf(const std::string& name)
{
    if (name == "pennalo")
        return Driver::Pennalo;
    if (name == "floor")
        return Driver::Floor;
    if (name == "xpaint")
        return Driver::Xpaint;
    if (name == "mtpaint")
        return Driver::Mtpaint;
    std::fprintf(stderr, "movement_bench: no driver for %s\n", name.c_str());
    std::exit(2);
}

bool isWindowsProgram(const std::string& path)
{
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".exe") == 0;
}

// The first executable of that name in $PATH.
std::string inPath(const std::string& name)
{
    std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (const std::string path = folder + "/" + name; access(path.c_str(), X_OK) == 0)
            return path;
    die(name + " is not in PATH");
}

// The command that starts the program for a case.
std::vector<std::string> command(const Program& p, const Case& c)
{
    std::vector<std::string> argv{p.path};
    if (isWindowsProgram(p.path))
        argv.insert(argv.begin(), inPath("wine"));
    if (p.driver == Driver::Floor && c.shape != Shape::Nothing)
        argv.emplace_back(c.shape == Shape::Line ? "line" : c.shape == Shape::Rectangle ? "rectangle" : "ellipse");
    if (p.driver == Driver::Xpaint) {
        // The tool panel's operations 9, 13 and 16 are the line, the box and the oval.
        const char* operation = c.shape == Shape::Rectangle ? "13" : c.shape == Shape::Ellipse ? "16" : "9";
        argv.insert(argv.end(), {"-canvas", "-size", "609x369", "-nowarn", "-nomenubar", "-operation", operation});
    }
    return argv;
}

// utime + stime of the whole process, in microseconds.
double cpuMicroseconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are counted from its closing parenthesis.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        die("cannot read /proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) * 1e6 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double cpuMicroseconds(const std::vector<pid_t>& pids)
{
    double sum = 0;
    for (const pid_t pid : pids)
        sum += cpuMicroseconds(pid);
    return sum;
}

// Whether a list of names separated by commas holds the name.
bool listed(const char* list, const char* name)
{
    std::istringstream names(list);
    std::string item;
    while (std::getline(names, item, ','))
        if (item == name)
            return true;
    return false;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

class Session {
public:
    Session() : display_(XOpenDisplay(nullptr))
    {
        if (!display_)
            die("cannot open the display");
        root_ = DefaultRootWindow(display_);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
            die("the server has no XTest");
        // Both extensions take requests only after the version is agreed.
        if (!XDamageQueryExtension(display_, &damageEvent_, &error) || !XDamageQueryVersion(display_, &major, &minor))
            die("the server has no DAMAGE");
        if (!XFixesQueryExtension(display_, &event, &error) || !XFixesQueryVersion(display_, &major, &minor)
            || major < 4)
            die("the server has no XFIXES 4");
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XFixesHideCursor(display_, root_);
        XSync(display_, False);
    }
    ~Session() { XCloseDisplay(display_); }

    struct Result {
        double cpuUs = 0, serverUs = 0, latencyMedianUs = 0, latencyP95Us = 0, pixels = 0;
    };

    Result run(const Program& program, const std::string& workdir, const std::vector<pid_t>& servers, const Case& c,
               int movements)
    {
        XSync(display_, True);
        const std::vector<std::string> argv = command(program, c);
        const pid_t pid = launch(argv, workdir);
        if (pid < 0)
            die("fork failed");
        const Window window = awaitWindow(pid);
        XFixesHideCursor(display_, root_);
        if (program.driver == Driver::Mtpaint) {
            XResizeWindow(display_, window, 900, 700);
            XSync(display_, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        int x0 = 0, y0 = 0;
        if (program.driver == Driver::Pennalo || program.driver == Driver::Floor) {
            Window child = 0;
            XTranslateCoordinates(display_, window, root_, pictureLeft, pictureTop, &x0, &y0, &child);
            awaitColour(x0 + 300, y0 + 180, 0);
        } else {
            findPicture(window, program.driver == Driver::Xpaint ? 0xFFFFFFu : 0, x0, y0);
        }

        moveTo(x0 + c.anchorX, y0 + c.anchorY);
        // Pennalo's shape list takes keys; the peers are driven with the pointer alone.
        if (program.driver == Driver::Pennalo)
            XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const bool figure = c.shape != Shape::Nothing;
        bool held = false;
        if (program.driver == Driver::Pennalo && c.shape != Shape::Line) {
            for (int i = c.shape == Shape::Ellipse ? 1 : c.shape == Shape::Rectangle ? 2 : 0; i > 0; --i)
                key(XK_Down);
        }
        if (program.driver == Driver::Mtpaint && c.shape == Shape::Line) {
            // The tool bar's straight line; the selection is the tool at start.
            int wx = 0, wy = 0;
            Window child = 0;
            XTranslateCoordinates(display_, window, root_, 0, 0, &wx, &wy, &child);
            moveTo(wx + 113, wy + 78);
            click();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            moveTo(x0 + c.anchorX, y0 + c.anchorY);
        }
        if (figure) {
            held = program.driver == Driver::Xpaint || (program.driver == Driver::Mtpaint && c.shape != Shape::Line);
            if (held)
                XTestFakeButtonEvent(display_, 1, True, CurrentTime);
            else
                click();
        }
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

        const Damage damage = XDamageCreate(display_, window, XDamageReportRawRectangles);
        drain(std::chrono::milliseconds(100));

        Result r;
        std::vector<double> latencies;
        double pixels = 0;
        const int warmUp = movements / 10;
        double cpuStart = 0, serverStart = 0;
        bool failed = false;
        for (int i = -warmUp; i < movements; ++i) {
            if (i == 0) {
                cpuStart = cpuMicroseconds(pid);
                serverStart = cpuMicroseconds(servers);
                latencies.clear();
                pixels = 0;
            }
            const int step = (i + warmUp) % 2;
            const Clock::time_point sent = Clock::now();
            XTestFakeMotionEvent(display_, DefaultScreen(display_), x0 + c.endX + step, y0 + c.endY + step,
                                 CurrentTime);
            XFlush(display_);
            Clock::time_point last{};
            const double damaged = awaitDamage(figure, last);
            if (figure && i >= 0) {
                if (damaged == 0) {
                    // The program did not take the figure as driven: its row is left empty.
                    std::fprintf(stderr, "movement_bench: %s: a movement of %s changed nothing on the screen\n",
                                 program.name.c_str(), c.name);
                    failed = true;
                    break;
                }
                latencies.push_back(std::chrono::duration<double, std::micro>(last - sent).count());
                pixels += damaged;
            }
        }
        r.cpuUs = (cpuMicroseconds(pid) - cpuStart) / movements;
        r.serverUs = (cpuMicroseconds(servers) - serverStart) / movements;
        r.latencyMedianUs = percentile(latencies, 0.5);
        r.latencyP95Us = percentile(latencies, 0.95);
        r.pixels = pixels / movements;
        if (failed)
            r = Result{-1, -1, -1, -1, -1};

        // Sent before the window goes with the program, which would take the damage object along.
        XDamageDestroy(display_, damage);
        if (held)
            XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        XSync(display_, True);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return r;
    }

private:
    // Waits for the next event, at most until the deadline.
    bool nextEvent(XEvent& event, Clock::time_point deadline)
    {
        while (!XPending(display_)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left < 0)
                return false;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::max<long long>(left, 1)));
        }
        XNextEvent(display_, &event);
        return true;
    }

    // The program's main window: the first one mapped at the top that is wide
    // enough to hold the picture (xpaint maps small panels too).
    Window awaitWindow(pid_t pid)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        XEvent event;
        while (nextEvent(event, deadline)) {
            if (event.type != MapNotify || event.xmap.event != root_ || event.xmap.override_redirect)
                continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, event.xmap.window, &attributes) && attributes.width >= 609)
                return event.xmap.window;
        }
        kill(pid, SIGKILL);
        die("no window mapped");
    }

    // Waits until the pixel at (x, y) of the screen has the colour, as it has
    // once the program has painted its picture.
    void awaitColour(int x, int y, unsigned long colour)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            XImage* image = XGetImage(display_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
            const bool painted = image && (XGetPixel(image, 0, 0) & 0xFFFFFFu) == colour;
            if (image)
                XDestroyImage(image);
            if (painted)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        die("the picture was never painted");
    }

    // The top left corner, on the screen, of a peer's picture: the first run of
    // 500 pixels of the canvas colour in the window that starts after another
    // colour (a window not yet painted reads black from its first column), found
    // at the same place twice in a row.
    void findPicture(Window window, unsigned long colour, int& x, int& y)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        int lastColumn = -1, lastRow = -1;
        while (Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, window, &attributes))
                continue;
            XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
            if (!image)
                continue;
            int foundColumn = -1, foundRow = -1;
            for (int row = 0; row < attributes.height && foundRow < 0; ++row) {
                int run = 0;
                for (int column = 0; column < attributes.width; ++column) {
                    run = (XGetPixel(image, column, row) & 0xFFFFFFu) == colour ? run + 1 : 0;
                    if (run == 500 && column - run + 1 > 0) {
                        foundColumn = column - run + 1;
                        foundRow = row;
                        break;
                    }
                }
            }
            XDestroyImage(image);
            if (foundRow >= 0 && foundColumn == lastColumn && foundRow == lastRow) {
                Window child = 0;
                XTranslateCoordinates(display_, window, root_, foundColumn, foundRow, &x, &y, &child);
                return;
            }
            lastColumn = foundColumn;
            lastRow = foundRow;
        }
        die("no picture found in the window");
    }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    void click()
    {
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    void key(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Damage reports until the window has been quiet for a while; returns the
    // pixels reported and the time of the last report. Without expecting any,
    // it only waits out the quiet time.
    double awaitDamage(bool expected, Clock::time_point& last)
    {
        double pixels = 0;
        const Clock::time_point begin = Clock::now();
        Clock::time_point until = expected ? begin + movementTimeout : begin + quiet;
        XEvent event;
        while (nextEvent(event, until)) {
            if (event.type != damageEvent_ + XDamageNotify)
                continue;
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            last = Clock::now();
            pixels += static_cast<double>(notify.area.width) * notify.area.height;
            until = last + quiet;
        }
        return pixels;
    }

    void drain(std::chrono::milliseconds time)
    {
        XEvent event;
        const auto until = Clock::now() + time;
        while (nextEvent(event, until)) {
        }
    }

    Display* display_;
    Window root_ = 0;
    int damageEvent_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7 || argc % 2 != 1)
        die("usage: movement_bench SERVER_PID[,PID...] ROUNDS MOVEMENTS WORKDIR NAME PATH [NAME PATH]...");
    std::vector<pid_t> servers;
    std::istringstream serverList(argv[1]);
    for (std::string item; std::getline(serverList, item, ',');)
        servers.push_back(static_cast<pid_t>(std::atol(item.c_str())));
    const int rounds = std::atoi(argv[2]);
    const int movements = std::atoi(argv[3]);
    const std::string workdir = argv[4];
    if (rounds < 1 || movements < 10)
        die("ROUNDS must be at least 1 and MOVEMENTS at least 10");
    std::vector<Program> programs;
    for (int i = 5; i + 1 < argc; i += 2)
        programs.push_back(Program{argv[i], argv[i + 1], driverOf(std::string(argv[i]).substr(0, std::string(argv[i]).find(':')))});

    Session session;
    std::printf("program,case,round,movements,cpu_us,server_us,latency_median_us,latency_p95_us,pixels\n");
    const std::size_t n = programs.size();
    for (int round = 1; round <= rounds; ++round) {
        for (const Case& c : cases) {
            if (const char* only = std::getenv("MOVEMENT_BENCH_CASES"); only && !listed(only, c.name))
                continue;
            // Turn which program goes first from one round to the next.
            for (std::size_t k = 0; k < n; ++k) {
                const Program& p = programs[(k + static_cast<std::size_t>(round)) % n];
                const Session::Result r = session.run(p, workdir, servers, c, movements);
                std::printf("%s,%s,%d,%d,%.1f,%.1f,%.1f,%.1f,%.0f\n", p.name.c_str(), c.name, round, movements,
                            r.cpuUs, r.serverUs, r.latencyMedianUs, r.latencyP95Us, r.pixels);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
