// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/platform/TitleBar.h"

#include "qt/platform/CompositorDecorations.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <functional>
#include <utility>

namespace {

std::optional<bool>& chosenAnswer()
{
    static std::optional<bool> answer;
    return answer;
}

// The bar's colour: a shade darker than the window's own while it is active,
// the window's colour while another window is.
QColor barColour(const QWidget& bar)
{
    const QColor window = bar.palette().color(QPalette::Window);
    return bar.isActiveWindow() ? window.darker(112) : window;
}

QColor captionColour(const QWidget& bar)
{
    return bar.palette().color(bar.isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                               bar.isActiveWindow() ? QPalette::WindowText : QPalette::PlaceholderText);
}

enum class Glyph { Minimise, Close };

// A button of the bar. It takes no focus, so the window's tab order is its
// controls' alone; its accessible name is Qt's word for it in the user's language.
class TitleBarButton : public QAbstractButton {
public:
    TitleBarButton(Glyph glyph, QWidget* bar) : QAbstractButton(bar), glyph_(glyph)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        const bool close = glyph == Glyph::Close;
        setObjectName(close ? QStringLiteral("closeButton") : QStringLiteral("minimiseButton"));
        setAccessibleName(QCoreApplication::translate("QMdiSubWindow", close ? "Close" : "Minimize"));
    }

protected:
    void enterEvent(QEnterEvent* event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor base = barColour(*parentWidget());
        const bool close = glyph_ == Glyph::Close;
        const QColor alarm(0xc4, 0x2b, 0x1c);
        QColor glyph = captionColour(*parentWidget());
        if (isDown()) {
            painter.fillRect(rect(), close ? alarm.darker(120) : base.darker(135));
            if (close)
                glyph = Qt::white;
        } else if (underMouse()) {
            painter.fillRect(rect(), close ? alarm : base.darker(118));
            if (close)
                glyph = Qt::white;
        }
        // The glyph's edges lie on whole Qt pixels, so on whole device pixels
        // at every scale the platform draws at; its strokes are one Qt pixel wide.
        const int side = std::max(6, static_cast<int>(std::lround(height() * 10.0 / 24)));
        const int left = (width() - side) / 2, top = (height() - side) / 2;
        if (close) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(glyph, 1.0, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(left, top), QPointF(left + side, top + side));
            painter.drawLine(QPointF(left, top + side), QPointF(left + side, top));
        } else {
            painter.fillRect(QRect(left, top + side / 2, side, 1), glyph);
        }
    }

private:
    Glyph glyph_;
};

// For a window of fixed size with the program's own bar. Nothing of the
// program asks for the maximised or the full screen state, but the compositor
// may impose either (weston's Super+Shift+M and Super+Shift+F); xdg-shell then
// requires the window to be of the size it configures, and a commit of any
// other size ends the program. So Qt is given no size limits for the window,
// and takes that size; the compositor is told the window's one size for the
// normal state, and in that state the window keeps it, whatever size a
// configure suggests. The window's contents stay at the top left (or are laid
// out again by the window's layout).
class ImposedStates : public QObject {
public:
    // designed: the window's size in the normal state; none: its size when
    // first shown.
    ImposedStates(QWidget& window, std::function<QSize()> designed)
        : QObject(&window), window_(window), designed_(std::move(designed))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_) {
            switch (event->type()) {
            case QEvent::Show:
                if (QWindow* handle = window_.windowHandle())
                    handle->installEventFilter(this);
                break;
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                keepDesignedSize();
                break;
            case QEvent::LayoutRequest:
                // Qt's message box sizes itself again when its layout is
                // redone, with limits. In an imposed state the size is kept
                // before anything is drawn.
                if (imposed()) {
                    const QSize before = window_.size();
                    static_cast<QObject&>(window_).event(event);
                    liftLimits();
                    if (window_.size() != before)
                        window_.resize(before);
                    return true;
                }
                QMetaObject::invokeMethod(this, [this] { liftLimits(); }, Qt::QueuedConnection);
                break;
            default:
                break;
            }
        } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose) {
            // Before each frame the compositor is shown (the first, and each
            // after a configure): Qt, given no limits, has told it none.
            if (!liftLimits())
                tellCompositor();
        }
        return false;
    }

private:
    // (As the platform has it: Qt's message box keeps no such state of its own.)
    bool imposed() const
    {
        const QWindow* handle = window_.windowHandle();
        const Qt::WindowStates states = handle ? handle->windowStates() : window_.windowState();
        return states & (Qt::WindowMaximized | Qt::WindowFullScreen);
    }

    QSize designed()
    {
        if (designed_)
            return designed_();
        if (!shownSize_.isValid())
            shownSize_ = window_.size();
        return shownSize_;
    }

    void tellCompositor()
    {
        if (QWindow* handle = window_.windowHandle())
            setCompositorSizeLimits(*handle, designed(), designed());
    }

    // Takes Qt's limits away, where the window has any; Qt then tells the
    // compositor there are none, and the compositor is told the window's size.
    bool liftLimits()
    {
        if (window_.minimumSize() == QSize(0, 0) && window_.maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            return false;
        designed();
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        tellCompositor();
        return true;
    }

    void keepDesignedSize()
    {
        // Checked once the events of the change are all in: a platform may
        // report the new size before the new state (Qt's offscreen one does).
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!imposed() && (designed_ || shownSize_.isValid()) && window_.size() != designed())
                    window_.resize(designed());
            },
            Qt::QueuedConnection);
    }

    QWidget& window_;
    std::function<QSize()> designed_;
    QSize shownSize_;
};

}

bool drawsOwnTitleBars(QStringView platform, const QByteArray& decorationsDisabled,
                       std::optional<bool> compositorDecorates)
{
    if (!platform.startsWith(u"wayland"))
        return false;
    if (decorationsDisabled.toInt() != 0)
        return false;
    return !compositorDecorates.value_or(false);
}

bool drawsOwnTitleBars()
{
    if (chosenAnswer())
        return *chosenAnswer();
    static const bool decided = [] {
        const QString platform = QGuiApplication::platformName();
        const QByteArray disabled = qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION");
        // The compositor is asked only where its answer matters.
        return drawsOwnTitleBars(platform, disabled, false)
               && drawsOwnTitleBars(platform, disabled, compositorOffersDecorations());
    }();
    return decided;
}

void setDrawsOwnTitleBars(std::optional<bool> answer)
{
    chosenAnswer() = answer;
}

int TitleBar::heightFor(const QFont& font)
{
    // 24 pixels for the 13 pixels of the designed window font.
    return static_cast<int>(std::lround(QFontMetrics(font).height() * 24.0 / 13));
}

TitleBar::TitleBar(QWidget& window, TitleBarButtons buttons) : QWidget(&window), window_(window)
{
    setObjectName(QStringLiteral("titleBar"));
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(window.windowTitle());
    if (buttons == TitleBarButtons::MinimiseAndClose) {
        minimise_ = new TitleBarButton(Glyph::Minimise, this);
        connect(minimise_, &QAbstractButton::clicked, this, [this] { window_.showMinimized(); });
    }
    close_ = new TitleBarButton(Glyph::Close, this);
    connect(close_, &QAbstractButton::clicked, this, [this] { window_.close(); });
    // The keys of a system menu: Alt+Space opens the compositor's window menu
    // below the icon, Alt+F4 closes the window. Compositors that bind Alt+F4
    // themselves (KWin, mutter) close the window and the key never comes here;
    // weston binds none.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, this, [this] { showWindowMenu(QPoint(iconRect().left(), height())); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, [this] { window_.close(); });

    const int height = heightFor(window.font());
    QMargins margins = window.contentsMargins();
    margins.setTop(margins.top() + height);
    window.setContentsMargins(margins);
    setGeometry(0, 0, window.width(), height);
    placeButtons();
    raise();
    window.installEventFilter(this);
}

void TitleBar::placeButtons()
{
    const int side = height();
    const int buttonWidth = static_cast<int>(std::lround(side * 1.5));
    int right = width();
    for (QAbstractButton* button : {close_, minimise_}) {
        if (!button)
            continue;
        right -= buttonWidth;
        button->setGeometry(right, 0, buttonWidth, side);
    }
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(0, 0, window_.width(), height());
            placeButtons();
            break;
        case QEvent::WindowTitleChange:
            setAccessibleName(window_.windowTitle());
            update();
            break;
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), barColour(*this));
    // A line of one device pixel below the bar parts it from the client area.
    const qreal pixel = 1.0 / devicePixelRatioF();
    painter.fillRect(QRectF(0, height() - pixel, width(), pixel), palette().color(QPalette::Window).darker(135));

    const int side = height();
    const int margin = std::max(2, side / 6);
    int left = margin;
    const QIcon icon = window_.windowIcon();
    if (!icon.isNull()) {
        const QRect place = iconRect();
        icon.paint(&painter, place);
        left = place.right() + 1 + margin;
    } else {
        left += margin;
    }
    int right = width() - margin;
    for (const QAbstractButton* button : {minimise_, close_})
        if (button)
            right = std::min(right, button->x() - margin);
    if (right <= left)
        return;
    const QFontMetrics metrics(font());
    painter.setPen(captionColour(*this));
    painter.drawText(QRect(left, 0, right - left, side), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(window_.windowTitle(), Qt::ElideRight, right - left));
}

QRect TitleBar::iconRect() const
{
    const int side = height();
    const int margin = std::max(2, side / 6);
    const int iconSide = side - 2 * margin - 2 * (side / 12);
    return QRect(margin, (side - iconSide) / 2, iconSide, iconSide);
}

void TitleBar::showWindowMenu(QPoint at)
{
    // The bar lies at the top left of its window, so its points are the window's.
    if (QWindow* handle = window_.windowHandle())
        showCompositorWindowMenu(*handle, at);
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    // A press on the icon opens the window menu below it, a right press on the
    // caption opens it where the pointer is.
    if (event->button() == Qt::RightButton) {
        showWindowMenu(at);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (!window_.windowIcon().isNull() && iconRect().contains(at)) {
        showWindowMenu(QPoint(iconRect().left(), height()));
        return;
    }
    // The compositor moves the window while the button is held.
    if (QWindow* handle = window_.windowHandle())
        handle->startSystemMove();
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A window of fixed size is not maximised, and nothing else is asked for.
    event->accept();
}

TitleBar* addOwnTitleBar(QWidget& window, TitleBarButtons buttons)
{
    if (!drawsOwnTitleBars())
        return nullptr;
    window.setWindowFlag(Qt::FramelessWindowHint);
    // A box is of the size Qt gives it when it is shown.
    new ImposedStates(window, {});
    return new TitleBar(window, buttons);
}

TitledWindow::TitledWindow(QWidget& client, TitleBarButtons buttons)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), client_(&client)
{
    setObjectName(client.objectName() + QStringLiteral("Frame"));
    setWindowTitle(client.windowTitle());
    setWindowIcon(client.windowIcon());
    setFont(client.font());
    setPalette(client.palette());
    setLayoutDirection(client.layoutDirection());

    // The client moves in whole, its focus and its place with it.
    QWidget* focused = client.focusWidget();
    const QPoint place = client.pos();
    client.setParent(this, Qt::Widget);
    bar_ = new TitleBar(*this, buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The client keeps its fixed size at the top left, below the bar, however
    // large the frame is: the compositor may make it fill the screen. Qt is
    // given no limits for the frame, so that it takes the size such a
    // configure gives; the compositor is told them (see showEvent).
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(&client, 0, Qt::AlignLeft | Qt::AlignTop);
    resize(designedSize());
    new ImposedStates(*this, [this] { return designedSize(); });
    move(place);
    if (focused)
        focused->setFocus();
    client.installEventFilter(this);
}

TitledWindow::~TitledWindow()
{
    if (client_) {
        client_->removeEventFilter(this);
        client_->setParent(nullptr);
    }
}

bool TitledWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_) {
        if (event->type() == QEvent::WindowTitleChange)
            setWindowTitle(client_->windowTitle());
        else if (event->type() == QEvent::WindowIconChange)
            setWindowIcon(client_->windowIcon());
    }
    return QWidget::eventFilter(watched, event);
}

void TitledWindow::closeEvent(QCloseEvent* event)
{
    // The client's own rule takes or refuses the request.
    if (client_)
        QCoreApplication::sendEvent(client_, event);
}

void undoMaximised(QWidget& window, const QEvent& event)
{
    if (event.type() != QEvent::WindowStateChange || !(window.windowState() & Qt::WindowMaximized))
        return;
    QMetaObject::invokeMethod(
        &window,
        [&window] {
            if (window.windowState() & Qt::WindowMaximized)
                window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
        },
        Qt::QueuedConnection);
}

QSize TitledWindow::designedSize() const
{
    return client_ ? client_->size() + QSize(0, bar_->height()) : size();
}


