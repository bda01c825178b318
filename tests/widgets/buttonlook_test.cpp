/*
 * Checks the colours ComputeButtonLook derives from a button's state, without creating a window.
 * Each row of the table pairs a state built by Make with the face and border it must give, and one
 * parameterized test runs once per row. Make gives all rows the same checked, toggled and
 * highlight colours, so rows differ only in flags and background. A separate test ties two of
 * those colours to the lightness changes that produce them.
 */
#include <gtest/gtest.h>

#include "widgets/buttonpanel.h"

using kestro::widgets::ButtonLookState;
using kestro::widgets::ComputeButtonLook;
using kestro::widgets::kButtonPointerOver;
using kestro::widgets::kButtonPressed;

namespace {

struct LookCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    ButtonLookState state;
    wxColour face;
    wxColour border;
};

ButtonLookState Make(int mouse, bool enabled, bool toggled, bool checked, wxColour background = *wxWHITE,
                     bool highlighted = false)
{
    ButtonLookState s;
    s.state = mouse;
    s.enabled = enabled;
    s.toggled = toggled;
    s.checked = checked;
    s.highlighted = highlighted;
    s.background = background;
    s.checkedColour = wxColour(255, 166, 76);
    s.toggledColour = wxColour(0, 204, 204);
    s.highlightColour = wxColour(127, 255, 127);
    return s;
}

class ButtonLookTest : public testing::TestWithParam<LookCase>
{
};

TEST_P(ButtonLookTest, FaceAndBorderFollowTheState)
{
    const LookCase& c = GetParam();
    const auto look = ComputeButtonLook(c.state);
    EXPECT_EQ(look.face.GetAsString(wxC2S_CSS_SYNTAX), c.face.GetAsString(wxC2S_CSS_SYNTAX));
    EXPECT_EQ(look.border.GetAsString(wxC2S_CSS_SYNTAX), c.border.GetAsString(wxC2S_CSS_SYNTAX));
}

// Every border here is half the face the button has without the pointer, rounded down: hover turns
// the face to (0, 255, 255) but keeps the 114 of the idle 229, and checked (255, 166, 76) gives
// (127, 83, 38).
INSTANTIATE_TEST_SUITE_P(
    Looks, ButtonLookTest,
    testing::Values(
        LookCase{"idle_white", Make(0, true, false, false), {229, 229, 229}, {114, 114, 114}},
        LookCase{"idle_green", Make(0, true, false, false, wxColour(0, 128, 0)), {204, 229, 204}, {102, 114, 102}},
        LookCase{"hover", Make(kButtonPointerOver, true, false, false), {0, 255, 255}, {114, 114, 114}},
        LookCase{"hover_toggled", Make(kButtonPointerOver, true, true, false), {76, 255, 255}, {0, 102, 102}},
        LookCase{
            "pressed", Make(kButtonPressed | kButtonPointerOver, true, false, false), {255, 255, 255}, {114, 114, 114}},
        LookCase{"pressed_after_click", Make(kButtonPressed, true, false, false), {255, 255, 255}, {114, 114, 114}},
        LookCase{"toggled_idle", Make(0, true, true, false), {0, 204, 204}, {0, 102, 102}},
        LookCase{"checked_wins", Make(0, true, true, true), {255, 166, 76}, {127, 83, 38}},
        LookCase{"disabled", Make(0, false, false, false), {153, 153, 153}, {76, 76, 76}},
        LookCase{"disabled_no_hover",
                 Make(kButtonPressed | kButtonPointerOver, false, false, false),
                 {153, 153, 153},
                 {76, 76, 76}},
        LookCase{"highlighted", Make(0, true, false, false, *wxWHITE, true), {127, 255, 127}, {63, 127, 63}}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST(ButtonLook, DefaultColoursAreTheLightenedOrangeAndTheDarkenedCyan)
{
    // Each channel moves 30 percent of the way to white: 0 becomes 76 and 128 becomes 166.
    EXPECT_EQ(wxColour(255, 128, 0).ChangeLightness(130), wxColour(255, 166, 76));
    EXPECT_EQ(wxColour(0, 255, 255).ChangeLightness(80), wxColour(0, 204, 204));
}

} // namespace
