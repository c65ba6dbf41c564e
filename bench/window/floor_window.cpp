// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the window benchmarks: the least a Qt 6 Widgets program needs
// to show a window with Pennalo's kinds of controls at Pennalo's places: a
// 609 x 369 picture (black, top row and left column white, painted from a
// QImage as it is), three editable combo boxes with their labels and two
// buttons. No scaling rule, no error box, no dialog.
//
//   floor_window [line | rectangle | ellipse]
//
// With a figure named, the picture draws it as a white XOR rubber band with
// plain loops: a left press fixes the anchor, each movement XORs the figure at
// its old and its new extent and marks only those two blocks for repainting
// (Scribble's way), the next left press leaves it. Nothing else is decided.
#include "ui/Scaling.h"
#include "ui/WindowDescription.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

enum class Figure { None, Line, Rectangle, Ellipse };

class PictureWidget final : public QWidget {
public:
    PictureWidget(QWidget* parent, Figure figure)
        : QWidget(parent), image_(609, 369, QImage::Format_RGB32), figure_(figure)
    {
        image_.fill(Qt::black);
        for (int x = 0; x < image_.width(); ++x)
            image_.setPixel(x, 0, 0xFFFFFFFFu);
        for (int y = 0; y < image_.height(); ++y)
            image_.setPixel(0, y, 0xFFFFFFFFu);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(figure != Figure::None);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.drawImage(event->rect().topLeft(), image_, event->rect());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (figure_ == Figure::None || event->button() != Qt::LeftButton)
            return;
        drawing_ = !drawing_;
        anchor_ = last_ = event->position().toPoint();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!drawing_)
            return;
        const QPoint to = event->position().toPoint();
        xorFigure(last_);
        xorFigure(to);
        update(bounds(last_));
        update(bounds(to));
        last_ = to;
    }

private:
    void xorPixel(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height())
            reinterpret_cast<quint32*>(image_.scanLine(y))[x] ^= 0xFFFFFFu;
    }

    // A one-pixel line without its end point, or a rectangle's outline with
    // its larger column and row left out, from the anchor to `to`.
    void xorFigure(QPoint to)
    {
        if (figure_ == Figure::Line) {
            int x = anchor_.x(), y = anchor_.y();
            const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
            const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
            int error = dx + dy;
            while (x != to.x() || y != to.y()) {
                xorPixel(x, y);
                const int twice = 2 * error;
                if (twice >= dy) {
                    error += dy;
                    x += sx;
                }
                if (twice <= dx) {
                    error += dx;
                    y += sy;
                }
            }
            return;
        }
        const int left = std::min(anchor_.x(), to.x()), right = std::max(anchor_.x(), to.x()) - 1;
        const int top = std::min(anchor_.y(), to.y()), bottom = std::max(anchor_.y(), to.y()) - 1;
        if (right < left || bottom < top)
            return;
        if (figure_ == Figure::Ellipse) {
            xorEllipse(left, top, right, bottom);
            return;
        }
        for (int x = left; x <= right; ++x) {
            xorPixel(x, top);
            if (bottom != top)
                xorPixel(x, bottom);
        }
        for (int y = top + 1; y < bottom; ++y) {
            xorPixel(left, y);
            if (right != left)
                xorPixel(right, y);
        }
    }

    // The ellipse in the box, row by row: each half of a row XORs the columns
    // from its own edge to where the next row nearer the middle begins, so
    // the outline is closed and no pixel is XORed twice.
    void xorEllipse(int left, int top, int right, int bottom)
    {
        const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
        const double a = (right - left) / 2.0 + 0.5, b = (bottom - top) / 2.0 + 0.5;
        auto half = [&](int y) {
            const double d = (y - cy) / b;
            return d * d >= 1 ? -1.0 : a * std::sqrt(1 - d * d);
        };
        for (int y = top; y <= bottom; ++y) {
            const double h = half(y);
            const double nearer = y < cy ? half(y + 1) : y > cy ? half(y - 1) : h;
            const int outer = static_cast<int>(cx - h + 0.5), inner = static_cast<int>(cx - nearer + 0.5);
            const int from = std::max(outer, left), to = std::max({inner - 1, from, left});
            const int mirror = left + right;
            for (int x = from; x <= to && x <= mirror - x; ++x) {
                xorPixel(x, y);
                if (mirror - x != x)
                    xorPixel(mirror - x, y);
            }
        }
    }

    QRect bounds(QPoint to) const { return QRect(anchor_, to).normalized(); }

    QImage image_;
    Figure figure_;
    bool drawing_ = false;
    QPoint anchor_;
    QPoint last_;
};

QComboBox* list(QWidget* parent, int x, int width, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->addItems(items);
    c->setGeometry(x, 416, width, 21);
    return c;
}

QLabel* label(QWidget* parent, int x, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->move(x, 400);
    l->adjustSize();
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    const Figure figure = argc < 2                              ? Figure::None
                          : std::strcmp(argv[1], "line") == 0      ? Figure::Line
                          : std::strcmp(argv[1], "rectangle") == 0 ? Figure::Rectangle
                          : std::strcmp(argv[1], "ellipse") == 0   ? Figure::Ellipse
                                                                   : Figure::None;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    // The program's font request, so that both pay for the same font lookup.
    QFont font(QString::fromStdString(mainWindowDescription().fontFamily));
    font.setPixelSize(DesignedFontPixels);
    window.setFont(font);
    window.setFixedSize(646, 473);
    window.move(192, 114);

    auto* picture = new PictureWidget(&window, figure);
    picture->setGeometry(16, 16, 609, 369);
    label(&window, 280, "Spessore:");
    label(&window, 168, "Colore:");
    label(&window, 16, "Forma:");
    list(&window, 16, 113, {"Linea", "Cerchio", "Rettangolo"})->setFocus();
    list(&window, 168, 65, {"Bianco", "Rosso", "Verde", "Giallo", "Blu"});
    list(&window, 280, 57, {"1", "2", "3", "4"});
    (new QPushButton(QStringLiteral("Cancella tutto"), &window))->setGeometry(368, 416, 121, 25);
    (new QPushButton(QStringLiteral("Salva disegno..."), &window))->setGeometry(512, 416, 113, 25);

    window.show();
    return app.exec();
}
