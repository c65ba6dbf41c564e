// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolkitWindows.h"

#include "qt/platform/DensityStyle.h"
#include "TForm1.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QTextBoundaryFinder>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Centres a window by its whole frame: the frame is taken to be the main
// window's until the window manager has framed this one, and the window is
// placed again by its own frame once it is shown.
class FramePlacement : public QObject {
public:
    FramePlacement(QWidget& window, const QRect& area, SpareAbove above)
        : QObject(&window), window_(window), area_(area), above_(above)
    {
        QMargins frame;
        if (Form1 && Form1->isVisible() && Form1->windowHandle())
            frame = Form1->windowHandle()->frameMargins();
        place(frame);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* handle = window_.windowHandle();
        if (watched == &window_ && event->type() == QEvent::Show && handle)
            handle->installEventFilter(this);
        if (watched == handle && event->type() == QEvent::Expose) {
            const QMargins frame = handle->frameMargins();
            if (!frame.isNull() || ++exposures_ > 2) {
                // Placed once: a platform may expose the window again within the move.
                handle->removeEventFilter(this);
                window_.removeEventFilter(this);
                place(frame);
                deleteLater();
            }
        }
        return false;
    }

private:
    void place(const QMargins& frame)
    {
        const QSize outer = window_.size().grownBy(frame);
        const Corner corner = placeOnMonitor({area_.x(), area_.y(), area_.width(), area_.height()},
                                             {outer.width(), outer.height()}, above_);
        // Once the window exists its frame is moved by the window itself, which
        // knows the frame it has just been given. The widget turns a frame
        // position into its client area's by a frame it learns only from the
        // window's next move or resize; an exposure can come first, and a move
        // then puts the client area where the frame belongs, a title bar too
        // high, for good.
        if (QWindow* handle = window_.windowHandle(); handle && handle->handle())
            handle->setFramePosition({corner.left, corner.top});
        else
            window_.move(corner.left, corner.top);
    }

    QWidget& window_;
    QRect area_;
    SpareAbove above_;
    int exposures_ = 0;
};

}

void placeOnActiveMonitor(QWidget& window, SpareAbove above)
{
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        active = Form1;
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    new FramePlacement(window, screen->availableGeometry(), above);
}

QString wrappedText(const QString& text, const QFontMetrics& metrics, int width)
{
    // Qt breaks lines at spaces itself; a word wider than a line is broken
    // here, after its last "/" that fits or else between two characters.
    QString wrapped;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    QString line;              // of the word being broken
    qsizetype lastBreak = -1;  // in line, after its last "/"
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
        const QString piece = text.mid(start, end - start);
        start = end;
        if (piece == u" " || piece == u"\n") {
            wrapped += line + piece;
            line.clear();
            lastBreak = -1;
            continue;
        }
        while (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
            const qsizetype cut = lastBreak > 0 && lastBreak < line.size() ? lastBreak : line.size();
            wrapped += line.left(cut) + u'\n';
            line = line.mid(cut);
            lastBreak = -1;
        }
        line += piece;
        if (piece == u"/")
            lastBreak = line.size();
    }
    return wrapped + line;
}

void wrapLongText(QMessageBox& box)
{
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QWidget* active = QApplication::activeWindow() ? QApplication::activeWindow() : Form1;
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!label || !screen)
        return;
    // The width Qt gives a long text, at most half the screen.
    const int width = std::min(static_cast<int>(std::lround(500 * toolkitDensity())),
                               screen->availableGeometry().width() / 2);
    box.setText(wrappedText(box.text(), label->fontMetrics(), width));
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

namespace {

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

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
        + widestLine(label->fontMetrics(), label->text()) + margins.right();
    const int width = std::min(oneLine, static_cast<int>(std::lround(500 * density)));
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
    box.adjustSize();
}
