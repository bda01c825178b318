// The program's own static label: word wrapping, alignment and the inline markup (suit symbols in
// their colours, BS switches bold, TAB to the next stop). Its drawing routines also draw the rows of
// the program's list boxes.
#pragma once
#include <wx/control.h>

#include <memory>

#include "widgets/markup.h"
#include "widgets/serverpicture.h"

// Style bit of a LabelCtrl: wrap the words into the control's width.
constexpr long LABEL_WRAP = 0x0001;

class LabelCtrl : public wxControl
{
public:
    LabelCtrl() = default;
    LabelCtrl(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
              const wxString& name = "label");
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = "label");

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }
    bool SetFont(const wxFont& font) override;
    // Word wrapping into the control's width on or off (also set by the style bit LABEL_WRAP at creation).
    void SetWrap(bool wrap);
    bool GetWrap() const { return m_wrap; }

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return true; }

    wxSize DrawLabelText(wxDC& dc, int width) const;
    wxSize DrawParagraph(wxDC& dc, const wxString& text, int x, int y, int width) const;
    wxSize DrawMarkup(wxDC& dc, const wxString& text, int x, int y, ColumnSpec column = ColumnSpec(0, 0)) const;
    wxSize DrawSuitSymbol(wxDC& dc, wxUniChar symbol, int x, int y) const;
    static void DrawColumns(wxDC& dc, const wxString& text, const ColumnSpecs* columns, int x, int y);

    // The theme's colours and font for this control, kept while its own colours and font stay
    // the same: the toolkit looks them up through the control's style each time it is asked, and
    // every paint asks.
    wxVisualAttributes GetDefaultAttributes() const override;

protected:
    wxSize DoGetBestSize() const override;
    wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    // Draws the label's glyphs (only them) onto a context over the whole client area.
    void DrawGlyphs(wxDC& dc);
    // The size of the text drawn into the control's width, measured once for each text, font and
    // width.
    wxSize TextSize(wxDC& dc);

    wxString m_label;
    bool m_wrap = false;
    int m_width = -1;
    int m_height = -1;
    wxSize m_textSize = wxDefaultSize;
    int m_textSizeWidth = -1;
    // What painting measured of the label's texts.
    kestro::widgets::TextMeasures m_measures;
    // Everything the glyphs are drawn from (the size aside).
    struct Look {
        wxString label;
        wxFont font;
        wxColour foreground;
        long style = 0;
        bool wrap = false;
        wxColour suits[4];
        bool operator==(const Look& other) const;
    };
    // The glyphs kept on the display server, see-through around them.
    kestro::widgets::KeptPicture<Look> m_kept{true};
    struct Defaults {
        wxColour foreground;
        wxColour background;
        wxFont font;
        wxVisualAttributes attributes;
    };
    mutable std::unique_ptr<Defaults> m_defaults;

    wxDECLARE_DYNAMIC_CLASS(LabelCtrl);
    wxDECLARE_EVENT_TABLE();
};
