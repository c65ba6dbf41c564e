// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TForm1.h"

#include "AccessibleRoles.h"
#include "qt/platform/DensityStyle.h"
#include "qt/platform/ModalWindows.h"
#include "qt/platform/TitleBar.h"
#include "ui/Scaling.h"
#include "ui/NamedControls.h"
#include "ui/WindowDescription.h"

#include "drawing/Errors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/icons/pennalo-32.xpm"

namespace {

// The title bar's buttons as the description has them; Qt then draws and asks
// for nothing else.
Qt::WindowFlags windowFlagsFor(const WindowDescription& description)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
    if (description.minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (description.maximiseBox)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

QPalette::ColorRole colourRole(SystemColour colour)
{
    switch (colour) {
    case SystemColour::ButtonFace:
        return QPalette::Button;
    }
    return QPalette::Button;
}

QString describedText(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QRect rectangle(const Bounds& bounds)
{
    return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

// The display's density in device pixels per inch, and the whole scale at which
// the platform itself draws windows there (2 on a Wayland output at scale 2,
// where Qt's logical pixels are two device pixels wide; 1 elsewhere).
struct DisplayDensity {
    int pixelsPerInch = DesignedPixelsPerInch;
    int deviceRatio = 1;
};

DisplayDensity displayDensity(const QPoint& windowCorner)
{
    const QScreen* screen = QGuiApplication::screenAt(windowCorner);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const int ratio = std::max(1, static_cast<int>(std::lround(screen->devicePixelRatio())));
    return {static_cast<int>(std::lround(screen->logicalDotsPerInchY() * ratio)), ratio};
}

// The controls the program's code names, by their names in the description.
const NamedControl<TForm1, EditableList*> namedLists[] = {
    {"cmbForma", &TForm1::cmbForma}, {"cmbColore", &TForm1::cmbColore}, {"cmbSpessore", &TForm1::cmbSpessore}};
const NamedControl<TForm1, QLabel*> namedLabels[] = {
    {"Label1", &TForm1::Label1}, {"Label2", &TForm1::Label2}, {"Label3", &TForm1::Label3}};
const NamedControl<TForm1, QPushButton*> namedButtons[] = {
    {"btnCancella", &TForm1::btnCancella}, {"btnSalva", &TForm1::btnSalva}};

MouseButton mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

ShiftState shiftState(Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    ShiftState state;
    state.shift = modifiers.testFlag(Qt::ShiftModifier);
    state.ctrl = modifiers.testFlag(Qt::ControlModifier);
    state.alt = modifiers.testFlag(Qt::AltModifier);
    state.left = buttons.testFlag(Qt::LeftButton);
    state.right = buttons.testFlag(Qt::RightButton);
    state.middle = buttons.testFlag(Qt::MiddleButton);
    return state;
}

std::size_t positionOf(const ControlDescription& control)
{
    return static_cast<std::size_t>(&control - mainWindowDescription().controls.data());
}

}

TForm1::TForm1(std::optional<int> textHeight) : QWidget(nullptr, windowFlagsFor(mainWindowDescription()))
{
    installAccessibleRoles();
    applyWindowDescription();

    // The font follows the display's density and the geometry follows the font,
    // both in device pixels; the picture is made at device pixels too.
    const WindowDescription& description = mainWindowDescription();
    const DisplayDensity density = displayDensity(QPoint(description.left, description.top));
    deviceRatio_ = density.deviceRatio;
    const int deviceFontPixels = fontPixelsFor(density.pixelsPerInch);
    QFont deviceFont(describedText(description.fontFamily));
    deviceFont.setPixelSize(deviceFontPixels);
    QFont font(deviceFont);
    font.setPixelSize(std::max(1, onPlatformGrid(deviceFontPixels, deviceRatio_)));
    setFont(font);
    measuredTextHeight_ = QFontMetrics(deviceFont).height();

    build(textHeight);
    requireNamed(*this, namedLists);
    requireNamed(*this, namedLabels);
    requireNamed(*this, namedButtons);
    for (const ControlDescription& control : description.controls)
        if (const ControlDescription* named = findControl(description, control.labelFor))
            if (auto* label = qobject_cast<QLabel*>(made(control)))
                label->setBuddy(made(*named));
    installDensityStyle(density.pixelsPerInch);
    // Each move of the focus inside the window goes to the shared rule; the
    // focus leaving for another window is the deactivation's.
    focusMoves_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            focusMoved(controlOf(now));
    });
    activated();

    // Where the compositor leaves the title bar to the program, the window is
    // the client area of a frame that draws one: the caption and the buttons
    // the description gives (no maximise).
    if (drawsOwnTitleBars())
        titledWindow_ = new TitledWindow(
            *this, description.minimiseBox ? TitleBarButtons::MinimiseAndClose : TitleBarButtons::Close);
}

TForm1::~TForm1()
{
    // Qt's own teardown moves the focus off the controls after this part of
    // the window is gone.
    disconnect(focusMoves_);
    delete titledWindow_.data();
}

void TForm1::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (titledWindow_)
        titledWindow_->setVisible(visible);
}

void TForm1::applyWindowDescription()
{
    const WindowDescription& description = mainWindowDescription();
    setObjectName(describedText(description.name));
    setWindowTitle(describedText(description.caption));
    setWindowIcon(QPixmap(pennaloIcon));
    // The controls are placed from the left, and their texts are Italian, in
    // every language; Qt's own windows follow the language's direction.
    setLayoutDirection(Qt::LeftToRight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(colourRole(description.background)));
    setPalette(colours);
    setAutoFillBackground(true);
    move(description.left, description.top);
    controls_.assign(description.controls.size(), nullptr);
}

QWidget* TForm1::made(const ControlDescription& control) const
{
    QWidget* widget = controls_.at(positionOf(control));
    if (!widget)
        throw Exception("The window has no control " + control.name);
    return widget;
}

const ControlDescription* TForm1::controlOf(const QWidget* widget) const
{
    // A control's own children (a list's line edit) stand for it.
    while (widget && widget->parentWidget() != this)
        widget = widget->parentWidget();
    const auto made = std::find(controls_.begin(), controls_.end(), widget);
    if (!widget || made == controls_.end())
        return nullptr;
    return &mainWindowDescription().controls.at(static_cast<std::size_t>(made - controls_.begin()));
}

void TForm1::makeControl(const ControlDescription& control)
{
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Picture:
        Image1 = new PictureControl(this);
        Image1->setDeviceRatio(deviceRatio_);
        widget = Image1;
        break;
    case ControlKind::Label: {
        auto* label = new QLabel(describedText(control.caption), this);
        label->setAutoFillBackground(true);
        nameControl(*this, namedLabels, control.name, label);
        widget = label;
        break;
    }
    case ControlKind::List: {
        auto* list = new EditableList(this);
        for (const std::string& item : control.items)
            list->addItem(describedText(item));
        nameControl(*this, namedLists, control.name, list);
        widget = list;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(describedText(control.caption), this);
        // Not framed nor pressed by Enter on Qt's own account: the shared rule
        // makes the focused button the default, and no other.
        button->setAutoDefault(false);
        nameControl(*this, namedButtons, control.name, button);
        widget = button;
        break;
    }
    case ControlKind::SaveDialog:
        dlgSalva = new TSaveDialog(this);
        dlgSalva->setObjectName(describedText(control.name));
        return;
    }
    widget->setObjectName(describedText(control.name));
    widget->setGeometry(rectangle(control.bounds));
    widget->setAccessibleName(describedText(control.accessibleName));
    widget->setAccessibleDescription(describedText(control.accessibleDescription));
    controls_.at(positionOf(control)) = widget;
}

void TForm1::setTabOrder(const std::vector<const ControlDescription*>& cycle)
{
    for (std::size_t i = 1; i < cycle.size(); ++i)
        QWidget::setTabOrder(made(*cycle[i - 1]), made(*cycle[i]));
}

void TForm1::bindMouseDown(const ControlDescription& picture, MouseDownEvent event)
{
    auto* control = qobject_cast<PictureControl*>(made(picture));
    if (!control)
        throw Exception("The window has no picture " + picture.name);
    control->onMouseDown = [event = std::move(event)](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                                      int y) { event(mouseButton(button), shiftState(shift), x, y); };
}

void TForm1::bindMouseMove(const ControlDescription& picture, MouseMoveEvent event)
{
    auto* control = qobject_cast<PictureControl*>(made(picture));
    if (!control)
        throw Exception("The window has no picture " + picture.name);
    control->onMouseMove = [event = std::move(event)](Qt::KeyboardModifiers shift, int x, int y) {
        event(shiftState(shift), x, y);
    };
}

void TForm1::bindNotify(const ControlDescription& control, ControlEvent event, NotifyEvent notify)
{
    QWidget* widget = made(control);
    if (auto* list = qobject_cast<EditableList*>(widget); list && event == ControlEvent::OnChange)
        connect(list, &EditableList::changed, this, std::move(notify));
    else if (auto* button = qobject_cast<QPushButton*>(widget); button && event == ControlEvent::OnClick)
        connect(button, &QPushButton::clicked, this, std::move(notify));
    else
        throw Exception("The window's " + control.name + " has no such event");
}

void TForm1::placeControl(const PlacedControl& placed)
{
    QWidget* widget = made(*placed.control);
    QRect bounds = rectangle(placed.bounds);
    if (placed.sizedToCaption)
        bounds.setSize(widget->sizeHint());
    widget->setGeometry(bounds);
}

void TForm1::setClientSize(const Extent& size, bool fixed)
{
    if (fixed)
        setFixedSize(size.width, size.height);
    else
        resize(size.width, size.height);
}

int TForm1::itemIndex(const ControlDescription& list)
{
    return static_cast<EditableList*>(made(list))->ItemIndex();
}

void TForm1::selectQuietly(const ControlDescription& list, int index)
{
    static_cast<EditableList*>(made(list))->selectQuietly(index);
}

Canvas& TForm1::pictureCanvas()
{
    if (!Image1)
        throw Exception("The window description has no picture");
    return Image1->canvas();
}

void TForm1::endCapture()
{
    if (Image1)
        Image1->cancelCapture();
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

bool TForm1::executeSaveDialog(SaveDialogSettings& settings)
{
    if (!dlgSalva)
        throw Exception("The window description has no dlgSalva");
    dlgSalva->apply(settings);
    const bool confirmed = dlgSalva->Execute();
    settings.FileName = QFile::encodeName(dlgSalva->FileName).toStdString();
    return confirmed;
}

void TForm1::focusControl(const ControlDescription& control)
{
    made(control)->setFocus();
}

void TForm1::showDefaultFrame(const ControlDescription& button, bool shown)
{
    // The default button is framed, and Enter presses it while it has the
    // focus; outside a dialog Enter reaches no other.
    static_cast<QPushButton*>(made(button))->setDefault(shown);
}

void TForm1::installDensityStyle(int pixelsPerInch)
{
    // Qt's styles draw frames and arrows for 96 pixels per inch of Qt's own
    // pixels; where those are denser, the lists and buttons are drawn larger.
    const qreal density = qreal(pixelsPerInch) / (DesignedPixelsPerInch * deviceRatio_);
    if (std::abs(density - 1.0) < 0.01)
        return;
    auto* style = new DensityStyle(density);
    style->setParent(this);
    for (QWidget* control : std::initializer_list<QWidget*>{cmbForma, cmbColore, cmbSpessore, btnCancella, btnSalva})
        control->setStyle(style);
    // Qt's own windows (the save dialog, the error box, the lists' pop-ups) are
    // drawn at the same density.
    QApplication::setStyle(new ToolkitDensityStyle(density));
}

bool TForm1::event(QEvent* event)
{
    // The activation is the window's, also where a frame that draws the
    // title bar holds it: Qt hands it on to the frame's children.
    if (event->type() == QEvent::WindowActivate) {
        // A press on a control of the inactive window gives it Qt's focus
        // before the activation arrives (on X11 the press comes first): that
        // is a move of the focus, which the activation then keeps.
        if (const ControlDescription* pressed = controlOf(focusWidget()))
            focusMoved(pressed);
        activated();
    }
    else if (event->type() == QEvent::WindowDeactivate)
        deactivated(controlOf(focusWidget()));
    return QWidget::event(event);
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The window has a fixed size and no maximise button. Where Qt draws the
    // title bar itself (Wayland without server-side decorations), it shows a
    // maximise button whatever the window's flags say, and a click on it (or a
    // double-click on the title, with Qt's GNOME-like title bar) asks the
    // compositor to maximise the window; that is undone.
    undoMaximised(*this, *event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A request to close is input, which no window of the program takes while
    // the save dialog or the error box is open. Qt refuses the window system's
    // request itself, but on Wayland it may arrive as a plain close() (the
    // compositor's close request on Qt 6.4), which Qt lets through.
    if (modalWindowOpen()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}


void cancelMouseCapture()
{
    if (Form1)
        Form1->endMouseCapture();
    else if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}
