// The program's own static label: word wrapping, alignment and the inline markup (suit symbols in
// their colours, BS switches bold, TAB to the next stop). Its drawing routines also draw the rows of
// the program's list boxes.
#pragma once
#include <wx/control.h>

#include "widgets/markup.h"

class LabelCtrl : public wxControl {
public:
    LabelCtrl() = default;
    LabelCtrl(wxWindow *parent, wxWindowID id, const wxString &label = wxEmptyString,
              const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize, long style = 0,
              const wxString &name = "label");
    bool Create(wxWindow *parent, wxWindowID id, const wxString &label = wxEmptyString,
                const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize, long style = 0,
                const wxString &name = "label");

    void SetLabel(const wxString &label) override;
    wxString GetLabel() const override { return m_label; }
    bool SetFont(const wxFont &font) override;
    // Word wrapping into the control's width on or off (also set by style bit 0x0001 at creation).
    void SetWrap(bool wrap);
    bool GetWrap() const { return m_wrap; }

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return true; }

    wxSize DrawLabelText(wxDC &dc, int width) const;
    wxSize DrawParagraph(wxDC &dc, const wxString &text, int x, int y, int width) const;
    wxSize DrawMarkup(wxDC &dc, const wxString &text, int x, int y, ColumnSpec column = ColumnSpec(0, 0)) const;
    wxSize DrawSuitSymbol(wxDC &dc, wxUniChar symbol, int x, int y) const;
    static void DrawColumns(wxDC &dc, const wxString &text, const ColumnSpecs *columns, int x, int y);

protected:
    wxSize DoGetBestSize() const override;
    wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }

private:
    void OnPaint(wxPaintEvent &event);
    void OnSize(wxSizeEvent &event);

    wxString m_label;
    bool m_wrap = false;
    int m_width = -1;
    int m_height = -1;

    wxDECLARE_DYNAMIC_CLASS(LabelCtrl);
    wxDECLARE_EVENT_TABLE();
};
