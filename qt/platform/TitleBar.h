// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QPointer>
#include <QStringView>
#include <QWidget>

#include <optional>

// Title bars of the program's own, for Wayland compositors that leave the
// decoration to the program (weston, GNOME's mutter). Qt's own title bar
// there always shows a maximise button, and maximising a window of fixed size
// ends the program with a protocol error; these show only the buttons the
// window has, and nothing in them asks the compositor to maximise. Where the
// compositor decorates (KWin), and on X11, the windows stay as they are.

// The rule: on Qt's Wayland platform, unless Qt's decorations are turned off
// (QT_WAYLAND_DISABLE_WINDOWDECORATION, read as Qt reads it: a number other
// than 0) or the compositor offers to decorate. A compositor that could not be
// asked gets the program's bar: it is the one without a maximise button.
bool drawsOwnTitleBars(QStringView platform, const QByteArray& decorationsDisabled,
                       std::optional<bool> compositorDecorates);

// The rule for this run, decided once (the compositor is asked only on
// Wayland). Tests may set the answer; std::nullopt gives the rule back.
bool drawsOwnTitleBars();
void setDrawsOwnTitleBars(std::optional<bool> answer);

// For a window of fixed size, from its changeEvent: a maximised state that
// reaches it (the window manager imposes it, or Qt's own title bar asks for
// it) is undone as soon as the platform has taken the state in. The frame of
// the program's own title bar takes such a state instead (TitledWindow). (Qt 6.8 on Wayland
// reports the state before it records it as applied, and an undo made within
// the report never reaches the compositor.)
void undoMaximised(QWidget& window, const QEvent& event);

enum class TitleBarButtons {
    MinimiseAndClose,  // the main window
    Close,             // a message box
};

// The bar: the window's icon and caption in the window's font, and its
// buttons. A press on the caption moves the window through the compositor; a
// double-click does nothing. A right press on the caption, a press on the
// icon and Alt+Space open the compositor's window menu; Alt+F4 closes the
// window. It lies over the top of its window, which keeps
// its contents below it (the window's top contents margin is the bar).
class TitleBar : public QWidget {
    Q_OBJECT
public:
    TitleBar(QWidget& window, TitleBarButtons buttons);

    QAbstractButton* minimiseButton() const { return minimise_; }
    QAbstractButton* closeButton() const { return close_; }

    // The height a bar takes in a window of this font, in Qt's pixels.
    static int heightFor(const QFont& font);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeButtons();
    QRect iconRect() const;
    void showWindowMenu(QPoint at);

    QWidget& window_;
    QAbstractButton* minimise_ = nullptr;
    QAbstractButton* close_ = nullptr;
};

// Gives a top-level window not yet shown a bar of the program's own, where
// drawsOwnTitleBars(): the window becomes frameless and its contents move
// below the bar. Its size is the one it is shown at, except while the
// compositor holds it maximised or full screen: it then takes the size the
// compositor gives (TitledWindow). Returns the bar, or null where the window
// keeps the platform's decoration.
TitleBar* addOwnTitleBar(QWidget& window, TitleBarButtons buttons);

// The window the compositor sees where the main window draws its own bar: a
// frameless window holding the bar and, below it, the main window itself as
// its client area, at the client's size and with the client's coordinates.
// Its size is the bar's and the client's, except while the compositor holds
// it maximised or full screen: it then takes the size the compositor gives,
// the client keeping its place and size at the top left and the rest the
// window's background.
// It takes the client's caption, icon, font and colours, and the client's
// close rule decides whether it closes.
class TitledWindow : public QWidget {
    Q_OBJECT
public:
    TitledWindow(QWidget& client, TitleBarButtons buttons);
    // The client is handed back (as a window of its own) before the frame goes.
    ~TitledWindow() override;

    QWidget* client() const { return client_; }
    TitleBar* titleBar() const { return bar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The bar's and the client's size: the window's in its normal state.
    QSize designedSize() const;

    QPointer<QWidget> client_;
    TitleBar* bar_ = nullptr;
};
