// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into every program of the sanitizer build, and into no other: a
// library that a program has loaded stays mapped until the program ends.
//
// LeakSanitizer checks at exit, and counts memory as reachable when a pointer
// to it lies in the globals of a library mapped at that moment. A library that
// keeps its memory in its own globals and is unloaded before that (Mesa's
// driver, which EGL unloads as the program ends) takes those pointers with it,
// and its memory is reported as leaked "in <unknown module>", where no
// suppression can name it any more. With dlclose doing nothing, the library and
// its globals are still there when the check runs; memory that the program
// itself loses is reported as before.

// The same symbol as the C library's, which a program's own definition takes
// the place of for every library it loads; no header, so that the C library's
// declaration, with its noexcept, need not be repeated here.
extern "C" int dlclose(void*)
{
    return 0;
}
