// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ErrorReport.h"
#include "app/ErrorTexts.h"
#include "app/Title.h"
#include "drawing/Errors.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

// These tests pin how an error becomes a box: which message it yields, how the text is ended, and
// what reaches the presenter for errors in events, at startup and reported directly. The fixture
// further down swaps the presenter for one that appends to a list of strings, so both the wording
// and the order of effects are compared as plain lists.
TEST(ErrorBoxText, FinalFullStopFollowsTheLastCharacter)
{
    // The last character decides: letters, digits, a slash, a colon and even a question mark gain
    // a stop, while a full stop, exclamation mark, closing bracket, comma, dash or space does not.
    // "Perché" ends in a character of more than one byte in UTF-8, and an empty message stays
    // empty.
    const struct {
        std::string message;
        std::string shown;
    } cases[] = {
        {"Out of system resources", "Out of system resources."},
        {"Cannot create file /tmp/x.bmp", "Cannot create file /tmp/x.bmp."},
        {"Cannot create file C:\\img\\x.bmp", "Cannot create file C:\\img\\x.bmp."},
        {"Already ends.", "Already ends."},
        {"Shouted!", "Shouted!"},
        {"(bracketed)", "(bracketed)"},
        {"Comma,", "Comma,"},
        {"Dash-", "Dash-"},
        {"Trailing space ", "Trailing space "},
        {"Asked?", "Asked?."},
        {"Slash/", "Slash/."},
        {"Colon:", "Colon:."},
        {"Digit 7", "Digit 7."},
        {"Perché", "Perché."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withFinalFullStop(c.message), c.shown) << c.message;
}

TEST(ErrorBoxMessage, WhatEachKindOfErrorShows)
{
    auto messageOf = [](auto error) { return messageToShow(std::make_exception_ptr(error)); };
    // No value means that no box is shown, unlike the empty string below, which means a box
    // without text.
    EXPECT_EQ(messageOf(EAbort()), std::nullopt);
    EXPECT_EQ(messageOf(EFCreateError("Cannot create file a.bmp")), std::string("Cannot create file a.bmp"));
    EXPECT_EQ(messageOf(std::runtime_error("plain")), std::string("plain"));
    EXPECT_EQ(messageOf(Exception("")), std::string(""));
    EXPECT_EQ(messageOf(42), std::string(""));
}

// The box as a record: what each call would have shown, and when the capture ended.
class ErrorReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        setApplicationTitle("Schizzo");
        // The presenter captures this fixture, so the one it replaces is kept and put back in
        // TearDown, before the fixture is destroyed.
        previous_ = setErrorBoxPresenter([this](const std::string& caption, const std::string& text) {
            events.push_back("box " + caption + ": " + text);
        });
    }
    void TearDown() override
    {
        setErrorBoxPresenter(std::move(previous_));
        setApplicationTitle("");
    }

    std::vector<std::string> events;

private:
    ErrorBoxPresenter previous_;
};

TEST_F(ErrorReportTest, AnEventsErrorEndsTheCaptureFirstAndAnAbortShowsNothing)
{
    const struct {
        const char* name;
        std::exception_ptr error;
        std::vector<std::string> events;
    } cases[] = {
        {"Exception", std::make_exception_ptr(EWriteError("Stream write error")),
         {"capture ended", "box Schizzo: Stream write error."}},
        {"EAbort", std::make_exception_ptr(EAbort()), {"capture ended"}},
        {"runtime_error", std::make_exception_ptr(std::runtime_error("plain")),
         {"capture ended", "box Schizzo: plain."}},
        {"int", std::make_exception_ptr(7), {"capture ended", "box Schizzo: "}},
    };
    for (const auto& c : cases) {
        events.clear();
        // The callback writes to the same list as the presenter, so the comparison also proves
        // that the capture ends before the box opens, and ends for an abort too.
        handleEventError(c.error, [this] { events.push_back("capture ended"); });
        EXPECT_EQ(events, c.events) << c.name;
    }
}

TEST_F(ErrorReportTest, StartupShowsAnExceptionsMessageAndNoTextForOtherErrors)
{
    // Stricter than for events: the runtime_error's "plain" is dropped here and its box is empty,
    // whereas handleEventError shows "plain."
    const struct {
        const char* name;
        std::exception_ptr error;
        std::vector<std::string> events;
    } cases[] = {
        {"Exception", std::make_exception_ptr(EOutOfResources("Out of system resources")),
         {"box Schizzo: Out of system resources."}},
        {"EAbort", std::make_exception_ptr(EAbort()), {}},
        {"bad_alloc", std::make_exception_ptr(std::bad_alloc()), {"box Schizzo: "}},
        {"runtime_error", std::make_exception_ptr(std::runtime_error("plain")), {"box Schizzo: "}},
        {"int", std::make_exception_ptr(42), {"box Schizzo: "}},
    };
    for (const auto& c : cases) {
        events.clear();
        showStartupError(c.error);
        EXPECT_EQ(events, c.events) << c.name;
    }
}

TEST_F(ErrorReportTest, AnEmptyTitleIsAnEmptyCaption)
{
    // The expected "box : " has nothing before the colon, so the title derived from ".nascosto"
    // must be empty and the box must still appear.
    setApplicationTitle(applicationTitle(".nascosto"));
    reportError("Cannot create file x.bmp");
    EXPECT_EQ(events, std::vector<std::string>{"box : Cannot create file x.bmp."});
}
