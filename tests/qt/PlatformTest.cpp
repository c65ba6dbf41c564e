// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/platform/Platform.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <iterator>
#include <optional>
#include <vector>

namespace {

// Runs chooseDisplayPlatform() in a table of environments and checks what it leaves in
// QT_QPA_PLATFORM. Each row sets or unsets all three variables first, so nothing inherited from
// the shell reaches the call. The environment belongs to the whole process, so the fixture saves
// the variables before a case and puts them back afterwards, even when an expectation fails.
struct PlatformCase {
    const char* name;
    std::optional<QByteArray> platform;  // QT_QPA_PLATFORM before; nullopt: unset
    std::optional<QByteArray> waylandDisplay;
    std::optional<QByteArray> waylandSocket;
    std::optional<QByteArray> chosen;    // QT_QPA_PLATFORM after
};

const PlatformCase platformCases[] = {
    {"WaylandSession", std::nullopt, "wayland-0", std::nullopt, "wayland;xcb"},
    {"SocketHandedOver", std::nullopt, std::nullopt, "5", "wayland;xcb"},
    {"X11Session", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"EmptyWaylandDisplay", std::nullopt, "", std::nullopt, std::nullopt},
    {"NamedByTheUser", "xcb", "wayland-0", std::nullopt, "xcb"},
    {"EmptyNameCountsAsNone", "", "wayland-0", std::nullopt, "wayland;xcb"},
};

void setOrUnset(const char* variable, const std::optional<QByteArray>& value)
{
    if (value)
        qputenv(variable, *value);
    else
        qunsetenv(variable);
}

std::optional<QByteArray> valueOf(const char* variable)
{
    // qgetenv gives an empty array for an unset variable too, so this check keeps unset apart from
    // empty; without it the X11Session row would compare "" with nullopt and fail.
    if (!qEnvironmentVariableIsSet(variable))
        return std::nullopt;
    return qgetenv(variable);
}

}

class PlatformTest : public testing::TestWithParam<PlatformCase> {
protected:
    void SetUp() override
    {
        for (const char* variable : variables)
            saved_.push_back(valueOf(variable));
    }
    void TearDown() override
    {
        // saved_ was filled in the order of variables, so one index pairs a name with its old
        // value.
        for (std::size_t i = 0; i < std::size(variables); ++i)
            setOrUnset(variables[i], saved_[i]);
    }

    static constexpr const char* variables[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"};

private:
    std::vector<std::optional<QByteArray>> saved_;
};

TEST_P(PlatformTest, ChoosesWaylandOnlyForAWaylandSessionWithNoPlatformNamed)
{
    const PlatformCase& c = GetParam();
    setOrUnset("QT_QPA_PLATFORM", c.platform);
    setOrUnset("WAYLAND_DISPLAY", c.waylandDisplay);
    setOrUnset("WAYLAND_SOCKET", c.waylandSocket);
    chooseDisplayPlatform();
    EXPECT_EQ(valueOf("QT_QPA_PLATFORM"), c.chosen);
}

// The row's name ends the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sessions, PlatformTest, testing::ValuesIn(platformCases),
                         [](const testing::TestParamInfo<PlatformCase>& info) { return info.param.name; });
