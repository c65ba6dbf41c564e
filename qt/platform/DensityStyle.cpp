// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/platform/DensityStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

// The name of the style Qt chose for the application, under the density style
// that may already be installed over it.
QString qtsStyleName()
{
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style->name();
}

// What the style is told about the font while it works at the designed size:
// the font at its designed size, on a device of 96 pixels per inch (Qt's
// styles size some parts by the font's density).
QFontMetrics designedFontMetrics(const QWidget* widget, qreal density)
{
    static const QImage designedDevice = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);  // 96 pixels per inch
        image.setDotsPerMeterY(3780);
        return image;
    }();
    QFont font = widget ? widget->font() : QApplication::font();
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() / density))));
    return QFontMetrics(font, &designedDevice);
}

// Where the style works at the designed size: the option's rectangle at 96
// pixels per inch.
QRect designedRect(const QRect& rect, qreal density)
{
    return QRect(QPoint(static_cast<int>(std::lround(rect.x() / density)),
                        static_cast<int>(std::lround(rect.y() / density))),
                 DesignedArea(rect.size(), density).size());
}

}

DesignedArea::DesignedArea(const QSize& displaySize, qreal density)
    : designed_(std::max(1, static_cast<int>(std::lround(displaySize.width() / density))),
                std::max(1, static_cast<int>(std::lround(displaySize.height() / density)))),
      scaleX_(qreal(std::max(0, displaySize.width())) / designed_.width()),
      scaleY_(qreal(std::max(0, displaySize.height())) / designed_.height())
{
}

QRect DesignedArea::toDisplay(const QRect& designed) const
{
    const int left = static_cast<int>(std::lround(designed.x() * scaleX_));
    const int top = static_cast<int>(std::lround(designed.y() * scaleY_));
    const int right = static_cast<int>(std::lround((designed.x() + designed.width()) * scaleX_));
    const int bottom = static_cast<int>(std::lround((designed.y() + designed.height()) * scaleY_));
    return QRect(left, top, right - left, bottom - top);
}

DensityStyle::DensityStyle(qreal density) : QProxyStyle(qtsStyleName()), density_(density) {}

// The part is drawn at its designed size into a buffer of the display's pixels
// (device pixel ratio about the density), as Qt draws for a dense screen, then
// copied 1:1 into the control. The designed size is a whole number of pixels
// and the density seldom divides the control's size, so each side is
// stretched by its own scale: the buffer's ratio is the smaller one, the
// painter stretches the other side by what remains, and the designed part's
// far edges fall on the control's last pixels instead of beside them.
template <class Draw>
void DensityStyle::drawDesigned(const QRect& rect, QPainter* painter, Draw draw) const
{
    if (rect.isEmpty())
        return;
    const DesignedArea area(rect.size(), density_);
    const qreal ratio = std::min(area.scaleX(), area.scaleY());
    QPixmap buffer(rect.size());
    buffer.fill(Qt::transparent);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter designedPainter(&buffer);
        designedPainter.scale(area.scaleX() / ratio, area.scaleY() / ratio);
        drawingDesigned_ = true;
        draw(&designedPainter, QRect(QPoint(0, 0), area.size()));
        drawingDesigned_ = false;
    }
    buffer.setDevicePixelRatio(1);
    painter->drawPixmap(rect.topLeft(), buffer);
}

void DensityStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control != CC_ComboBox || !combo || !enlarges()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionComboBox designed(*combo);
    designed.fontMetrics = designedFontMetrics(widget, density_);
    drawDesigned(combo->rect, painter, [&](QPainter* p, const QRect& rect) {
        designed.rect = rect;
        // The list (frame, button, arrow) is drawn one pixel per designed
        // pixel and each of those pixels becomes density x density display
        // pixels, so that its arrow is the designed arrow enlarged. Qt 6.4
        // drew lists so by itself; Qt 6.8 would draw the arrow afresh at the
        // display's density, with other proportions (14 x 7 where the
        // designed arrow is 5 x 3).
        QPixmap designedPicture(rect.size());
        designedPicture.fill(Qt::transparent);
        {
            QPainter designedPainter(&designedPicture);
            QProxyStyle::drawComplexControl(control, &designed, &designedPainter, widget);
        }
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        p->drawPixmap(rect.topLeft(), designedPicture);
    });
}

void DensityStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element != PE_PanelButtonCommand || !enlarges()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOption designed(*option);
    designed.fontMetrics = designedFontMetrics(widget, density_);
    drawDesigned(option->rect, painter, [&](QPainter* p, const QRect& rect) {
        designed.rect = rect;
        QProxyStyle::drawPrimitive(element, &designed, p, widget);
    });
}

// How far a list's arrow gives way to its edit field, in designed pixels:
// the window's geometry follows the height of its text, which does not grow
// (or shrink) with the density as the text's width does, so the designed
// field may be narrower than the widest item; the arrow then gives the field
// what that item needs (Qt's edit field keeps two pixels on either side of the
// text and one for the caret), keeping room for itself.
int DensityStyle::fieldWidening(const QStyleOptionComboBox& designed, const QWidget* widget) const
{
    const auto* list = qobject_cast<const QComboBox*>(widget);
    if (!list || !designed.editable || designed.direction != Qt::LeftToRight)
        return 0;
    constexpr int fieldMargins = 2 * 2 + 1;
    constexpr int smallestArrowPart = 11;
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    const DesignedArea area(list->size(), density_);
    const QRect field = area.toDisplay(QProxyStyle::subControlRect(CC_ComboBox, &designed, SC_ComboBoxEditField, widget));
    const int room = list->width() - smallestArrowPart - (field.x() + field.width());
    const int wanted = std::min(widest + fieldMargins - field.width(), room);
    return wanted > 0 ? static_cast<int>(std::ceil(wanted / area.scaleX())) : 0;
}

QRect DensityStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                   const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control != CC_ComboBox || !combo)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    // The part at the designed size, the arrow giving way to the field.
    const auto designedPart = [&](const QStyleOptionComboBox& designed, SubControl part) {
        QRect rect = QProxyStyle::subControlRect(control, &designed, part, widget);
        if (const int widening = fieldWidening(designed, widget); widening > 0) {
            if (part == SC_ComboBoxEditField)
                rect.setRight(rect.right() + widening);
            else if (part == SC_ComboBoxArrow)
                rect.setLeft(std::min(rect.left() + widening, rect.right()));
        }
        return rect;
    };
    if (drawingDesigned_)
        return designedPart(*combo, subControl);
    // The edit field and the arrow's place follow the frame drawn above.
    const DesignedArea area(combo->rect.size(), density_);
    QStyleOptionComboBox designed(*combo);
    designed.rect = QRect(QPoint(0, 0), area.size());
    designed.fontMetrics = designedFontMetrics(widget, density_);
    QRect rect = area.toDisplay(designedPart(designed, subControl)).translated(combo->rect.topLeft());
    if (subControl == SC_ComboBoxEditField) {
        // A list is as high as its text and a fixed margin (the window's rule),
        // while its frame grows with the density: the edit field reaches down
        // to the frame's line, over its inner shade, so that highlighted text
        // keeps off the frame.
        const int line = std::max(1, static_cast<int>(std::lround(density_)));
        rect.setTop(std::min(rect.top(), combo->rect.top() + line));
        rect.setBottom(std::max(rect.bottom(), combo->rect.bottom() - line));
    }
    return rect;
}

namespace {

// An option handed to the base style with its rectangle and font metrics at the
// designed size for as long as this lives. Qt's options are the caller's own
// objects of many kinds, so the one given is changed and put back rather than
// copied.
class DesignedOption {
public:
    DesignedOption(const QStyleOption& option, const QRect& rect, const QFontMetrics& metrics)
        : option_(const_cast<QStyleOption&>(option)), rect_(option.rect), metrics_(option.fontMetrics)
    {
        option_.rect = rect;
        option_.fontMetrics = metrics;
    }
    ~DesignedOption()
    {
        option_.rect = rect_;
        option_.fontMetrics = metrics_;
    }
    DesignedOption(const DesignedOption&) = delete;
    DesignedOption& operator=(const DesignedOption&) = delete;

private:
    QStyleOption& option_;
    QRect rect_;
    QFontMetrics metrics_;
};

}

int ToolkitDensityStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (drawingDesigned_)
        return DensityStyle::pixelMetric(metric, option, widget);
    // Asked at 96 pixels per inch: Qt's styles scale some sizes by the font's
    // density themselves and leave others alone.
    int designed = 0;
    if (option) {
        const DesignedOption atDesigned(*option, designedRect(option->rect, density_),
                                        designedFontMetrics(widget, density_));
        designed = DensityStyle::pixelMetric(metric, option, widget);
    } else {
        QStyleOption plain;
        plain.fontMetrics = designedFontMetrics(widget, density_);
        designed = DensityStyle::pixelMetric(metric, &plain, widget);
    }
    return designed > 0 ? static_cast<int>(std::lround(designed * density_)) : designed;
}

void ToolkitDensityStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const
{
    if (drawingDesigned_ || !option || element == PE_PanelButtonCommand || !enlarges()) {
        DensityStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    drawDesigned(option->rect, painter, [&](QPainter* p, const QRect& rect) {
        const DesignedOption atDesigned(*option, rect, designedFontMetrics(widget, density_));
        QProxyStyle::drawPrimitive(element, option, p, widget);
    });
}
