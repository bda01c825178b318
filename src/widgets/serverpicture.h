// Pictures kept on the display server, made like the surface a window paints on.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <map>
#include <memory>
#include <vector>

class wxDC;
class wxGraphicsContext;

namespace kestro::widgets {

// What a drawing context measured of the fonts it was asked about, kept: the toolkit measures
// through a new text layout each time, and a window measures the same texts at every paint
// (drawing a text measures it once more). Kept by font: the character sizes, and the extents of
// the texts measured (a bounded number).
class TextMeasures
{
public:
    struct Extent
    {
        int width;
        int height;
        int descent;
        int leading;
    };
    struct Font
    {
        wxFont font;
        int charHeight = -1;
        int charWidth = -1;
        std::map<wxString, Extent> extents;
    };
    // What is kept of the font, made empty the first time.
    Font &For(const wxFont &font);
    void Clear() { fonts.clear(); }

private:
    std::vector<std::unique_ptr<Font>> fonts;
};

// The resolution of the screen, asked of the display server once.
wxSize ScreenPPI();

// A drawing context over the graphics context (it takes it over) that measures and draws as a
// window's would, but with the resolution given instead of asking the display server for the
// window's at every font and dimension; with a cache, it keeps what it measures there.
std::unique_ptr<wxDC> MakeFixedResolutionDC(wxGraphicsContext *context, const wxSize &ppi,
                                            TextMeasures *measures = nullptr);
// The same over the drawing library's context of a drawing context (a window's paint context),
// drawing where it draws; null when it has none.
std::unique_ptr<wxDC> MakeFixedResolutionDC(wxDC &over, const wxSize &ppi, TextMeasures *measures = nullptr);

// A picture of the same kind as the surface a window paints on. Drawing it onto the window is a
// copy the display server makes; a picture in the program's memory (a bitmap) is sent to the
// server again at every paint. Needs the toolkit's drawing library, looked up in the running
// program; where it is not found, or the window's drawing context has none, nothing is made and
// the caller paints as it would without.
class ServerPicture
{
public:
    ServerPicture() = default;
    ~ServerPicture();
    ServerPicture(const ServerPicture &) = delete;
    ServerPicture &operator=(const ServerPicture &) = delete;
    ServerPicture(ServerPicture &&other) noexcept;
    ServerPicture &operator=(ServerPicture &&other) noexcept;
    void swap(ServerPicture &other) noexcept;

    // Whether pictures can be made in this program.
    static bool Available();

    // Makes an empty picture of the size, like the target of the drawing context (a window's
    // paint context); with alpha, the parts not drawn stay see-through. False when it cannot.
    bool Make(wxDC &like, const wxSize &size, bool alpha);
    void Reset();
    bool IsOk() const { return surface != nullptr; }
    wxSize GetSize() const { return size; }

    // Makes the picture a copy of the bitmap, like the target of the drawing context.
    bool MakeFrom(wxDC &like, const wxBitmap &bitmap);
    // Whether the picture is a copy of this bitmap (and the bitmap unchanged since) made for
    // drawing contexts of the kind of this one.
    bool Holds(const wxBitmap &bitmap, wxDC &like) const;

    // A drawing context onto the picture, measuring with the resolution given.
    std::unique_ptr<wxDC> MakeDC(const wxSize &ppi, TextMeasures *measures = nullptr) const;
    // Copies the other picture into this one, moved by the offset; what it does not cover keeps
    // what it had.
    void CopyFrom(const ServerPicture &other, const wxPoint &offset);
    // Draws the picture onto the drawing context at a point of its own coordinates.
    void DrawOnto(wxDC &dc, const wxPoint &at) const;
    // Draws only the part of the picture in the rectangle, at the same place.
    void DrawPartOnto(wxDC &dc, const wxRect &part) const;

private:
    // Fills the area of the drawing context with the picture placed at the point.
    void Fill(wxDC &dc, const wxPoint &at, const wxRect &area) const;

    void *surface = nullptr;
    wxSize size;
    // The kind of surface it was made like.
    int kind = -1;
    // The bitmap it is a copy of: while it is held here, a change to the bitmap gives it new data.
    wxBitmap source;
};

} // namespace kestro::widgets
