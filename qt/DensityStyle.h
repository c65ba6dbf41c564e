// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

// The application's style, with the lists' frames and arrows and the buttons'
// frames drawn at the display's density: on a display of 192 pixels per inch
// (density 2) a frame line is two pixels wide and an arrow twice as large, as
// the text beside them is. A button's frame is drawn at its 96-pixels-per-inch
// size onto the display's pixels, as Qt draws for a dense screen; a list is its
// 96-pixels-per-inch picture enlarged, the same on every Qt version.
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
    template <class Draw>
    void drawDesigned(const QRect& rect, QPainter* painter, Draw draw) const;
    QRect atDesignedSize(const QRect& rect) const;
    QRect atDensity(const QRect& rect) const;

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
