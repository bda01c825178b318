/*
 * Splits plain text into measured lines and draws them from a given point. SetText measures
 * through m_dc and hands the lines to AddLine, which keeps the block's total size. Draw reuses
 * these stored sizes, so anything that changes text widths needs a new SetText call first.
 */
#include "widgets/textblock.h"

#include <algorithm>
#include <wx/tokenzr.h>

using kestro::widgets::DcSurface;
using kestro::widgets::MarkupSurface;

TextBlock::TextBlock(wxDC& dc) : m_ownSurface(std::make_unique<DcSurface>(dc))
{
    m_dc = m_ownSurface.get();
}

// The surface stays the caller's and must outlive the block, since only a pointer is kept.
TextBlock::TextBlock(MarkupSurface& surface) : m_dc(&surface) {}

TextBlock::~TextBlock()
{
    Clear();
}

void TextBlock::Clear()
{
    for (Line* line : m_lines)
        delete line;
    m_lines.clear();
    m_width = 0;
    m_height = 0;
}

// Takes ownership: the line must come from new, because Clear deletes it.
void TextBlock::AddLine(Line* line)
{
    m_lines.push_back(line);
    m_width = std::max(m_width, line->width);
    m_height += line->height;
}

void TextBlock::SetText(const wxString& text)
{
    Clear();
    m_lineHeight = m_dc->TextExtent("Hj").y;
    auto addLine = [this](const wxString& s) { AddLine(new Line{s, m_dc->TextExtent(s).x, m_lineHeight}); };

    // The added newline makes an empty text yield one blank line instead of none.
    wxStringTokenizer pieces(text + "\n", "\r\n", wxTOKEN_RET_EMPTY);
    while (pieces.HasMoreTokens()) {
        wxString piece = pieces.GetNextToken();
        piece.Trim(true);
        if (piece.empty()) {
            addLine(piece);
            continue;
        }
        // Lines are found from the piece's widths measured once; each line is measured on its own.
        bool wrap = m_maxWidth > 0;
        kestro::widgets::ParagraphWidths widths(*m_dc, piece, false);
        const int length = static_cast<int>(piece.length());
        int begin = 0;
        while (begin < length) {
            if (wrap && widths.Width(begin, length, m_maxWidth) > m_maxWidth && length - begin > 1) {
                int lineEnd = begin;
                int lineWidth = 0;
                const int at = kestro::widgets::FindLineBreak(widths, begin, m_maxWidth, &lineEnd, &lineWidth);
                if (at >= 0) {
                    addLine(piece.Mid(begin, lineEnd - begin));
                    begin = at + 1;
                    continue;
                }
                // No break was found, so the rest of this piece goes out as one line, even if too
                // wide.
                wrap = false;
            }
            addLine(piece.Mid(begin));
            break;
        }
    }
}

void TextBlock::SetText(const wxString& text, int maxWidth)
{
    m_maxWidth = maxWidth;
    SetText(text);
}

void TextBlock::Draw(int x, int y, int alignment)
{
    int ly = y;
    for (const Line* line : m_lines) {
        int offset = 0;
        if (alignment == wxALIGN_CENTER_HORIZONTAL || alignment == wxALIGN_CENTER)
            offset = (m_width - line->width) >> 1;
        else if (alignment == wxALIGN_RIGHT)
            offset = m_width - line->width;
        m_dc->DrawText(line->text, x + offset, ly);
        ly += line->height;
    }
}
