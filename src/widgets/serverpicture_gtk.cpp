// The cairo side of the pictures kept on the display server: where a window paints, making
// surfaces like it, copying between them. All of the pictures' native code is here.
#include "widgets/serverpicture.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <utility>
#include <vector>

namespace kestro::widgets {

namespace {

// The copies of bitmaps on the display server, one for each bitmap and kind of surface, shared
// by every picture made from the same bitmap (many windows show the same image). An entry lives
// while a picture holds it; that picture holds the bitmap too, so its data cannot be another's.
struct SharedCopy {
    const wxObjectRefData* data;
    int kind;
    cairo_surface_t* surface;
    int holders;
};

std::vector<SharedCopy>& SharedCopies()
{
    static std::vector<SharedCopy> copies;
    return copies;
}

// Copies the surface from into the surface into, placed at the offset; false when no context can
// be made.
bool Paste(cairo_surface_t* into, cairo_surface_t* from, const wxPoint& offset, const wxSize& size)
{
    cairo_t* context = cairo_create(into);
    const bool made = cairo_status(context) == CAIRO_STATUS_SUCCESS;
    if (made) {
        cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(context, from, offset.x, offset.y);
        cairo_rectangle(context, offset.x, offset.y, size.x, size.y);
        cairo_fill(context);
    }
    cairo_destroy(context);
    return made;
}

SharedCopy* FindSharedCopy(const wxObjectRefData* data, int kind)
{
    for (SharedCopy& copy : SharedCopies())
        if (copy.data == data && copy.kind == kind)
            return &copy;
    return nullptr;
}

// The kind of surface the target draws on, or -1.
int KindOf(const PaintTarget& target)
{
    cairo_surface_t* surface = target ? cairo_get_target(target.Context()) : nullptr;
    return surface ? static_cast<int>(cairo_surface_get_type(surface)) : -1;
}

// A new surface like the other, or null.
cairo_surface_t* MakeSimilar(cairo_surface_t* like, bool alpha, const wxSize& size)
{
    cairo_surface_t* made =
        cairo_surface_create_similar(like, alpha ? CAIRO_CONTENT_COLOR_ALPHA : CAIRO_CONTENT_COLOR, size.x, size.y);
    if (made && cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made);
        return nullptr;
    }
    return made;
}

} // namespace

PaintTarget::PaintTarget(wxDC& dc) : context(nullptr)
{
    // A drawing context of this toolkit draws through a graphics context over cairo.
    if (wxGraphicsContext* graphics = dc.GetGraphicsContext())
        context = static_cast<cairo_t*>(graphics->GetNativeContext());
}

// The one toolkit-internal call of the program, GTKPaintContext(): the cairo context GTK hands a
// window to paint on, kept by wx while the window's paint handler runs. The documented way to it is
// a paint drawing context (wxPaintDC) and its graphics context's native context; making one asks
// the theme for the window's font and colours and wraps the context in a graphics context of its
// own. The table's windows paint most of their repaints as a single copy of a kept picture; with a
// paint drawing context for each of those copies a repaint of the whole table costs 12 to 21 per
// cent more processor time (BM_TableRepaint of table_bench_app, both ways measured in one sitting).
// The widgets and table tests check that this context is the one a paint drawing context draws on
// and that repaints take the kept pictures.
PaintTarget PaintTarget::OfPaintingWindow(wxWindow* window)
{
    if (window && window->GetLayoutDirection() != wxLayout_RightToLeft)
        return PaintTarget(window->GTKPaintContext());
    return PaintTarget(nullptr);
}

ServerPicture::~ServerPicture()
{
    Reset();
}

ServerPicture::ServerPicture(ServerPicture&& other) noexcept
{
    swap(other);
}

ServerPicture& ServerPicture::operator=(ServerPicture&& other) noexcept
{
    if (this != &other) {
        Reset();
        swap(other);
    }
    return *this;
}

void ServerPicture::swap(ServerPicture& other) noexcept
{
    std::swap(surface, other.surface);
    std::swap(size, other.size);
    std::swap(kind, other.kind);
    std::swap(source, other.source);
    std::swap(shared, other.shared);
}

bool ServerPicture::Available()
{
    return wxGraphicsRenderer::GetDefaultRenderer() != nullptr;
}

void ServerPicture::LeaveSharedCopy()
{
    if (!shared)
        return;
    std::vector<SharedCopy>& copies = SharedCopies();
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
    cairo_surface_t* own = MakeSimilar(surface, true, size);
    if (!own)
        return false;
    if (!Paste(own, surface, wxPoint(0, 0), size)) {
        cairo_surface_destroy(own);
        return false;
    }
    LeaveSharedCopy();
    cairo_surface_destroy(surface);
    surface = own;
    // Drawn into from now on: no longer a copy of the bitmap.
    source = wxBitmap();
    return true;
}

void ServerPicture::Reset()
{
    LeaveSharedCopy();
    if (surface)
        cairo_surface_destroy(surface);
    surface = nullptr;
    size = wxSize();
    kind = -1;
    source = wxBitmap();
}

bool ServerPicture::Make(const PaintTarget& like, const wxSize& wanted, bool alpha)
{
    Reset();
    if (!Available() || wanted.x <= 0 || wanted.y <= 0 || !like)
        return false;
    cairo_surface_t* target = cairo_get_target(like.Context());
    if (!target)
        return false;
    surface = MakeSimilar(target, alpha, wanted);
    if (!surface)
        return false;
    size = wanted;
    kind = static_cast<int>(cairo_surface_get_type(target));
    return true;
}

bool ServerPicture::MakeFrom(const PaintTarget& like, const wxBitmap& bitmap)
{
    if (bitmap.IsOk() && Available()) {
        Reset();
        if (SharedCopy* copy = FindSharedCopy(bitmap.GetRefData(), KindOf(like))) {
            // Already on the server for another window.
            surface = cairo_surface_reference(copy->surface);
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

bool ServerPicture::Holds(const wxBitmap& bitmap, const PaintTarget& like) const
{
    return source.IsOk() && source.GetRefData() == bitmap.GetRefData() && Suits(like);
}

bool ServerPicture::Suits(const PaintTarget& like) const
{
    return surface && KindOf(like) == kind;
}

bool ServerPicture::SmoothsBySubpixel(const PaintTarget& target)
{
    cairo_surface_t* surface = target ? cairo_get_target(target.Context()) : nullptr;
    if (!surface)
        return false;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(surface, options);
    const bool subpixel = cairo_font_options_get_antialias(options) == CAIRO_ANTIALIAS_SUBPIXEL;
    cairo_font_options_destroy(options);
    return subpixel;
}

std::unique_ptr<wxDC> ServerPicture::MakeDC(const wxSize& ppi, TextMeasures* measures) const
{
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetDefaultRenderer();
    if (!surface || !renderer || shared)
        return nullptr;
    cairo_t* context = cairo_create(surface);
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context);
        return nullptr;
    }
    // The graphics context keeps a reference of its own.
    wxGraphicsContext* graphics = renderer->CreateContextFromNativeContext(context);
    cairo_destroy(context);
    if (!graphics)
        return nullptr;
    // As a window's context: lines of one pixel on whole pixels.
    graphics->EnableOffset(true);
    return MakeFixedResolutionDC(graphics, ppi, measures);
}

void ServerPicture::CopyFrom(const ServerPicture& other, const wxPoint& offset)
{
    if (!surface || !other.surface || surface == other.surface || !Detach())
        return;
    Paste(surface, other.surface, offset, other.size);
}

void ServerPicture::DrawOnto(const PaintTarget& target, const wxPoint& at) const
{
    Fill(target, at, wxRect(at, size));
}

void ServerPicture::DrawPartOnto(const PaintTarget& target, const wxRect& part) const
{
    Fill(target, wxPoint(0, 0), part);
}

void ServerPicture::Fill(const PaintTarget& target, const wxPoint& at, const wxRect& area) const
{
    cairo_t* context = surface ? target.Context() : nullptr;
    if (!context)
        return;
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(context, surface, at.x, at.y);
    cairo_rectangle(context, area.x, area.y, area.width, area.height);
    cairo_fill(context);
    cairo_restore(context);
}

} // namespace kestro::widgets
