// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes Pennalo's icon theme entry: PNGs at 16, 24, 32, 48, 64, 128 and 256
// pixels and a scalable SVG, all of the window's icon design.
//
//   pennalo_make_icons OUTDIR NAME
//
// writes OUTDIR/<N>x<N>/apps/NAME.png and OUTDIR/scalable/apps/NAME.svg.
//
// No size is another size scaled by a filter. 32 pixels is the window's own
// icon; 16 and 24 are drawn by hand on their grids. From 48 pixels up the
// design is described once, in the 32-unit space of the window's icon, and
// drawn at each size on that size's pixel grid: the frame and the boxes snap
// their edges to whole pixels and every outline is a whole number of pixels
// thick, so straight edges stay sharp; only the ellipse, the line and the
// pencil, which have no straight pixel edges, are smoothed. The SVG is the
// same description without snapping. The Windows icon file has the same
// description in make_ico.py (the cross build has no Qt): a change here is a
// change there, and the Windows stage compares the two drawings.
#include "pennalo-32.xpm"
#include "pennalo-16.xpm"
#include "pennalo-24.xpm"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The window icon's colours.
const QColor Grey(0x80, 0x80, 0x80);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Olive(0x80, 0x80, 0x00);
const QColor Black(0, 0, 0);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Red(0xFF, 0, 0);
const QColor Green(0, 0xFF, 0);
const QColor Yellow(0xFF, 0xFF, 0);

// What the design is drawn with: the PNG painter or the SVG writer.
class Surface {
public:
    virtual ~Surface() = default;
    virtual void box(const QRectF& r, const QColor& c) = 0;
    virtual void ellipse(const QRectF& r, const QColor& c) = 0;
    virtual void polygon(const QPolygonF& p, const QColor& c) = 0;
};

class ImageSurface : public Surface {
public:
    explicit ImageSurface(QImage& image) : painter_(&image) {}
    void box(const QRectF& r, const QColor& c) override
    {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.fillRect(r, c);
    }
    void ellipse(const QRectF& r, const QColor& c) override { smooth(c).drawEllipse(r); }
    void polygon(const QPolygonF& p, const QColor& c) override { smooth(c).drawPolygon(p); }

private:
    QPainter& smooth(const QColor& c)
    {
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(c);
        return painter_;
    }
    QPainter painter_;
};

class SvgSurface : public Surface {
public:
    explicit SvgSurface(QTextStream& out) : out_(out) {}
    void box(const QRectF& r, const QColor& c) override
    {
        out_ << "  <rect x=\"" << r.x() << "\" y=\"" << r.y() << "\" width=\"" << r.width() << "\" height=\""
             << r.height() << "\" fill=\"" << c.name() << "\"/>\n";
    }
    void ellipse(const QRectF& r, const QColor& c) override
    {
        out_ << "  <ellipse cx=\"" << r.center().x() << "\" cy=\"" << r.center().y() << "\" rx=\"" << r.width() / 2
             << "\" ry=\"" << r.height() / 2 << "\" fill=\"" << c.name() << "\"/>\n";
    }
    void polygon(const QPolygonF& p, const QColor& c) override
    {
        out_ << "  <polygon points=\"";
        for (qsizetype i = 0; i < p.size(); ++i)
            out_ << (i ? " " : "") << p[i].x() << "," << p[i].y();
        out_ << "\" fill=\"" << c.name() << "\"/>\n";
    }

private:
    QTextStream& out_;
};

// Design units (the 32-pixel icon's pixels) to the target's units. On a pixel
// grid, edges snap to whole pixels and an outline is at least one pixel.
struct Grid {
    double scale;
    bool snap;

    double edge(double v) const { return snap ? std::round(v * scale) : v * scale; }
    double outline() const { return snap ? std::max(1.0, std::round(scale)) : scale; }
    QRectF box(double left, double top, double right, double bottom) const
    {
        return QRectF(QPointF(edge(left), edge(top)), QPointF(edge(right), edge(bottom)));
    }
    QPointF point(double x, double y) const { return QPointF(x * scale, y * scale); }
};

QRectF inset(const QRectF& r, double by) { return r.adjusted(by, by, -by, -by); }

// A band of the pencil: from `from` to `to` along its axis, between `near` and
// `far` across it (negative towards the upper left), each in design units.
QPolygonF pencilBand(const Grid& g, double from, double to, double nearFrom, double farFrom, double nearTo,
                     double farTo)
{
    // The pencil lies at 45 degrees, its point on the frame's lower edge and
    // its end beyond the frame's right edge, as on the window's icon.
    const QPointF point(16.4, 28.6);
    const QPointF along(std::sqrt(0.5), -std::sqrt(0.5));
    const QPointF across(std::sqrt(0.5), std::sqrt(0.5));
    auto at = [&](double a, double c) {
        const QPointF p = point + along * a + across * c;
        return g.point(p.x(), p.y());
    };
    return QPolygonF({at(from, nearFrom), at(to, nearTo), at(to, farTo), at(from, farFrom)});
}

void drawDesign(Surface& s, const Grid& g)
{
    const double line = g.outline();

    // The picture in its frame: grey border, white edge at the top and the left.
    const QRectF frame = g.box(0, 1, 30, 29);
    s.box(frame, Grey);
    const QRectF lit = inset(frame, line);
    s.box(lit, White);
    s.box(QRectF(lit.topLeft() + QPointF(line, line), lit.bottomRight()), Black);

    // The three figures: a red rectangle, a green ellipse, a white line.
    const QRectF rectangle = g.box(4, 5, 15, 14);
    s.box(rectangle, Red);
    s.box(inset(rectangle, line), Black);
    const QRectF ellipse = g.box(13, 15, 26, 24);
    s.ellipse(ellipse, Green);
    s.ellipse(inset(ellipse, line), Black);
    const QPointF from = g.point(5.0, 24.8);
    const QPointF to = g.point(14.0, 20.3);
    const QPointF normal = QPointF(to.y() - from.y(), from.x() - to.x()) / std::hypot(to.x() - from.x(), to.y() - from.y())
                           * (line / 2);
    s.polygon(QPolygonF({from + normal, to + normal, to - normal, from - normal}), White);

    // The pencil: lead, sharpened wood, yellow body with its shaded side, metal end.
    constexpr double half = 1.1;
    constexpr double length = 21.6;
    s.polygon(pencilBand(g, 0, 1.1, 0, 0, -0.45, 0.45), Black);
    s.polygon(pencilBand(g, 1.1, 3.2, -0.45, 0.45, -half, half), Silver);
    s.polygon(pencilBand(g, 1.1, 3.2, -0.45, -0.05, -half, -0.15), Grey);
    s.polygon(pencilBand(g, 3.2, length - 1.6, -half, half, -half, half), Yellow);
    s.polygon(pencilBand(g, 3.2, length - 1.6, 0.35, half, 0.35, half), Olive);
    s.polygon(pencilBand(g, length - 1.6, length, -half, half, -half, half), Silver);
}

bool save(const QImage& image, const QString& outDir, int size, const QString& name)
{
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
    QDir().mkpath(dir);
    const QString path = QStringLiteral("%1/%2.png").arg(dir, name);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.width() != size || argb.height() != size || !argb.save(path, "PNG")) {
        std::fprintf(stderr, "pennalo_make_icons: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeSvg(const QString& outDir, const QString& name)
{
    const QString dir = outDir + QStringLiteral("/scalable/apps");
    QDir().mkpath(dir);
    QFile file(QStringLiteral("%1/%2.svg").arg(dir, name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "pennalo_make_icons: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n";
    SvgSurface surface(out);
    drawDesign(surface, Grid{1.0, false});
    out << "</svg>\n";
    out.flush();
    return file.flush() && out.status() == QTextStream::Ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pennalo_make_icons OUTDIR NAME\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);

    bool ok = save(QImage(pennaloIcon16), outDir, 16, name) && save(QImage(pennaloIcon24), outDir, 24, name)
              && save(QImage(pennaloIcon), outDir, 32, name);
    for (const int size : {48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            ImageSurface surface(image);
            drawDesign(surface, Grid{size / 32.0, true});
        }
        ok = ok && save(image, outDir, size, name);
    }
    ok = ok && writeSvg(outDir, name);
    return ok ? 0 : 1;
}
