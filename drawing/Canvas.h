#pragma once

#include "Colour.h"
#include "Geometry.h"
#include "Picture.h"

#include <cstdint>
#include <functional>
#include <vector>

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

    // While refused, every operation but the settings throws EInvalidOperation
    // ("Canvas does not allow drawing") and changes nothing: the state a surface
    // is in when it cannot get a drawing context.
    void setDrawingRefused(bool refused) { refused_ = refused; }
    bool drawingRefused() const { return refused_; }


private:
    // One row of a figure as a one-pixel pen draws it: up to two runs of outline
    // pixels and a run of interior pixels, bounds inclusive.
    struct Row {
        std::int64_t lo[2] = {0, 0};
        std::int64_t hi[2] = {-1, -1};
        int runs = 0;
        std::int64_t interiorLo = 0;
        std::int64_t interiorHi = -1;
    };
    // The pen's footprint in one row, relative to the pixel it is centred on.
    struct FootprintRow {
        int dy;
        int lo;
        int hi;
    };

    void requireDrawing() const;
    void notifyChanged();
    void paintSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, bool withPen);
    void paintThinRow(std::int64_t y, const Row& row);
    template <typename MakeRow>
    void drawFigure(const Box& box, MakeRow makeRow);
    void beginRows(std::int64_t top, std::int64_t bottom);
    Row& rowAt(std::int64_t y);
    void paintWideRows();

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

    std::vector<FootprintRow> footprint_;
    int margin_ = 1;  // how far the footprint reaches beyond its centre pixel
    // The thin figure, one entry a row from -margin_ to Height - 1 + margin_.
    std::vector<Row> rows_;
    std::int64_t rowsTop_ = 0;
    std::int64_t rowsBottom_ = -1;
};
