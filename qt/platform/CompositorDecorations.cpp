// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/platform/CompositorDecorations.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

namespace {

// libwayland-client is opened here rather than linked, as for the display
// check at start-up: the program starts on a system without it (X11 alone).
// Only its plain C entry points are used, the ones its own inline helpers call.
struct WaylandClient {
    using Connect = void* (*)(const char*);
    using Disconnect = void (*)(void*);
    using Roundtrip = int (*)(void*);
    using MarshalConstructor = void* (*)(void*, std::uint32_t, const void*, ...);
    using AddListener = int (*)(void*, void (**)(void), void*);
    using Destroy = void (*)(void*);

    explicit WaylandClient(void* library)
        : connect(reinterpret_cast<Connect>(dlsym(library, "wl_display_connect"))),
          disconnect(reinterpret_cast<Disconnect>(dlsym(library, "wl_display_disconnect"))),
          roundtrip(reinterpret_cast<Roundtrip>(dlsym(library, "wl_display_roundtrip"))),
          marshalConstructor(reinterpret_cast<MarshalConstructor>(dlsym(library, "wl_proxy_marshal_constructor"))),
          addListener(reinterpret_cast<AddListener>(dlsym(library, "wl_proxy_add_listener"))),
          destroy(reinterpret_cast<Destroy>(dlsym(library, "wl_proxy_destroy"))),
          registryInterface(dlsym(library, "wl_registry_interface"))
    {
    }

    bool complete() const
    {
        return connect && disconnect && roundtrip && marshalConstructor && addListener && destroy && registryInterface;
    }

    Connect connect;
    Disconnect disconnect;
    Roundtrip roundtrip;
    MarshalConstructor marshalConstructor;
    AddListener addListener;
    Destroy destroy;
    const void* registryInterface;
};

// wl_registry's events, in the order of the protocol: global, global_remove.
struct RegistryListener {
    void (*global)(void* data, void* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void (*globalRemove)(void* data, void* registry, std::uint32_t name);
};

void noteGlobal(void* data, void*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (interface && std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(data) = true;
}

void ignoreRemoval(void*, void*, std::uint32_t) {}

constexpr std::uint32_t displayGetRegistry = 1;  // wl_display's request get_registry

}

std::optional<bool> compositorOffersDecorations()
{
    // A socket handed over in WAYLAND_SOCKET is taken by the first connection
    // made, and the program's is Qt's.
    if (const char* handed = std::getenv("WAYLAND_SOCKET"); handed && *handed)
        return std::nullopt;
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    const WaylandClient wayland(library);
    std::optional<bool> offered;
    if (wayland.complete()) {
        if (void* display = wayland.connect(nullptr)) {
            bool announced = false;
            static const RegistryListener listener{noteGlobal, ignoreRemoval};
            if (void* registry = wayland.marshalConstructor(display, displayGetRegistry, wayland.registryInterface,
                                                            nullptr)) {
                wayland.addListener(registry,
                                    reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&listener)),
                                    &announced);
                // One round trip: the compositor sends every global before it answers.
                if (wayland.roundtrip(display) >= 0)
                    offered = announced;
                wayland.destroy(registry);
            }
            wayland.disconnect(display);
        }
    }
    dlclose(library);
    return offered;
}

namespace {

// xdg_toplevel's requests, by their numbers in the protocol.
constexpr std::uint32_t toplevelShowWindowMenu = 4;
constexpr std::uint32_t toplevelSetMaxSize = 7;
constexpr std::uint32_t toplevelSetMinSize = 8;

using Marshal = void (*)(void*, std::uint32_t, ...);

// The client library Qt's Wayland platform has loaded; nothing where none is.
Marshal marshal()
{
    static const Marshal found = []() -> Marshal {
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
        return library ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal")) : nullptr;
    }();
    return found;
}

void* toplevelOf(QWindow& window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !window.handle() || !QGuiApplication::platformName().startsWith(u"wayland") || !marshal())
        return nullptr;
    return native->nativeResourceForWindow(QByteArrayLiteral("xdg_toplevel"), &window);
}

}

bool showCompositorWindowMenu(QWindow& window, QPoint at)
{
    void* toplevel = toplevelOf(window);
    if (!toplevel)
        return false;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    void* seat = native->nativeResourceForIntegration(QByteArrayLiteral("wl_seat"));
    // The serial of the last input event Qt took, the one being handled.
    const auto serial = static_cast<std::uint32_t>(
        reinterpret_cast<std::uintptr_t>(native->nativeResourceForIntegration(QByteArrayLiteral("serial"))));
    if (!seat)
        return false;
    marshal()(toplevel, toplevelShowWindowMenu, seat, serial, std::int32_t(at.x()), std::int32_t(at.y()));
    return true;
}

bool setCompositorSizeLimits(QWindow& window, QSize minimum, QSize maximum)
{
    void* toplevel = toplevelOf(window);
    if (!toplevel)
        return false;
    marshal()(toplevel, toplevelSetMinSize, std::int32_t(minimum.width()), std::int32_t(minimum.height()));
    marshal()(toplevel, toplevelSetMaxSize, std::int32_t(maximum.width()), std::int32_t(maximum.height()));
    return true;
}
