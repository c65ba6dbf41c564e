// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Saving.h"

#include "drawing/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

TEST(SaveDialogSettings, AreTheClicksWhateverWasThereBefore)
{
    const SaveDialogSettings settings = saveDialogSettings();
    EXPECT_EQ(settings.FileName, "");
    // Compared as paths, so that either kind of separator passes. Such a comparison also takes a
    // doubled separator for a single one, which is why the length is checked next: one dot, one
    // separator and three letters make 5.
    EXPECT_EQ(fs::path(settings.InitialDir), fs::path(".") / "img");
    EXPECT_EQ(settings.InitialDir.size(), 5u) << "one separator of the system's own";
    EXPECT_EQ(settings.Filter, "Bitmap image (*.bmp)|*.bmp");
    EXPECT_EQ(settings.DefaultExt, "bmp");
    EXPECT_EQ(settings.Title, "");
    EXPECT_EQ(settings.FilterIndex, 1);
    EXPECT_FALSE(settings.overwritePrompt);
    EXPECT_TRUE(settings.hideReadOnly);
    EXPECT_TRUE(settings.enableSizing);
}

TEST(SaveDialogSettings, FilterTextsGiveTheirPairs)
{
    // The text is read as descriptions and patterns in turn, parted by "|". A description with no
    // pattern after it is dropped, so "Two|*.a|and one more" gives one pair, while "|" parts two
    // empty texts and gives a pair of them.
    const struct {
        const char* filter;
        std::vector<FileType> types;
    } cases[] = {
        {"Bitmap image (*.bmp)|*.bmp", {{"Bitmap image (*.bmp)", "*.bmp"}}},
        {"Bitmap|*.bmp;*.dib|All files|*.*", {{"Bitmap", "*.bmp;*.dib"}, {"All files", "*.*"}}},
        {"A lone description", {}},
        {"Two|*.a|and one more", {{"Two", "*.a"}}},
        {"", {}},
        {"|", {{"", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileTypes(c.filter), c.types) << c.filter;
}

// A folder of its own under the system's temporary folder, removed afterwards.
class SavingStepsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Static, so the number goes on rising from test to test in one process; the random part
        // keeps processes running at the same time apart. If the folder exists all the same,
        // create_directory returns false and the test stops.
        static std::atomic<unsigned> made{0};
        folder = fs::temp_directory_path()
            / ("pennalo-saving-" + std::to_string(std::random_device{}()) + "-" + std::to_string(made++));
        ASSERT_TRUE(fs::create_directory(folder));
    }
    void TearDown() override { fs::remove_all(folder); }

    // A dialog that answers with name (empty: cancelled) and records the settings it was opened with.
    ExecuteSaveDialog answering(const std::string& name)
    {
        // The name is captured by copy, since the function runs after answering has returned. The
        // settings are recorded before FileName is written, so seen holds them as the dialog got
        // them.
        return [this, name](SaveDialogSettings& settings) {
            seen = settings;
            ++opened;
            if (name.empty())
                return false;
            settings.FileName = name;
            return true;
        };
    }

    fs::path folder;
    Picture picture{3, 2};
    SaveDialogSettings seen;
    int opened = 0;
};

TEST_F(SavingStepsTest, AConfirmedNameIsWrittenWithTheDialogAsSet)
{
    const fs::path target = folder / "prova.bmp";
    saveDrawing(answering(target.string()), picture);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen, saveDialogSettings());
    std::ifstream file(target, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // 54 + 4 * 3 * 2 makes 78 bytes for the picture of 3 by 2.
    EXPECT_EQ(bytes.size(), 54u + 4 * 3 * 2);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
}

TEST_F(SavingStepsTest, NoNameWritesNothing)
{
    saveDrawing(answering(""), picture);
    // A dialog that reports a confirmation but leaves no name: the name decides.
    saveDrawing([](SaveDialogSettings&) { return true; }, picture);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SavingStepsTest, TheWritersErrorLeavesTheClick)
{
    // The folder "missing" is never made, so the file cannot be created in it.
    const std::string target = (folder / "missing" / "x.bmp").string();
    try {
        saveDrawing(answering(target), picture);
        // Reached when no error is thrown; without it a save that failed silently would pass.
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + target);
    }
    // Also shows that the save did not make the missing folder.
    EXPECT_TRUE(fs::is_empty(folder));
}
