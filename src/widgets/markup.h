// Text layout shared by the label control, the label list box and the text block: word wrapping,
// the inline markup (suit symbols in their colours, BS for bold, TAB stops) and tab-separated columns.
// Everything works on a MarkupSurface, so the layout can be measured and drawn on a device context or
// on a stand-in that records what would be drawn.
#pragma once
#include <utility>
#include <vector>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

// A column of a row: (advance in widths of "H", alignment). The alignment is wxALIGN_LEFT (the cell
// begins at the stop), wxALIGN_CENTRE_HORIZONTAL or wxALIGN_CENTRE (centred on it), wxALIGN_RIGHT (ends
// at it) or kColumnAtPreviousStop (begins at the previous stop).
using ColumnSpec = std::pair<int, int>;
using ColumnSpecs = std::vector<ColumnSpec>;

namespace kestro::widgets {

// A column that begins where the previous cell began; -1 reads the same.
constexpr int kColumnAtPreviousStop = wxALIGN_MASK;

constexpr wchar_t kClub = 0x2663;
constexpr wchar_t kDiamond = 0x2666;
constexpr wchar_t kHeart = 0x2665;
constexpr wchar_t kSpade = 0x2660;
constexpr wchar_t kBoldSwitch = 0x0008;

// " ,.-;:!?": where a line may be broken.
bool IsBreakChar(wxUniChar c);
// The four suit symbols U+2663, U+2666, U+2665 and U+2660 (and nothing else).
bool IsSuitSymbol(wxUniChar c);

// What the layout needs of a device context.
class MarkupSurface
{
public:
    virtual ~MarkupSurface() = default;
    // Extent of plain text in the current font.
    virtual wxSize TextExtent(const wxString& text) = 0;
    // Advances of the first 1, 2, ... characters of plain text laid out as one piece in the current
    // font: (*widths)[i] ends after character i.
    virtual void PartialExtents(const wxString& text, std::vector<int>* widths) = 0;
    virtual void DrawText(const wxString& text, int x, int y) = 0;
    // Extent of one suit symbol in its colour at the light weight; drawn at (x, y) when draw is set.
    // The current font and text colour are unchanged afterwards.
    virtual wxSize SuitSymbol(wxUniChar symbol, int x, int y, bool draw) = 0;
    virtual bool IsBold() = 0;
    // The current font at the bold (true) or the normal weight (false).
    virtual void SetBold(bool bold) = 0;
    // Saves and restores the current font (measuring must leave the surface as it found it).
    virtual void PushFont() = 0;
    virtual void PopFont() = 0;
};

// A MarkupSurface on a wxDC; suit symbols take the user's suit colours.
class DcSurface : public MarkupSurface
{
public:
    explicit DcSurface(wxDC& dc) : m_dc(dc) {}
    wxSize TextExtent(const wxString& text) override;
    void PartialExtents(const wxString& text, std::vector<int>* widths) override;
    void DrawText(const wxString& text, int x, int y) override;
    wxSize SuitSymbol(wxUniChar symbol, int x, int y, bool draw) override;
    bool IsBold() override;
    void SetBold(bool bold) override;
    void PushFont() override;
    void PopFont() override;

private:
    wxDC& m_dc;
    std::vector<wxFont> m_saved;
};

// A paragraph being broken into lines: its text, where its groups in round brackets close, and the
// advance of any stretch of it.
class LineBreakText
{
public:
    explicit LineBreakText(const wxString& text);
    virtual ~LineBreakText() = default;
    const wxString& Text() const { return m_text; }
    // Where the group opened at `open` closes (its own inner groups passed over), -1 when it stays open
    // to the end or `open` holds no "(".
    int GroupClose(int open) const;
    // The advance of text[begin, end) drawn as a line of its own; once that is known to exceed limit,
    // any number above limit.
    virtual int Width(int begin, int end, int limit) = 0;

private:
    wxString m_text;
    std::vector<int> m_close;
};

// The widths of a paragraph's stretches from the partial extents of its runs of plain text, each run
// measured once in each weight asked for: with markup as the label layout draws it (suit symbols, bold
// switches, tabs), else as plain text. Widths asked from one begin with growing ends cost time in
// proportion to the characters passed, so breaking a paragraph into lines is linear in its length.
class ParagraphWidths : public LineBreakText
{
public:
    ParagraphWidths(MarkupSurface& surface, const wxString& text, bool markup);
    int Width(int begin, int end, int limit) override;

private:
    struct Run {
        int begin = 0;
        int end = 0;
        // Advance of the run's first k characters, per weight (normal, bold); empty until asked for.
        std::vector<int> advance[2];
    };
    // Where a series of widths from one begin has come to.
    struct Cursor {
        int begin = -1;
        int pos = 0;
        int x = 0;
        bool startBold = false;
        bool bold = false;
        int tab = 0;
        unsigned used = 0;
    };
    const std::vector<int>& Advances(Run& run, bool bold);
    int SuitWidth(wxUniChar symbol);

    MarkupSurface& m_surface;
    bool m_markup;
    bool m_exact = false; // a CR inside: every width measured afresh
    std::vector<Run> m_runs;
    std::vector<int> m_runAt; // the run of each character of plain text, -1 for markup
    Cursor m_cursors[2];
    unsigned m_uses = 0;
    int m_suitWidths[4] = {-1, -1, -1, -1};
};

// Finds the line to break off paragraph's text from begin so that it fits width: the last break
// position (from the second character on) whose candidate fits; at a break character the candidate is
// the text before it plus the character itself unless it is a blank. Returns the break position (the
// next line begins after it) and sets *lineEnd (the candidate is text[begin, *lineEnd)) and *lineWidth,
// or returns -1 when no candidate fits. No break is taken inside a group in round brackets that fits
// the width on its own. A last line of a single word takes the word before it along when the line
// above keeps two words or more and the two fit.
int FindLineBreak(LineBreakText& paragraph, int begin, int width, int* lineEnd, int* lineWidth);

// The label control's layout: the wrap flag, and the style's wxALIGN_CENTRE_HORIZONTAL or
// wxALIGN_CENTRE_VERTICAL (centre) or wxALIGN_RIGHT (right).
class LabelLayout
{
public:
    LabelLayout(MarkupSurface& surface, bool wrap, long style, bool draw = true)
        : m_surface(surface), m_wrap(wrap), m_style(style), m_draw(draw)
    {
    }

    // The whole label cut into paragraphs at CR and LF; returns (widest line, total height + 1).
    wxSize DrawLabelText(const wxString& label, int width);
    // One paragraph, wrapped into width; returns (widest line, height).
    wxSize DrawParagraph(const wxString& text, int x, int y, int width);
    // One line with markup; returns (advance, line height).
    wxSize DrawMarkup(const wxString& text, int x, int y, ColumnSpec column = ColumnSpec(0, 0));
    // Advance of a line as DrawMarkup would draw it, leaving the surface's font unchanged.
    int Measure(const wxString& text);

    // One tab-separated row; cell i uses columns[i] (or (0, 0) beyond the list).
    static void DrawColumns(MarkupSurface& surface, const wxString& text, const ColumnSpecs* columns, int x, int y);

private:
    MarkupSurface& m_surface;
    bool m_wrap;
    long m_style;
    bool m_draw;
};

// The cells of a tab-separated row: empty cells count when more text follows; trailing tabs add none.
std::vector<wxString> SplitCells(const wxString& text);

} // namespace kestro::widgets
