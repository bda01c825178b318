// Reads back what a window shows.
#pragma once
#include <functional>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

#include "support/guitest.h"

namespace kestro::test {

// The pixels are copied from the window itself, so it must be shown, and it is repainted and given
// time to appear before the copy.
inline wxImage Capture(wxWindow* window)
{
    window->Refresh();
    window->Update();
    Pump(200);
    const wxSize size = window->GetClientSize();
    wxClientDC source(window);
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    target.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

inline int CountPixels(const wxImage& image, const std::function<bool(int r, int g, int b)>& pred,
                       wxRect area = wxRect())
{
    // An empty area stands for the whole image. The loops clip at the right and bottom edges only,
    // so x and y must not be negative.
    if (area.IsEmpty())
        area = wxRect(0, 0, image.GetWidth(), image.GetHeight());
    int count = 0;
    for (int y = area.y; y < area.GetBottom() + 1 && y < image.GetHeight(); ++y)
        for (int x = area.x; x < area.GetRight() + 1 && x < image.GetWidth(); ++x)
            if (pred(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                ++count;
    return count;
}

inline bool IsRed(int r, int g, int b)
{
    return r > 150 && g < 100 && b < 100;
}
inline bool IsDark(int r, int g, int b)
{
    return r < 100 && g < 100 && b < 100;
}

} // namespace kestro::test

// The test framework finds this by argument-dependent lookup, so it sits in the global namespace
// with wxColour.
inline void PrintTo(const wxColour& c, std::ostream* os)
{
    *os << "rgb(" << int(c.Red()) << "," << int(c.Green()) << "," << int(c.Blue()) << ")";
}
