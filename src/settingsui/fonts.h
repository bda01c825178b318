#pragma once
// Fonts: the one font service. Every window takes its fonts from here, so that the whole user
// interface follows the size index (`SizeIndex`) and the bold choice (`Bold`) of the settings
// object; both are read at every request, the face only when the service is built.
#include <wx/font.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

class Fonts
{
public:
    // The weights callers ask for. Normal stands for the user's weight: light, or bold when the
    // `Bold` setting is on.
    enum { WEIGHT_NORMAL = 90, WEIGHT_LIGHT = 91, WEIGHT_BOLD = 92 };
    enum { LEVEL_COUNT = 7 };

    // How the base font's face is found on this machine.
    struct FaceLookup {
        // True when the face can be used for a font.
        std::function<bool(const wxString& face)> isInstalled;
        // The toolkit's default face for windows (may be empty: the toolkit's sans family).
        std::function<wxString()> defaultFace;
    };
    // The toolkit's answers: font enumeration and the default GUI font.
    static FaceLookup ToolkitLookup();

    // The face of the settings object's `Font` value ("Lucida Grande" without a settings object),
    // looked up through the toolkit.
    Fonts();
    // The face `face` looked up through `lookup`. When it is not installed, "DejaVu Sans" is used
    // when that is, else the toolkit's default face; the face-installed flag is then false.
    Fonts(const wxString& face, const FaceLookup& lookup);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The base font at the point size of the current size index.
    wxFont GetFont(int weight) const;
    // The point size of the level when it is 0 to 6, otherwise 50.
    int GetSizedFontSize(int level) const;
    wxFont GetSizedFont(int level, int weight) const;
    // The base font at the size of the highest level not above pointSize (12 below 13).
    wxFont GetFontForSize(int pointSize, int weight) const;
    // The highest level whose size is not above pointSize; 0 below 13, 6 from 28 up.
    int IndexOfSize(int pointSize) const;
    // The size of the level of the window's current font size plus delta, clamped to 0..6.
    int GetRelativeFontSize(wxWindow* window, int delta) const;
    // The window's current font (face and style kept) at GetRelativeFontSize. A normal weight
    // becomes the window font's own weight, and only when that is normal the user's weight.
    wxFont GetRelativeFont(wxWindow* window, int delta, int weight) const;
    // The base font at level SizeIndex + delta, clamped to 0..6.
    wxFont GetScaledFont(int delta, int weight) const;
    int GetScaledFontSize(int delta) const;
    int GetFontSizeForSize(int pointSize) const;
    // The weight rule: normal becomes light (91) plus `Bold`; any other weight is kept. Light (91) is
    // the everyday weight: the toolkit draws it at its regular weight.
    int GetWeight(int weight) const;

    bool IsFaceInstalled() const { return m_faceInstalled; }
    // Dots per inch (both 96); the log-in report shows the first.
    int GetResolution(int index) const { return m_resolution[index == 0 ? 0 : 1]; }
    const wxFont& GetBaseFont() const { return m_base; }

    // The toolkit weight of one of our weights (90, 91, 92), and back.
    static wxFontWeight ToToolkitWeight(int weight);
    static int FromToolkitWeight(int toolkitWeight);

    // The point size of each size index 0, 1, 2.
    static const int kSizeIndexSizes[3];
    // The face used when the configured one is missing, before the toolkit's default.
    static const char* const kLinuxFace;

private:
    int CurrentSizeIndex() const;
    bool CurrentBold() const;
    wxFont Make(int pointSize, int weight) const;

    int m_resolution[2] = {96, 96};
    bool m_faceInstalled = false;
    int m_sizes[LEVEL_COUNT] = {12, 13, 14, 17, 20, 24, 28};
    wxFont m_base;
};

// True when both fonts are valid and describe the same font: face, size, weight, style, underline,
// strike-through. wxFont's own comparison, which wxWindow::SetFont runs, gives the same answer but
// measures a text in both fonts when their point sizes match; windows that are often given their
// own font again (labels, card and call cells) ask this first.
bool IsSameFont(const wxFont& a, const wxFont& b);

// The program's one font service (set by the application; tests install their own).
Fonts* GetFonts();
// Installs fonts as the one font service and returns the one installed before.
Fonts* SetFonts(Fonts* fonts);
