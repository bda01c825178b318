/*
 * Builds drawing contexts that report a given resolution and can keep what they measure. Each
 * factory wraps a graphics context in a drawing context whose implementation answers size queries
 * from a TextMeasures cache, and falls back to the toolkit when there is no cache or its values
 * would not apply. The cache belongs to the caller and is held by plain pointer, so it must
 * outlive the drawing context. Where no cairo context can be had, the factories that look for one
 * return null.
 */
#include "widgets/serverpicture.h"

#include "settingsui/fonts.h"

#include <wx/dc.h>
#include <wx/dcscreen.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

namespace kestro::widgets {

namespace {

class FixedResolutionDCImpl : public wxGCDCImpl
{
public:
    FixedResolutionDCImpl(wxDC* owner, wxGraphicsContext* context, const wxSize& ppi, TextMeasures* measures)
        : wxGCDCImpl(owner, context), ppi(ppi), measures(measures)
    {
    }
    wxSize GetPPI() const override { return ppi; }
    wxCoord GetCharHeight() const override
    {
        // The lambda names the base class explicitly: a plain call would be virtual and come
        // straight back here.
        return KeptCharSize(&TextMeasures::Font::charHeight, [this] { return wxGCDCImpl::GetCharHeight(); });
    }
    wxCoord GetCharWidth() const override
    {
        return KeptCharSize(&TextMeasures::Font::charWidth, [this] { return wxGCDCImpl::GetCharWidth(); });
    }
    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent = nullptr,
                         wxCoord* leading = nullptr, const wxFont* font = nullptr) const override
    {
        // The key has to be the font the toolkit will measure with: the one passed in when it is
        // valid, otherwise the current one.
        TextMeasures::Font* kept = Kept(font && font->IsOk() ? *font : m_font);
        if (!kept) {
            wxGCDCImpl::DoGetTextExtent(text, width, height, descent, leading, font);
            return;
        }
        auto found = kept->extents.find(text);
        if (found == kept->extents.end()) {
            // A wrapped text measures many candidate lines: a long run of texts starts again.
            if (kept->extents.size() >= 512)
                kept->extents.clear();
            // All four values are measured even if the caller wants one, because the entry also
            // answers later calls that ask for the others.
            TextMeasures::Extent extent{};
            wxGCDCImpl::DoGetTextExtent(text, &extent.width, &extent.height, &extent.descent, &extent.leading, font);
            found = kept->extents.emplace(text, extent).first;
        }
        const TextMeasures::Extent& extent = found->second;
        if (width)
            *width = extent.width;
        if (height)
            *height = extent.height;
        if (descent)
            *descent = extent.descent;
        if (leading)
            *leading = extent.leading;
    }

private:
    // The size kept for the current font, measured (by the toolkit's own context) the first time.
    template <typename Measure> wxCoord KeptCharSize(int TextMeasures::Font::*size, Measure measure) const
    {
        TextMeasures::Font* kept = Kept(m_font);
        if (!kept)
            return measure();
        // A negative size means not measured yet, as both sizes start at -1.
        if (kept->*size < 0)
            kept->*size = measure();
        return kept->*size;
    }
    TextMeasures::Font* Kept(const wxFont& font) const
    {
        // Entries are keyed by font and text, not by scale, so a size measured at scale 2.0 would
        // be wrong at 1.0. Any scaling bypasses the cache.
        if (!measures || !font.IsOk() || m_userScaleX != 1.0 || m_userScaleY != 1.0 || m_logicalScaleX != 1.0 ||
            m_logicalScaleY != 1.0)
            return nullptr;
        return &measures->For(font);
    }

    wxSize ppi;
    TextMeasures* measures;
};

class FixedResolutionDC : public wxDC
{
public:
    FixedResolutionDC(wxGraphicsContext* context, const wxSize& ppi, TextMeasures* measures)
        : wxDC(new FixedResolutionDCImpl(this, context, ppi, measures))
    {
    }
};

} // namespace

TextMeasures::Font& TextMeasures::For(const wxFont& font)
{
    // The cheap test for shared font data runs over the whole list before fonts are compared by
    // their properties.
    for (const std::unique_ptr<Font>& kept : fonts)
        if (kept->font.IsSameAs(font))
            return *kept;
    for (const std::unique_ptr<Font>& kept : fonts) {
        if (IsSameFont(kept->font, font)) {
            // The same font made again: found at once the next time.
            kept->font = font;
            return *kept;
        }
    }
    // A window uses a handful of fonts; a long run of others starts the list again.
    if (fonts.size() >= 16)
        fonts.clear();
    // Each entry is allocated separately, so its address survives growth of the vector. Clearing
    // ends that: a 17th distinct font drops the 16 kept, and references returned earlier dangle.
    fonts.push_back(std::make_unique<Font>());
    fonts.back()->font = font;
    return *fonts.back();
}

wxSize ScreenPPI()
{
    // Asked at the first call only; a later change of resolution does not show here.
    static const wxSize ppi = wxScreenDC().GetPPI();
    return ppi;
}

std::unique_ptr<wxDC> MakeFixedResolutionDC(wxGraphicsContext* context, const wxSize& ppi, TextMeasures* measures)
{
    return std::make_unique<FixedResolutionDC>(context, ppi, measures);
}

namespace {

// A fixed-resolution context drawing where the cairo context draws; null without one.
std::unique_ptr<wxDC> OverNativeContext(cairo_t* context, const wxSize& ppi, TextMeasures* measures)
{
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetDefaultRenderer();
    wxGraphicsContext* graphics = context && renderer ? renderer->CreateContextFromNativeContext(context) : nullptr;
    if (!graphics)
        return nullptr;
    graphics->EnableOffset(true);
    return MakeFixedResolutionDC(graphics, ppi, measures);
}

} // namespace

std::unique_ptr<wxDC> MakeFixedResolutionDC(wxDC& over, const wxSize& ppi, TextMeasures* measures)
{
    return OverNativeContext(PaintTarget(over).Context(), ppi, measures);
}

std::unique_ptr<wxDC> MakePaintingWindowDC(wxWindow* window, TextMeasures* measures)
{
    return OverNativeContext(PaintTarget::OfPaintingWindow(window).Context(), ScreenPPI(), measures);
}

} // namespace kestro::widgets
