#include "widgets/markup.h"

#include <algorithm>
#include <wx/dc.h>
#include <wx/tokenzr.h>

#include "widgets/services.h"

namespace kestro::widgets {

namespace {

// The remainder of a by b (b > 0), always in 0..b-1, also for negative a.
int FloorMod(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}

} // namespace

bool IsBreakChar(wxUniChar c)
{
    switch (c.GetValue()) {
    case ' ':
    case ',':
    case '.':
    case '-':
    case ';':
    case ':':
    case '!':
    case '?':
        return true;
    default:
        return false;
    }
}

bool IsSuitSymbol(wxUniChar c)
{
    const auto v = c.GetValue();
    return v == kClub || v == kDiamond || v == kHeart || v == kSpade;
}

wxSize DcSurface::TextExtent(const wxString& text)
{
    return m_dc.GetTextExtent(text);
}

void DcSurface::DrawText(const wxString& text, int x, int y)
{
    m_dc.DrawText(text, x, y);
}

wxSize DcSurface::SuitSymbol(wxUniChar symbol, int x, int y, bool draw)
{
    const wxColour oldColour = m_dc.GetTextForeground();
    const wxFont oldFont = m_dc.GetFont();
    wxFont light = oldFont;
    if (light.IsOk())
        light.SetWeight(wxFONTWEIGHT_NORMAL);
    m_dc.SetFont(light);
    const wxString text(symbol);
    const wxSize extent = m_dc.GetTextExtent(text);
    if (draw) {
        m_dc.SetTextForeground(SuitSymbolColour(symbol));
        m_dc.DrawText(text, x, y);
    }
    m_dc.SetFont(oldFont);
    m_dc.SetTextForeground(oldColour);
    return extent;
}

bool DcSurface::IsBold()
{
    const wxFont& font = m_dc.GetFont();
    return font.IsOk() && font.GetWeight() == wxFONTWEIGHT_BOLD;
}

void DcSurface::SetBold(bool bold)
{
    wxFont font = m_dc.GetFont();
    if (!font.IsOk())
        return;
    font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    m_dc.SetFont(font);
}

void DcSurface::PushFont()
{
    m_saved.push_back(m_dc.GetFont());
}

void DcSurface::PopFont()
{
    if (m_saved.empty())
        return;
    m_dc.SetFont(m_saved.back());
    m_saved.pop_back();
}

namespace {

// Where the bracketed group opened at `open` closes (its own inner groups passed over), -1 when it
// stays open to the end.
int GroupClose(const wxString& text, int open)
{
    int depth = 0;
    for (int i = open; i < static_cast<int>(text.length()); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return i;
    }
    return -1;
}

} // namespace

int FindLineBreak(const wxString& rest, int width, const std::function<int(const wxString&)>& measure, wxString* line,
                  int* lineWidth)
{
    // The last break whose line still fits. A longer line is never narrower, so the breaks are tried
    // from the start and the search ends at the first one that is too wide: a long text of break
    // characters costs a few measurements a line, not one per character of the whole text.
    // A group in brackets ("(R/Free 0-12 F5-)") is not broken when it fits on a line of its own: the
    // line breaks before it instead (each group is measured once, at its first break).
    int found = -1;
    struct Break {
        int at = -1;
        wxString line;
        int width = 0;
    };
    Break lastSpace;
    Break spaceBefore;
    const int length = static_cast<int>(rest.length());
    int depth = 0;
    int open = -1;
    int measuredOpen = -1;
    bool groupFits = false;
    for (int i = 0; i < length; ++i) {
        const wxUniChar c = rest[i];
        if (c == '(') {
            if (depth++ == 0)
                open = i;
            continue;
        }
        if (c == ')') {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (i == 0 || !IsBreakChar(c))
            continue;
        wxString candidate = rest.Left(i);
        if (c != ' ')
            candidate += c;
        const int w = measure(candidate);
        if (w > width)
            break;
        if (depth > 0) {
            if (measuredOpen != open) {
                measuredOpen = open;
                const int close = GroupClose(rest, open);
                groupFits = close >= 0 && measure(rest.Mid(open, close - open + 1)) <= width;
            }
            if (groupFits)
                continue;
        }
        if (c == ' ') {
            spaceBefore = lastSpace;
            lastSpace = {i, candidate, w};
        }
        *line = candidate;
        *lineWidth = w;
        found = i;
    }
    // A last line of one word under a line of several takes the upper line's last word with it when the
    // two fit ("0 (NZ: 0" over "OW: 0)", not "0 (NZ: 0 OW:" over "0)"); the number of lines stays.
    if (found < 0)
        return found;
    const wxString remainder = rest.Mid(found + 1).Strip(wxString::leading);
    for (const wxUniChar c : remainder)
        if (IsBreakChar(c))
            return found;
    const Break& earlier = lastSpace.at < found ? lastSpace : spaceBefore;
    if (earlier.at < 0 || earlier.line.Find(' ') == wxNOT_FOUND || measure(rest.Mid(earlier.at + 1)) > width)
        return found;
    *line = earlier.line;
    *lineWidth = earlier.width;
    return earlier.at;
}

std::vector<wxString> SplitCells(const wxString& text)
{
    std::vector<wxString> cells;
    wxStringTokenizer tokens(text, "\t", wxTOKEN_RET_EMPTY);
    while (tokens.HasMoreTokens())
        cells.push_back(tokens.GetNextToken());
    return cells;
}

wxSize LabelLayout::DrawLabelText(const wxString& label, int width)
{
    std::vector<wxString> paragraphs;
    size_t start = 0;
    for (size_t i = 0; i < label.length(); ++i) {
        const wxUniChar c = label[i];
        if (c == '\r' || c == '\n') {
            paragraphs.push_back(label.Mid(start, i - start));
            start = i + 1;
        }
    }
    if (start < label.length())
        paragraphs.push_back(label.Mid(start));

    int widest = 0;
    int y = 0;
    for (const wxString& paragraph : paragraphs) {
        const wxSize size = DrawParagraph(paragraph, 0, y, width);
        widest = std::max(widest, size.x);
        y += size.y;
    }
    return wxSize(widest, y + 1);
}

int LabelLayout::Measure(const wxString& text)
{
    const bool draw = m_draw;
    m_draw = false;
    m_surface.PushFont();
    const int advance = DrawMarkup(text, 0, 0).x;
    m_surface.PopFont();
    m_draw = draw;
    return advance;
}

wxSize LabelLayout::DrawParagraph(const wxString& text, int x, int y, int width)
{
    if (text.empty())
        return wxSize(0, m_surface.TextExtent("Hj").y);

    bool wrap = m_wrap && width >= 0;
    int widest = 0;
    int height = 0;
    auto emit = [&](const wxString& line, int w) {
        int lx = x;
        if (m_style & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL))
            lx = x + (width - w) / 2;
        else if (m_style & wxALIGN_RIGHT)
            lx = x + width - w;
        height += DrawMarkup(line, lx, y + height).y;
        widest = std::max(widest, w);
    };
    auto measure = [this](const wxString& s) { return Measure(s); };

    wxString rest = text;
    while (!rest.empty()) {
        const int w = Measure(rest);
        if (wrap && w > width) {
            if (rest.length() == 1) {
                wrap = false;
                continue;
            }
            wxString line;
            int lineWidth = 0;
            const int at = FindLineBreak(rest, width, measure, &line, &lineWidth);
            if (at >= 0) {
                emit(line, lineWidth);
                rest = rest.Mid(at + 1);
                continue;
            }
            wrap = false;
        }
        emit(rest, w);
        break;
    }
    return wxSize(widest, height);
}

wxSize LabelLayout::DrawMarkup(const wxString& text, int x, int y, ColumnSpec column)
{
    const wxSize h = m_surface.TextExtent("H");
    const int hw = h.x;
    const int tab = 8 * hw;

    int start;
    switch (column.second) {
    case wxALIGN_CENTRE_HORIZONTAL:
    case wxALIGN_CENTRE:
        start = x + column.first * hw - m_surface.TextExtent(text).x / 2;
        break;
    case wxALIGN_RIGHT:
        start = x + column.first * hw - m_surface.TextExtent(text).x;
        break;
    case kColumnAtPreviousStop:
    case -1:
        start = x;
        break;
    default:
        start = x + column.first * hw;
        break;
    }

    int cx = start;
    wxString run;
    auto flush = [&]() {
        if (run.empty())
            return;
        if (m_draw)
            m_surface.DrawText(run, cx, y);
        cx += m_surface.TextExtent(run).x;
        run.clear();
    };

    const size_t n = text.length();
    for (size_t i = 0; i < n;) {
        const wxUniChar c = text[i];
        if (IsSuitSymbol(c)) {
            flush();
            cx += m_surface.SuitSymbol(c, cx, y, m_draw).x;
            ++i;
        } else if (c == '\t') {
            flush();
            if (tab > 0)
                cx = cx + tab - FloorMod(cx, tab);
            ++i;
        } else if (c == kBoldSwitch) {
            flush();
            m_surface.SetBold(!m_surface.IsBold());
            ++i;
        } else if (c == '\r') {
            flush();
            size_t end = i + 1;
            while (end < n && text[end] != '\n' && text[end] != '\r' && text[end] != '\t')
                ++end;
            const wxString piece = text.Mid(i + 1, end - i - 1);
            const int pieceWidth = m_surface.TextExtent(piece).x;
            int stop = cx + tab;
            if (tab > 0)
                stop += FloorMod(tab - FloorMod(stop, tab), tab);
            const int px = stop - pieceWidth;
            cx = px + DrawMarkup(piece, px, y).x;
            i = end;
        } else {
            run += c;
            ++i;
        }
    }
    flush();
    return wxSize(cx - start, h.y);
}

void LabelLayout::DrawColumns(MarkupSurface& surface, const wxString& text, const ColumnSpecs* columns, int x, int y)
{
    const int hw = surface.TextExtent("H").x;
    LabelLayout layout(surface, false, 0);
    int cx = x;
    const std::vector<wxString> cells = SplitCells(text);
    for (size_t i = 0; i < cells.size(); ++i) {
        const ColumnSpec column = (columns && columns->size() > i) ? (*columns)[i] : ColumnSpec(0, 0);
        layout.DrawMarkup(cells[i], cx, y, column);
        cx += column.first * hw;
    }
}

} // namespace kestro::widgets
