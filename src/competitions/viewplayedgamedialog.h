#pragma once
// Asks for a board played in the competition by kind (pairs or Butler) and board number; the
// main window sends the request when the member confirms.
#include "widgets/dialogbase.h"

class wxButton;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class ViewPlayedGameDialog : public kestro::widgets::DialogBase
{
public:
    enum {
        ID_PAIRS = 10051,
        ID_BUTLER = 10052,
        ID_GROUP = 10054,
        ID_NUMBER = 10219,
        ID_OK = 5100,
        ID_CANCEL = 5101,
    };

    ViewPlayedGameDialog() = default;
    ViewPlayedGameDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;

    // 1 pairs, 2 Butler.
    int GetType() const;
    void SetType(int value);
    // The field's leading decimal integer (after blanks, with an optional sign); 0 without digits.
    int GetNumber() const;

    wxTextCtrl* GetNumberField() const { return number; }
    wxRadioButton* GetPairsButton() const { return pairs; }
    wxRadioButton* GetButlerButton() const { return butler; }

private:
    void OnRadio(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxStaticText* typeLabel = nullptr;
    wxRadioButton* pairs = nullptr;
    wxRadioButton* butler = nullptr;
    wxStaticText* numberLabel = nullptr;
    wxTextCtrl* number = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
};
