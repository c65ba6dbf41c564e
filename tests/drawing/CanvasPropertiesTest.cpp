// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Properties that follow from the pixel rules, checked over many random figures.

#include "TestPictures.h"

#include "drawing/WidePen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>
#include <random>

namespace {

enum class Shape { Line, Ellipse, Rectangle };
constexpr std::array<Shape, 3> shapes = {Shape::Line, Shape::Ellipse, Shape::Rectangle};

const char* name(Shape s)
{
    return s == Shape::Line ? "line" : s == Shape::Ellipse ? "ellipse" : "rectangle";
}

void draw(Canvas& c, Shape s, int x1, int y1, int x2, int y2)
{
    switch (s) {
    case Shape::Line:
        c.moveTo(x1, y1);
        c.lineTo(x2, y2);
        break;
    case Shape::Ellipse:
        c.ellipse(x1, y1, x2, y2);
        break;
    case Shape::Rectangle:
        c.rectangle(x1, y1, x2, y2);
        break;
    }
}

struct Figure {
    Shape shape;
    int width;
    int x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& os, const Figure& f)
{
    return os << name(f.shape) << " width " << f.width << " (" << f.x1 << ", " << f.y1 << ")-(" << f.x2 << ", "
              << f.y2 << ")";
}

// Random figures around and across a picture of the given size, some far outside it.
class Figures {
public:
    explicit Figures(unsigned seed) : random_(seed) {}
    Figure next(int w, int h)
    {
        std::uniform_int_distribution<int> kind(0, 9);
        auto coordinate = [&](int size) {
            if (kind(random_) == 0)
                return std::uniform_int_distribution<int>(-100000, 100000)(random_);
            return std::uniform_int_distribution<int>(-8, size + 8)(random_);
        };
        Figure f;
        f.shape = shapes[std::uniform_int_distribution<int>(0, 2)(random_)];
        f.width = std::uniform_int_distribution<int>(1, 4)(random_);
        f.x1 = coordinate(w);
        f.y1 = coordinate(h);
        f.x2 = coordinate(w);
        f.y2 = coordinate(h);
        return f;
    }

private:
    std::mt19937 random_;
};

// The most pixels an operation may change: the figure's box (a line's with
// both ends) widened by how far the pen reaches beyond it, cut to a w x h
// picture; empty when nothing of it is left.
TRect figureBound(const Figure& f, int w, int h)
{
    const int margin = f.width == 1 ? 0 : WidePen(f.width).margin();
    Box box = boxFromCorners(f.x1, f.y1, f.x2, f.y2);
    if (f.shape == Shape::Line) {
        ++box.right;
        ++box.bottom;
    } else if (box.empty()) {
        return TRect{};
    }
    const auto cut = [](std::int64_t v, std::int64_t lo, std::int64_t hi) {
        return static_cast<std::int32_t>(std::clamp(v, lo, hi));
    };
    const TRect bound{cut(box.left - margin, 0, w), cut(box.top - margin, 0, h), cut(box.right + margin, 0, w),
                      cut(box.bottom + margin, 0, h)};
    return bound.Left < bound.Right && bound.Top < bound.Bottom ? bound : TRect{};
}

bool inside(const TRect& r, int x, int y)
{
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

Board xorBoard(int w, int h, TColor background, TColor pen, int width)
{
    Board b(w, h, background);
    b.canvas.setPenColor(pen);
    b.canvas.setPenMode(PenMode::pmXor);
    b.canvas.setPenWidth(width);
    return b;
}

}  // namespace

TEST(CanvasProperties, DrawingTwiceInXorModeRestoresThePicture)
{
    Figures figures(1);
    for (int i = 0; i < 600; ++i) {
        const Figure f = figures.next(48, 40);
        Board b = xorBoard(48, 40, clBlack, 0x12A4F0, f.width);
        // A picture with something on it, so a pixel changed twice by other values shows.
        b.canvas.setPenMode(PenMode::pmCopy);
        b.canvas.rectangle(3, 3, 30, 20);
        b.canvas.setPenMode(PenMode::pmXor);
        Board before = xorBoard(48, 40, clBlack, 0x12A4F0, f.width);
        std::copy(b.picture.data(), b.picture.data() + 48 * 40, before.picture.data());

        draw(b.canvas, f.shape, f.x1, f.y1, f.x2, f.y2);
        draw(b.canvas, f.shape, f.x1, f.y1, f.x2, f.y2);
        ASSERT_TRUE(samePixels(b.picture, before.picture)) << f;
    }
}

TEST(CanvasProperties, CornerOrderMakesNoDifference)
{
    Figures figures(2);
    for (int i = 0; i < 400; ++i) {
        Figure f = figures.next(40, 30);
        if (f.shape == Shape::Line)
            continue;
        Board reference = xorBoard(40, 30, clBlack, clWhite, f.width);
        draw(reference.canvas, f.shape, f.x1, f.y1, f.x2, f.y2);
        const int orders[][4] = {{f.x2, f.y2, f.x1, f.y1}, {f.x1, f.y2, f.x2, f.y1}, {f.x2, f.y1, f.x1, f.y2}};
        for (const auto& o : orders) {
            Board other = xorBoard(40, 30, clBlack, clWhite, f.width);
            draw(other.canvas, f.shape, o[0], o[1], o[2], o[3]);
            ASSERT_TRUE(samePixels(reference.picture, other.picture)) << f;
        }
    }
}

// A picture is a window on an unbounded plane: drawing on a small picture gives
// exactly the crop of a larger one drawn with shifted coordinates, also when the
// shift is large.
TEST(CanvasProperties, SmallPictureEqualsCropOfLargerOne)
{
    Figures figures(3);
    const int shifts[][2] = {{7, 5}, {13, 0}, {0, 21}};
    for (int i = 0; i < 300; ++i) {
        const Figure f = figures.next(30, 24);
        Board small = xorBoard(30, 24, clBlack, clWhite, f.width);
        draw(small.canvas, f.shape, f.x1, f.y1, f.x2, f.y2);
        for (const auto& s : shifts) {
            Board large = xorBoard(30 + 2 * s[0], 24 + 2 * s[1], clBlack, clWhite, f.width);
            draw(large.canvas, f.shape, f.x1 + s[0], f.y1 + s[1], f.x2 + s[0], f.y2 + s[1]);
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 30; ++x)
                    ASSERT_EQ(small.picture.pixel(x, y), large.picture.pixel(x + s[0], y + s[1])) << f << " at " << x << "," << y;
        }
    }
}

// In copy mode every covered pixel takes the pen or the brush colour; in XOR mode
// on black a pixel changed twice, or by both, would come out otherwise. Equal
// results mean outline and interior never share a pixel and no pixel changes twice.
TEST(CanvasProperties, EachPixelChangesAtMostOnce)
{
    Figures figures(4);
    for (int i = 0; i < 600; ++i) {
        const Figure f = figures.next(40, 32);
        Board copy(40, 32);
        copy.canvas.setPenColor(clRed);
        copy.canvas.setBrushColor(clBlue);
        copy.canvas.setPenWidth(f.width);
        draw(copy.canvas, f.shape, f.x1, f.y1, f.x2, f.y2);
        Board xored = xorBoard(40, 32, clBlack, clRed, f.width);
        xored.canvas.setBrushColor(clBlue);
        draw(xored.canvas, f.shape, f.x1, f.y1, f.x2, f.y2);
        ASSERT_TRUE(samePixels(copy.picture, xored.picture)) << f;
    }
}

// An operation changes no pixel beyond its figure's box widened by the pen's
// reach, and its changed region stays within that too, so a control that
// repaints the region repaints no more than the figure's box.
TEST(CanvasProperties, ChangesStayWithinTheFiguresBox)
{
    Figures figures(5);
    for (int i = 0; i < 600; ++i) {
        const Figure f = figures.next(40, 32);
        Board b = xorBoard(40, 32, clBlack, clWhite, f.width);
        draw(b.canvas, f.shape, f.x1, f.y1, f.x2, f.y2);
        const TRect bound = figureBound(f, 40, 32);
        for (const TRect& block : b.canvas.changedRegion())
            ASSERT_TRUE(block.Left >= bound.Left && block.Top >= bound.Top && block.Right <= bound.Right
                        && block.Bottom <= bound.Bottom)
                << f << ": a block beyond the figure's box";
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_TRUE(inside(bound, x, y) || b.picture.pixel(x, y) == clBlack) << f << " changed " << x << "," << y;
    }
    Board b(10, 10);
    b.canvas.fillRect(TRect{-5, 3, 4, 50});
    EXPECT_EQ(b.canvas.changedRegion(), (std::vector<TRect>{TRect{0, 3, 4, 10}}));
    b.canvas.fillRect(TRect{20, 20, 30, 30});
    EXPECT_TRUE(b.canvas.changedRegion().empty());
}

namespace {

// Whether the changed region holds every pixel that differs between the
// picture and a copy taken before the operation; its blocks lie within bound
// and are not empty. Returns the region's pixels, overlaps counted twice.
std::vector<TColor> pixels(const Picture& p)
{
    std::vector<TColor> out;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            out.push_back(p.pixel(x, y));
    return out;
}

long long regionHoldsChange(Canvas& canvas, const TRect& bound, const std::vector<TColor>& before,
                            const Picture& after, std::string& fault)
{
    const std::vector<TRect>& blocks = canvas.changedRegion();
    long long count = 0;
    for (const TRect& b : blocks) {
        if (b.Left < bound.Left || b.Top < bound.Top || b.Right > bound.Right || b.Bottom > bound.Bottom
            || b.Left >= b.Right || b.Top >= b.Bottom) {
            fault = "a block beyond the figure's box, or empty";
            return -1;
        }
        count += static_cast<long long>(b.Right - b.Left) * (b.Bottom - b.Top);
    }
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x) {
            if (after.pixel(x, y) == before[static_cast<std::size_t>(y) * after.Width() + x])
                continue;
            const bool held =
                std::any_of(blocks.begin(), blocks.end(), [&](const TRect& b) { return inside(b, x, y); });
            if (!held) {
                fault = "changed " + std::to_string(x) + "," + std::to_string(y) + " outside the region";
                return -1;
            }
        }
    return count;
}

}  // namespace

// The changed region holds every pixel an operation changed, so a control
// that repaints only the region shows the whole change: random figures around
// the edges, in XOR mode with a black brush (whose interior stays) and in copy
// mode (whose interior is filled).
TEST(CanvasProperties, ChangedRegionHoldsEveryChangedPixel)
{
    Figures figures(6);
    for (int i = 0; i < 1200; ++i) {
        const Figure f = figures.next(40, 32);
        const bool copyMode = i % 2 == 1;
        Board b = xorBoard(40, 32, clBlack, clWhite, f.width);
        if (copyMode) {
            b.canvas.setPenMode(PenMode::pmCopy);
            b.canvas.setBrushColor(clBlue);
        }
        const std::vector<TColor> before = pixels(b.picture);
        // A listener reads the region when it is told of the change.
        std::vector<TRect> told;
        b.canvas.setChangeListener([&] { told = b.canvas.changedRegion(); });
        draw(b.canvas, f.shape, f.x1, f.y1, f.x2, f.y2);
        std::string fault;
        ASSERT_GE(regionHoldsChange(b.canvas, figureBound(f, 40, 32), before, b.picture, fault), 0)
            << f << (copyMode ? " copy: " : " xor: ") << fault;
        ASSERT_EQ(told, b.canvas.changedRegion()) << f;
    }
}

// Across a picture the size of the window's, the region follows the outline:
// every changed pixel in it, and far fewer pixels than the figure's box.
TEST(CanvasProperties, ChangedRegionFollowsTheOutline)
{
    struct Case {
        Shape shape;
        int width;
        int x1, y1, x2, y2;
        double atMost;  // of the box's pixels
        bool copy = false;  // copy mode with a blue brush, which fills the interior
    };
    const Case cases[] = {
        {Shape::Line, 1, 10, 10, 590, 350, 0.35},      {Shape::Line, 4, 590, 10, 10, 350, 0.4},
        {Shape::Line, 1, 100, 0, 140, 368, 0.6},       {Shape::Line, 2, -300, -200, 900, 500, 0.35},
        {Shape::Rectangle, 1, 10, 10, 590, 350, 0.1},  {Shape::Rectangle, 4, -5, -5, 620, 380, 0.1},
        {Shape::Ellipse, 1, 10, 10, 590, 350, 0.35},   {Shape::Ellipse, 3, -100, 20, 700, 340, 0.4},
        {Shape::Rectangle, 1, 10, 10, 590, 350, 1.0, true}, {Shape::Ellipse, 2, 10, 10, 590, 350, 1.0, true},
    };
    for (const Case& c : cases) {
        const Figure f{c.shape, c.width, c.x1, c.y1, c.x2, c.y2};
        Board b = xorBoard(609, 369, clBlack, clWhite, c.width);
        if (c.copy) {
            b.canvas.setPenMode(PenMode::pmCopy);
            b.canvas.setBrushColor(clBlue);
        }
        const std::vector<TColor> before = pixels(b.picture);
        draw(b.canvas, c.shape, c.x1, c.y1, c.x2, c.y2);
        std::string fault;
        const TRect bound = figureBound(f, 609, 369);
        const long long count = regionHoldsChange(b.canvas, bound, before, b.picture, fault);
        ASSERT_GE(count, 0) << f << ": " << fault;
        const double box = static_cast<double>(bound.Right - bound.Left) * (bound.Bottom - bound.Top);
        EXPECT_LE(static_cast<double>(count), c.atMost * box) << f << ": " << b.canvas.changedRegion().size() << " blocks";
    }
}

namespace {

// The outline of an ellipse drawn with a one-pixel pen on a picture with room around it.
std::vector<std::vector<bool>> ellipseOutline(int boxWidth, int boxHeight, int x0, int y0, int w, int h)
{
    Board b = xorBoard(w, h, clBlack, clWhite, 1);
    b.canvas.ellipse(x0, y0, x0 + boxWidth, y0 + boxHeight);
    std::vector<std::vector<bool>> on(h, std::vector<bool>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            on[y][x] = b.picture.pixel(x, y) != clBlack;
    return on;
}

}  // namespace

TEST(CanvasProperties, EllipseIsASymmetricClosedCurveTouchingItsBox)
{
    std::mt19937 random(5);
    for (int i = 0; i < 400; ++i) {
        const int bw = std::uniform_int_distribution<int>(1, 60)(random);
        const int bh = std::uniform_int_distribution<int>(1, 60)(random);
        const int x0 = 2, y0 = 2, w = bw + 4, h = bh + 4;
        const auto on = ellipseOutline(bw, bh, x0, y0, w, h);
        const std::string what = std::to_string(bw) + "x" + std::to_string(bh);

        bool left = false, right = false, top = false, bottom = false;
        int count = 0;
        std::pair<int, int> start{-1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!on[y][x])
                    continue;
                ++count;
                start = {x, y};
                ASSERT_TRUE(x >= x0 && x < x0 + bw && y >= y0 && y < y0 + bh) << what;
                // Mirror images about both centre lines are on the curve too.
                ASSERT_TRUE(on[y][2 * x0 + bw - 1 - x]) << what << " at " << x << "," << y;
                ASSERT_TRUE(on[2 * y0 + bh - 1 - y][x]) << what << " at " << x << "," << y;
                left |= x == x0;
                right |= x == x0 + bw - 1;
                top |= y == y0;
                bottom |= y == y0 + bh - 1;
            }
        ASSERT_TRUE(left && right && top && bottom) << what;

        // One 8-connected piece.
        std::vector<std::vector<bool>> seen(h, std::vector<bool>(w));
        std::vector<std::pair<int, int>> stack{start};
        seen[start.second][start.first] = true;
        int reached = 0;
        while (!stack.empty()) {
            auto [x, y] = stack.back();
            stack.pop_back();
            ++reached;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && on[ny][nx] && !seen[ny][nx]) {
                        seen[ny][nx] = true;
                        stack.push_back({nx, ny});
                    }
                }
        }
        ASSERT_EQ(reached, count) << what;

        // Closed: from outside, stepping to 4-neighbours off the curve never reaches the centre.
        const int cx = x0 + (bw - 1) / 2, cy = y0 + (bh - 1) / 2;
        if (on[cy][cx])
            continue;
        std::vector<std::vector<bool>> outside(h, std::vector<bool>(w));
        stack = {{0, 0}};
        outside[0][0] = true;
        while (!stack.empty()) {
            auto [x, y] = stack.back();
            stack.pop_back();
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : steps) {
                const int nx = x + s[0], ny = y + s[1];
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && !on[ny][nx] && !outside[ny][nx]) {
                    outside[ny][nx] = true;
                    stack.push_back({nx, ny});
                }
            }
        }
        ASSERT_FALSE(outside[cy][cx]) << what;
    }
}

namespace {

// The footprints of the wide pens, '@' on the pixel they are centred on.
const std::vector<std::string> footprints[] = {
    {},
    {},
    {"##",
     "#@"},
    {"###",
     "#@#",
     "###"},
    {".##.",
     "####",
     "##@#",
     ".##."},
};

// The band of a wide line as its footprint stamped on every pixel of the
// one-pixel line and on the end point, which the one-pixel line leaves out:
// both drawn with room around the picture for the footprint to reach in from.
std::vector<std::vector<bool>> stampedLine(int width, int w, int h, int x1, int y1, int x2, int y2)
{
    const int margin = 3;
    Board thin = xorBoard(w + 2 * margin, h + 2 * margin, clBlack, clWhite, 1);
    thin.canvas.moveTo(x1 + margin, y1 + margin);
    thin.canvas.lineTo(x2 + margin, y2 + margin);
    if (x2 >= -margin && x2 < w + margin && y2 >= -margin && y2 < h + margin)
        thin.picture.setPixel(x2 + margin, y2 + margin, clWhite);
    const std::vector<std::string>& footprint = footprints[width];
    int centreX = 0, centreY = 0;
    for (int fy = 0; fy < width; ++fy)
        for (int fx = 0; fx < width; ++fx)
            if (footprint[fy][fx] == '@')
                centreX = fx, centreY = fy;
    std::vector<std::vector<bool>> on(h, std::vector<bool>(w));
    for (int y = -margin; y < h + margin; ++y)
        for (int x = -margin; x < w + margin; ++x) {
            if (thin.picture.pixel(x + margin, y + margin) != clWhite)
                continue;
            for (int fy = 0; fy < width; ++fy)
                for (int fx = 0; fx < width; ++fx) {
                    const int px = x + fx - centreX, py = y + fy - centreY;
                    if (footprint[fy][fx] != '.' && px >= 0 && px < w && py >= 0 && py < h)
                        on[py][px] = true;
                }
        }
    return on;
}

}  // namespace

// The wide pen takes a line's rows one after another from its walk, in either
// direction along both axes, cut to the picture at any distance.
TEST(CanvasProperties, WideLineIsTheFootprintAlongTheOnePixelLine)
{
    const int w = 40, h = 30;
    struct Line {
        const char* name;
        int x1, y1, x2, y2;
    };
    std::vector<Line> lines = {
        {"shallow, right and down", 3, 4, 35, 20},
        {"shallow, left and up", 35, 20, 3, 4},
        {"shallow, left and down", 36, 2, 1, 27},
        {"steep, down and right", 5, 1, 14, 28},
        {"steep, up and left", 14, 28, 5, 1},
        {"horizontal, leftwards", 30, 10, 2, 10},
        {"vertical, upwards", 7, 25, 7, 3},
        {"diagonal", 0, 0, 29, 29},
        {"one step", 10, 10, 11, 10},
        {"through the picture from far away", -100000, -70000, 100000, 80000},
        {"along the edge from far away", -50000, 0, 50000, 1},
        {"steep from far away", 20, -90000, 21, 90000},
        {"beyond the corner", -1, -1, -90000, -80000},
        {"32-bit ends", INT32_MIN + 5, INT32_MIN + 5, INT32_MAX - 5, INT32_MAX - 5},
        {"32-bit ends, reversed", INT32_MAX - 5, INT32_MIN + 9, INT32_MIN + 5, INT32_MAX - 9},
    };
    std::mt19937 random(6);
    std::uniform_int_distribution<int> coordinate(-8, 48);
    for (int i = 0; i < 300; ++i)
        lines.push_back({"random", coordinate(random), coordinate(random), coordinate(random), coordinate(random)});
    for (const Line& l : lines) {
        if (l.x1 == l.x2 && l.y1 == l.y2)
            continue;
        for (int width = 2; width <= 4; ++width) {
            Board b = xorBoard(w, h, clBlack, clWhite, width);
            b.canvas.moveTo(l.x1, l.y1);
            b.canvas.lineTo(l.x2, l.y2);
            const auto expected = stampedLine(width, w, h, l.x1, l.y1, l.x2, l.y2);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(b.picture.pixel(x, y) != clBlack, expected[y][x])
                        << l.name << " (" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ") width "
                        << width << " at " << x << "," << y;
        }
    }
}

namespace {

// The pixels of a pen of any width: those whose centres lie within half the
// width of the pen's centre, which is a pixel's centre for an odd width and its
// top-left corner for an even one (the drawn footprints above, for 2 to 4).
bool footprintCovers(int width, int dx, int dy)
{
    const int odd = width % 2;
    const int ex = 2 * dx + 1 - odd, ey = 2 * dy + 1 - odd;
    return ex * ex + ey * ey <= width * width;
}

// A wide rectangle or ellipse in copy mode, as the footprint stamped on every
// pixel of the one-pixel figure with the pen's colour, and the brush on what of
// the one-pixel figure's interior the band leaves; both drawn with room around
// the picture for the footprint to reach in from. 'p' for the pen, 'b' for the
// brush, '.' for the background.
std::vector<std::string> stampedFigure(const Figure& f, int w, int h)
{
    const int margin = f.width / 2 + 1;
    auto shift = [&](int v) { return static_cast<int>(std::min<long long>(v + 0LL + margin, INT32_MAX)); };
    Board thin(w + 2 * margin, h + 2 * margin);
    thin.canvas.setPenColor(clRed);
    thin.canvas.setBrushColor(clBlue);
    draw(thin.canvas, f.shape, shift(f.x1), shift(f.y1), shift(f.x2), shift(f.y2));
    std::vector<std::string> out(h, std::string(w, '.'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (thin.picture.pixel(x + margin, y + margin) == clBlue)
                out[y][x] = 'b';
    for (int y = -margin; y < h + margin; ++y)
        for (int x = -margin; x < w + margin; ++x) {
            if (thin.picture.pixel(x + margin, y + margin) != clRed)
                continue;
            for (int dy = -margin; dy <= margin; ++dy)
                for (int dx = -margin; dx <= margin; ++dx)
                    if (footprintCovers(f.width, dx, dy) && x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                        out[y + dy][x + dx] = 'p';
        }
    return out;
}

}  // namespace

// A wide pen's rectangle and ellipse are the footprint along the one-pixel
// figure, with the brush inside the band: random boxes around and across the
// picture, some far outside it or spanning the 32-bit range, the common widths
// and two others.
TEST(CanvasProperties, WideBoxFigureIsTheFootprintAlongTheOnePixelFigure)
{
    const int w = 36, h = 28;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> kind(0, 11);
    auto coordinate = [&](int size) {
        switch (kind(random)) {
        case 0: return std::uniform_int_distribution<int>(-100000, 100000)(random);
        case 1: return std::uniform_int_distribution<int>(0, 1)(random) ? INT32_MAX - 2 : INT32_MIN + 2;
        default: return std::uniform_int_distribution<int>(-8, size + 8)(random);
        }
    };
    for (int i = 0; i < 1500; ++i) {
        const int widths[] = {2, 3, 4, 5, 8};
        Figure f{i % 2 ? Shape::Ellipse : Shape::Rectangle, widths[i % 5], coordinate(w), coordinate(h), coordinate(w),
                 coordinate(h)};
        Board b(w, h);
        b.canvas.setPenColor(clRed);
        b.canvas.setBrushColor(clBlue);
        b.canvas.setPenWidth(f.width);
        draw(b.canvas, f.shape, f.x1, f.y1, f.x2, f.y2);
        const std::vector<std::string> expected = stampedFigure(f, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TColor pixel = b.picture.pixel(x, y);
                const char seen = pixel == clRed ? 'p' : pixel == clBlue ? 'b' : pixel == clBlack ? '.' : '?';
                ASSERT_EQ(seen, expected[y][x]) << f << " at " << x << "," << y;
            }
    }
}
