// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads a library that keeps memory in its own globals and unloads it as the
// program ends, the way EGL loads and unloads Mesa's driver; with "own", it
// also loses 77 bytes of its own.
//   unload_probe LIBRARY [own]

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void* library = nullptr;

void unloadLibrary()
{
    dlclose(library);
}

// The only pointer to it is gone when this returns.
[[gnu::noinline]] void loseOwnMemory()
{
    auto* volatile lost = static_cast<char*>(std::malloc(77));
    lost[0] = 1;
}

// Overwrites the stack below the caller, where a copy of the lost pointer may
// still lie when the leak check scans it at exit.
[[gnu::noinline]] void clearStack()
{
    volatile char area[16384];
    for (volatile char& c : area)
        c = 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LIBRARY [own]\n", argv[0]);
        return 2;
    }
    library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto* keep = reinterpret_cast<void (*)()>(dlsym(library, "pennaloKeepSomeMemory"));
    if (!keep) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    keep();
    // Handlers registered now run before the leak check, which registered its own first.
    std::atexit(unloadLibrary);
    if (argc > 2 && std::strcmp(argv[2], "own") == 0) {
        loseOwnMemory();
        clearStack();
    }
    return 0;
}
