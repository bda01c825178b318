#pragma once
// PaintCache: a window's last picture together with everything it was drawn from. A paint asks
// whether the picture is still good for what the window would draw now; only when something
// differs (size, state, colours, font, texts) is the picture drawn again. Painting then copies one
// finished bitmap, so a window of the hands costs no fonts, text measuring or off-screen drawing
// while nothing about it changes.
#include "settingsui/fonts.h"
#include "widgets/serverpicture.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/window.h>

#include <vector>

template <typename Look> class PaintCache
{
public:
    // True when the picture has to be drawn again for this look; the look is remembered.
    bool IsStale(const Look& look)
    {
        if (valid && picture.IsOk() && look == last)
            return false;
        last = look;
        valid = true;
        return true;
    }
    // Forces the next paint to draw again.
    void Invalidate() { valid = false; }
    // From the window's paint handler, before it makes a drawing context: copies the picture
    // straight onto the window when it is good for the look and kept on the display server (all
    // of it, or only the parts given). False when the window has to paint through a drawing
    // context (Paint).
    bool CopyKept(wxWindow* window, const Look& look, const std::vector<wxRect>* parts = nullptr)
    {
        const kestro::widgets::PaintTarget target = kestro::widgets::PaintTarget::OfPaintingWindow(window);
        if (!target || !valid || !(look == last) || !onServer.Holds(picture, target))
            return false;
        if (!parts)
            onServer.DrawOnto(target, wxPoint(0, 0));
        else
            for (const wxRect& part : *parts)
                onServer.DrawPartOnto(target, part);
        return true;
    }
    // Copies the picture for this look to the window, drawing it again first (redraw(look) fills
    // picture) when it is stale.
    template <typename Redraw> void Paint(wxDC& target, const Look& look, Redraw&& redraw)
    {
        if (IsStale(look))
            redraw(look);
        Copy(target);
    }
    // Copies the picture to the window: from a copy kept on the display server, made when the
    // picture is new (a bitmap is sent to the server again at every paint).
    void Copy(wxDC& target)
    {
        if (OnServer(target))
            onServer.DrawOnto(target, wxPoint(0, 0));
        else
            target.DrawBitmap(picture, 0, 0, false);
    }
    // Copies only the part of the picture in the rectangle, to the same place.
    void CopyPart(wxDC& target, const wxRect& part)
    {
        if (OnServer(target))
            onServer.DrawPartOnto(target, part);
        else if (picture.IsOk())
            target.DrawBitmap(picture.GetSubBitmap(part), part.x, part.y, false);
    }

    wxBitmap picture;

private:
    // Whether the server holds the picture for the target, made there now if it did not.
    bool OnServer(wxDC& target) { return onServer.Holds(picture, target) || onServer.MakeFrom(target, picture); }

    kestro::widgets::ServerPicture onServer;
    Look last{};
    bool valid = false;
};

// Fonts in a look compare as objects: a font made anew counts as a change and costs one redraw,
// where comparing two font descriptions (pixel size included) costs more than a paint.
inline bool SameFont(const wxFont& a, const wxFont& b)
{
    return a.IsSameAs(b);
}

// The font Fonts::GetRelativeFont gives for a window's parent, made again only when the parent's
// font or the program's Fonts change. Without Fonts (or parent) it is the window's own font.
class ParentRelativeFont
{
public:
    const wxFont& Get(wxWindow* window, int delta, int weight)
    {
        const Fonts* fonts = GetFonts();
        wxWindow* parent = window->GetParent();
        if (!fonts || !parent) {
            const wxFont own = window->GetFont();
            if (!SameFont(own, font))
                font = own;
            madeBy = nullptr;
            return font;
        }
        const wxFont current = parent->GetFont();
        if (!font.IsOk() || fonts != madeBy || !SameFont(current, parentFont) || delta != madeDelta ||
            weight != madeWeight) {
            parentFont = current;
            madeBy = fonts;
            madeDelta = delta;
            madeWeight = weight;
            font = fonts->GetRelativeFont(parent, delta, weight);
        }
        return font;
    }

private:
    wxFont font;
    wxFont parentFont;
    const Fonts* madeBy = nullptr;
    int madeDelta = 0;
    int madeWeight = 0;
};
