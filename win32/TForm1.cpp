// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TForm1.h"

#include "ApplicationWindow.h"
#include "Display.h"
#include "Text.h"
#include "ui/NamedControls.h"
#include "ui/WindowDescription.h"

#include "drawing/Errors.h"

#include <commctrl.h>

#include <string>
#include <string_view>

namespace {

constexpr wchar_t ClassName[] = L"PennaloMainWindow";
// The designed font. Windows maps the name to its TrueType successor
// (Microsoft Sans Serif); wherever neither exists, the system's substitute is
// measured like any other font.
constexpr wchar_t FontFace[] = L"MS Sans Serif";
// Control identifiers start past IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Escape where no button is the default: nothing has
// them. A control's identifier is this plus its position in the description.
constexpr int FirstControlId = 100;

DWORD windowStyle(const WindowDescription& description)
{
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (!description.fixedSize)
        style |= WS_THICKFRAME;
    if (description.minimiseBox)
        style |= WS_MINIMIZEBOX;
    if (description.maximiseBox)
        style |= WS_MAXIMIZEBOX;
    return style;
}

ScopedFont windowFont(int pixelsPerInch)
{
    LOGFONTW face{};
    face.lfHeight = -fontPixelsFor(pixelsPerInch);
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfOutPrecision = OUT_DEFAULT_PRECIS;
    face.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    face.lfQuality = DEFAULT_QUALITY;
    face.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    wcsncpy(face.lfFaceName, FontFace, LF_FACESIZE - 1);
    ScopedFont font(CreateFontIndirectW(&face));
    if (!font)
        throw EOutOfResources("Out of system resources");
    return font;
}

// The index of a colour of the system's scheme, for GetSysColor and GetSysColorBrush.
int systemColourIndex(SystemColour colour)
{
    switch (colour) {
    case SystemColour::ButtonFace:
        return COLOR_BTNFACE;
    }
    return COLOR_BTNFACE;
}

// The size of a text in a font, in device pixels.
SIZE textExtent(HWND window, HFONT font, const std::wstring& text)
{
    ScopedGetDC dc(window);
    if (!dc)
        throw EOutOfResources("Out of system resources");
    dc.select(font);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

std::size_t positionOf(const ControlDescription& control)
{
    return static_cast<std::size_t>(&control - mainWindowDescription().controls.data());
}

// The controls the program's code names, by their names in the description.
const NamedControl<TForm1, EditableList*> namedLists[] = {
    {"cmbForma", &TForm1::cmbForma}, {"cmbColore", &TForm1::cmbColore}, {"cmbSpessore", &TForm1::cmbSpessore}};
const NamedControl<TForm1, HWND> namedWindows[] = {{"Label1", &TForm1::Label1},
                                           {"Label2", &TForm1::Label2},
                                           {"Label3", &TForm1::Label3},
                                           {"btnCancella", &TForm1::btnCancella},
                                           {"btnSalva", &TForm1::btnSalva}};

HWND childControl(HWND parent, const wchar_t* className, const std::string& caption, DWORD style, int id)
{
    HWND made = CreateWindowExW(0, className, widen(caption).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                nullptr);
    if (!made)
        throw EOutOfResources("Out of system resources");
    return made;
}

}  // namespace

TForm1::TForm1(std::optional<int> textHeight) : controls_(mainWindowDescription().controls.size())
{
    createWindow();
    build(textHeight);
    requireNamed(*this, namedLists);
    requireNamed(*this, namedWindows);
    if (!Image1 || !dlgSalva)
        throw Exception("The window description lacks the picture or the save dialog");
}

void TForm1::createWindow()
{
    const WindowDescription& description = mainWindowDescription();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClassOnce(instance, ClassName, windowProcedure<TForm1>, [&](WNDCLASSEXW& windowClass) {
        setProgramIcon(windowClass);
        windowClass.hbrBackground = GetSysColorBrush(systemColourIndex(description.background));
    });
    // Made at its place but without a size: the size follows from the font,
    // which follows from the density of the monitor the window is on.
    // Owned by the application window, which holds the task bar's entry.
    ApplicationWindow* application = applicationWindow();
    const std::wstring caption = widen(description.caption);
    CreateWindowExW(0, ClassName, caption.c_str(), windowStyle(description), description.left, description.top, 0,
                    0, application ? application->handle() : nullptr, nullptr, instance, this);
    if (!window_)
        throw EOutOfResources("Out of system resources");
    if (application)
        application->setMainWindow(window_);
    pixelsPerInch_ = windowPixelsPerInch(window_);
    font_ = windowFont(pixelsPerInch_);
}

void TForm1::makeControl(const ControlDescription& control)
{
    const std::size_t at = positionOf(control);
    const int id = FirstControlId + static_cast<int>(at);
    HWND made = nullptr;
    switch (control.kind) {
    case ControlKind::Picture:
        picture_.create(window_, id);
        Image1 = &picture_;
        made = picture_.handle();
        break;
    case ControlKind::Label:
        made = childControl(window_, WC_STATICW, control.caption, SS_LEFT, id);
        break;
    case ControlKind::List: {
        auto list = std::make_unique<EditableList>();
        list->create(window_, id, control.items);
        made = list->handle();
        nameControl(*this, namedLists, control.name, list.get());
        controls_[at].list = std::move(list);
        break;
    }
    case ControlKind::Button:
        made = childControl(window_, WC_BUTTONW, control.caption, WS_TABSTOP | BS_PUSHBUTTON, id);
        break;
    case ControlKind::SaveDialog:
        saveDialog_.owner = window_;
        dlgSalva = &saveDialog_;
        return;
    }
    if (!made)
        throw EOutOfResources("Out of system resources");
    nameControl(*this, namedWindows, control.name, made);
    controls_[at].window = made;
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

// Tab follows the windows' order among siblings: the focusable controls are
// put in the description's Tab order, after the others.
void TForm1::setTabOrder(const std::vector<const ControlDescription*>& cycle)
{
    HWND previous = HWND_TOP;
    for (const ControlDescription* control : cycle) {
        HWND made = windowOf(*control);
        if (previous != HWND_TOP)
            SetWindowPos(made, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = made;
    }
}

void TForm1::bindMouseDown(const ControlDescription& picture, MouseDownEvent event)
{
    if (picture.kind != ControlKind::Picture)
        throw Exception("The window has no picture " + picture.name);
    picture_.onMouseDown = std::move(event);
}

void TForm1::bindMouseMove(const ControlDescription& picture, MouseMoveEvent event)
{
    if (picture.kind != ControlKind::Picture)
        throw Exception("The window has no picture " + picture.name);
    picture_.onMouseMove = std::move(event);
}

void TForm1::bindNotify(const ControlDescription& control, ControlEvent event, NotifyEvent notify)
{
    if (control.kind == ControlKind::List && event == ControlEvent::OnChange)
        listOf(control).onChange = std::move(notify);
    else if (control.kind == ControlKind::Button && event == ControlEvent::OnClick)
        controls_.at(positionOf(control)).click = std::move(notify);
    else
        throw Exception("The window's " + control.name + " has no such event");
}

int TForm1::measuredTextHeight()
{
    return static_cast<int>(textExtent(window_, font_.get(), L"0").cy);
}

void TForm1::placeControl(const PlacedControl& placed)
{
    HWND control = windowOf(*placed.control);
    Bounds bounds = placed.bounds;
    if (placed.sizedToCaption) {
        const SIZE caption = textExtent(window_, font_.get(), widen(placed.control->caption));
        bounds.width = caption.cx;
        bounds.height = caption.cy;
    }
    int height = bounds.height;
    if (placed.control->kind == ControlKind::List) {
        // A drop-down list's window height is that of its open list too:
        // every item shows without scrolling. The edit field's own height
        // is the one its font gives it.
        const auto items = static_cast<int>(placed.control->items.size());
        const auto itemHeight = static_cast<int>(SendMessageW(control, CB_GETITEMHEIGHT, 0, 0));
        height = bounds.height + items * itemHeight + 2;
    }
    SetWindowPos(control, nullptr, bounds.left, bounds.top, bounds.width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::setClientSize(const Extent& size, bool)
{
    // The frame's style already makes a fixed window unsizable.
    const WindowDescription& description = mainWindowDescription();
    const SIZE outer = outerSize({size.width, size.height}, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                                 static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), pixelsPerInch_);
    SetWindowPos(window_, nullptr, description.left, description.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm1::itemIndex(const ControlDescription& list)
{
    return listOf(list).ItemIndex();
}

void TForm1::selectQuietly(const ControlDescription& list, int index)
{
    listOf(list).selectQuietly(index);
}

Canvas& TForm1::pictureCanvas()
{
    return picture_.canvas();
}

// Whoever holds the mouse capture is told to cancel its mode, so that a held
// button no longer reaches the picture once the box has closed.
void TForm1::endCapture()
{
    if (HWND holder = GetCapture())
        SendMessageW(holder, WM_CANCELMODE, 0, 0);
}

bool TForm1::executeSaveDialog(SaveDialogSettings& settings)
{
    return saveDialog_.Execute(settings);
}

void TForm1::focusControl(const ControlDescription& control)
{
    if (HWND made = windowOf(control); IsWindow(made))
        SetFocus(made);
}

void TForm1::showDefaultFrame(const ControlDescription& button, bool shown)
{
    SendMessageW(windowOf(button), BM_SETSTYLE, shown ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

const ControlDescription* TForm1::controlOf(HWND window) const
{
    while (window && GetParent(window) != window_)
        window = GetParent(window);
    if (!window)
        return nullptr;
    const std::vector<ControlDescription>& described = mainWindowDescription().controls;
    for (std::size_t at = 0; at < controls_.size(); ++at)
        if (controls_[at].window == window)
            return &described[at];
    return nullptr;
}

HWND TForm1::windowOf(const ControlDescription& control) const
{
    HWND made = controls_.at(positionOf(control)).window;
    if (!made)
        throw Exception("The window has no control " + control.name);
    return made;
}

EditableList& TForm1::listOf(const ControlDescription& control) const
{
    EditableList* list = controls_.at(positionOf(control)).list.get();
    if (!list)
        throw Exception("The window has no list " + control.name);
    return *list;
}

void TForm1::showAtStart(int showCommand)
{
    // A request to start maximised or minimised without activation is
    // followed; every other one shows the window normally, at its place.
    // Windows would put the start-up request in place of SW_SHOWNORMAL or
    // SW_SHOW at the first call, so "normal" is asked for as SW_RESTORE,
    // which it leaves as it is.
    // Started minimised, the task bar's entry is minimised and the window
    // shows when it is restored.
    ApplicationWindow* application = applicationWindow();
    if (showCommand == SW_SHOWMINNOACTIVE && application) {
        application->minimise(false);
        return;
    }
    int show = SW_RESTORE;
    if (showCommand == SW_SHOWMAXIMIZED)
        show = SW_SHOWMAXIMIZED;
    else if (showCommand == SW_SHOWMINNOACTIVE)
        show = SW_SHOWMINNOACTIVE;
    ShowWindow(window_, show);
    UpdateWindow(window_);
}

bool TForm1::dialogMessage(MSG& message)
{
    return IsDialogMessageW(window_, &message);
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (lParam)
            onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case DM_GETDEFID:
        return onGetDefaultId();
    case WM_CTLCOLORSTATIC:
        return onControlColour(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDOWN:
        onLeftButtonDown();
        return 0;
    case WM_LBUTTONUP:
        onLeftButtonUp();
        return 0;
    case WM_ACTIVATE:
        onActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        activated();
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SYSCOMMAND:
        return onSystemCommand(wParam, lParam);
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    case WM_NCDESTROY:
        onNcDestroy();
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

// A control's notice, by the control's identifier.
void TForm1::onCommand(int id, int code)
{
    const std::vector<ControlDescription>& described = mainWindowDescription().controls;
    const int at = id - FirstControlId;
    if (at < 0 || at >= static_cast<int>(described.size()))
        return;
    const ControlDescription& control = described[static_cast<std::size_t>(at)];
    Control& made = controls_[static_cast<std::size_t>(at)];
    switch (control.kind) {
    case ControlKind::Button:
        if (code == BN_CLICKED && made.click)
            made.click();
        break;
    case ControlKind::List:
        if (code == CBN_SETFOCUS)
            focusMoved(&control);
        made.list->notified(code);
        break;
    default:
        break;
    }
}

LRESULT TForm1::onGetDefaultId()
{
    // Enter presses the focused button, and no other: elsewhere there is
    // no default button.
    const ControlDescription* focused = controlOf(GetFocus());
    if (focused && focused->kind == ControlKind::Button)
        return MAKELRESULT(FirstControlId + static_cast<int>(positionOf(*focused)), DC_HASDEFID);
    return 0;
}

LRESULT TForm1::onControlColour(HDC dc)
{
    // The labels are not transparent: the window's colour behind the text.
    const int background = systemColourIndex(mainWindowDescription().background);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

void TForm1::onLeftButtonDown()
{
    // A left press on the background holds the mouse until the button is
    // up, so that the picture gets nothing meanwhile.
    SetCapture(window_);
}

void TForm1::onLeftButtonUp()
{
    if (GetCapture() == window_)
        ReleaseCapture();
}

void TForm1::onActivate(bool active)
{
    if (active)
        activated();
    else
        deactivated(controlOf(GetFocus()));
}

void TForm1::onDpiChanged(int pixelsPerInch, const RECT& suggested)
{
    // The picture never changes its size and is shown at device pixels, so
    // the window keeps its client area on the new monitor; it only goes where
    // Windows puts it.
    RECT client{};
    GetClientRect(window_, &client);
    const SIZE outer = outerSize({client.right, client.bottom},
                                 static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                                 static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), pixelsPerInch);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TForm1::onSystemCommand(WPARAM wParam, LPARAM lParam)
{
    // Minimised, the window goes with the task bar's entry, which stands
    // for it.
    if ((wParam & 0xFFF0) == SC_MINIMIZE && applicationWindow()) {
        applicationWindow()->minimise();
        return 0;
    }
    return DefWindowProcW(window_, WM_SYSCOMMAND, wParam, lParam);
}

void TForm1::onClose()
{
    // Closing asks nothing: the window goes, and with it the program.
    DestroyWindow(window_);
}

void TForm1::onDestroy()
{
    PostQuitMessage(0);
}

void TForm1::onNcDestroy()
{
    if (ApplicationWindow* application = applicationWindow())
        application->setMainWindow(nullptr);
    window_.forget();
}
