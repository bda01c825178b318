#pragma once
// PaintCache: a window's last picture together with everything it was drawn from. A paint asks
// whether the picture is still good for what the window would draw now; only when something
// differs (size, state, colours, font, texts) is the picture drawn again. Painting then copies one
// finished bitmap, so a window of the hands costs no fonts, text measuring or off-screen drawing
// while nothing about it changes.
#include <wx/bitmap.h>

template <typename Look>
class PaintCache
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

    wxBitmap picture;

private:
    Look last{};
    bool valid = false;
};
