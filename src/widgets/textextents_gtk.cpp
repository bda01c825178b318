// Partial extents through pango: the toolkit's own partial extents count one entry a cluster, so after
// a ligature ("fi", "fl") every later character was given its neighbour's advance.
#include "widgets/textextents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <pango/pangocairo.h>

namespace kestro::widgets {

namespace {

// Pango lays out a long text more slowly a character than a short one: a long text is laid out in
// pieces of about this many characters, each ending after a blank where there is one.
constexpr size_t kPiece = 256;

void PieceExtents(wxDC& dc, const wxString& text, std::vector<int>* widths)
{
    widths->assign(text.length(), 0);
    if (text.empty())
        return;
    wxGraphicsContext* context = dc.GetGraphicsContext();
    auto* cairo = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    const wxFont font = dc.GetFont();
    if (!cairo || !font.IsOk() || !font.GetNativeFontInfo()) {
        wxArrayInt extents;
        dc.GetPartialTextExtents(text, extents);
        for (size_t i = 0; i < widths->size(); ++i)
            (*widths)[i] = i < extents.size() ? extents[i] : extents.empty() ? 0 : extents.back();
        return;
    }

    const wxScopedCharBuffer utf8 = text.utf8_str();
    const int bytes = static_cast<int>(utf8.length());
    // The characters before each byte offset.
    std::vector<int> charsBefore(bytes + 1, 0);
    int characters = 0;
    for (int b = 0; b < bytes; ++b) {
        charsBefore[b] = characters;
        if (b + 1 == bytes || (static_cast<unsigned char>(utf8.data()[b + 1]) & 0xC0) != 0x80)
            ++characters;
    }
    charsBefore[bytes] = characters;
    const int length = std::min(characters, static_cast<int>(text.length()));

    PangoLayout* layout = pango_cairo_create_layout(cairo);
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    pango_layout_set_text(layout, utf8.data(), bytes);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    // The characters of the clusters passed end at the right edge of the last one.
    int filled = 0;
    int right = 0;
    auto fill = [&](int upTo) {
        for (; filled < std::min(upTo, length); ++filled)
            (*widths)[filled] = PANGO_PIXELS(right);
    };
    do {
        const int index = pango_layout_iter_get_index(iter);
        fill(charsBefore[std::clamp(index, 0, bytes)]);
        PangoRectangle logical;
        pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
        right = std::max(right, logical.x + logical.width);
    } while (pango_layout_iter_next_cluster(iter));
    fill(length);
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    for (int i = length; i < static_cast<int>(widths->size()); ++i)
        (*widths)[i] = length > 0 ? (*widths)[length - 1] : 0;
}

// Whether the text ends a line inside it, where the texts laid out together as lines of one layout
// would end lines that are not theirs.
bool BreaksLines(const wxString& text)
{
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
        case '\n':
        case '\r':
        case '\v':
        case '\f':
        case 0x85:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The texts as lines of one layout, at most this many a layout.
constexpr size_t kLinesPerLayout = 40;

// Measures texts[first, last) that break no line as lines of one layout; false (widths untouched)
// when the layout's lines are not the texts.
bool LayOutTogether(cairo_t* cairo, const PangoFontDescription* font, const std::vector<wxString>& texts,
                    const std::vector<size_t>& which, std::vector<int>* widths)
{
    std::string joined;
    for (size_t i = 0; i < which.size(); ++i) {
        if (i > 0)
            joined += '\n';
        const wxScopedCharBuffer utf8 = texts[which[i]].utf8_str();
        joined.append(utf8.data(), utf8.length());
    }
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, joined.data(), static_cast<int>(joined.size()));
    bool matched = pango_layout_get_line_count(layout) == static_cast<int>(which.size());
    if (matched) {
        size_t i = 0;
        for (GSList* line = pango_layout_get_lines_readonly(layout); line && i < which.size(); line = line->next, ++i) {
            PangoRectangle logical;
            pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
            // As the context's own measure: the layout's logical width in pixels, rounded.
            (*widths)[which[i]] = static_cast<int>(std::lround(static_cast<double>(logical.width) / PANGO_SCALE));
        }
        matched = i == which.size();
    }
    g_object_unref(layout);
    return matched;
}

} // namespace

void TextWidths(wxDC& dc, const std::vector<wxString>& texts, std::vector<int>* widths)
{
    widths->assign(texts.size(), 0);
    wxGraphicsContext* context = dc.GetGraphicsContext();
    auto* cairo = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    const wxFont font = dc.GetFont();
    const bool together = cairo && font.IsOk() && font.GetNativeFontInfo();
    std::vector<size_t> batch;
    const auto measureBatch = [&] {
        if (!batch.empty() && !LayOutTogether(cairo, font.GetNativeFontInfo()->description, texts, batch, widths)) {
            for (const size_t i : batch)
                (*widths)[i] = dc.GetTextExtent(texts[i]).x;
        }
        batch.clear();
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty())
            continue;
        if (!together || BreaksLines(texts[i])) {
            (*widths)[i] = dc.GetTextExtent(texts[i]).x;
            continue;
        }
        batch.push_back(i);
        if (batch.size() == kLinesPerLayout)
            measureBatch();
    }
    measureBatch();
}

void PartialTextExtents(wxDC& dc, const wxString& text, std::vector<int>* widths)
{
    if (text.length() <= kPiece) {
        PieceExtents(dc, text, widths);
        return;
    }
    widths->clear();
    widths->reserve(text.length());
    std::vector<int> piece;
    int offset = 0;
    for (size_t begin = 0; begin < text.length();) {
        size_t end = std::min(text.length(), begin + kPiece);
        if (end < text.length()) {
            const size_t blank = text.find_last_of(' ', end - 1);
            if (blank != wxString::npos && blank > begin)
                end = blank + 1;
        }
        PieceExtents(dc, text.Mid(begin, end - begin), &piece);
        for (const int w : piece)
            widths->push_back(offset + w);
        offset = widths->empty() ? 0 : widths->back();
        begin = end;
    }
}

} // namespace kestro::widgets
