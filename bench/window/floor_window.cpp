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
#include "bench/FloorFigures.h"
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
#include <cstdint>

namespace {

using floorfigures::Figure;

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
    void xorFigure(QPoint to)
    {
        const floorfigures::Pixels pixels{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                                          image_.height(), static_cast<int>(image_.bytesPerLine() / 4)};
        floorfigures::xorFigure(pixels, figure_, anchor_.x(), anchor_.y(), to.x(), to.y());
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
    const Figure figure = floorfigures::figureNamed(argc < 2 ? nullptr : argv[1]);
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
