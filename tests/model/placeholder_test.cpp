/*
 * Checks that wxString links and gives "a" the length 1.
 */
#include <gtest/gtest.h>
#include <wx/string.h>
TEST(Placeholder, Works) { EXPECT_EQ(wxString("a").length(), 1u); }
