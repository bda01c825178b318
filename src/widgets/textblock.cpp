#include "widgets/textblock.h"

#include <algorithm>
#include <wx/tokenzr.h>

using kestro::widgets::DcSurface;
using kestro::widgets::MarkupSurface;

TextBlock::TextBlock(wxDC& dc) : m_ownSurface(std::make_unique<DcSurface>(dc))
{
    m_dc = m_ownSurface.get();
}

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
    auto addLine = [this](const wxString& s, int width) { AddLine(new Line{s, width, m_lineHeight}); };
    auto measure = [this](const wxString& s) { return m_dc->TextExtent(s).x; };

    wxStringTokenizer pieces(text + "\n", "\r\n", wxTOKEN_RET_EMPTY);
    while (pieces.HasMoreTokens()) {
        wxString rest = pieces.GetNextToken();
        rest.Trim(true);
        if (rest.empty()) {
            addLine(rest, 0);
            continue;
        }
        bool wrap = m_maxWidth > 0;
        while (!rest.empty()) {
            const int w = measure(rest);
            if (wrap && w > m_maxWidth) {
                if (rest.length() == 1) {
                    wrap = false;
                    continue;
                }
                wxString line;
                int lineWidth = 0;
                const int at = kestro::widgets::FindLineBreak(rest, m_maxWidth, measure, &line, &lineWidth);
                if (at >= 0) {
                    addLine(line, lineWidth);
                    rest = rest.Mid(at + 1);
                    continue;
                }
                wrap = false;
            }
            addLine(rest, w);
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
