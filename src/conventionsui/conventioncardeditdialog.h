#pragma once
// The modal window in which the user edits a convention card of their own (an existing one or a new
// copy of a template): the editor panel, OK and Cancel, the hint on typing suit symbols, the name
// check against the card store and the limit on the document's size.
#include <wx/dialog.h>

#include "conventionsui/conventioncardeditpanel.h"

class LabelCtrl;
class wxButton;
class wxCheckBox;

class ConventionCardEditDialog : public wxDialog, public ConventionCardEditPanel::Interface
{
public:
    enum { ID_EDITOR = 10002, ID_HINT = 10113 };

    ConventionCardEditDialog() = default;
    ConventionCardEditDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(450, 300),
                             long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(450, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();
    void LoadCaptions();

    // card: what is edited; source: the card the user chose (a template, or the own card itself).
    void SetCard(const ConventionCard& card, const ConventionCard& source);
    ConventionCard GetCard() const;
    bool CheckDocumentSize();

    void OnModified() override;
    void OnNameChanged(const wxString& name) override;

    ConventionCardEditPanel* GetEditor() const { return editor; }
    wxButton* GetOkButton() const { return okButton; }
    LabelCtrl* GetHintLabel() const { return hintLabel; }
    // Shown when the card's stored document could not be read or has not arrived.
    LabelCtrl* GetNoticeLabel() const { return noticeLabel; }
    wxCheckBox* GetReplaceBox() const { return replaceBox; }

    // The editor's boxes down to Leads and Signals in view without scrolling, where the screen has
    // the room; called again when an opening row grows for its lines.
    void FitHeightToEditor();

private:
    void OnFirstIdle(wxIdleEvent& event);
    void CheckName(const wxString& name);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnReplace(wxCommandEvent& event);

    ConventionCardEditPanel* editor = nullptr;
    LabelCtrl* hintLabel = nullptr;
    LabelCtrl* noticeLabel = nullptr;
    wxCheckBox* replaceBox = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
    ConventionCard sourceCard;
    wxString lastName;
    bool documentUnreadable = false;

    wxDECLARE_DYNAMIC_CLASS(ConventionCardEditDialog);
};
