// Plain text (no markup) turned into word-wrapped lines for one device context, drawn aligned.
#pragma once
#include <list>
#include <memory>
#include <wx/string.h>

#include "widgets/markup.h"

class wxDC;

class TextBlock
{
public:
    struct Line {
        wxString text;
        int width = 0;
        int height = 0;
    };

    explicit TextBlock(wxDC& dc);
    // A block that measures and draws through another surface (tests use a stand-in).
    explicit TextBlock(kestro::widgets::MarkupSurface& surface);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    void Clear();
    void AddLine(Line* line);
    void SetText(const wxString& text);
    // The same with the wrap width set first.
    void SetText(const wxString& text, int maxWidth);
    void Draw(int x, int y, int alignment);

    const std::list<Line*>& GetLines() const { return m_lines; }

    kestro::widgets::MarkupSurface* m_dc;
    std::list<Line*> m_lines;
    int m_lineHeight = 0;
    int m_maxWidth = 0;
    int m_width = 0;
    int m_height = 0;

private:
    std::unique_ptr<kestro::widgets::MarkupSurface> m_ownSurface;
};
