#pragma once

#include "Colour.h"
#include "Geometry.h"
#include "Picture.h"

#include <cstdint>
#include <functional>
#include <vector>

enum class PenMode { pmCopy, pmXor };

struct LineWalk;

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
    // The block of pixels that the last lineTo, ellipse, rectangle or fillRect
    // may have changed, cut to the picture; empty when it could change none.
    // A listener reads it to repaint only that part of the picture.
    TRect changedArea() const { return changedArea_; }

    // While refused, every operation but the settings throws EInvalidOperation
    // ("Canvas does not allow drawing") and changes nothing: the state a surface
    // is in when it cannot get a drawing context.
    void setDrawingRefused(bool refused) { refused_ = refused; }
    bool drawingRefused() const { return refused_; }


private:
    // One row of a figure as a one-pixel pen draws it: a left and a right run of
    // outline pixels (the same run where the row is one piece) and a run of
    // interior pixels, bounds inclusive.
    // Bounds are kept cut to a little beyond the picture, so 32 bits hold them.
    struct Row {
        static constexpr std::int32_t none = std::int32_t{1} << 28;  // beyond any run
        std::int32_t lo[2] = {none, none};
        std::int32_t hi[2] = {-none, -none};
        std::int32_t interiorLo = 0;
        std::int32_t interiorHi = -1;
    };
    // The pen's footprint in one row, relative to the pixel it is centred on.
    struct FootprintRow {
        int dy;
        int lo;
        int hi;
    };

    void requireDrawing() const;
    void notifyBox(const Box& box);
    void notifyChanged(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    template <typename Body>
    void withSpans(Body body);
    template <bool Xor>
    void thinLine(const LineWalk& walk);
    void beginRows(std::int64_t top, std::int64_t bottom);
    Row& rowAt(std::int64_t y);
    void setRuns(Row& row, std::int64_t leftLo, std::int64_t leftHi, std::int64_t rightLo, std::int64_t rightHi);
    void setInterior(Row& row, std::int64_t lo, std::int64_t hi);
    template <typename Spans>
    void paintWideRows(const Spans& spans);
    template <std::size_t FootprintRows, typename Spans>
    void sweep(const Spans& spans);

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
    TRect changedArea_;

    std::vector<FootprintRow> footprint_;
    int margin_ = 1;  // how far the footprint reaches beyond its centre pixel
    // The thin figure, one entry a row from -margin_ to Height - 1 + margin_.
    std::vector<Row> rows_;
    std::vector<std::int64_t> halfWidths_;  // an ellipse's rows, see ellipse()
    std::int64_t rowsTop_ = 0;
    std::int64_t rowsBottom_ = -1;
};
