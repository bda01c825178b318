// The font service without a display: the size ladder, the size index, the weight rule and the
// choice of the face.
#include "settingsui/fonts.h"
#include "support/settingsenv.h"
#include "support/wxlibrary.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the arithmetic and the choices of the font service with a made-up machine in place of the
// installed fonts. Machine supplies the two questions the service asks about faces, and the
// fixture pairs it with fresh settings that the tests change between requests. Expected values are
// written out as tables, so a change to the sizes or the weight rule has to be made here too. The
// environment registered on this line is owned by GoogleTest, which sets it up before the first
// test runs.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new kestro::test::WxLibrary);

// A machine with the given faces, whose toolkit default face is "Toolkit Sans".
Fonts::FaceLookup Machine(std::set<wxString> faces)
{
    Fonts::FaceLookup lookup;
    // The set is captured by value, so the lookup stays usable after Machine returns.
    lookup.isInstalled = [faces](const wxString& face) { return faces.count(face) != 0; };
    lookup.defaultFace = [] { return wxString("Toolkit Sans"); };
    return lookup;
}

// The service is asked for Lucida Grande on a machine that has DejaVu Sans only, so the tests of
// this fixture run on the replacement face.
class FontsTest : public ::testing::Test
{
protected:
    kestro::test::ScopedConfig config;
    Fonts fonts{"Lucida Grande", Machine({"DejaVu Sans"})};
};

TEST_F(FontsTest, LevelsAndSizeLookups)
{
    // Index is the level, value the size in points; the other size expectations in these tests
    // come from this row.
    const int levels[] = {12, 13, 14, 17, 20, 24, 28};
    for (int level = 0; level < 7; ++level)
        EXPECT_EQ(fonts.GetSizedFontSize(level), levels[level]) << level;
    // Outside 0..6 the sized fonts do not clamp.
    EXPECT_EQ(fonts.GetSizedFontSize(7), 50);
    EXPECT_EQ(fonts.GetSizedFontSize(-1), 50);
    EXPECT_EQ(fonts.GetSizedFont(-1, Fonts::WEIGHT_BOLD).GetPointSize(), 50);

    // A size between two levels takes the lower one: 16 gives level 2 (14 points) and 27 gives
    // level 5 (24 points). Sizes under 12 end at level 0 and sizes over 28 at level 6.
    const struct {
        int size, level, levelSize;
    } cases[] = {{12, 0, 12}, {13, 1, 13}, {16, 2, 14}, {5, 0, 12},  {10, 0, 12},
                 {23, 4, 20}, {27, 5, 24}, {28, 6, 28}, {100, 6, 28}};
    for (const auto& c : cases) {
        EXPECT_EQ(fonts.IndexOfSize(c.size), c.level) << c.size;
        EXPECT_EQ(fonts.GetFontSizeForSize(c.size), c.levelSize) << c.size;
        EXPECT_EQ(fonts.GetFontForSize(c.size, Fonts::WEIGHT_NORMAL).GetPointSize(), c.levelSize) << c.size;
    }
}

TEST_F(FontsTest, SizeIndexIsReadAtEveryRequest)
{
    const int expected[] = {12, 13, 14};
    // The service is not rebuilt between rounds, so a size remembered from an earlier request
    // would fail here.
    for (int index = 0; index < 3; ++index) {
        config->SizeIndex = index;
        EXPECT_EQ(fonts.GetFont(Fonts::WEIGHT_NORMAL).GetPointSize(), expected[index]) << index;
        EXPECT_EQ(fonts.GetScaledFont(0, Fonts::WEIGHT_NORMAL).GetPointSize(), expected[index]) << index;
    }
    // The offset is added to SizeIndex and the sum is kept within 0 to 6: 2 + 1 is level 3 (17
    // points), 2 - 5 ends at level 0 and 2 + 9 at level 6.
    config->SizeIndex = 2;
    EXPECT_EQ(fonts.GetScaledFont(1, Fonts::WEIGHT_NORMAL).GetPointSize(), 17);
    EXPECT_EQ(fonts.GetScaledFont(-5, Fonts::WEIGHT_NORMAL).GetPointSize(), 12);
    EXPECT_EQ(fonts.GetScaledFont(9, Fonts::WEIGHT_NORMAL).GetPointSize(), 28);
    EXPECT_EQ(fonts.GetScaledFontSize(4), 28);
    config->SizeIndex = 0;
    EXPECT_EQ(fonts.GetScaledFontSize(-1), 12);
}

TEST_F(FontsTest, WeightRuleFollowsTheBoldSetting)
{
    // Only a request for WEIGHT_NORMAL depends on Bold: it becomes WEIGHT_LIGHT when Bold is off
    // and WEIGHT_BOLD when it is on. The last column shows that WEIGHT_LIGHT reaches the toolkit
    // as its normal weight.
    const struct {
        bool bold;
        int asked, rule;
        wxFontWeight toolkit;
    } cases[] = {
        {false, Fonts::WEIGHT_NORMAL, Fonts::WEIGHT_LIGHT, wxFONTWEIGHT_NORMAL},
        {false, Fonts::WEIGHT_BOLD, Fonts::WEIGHT_BOLD, wxFONTWEIGHT_BOLD},
        {false, Fonts::WEIGHT_LIGHT, Fonts::WEIGHT_LIGHT, wxFONTWEIGHT_NORMAL},
        {true, Fonts::WEIGHT_NORMAL, Fonts::WEIGHT_BOLD, wxFONTWEIGHT_BOLD},
        {true, Fonts::WEIGHT_LIGHT, Fonts::WEIGHT_LIGHT, wxFONTWEIGHT_NORMAL},
        {true, Fonts::WEIGHT_BOLD, Fonts::WEIGHT_BOLD, wxFONTWEIGHT_BOLD},
    };
    for (const auto& c : cases) {
        config->Bold = c.bold;
        EXPECT_EQ(fonts.GetWeight(c.asked), c.rule) << c.bold << " " << c.asked;
        EXPECT_EQ(fonts.GetFont(c.asked).GetWeight(), c.toolkit) << c.bold << " " << c.asked;
        // The numbers differ in kind: 3 is a level, 1 an offset from SizeIndex and 20 a size in
        // points. The weight must come out the same by each route.
        EXPECT_EQ(fonts.GetSizedFont(3, c.asked).GetWeight(), c.toolkit);
        EXPECT_EQ(fonts.GetScaledFont(1, c.asked).GetWeight(), c.toolkit);
        EXPECT_EQ(fonts.GetFontForSize(20, c.asked).GetWeight(), c.toolkit);
    }
}

TEST_F(FontsTest, ResultsAreCopiesOfTheBaseFont)
{
    // These settings ask for 14 points bold, so the result differs from the base font in both size
    // and weight.
    config->SizeIndex = 2;
    config->Bold = true;
    wxFont font = fonts.GetFont(Fonts::WEIGHT_NORMAL);
    EXPECT_EQ(font.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(font.GetUnderlined());
    // Changing the returned font must not reach the base font, which the lines below check.
    font.SetPointSize(40);
    // The base font never changes: 13 points, the everyday weight (the toolkit's regular one: its
    // light face is too thin to read on this desktop).
    EXPECT_EQ(fonts.GetBaseFont().GetPointSize(), 13);
    EXPECT_EQ(fonts.GetBaseFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(fonts.GetBaseFont().GetFamily(), wxFONTFAMILY_SWISS);
    EXPECT_EQ(fonts.GetResolution(0), 96);
    EXPECT_EQ(fonts.GetResolution(1), 96);
}

// The `Font` setting keeps its default "Lucida Grande"; where that face is missing the service
// takes a Linux face that is there, and else the toolkit's own.
TEST(FontsFace, ConfiguredFaceThenLinuxFaceThenToolkitFace)
{
    kestro::test::ScopedConfig config;
    EXPECT_EQ(config->Font, "Lucida Grande");
    const struct {
        std::set<wxString> machine;
        wxString face;
        bool installed;
    } cases[] = {
        {{"Lucida Grande", "DejaVu Sans"}, "Lucida Grande", true},
        {{"DejaVu Sans"}, "DejaVu Sans", false},
        {{}, "Toolkit Sans", false},
    };
    for (const auto& c : cases) {
        // The face is settled when the service is constructed, so each machine gets a service of
        // its own. IsFaceInstalled tells whether the configured face was found, not whether a
        // replacement was.
        Fonts fonts(config->Font, Machine(c.machine));
        EXPECT_EQ(fonts.GetBaseFont().GetFaceName(), c.face);
        EXPECT_EQ(fonts.IsFaceInstalled(), c.installed);
        EXPECT_EQ(fonts.GetFont(Fonts::WEIGHT_NORMAL).GetFaceName(), c.face);
    }
    // Saving and reading again keeps the default value in the file.
    config.Restart();
    EXPECT_EQ(config->Font, "Lucida Grande");
    // The file has to hold the configured name, not the replacement used on a machine without it.
    EXPECT_NE(config.FileText().find("Font=Lucida Grande"), std::string::npos);
}

TEST(FontsFace, WithoutSettingsObjectTheDefaultsHold)
{
    // This test has no ScopedConfig, so it takes the global settings away itself and must put them
    // back.
    CConfig* old = SetConfig(nullptr);
    Fonts fonts("X", Machine({"X"}));
    EXPECT_EQ(fonts.GetFont(Fonts::WEIGHT_NORMAL).GetPointSize(), 13);
    EXPECT_EQ(fonts.GetFont(Fonts::WEIGHT_NORMAL).GetWeight(), wxFONTWEIGHT_NORMAL);
    // A failed EXPECT does not end the test, so this line is reached then as well.
    SetConfig(old);
}

TEST(FontsGlobal, SetFontsReturnsThePreviousService)
{
    // Both services live on the stack, so the global pointer must be set back to the earlier one
    // before this test returns; the last call does that and checks the exchange once more.
    Fonts a("X", Machine({})), b("Y", Machine({}));
    Fonts* before = SetFonts(&a);
    EXPECT_EQ(GetFonts(), &a);
    EXPECT_EQ(SetFonts(&b), &a);
    EXPECT_EQ(SetFonts(before), &b);
}

} // namespace
