// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/Errors.h"
#include "drawing/Picture.h"
#include "io/SavePicture.h"

#include <cstdint>
#include <string>
#include <vector>

// The small picture the save tests write.
inline Picture smallPicture()
{
    Picture picture(5, 3);
    picture.setPixel(1, 2, 0x00123456);
    return picture;
}

// Saves the small picture and says how it went, with the error's class and message.
inline std::string saveAndDescribe(const std::string& path)
{
    try {
        savePicture(smallPicture(), path);
        return "saved";
    } catch (const EFCreateError& e) {
        return "EFCreateError: " + e.Message();
    } catch (const EWriteError& e) {
        return "EWriteError: " + e.Message();
    } catch (const Exception& e) {
        return "Exception: " + e.Message();
    }
}
