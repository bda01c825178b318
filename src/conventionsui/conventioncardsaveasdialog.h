#pragma once
// The small modal window in which the user confirms or changes the name of a new copy of a
// convention card; Save is allowed only under a name that no other card holds.
#include <wx/dialog.h>

#include "conventions/conventioncard.h"

class LabelCtrl;
class wxButton;
class wxStaticText;
class wxTextCtrl;

class ConventionCardSaveAsDialog : public wxDialog
{
public:
    enum { ID_NAME = 10001, ID_SAVE = 10002 };

    ConventionCardSaveAsDialog() = default;
    ConventionCardSaveAsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                               long style = wxCAPTION | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxCAPTION | wxTAB_TRAVERSAL);
    void CreateControls();
    void LoadCaptions();

    void SetCard(const ConventionCard& card);
    ConventionCard GetCard() const { return copyCard; }

    wxTextCtrl* GetNameText() const { return nameText; }
    wxStaticText* GetStateLabel() const { return stateLabel; }
    wxButton* GetSaveButton() const { return saveButton; }

private:
    void FitHeightToText();
    void OnNameText(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);

    LabelCtrl* explainLabel = nullptr;
    wxStaticText* nameCaption = nullptr;
    wxTextCtrl* nameText = nullptr;
    wxStaticText* stateLabel = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* cancelButton = nullptr;
    ConventionCard copyCard;

    wxDECLARE_DYNAMIC_CLASS(ConventionCardSaveAsDialog);
};
