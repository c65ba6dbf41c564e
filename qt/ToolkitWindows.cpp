// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolkitWindows.h"

#include "DensityStyle.h"
#include "TForm1.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <cmath>

void placeOnActiveMonitor(QWidget& window, SpareAbove above)
{
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        active = Form1;
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int spare = area.height() - window.height();
    window.move(area.x() + (area.width() - window.width()) / 2,
                area.y() + (above == SpareAbove::Half ? spare / 2 : spare / 3));
}

qreal toolkitDensity()
{
    const auto* style = dynamic_cast<const ToolkitDensityStyle*>(QApplication::style());
    return style ? style->density() : 1.0;
}

void sizeAtDensity(QFileDialog& dialog)
{
    dialog.adjustSize();
    const qreal density = toolkitDensity();
    // The folder tree and the file list ask for a fixed size each, in pixels.
    if (const auto* lists = dialog.findChild<QSplitter*>(QStringLiteral("splitter")); lists && density > 1)
        dialog.resize(dialog.size() + lists->sizeHint() * (density - 1));
}

void sizeAtDensity(QMessageBox& box)
{
    box.adjustSize();
    const qreal density = toolkitDensity();
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (density <= 1 || !grid || !label || !icon)
        return;
    // Qt's own error icon has no image larger than the one it shows at 96
    // pixels per inch; it is enlarged to that size times the density.
    const int iconSide = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    if (const QPixmap shown = icon->pixmap(); !shown.isNull()) {
        const int side = static_cast<int>(std::lround(std::min<qreal>(shown.width(), iconSide / density) * density));
        if (shown.width() < side)
            icon->setPixmap(shown.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // Qt wraps the text at 500 pixels, whatever the density: a spacer as wide as
    // the text on one line, up to 500 pixels at 96 pixels per inch, keeps it
    // from wrapping sooner than it would there.
    const QMargins margins = grid->contentsMargins();
    const int oneLine = margins.left() + icon->sizeHint().width() + 2 * std::max(0, grid->horizontalSpacing())
        + label->fontMetrics().horizontalAdvance(label->text()) + margins.right();
    const int width = std::min(oneLine, static_cast<int>(std::lround(500 * density)));
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
    box.adjustSize();
}
