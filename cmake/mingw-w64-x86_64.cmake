# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-building the Windows program on Debian with mingw-w64:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The compilers of the posix thread model: the win32 model has no std::thread
# or std::mutex, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(pennalo_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${pennalo_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${pennalo_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${pennalo_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${pennalo_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs and test discovery run under wine, through a wrapper that
# keeps wine's own notes off the output and gives the output Unix line ends.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
