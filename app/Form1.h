// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/WindowBehaviour.h"

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// The main window's class; each front end defines it.
class TForm1;

// The one main window; null until start-up allocates it, and while none exists.
extern TForm1* Form1;

// Ends the main window and clears Form1 again when it designates it.
struct MainWindowDeleter {
    template <class Window>
    void operator()(Window* window) const
    {
        if (Form1 == window) {
            Form1 = nullptr;
            publishWindow(nullptr);
        }
        window->~Window();
        ::operator delete(window);
    }
};
using MainWindow = std::unique_ptr<TForm1, MainWindowDeleter>;

// The main window is allocated, published in Form1 and only then constructed,
// since its constructor reaches the picture through Form1. Throws what the
// constructor throws, with Form1 back to null. Its shared behaviour, which
// CancellaTutto reaches, is published with it once it is built. (Window is
// TForm1, named so that nothing here needs the class before a front end
// instantiates it.)
template <class Window = TForm1, class... Arguments>
MainWindow publishMainWindow(Arguments&&... arguments)
{
    void* storage = ::operator new(sizeof(Window));
    Form1 = static_cast<Window*>(storage);
    try {
        MainWindow window(new (storage) Window(std::forward<Arguments>(arguments)...));
        if constexpr (std::is_base_of_v<WindowBehaviour, Window>)
            publishWindow(static_cast<Window*>(window.get()));
        return window;
    } catch (...) {
        Form1 = nullptr;
        ::operator delete(storage);
        throw;
    }
}
