// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own title bars, as Wayland compositors that leave the
// decoration to the program get them: when they are drawn, and what the main
// window and the error box become with them. Made here on the offscreen
// platform with the choice set; weston itself is in tests/qt/wayland.
#include "WindowFixture.h"

#include "drawing/Errors.h"
#include "qt/platform/CompositorDecorations.h"
#include "qt/TForm1.h"
#include "qt/platform/TitleBar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

TEST(OwnTitleBars, AreDrawnOnWaylandWhereNeitherQtNorTheCompositorIsToldToDecorate)
{
    const struct {
        const char* platform;
        const char* disabled;  // QT_WAYLAND_DISABLE_WINDOWDECORATION
        std::optional<bool> compositorDecorates;
        bool drawn;
    } cases[] = {
        {"wayland", "", false, true},
        {"wayland", "", true, false},              // KWin: the compositor decorates
        {"wayland", "", std::nullopt, true},       // not asked: the bar without a maximise button
        {"wayland-egl", "", false, true},
        {"wayland", "1", false, false},            // the user turned Qt's decorations off
        {"wayland", "0", false, true},             // Qt reads a number: 0 is not off
        {"wayland", "yes", false, true},           // nor is a word
        {"xcb", "", false, false},                 // the window manager decorates
        {"offscreen", "", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawsOwnTitleBars(QString::fromLatin1(c.platform), QByteArray(c.disabled), c.compositorDecorates),
                  c.drawn)
            << c.platform << " with \"" << c.disabled << "\", compositor decorates "
            << (c.compositorDecorates ? (*c.compositorDecorates ? "yes" : "no") : "unknown");
}

// A compositor of a few lines: on a socket of its own it takes one client,
// announces the globals it is given in the registry and answers its round
// trip, as a compositor does before anything else.
class OneRoundTripCompositor {
public:
    OneRoundTripCompositor(const QString& path, std::vector<std::string> globals) : globals_(std::move(globals))
    {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.toLocal8Bit().constData(), sizeof(address.sun_path) - 1);
        bound_ = bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && listen(listener_, 1) == 0;
        if (bound_)
            thread_ = std::thread([this] { serve(); });
    }
    ~OneRoundTripCompositor()
    {
        shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        close(listener_);
    }
    bool bound() const { return bound_; }

private:
    void serve()
    {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        std::uint32_t registry = 0, callback = 0;
        std::vector<std::uint32_t> pending;
        std::uint32_t word = 0;
        // wl_display (object 1): get_registry (opcode 1) and sync (opcode 0),
        // each with the new object's id.
        while ((registry == 0 || callback == 0) && read(client, &word, 4) == 4) {
            pending.push_back(word);
            if (pending.size() == 3) {
                if (pending[0] == 1 && (pending[1] & 0xffff) == 1)
                    registry = pending[2];
                else if (pending[0] == 1 && (pending[1] & 0xffff) == 0)
                    callback = pending[2];
                pending.clear();
            }
        }
        std::vector<std::uint32_t> events;
        std::uint32_t name = 1;
        for (const std::string& interface : globals_) {
            // wl_registry.global(name, interface, version): opcode 0.
            const std::uint32_t length = static_cast<std::uint32_t>(interface.size() + 1);
            const std::uint32_t words = (length + 3) / 4;
            events.push_back(registry);
            events.push_back(((8 + 4 + 4 + words * 4 + 4) << 16) | 0);
            events.push_back(name++);
            events.push_back(length);
            std::vector<std::uint32_t> text(words, 0);
            std::memcpy(text.data(), interface.c_str(), length);
            events.insert(events.end(), text.begin(), text.end());
            events.push_back(1);
        }
        // wl_callback.done(serial): opcode 0.
        events.insert(events.end(), {callback, (12u << 16) | 0, 1});
        if (write(client, events.data(), events.size() * 4) < 0)
            ADD_FAILURE() << "the compositor could not answer";
        char rest[256];
        while (read(client, rest, sizeof rest) > 0) {
        }
        close(client);
    }

    std::vector<std::string> globals_;
    int listener_ = -1;
    bool bound_ = false;
    std::thread thread_;
};

// Sets an environment variable for one scope and gives the old value back.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentSetting()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(CompositorDecorations, AreOfferedWhereTheRegistryAnnouncesTheDecorationManager)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const EnvironmentSetting folder("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const EnvironmentSetting noSocket("WAYLAND_SOCKET", QByteArray());
    const struct {
        const char* compositor;
        std::vector<std::string> globals;
        bool offered;
    } cases[] = {
        {"weston 10", {"wl_compositor", "wl_shm", "wl_seat", "xdg_wm_base", "weston_desktop_shell"}, false},
        {"KWin", {"wl_compositor", "xdg_wm_base", "zxdg_decoration_manager_v1", "org_kde_kwin_server_decoration_manager"},
         true},
        {"the manager alone", {"zxdg_decoration_manager_v1"}, true},
        {"a name that only begins alike", {"zxdg_decoration_manager_v12"}, false},
        {"no globals", {}, false},
    };
    int socketNumber = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("pennalo-test-%1").arg(++socketNumber);
        const OneRoundTripCompositor compositor(runtime.filePath(name), c.globals);
        ASSERT_TRUE(compositor.bound()) << c.compositor;
        const EnvironmentSetting display("WAYLAND_DISPLAY", name.toLocal8Bit());
        EXPECT_EQ(compositorOffersDecorations(), std::optional<bool>(c.offered)) << c.compositor;
    }

    // Nobody listening, or a connection handed over that only Qt may take:
    // the compositor cannot be asked.
    const EnvironmentSetting nobody("WAYLAND_DISPLAY", "pennalo-test-nobody");
    EXPECT_EQ(compositorOffersDecorations(), std::nullopt);
    const EnvironmentSetting handed("WAYLAND_SOCKET", "99");
    EXPECT_EQ(compositorOffersDecorations(), std::nullopt);
}

// The main window and the error box as a compositor that leaves the
// decoration to the program gets them.
class OwnTitleBarWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        setDrawsOwnTitleBars(true);
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        setDrawsOwnTitleBars(std::nullopt);
    }

    QWidget* frame() const { return window->window(); }
    QWindow* frameHandle() const { return frame()->windowHandle(); }
    TitleBar* bar() const { return frame()->findChild<TitleBar*>(); }

    void showFramed()
    {
        makeWindow();
        window->show();
        frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frameHandle()));
    }
};

QStringList buttonsOf(const QWidget& bar)
{
    QStringList names;
    for (const QAbstractButton* button : bar.findChildren<QAbstractButton*>())
        names << button->objectName();
    names.sort();
    return names;
}

TEST_F(OwnTitleBarWindow, HoldsTheClientAreaAtItsSizeBelowTheBar)
{
    showFramed();
    ASSERT_NE(frame(), window.get());
    ASSERT_NE(bar(), nullptr);
    const int barHeight = bar()->height();
    EXPECT_EQ(barHeight, TitleBar::heightFor(window->font()));
    EXPECT_GT(barHeight, QFontMetrics(window->font()).height());
    EXPECT_TRUE(frame()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame()->windowTitle(), "Pennalo");
    EXPECT_EQ(frameHandle()->title(), "Pennalo");
    EXPECT_FALSE(frame()->windowIcon().isNull());
    EXPECT_EQ(window->size(), QSize(646, 473));
    EXPECT_EQ(window->mapTo(frame(), QPoint(0, 0)), QPoint(0, barHeight));
    EXPECT_EQ(frame()->size(), QSize(646, 473 + barHeight));
    // The window is of fixed size, bar included: a size asked for from outside
    // in the normal state is not taken.
    frameHandle()->resize(frame()->width() + 100, frame()->height() + 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameHandle()->size() == QSize(646, 473 + barHeight); }))
        << "the window took the size asked for: " << frame()->width() << "x" << frame()->height();
    EXPECT_EQ(bar()->geometry(), QRect(0, 0, 646, barHeight));
    // The controls keep their places in the client area.
    EXPECT_EQ(window->Image1->geometry(), QRect(16, 16, 609, 369));
    EXPECT_EQ(window->btnSalva->geometry(), QRect(512, 416, 113, 25));

    EXPECT_EQ(buttonsOf(*bar()), QStringList({"closeButton", "minimiseButton"})) << "no maximise button";
    for (const QAbstractButton* button : bar()->findChildren<QAbstractButton*>()) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
    }
}

// Where the compositor maximises the window or makes it full screen (weston's
// Super+Shift+M and Super+Shift+F), the window takes the size it is given: the
// client keeps its size and place below the bar, the bar spans the window.
// The designed size comes back with the normal state. (Qt's offscreen
// platform gives such a window the screen's area, as a compositor does.)
TEST_F(OwnTitleBarWindow, TakesTheSizeOfAStateTheCompositorImposesAndComesBack)
{
    showFramed();
    const QSize designed = frame()->size();
    const int barHeight = bar()->height();
    const QScreen* screen = frameHandle()->screen();
    const struct {
        Qt::WindowState state;
        QSize given;
    } cases[] = {
        {Qt::WindowMaximized, screen->availableGeometry().size()},
        {Qt::WindowFullScreen, screen->geometry().size()},
    };
    for (int round = 1; round <= 2; ++round) {
        for (const auto& c : cases) {
            ASSERT_NE(c.given, designed) << "the screen must differ from the window";
            frameHandle()->setWindowStates(c.state);
            EXPECT_TRUE(QTest::qWaitFor([&] { return frame()->size() == c.given; }))
                << c.state << " round " << round << ": " << frame()->width() << "x" << frame()->height();
            QTest::qWait(20);
            EXPECT_EQ(frameHandle()->windowStates(), c.state) << "the state was undone";
            EXPECT_EQ(window->size(), QSize(646, 473)) << c.state;
            EXPECT_EQ(window->mapTo(frame(), QPoint(0, 0)), QPoint(0, barHeight)) << c.state;
            EXPECT_EQ(window->Image1->geometry(), QRect(16, 16, 609, 369)) << c.state;
            EXPECT_EQ(bar()->geometry(), QRect(0, 0, c.given.width(), barHeight)) << c.state;

            frameHandle()->setWindowStates(Qt::WindowNoState);
            EXPECT_TRUE(QTest::qWaitFor([&] { return frame()->size() == designed; }))
                << "back from " << c.state << ": " << frame()->width() << "x" << frame()->height();
            EXPECT_EQ(bar()->width(), designed.width());
        }
    }
}

TEST_F(OwnTitleBarWindow, KeepsTheTabOrderAndWhatScreenReadersHear)
{
    showFramed();
    const QList<QWidget*> cycle = {window->cmbForma, window->cmbColore, window->cmbSpessore, window->btnCancella,
                                   window->btnSalva};
    EXPECT_EQ(QApplication::focusWidget(), window->cmbForma);
    for (int i = 1; i <= 2 * cycle.size(); ++i) {
        QTest::keyClick(frameHandle(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), cycle[i % cycle.size()]) << "after " << i << " Tab";
    }
    QTest::keyClick(frameHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->btnSalva) << "Shift+Tab from the first control";

    const struct {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    } expected[] = {
        {frame(), QAccessible::Window, "Pennalo"},
        {bar(), QAccessible::TitleBar, "Pennalo"},
        {window.get(), QAccessible::Client, ""},
        {window->btnSalva, QAccessible::Button, "Salva disegno..."},
    };
    for (const auto& e : expected) {
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(e.widget);
        ASSERT_NE(told, nullptr) << e.widget->objectName().toStdString();
        EXPECT_EQ(told->role(), e.role) << e.widget->objectName().toStdString();
        EXPECT_EQ(told->text(QAccessible::Name), e.name) << e.widget->objectName().toStdString();
    }
}

TEST_F(OwnTitleBarWindow, MinimisesClosesAndTakesNoStateFromADoubleClick)
{
    showFramed();
    QTest::mouseDClick(frameHandle(), Qt::LeftButton, {}, QPoint(bar()->height() * 3, bar()->height() / 2));
    QTest::qWait(50);
    EXPECT_EQ(frame()->windowState(), Qt::WindowNoState) << "a double-click on the caption changed the window";

    bar()->minimiseButton()->click();
    EXPECT_TRUE(frame()->windowState() & Qt::WindowMinimized);
    frame()->showNormal();

    // The close button is a close request: refused while the box is open.
    setErrorBoxPresenter(showQtErrorBox);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = true;
        bar()->closeButton()->click();
        EXPECT_TRUE(window->isVisible()) << "the close button closed the window under the box";
        box->reject();
    });
    guardEvent([] { throw EFCreateError("Cannot create file x.bmp"); });
    EXPECT_TRUE(asked);
    bar()->closeButton()->click();
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(OwnTitleBarWindow, TheErrorBoxHasItsCaptionAndACloseButtonOnly)
{
    showFramed();
    setErrorBoxPresenter(showQtErrorBox);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = true;
        auto* boxBar = box->findChild<TitleBar*>();
        ASSERT_NE(boxBar, nullptr);
        EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
        EXPECT_EQ(buttonsOf(*boxBar), QStringList({"closeButton"}));
        EXPECT_EQ(boxBar->geometry(), QRect(0, 0, box->width(), boxBar->height()));
        const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(text, nullptr);
        EXPECT_GE(text->mapTo(box, QPoint(0, 0)).y(), boxBar->height()) << "the text lies under the bar";
        boxBar->closeButton()->click();
    });
    guardEvent([] { throw EFCreateError("Cannot create file x.bmp"); });
    EXPECT_TRUE(asked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the close button left the box open";
    EXPECT_TRUE(window->isVisible());
}

}
