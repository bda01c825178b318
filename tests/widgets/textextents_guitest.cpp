// Where each character of a text ends on a device context, beside the context's own measure of the
// text up to it: the wrapping of long texts breaks lines on these.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <vector>

#include "support/guitest.h"
#include "widgets/textextents.h"

namespace {

// Ligatures ("fi", "ffl": one cluster of two or three characters), accented and non-Latin letters
// (several bytes a character), a suit symbol from a fallback font, bold and normal, a text longer than
// the pieces it is laid out in: at every blank the advance is that of the text before it measured
// whole, and there is one advance a character, never decreasing.
TEST(TextExtents, EveryCharacterEndsWhereTheTextUpToItEnds)
{
    wxBitmap scratch(10, 10);
    wxMemoryDC dc(scratch);
    const wxString sample = wxString::FromUTF8(
        "five fine flies baffle office staff; \xC3\xA9\xC3\xA9n twee vi\xC3\xABr, 4\xE2\x99\xA0 x \xD0\xB4\xD0\xB0 ");
    wxString longText;
    while (longText.length() < 700)
        longText += sample;
    for (const bool bold : {false, true}) {
        wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        if (bold)
            font.MakeBold();
        dc.SetFont(font);
        for (const wxString& text : {sample, longText}) {
            std::vector<int> widths;
            kestro::widgets::PartialTextExtents(dc, text, &widths);
            ASSERT_EQ(widths.size(), text.length());
            for (size_t i = 0; i < text.length(); ++i) {
                if (i > 0) {
                    EXPECT_GE(widths[i], widths[i - 1]) << i;
                }
                if (i + 1 < text.length() && text[i + 1] == ' ') {
                    EXPECT_EQ(widths[i], dc.GetTextExtent(text.Left(i + 1)).x)
                        << "bold " << bold << " at " << i << ": " << text.Left(i + 1).utf8_string();
                }
            }
        }
    }
    std::vector<int> none{1, 2};
    kestro::widgets::PartialTextExtents(dc, wxString(), &none);
    EXPECT_TRUE(none.empty());
}

} // namespace
