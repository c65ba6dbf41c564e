// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Scaling.h"
#include "ui/WindowDescription.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

// Checks the window's geometry from the arithmetic upwards: rounded scaling of single numbers,
// then of rectangles, then the description of the controls, and last the layout computed from that
// description. GoogleTest finds PrintTo by argument lookup and uses it to show a Bounds in a
// failure message. The tests share no fixture; the two window tests both read the description that
// mainWindowDescription() returns. Expected values are written out as numbers, so a change to a
// rounding rule or to the design shows up here.
void PrintTo(const Bounds& b, std::ostream* out)
{
    *out << "(" << b.left << ", " << b.top << ") " << b.width << " x " << b.height;
}

TEST(Scaling, RoundsHalvesAwayFromZero)
{
    // Exact halves decide the rounding rule: 1 * 1 / 2 gives 1 and -1 * 1 / 2 gives -1, and a
    // negative denominator follows it too, 5 / -2 giving -3. The 2147483647 row needs a product
    // wider than 32 bits, though its result fits an int.
    const struct {
        int value, numerator, denominator, expected;
    } cases[] = {
        {21, 16, 13, 26}, {13, 16, 13, 16}, {1, 1, 2, 1}, {-1, 1, 2, -1}, {3, 1, 2, 2}, {-3, 1, 2, -2},
        {5, 1, -2, -3}, {0, 7, 3, 0}, {2147483647, 2, 2, 2147483647},
        // the window's own scalings: 11 px at other densities, the layout by 16/13
        {11, 120, 96, 14}, {11, 144, 96, 17}, {11, 96, 96, 11}, {-11, 144, 96, -17},
        {16, 16, 13, 20}, {625, 16, 13, 769}, {13, 16, 26, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mulDivRounded(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " * " << c.numerator << " / " << c.denominator;
    EXPECT_EQ(fontPixelsFor(96), 11);
    EXPECT_EQ(fontPixelsFor(120), 14);
    // 11 * 144 / 96 is 16.5, so this density depends on the half being rounded up.
    EXPECT_EQ(fontPixelsFor(144), 17);
    EXPECT_EQ(fontPixelsFor(192), 22);
}

TEST(Scaling, EdgesAreScaledSoNeighboursStillMeet)
{
    // Two controls side by side at the designed size share an edge at 129.
    const Bounds left{16, 416, 113, 21}, right{129, 416, 39, 21};
    // 13 is the designed text height, where nothing changes. At 20 the edges 16 and 129 become 25
    // and 198, a width of 173; scaling the width 113 by itself would give 174 and overlap the
    // neighbour by a pixel.
    for (int textHeight : {13, 14, 16, 17, 20, 26, 33}) {
        const Bounds a = scaledBounds(left, textHeight), b = scaledBounds(right, textHeight);
        EXPECT_EQ(a.left + a.width, b.left) << textHeight;
        EXPECT_EQ(a.left, scaledLength(16, textHeight));
        EXPECT_EQ(a.left + a.width, scaledLength(129, textHeight));
    }
    EXPECT_EQ(scaledBounds(left, 13), left);
    EXPECT_EQ(scaledBounds(left, 26), (Bounds{32, 832, 226, 42}));
    // The grid also rounds edges, not sizes: top 833 / 2 becomes 417 and bottom 876 / 2 is 438,
    // leaving a height of 21, where 43 / 2 alone would round to 22.
    EXPECT_EQ(onPlatformGrid(Bounds{32, 833, 226, 43}, 2), (Bounds{16, 417, 113, 21}));
    EXPECT_EQ(onPlatformGrid(Bounds{3, 3, 3, 3}, 2), (Bounds{2, 2, 1, 1}));
}

TEST(WindowDescription, DescribesTheWindowAndItsTies)
{
    const WindowDescription& window = mainWindowDescription();
    EXPECT_EQ(window.name, "Form1");
    EXPECT_EQ(window.caption, "Pennalo");
    EXPECT_EQ(window.clientSize, (Extent{646, 473}));
    EXPECT_TRUE(window.fixedSize);
    EXPECT_FALSE(window.maximiseBox);
    EXPECT_TRUE(window.minimiseBox);
    EXPECT_EQ(window.background, SystemColour::ButtonFace);

    std::map<std::string, std::string> ties;
    for (const ControlDescription& control : window.controls) {
        if (control.labelFor.empty())
            continue;
        // The ASSERT forms end the test at once; the null check below has to, because the line
        // after it dereferences the pointer.
        ASSERT_EQ(control.kind, ControlKind::Label) << control.name;
        const ControlDescription* named = findControl(window, control.labelFor);
        ASSERT_NE(named, nullptr) << control.labelFor;
        EXPECT_EQ(named->kind, ControlKind::List);
        ties[control.name] = control.labelFor;
    }
    // Comparing the whole map also fails on a missing or an additional tie.
    EXPECT_EQ(ties, (std::map<std::string, std::string>{
                        {"Label1", "cmbSpessore"}, {"Label2", "cmbColore"}, {"Label3", "cmbForma"}}));

    std::vector<std::string> cycle;
    for (const ControlDescription* control : tabCycle(window))
        cycle.push_back(control->name);
    // A vector is compared in order, so this fixes the sequence of the Tab key as well as its
    // members.
    EXPECT_EQ(cycle, (std::vector<std::string>{"cmbForma", "cmbColore", "cmbSpessore", "btnCancella", "btnSalva"}));
    EXPECT_EQ(findControl(window, "nessuno"), nullptr);

    // Every handler, each on its one event; the shape list and the labels have none.
    std::map<std::string, std::vector<EventBinding>> handlers;
    for (const ControlDescription& control : window.controls)
        if (!control.events.empty())
            handlers[control.name] = control.events;
    EXPECT_EQ(handlers, (std::map<std::string, std::vector<EventBinding>>{
                            {"Image1",
                             {{ControlEvent::OnMouseDown, "Image1MouseDown"},
                              {ControlEvent::OnMouseMove, "Image1MouseMove"}}},
                            {"cmbColore", {{ControlEvent::OnChange, "cmbColoreChange"}}},
                            {"cmbSpessore", {{ControlEvent::OnChange, "cmbSpessoreChange"}}},
                            {"btnCancella", {{ControlEvent::OnClick, "btnCancellaClick"}}},
                            {"btnSalva", {{ControlEvent::OnClick, "btnSalvaClick"}}},
                        }));
}

TEST(WindowLayout, FollowsTheTextHeightAndThePlatformsGrid)
{
    // Expected places follow from the edges at textHeight / 13, then divided by deviceRatio. At 20
    // the button's edges 512 and 625 become 788 and 962, hence the width 174. With ratio 2 the
    // list is (26 + 8) / 2 = 17 high, not the designed 21, because the added 8 does not grow with
    // the text.
    const struct {
        const char* name;
        int textHeight;
        int deviceRatio;
        Extent client;
        Bounds picture, list, label, button;
    } cases[] = {
        {"designed", 13, 1, {646, 473}, {16, 16, 609, 369}, {16, 416, 113, 21}, {16, 400, 32, 13},
         {512, 416, 113, 25}},
        // Lists are the text height plus 8 high, not their row's 21 scaled.
        {"twice the text", 26, 1, {1292, 946}, {32, 32, 1218, 738}, {32, 832, 226, 34}, {32, 800, 64, 26},
         {1024, 832, 226, 50}},
        {"one and a half", 20, 1, {994, 728}, {25, 25, 937, 567}, {25, 640, 173, 28}, {25, 615, 49, 20},
         {788, 640, 174, 38}},
        {"twice on a grid of 2", 26, 2, {646, 473}, {16, 16, 609, 369}, {16, 416, 113, 17}, {16, 400, 32, 13},
         {512, 416, 113, 25}},
    };
    const WindowDescription& window = mainWindowDescription();
    for (const auto& c : cases) {
        const WindowLayout layout = layoutWindow(window, c.textHeight, c.deviceRatio);
        EXPECT_EQ(layout.clientSize, c.client) << c.name;
        std::map<std::string, PlacedControl> placed;
        // Keyed by name, so two controls of the same name would collapse into one entry and fail
        // the size check below.
        for (const PlacedControl& p : layout.controls)
            placed[p.control->name] = p;
        // The count and size checks must come before the lookups by [], which insert an empty
        // entry for a name that is absent.
        EXPECT_EQ(placed.count("dlgSalva"), 0u) << "the dialog is no window of the form";
        EXPECT_EQ(placed.size(), window.controls.size() - 1);
        EXPECT_EQ(placed["Image1"].bounds, c.picture) << c.name;
        EXPECT_EQ(placed["cmbForma"].bounds, c.list) << c.name;
        EXPECT_EQ(placed["Label3"].bounds, c.label) << c.name;
        EXPECT_TRUE(placed["Label3"].sizedToCaption);
        EXPECT_FALSE(placed["cmbForma"].sizedToCaption);
        EXPECT_EQ(placed["btnSalva"].bounds, c.button) << c.name;
    }
}
