// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/platform/Display.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platforms Qt will try, as Qt 6 chooses them: QT_QPA_PLATFORM when set,
// otherwise the session's kind with xcb after it.
std::string platformsQtWillTry()
{
    if (const std::string chosen = environment("QT_QPA_PLATFORM"); !chosen.empty())
        return chosen;
    const std::string session = environment("XDG_SESSION_TYPE");
    if (session == "wayland") {
        std::string desktops = environment("XDG_CURRENT_DESKTOP") + environment("XDG_SESSION_DESKTOP");
        for (char& c : desktops)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (desktops.find("gnome") == std::string::npos)
            return "wayland;xcb";
    }
    return "xcb";
}

std::string errnoText(int error, const char* otherwise)
{
    return error != 0 ? std::strerror(error) : otherwise;
}

// libxcb and libwayland-client are opened only here, so the program needs
// neither to start on a system that has only the other.
std::optional<std::string> x11Problem()
{
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return std::nullopt;  // Qt's xcb platform cannot load either, and says so
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
    if (!connect || !hasError || !disconnect) {
        dlclose(library);
        return std::nullopt;
    }
    const std::string name = environment("DISPLAY");
    std::optional<std::string> problem;
    if (name.empty()) {
        problem = "cannot open an X display: DISPLAY is not set";
    } else {
        errno = 0;
        void* connection = connect(name.c_str(), nullptr);
        const int error = errno;
        // xcb's codes: 1 the connection failed, 5 a name it cannot read, 6 no such screen.
        switch (hasError(connection)) {
        case 0:
            break;
        case 1:
            problem = errnoText(error, "the X server refused the connection");
            break;
        case 5:
            problem = "not a display name";
            break;
        case 6:
            problem = "the display has no such screen";
            break;
        default:
            problem = "the connection failed";
        }
        if (problem)
            problem = "cannot open the display \"" + name + "\": " + *problem;
        disconnect(connection);
    }
    dlclose(library);
    return problem;
}

void quiet(const char*, va_list) {}

std::optional<std::string> waylandProblem()
{
    // A connection handed over in WAYLAND_SOCKET (by a compositor that starts
    // the program) is taken by the first client that connects, and it must be
    // Qt's: nothing is tried here.
    if (!environment("WAYLAND_SOCKET").empty())
        return std::nullopt;
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0";
    const std::string prefix = "cannot open the Wayland display \"" + name + "\": ";
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return prefix + "the Wayland client library is not installed";
    using Connect = void* (*)(const char*);
    using Disconnect = void (*)(void*);
    using SetLog = void (*)(void (*)(const char*, va_list));
    auto connect = reinterpret_cast<Connect>(dlsym(library, "wl_display_connect"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "wl_display_disconnect"));
    auto setLog = reinterpret_cast<SetLog>(dlsym(library, "wl_log_set_handler_client"));
    if (!connect || !disconnect) {
        dlclose(library);
        return std::nullopt;
    }
    // The library prints its own complaints; the one line below says it all.
    if (setLog)
        setLog(quiet);
    errno = 0;
    void* display = connect(nullptr);
    const int error = errno;
    std::optional<std::string> problem;
    if (display)
        disconnect(display);
    else
        problem = prefix + errnoText(error, "the connection failed");
    dlclose(library);
    return problem;
}

}

std::optional<std::string> unreachableDisplay()
{
    const std::string platforms = platformsQtWillTry();
    std::optional<std::string> first;
    std::size_t start = 0;
    while (start <= platforms.size()) {
        std::size_t end = platforms.find(';', start);
        if (end == std::string::npos)
            end = platforms.size();
        const std::string entry = platforms.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':'));
        start = end + 1;
        std::optional<std::string> problem;
        if (name == "xcb")
            problem = x11Problem();
        else if (name.rfind("wayland", 0) == 0)
            problem = waylandProblem();
        else if (!name.empty())
            return std::nullopt;  // a platform without a display, or one Qt checks itself
        else
            continue;
        if (!problem)
            return std::nullopt;
        if (!first)
            first = problem;
    }
    return first ? std::optional<std::string>("pennalo: " + *first) : std::nullopt;
}
