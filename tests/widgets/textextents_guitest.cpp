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

// Texts measured together, beside the context's measure of each alone: ligatures and kerned pairs,
// blanks at either end, right-to-left scripts, combining marks, a fallback symbol, characters that
// end a line (U+000A, U+000D, U+000B, U+000C, U+0085, U+2028, U+2029, each measured alone), an empty
// text, a long one and 1,001 texts, which take many layouts, in a normal and a bold font.
TEST(TextExtents, TextsMeasuredTogetherAsEachAlone)
{
    wxBitmap scratch(10, 10);
    wxMemoryDC dc(scratch);
    std::vector<wxString> texts = {
        "",
        "W",
        " office  ",
        "AVAWAY To. Wa",
        wxString::FromUTF8("\xC3\xA9\xC3\xA9n vi\xC3\xABr, 4\xE2\x99\xA0 \xD0\xB4\xD0\xB0"),
        wxString::FromUTF8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc"),
        wxString::FromUTF8("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"),
        wxString::FromUTF8("e\xCC\x81"
                           "e\xCC\x81 a\xCC\x8A"),
        "a\tb",
        "two\nlines",
        "cr\rhere",
        "vt\vhere",
        "ff\fhere",
        wxString::FromUTF8("nel\xC2\x85here"),
        wxString::FromUTF8("ls\xE2\x80\xA8here"),
        wxString::FromUTF8("ps\xE2\x80\xA9here"),
        "\n",
        wxString('m', 900),
    };
    for (int i = 0; static_cast<int>(texts.size()) < 1001; ++i)
        texts.push_back(wxString::Format("host%d %s", i * 7919 % 1000, wxString('x', i % 37)));
    for (const bool bold : {false, true}) {
        wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        if (bold)
            font.MakeBold();
        dc.SetFont(font);
        std::vector<int> widths{7};
        kestro::widgets::TextWidths(dc, texts, &widths);
        ASSERT_EQ(widths.size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(widths[i], dc.GetTextExtent(texts[i]).x)
                << "bold " << bold << " text " << i << ": " << texts[i].utf8_string();
    }
    std::vector<int> none{1, 2};
    kestro::widgets::TextWidths(dc, {}, &none);
    EXPECT_TRUE(none.empty());
}

} // namespace
