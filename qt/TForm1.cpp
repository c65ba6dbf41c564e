// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TForm1.h"

#include "AccessibleRoles.h"
#include "qt/platform/DensityStyle.h"
#include "ui/EventGuard.h"
#include "qt/platform/ModalWindows.h"
#include "qt/platform/TitleBar.h"
#include "ui/Saving.h"
#include "ui/Scaling.h"
#include "ui/WindowDescription.h"

#include "drawing/Clearing.h"
#include "drawing/Errors.h"
#include "drawing/FigureDrawing.h"
#include "drawing/PenTables.h"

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
#include <map>
#include <string>

#include "PennaloIcon.xpm"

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

template <class Control>
Control* boundControl(QWidget* window, const std::string& name)
{
    auto* control = window->findChild<Control*>(describedText(name), Qt::FindDirectChildrenOnly);
    if (!control)
        throw Exception("The window description has no " + name);
    return control;
}

}

TForm1::TForm1(std::optional<int> textHeight) : QWidget(nullptr, windowFlagsFor(mainWindowDescription()))
{
    installAccessibleRoles();
    applyDescription();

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
    scale(textHeight.value_or(QFontMetrics(deviceFont).height()));
    installDensityStyle(density.pixelsPerInch);
    Image1->setDeviceRatio(deviceRatio_);

    cmbForma->selectQuietly(0);
    cmbColore->selectQuietly(0);
    cmbSpessore->selectQuietly(0);

    preparePicture(Image1->canvas());

    // Where the compositor leaves the title bar to the program, the window is
    // the client area of a frame that draws one: the caption and the buttons
    // the description gives (no maximise).
    if (drawsOwnTitleBars())
        titledWindow_ = new TitledWindow(
            *this, description.minimiseBox ? TitleBarButtons::MinimiseAndClose : TitleBarButtons::Close);
}

TForm1::~TForm1()
{
    delete titledWindow_.data();
}

void TForm1::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (titledWindow_)
        titledWindow_->setVisible(visible);
}

void TForm1::applyDescription()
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

    for (const ControlDescription& control : description.controls) {
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::Picture:
            widget = new PictureControl(this);
            break;
        case ControlKind::Label: {
            auto* label = new QLabel(describedText(control.caption), this);
            label->setAutoFillBackground(true);
            widget = label;
            break;
        }
        case ControlKind::List: {
            auto* list = new EditableList(this);
            for (const std::string& item : control.items)
                list->addItem(describedText(item));
            widget = list;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(describedText(control.caption), this);
            // Enter presses the focused button; outside a dialog no button is the default.
            button->setAutoDefault(true);
            widget = button;
            break;
        }
        case ControlKind::SaveDialog:
            (new TSaveDialog(this))->setObjectName(describedText(control.name));
            continue;
        }
        widget->setObjectName(describedText(control.name));
        widget->setGeometry(rectangle(control.bounds));
        widget->setAccessibleName(describedText(control.accessibleName));
        widget->setAccessibleDescription(describedText(control.accessibleDescription));
    }
    bindControls();

    for (const ControlDescription& control : description.controls)
        if (!control.labelFor.empty())
            boundControl<QLabel>(this, control.name)->setBuddy(boundControl<QWidget>(this, control.labelFor));
    const std::vector<const ControlDescription*> cycle = tabCycle(description);
    for (std::size_t i = 1; i < cycle.size(); ++i)
        setTabOrder(boundControl<QWidget>(this, cycle[i - 1]->name), boundControl<QWidget>(this, cycle[i]->name));
    if (!cycle.empty())
        boundControl<QWidget>(this, cycle.front()->name)->setFocus();

    wireEvents();
    move(description.left, description.top);
}

void TForm1::bindControls()
{
    Image1 = boundControl<PictureControl>(this, "Image1");
    cmbForma = boundControl<EditableList>(this, "cmbForma");
    cmbColore = boundControl<EditableList>(this, "cmbColore");
    cmbSpessore = boundControl<EditableList>(this, "cmbSpessore");
    Label1 = boundControl<QLabel>(this, "Label1");
    Label2 = boundControl<QLabel>(this, "Label2");
    Label3 = boundControl<QLabel>(this, "Label3");
    btnCancella = boundControl<QPushButton>(this, "btnCancella");
    btnSalva = boundControl<QPushButton>(this, "btnSalva");
    dlgSalva = findChild<TSaveDialog*>("dlgSalva", Qt::FindDirectChildrenOnly);
    if (!dlgSalva)
        throw Exception("The window description has no dlgSalva");
}

// The description's event bindings, each to the method of its name.
void TForm1::wireEvents()
{
    using Notify = void (TForm1::*)(QObject*);
    const std::map<std::string, Notify> notifyHandlers{
        {"cmbColoreChange", &TForm1::cmbColoreChange},
        {"cmbSpessoreChange", &TForm1::cmbSpessoreChange},
        {"btnCancellaClick", &TForm1::btnCancellaClick},
        {"btnSalvaClick", &TForm1::btnSalvaClick},
    };
    const auto notifyHandler = [&](const EventBinding& binding) {
        const auto found = notifyHandlers.find(binding.handler);
        if (found == notifyHandlers.end())
            throw Exception("TForm1 has no handler " + binding.handler);
        return found->second;
    };
    for (const ControlDescription& control : mainWindowDescription().controls) {
        for (const EventBinding& binding : control.events) {
            switch (binding.event) {
            case ControlEvent::OnMouseDown: {
                auto* picture = boundControl<PictureControl>(this, control.name);
                if (binding.handler != "Image1MouseDown")
                    throw Exception("TForm1 has no handler " + binding.handler);
                picture->onMouseDown = [this, picture](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                                       int y) { Image1MouseDown(picture, button, shift, x, y); };
                break;
            }
            case ControlEvent::OnMouseMove: {
                auto* picture = boundControl<PictureControl>(this, control.name);
                if (binding.handler != "Image1MouseMove")
                    throw Exception("TForm1 has no handler " + binding.handler);
                picture->onMouseMove = [this, picture](Qt::KeyboardModifiers shift, int x, int y) {
                    Image1MouseMove(picture, shift, x, y);
                };
                break;
            }
            case ControlEvent::OnChange: {
                auto* list = boundControl<EditableList>(this, control.name);
                connect(list, &EditableList::changed, this,
                        [this, list, handler = notifyHandler(binding)] { guardEvent([&] { (this->*handler)(list); }); });
                break;
            }
            case ControlEvent::OnClick: {
                auto* button = boundControl<QPushButton>(this, control.name);
                connect(button, &QPushButton::clicked, this, [this, button, handler = notifyHandler(binding)] {
                    guardEvent([&] { (this->*handler)(button); });
                });
                break;
            }
            }
        }
    }
}

void TForm1::scale(int textHeight)
{
    textHeight_ = textHeight;
    const WindowDescription& description = mainWindowDescription();
    const WindowLayout layout = layoutWindow(description, textHeight, deviceRatio_);
    for (const PlacedControl& placed : layout.controls) {
        auto* widget = boundControl<QWidget>(this, placed.control->name);
        QRect bounds = rectangle(placed.bounds);
        if (placed.sizedToCaption)
            bounds.setSize(widget->sizeHint());
        widget->setGeometry(bounds);
    }
    if (description.fixedSize)
        setFixedSize(layout.clientSize.width, layout.clientSize.height);
    else
        resize(layout.clientSize.width, layout.clientSize.height);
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

void TForm1::Image1MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    figureDrawing.press(Image1->canvas(), X, Y);
}

void TForm1::Image1MouseMove(QObject*, Qt::KeyboardModifiers, int X, int Y)
{
    figureDrawing.move(Image1->canvas(), [this] { return cmbForma->ItemIndex(); }, X, Y);
}

void TForm1::cmbColoreChange(QObject*)
{
    applyPenColor(Image1->canvas(), cmbColore->ItemIndex());
}

void TForm1::cmbSpessoreChange(QObject*)
{
    applyPenWidth(Image1->canvas(), cmbSpessore->ItemIndex());
}

void TForm1::btnCancellaClick(QObject*)
{
    CancellaTutto();
}

void TForm1::btnSalvaClick(QObject*)
{
    saveDrawing(*dlgSalva, Image1->canvas().picture());
}

void CancellaTutto()
{
    clearPicture(Form1->Image1->canvas());
}

void saveDrawing(TSaveDialog& dialog, const Picture& picture)
{
    saveDrawing(
        [&dialog](SaveDialogSettings& settings) {
            dialog.apply(settings);
            const bool confirmed = dialog.Execute();
            settings.FileName = QFile::encodeName(dialog.FileName).toStdString();
            return confirmed;
        },
        picture);
}

void cancelMouseCapture()
{
    if (Form1 && Form1->Image1)
        Form1->Image1->cancelCapture();
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}
