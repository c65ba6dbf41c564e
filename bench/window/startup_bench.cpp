// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of a window program on a running X server, measured the same way
// for every program it is given:
//   mapped   from exec until the server maps the program's top-level window
//            (the first one large enough to hold its picture area);
//   painted  from exec until five pixels inside the picture area read black
//            on the screen: Pennalo's picture (window offset 16,16, size
//            609 x 369) unless the program's name gives another area, as
//            mtpaint@92,98,518,265 for mtpaint's black new image;
//   cpu      CPU time the process (all its threads) had used by then; on a
//            busy machine this stays put while the wall-clock times wander;
//   rss      VmRSS of the process after the window has been idle for 1 s.
// Run the server with a white root (Xvfb -wr) and no window manager: the
// window then shows white until the program paints it, so black pixels mean
// the program has drawn its picture and the server has it on screen.
//
//   startup_bench RUNS WORKDIR NAME[@L,T,W,H] PROGRAM [ARGS...] [:: NAME[@L,T,W,H] PROGRAM [ARGS...]]...
//
// Programs run one after the other, alternating, RUNS times each after one
// warm-up run each, in WORKDIR, each launch with a new empty HOME (made in
// WORKDIR and removed after the run; the XDG folders follow it), as a new
// user would start them. One CSV line per run on standard output
// (name,run,mapped_ms,painted_ms,cpu_ms,rss_kib), then one line per program
// on standard error: medians, with the range of the runs in parentheses.
#include "Launch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Area {
    int left = 16, top = 16, width = 609, height = 369;  // Pennalo's picture
};

struct Program {
    std::string name;
    Area picture;
    std::vector<std::string> argv;
    std::vector<double> mapped, painted, cpu, rss;
};

struct Sample {
    double mappedMs = 0, paintedMs = 0, cpuMs = 0, rssKib = 0;
};

constexpr double timeoutSeconds = 30;

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
    std::exit(1);
}

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Points well inside the picture, away from its edges (Pennalo's top row and
// left column are white).
std::vector<std::pair<int, int>> probePoints(int x0, int y0, const Area& a)
{
    const int l = x0 + a.left, t = y0 + a.top;
    return {{l + a.width / 2, t + a.height / 2},
            {l + 4, t + 4},
            {l + a.width - 4, t + 4},
            {l + 4, t + a.height - 4},
            {l + a.width - 4, t + a.height - 4}};
}

// NAME or NAME@LEFT,TOP,WIDTH,HEIGHT.
void parseName(const std::string& nameAndArea, Program& p)
{
    const auto at = nameAndArea.find('@');
    p.name = nameAndArea.substr(0, at);
    if (at == std::string::npos)
        return;
    Area a;
    if (std::sscanf(nameAndArea.c_str() + at + 1, "%d,%d,%d,%d", &a.left, &a.top, &a.width, &a.height) != 4 || a.width < 9
        || a.height < 9)
        die("not an area: " + nameAndArea);
    p.picture = a;
}

// A new empty home for one launch; the XDG folders follow it.
std::string freshHome(const std::string& workdir)
{
    std::string pattern = workdir + "/home.XXXXXX";
    if (!mkdtemp(pattern.data()))
        die("cannot make a home in " + workdir);
    setenv("HOME", pattern.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        unsetenv(name);
    return pattern;
}

// A window that is gone by the time it is asked about is not the one looked
// for; the default handler would end the benchmark.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The window the program maps for its picture: the first top-level window
// large enough to hold it (some programs map small helper windows too).
bool holdsPicture(Display* d, Window w, const Area& a)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(d, w, &attributes) && attributes.width >= a.left + a.width
           && attributes.height >= a.top + a.height;
}

bool allBlack(Display* d, Window root, const std::vector<std::pair<int, int>>& points)
{
    for (auto [x, y] : points) {
        XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img)
            return false;
        const unsigned long pixel = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        if ((pixel & 0xFFFFFFu) != 0)
            return false;
    }
    return true;
}

long vmRssKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Time on the CPU of every thread of the process, from the scheduler's
// statistics (nanoseconds, first field of each task's schedstat).
double cpuMsOf(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            double taskNs = 0;
            if (stat >> taskNs)
                ns += taskNs;
        }
        closedir(dir);
    }
    return ns / 1e6;
}

// Waits for the next event, at most until the deadline.
bool nextEvent(Display* d, XEvent& ev, Clock::time_point deadline)
{
    while (!XPending(d)) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    XNextEvent(d, &ev);
    return true;
}

Sample runOnce(Display* d, Window root, const Program& p, const std::string& workdir)
{
    // Forget what earlier runs left in the queue.
    XSync(d, True);

    const std::string home = freshHome(workdir);
    const auto t0 = Clock::now();
    const pid_t pid = launch(p.argv, workdir);
    if (pid < 0)
        die("fork failed");

    Sample s;
    const auto deadline = t0 + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(timeoutSeconds));
    Window w = 0;
    XEvent ev;
    while (!w) {
        if (!nextEvent(d, ev, deadline))
            die(p.name + ": no window mapped");
        if (ev.type != MapNotify || ev.xmap.event != root || ev.xmap.override_redirect)
            continue;
        const double mappedMs = msSince(t0);
        if (holdsPicture(d, ev.xmap.window, p.picture)) {
            s.mappedMs = mappedMs;
            w = ev.xmap.window;
        }
    }

    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child);
    const auto points = probePoints(x, y, p.picture);
    while (!allBlack(d, root, points)) {
        if (Clock::now() > deadline)
            die(p.name + ": picture never painted");
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    s.paintedMs = msSince(t0);
    s.cpuMs = cpuMsOf(pid);

    std::this_thread::sleep_for(std::chrono::seconds(1));
    s.rssKib = static_cast<double>(vmRssKib(pid));

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);

    // Wait until the window is gone and the screen is white again, so that the
    // next run starts from the same screen.
    const auto gone = Clock::now() + std::chrono::seconds(10);
    while (allBlack(d, root, {points.front()}) && Clock::now() < gone)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "median (lowest-highest)"
std::string summary(const std::vector<double>& v, const char* format)
{
    char text[96];
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    const std::string f = std::string(format) + " (" + format + "-" + format + ")";
    std::snprintf(text, sizeof text, f.c_str(), median(v), *low, *high);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        die("usage: startup_bench RUNS WORKDIR NAME[@L,T,W,H] PROGRAM [ARGS...] [:: NAME[@L,T,W,H] PROGRAM "
            "[ARGS...]]...");
    const int runs = std::atoi(argv[1]);
    const std::string workdir = argv[2];
    std::vector<Program> programs;
    for (int i = 3; i < argc;) {
        Program p;
        parseName(argv[i++], p);
        while (i < argc && std::strcmp(argv[i], "::") != 0)
            p.argv.emplace_back(argv[i++]);
        if (p.argv.empty())
            die("no program given for " + p.name);
        programs.push_back(std::move(p));
        if (i < argc)
            ++i;
    }

    Display* d = XOpenDisplay(nullptr);
    if (!d)
        die("cannot open the display");
    XSetErrorHandler(ignoreXError);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);

    std::printf("name,run,mapped_ms,painted_ms,cpu_ms,rss_kib\n");
    for (int run = -1; run < runs; ++run) {
        for (auto& p : programs) {
            const Sample s = runOnce(d, root, p, workdir);
            if (run < 0)
                continue; // warm-up: fills the page cache and font caches alike
            p.mapped.push_back(s.mappedMs);
            p.painted.push_back(s.paintedMs);
            p.cpu.push_back(s.cpuMs);
            p.rss.push_back(s.rssKib);
            std::printf("%s,%d,%.2f,%.2f,%.2f,%.0f\n", p.name.c_str(), run, s.mappedMs, s.paintedMs, s.cpuMs,
                        s.rssKib);
            std::fflush(stdout);
        }
    }
    if (runs > 0)
        for (const auto& p : programs)
            std::fprintf(stderr, "%s: mapped %s ms, painted %s ms, cpu %s ms, rss %s KiB; medians of %d runs\n",
                         p.name.c_str(), summary(p.mapped, "%.1f").c_str(), summary(p.painted, "%.1f").c_str(),
                         summary(p.cpu, "%.1f").c_str(), summary(p.rss, "%.0f").c_str(), runs);
    XCloseDisplay(d);
    return 0;
}
