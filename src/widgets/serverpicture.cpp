#include "widgets/serverpicture.h"

#include "settingsui/fonts.h"

#include <wx/dc.h>
#include <wx/dcscreen.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <utility>
#include <vector>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace kestro::widgets {

namespace {

// The drawing library's calls the pictures need, looked up in the running program (the toolkit
// has loaded the library). Contexts and surfaces are opaque pointers.
struct DrawingCalls
{
    enum
    {
        kContentColour = 0x1000,
        kContentColourAlpha = 0x3000,
        kOperatorSource = 1,
        kOperatorOver = 2,
        kStatusSuccess = 0,
        kAntialiasSubpixel = 4,
    };
    void *(*getTarget)(void *) = nullptr;
    int (*surfaceType)(void *) = nullptr;
    void *(*createSimilar)(void *, int, int, int) = nullptr;
    int (*surfaceStatus)(void *) = nullptr;
    void (*surfaceDestroy)(void *) = nullptr;
    void *(*surfaceReference)(void *) = nullptr;
    void *(*create)(void *) = nullptr;
    void (*destroy)(void *) = nullptr;
    void (*save)(void *) = nullptr;
    void (*restore)(void *) = nullptr;
    void (*setSourceSurface)(void *, void *, double, double) = nullptr;
    void (*setOperator)(void *, int) = nullptr;
    void (*rectangle)(void *, double, double, double, double) = nullptr;
    void (*fill)(void *) = nullptr;
    void *(*fontOptionsCreate)() = nullptr;
    void (*fontOptionsDestroy)(void *) = nullptr;
    int (*fontOptionsAntialias)(void *) = nullptr;
    void (*surfaceFontOptions)(void *, void *) = nullptr;

    DrawingCalls()
    {
#ifdef __WXGTK__
        void *self = dlopen(nullptr, RTLD_LAZY);
        if (!self)
            return;
        Look(self, getTarget, "cairo_get_target");
        Look(self, surfaceType, "cairo_surface_get_type");
        Look(self, createSimilar, "cairo_surface_create_similar");
        Look(self, surfaceStatus, "cairo_surface_status");
        Look(self, surfaceDestroy, "cairo_surface_destroy");
        Look(self, surfaceReference, "cairo_surface_reference");
        Look(self, create, "cairo_create");
        Look(self, destroy, "cairo_destroy");
        Look(self, save, "cairo_save");
        Look(self, restore, "cairo_restore");
        Look(self, setSourceSurface, "cairo_set_source_surface");
        Look(self, setOperator, "cairo_set_operator");
        Look(self, rectangle, "cairo_rectangle");
        Look(self, fill, "cairo_fill");
        Look(self, fontOptionsCreate, "cairo_font_options_create");
        Look(self, fontOptionsDestroy, "cairo_font_options_destroy");
        Look(self, fontOptionsAntialias, "cairo_font_options_get_antialias");
        Look(self, surfaceFontOptions, "cairo_surface_get_font_options");
#endif
    }
    bool Ok() const
    {
        return getTarget && surfaceType && createSimilar && surfaceStatus && surfaceDestroy && surfaceReference && create && destroy && save &&
               restore && setSourceSurface && setOperator && rectangle && fill && fontOptionsCreate &&
               fontOptionsDestroy && fontOptionsAntialias && surfaceFontOptions;
    }

private:
#ifdef __WXGTK__
    template <typename Call>
    static void Look(void *self, Call &call, const char *name)
    {
        call = reinterpret_cast<Call>(dlsym(self, name));
    }
#endif
};

const DrawingCalls &Calls()
{
    static const DrawingCalls calls;
    return calls;
}

// The copies of bitmaps on the display server, one for each bitmap and kind of surface, shared
// by every picture made from the same bitmap (many windows show the same image). An entry lives
// while a picture holds it; that picture holds the bitmap too, so its data cannot be another's.
struct SharedCopy
{
    const wxObjectRefData *data;
    int kind;
    void *surface;
    int holders;
};

std::vector<SharedCopy> &SharedCopies()
{
    static std::vector<SharedCopy> copies;
    return copies;
}

// Copies the surface from into the surface into, placed at the offset; false when no context can
// be made.
bool Paste(void *into, void *from, const wxPoint &offset, const wxSize &size)
{
    const DrawingCalls &calls = Calls();
    void *context = calls.create(into);
    if (!context)
        return false;
    calls.setOperator(context, DrawingCalls::kOperatorSource);
    calls.setSourceSurface(context, from, offset.x, offset.y);
    calls.rectangle(context, offset.x, offset.y, size.x, size.y);
    calls.fill(context);
    calls.destroy(context);
    return true;
}

SharedCopy *FindSharedCopy(const wxObjectRefData *data, int kind)
{
    for (SharedCopy &copy : SharedCopies())
        if (copy.data == data && copy.kind == kind)
            return &copy;
    return nullptr;
}

void *NativeContext(wxDC &dc)
{
    wxDCImpl *impl = dc.GetImpl();
    return impl ? impl->GetCairoContext() : nullptr;
}

// The kind of surface the target draws on, or -1.
int KindOf(const PaintTarget &target)
{
    void *surface = target ? Calls().getTarget(target.Context()) : nullptr;
    return surface ? Calls().surfaceType(surface) : -1;
}

class FixedResolutionDCImpl : public wxGCDCImpl
{
public:
    FixedResolutionDCImpl(wxDC *owner, wxGraphicsContext *context, const wxSize &ppi, TextMeasures *measures)
        : wxGCDCImpl(owner, context), ppi(ppi), measures(measures)
    {
    }
    wxSize GetPPI() const override { return ppi; }
    wxCoord GetCharHeight() const override
    {
        return KeptCharSize(&TextMeasures::Font::charHeight, [this] { return wxGCDCImpl::GetCharHeight(); });
    }
    wxCoord GetCharWidth() const override
    {
        return KeptCharSize(&TextMeasures::Font::charWidth, [this] { return wxGCDCImpl::GetCharWidth(); });
    }
    void DoGetTextExtent(const wxString &text, wxCoord *width, wxCoord *height, wxCoord *descent = nullptr,
                         wxCoord *leading = nullptr, const wxFont *font = nullptr) const override
    {
        TextMeasures::Font *kept = Kept(font && font->IsOk() ? *font : m_font);
        if (!kept) {
            wxGCDCImpl::DoGetTextExtent(text, width, height, descent, leading, font);
            return;
        }
        auto found = kept->extents.find(text);
        if (found == kept->extents.end()) {
            // A wrapped text measures many candidate lines: a long run of texts starts again.
            if (kept->extents.size() >= 512)
                kept->extents.clear();
            TextMeasures::Extent extent{};
            wxGCDCImpl::DoGetTextExtent(text, &extent.width, &extent.height, &extent.descent, &extent.leading, font);
            found = kept->extents.emplace(text, extent).first;
        }
        const TextMeasures::Extent &extent = found->second;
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
    template <typename Measure>
    wxCoord KeptCharSize(int TextMeasures::Font::*size, Measure measure) const
    {
        TextMeasures::Font *kept = Kept(m_font);
        if (!kept)
            return measure();
        if (kept->*size < 0)
            kept->*size = measure();
        return kept->*size;
    }
    TextMeasures::Font *Kept(const wxFont &font) const
    {
        if (!measures || !font.IsOk() || m_userScaleX != 1.0 || m_userScaleY != 1.0 || m_logicalScaleX != 1.0 ||
            m_logicalScaleY != 1.0)
            return nullptr;
        return &measures->For(font);
    }

    wxSize ppi;
    TextMeasures *measures;
};

class FixedResolutionDC : public wxDC
{
public:
    FixedResolutionDC(wxGraphicsContext *context, const wxSize &ppi, TextMeasures *measures)
        : wxDC(new FixedResolutionDCImpl(this, context, ppi, measures))
    {
    }
};

} // namespace

PaintTarget::PaintTarget(wxDC &dc) : context(NativeContext(dc)) {}

PaintTarget PaintTarget::OfPaintingWindow(wxWindow *window)
{
#ifdef __WXGTK3__
    if (window && window->GetLayoutDirection() != wxLayout_RightToLeft && Calls().Ok())
        return PaintTarget(static_cast<void *>(window->GTKPaintContext()));
#else
    wxUnusedVar(window);
#endif
    return PaintTarget(nullptr);
}

TextMeasures::Font &TextMeasures::For(const wxFont &font)
{
    for (const std::unique_ptr<Font> &kept : fonts)
        if (kept->font.IsSameAs(font))
            return *kept;
    for (const std::unique_ptr<Font> &kept : fonts) {
        if (IsSameFont(kept->font, font)) {
            // The same font made again: found at once the next time.
            kept->font = font;
            return *kept;
        }
    }
    // A window uses a handful of fonts; a long run of others starts the list again.
    if (fonts.size() >= 16)
        fonts.clear();
    fonts.push_back(std::make_unique<Font>());
    fonts.back()->font = font;
    return *fonts.back();
}

wxSize ScreenPPI()
{
    static const wxSize ppi = wxScreenDC().GetPPI();
    return ppi;
}

std::unique_ptr<wxDC> MakeFixedResolutionDC(wxGraphicsContext *context, const wxSize &ppi, TextMeasures *measures)
{
    return std::make_unique<FixedResolutionDC>(context, ppi, measures);
}

namespace {

// A fixed-resolution context drawing where the drawing library's context draws; null without one.
std::unique_ptr<wxDC> OverNativeContext(void *context, const wxSize &ppi, TextMeasures *measures)
{
    wxGraphicsRenderer *renderer = wxGraphicsRenderer::GetDefaultRenderer();
    wxGraphicsContext *graphics = context && renderer ? renderer->CreateContextFromNativeContext(context) : nullptr;
    if (!graphics)
        return nullptr;
    graphics->EnableOffset(true);
    return MakeFixedResolutionDC(graphics, ppi, measures);
}

} // namespace

std::unique_ptr<wxDC> MakeFixedResolutionDC(wxDC &over, const wxSize &ppi, TextMeasures *measures)
{
    return OverNativeContext(NativeContext(over), ppi, measures);
}

std::unique_ptr<wxDC> MakePaintingWindowDC(wxWindow *window, TextMeasures *measures)
{
    return OverNativeContext(PaintTarget::OfPaintingWindow(window).Context(), ScreenPPI(), measures);
}

ServerPicture::~ServerPicture()
{
    Reset();
}

ServerPicture::ServerPicture(ServerPicture &&other) noexcept
{
    swap(other);
}

ServerPicture &ServerPicture::operator=(ServerPicture &&other) noexcept
{
    if (this != &other) {
        Reset();
        swap(other);
    }
    return *this;
}

void ServerPicture::swap(ServerPicture &other) noexcept
{
    std::swap(surface, other.surface);
    std::swap(size, other.size);
    std::swap(kind, other.kind);
    std::swap(source, other.source);
    std::swap(shared, other.shared);
}

bool ServerPicture::Available()
{
    return Calls().Ok() && wxGraphicsRenderer::GetDefaultRenderer();
}

void ServerPicture::LeaveSharedCopy()
{
    if (!shared)
        return;
    std::vector<SharedCopy> &copies = SharedCopies();
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        if (it->surface == surface) {
            if (--it->holders == 0)
                copies.erase(it);
            break;
        }
    }
    shared = false;
}

bool ServerPicture::Detach()
{
    if (!shared)
        return true;
    const DrawingCalls &calls = Calls();
    void *own = calls.createSimilar(surface, DrawingCalls::kContentColourAlpha, size.x, size.y);
    if (!own)
        return false;
    if (calls.surfaceStatus(own) != DrawingCalls::kStatusSuccess || !Paste(own, surface, wxPoint(0, 0), size)) {
        calls.surfaceDestroy(own);
        return false;
    }
    LeaveSharedCopy();
    calls.surfaceDestroy(surface);
    surface = own;
    // Drawn into from now on: no longer a copy of the bitmap.
    source = wxBitmap();
    return true;
}

void ServerPicture::Reset()
{
    LeaveSharedCopy();
    if (surface)
        Calls().surfaceDestroy(surface);
    surface = nullptr;
    size = wxSize();
    kind = -1;
    source = wxBitmap();
}

bool ServerPicture::Make(const PaintTarget &like, const wxSize &wanted, bool alpha)
{
    Reset();
    if (!Available() || wanted.x <= 0 || wanted.y <= 0 || !like)
        return false;
    const DrawingCalls &calls = Calls();
    void *target = calls.getTarget(like.Context());
    if (!target)
        return false;
    void *made = calls.createSimilar(target, alpha ? DrawingCalls::kContentColourAlpha : DrawingCalls::kContentColour,
                                     wanted.x, wanted.y);
    if (!made)
        return false;
    if (calls.surfaceStatus(made) != DrawingCalls::kStatusSuccess) {
        calls.surfaceDestroy(made);
        return false;
    }
    surface = made;
    size = wanted;
    kind = calls.surfaceType(target);
    return true;
}

bool ServerPicture::MakeFrom(const PaintTarget &like, const wxBitmap &bitmap)
{
    if (bitmap.IsOk() && Available()) {
        Reset();
        if (SharedCopy *copy = FindSharedCopy(bitmap.GetRefData(), KindOf(like))) {
            // Already on the server for another window.
            surface = Calls().surfaceReference(copy->surface);
            size = bitmap.GetSize();
            kind = copy->kind;
            source = bitmap;
            shared = true;
            ++copy->holders;
            return true;
        }
    }
    if (!bitmap.IsOk() || !Make(like, bitmap.GetSize(), true))
        return false;
    // A bitmap measures nothing: the resolution does not matter.
    std::unique_ptr<wxDC> dc = MakeDC(wxSize(96, 96));
    if (!dc) {
        Reset();
        return false;
    }
    dc->DrawBitmap(bitmap, 0, 0, false);
    dc.reset();
    source = bitmap;
    shared = true;
    SharedCopies().push_back({source.GetRefData(), kind, surface, 1});
    return true;
}

bool ServerPicture::Holds(const wxBitmap &bitmap, const PaintTarget &like) const
{
    return source.IsOk() && source.GetRefData() == bitmap.GetRefData() && Suits(like);
}

bool ServerPicture::Suits(const PaintTarget &like) const
{
    return surface && KindOf(like) == kind;
}

bool ServerPicture::SmoothsBySubpixel(const PaintTarget &target)
{
    void *surface = target && Calls().Ok() ? Calls().getTarget(target.Context()) : nullptr;
    if (!surface)
        return false;
    const DrawingCalls &calls = Calls();
    void *options = calls.fontOptionsCreate();
    if (!options)
        return false;
    calls.surfaceFontOptions(surface, options);
    const bool subpixel = calls.fontOptionsAntialias(options) == DrawingCalls::kAntialiasSubpixel;
    calls.fontOptionsDestroy(options);
    return subpixel;
}

std::unique_ptr<wxDC> ServerPicture::MakeDC(const wxSize &ppi, TextMeasures *measures) const
{
    wxGraphicsRenderer *renderer = wxGraphicsRenderer::GetDefaultRenderer();
    if (!surface || !renderer || shared)
        return nullptr;
    const DrawingCalls &calls = Calls();
    void *context = calls.create(surface);
    if (!context)
        return nullptr;
    // The graphics context keeps a reference of its own.
    wxGraphicsContext *graphics = renderer->CreateContextFromNativeContext(context);
    calls.destroy(context);
    if (!graphics)
        return nullptr;
    // As a window's context: lines of one pixel on whole pixels.
    graphics->EnableOffset(true);
    return MakeFixedResolutionDC(graphics, ppi, measures);
}

void ServerPicture::CopyFrom(const ServerPicture &other, const wxPoint &offset)
{
    if (!surface || !other.surface || surface == other.surface || !Detach())
        return;
    Paste(surface, other.surface, offset, other.size);
}

void ServerPicture::DrawOnto(const PaintTarget &target, const wxPoint &at) const
{
    Fill(target, at, wxRect(at, size));
}

void ServerPicture::DrawPartOnto(const PaintTarget &target, const wxRect &part) const
{
    Fill(target, wxPoint(0, 0), part);
}

void ServerPicture::Fill(const PaintTarget &target, const wxPoint &at, const wxRect &area) const
{
    void *context = surface ? target.Context() : nullptr;
    if (!context)
        return;
    const DrawingCalls &calls = Calls();
    calls.save(context);
    calls.setOperator(context, DrawingCalls::kOperatorOver);
    calls.setSourceSurface(context, surface, at.x, at.y);
    calls.rectangle(context, area.x, area.y, area.width, area.height);
    calls.fill(context);
    calls.restore(context);
}

} // namespace kestro::widgets
