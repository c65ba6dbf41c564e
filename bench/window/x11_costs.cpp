// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two costs of the X11 path from the pointer to the screen, measured apart
// from any program, on the X server named by DISPLAY:
//
//   x11_costs fill SERVER_PID ITERATIONS
//     what the server takes to show a block of changed pixels: the block's
//     pixels in image requests, against its changed pixels as one-pixel
//     rectangles in two colours (a ChangeGC of the foreground and
//     PolyFillRectangle requests each), one rectangle in 2, 4, ... 128 pixels;
//     each repetition ends with a round trip, so that the server has done it.
//     Prints the wall-clock time a repetition and the server's CPU time
//     (/proc/SERVER_PID/stat) for each block size and density.
//
//   x11_costs hop MOTIONS
//     what handing a pointer event from a reader thread to the thread that
//     acts on it costs, as Qt's xcb platform does (the reader reads it and
//     writes an eventfd; the main thread's poll returns), against reading it
//     on the thread that acts on it: XTest motions from a second connection
//     over a window of this program's own, the time from the motion sent to
//     the event in hand, and the CPU time of this process, both a motion. The
//     two ways take turns, four rounds each.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

double nowUs()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// User and system time of a process, from /proc, in microseconds.
double processCpuUs(int pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return 0;
    char line[1024] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    const char* after = read ? std::strrchr(line, ')') : nullptr;
    unsigned long user = 0, system = 0;
    if (!after || std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
        return 0;
    return static_cast<double>(user + system) * 1e6 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ownCpuUs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6
           + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

void roundTrip(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

xcb_window_t makeWindow(xcb_connection_t* connection, std::uint32_t events)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->black_pixel, events};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 640, 400, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection, window);
    roundTrip(connection);
    return window;
}

int fill(int serverPid, int iterations)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x11_costs: no X server\n");
        return 1;
    }
    const xcb_window_t window = makeWindow(connection, 0);
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, window, 0, nullptr);
    const std::uint32_t maximum = xcb_get_maximum_request_length(connection);
    std::printf("block,pixels,rectangles,pixels a rectangle,wall us,server cpu us\n");
    // A small figure's box, a large rectangle's edge block, a large line's blocks.
    for (const auto& [width, height] : {std::pair{41, 21}, std::pair{581, 12}, std::pair{100, 281}}) {
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFFFF);
        for (const int density : {0, 2, 4, 8, 16, 32, 64, 128}) {
            const int count = density ? width * height / density : 0;
            std::vector<xcb_rectangle_t> boxes;
            for (int i = 0; i < count; ++i) {
                const int at = i * density;
                boxes.push_back({static_cast<std::int16_t>(10 + at % width), static_cast<std::int16_t>(10 + at / width), 1, 1});
            }
            const double wall = nowUs(), cpu = processCpuUs(serverPid);
            for (int repetition = 0; repetition < iterations; ++repetition) {
                if (density == 0) {
                    const int rowsARequest = std::min(height, static_cast<int>((maximum - 6) / static_cast<std::uint32_t>(width)));
                    for (int y = 0; y < height; y += rowsARequest) {
                        const int rows = std::min(rowsARequest, height - y);
                        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, context, static_cast<std::uint16_t>(width),
                                      static_cast<std::uint16_t>(rows), 10, static_cast<std::int16_t>(10 + y), 0, 24,
                                      static_cast<std::uint32_t>(rows * width * 4),
                                      reinterpret_cast<const std::uint8_t*>(pixels.data() + static_cast<std::size_t>(y) * width));
                    }
                } else {
                    const std::size_t half = boxes.size() / 2, aRequest = (maximum - 3) / 2;
                    for (int colour = 0; colour < 2; ++colour) {
                        const std::uint32_t foreground = colour ? 0xFF000000 : 0xFFFFFFFF;
                        xcb_change_gc(connection, context, XCB_GC_FOREGROUND, &foreground);
                        const std::size_t to = colour ? boxes.size() : half;
                        for (std::size_t first = colour ? half : 0; first < to; first += aRequest)
                            xcb_poly_fill_rectangle(connection, window, context,
                                                    static_cast<std::uint32_t>(std::min(aRequest, to - first)), boxes.data() + first);
                    }
                }
                roundTrip(connection);
            }
            std::printf("%dx%d,%d,%d,%d,%.1f,%.1f\n", width, height, width * height, count, density,
                        (nowUs() - wall) / iterations, (processCpuUs(serverPid) - cpu) / iterations);
        }
    }
    xcb_disconnect(connection);
    return 0;
}

int hop(int motions)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    Display* sender = XOpenDisplay(nullptr);
    if (xcb_connection_has_error(connection) || !sender) {
        std::fprintf(stderr, "x11_costs: no X server\n");
        return 1;
    }
    makeWindow(connection, XCB_EVENT_MASK_POINTER_MOTION);
    XTestFakeMotionEvent(sender, 0, 200, 200, 0);
    XSync(sender, False);
    usleep(100000);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);
    const int wake = eventfd(0, EFD_NONBLOCK);
    std::atomic<xcb_generic_event_t*> handed{nullptr};
    std::atomic<bool> stop{false};
    const auto isMotion = [](const xcb_generic_event_t* event) { return (event->response_type & 0x7F) == XCB_MOTION_NOTIFY; };
    std::printf("way,median us,quartiles us,cpu us a motion\n");
    for (int round = 0; round < 8; ++round) {
        const bool threaded = round % 2;
        std::thread reader;
        if (threaded)
            reader = std::thread([&] {
                while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
                    if (stop) {
                        std::free(event);
                        return;
                    }
                    if (!isMotion(event)) {
                        std::free(event);
                        continue;
                    }
                    std::free(handed.exchange(event));
                    const std::uint64_t one = 1;
                    if (write(wake, &one, sizeof one) != sizeof one)
                        return;
                }
            });
        std::vector<double> latencies;
        const int warmUp = motions / 10;
        const double cpu = ownCpuUs();
        for (int i = 0; i < motions + warmUp; ++i) {
            const double sent = nowUs();
            XTestFakeMotionEvent(sender, 0, 100 + (i & 1), 100, 0);
            XFlush(sender);
            if (threaded) {
                pollfd ready{wake, POLLIN, 0};
                for (;;) {
                    poll(&ready, 1, -1);
                    std::uint64_t count = 0;
                    if (read(wake, &count, sizeof count) < 0)
                        continue;
                    if (xcb_generic_event_t* event = handed.exchange(nullptr)) {
                        std::free(event);
                        break;
                    }
                }
            } else {
                for (;;) {
                    xcb_generic_event_t* event = xcb_wait_for_event(connection);
                    const bool motion = isMotion(event);
                    std::free(event);
                    if (motion)
                        break;
                }
            }
            if (i >= warmUp)
                latencies.push_back(nowUs() - sent);
            usleep(2000);
        }
        const double cpuEach = (ownCpuUs() - cpu) / (motions + warmUp);
        if (threaded) {
            stop = true;
            XTestFakeMotionEvent(sender, 0, 150, 150, 0);  // the reader's last read
            XFlush(sender);
            reader.join();
            stop = false;
            std::free(handed.exchange(nullptr));
            std::uint64_t count = 0;
            if (read(wake, &count, sizeof count) < 0)
                count = 0;
        }
        std::sort(latencies.begin(), latencies.end());
        const std::size_t n = latencies.size();
        std::printf("%s,%.1f,%.1f-%.1f,%.1f\n", threaded ? "reader thread" : "one thread", latencies[n / 2], latencies[n / 4],
                    latencies[n * 3 / 4], cpuEach);
    }
    close(wake);
    XCloseDisplay(sender);
    xcb_disconnect(connection);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "fill") == 0)
        return fill(std::atoi(argv[2]), std::max(1, std::atoi(argv[3])));
    if (argc == 3 && std::strcmp(argv[1], "hop") == 0)
        return hop(std::max(10, std::atoi(argv[2])));
    std::fprintf(stderr, "usage: x11_costs fill SERVER_PID ITERATIONS | x11_costs hop MOTIONS\n");
    return 2;
}
