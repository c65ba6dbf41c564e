// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/EventGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// An exception_ptr can be inspected only by rethrowing it, so the error must not be null. A thrown
// value that does not derive from std::exception, such as the int 3, gives the fixed text.
std::string whatOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "(not an exception)";
    }
}

}  // namespace

class EventGuardTest : public testing::Test {
protected:
    // The handler outlives a test, and some handlers here capture the test's locals by reference,
    // so it is cleared before the next test.
    void TearDown() override { setEventErrorHandler({}); }
};

TEST_F(EventGuardTest, AnEscapedErrorGoesToTheHandlerAndTheEventEndsThere)
{
    std::vector<std::string> reported;
    setEventErrorHandler([&](std::exception_ptr error) { reported.push_back(whatOf(error)); });
    bool after = false;
    guardEvent([&] {
        throw std::runtime_error("in a handler");
        after = true;
    });
    guardEvent([] { throw 3; });
    guardEvent([] {});
    EXPECT_FALSE(after);
    EXPECT_EQ(reported, (std::vector<std::string>{"in a handler", "(not an exception)"}));
}

TEST_F(EventGuardTest, NothingEscapesAFailingHandlerOrAMissingOne)
{
    // Because guardEvent is noexcept, an exception getting out of it would end the whole test
    // program, not just fail the expectation.
    static_assert(noexcept(guardEvent([] {})));
    setEventErrorHandler([](std::exception_ptr) { throw std::runtime_error("the box failed too"); });
    EXPECT_NO_THROW(guardEvent([] { throw std::runtime_error("first"); }));
    setEventErrorHandler({});
    EXPECT_NO_THROW(guardEvent([] { throw std::runtime_error("unhandled"); }));
}

TEST_F(EventGuardTest, InstallingReturnsTheHandlerBefore)
{
    int first = 0;
    setEventErrorHandler([&](std::exception_ptr) { ++first; });
    EventErrorHandler previous = setEventErrorHandler([](std::exception_ptr) {});
    ASSERT_TRUE(previous);
    // A null error is fine here, as the first handler ignores its argument.
    previous(nullptr);
    EXPECT_EQ(first, 1);
}
