// Pictures kept on the display server, made like the surface a window paints on.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <cairo.h>

#include <map>
#include <memory>
#include <vector>

class wxDC;
class wxGraphicsContext;

namespace kestro::widgets {

// Where a picture is drawn: the cairo context of a drawing context, or that of a window in the
// middle of painting (the toolkit's own, with no drawing context made for it). Empty when there is
// none: the caller paints through a drawing context. The cairo code of the pictures is all in
// serverpicture_gtk.cpp.
class PaintTarget
{
public:
    // Implicit: every drawing context is a target (the context of its graphics context).
    PaintTarget(wxDC& dc); // NOLINT(google-explicit-constructor)
    // The context the window paints on now, from its paint handler, without a paint drawing
    // context (through the toolkit's internal GTKPaintContext(): serverpicture_gtk.cpp says why);
    // empty outside a paint and for a window laid out from right to left (its drawing context
    // mirrors it).
    static PaintTarget OfPaintingWindow(wxWindow* window);
    explicit operator bool() const { return context != nullptr; }
    cairo_t* Context() const { return context; }

private:
    explicit PaintTarget(cairo_t* context) : context(context) {}
    cairo_t* context;
};

// What a drawing context measured of the fonts it was asked about, kept: the toolkit measures
// through a new text layout each time, and a window measures the same texts at every paint
// (drawing a text measures it once more). Kept by font: the character sizes, and the extents of
// the texts measured (a bounded number).
class TextMeasures
{
public:
    struct Extent {
        int width;
        int height;
        int descent;
        int leading;
    };
    struct Font {
        wxFont font;
        int charHeight = -1;
        int charWidth = -1;
        std::map<wxString, Extent> extents;
    };
    // What is kept of the font, made empty the first time.
    Font& For(const wxFont& font);
    void Clear() { fonts.clear(); }

private:
    std::vector<std::unique_ptr<Font>> fonts;
};

// The resolution of the screen, asked of the display server once.
wxSize ScreenPPI();

// A drawing context over the graphics context (it takes it over) that measures and draws as a
// window's would, but with the resolution given instead of asking the display server for the
// window's at every font and dimension; with a cache, it keeps what it measures there.
std::unique_ptr<wxDC> MakeFixedResolutionDC(wxGraphicsContext* context, const wxSize& ppi,
                                            TextMeasures* measures = nullptr);
// The same over the drawing library's context of a drawing context (a window's paint context),
// drawing where it draws; null when it has none.
std::unique_ptr<wxDC> MakeFixedResolutionDC(wxDC& over, const wxSize& ppi, TextMeasures* measures = nullptr);

// A drawing context straight onto the window while it paints, as the one above over its paint
// context, but without the toolkit's drawing context for the paint: making that one looks the
// window's colours and font up in the theme, and a window painting for the first time has not
// asked for them yet. It starts with no font or colours of the window's. Null where the window has
// no paint context now (see PaintTarget).
std::unique_ptr<wxDC> MakePaintingWindowDC(wxWindow* window, TextMeasures* measures = nullptr);

// A picture of the same kind as the surface a window paints on. Drawing it onto the window is a
// copy the display server makes; a picture in the program's memory (a bitmap) is sent to the
// server again at every paint. Where the window's drawing context has no cairo context, nothing is
// made and the caller paints as it would without.
class ServerPicture
{
public:
    ServerPicture() = default;
    ~ServerPicture();
    ServerPicture(const ServerPicture&) = delete;
    ServerPicture& operator=(const ServerPicture&) = delete;
    ServerPicture(ServerPicture&& other) noexcept;
    ServerPicture& operator=(ServerPicture&& other) noexcept;
    void swap(ServerPicture& other) noexcept;

    // Whether pictures can be made in this program.
    static bool Available();

    // Makes an empty picture of the size, like the target of the drawing context (a window's
    // paint context); with alpha, the parts not drawn stay see-through. False when it cannot.
    bool Make(const PaintTarget& like, const wxSize& size, bool alpha);
    void Reset();
    bool IsOk() const { return surface != nullptr; }
    wxSize GetSize() const { return size; }

    // Makes the picture a copy of the bitmap, like the target of the drawing context. Pictures
    // made from the same bitmap share one copy on the server (many windows show the same
    // image): it gives no drawing context, and a copy into it makes it a picture of its own.
    bool MakeFrom(const PaintTarget& like, const wxBitmap& bitmap);
    // Whether the picture is a copy of this bitmap (and the bitmap unchanged since) made for
    // targets of the kind of this one.
    bool Holds(const wxBitmap& bitmap, const PaintTarget& like) const;
    // Whether the picture was made for targets of the kind of this one.
    bool Suits(const PaintTarget& like) const;
    // Whether text drawn onto the target is smoothed by the colours of the screen's sub-pixels:
    // such text drawn into a see-through picture loses them.
    static bool SmoothsBySubpixel(const PaintTarget& target);

    // A drawing context onto the picture, measuring with the resolution given (none onto a
    // shared copy of a bitmap).
    std::unique_ptr<wxDC> MakeDC(const wxSize& ppi, TextMeasures* measures = nullptr) const;
    // Copies the other picture into this one, moved by the offset; what it does not cover keeps
    // what it had.
    void CopyFrom(const ServerPicture& other, const wxPoint& offset);
    // Draws the picture onto the drawing context at a point of its own coordinates.
    void DrawOnto(const PaintTarget& target, const wxPoint& at) const;
    // Draws only the part of the picture in the rectangle, at the same place.
    void DrawPartOnto(const PaintTarget& target, const wxRect& part) const;

private:
    void LeaveSharedCopy();
    // Gives a picture that shares a copy a copy of its own. False when it cannot.
    bool Detach();
    // Fills the area of the target with the picture placed at the point.
    void Fill(const PaintTarget& target, const wxPoint& at, const wxRect& area) const;

    cairo_surface_t* surface = nullptr;
    wxSize size;
    // The kind of surface it was made like (a cairo_surface_type_t), -1 for none.
    int kind = -1;
    // The bitmap it is a copy of: while it is held here, a change to the bitmap gives it new data.
    wxBitmap source;
    // The copy of the source is shared with the other pictures made from it.
    bool shared = false;
};

// A window's whole picture kept on the display server while what it shows stays the same (the
// look: everything it is drawn from, compared with ==). Its paint handler asks Paint first: from
// the second paint of a look on, a paint is one copy the display server makes, with no drawing
// context, fonts or text measuring in the program.
template <typename Look> class KeptPicture
{
public:
    // Alpha: what the window's drawing leaves undrawn shows its background (the parent's).
    explicit KeptPicture(bool alpha = false) : alpha(alpha) {}

    // From the window's paint handler. The first paint of a look (or of a new size) is left to
    // the window (false): a look painted only once, as the window first shows or while it changes
    // at every paint, costs no picture. At the second, the picture is drawn through draw(dc, look)
    // onto a drawing context over it, and from then on copied onto the window (true). False also
    // where no picture can be kept: the window paints through a drawing context as it would
    // without.
    template <typename Draw>
    bool Paint(wxWindow* window, const Look& look, Draw&& draw, TextMeasures* measures = nullptr)
    {
        const PaintTarget target = PaintTarget::OfPaintingWindow(window);
        if (!target)
            return false;
        const wxSize size = window->GetClientSize();
        if (size.x <= 0 || size.y <= 0)
            return true;
        if (!seen || size != lastSize || !(look == last)) {
            valid = false;
            seen = true;
            last = look;
            lastSize = size;
            return false;
        }
        if (!valid || !picture.Suits(target)) {
            valid = false;
            if (alpha && ServerPicture::SmoothsBySubpixel(target))
                return false;
            if (!picture.Make(target, size, alpha))
                return false;
            std::unique_ptr<wxDC> dc = picture.MakeDC(ScreenPPI(), measures);
            if (!dc) {
                picture.Reset();
                return false;
            }
            draw(*dc, look);
            dc.reset();
            valid = true;
        }
        picture.DrawOnto(target, wxPoint(0, 0));
        return true;
    }

private:
    const bool alpha;
    ServerPicture picture;
    Look last{};
    wxSize lastSize;
    // last was painted (by the window itself, or from the picture when valid).
    bool seen = false;
    bool valid = false;
};

} // namespace kestro::widgets
