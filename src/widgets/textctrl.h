#pragma once
// TextCtrl: the program's editable text control. Suit symbols can be typed (Alt or Meta with a
// suit letter, or "#" followed by one) and every suit symbol it holds shows in its suit colour.
#include <wx/textctrl.h>

#include <utility>
#include <vector>

class TextCtrl : public wxTextCtrl
{
public:
    TextCtrl() = default;
    TextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
             const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    // The toolkit's set-value (with its text-changed event), the symbols coloured, not modified.
    void SetValue(const wxString& value) override;
    // Writes at the insertion point and colours the symbols written.
    void WriteText(const wxString& text) override;
    // Writes one symbol in its colour; what is typed next is black.
    void InsertSymbol(wxChar symbol);
    // Gives every suit symbol between the positions its colour; other characters keep their style.
    void ColourSuitSymbols(long from, long to);

    // The colour the character at the position is shown in.
    wxColour GetShownColour(long position) const;

protected:
    void OnKeyDown(wxKeyEvent& event);

private:
    // The toolkit's single-line field keeps no character styles: its suit symbols are coloured
    // through the field's own text attributes, set again whenever its text changes.
    void ColourEntrySymbols();
    void OnTextChanged(wxCommandEvent& event);

    std::vector<std::pair<long, wxColour>> entryColours;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TextCtrl);
};
