// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Canvas.h"

#include "Ellipse.h"
#include "Errors.h"
#include "Line.h"
#include "OnePixelRows.h"
#include "Rectangle.h"
#include "RowWriter.h"

#include <algorithm>

namespace {

// Turns drawing calls into pixel writes and, on request, into the blocks of the picture to
// repaint. An operation that draws first checks that drawing is allowed, then writes its pixels
// through a RowWriter, and ends in finish(), which records it in last_ and calls the listener.
// changedRegion() replays last_ through the same geometry without looking at pixels, so a change
// to what a figure covers must be made there too. Wide-pen figures and the region share rows_ as
// scratch space.
constexpr int maxPenWidth = 64;

// Calls body with the writer for the mode.
template <typename Body>
void withRowWriter(PenMode mode, Picture& picture, StoredPixel pen, StoredPixel brush, Body body)
{
    // The mode becomes a template argument, so it is tested once per operation; body must
    // therefore accept either writer type, hence the generic lambdas.
    if (mode == PenMode::pmXor)
        body(RowWriter<true>(picture, pen, brush));
    else
        body(RowWriter<false>(picture, pen, brush));
}

}  // namespace

Canvas::Canvas(Picture& picture)
    : picture_(picture), penStored_(toStored(clBlack)), brushStored_(toStored(clWhite))
{
}

void Canvas::setPenColor(TColor c)
{
    // Dropping the top byte keeps penColor() to 24 bits: 0x120000FF is kept as 0x0000FF and stored
    // as 0xFFFF0000.
    penColor_ = c & 0xFFFFFF;
    penStored_ = toStored(penColor_);
}

void Canvas::setBrushColor(TColor c)
{
    brushColor_ = c & 0xFFFFFF;
    brushStored_ = toStored(brushColor_);
}

void Canvas::setPenWidth(int width)
{
    penWidth_ = std::clamp(width, 1, maxPenWidth);
    // At width 1 widePen_ keeps its former width, so bandMargin() must test penWidth_ before
    // asking it for a margin.
    if (penWidth_ > 1)
        widePen_.setWidth(penWidth_);
}

void Canvas::moveTo(std::int32_t x, std::int32_t y)
{
    // Checked before the assignment, so a refused move leaves the position as it was.
    requireDrawing();
    position_ = Point{x, y};
}

void Canvas::lineTo(std::int32_t x, std::int32_t y)
{
    requireDrawing();
    const Point from = position_;
    const Point to{x, y};
    if (penWidth_ == 1) {
        auto write = [&](const LineWalk& walk) {
            if (!walk.empty())
                withRowWriter(penMode_, picture_, penStored_, brushStored_, [&](const auto& writer) {
                    walk.forEachIndex(picture_.Width(), [&](std::int64_t index) { writer.penPixel(index); });
                });
        };
        const Box window{0, 0, picture_.Width(), picture_.Height()};
        if (LineWalk::bothInside(from, to, window))
            write(LineWalk(from, to, EndPoint::excluded));
        else
            write(LineWalk(from, to, EndPoint::excluded, window));
    } else if (from != to) {
        wideLine(to);
    }
    position_ = to;
    finish(LastOperation{LastOperation::Kind::Line, from, to, Box{}, bandMargin(), false});
}

// A wide pen's line from the position: out of line, so that lineTo reads the
// position field by field, as moveTo writes it (a read of the whole point
// waits for two 4-byte stores just made to be written; the figures are in
// docs/performance.md), and handed on field by field for the same reason.
void Canvas::wideLine(Point to)
{
    withRowWriter(penMode_, picture_, penStored_, brushStored_, [&](const auto& writer) {
        widePen_.writeLine(position_.x, position_.y, to.x, to.y, picture_.Height(), writer);
    });
}

void Canvas::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // A wide pen's band along the outline follows from the box alone, with no rows stored.
    boxFigure(
        LastOperation::Kind::Rectangle, x1, y1, x2, y2, [](const Box& box, auto& rows) { rectangleRows(box, rows); },
        [&](const Box& box) {
            withRowWriter(penMode_, picture_, penStored_, brushStored_,
                          [&](const auto& writer) { widePen_.writeRectangle(box, picture_.Height(), writer); });
        });
}

void Canvas::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // A wide pen needs the rows all stored for its sweep.
    boxFigure(
        LastOperation::Kind::Ellipse, x1, y1, x2, y2, [](const Box& box, auto& rows) { ellipseRows(box, rows); },
        [&](const Box& box) {
            startRows(box);
            ellipseRows(box, rows_);
            writeRows(box.top + box.bottom - 1);
        });
}

// A figure inscribed in the box that two corners span; an empty box draws
// nothing. A one-pixel pen writes each row as the figure computes it
// (fillRows); a wide pen draws its band (wideBand).
template <typename FillRows, typename WideBand>
void Canvas::boxFigure(LastOperation::Kind kind, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       FillRows fillRows, WideBand wideBand)
{
    requireDrawing();
    const Box box = boxFromCorners(x1, y1, x2, y2);
    if (!box.empty()) {
        if (penWidth_ == 1) {
            withRowWriter(penMode_, picture_, penStored_, brushStored_, [&](const auto& writer) {
                OnePixelRows rows(writer, picture_.Height(), box);
                fillRows(box, rows);
            });
        } else {
            wideBand(box);
        }
    }
    // XOR with black leaves the interior as it is.
    finish(LastOperation{kind, Point{x1, y1}, Point{x2, y2}, Box{}, bandMargin(),
                         penMode_ != PenMode::pmXor || (brushStored_ & 0xFFFFFFu) != 0});
}

void Canvas::fillRect(const TRect& r)
{
    requireDrawing();
    // The fill copies the brush whatever the pen's mode.
    const Box block{r.Left, r.Top, r.Right, r.Bottom};
    const RowWriter<false> writer(picture_, penStored_, brushStored_);
    // Cutting the rows here bounds the loop by the picture's height, however tall the block. A
    // block whose Bottom is not greater than its Top gives no rows. Right is excluded but a run's
    // last column is included, hence right - 1 below.
    const std::int64_t top = std::max<std::int64_t>(block.top, 0);
    const std::int64_t bottom = std::min<std::int64_t>(block.bottom, picture_.Height());
    for (std::int64_t y = top; y < bottom; ++y)
        writer.brushRun(y, block.left, block.right - 1);
    finish(LastOperation{LastOperation::Kind::Block, Point{}, Point{}, block, 0, true});
}

void Canvas::refuseDrawing()
{
    throw EInvalidOperation("Canvas does not allow drawing");
}

void Canvas::startRows(const Box& box)
{
    rows_.begin(picture_.Width(), picture_.Height(), bandMargin(), box.top, box.bottom - 1, box.left, box.right - 1);
}

// A wide pen sweeps its footprint along the stored rows.
void Canvas::writeRows(std::int64_t mirrorSum)
{
    withRowWriter(penMode_, picture_, penStored_, brushStored_,
                  [&](const auto& writer) { widePen_.write(rows_, mirrorSum, writer); });
}

// Keeps what the operation was, for its changed region, and tells the listener.
void Canvas::finish(const LastOperation& operation)
{
    // Must come before the call, as the listener may ask changedRegion() at once. The record holds
    // the margin by value, so a later change of pen width does not alter the region.
    last_ = operation;
    if (changed_)
        changed_();
}

const std::vector<TRect>& Canvas::changedRegion()
{
    const int margin = last_.margin;
    region_.begin(picture_.Width(), picture_.Height(), margin);
    const Box box = boxFromCorners(last_.from.x, last_.from.y, last_.to.x, last_.to.y);
    switch (last_.kind) {
    case LastOperation::Kind::None:
        break;
    case LastOperation::Kind::Block:
        region_.block(last_.block);
        break;
    case LastOperation::Kind::Line:
        if (margin == 0) {
            const LineWalk walk(last_.from, last_.to, EndPoint::excluded, Box{0, 0, picture_.Width(), picture_.Height()});
            walk.xMajor() ? lineRegion<true>(walk) : lineRegion<false>(walk);
        } else if (last_.from != last_.to) {
            const LineWalk walk(last_.from, last_.to, EndPoint::included,
                                Box{-margin, -margin, picture_.Width() + margin, picture_.Height() + margin});
            walk.xMajor() ? lineRegion<true>(walk) : lineRegion<false>(walk);
        }
        break;
    case LastOperation::Kind::Ellipse:
    case LastOperation::Kind::Rectangle:
        if (box.empty())
            break;
        // The figure's thin rows, as a one-pixel pen draws them; a wide pen's
        // margin widens the blocks.
        rows_.begin(picture_.Width(), picture_.Height(), margin, box.top, box.bottom - 1, box.left, box.right - 1);
        if (last_.kind == LastOperation::Kind::Ellipse)
            ellipseRows(box, rows_);
        else
            rectangleRows(box, rows_);
        for (std::int64_t y = rows_.top(); y <= rows_.bottom(); ++y) {
            const FigureRow& row = rows_[y];
            if (last_.brushPaints)
                region_.row(y, std::min(row.left.first, row.right.first), std::max(row.left.last, row.right.last));
            else
                region_.row(y, row.left.first, row.left.last, row.right.first, row.right.last);
        }
        break;
    }
    region_.end();
    return region_.blocks();
}

template <bool XMajor>
void Canvas::lineRegion(const LineWalk& walk)
{
    if (walk.empty())
        return;
    // Each row of a line is a single run, handed over in the walk's order, which may go up or
    // down.
    for (LineRows<XMajor> rows(walk); !rows.done(); rows.next())
        region_.row(rows.y(), rows.first(), rows.last());
}
