#include "widgets/markup.h"

#include <algorithm>
#include <wx/dc.h>
#include <wx/tokenzr.h>

#include "widgets/services.h"
#include "widgets/textextents.h"

namespace kestro::widgets {

namespace {

// The length after which a run of plain text is measured in pieces.
constexpr int kRunPiece = 200;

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

void DcSurface::PartialExtents(const wxString& text, std::vector<int>* widths)
{
    PartialTextExtents(m_dc, text, widths);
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

LineBreakText::LineBreakText(const wxString& text) : m_text(text), m_close(text.length(), -1)
{
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(text.length()); ++i) {
        if (text[i] == '(') {
            open.push_back(i);
        } else if (text[i] == ')' && !open.empty()) {
            m_close[open.back()] = i;
            open.pop_back();
        }
    }
}

int LineBreakText::GroupClose(int open) const
{
    return open >= 0 && open < static_cast<int>(m_close.size()) ? m_close[open] : -1;
}

ParagraphWidths::ParagraphWidths(MarkupSurface& surface, const wxString& text, bool markup)
    : LineBreakText(text), m_surface(surface), m_markup(markup), m_runAt(text.length(), -1)
{
    auto isMarkup = [markup](wxUniChar c) {
        return markup && (IsSuitSymbol(c) || c == '\t' || c == kBoldSwitch || c == '\r');
    };
    const int length = static_cast<int>(text.length());
    for (int i = 0; i < length;) {
        if (markup && text[i] == '\r')
            m_exact = true;
        if (isMarkup(text[i])) {
            ++i;
            continue;
        }
        // A long run is cut after a blank (where no letters join) into pieces measured as they are
        // reached, so that a long text costs the same a character as a short one.
        Run run;
        run.begin = i;
        while (i < length && !isMarkup(text[i])) {
            m_runAt[i++] = static_cast<int>(m_runs.size());
            if ((i - run.begin >= kRunPiece && text[i - 1] == ' ') || i - run.begin >= 4 * kRunPiece)
                break;
        }
        run.end = i;
        m_runs.push_back(std::move(run));
    }
}

const std::vector<int>& ParagraphWidths::Advances(Run& run, bool bold)
{
    std::vector<int>& advance = run.advance[bold];
    if (!advance.empty())
        return advance;
    std::vector<int> widths;
    const wxString text = Text().Mid(run.begin, run.end - run.begin);
    if (!m_markup || bold == m_surface.IsBold()) {
        m_surface.PartialExtents(text, &widths);
    } else {
        m_surface.PushFont();
        m_surface.SetBold(bold);
        m_surface.PartialExtents(text, &widths);
        m_surface.PopFont();
    }
    advance.reserve(widths.size() + 1);
    advance.push_back(0);
    advance.insert(advance.end(), widths.begin(), widths.end());
    return advance;
}

int ParagraphWidths::SuitWidth(wxUniChar symbol)
{
    const int index = symbol == kClub ? 0 : symbol == kDiamond ? 1 : symbol == kHeart ? 2 : 3;
    if (m_suitWidths[index] < 0)
        m_suitWidths[index] = m_surface.SuitSymbol(symbol, 0, 0, false).x;
    return m_suitWidths[index];
}

int ParagraphWidths::Width(int begin, int end, int limit)
{
    if (end <= begin)
        return 0;
    if (m_exact)
        return LabelLayout(m_surface, false, 0, false).Measure(Text().Mid(begin, end - begin));

    // Go on from a cursor that is on the way, else start the one used longest ago afresh.
    // A width is measured from the font the surface has now (drawing a line may have switched it).
    const bool bold = m_markup && m_surface.IsBold();
    Cursor* cursor = nullptr;
    for (Cursor& c : m_cursors)
        if (c.begin == begin && c.startBold == bold && c.pos <= end)
            cursor = &c;
    if (!cursor) {
        cursor = m_cursors[0].used <= m_cursors[1].used ? &m_cursors[0] : &m_cursors[1];
        *cursor = Cursor();
        cursor->begin = begin;
        cursor->pos = begin;
        cursor->startBold = bold;
        cursor->bold = bold;
        if (m_markup)
            cursor->tab = 8 * m_surface.TextExtent("H").x;
    }
    cursor->used = ++m_uses;

    // The advance only grows along the line, so the walk may stop once it is past the limit.
    const wxString& text = Text();
    while (cursor->pos < end && cursor->x <= limit) {
        const int at = m_runAt[cursor->pos];
        if (at >= 0) {
            Run& run = m_runs[at];
            const int stop = std::min(end, run.end);
            const std::vector<int>& advance = Advances(run, cursor->bold);
            cursor->x += advance[stop - run.begin] - advance[cursor->pos - run.begin];
            cursor->pos = stop;
            continue;
        }
        const wxUniChar c = text[cursor->pos++];
        if (c == kBoldSwitch)
            cursor->bold = !cursor->bold;
        else if (c == '\t' && cursor->tab > 0)
            cursor->x += cursor->tab - FloorMod(cursor->x, cursor->tab);
        else if (IsSuitSymbol(c))
            cursor->x += SuitWidth(c);
    }
    return cursor->x;
}

namespace {

// What wxString::Strip takes off the front: ASCII white space.
bool IsLeadingBlank(wxUniChar c)
{
    return c.IsAscii() && wxIsspace(static_cast<wxChar>(c.GetValue()));
}

} // namespace

int FindLineBreak(LineBreakText& paragraph, int begin, int width, int* lineEnd, int* lineWidth)
{
    // The last break whose line still fits. A longer line is never narrower, so the breaks are tried
    // from the start and the search ends at the first one that is too wide: a line costs the
    // characters up to its end and one word more, not the whole rest of the text.
    // A group in brackets ("(R/Free 0-12 F5-)") is not broken when it fits on a line of its own: the
    // line breaks before it instead (each group is measured once, at its first break).
    const wxString& text = paragraph.Text();
    int found = -1;
    struct Break {
        int at = -1;
        int end = 0;
        int width = 0;
    };
    Break lastSpace;
    Break spaceBefore;
    const int length = static_cast<int>(text.length());
    int depth = 0;
    int open = -1;
    int measuredOpen = -1;
    bool groupFits = false;
    for (int i = begin; i < length; ++i) {
        const wxUniChar c = text[i];
        if (c == '(') {
            if (depth++ == 0)
                open = i;
            continue;
        }
        if (c == ')') {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (i == begin || !IsBreakChar(c))
            continue;
        const int end = c == ' ' ? i : i + 1;
        const int w = paragraph.Width(begin, end, width);
        if (w > width)
            break;
        if (depth > 0) {
            if (measuredOpen != open) {
                measuredOpen = open;
                const int close = paragraph.GroupClose(open);
                groupFits = close >= 0 && paragraph.Width(open, close + 1, width) <= width;
            }
            if (groupFits)
                continue;
        }
        if (c == ' ') {
            spaceBefore = lastSpace;
            lastSpace = {i, end, w};
        }
        *lineEnd = end;
        *lineWidth = w;
        found = i;
    }
    // A last line of one word under a line of several takes the upper line's last word with it when the
    // two fit ("0 (NZ: 0" over "OW: 0)", not "0 (NZ: 0 OW:" over "0)"); the number of lines stays.
    if (found < 0)
        return found;
    int next = found + 1;
    while (next < length && IsLeadingBlank(text[next]))
        ++next;
    for (; next < length; ++next)
        if (IsBreakChar(text[next]))
            return found;
    const Break& earlier = lastSpace.at < found ? lastSpace : spaceBefore;
    if (earlier.at < 0 || text.find(' ', begin) >= static_cast<size_t>(earlier.end) ||
        paragraph.Width(earlier.at + 1, length, width) > width)
        return found;
    *lineEnd = earlier.end;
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
    // A line is measured before it is drawn where its width places it or the tab stops would lie
    // elsewhere for it; else drawing it measures it.
    const bool placed =
        x != 0 || (m_style & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL | wxALIGN_RIGHT)) != 0;
    auto emit = [&](const wxString& line) {
        int lx = x;
        const int w = placed ? Measure(line) : 0;
        if (m_style & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL))
            lx = x + (width - w) / 2;
        else if (m_style & wxALIGN_RIGHT)
            lx = x + width - w;
        const wxSize drawn = DrawMarkup(line, lx, y + height);
        height += drawn.y;
        widest = std::max(widest, placed ? w : drawn.x);
    };
    const int length = static_cast<int>(text.length());
    if (!wrap) {
        emit(text);
        return wxSize(widest, height);
    }
    // Each line is found from the widths of the paragraph measured once, then measured on its own as
    // it is drawn; the rest is never measured whole for each line.
    ParagraphWidths widths(m_surface, text, true);
    int begin = 0;
    while (begin < length) {
        if (wrap && widths.Width(begin, length, width) > width && length - begin > 1) {
            int lineEnd = begin;
            int lineWidth = 0;
            const int at = FindLineBreak(widths, begin, width, &lineEnd, &lineWidth);
            if (at >= 0) {
                emit(text.Mid(begin, lineEnd - begin));
                begin = at + 1;
                continue;
            }
            wrap = false;
        }
        emit(text.Mid(begin));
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
