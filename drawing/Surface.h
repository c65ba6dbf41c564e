// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Canvas.h"
#include "Picture.h"

#include <functional>
#include <memory>

// A picture and the canvas that draws on it, made together and kept together:
// the canvas holds the picture by reference, so neither moves.
class Surface {
public:
    // Throws EOutOfResources when the picture cannot be made.
    Surface(int width, int height) : picture_(width, height), canvas_(picture_) {}
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Picture& picture() { return picture_; }
    const Picture& picture() const { return picture_; }
    Canvas& canvas() { return canvas_; }

private:
    Picture picture_;
    Canvas canvas_;
};

// The picture a control shows: made, white, at its first request, at the size
// the control has then, and kept from then on.
class PictureOnRequest {
public:
    // The canvas; the first call makes the surface at width x height and hands
    // it to made (where the control wraps its memory and listens to its
    // changes) before keeping it. Throws what making it throws (EOutOfResources),
    // and then keeps nothing, so a later request tries again.
    Canvas& canvas(int width, int height, const std::function<void(Surface&)>& made = {})
    {
        if (!surface_) {
            auto surface = std::make_unique<Surface>(width, height);
            if (made)
                made(*surface);
            surface_ = std::move(surface);
        }
        return surface_->canvas();
    }

    // Null until the first request.
    Surface* surface() { return surface_.get(); }
    const Surface* surface() const { return surface_.get(); }

private:
    std::unique_ptr<Surface> surface_;
};
