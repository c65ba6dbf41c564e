// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One rubber-band movement (erase the figure at the old extent, draw it at the
// new one) on Pennalo's own raster, side by side with Qt's QPainter doing the
// same two XOR figures, and with the floor: XOR-ing exactly the pixels our
// figures change, from a list recorded beforehand, and the two by turns for
// their ratio. A whole-picture copy gives the scale. Every row alternates
// between two extents, so the picture keeps the same two states however many
// iterations run.
//
// Row names are KIND/SHAPE/wWIDTH/EXTENT; bench/drawing/report.sh turns the
// medians into a table.

#include "drawing/Canvas.h"
#include "drawing/Clearing.h"
#include "drawing/Picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int PictureWidth = 609;
constexpr int PictureHeight = 369;
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

enum class Shape { Line, Ellipse, Rectangle };

const char* shapeName(Shape s)
{
    switch (s) {
    case Shape::Line: return "line";
    case Shape::Ellipse: return "ellipse";
    case Shape::Rectangle: return "rectangle";
    }
    return "?";
}

// A rubber band in progress: the anchor stays, the far end moves between two
// neighbouring positions, so consecutive figures differ.
struct Movement {
    const char* name;
    Point anchor;
    std::array<Point, 2> ends;
};

const Movement Small{"small", {100, 50}, {{{140, 70}, {141, 71}}}};
const Movement Large{"large", {10, 10}, {{{600, 360}, {599, 359}}}};

// Figures whose corners lie near the ends of the 32-bit range: their cost must
// depend on what falls inside the picture, never on their length.
const Movement Huge{"huge", {Min + 5, Min + 7}, {{{Max - 3, Max - 1}, {Max - 4, Max - 2}}}};
const Movement Corner{"corner", {100, 50}, {{{Max - 3, Max - 1}, {Max - 4, Max - 2}}}};
// Extreme left and right, rows inside the picture: long horizontal edges
// (nearly flat arcs for the ellipse) cross the whole picture.
const Movement Flat{"flat", {Min + 5, 100}, {{{Max - 3, 300}, {Max - 4, 301}}}};
// Figures of a pixel or two: what a figure costs whatever its size (the calls,
// the set-up of its walk or rows, the listener), which the small rows pay too.
const Movement Dot{"dot", {100, 50}, {{{101, 51}, {102, 52}}}};

// Every row reports the same counters (the CSV output requires it): the
// pixels its movement changes, and the ratio to the floor where it takes one.
void setCounters(benchmark::State& state, double pixels, double ratio = 0)
{
    state.counters["pixels"] = pixels;
    state.counters["ratio"] = ratio;
}

void drawPennalo(Canvas& canvas, Shape shape, Point anchor, Point end)
{
    switch (shape) {
    case Shape::Line:
        canvas.moveTo(anchor.x, anchor.y);
        canvas.lineTo(end.x, end.y);
        break;
    case Shape::Ellipse:
        canvas.ellipse(anchor.x, anchor.y, end.x, end.y);
        break;
    case Shape::Rectangle:
        canvas.rectangle(anchor.x, anchor.y, end.x, end.y);
        break;
    }
}

// QPainter's boxes include their right column and bottom row; ours exclude
// them, hence the width and height less one.
void drawQPainter(QPainter& painter, Shape shape, Point anchor, Point end)
{
    if (shape == Shape::Line) {
        painter.drawLine(QPoint(anchor.x, anchor.y), QPoint(end.x, end.y));
        return;
    }
    const Box b = boxFromCorners(anchor.x, anchor.y, end.x, end.y);
    const QRect r(static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.width() - 1),
                  static_cast<int>(b.height() - 1));
    if (shape == Shape::Ellipse)
        painter.drawEllipse(r);
    else
        painter.drawRect(r);
}

// A picture as the window prepares it: black inside, white XOR pen.
struct Prepared {
    Picture picture{PictureWidth, PictureHeight};
    Canvas canvas{picture};
    int changes = 0;

    explicit Prepared(int penWidth)
    {
        preparePicture(canvas);
        canvas.setPenWidth(penWidth);
        // The window's listener only marks the control dirty; count, as cheaply.
        canvas.setChangeListener([this] { ++changes; });
    }
};

// The indices of the pixels that our figure changes on a prepared picture.
std::vector<std::uint32_t> changedPixels(Shape shape, int penWidth, Point anchor, Point end)
{
    Prepared p(penWidth);
    const std::size_t count = std::size_t{PictureWidth} * PictureHeight;
    const std::vector<StoredPixel> before(p.picture.data(), p.picture.data() + count);
    drawPennalo(p.canvas, shape, anchor, end);
    std::vector<std::uint32_t> changed;
    for (std::size_t i = 0; i < count; ++i)
        if (p.picture.data()[i] != before[i])
            changed.push_back(static_cast<std::uint32_t>(i));
    return changed;
}

// The pixels that each of a movement's two figures changes.
using PixelLists = std::array<std::vector<std::uint32_t>, 2>;

PixelLists changedLists(Shape shape, int penWidth, const Movement& m)
{
    return {changedPixels(shape, penWidth, m.anchor, m.ends[0]), changedPixels(shape, penWidth, m.anchor, m.ends[1])};
}

double pixelCount(const PixelLists& lists)
{
    return static_cast<double>(lists[0].size() + lists[1].size());
}

// One movement: the figure at ends[current] drawn again, which erases it, then
// the other one; current follows the figure on the picture.
void movePennalo(Prepared& p, Shape shape, const Movement& m, int& current)
{
    drawPennalo(p.canvas, shape, m.anchor, m.ends[current]);
    current ^= 1;
    drawPennalo(p.canvas, shape, m.anchor, m.ends[current]);
}

void pennaloMovement(benchmark::State& state, Shape shape, int penWidth, const Movement& m)
{
    Prepared p(penWidth);
    drawPennalo(p.canvas, shape, m.anchor, m.ends[0]);
    int current = 0;
    for (auto _ : state) {
        movePennalo(p, shape, m, current);
        benchmark::DoNotOptimize(p.picture.data());
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(p.changes);
    setCounters(state, pixelCount(changedLists(shape, penWidth, m)));
}

void setUpXor(QPainter& painter, int penWidth)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Round ends and corners, like our wide pens.
    painter.setPen(QPen(QColor(Qt::white), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A black brush would change nothing under XOR; leave the interior alone.
    painter.setBrush(Qt::NoBrush);
}

QImage blackImage()
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// How many pixels QPainter's figure changes, to show that both sides draw
// figures of about the same size.
std::size_t qpainterPixels(Shape shape, int penWidth, Point anchor, Point end)
{
    QImage image = blackImage();
    {
        QPainter painter(&image);
        setUpXor(painter, penWidth);
        drawQPainter(painter, shape, anchor, end);
    }
    std::size_t changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            changed += (line[x] & 0xFFFFFF) != 0;
    }
    return changed;
}

void qpainterMovement(benchmark::State& state, Shape shape, int penWidth, const Movement& m)
{
    QImage image = blackImage();
    QPainter painter(&image);
    setUpXor(painter, penWidth);
    drawQPainter(painter, shape, m.anchor, m.ends[0]);
    int current = 0;
    for (auto _ : state) {
        drawQPainter(painter, shape, m.anchor, m.ends[current]);
        current ^= 1;
        drawQPainter(painter, shape, m.anchor, m.ends[current]);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    painter.end();
    setCounters(state, static_cast<double>(qpainterPixels(shape, penWidth, m.anchor, m.ends[0]) +
                                           qpainterPixels(shape, penWidth, m.anchor, m.ends[1])));
}

void xorList(StoredPixel* pixels, const std::vector<std::uint32_t>& list)
{
    constexpr StoredPixel white = 0x00FFFFFF;
    for (const std::uint32_t i : list)
        pixels[i] ^= white;
}

// The same movement as the floor makes it, from the lists.
void moveFloor(StoredPixel* pixels, const PixelLists& lists, int& current)
{
    xorList(pixels, lists[current]);
    current ^= 1;
    xorList(pixels, lists[current]);
}

void floorMovement(benchmark::State& state, Shape shape, int penWidth, const Movement& m)
{
    const PixelLists lists = changedLists(shape, penWidth, m);
    Prepared p(penWidth);
    xorList(p.picture.data(), lists[0]);
    int current = 0;
    for (auto _ : state) {
        moveFloor(p.picture.data(), lists, current);
        benchmark::DoNotOptimize(p.picture.data());
        benchmark::ClobberMemory();
    }
    setCounters(state, pixelCount(lists));
}

// Pennalo and the floor by turns on one picture, each for a stretch of about
// 20 us, and the ratio of the two stretches of every turn: the machine's speed,
// which other guests of a shared host change from one second to the next,
// cancels out of the ratio. Both make the same pixel changes, so they share
// the picture and which figure is on it; who goes first alternates.
void pairedMovement(benchmark::State& state, Shape shape, int penWidth, const Movement& m)
{
    const PixelLists lists = changedLists(shape, penWidth, m);
    Prepared p(penWidth);
    drawPennalo(p.canvas, shape, m.anchor, m.ends[0]);
    int current = 0;
    auto pennalo = [&] { movePennalo(p, shape, m, current); };
    auto floor = [&] { moveFloor(p.picture.data(), lists, current); };
    using Clock = std::chrono::steady_clock;
    auto stretch = [&](auto& movement, int count) {
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            movement();
            benchmark::DoNotOptimize(p.picture.data());
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // Movements a stretch: the floor's at least 20 us, where Pennalo's stays
    // under a millisecond (a figure near the ends of the 32-bit range changes
    // no pixel, and its floor is next to nothing).
    int count = 1;
    while (count < (1 << 20) && stretch(floor, count) < 20e-6 && stretch(pennalo, count) < 1e-3)
        count *= 2;
    std::vector<double> ratios;
    bool pennaloFirst = true;
    for (auto _ : state) {
        double ours = 0, theirs = 0;
        if (pennaloFirst) {
            ours = stretch(pennalo, count);
            theirs = stretch(floor, count);
        } else {
            theirs = stretch(floor, count);
            ours = stretch(pennalo, count);
        }
        pennaloFirst = !pennaloFirst;
        ratios.push_back(ours / theirs);
    }
    double median = 0;
    if (!ratios.empty()) {
        auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
        std::nth_element(ratios.begin(), middle, ratios.end());
        median = *middle;
    }
    setCounters(state, pixelCount(lists), median);
}

void pictureCopy(benchmark::State& state)
{
    Picture from(PictureWidth, PictureHeight);
    Picture to(PictureWidth, PictureHeight);
    const std::size_t bytes = std::size_t{PictureWidth} * PictureHeight * sizeof(StoredPixel);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    setCounters(state, static_cast<double>(PictureWidth) * PictureHeight);
}

template <typename Fn>
void add(const std::string& name, Fn fn, Shape shape, int penWidth, const Movement& m)
{
    // Wall-clock time: QPainter may hand work to other threads and wait.
    benchmark::RegisterBenchmark(name.c_str(), fn, shape, penWidth, std::cref(m))->UseRealTime();
}

std::string rowName(const char* kind, Shape shape, int penWidth, const Movement& m)
{
    return std::string(kind) + "/" + shapeName(shape) + "/w" + std::to_string(penWidth) + "/" + m.name;
}

void registerAll()
{
    for (const Movement* m : {&Small, &Large})
        for (Shape shape : {Shape::Line, Shape::Ellipse, Shape::Rectangle})
            for (int w = 1; w <= 4; ++w) {
                add(rowName("pennalo", shape, w, *m), pennaloMovement, shape, w, *m);
                add(rowName("qpainter", shape, w, *m), qpainterMovement, shape, w, *m);
                add(rowName("floor", shape, w, *m), floorMovement, shape, w, *m);
                add(rowName("paired", shape, w, *m), pairedMovement, shape, w, *m);
            }
    for (Shape shape : {Shape::Line, Shape::Ellipse, Shape::Rectangle})
        for (int w = 1; w <= 4; ++w) {
            add(rowName("pennalo", shape, w, Dot), pennaloMovement, shape, w, Dot);
            add(rowName("floor", shape, w, Dot), floorMovement, shape, w, Dot);
        }
    // QPainter is left out here: its coordinates are not meant for this range.
    for (const Movement* m : {&Huge, &Corner, &Flat})
        for (Shape shape : {Shape::Ellipse, Shape::Rectangle})
            for (int w : {1, 4}) {
                add(rowName("pennalo", shape, w, *m), pennaloMovement, shape, w, *m);
                add(rowName("floor", shape, w, *m), floorMovement, shape, w, *m);
                add(rowName("paired", shape, w, *m), pairedMovement, shape, w, *m);
            }
    benchmark::RegisterBenchmark("copy/picture", pictureCopy)->UseRealTime();
}

}  // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
