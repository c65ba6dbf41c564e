// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Picture.h"

#include <string>

// Writes the picture to path (UTF-8) as a 32-bit BMP file. The file is
// written beside the target and takes its place only when complete, so a
// failure leaves whatever was there before. No extension is added or checked.
//
// Errors:
//  - EFCreateError "Cannot create file <path>" when the file cannot be created
//    or replaced: missing folder, a folder or file that does not allow writing,
//    a target that is not a regular file, a name the system refuses, another
//    program holding the file; on Windows also a name Windows would store as
//    another one or not as a file (a device name such as NUL, trailing dots or
//    spaces, a stream "name:x") and a path of MAX_PATH characters or more;
//  - EOutOfResources "Out of system resources" when the pixel copy cannot be had;
//  - EWriteError "Stream write error" when a write is refused or short, or the
//    finished file cannot be put in place (a full disk, a device error).
// An existing file keeps its permission bits (on Windows its attributes); a
// symbolic link is followed and its target is replaced, the link itself stays.
void savePicture(const Picture& picture, const std::string& path);
