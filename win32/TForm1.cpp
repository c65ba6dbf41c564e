// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TForm1.h"

#include "ApplicationWindow.h"
#include "Display.h"
#include "Text.h"
#include "app/Form1.h"
#include "ui/Saving.h"
#include "ui/WindowDescription.h"

#include "drawing/Clearing.h"
#include "drawing/Errors.h"
#include "drawing/FigureDrawing.h"
#include "drawing/PenTables.h"

#include <commctrl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr wchar_t ClassName[] = L"PennaloMainWindow";
// The designed font. Windows maps the name to its TrueType successor
// (Microsoft Sans Serif); wherever neither exists, the system's substitute is
// measured like any other font.
constexpr wchar_t FontFace[] = L"MS Sans Serif";
// Control identifiers start past IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Escape where no button is the default: nothing has them.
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

HFONT windowFont(int pixelsPerInch)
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
    HFONT font = CreateFontIndirectW(&face);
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
    SIZE size{};
    HDC dc = GetDC(window);
    if (!dc)
        throw EOutOfResources("Out of system resources");
    HGDIOBJ previous = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return size;
}

}  // namespace

// The controls the window owns, made while it is constructed and destroyed with it.
struct TForm1::Controls {
    PictureControl picture;
    EditableList shapes;
    EditableList colours;
    EditableList widths;
    TSaveDialog saveDialog;
    std::vector<HWND> windows;  // every control's window, in the description's order
    std::map<HWND, std::function<void()>> clicks;  // the buttons' OnClick bindings
};

TForm1::TForm1(std::optional<int> textHeight) : controls_(std::make_unique<Controls>())
{
    try {
        createWindow();
        applyDescription();
        scale(textHeight);

        cmbForma->selectQuietly(0);
        cmbColore->selectQuietly(0);
        cmbSpessore->selectQuietly(0);

        CancellaTutto();
        Image1->canvas().setPenColor(clWhite);
        Image1->canvas().setPenMode(PenMode::pmXor);
    } catch (...) {
        release();
        throw;
    }
}

TForm1::~TForm1()
{
    release();
}

// The window goes without a quit request: only the user's closing ends the
// event loop, and a quit request left in the queue would close the box that
// shows a start-up error before the user has read it.
void TForm1::release()
{
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (font_) {
        DeleteObject(font_);
        font_ = nullptr;
    }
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
    window_ = CreateWindowExW(0, ClassName, caption.c_str(), windowStyle(description), description.left,
                              description.top, 0, 0, application ? application->handle() : nullptr, nullptr,
                              instance, this);
    if (!window_)
        throw EOutOfResources("Out of system resources");
    if (application)
        application->setMainWindow(window_);
    pixelsPerInch_ = windowPixelsPerInch(window_);
    font_ = windowFont(pixelsPerInch_);
}

void TForm1::applyDescription()
{
    const WindowDescription& description = mainWindowDescription();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    int id = FirstControlId;
    for (const ControlDescription& control : description.controls) {
        HWND made = nullptr;
        switch (control.kind) {
        case ControlKind::Picture:
            controls_->picture.create(window_, id);
            Image1 = &controls_->picture;
            made = Image1->handle();
            break;
        case ControlKind::Label:
            made = CreateWindowExW(0, WC_STATICW, widen(control.caption).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                                   0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                                   nullptr);
            if (control.name == "Label1")
                Label1 = made;
            else if (control.name == "Label2")
                Label2 = made;
            else if (control.name == "Label3")
                Label3 = made;
            break;
        case ControlKind::List: {
            EditableList* list = control.name == "cmbForma"    ? &controls_->shapes
                                 : control.name == "cmbColore" ? &controls_->colours
                                                               : &controls_->widths;
            list->create(window_, id, control.items);
            made = list->handle();
            if (control.name == "cmbForma")
                cmbForma = list;
            else if (control.name == "cmbColore")
                cmbColore = list;
            else if (control.name == "cmbSpessore")
                cmbSpessore = list;
            break;
        }
        case ControlKind::Button:
            made = CreateWindowExW(0, WC_BUTTONW, widen(control.caption).c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
            if (control.name == "btnCancella")
                btnCancella = made;
            else if (control.name == "btnSalva")
                btnSalva = made;
            break;
        case ControlKind::SaveDialog:
            dlgSalva = &controls_->saveDialog;
            dlgSalva->owner = window_;
            break;
        }
        if (control.kind != ControlKind::SaveDialog && !made)
            throw EOutOfResources("Out of system resources");
        controls_->windows.push_back(made);
        ++id;
    }
    if (!Image1 || !cmbForma || !cmbColore || !cmbSpessore || !Label1 || !Label2 || !Label3 || !btnCancella
        || !btnSalva || !dlgSalva)
        throw Exception("The window description lacks one of the window's controls");

    for (HWND made : controls_->windows)
        if (made)
            SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

    // Tab follows the windows' order among siblings: the focusable controls
    // are put in the description's tab order, after the others.
    HWND previous = HWND_TOP;
    for (const ControlDescription* control : tabCycle(description)) {
        const auto at = static_cast<std::size_t>(control - description.controls.data());
        HWND made = controls_->windows[at];
        if (previous != HWND_TOP)
            SetWindowPos(made, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = made;
    }
    if (!tabCycle(description).empty())
        focused_ = controls_->windows[static_cast<std::size_t>(tabCycle(description).front()
                                                               - description.controls.data())];

    wireEvents();
}

// The description's event bindings, each to the method of its name.
void TForm1::wireEvents()
{
    const WindowDescription& description = mainWindowDescription();
    using ListHandler = void (TForm1::*)(EditableList*);
    using ButtonHandler = void (TForm1::*)(HWND);
    const std::map<std::string, ListHandler> listHandlers{
        {"cmbColoreChange", &TForm1::cmbColoreChange},
        {"cmbSpessoreChange", &TForm1::cmbSpessoreChange},
    };
    const std::map<std::string, ButtonHandler> buttonHandlers{
        {"btnCancellaClick", &TForm1::btnCancellaClick},
        {"btnSalvaClick", &TForm1::btnSalvaClick},
    };
    const auto handlerOf = [](const auto& handlers, const EventBinding& binding) {
        const auto found = handlers.find(binding.handler);
        if (found == handlers.end())
            throw Exception("TForm1 has no handler " + binding.handler);
        return found->second;
    };
    const auto listNamed = [this](const std::string& name) {
        EditableList* list = name == "cmbForma"      ? cmbForma
                             : name == "cmbColore"   ? cmbColore
                             : name == "cmbSpessore" ? cmbSpessore
                                                     : nullptr;
        if (!list)
            throw Exception("The window has no list " + name);
        return list;
    };
    for (std::size_t at = 0; at < description.controls.size(); ++at) {
        const ControlDescription& control = description.controls[at];
        for (const EventBinding& binding : control.events) {
            switch (binding.event) {
            case ControlEvent::OnMouseDown:
                if (control.name != "Image1" || binding.handler != "Image1MouseDown")
                    throw Exception("TForm1 has no handler " + binding.handler);
                Image1->onMouseDown = [this](MouseButton button, ShiftState shift, int x, int y) {
                    Image1MouseDown(Image1, button, shift, x, y);
                };
                break;
            case ControlEvent::OnMouseMove:
                if (control.name != "Image1" || binding.handler != "Image1MouseMove")
                    throw Exception("TForm1 has no handler " + binding.handler);
                Image1->onMouseMove = [this](ShiftState shift, int x, int y) { Image1MouseMove(Image1, shift, x, y); };
                break;
            case ControlEvent::OnChange: {
                EditableList* list = listNamed(control.name);
                list->onChange = [this, list, handler = handlerOf(listHandlers, binding)] { (this->*handler)(list); };
                break;
            }
            case ControlEvent::OnClick: {
                HWND button = controls_->windows[at];
                if (control.kind != ControlKind::Button || !button)
                    throw Exception("The window has no button " + control.name);
                controls_->clicks[button] = [this, button, handler = handlerOf(buttonHandlers, binding)] {
                    (this->*handler)(button);
                };
                break;
            }
            }
        }
    }
}

void TForm1::scale(std::optional<int> textHeight)
{
    const WindowDescription& description = mainWindowDescription();
    textHeight_ = textHeight.value_or(static_cast<int>(textExtent(window_, font_, L"0").cy));
    const WindowLayout layout = layoutWindow(description, textHeight_);
    for (const PlacedControl& placed : layout.controls) {
        const auto at = static_cast<std::size_t>(placed.control - description.controls.data());
        HWND control = controls_->windows[at];
        Bounds bounds = placed.bounds;
        if (placed.sizedToCaption) {
            const SIZE caption = textExtent(window_, font_, widen(placed.control->caption));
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
        SetWindowPos(control, nullptr, bounds.left, bounds.top, bounds.width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const SIZE outer = outerSize({layout.clientSize.width, layout.clientSize.height},
                                 static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                                 static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), pixelsPerInch_);
    SetWindowPos(window_, nullptr, description.left, description.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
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
        command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case DM_GETDEFID: {
        // Enter presses the focused button, and no other: elsewhere there is
        // no default button.
        HWND focus = GetFocus();
        if (focus && (focus == btnCancella || focus == btnSalva))
            return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        // The labels are not transparent: the window's colour behind the text.
        HDC dc = reinterpret_cast<HDC>(wParam);
        const int background = systemColourIndex(mainWindowDescription().background);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(background));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
    }
    case WM_LBUTTONDOWN:
        // A left press on the background holds the mouse until the button is
        // up, so that the picture gets nothing meanwhile.
        SetCapture(window_);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == window_)
            ReleaseCapture();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window_, focus))
                focused_ = focus;
        } else {
            restoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        restoreFocus();
        return 0;
    case WM_DPICHANGED: {
        // The picture never changes its size and is shown at device pixels,
        // so the window keeps its client area on the new monitor; it only goes
        // where Windows puts it.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        RECT client{};
        GetClientRect(window_, &client);
        const SIZE outer = outerSize({client.right, client.bottom},
                                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), HIWORD(wParam));
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, outer.cx, outer.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SYSCOMMAND:
        // Minimised, the window goes with the task bar's entry, which stands
        // for it.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && applicationWindow()) {
            applicationWindow()->minimise();
            return 0;
        }
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_CLOSE:
        // Closing asks nothing: the window goes, and with it the program.
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        if (ApplicationWindow* application = applicationWindow())
            application->setMainWindow(nullptr);
        window_ = nullptr;
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TForm1::command(int id, int code, HWND control)
{
    if (!control)
        return;
    if (const auto click = controls_->clicks.find(control); click != controls_->clicks.end()) {
        if (code == BN_CLICKED)
            click->second();
    } else if (control == cmbForma->handle())
        cmbForma->notified(code);
    else if (control == cmbColore->handle())
        cmbColore->notified(code);
    else if (control == cmbSpessore->handle())
        cmbSpessore->notified(code);
    (void)id;
}

void TForm1::restoreFocus()
{
    if (focused_ && IsWindow(focused_))
        SetFocus(focused_);
}

void TForm1::Image1MouseDown(PictureControl*, MouseButton, ShiftState, int X, int Y)
{
    figureDrawing.press(Image1->canvas(), X, Y);
}

void TForm1::Image1MouseMove(PictureControl*, ShiftState, int X, int Y)
{
    figureDrawing.move(Image1->canvas(), [this] { return cmbForma->ItemIndex(); }, X, Y);
}

void TForm1::cmbColoreChange(EditableList*)
{
    applyPenColor(Image1->canvas(), cmbColore->ItemIndex());
}

void TForm1::cmbSpessoreChange(EditableList*)
{
    applyPenWidth(Image1->canvas(), cmbSpessore->ItemIndex());
}

void TForm1::btnCancellaClick(HWND)
{
    CancellaTutto();
}

void TForm1::btnSalvaClick(HWND)
{
    saveDrawing([this](SaveDialogSettings& settings) { return dlgSalva->Execute(settings); },
                Image1->canvas().picture());
}

void CancellaTutto()
{
    clearPicture(Form1->Image1->canvas());
}
