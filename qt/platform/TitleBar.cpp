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
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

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
        const int iconSide = side - 2 * margin - 2 * (side / 12);
        const int top = (side - iconSide) / 2;
        icon.paint(&painter, QRect(left, top, iconSide, iconSide));
        left += iconSide + margin;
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

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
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
    // The client has a fixed size, so the frame has one: the bar's and the client's.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(&client);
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

void TitledWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Nothing of the program asks for the maximised state; one the compositor
    // imposes is undone, as the client does where the platform decorates.
    undoMaximised(*this, *event);
}
