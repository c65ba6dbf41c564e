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
//   baseline     no figure in progress: movements between (100,50) and (140,70)
//   small-line   anchor (100,50), ends (140,70) and (141,71)
//   small-rect   the same as a rectangle
//   large-line   anchor (10,10), ends (590,350) and (591,351)
//   large-rect   the same as a rectangle
// (picture coordinates; the picture sits at (16,16) in the window). Cases and
// programs alternate within each round, so both see the same machine.
//
// Per movement: latency from sending the motion to the last damage report
// (median and 95th percentile), damaged pixels, and the CPU time of the
// program and of the X server, both from /proc/PID/stat (utime + stime, all
// threads) across the round's movements. The baseline damages nothing: its
// latency is not measured.
//
//   movement_bench SERVER_PID ROUNDS MOVEMENTS WORKDIR pennalo PENNALO floor FLOOR_WINDOW
//
// Pennalo's shape is chosen with the arrow keys in its shape list, which has
// the focus at start; the floor is told its figure on its command line.
// MOVEMENT_BENCH_CASES (names separated by commas) runs only those cases, as for
// profiling one of them. One CSV line per program, case and round on standard output:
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

struct Case {
    const char* name;
    bool figure;
    bool rectangle;
    int anchorX, anchorY;
    int endX, endY;  // the other end is one pixel further each way
};

const Case cases[] = {
    {"baseline", false, false, 100, 50, 140, 70},
    {"small-line", true, false, 100, 50, 140, 70},
    {"small-rect", true, true, 100, 50, 140, 70},
    {"large-line", true, false, 10, 10, 590, 350},
    {"large-rect", true, true, 10, 10, 590, 350},
};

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

    Result run(const std::vector<std::string>& argv, const std::string& workdir, pid_t server, const Case& c,
               bool isPennalo, int movements)
    {
        XSync(display_, True);
        const pid_t pid = launch(argv, workdir);
        if (pid < 0)
            die("fork failed");
        const Window window = awaitWindow(pid);
        XFixesHideCursor(display_, root_);
        int x0 = 0, y0 = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, root_, pictureLeft, pictureTop, &x0, &y0, &child);
        awaitPainted(x0, y0);

        moveTo(x0 + c.anchorX, y0 + c.anchorY);
        XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (isPennalo && c.rectangle) {
            key(XK_Down);
            key(XK_Down);
        }
        if (c.figure) {
            XTestFakeButtonEvent(display_, 1, True, CurrentTime);
            XTestFakeButtonEvent(display_, 1, False, CurrentTime);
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
        for (int i = -warmUp; i < movements; ++i) {
            if (i == 0) {
                cpuStart = cpuMicroseconds(pid);
                serverStart = cpuMicroseconds(server);
                latencies.clear();
                pixels = 0;
            }
            const int step = (i + warmUp) % 2;
            const Clock::time_point sent = Clock::now();
            XTestFakeMotionEvent(display_, DefaultScreen(display_), x0 + c.endX + step, y0 + c.endY + step,
                                 CurrentTime);
            XFlush(display_);
            Clock::time_point last{};
            const double damaged = awaitDamage(c.figure, last);
            if (c.figure) {
                if (damaged == 0) {
                    std::string message = argv[0];
                    message.append(": a movement of ").append(c.name).append(" changed nothing on the screen");
                    die(message);
                }
                latencies.push_back(std::chrono::duration<double, std::micro>(last - sent).count());
                pixels += damaged;
            }
        }
        r.cpuUs = (cpuMicroseconds(pid) - cpuStart) / movements;
        r.serverUs = (cpuMicroseconds(server) - serverStart) / movements;
        r.latencyMedianUs = percentile(latencies, 0.5);
        r.latencyP95Us = percentile(latencies, 0.95);
        r.pixels = pixels / movements;

        // Sent before the window goes with the program, which would take the damage object along.
        XDamageDestroy(display_, damage);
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

    Window awaitWindow(pid_t pid)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        XEvent event;
        while (nextEvent(event, deadline))
            if (event.type == MapNotify && event.xmap.event == root_ && !event.xmap.override_redirect)
                return event.xmap.window;
        kill(pid, SIGKILL);
        die("no window mapped");
    }

    // The picture area reads black in the middle once the program has painted it.
    void awaitPainted(int x0, int y0)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            XImage* image = XGetImage(display_, root_, x0 + 300, y0 + 180, 1, 1, AllPlanes, ZPixmap);
            const bool black = image && (XGetPixel(image, 0, 0) & 0xFFFFFFu) == 0;
            if (image)
                XDestroyImage(image);
            if (black)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        die("the picture was never painted");
    }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
    if (argc != 9 || std::string(argv[5]) != "pennalo" || std::string(argv[7]) != "floor")
        die("usage: movement_bench SERVER_PID ROUNDS MOVEMENTS WORKDIR pennalo PENNALO floor FLOOR_WINDOW");
    const pid_t server = static_cast<pid_t>(std::atol(argv[1]));
    const int rounds = std::atoi(argv[2]);
    const int movements = std::atoi(argv[3]);
    const std::string workdir = argv[4];
    if (rounds < 1 || movements < 10)
        die("ROUNDS must be at least 1 and MOVEMENTS at least 10");

    Session session;
    std::printf("program,case,round,movements,cpu_us,server_us,latency_median_us,latency_p95_us,pixels\n");
    for (int round = 1; round <= rounds; ++round) {
        for (const Case& c : cases) {
            if (const char* only = std::getenv("MOVEMENT_BENCH_CASES"); only && !listed(only, c.name))
                continue;
            // Alternate which program goes first from one round to the next.
            for (int k = 0; k < 2; ++k) {
                const bool pennalo = (k + round) % 2 == 0;
                std::vector<std::string> command{pennalo ? argv[6] : argv[8]};
                if (!pennalo && c.figure)
                    command.emplace_back(c.rectangle ? "rectangle" : "line");
                const Session::Result r = session.run(command, workdir, server, c, pennalo, movements);
                std::printf("%s,%s,%d,%d,%.1f,%.1f,%.1f,%.1f,%.0f\n", pennalo ? "pennalo" : "floor", c.name, round,
                            movements, r.cpuUs, r.serverUs, r.latencyMedianUs, r.latencyP95Us, r.pixels);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
