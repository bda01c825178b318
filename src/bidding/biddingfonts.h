#pragma once
// The font service as the bidding windows use it, with the toolkit's fonts while none is installed.
#include <wx/font.h>

class wxWindow;

namespace bidding {

// Fonts::GetFont (weight).
wxFont BaseFont(int weight);
// Fonts::GetScaledFont (size-level change, weight).
wxFont ScaledFont(int delta, int weight);
// Fonts::GetRelativeFont (window, size-level change, weight); the window's own font without a service.
wxFont RelativeFont(wxWindow* window, int delta, int weight);
// Fonts::GetFontForSize (points, weight).
wxFont FontForSize(int points, int weight);
constexpr int WEIGHT_NORMAL = 90;

} // namespace bidding
