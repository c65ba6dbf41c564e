// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>
#include <QRect>

class QStyleOptionComboBox;

// A part of a control, so many display pixels wide and high, as the style
// draws it at 96 pixels per inch: each side divided by the density, to the
// nearest pixel, and the map back to the display's pixels, which takes the
// designed part's edges exactly onto the part's own, whatever the density.
class DesignedArea {
public:
    DesignedArea(const QSize& displaySize, qreal density);

    QSize size() const { return designed_; }
    qreal scaleX() const { return scaleX_; }
    qreal scaleY() const { return scaleY_; }
    // A rectangle in designed pixels, in display pixels; its edges are
    // rounded to the nearest display pixel.
    QRect toDisplay(const QRect& designed) const;

private:
    QSize designed_;
    qreal scaleX_;
    qreal scaleY_;
};

// The application's style, with the lists' frames and arrows and the buttons'
// frames drawn at the display's density: on a display of 192 pixels per inch
// (density 2) a frame line is two pixels wide and an arrow twice as large, as
// the text beside them is. A button's frame is drawn at its 96-pixels-per-inch
// size onto the display's pixels, as Qt draws for a dense screen; a list is its
// 96-pixels-per-inch picture enlarged, the same on every Qt version. Below
// density 1 a line cannot be thinner than a pixel and a picture made smaller
// would lose some of its lines: there the parts are drawn at the control's own
// size, as at 96 pixels per inch, and only their places (the list's arrow
// beside its text) follow the density. At every density a list's edit field
// holds its widest item.
class DensityStyle : public QProxyStyle {
public:
    explicit DensityStyle(qreal density);

    qreal density() const { return density_; }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;

protected:
    // True where parts are drawn at the designed size and enlarged.
    bool enlarges() const { return density_ > 1; }
    int fieldWidening(const QStyleOptionComboBox& designed, const QWidget* widget) const;
    template <class Draw>
    void drawDesigned(const QRect& rect, QPainter* painter, Draw draw) const;

    qreal density_;
    // While a list is drawn at its designed size, the style's own questions
    // about its parts are answered at that size too.
    mutable bool drawingDesigned_ = false;
};

// The application's style for Qt's own windows (the save dialog, the error box,
// the lists' pop-ups and context menus): besides the lists' and buttons' parts
// above, every size the style gives (icons, frames, margins, scroll bars) is
// its 96-pixels-per-inch size times the density, and every frame, panel and
// indicator is drawn at the display's density. Their text already follows the
// display's density through its font.
class ToolkitDensityStyle : public DensityStyle {
public:
    using DensityStyle::DensityStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
