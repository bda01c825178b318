// A stand-in drawing surface: fixed character widths, and a record of everything drawn.
#pragma once
#include <vector>
#include <wx/string.h>

#include "widgets/markup.h"

namespace kestro::test {

struct DrawnText {
    wxString text;
    int x;
    int y;
    bool bold;
    bool suit;
};

// Every character is 10 pixels wide, "H" 8; bold characters 2 more; suit symbols 9. Text is 14 high,
// 16 when it holds a "j" (so "Hj", the empty line, is 16).
class FakeSurface : public kestro::widgets::MarkupSurface
{
public:
    static int CharWidth(wxUniChar c, bool bold)
    {
        if (kestro::widgets::IsSuitSymbol(c))
            return 9;
        return (c == 'H' ? 8 : 10) + (bold ? 2 : 0);
    }
    wxSize TextExtent(const wxString& text) override
    {
        int w = 0;
        for (wxUniChar c : text)
            w += CharWidth(c, m_bold);
        measuredChars += text.length();
        return wxSize(w, text.Find('j') != wxNOT_FOUND ? 16 : 14);
    }
    void PartialExtents(const wxString& text, std::vector<int>* widths) override
    {
        widths->clear();
        int w = 0;
        for (wxUniChar c : text)
            widths->push_back(w += CharWidth(c, m_bold));
        measuredChars += text.length();
    }
    void DrawText(const wxString& text, int x, int y) override { drawn.push_back({text, x, y, m_bold, false}); }
    wxSize SuitSymbol(wxUniChar symbol, int x, int y, bool draw) override
    {
        if (draw)
            drawn.push_back({wxString(symbol), x, y, m_bold, true});
        return wxSize(9, 14);
    }
    bool IsBold() override { return m_bold; }
    void SetBold(bool bold) override { m_bold = bold; }
    void PushFont() override { m_saved.push_back(m_bold); }
    void PopFont() override
    {
        m_bold = m_saved.back();
        m_saved.pop_back();
    }

    std::vector<DrawnText> drawn;
    // Characters measured so far (TextExtent and PartialExtents).
    size_t measuredChars = 0;

private:
    bool m_bold = false;
    std::vector<bool> m_saved;
};

} // namespace kestro::test
