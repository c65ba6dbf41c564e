// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lists and buttons as the application's style draws them at every
// display density from 72 to 288 pixels per inch: whole, with their frame's
// outer lines on their outermost pixels, the lists' arrows drawn and their
// text not pushed out of the edit field.

#include "qt/platform/DensityStyle.h"
#include "qt/EditableList.h"
#include "ui/Scaling.h"
#include "ui/WindowDescription.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <cmath>
#include <memory>

namespace {

constexpr int lowestDensity = 72;
constexpr int highestDensity = 288;

// A frame line of Qt's Fusion style, against the face of a button or list
// and the window around it (grey from 237 up, or white) and the transparent
// pixels around the part. A line's edge that covers a pixel in part counts:
// Qt 6.8 draws a disabled button's lighter outline a third of a pixel off its
// last row at density 3 (grey 216 there).
bool onFrame(QRgb pixel)
{
    return qAlpha(pixel) > 128 && qGray(pixel) < 225;
}

// How many pixels of a column (or a row) of the image lie on the frame.
int frameColumn(const QImage& image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += onFrame(image.pixel(x, y));
    return count;
}

int frameRow(const QImage& image, int y)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += onFrame(image.pixel(x, y));
    return count;
}

// The control as it shows: its frame's four outer lines must lie on its
// outermost pixels, each along most of its side (the corners are rounded).
void expectWholeFrame(QWidget& control, int pixelsPerInch)
{
    const QImage image = control.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString what = QStringLiteral("%1 at %2 dpi (%3 x %4)")
                             .arg(control.objectName())
                             .arg(pixelsPerInch)
                             .arg(image.width())
                             .arg(image.height());
    EXPECT_GE(2 * frameColumn(image, 0), image.height()) << qPrintable(what) << ": left edge";
    EXPECT_GE(2 * frameColumn(image, image.width() - 1), image.height()) << qPrintable(what) << ": right edge";
    EXPECT_GE(2 * frameRow(image, 0), image.width()) << qPrintable(what) << ": top edge";
    EXPECT_GE(2 * frameRow(image, image.height() - 1), image.width()) << qPrintable(what) << ": bottom edge";
}

// The arrow of a list: dark pixels inside its arrow button.
int arrowPixels(QComboBox& list)
{
    const QImage image = list.grab().toImage();
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &list)
                            .intersected(image.rect());
    int dark = 0;
    for (int y = arrow.top(); y <= arrow.bottom(); ++y)
        for (int x = arrow.left(); x <= arrow.right(); ++x)
            dark += qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 128;
    return dark;
}

}

TEST(DesignedArea, TakesTheDesignedEdgesOntoTheControlsOwnAtEveryDensity)
{
    // Sizes of the window's lists and buttons from 72 to 288 dpi, and the smallest.
    for (const QSize size : {QSize(2, 2), QSize(45, 17), QSize(55, 19), QSize(65, 21), QSize(121, 25),
                             QSize(131, 27), QSize(165, 41), QSize(363, 75)}) {
        for (int pixelsPerInch = lowestDensity; pixelsPerInch <= highestDensity; ++pixelsPerInch) {
            const qreal density = pixelsPerInch / 96.0;
            const DesignedArea area(size, density);
            SCOPED_TRACE(QStringLiteral("%1 x %2 at %3 dpi").arg(size.width()).arg(size.height()).arg(pixelsPerInch)
                             .toStdString());
            // The designed size is the control's at 96 dpi, to the nearest pixel...
            EXPECT_LE(std::abs(area.size().width() * density - size.width()), std::max(density / 2, 1.0));
            EXPECT_LE(std::abs(area.size().height() * density - size.height()), std::max(density / 2, 1.0));
            // ...and its far edges come back on the control's own.
            EXPECT_EQ(area.toDisplay(QRect(QPoint(0, 0), area.size())), QRect(QPoint(0, 0), size));
            const QRect lastColumn = area.toDisplay(QRect(area.size().width() - 1, 0, 1, area.size().height()));
            EXPECT_EQ(lastColumn.right(), size.width() - 1);
            if (density >= 1) {
                // Enlarged, every designed pixel covers at least one of the display's.
                EXPECT_GE(area.scaleX(), 1.0);
                EXPECT_GE(area.scaleY(), 1.0);
            }
        }
    }
}

// The window's lists and buttons as the window makes them at each density:
// the font of 11 x P / 96 pixels, the geometry by the height of its "0", the
// style at the density P / 96.
TEST(DensityStyleTest, WindowsListsAndButtonsAreWholeAtEveryDensity)
{
    const WindowDescription& description = mainWindowDescription();
    for (int pixelsPerInch = lowestDensity; pixelsPerInch <= highestDensity; ++pixelsPerInch) {
        const qreal density = pixelsPerInch / 96.0;
        QFont font(QString::fromStdString(description.fontFamily));
        font.setPixelSize(fontPixelsFor(pixelsPerInch));
        const int textHeight = QFontMetrics(font).height();
        DensityStyle style(density);
        for (const PlacedControl& placed : layoutWindow(description, textHeight).controls) {
            const ControlDescription& control = *placed.control;
            if (control.kind != ControlKind::List && control.kind != ControlKind::Button)
                continue;
            std::unique_ptr<QWidget> widget;
            if (control.kind == ControlKind::List) {
                auto list = std::make_unique<EditableList>();
                for (const std::string& item : control.items)
                    list->addItem(QString::fromStdString(item));
                widget = std::move(list);
            } else {
                widget = std::make_unique<QPushButton>(QString::fromStdString(control.caption));
            }
            widget->setObjectName(QString::fromStdString(control.name));
            widget->setFont(font);
            widget->setStyle(&style);
            widget->resize(placed.bounds.width, placed.bounds.height);
            widget->show();
            QApplication::processEvents();
            expectWholeFrame(*widget, pixelsPerInch);
            if (auto* list = qobject_cast<EditableList*>(widget.get())) {
                EXPECT_GE(arrowPixels(*list), 3) << control.name << " at " << pixelsPerInch << " dpi";
                // Qt's edit field keeps 2 pixels either side of its text and
                // one for the caret; a narrower field scrolls "Bianco" to "ianco".
                int widest = 0;
                for (const std::string& item : control.items)
                    widest = std::max(widest, list->fontMetrics().horizontalAdvance(QString::fromStdString(item)));
                EXPECT_GE(list->lineEdit()->width(), widest + 5) << control.name << " at " << pixelsPerInch << " dpi";
            }
        }
    }
}

// Qt's own save dialog under the application's style: its lists and buttons
// are whole too, its text at the density as the display's font makes it.
TEST(DensityStyleTest, SaveDialogsListsAndButtonsAreWhole)
{
    const QString previousStyle = QApplication::style()->name();
    const QFont previousFont = QApplication::font();
    for (const int pixelsPerInch : {72, 80, 90, 110, 125, 144, 200, 240, 288}) {
        const qreal density = pixelsPerInch / 96.0;
        QApplication::setStyle(new ToolkitDensityStyle(density));
        QFont font = previousFont;
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(
                                          QFontInfo(previousFont).pixelSize() * density))));
        QApplication::setFont(font);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Bitmap image (*.bmp)"));
        dialog.show();
        QApplication::processEvents();
        int checked = 0;
        for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
            if (!list->isVisible())
                continue;
            list->setObjectName(QStringLiteral("list %1").arg(++checked));
            expectWholeFrame(*list, pixelsPerInch);
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (!button->isVisible())
                continue;
            button->setObjectName(button->text());
            ++checked;
            expectWholeFrame(*button, pixelsPerInch);
        }
        EXPECT_GE(checked, 4) << "the dialog's two lists and two buttons at " << pixelsPerInch << " dpi";
        dialog.close();
    }
    QApplication::setFont(previousFont);
    QApplication::setStyle(QStyleFactory::create(previousStyle));
}
