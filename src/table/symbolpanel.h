#pragma once
// SymbolPanel: one suit symbol (1 clubs .. 4 spades) or the no-trump text (5), centred, in the
// user's suit colours; 0 shows nothing.
#include "table/paintcache.h"

#include <wx/colour.h>
#include <wx/control.h>
#include <wx/font.h>

class SymbolPanel : public wxControl
{
public:
    SymbolPanel() = default;
    SymbolPanel(wxWindow* parent, wxWindowID id, int symbol, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "SymbolPanel");

    bool Create(wxWindow* parent, wxWindowID id, int symbol, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "SymbolPanel");
    void CreateControls() {}
    void LoadCaptions() {}
    void UpdateGUI() { Refresh(false); }

    virtual void SetSymbol(int value);
    int GetSymbol() const { return symbol; }
    void Draw(wxDC& dc);

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return true; }

protected:
    wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }

private:
    // Everything the picture is drawn from.
    struct Look {
        wxSize size;
        double scale = 1.0;
        wxColour background;
        wxString text;
        wxFont font;
        wxColour colour;
        bool operator==(const Look& o) const;
    };
    void OnPaint(wxPaintEvent& event);
    // Not const: the symbol's font is made when first asked.
    Look MakeLook(const wxSize& client, double scale);
    void DrawPicture(const Look& look);

    int symbol = 0;
    PaintCache<Look> cache;
    ParentRelativeFont symbolFont;

    wxDECLARE_DYNAMIC_CLASS(SymbolPanel);
    wxDECLARE_EVENT_TABLE();
};
