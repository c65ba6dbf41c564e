// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChangedRegion.h"
#include "Colour.h"
#include "FigureRows.h"
#include "Geometry.h"
#include "Picture.h"
#include "WidePen.h"

#include <cstdint>
#include <functional>

// How the pen and the brush meet the picture: their colour copied over it, or
// XOR-ed into its 24 colour bits, so that drawing a figure twice restores it.
enum class PenMode { pmCopy, pmXor };

// The drawing surface of one picture: pen, brush, current position and the five
// operations. Which pixels an operation covers depends only on its arguments,
// the pen's width and (for lineTo) the current position, so drawing a figure
// twice in XOR mode restores the picture. Every coordinate of the 32-bit range
// is accepted; only pixels inside the picture change, and the work done is
// bounded by the part of the figure inside the picture.
class Canvas {
public:
    explicit Canvas(Picture& picture);

    Picture& picture() { return picture_; }
    const Picture& picture() const { return picture_; }

    TColor penColor() const { return penColor_; }
    void setPenColor(TColor c);
    int penWidth() const { return penWidth_; }
    void setPenWidth(int width);  // widths below 1 count as 1
    PenMode penMode() const { return penMode_; }
    void setPenMode(PenMode mode) { penMode_ = mode; }
    TColor brushColor() const { return brushColor_; }
    void setBrushColor(TColor c);
    Point penPos() const { return position_; }

    void moveTo(std::int32_t x, std::int32_t y);
    void lineTo(std::int32_t x, std::int32_t y);
    void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void fillRect(const TRect& r);

    // Called after lineTo, ellipse, rectangle and fillRect, also when no pixel
    // changed; never after moveTo or a pen or brush setting.
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }
    // What the last lineTo, ellipse, rectangle or fillRect may have changed: a
    // few blocks, cut to the picture, that hold every pixel it may have changed
    // (the bands and runs along a figure's outline, not its box); none when it
    // could change none. A listener reads it to repaint only those blocks.
    const std::vector<TRect>& changedRegion();
    // The region changedRegion() last worked out, with the rows it was made of.
    const ChangedRegion& changedRows() const { return region_; }

    // While refused, every operation but the settings throws EInvalidOperation
    // ("Canvas does not allow drawing") and changes nothing: the state a surface
    // is in when it cannot get a drawing context.
    void setDrawingRefused(bool refused) { refused_ = refused; }

private:
    // What the last operation was, as much as its changed region needs: the
    // only record of a change, from which the region is worked out when a
    // listener asks, so that drawing pays nothing for it.
    struct LastOperation {
        enum class Kind { None, Line, Ellipse, Rectangle, Block } kind = Kind::None;
        Point from, to;  // a line's ends, or a figure's corners
        Box block;       // fillRect's block
        int margin = 0;   // 0 for a one-pixel pen
        bool brushPaints = false;  // a figure's interior changes too
    };
    void requireDrawing() const
    {
        if (refused_)
            refuseDrawing();
    }
    [[noreturn]] static void refuseDrawing();
    // How far beyond a figure's thin rows its pixels may lie.
    int bandMargin() const { return penWidth_ == 1 ? 0 : widePen_.margin(); }
    template <typename FillRows, typename WideBand>
    void boxFigure(LastOperation::Kind kind, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   FillRows fillRows, WideBand wideBand);
    void startRows(const Box& box);
    void writeRows(std::int64_t mirrorSum);
    void finish(const LastOperation& operation);
    [[gnu::noinline]] void wideLine(Point to);
    template <bool XMajor>
    void lineRegion(const LineWalk& walk);

    Picture& picture_;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    PenMode penMode_ = PenMode::pmCopy;
    TColor brushColor_ = clWhite;
    StoredPixel penStored_;
    StoredPixel brushStored_;
    Point position_;
    bool refused_ = false;
    std::function<void()> changed_;
    LastOperation last_;
    ChangedRegion region_;
    WidePen widePen_;
    // A figure's rows: for a wide pen's sweep, and for the changed region.
    FigureRows rows_;
};
