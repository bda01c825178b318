#pragma once
// The modal window in which the user picks the convention card to use: the templates and own cards
// by name, a preview of the selected one, and Copy, Delete and Choose. It observes the card store,
// so the list and the preview follow the server's answers while it is open.
#include <wx/dialog.h>

#include "conventions/conventioncarddefaults.h"

class ConventionCardViewPanel;
class LabelCtrl;
class wxButton;
class wxListBox;
class wxStaticText;

class ConventionCardTemplateDialog : public wxDialog, public ConventionCardDefaults::Observer
{
public:
    enum { ID_LIST = 10011, ID_COPY = 10002, ID_DELETE = 10001 };

    ConventionCardTemplateDialog() = default;
    ConventionCardTemplateDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(640, 480),
                                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                              wxTAB_TRAVERSAL);
    ~ConventionCardTemplateDialog() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(640, 480),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();
    void LoadCaptions();

    void SetCard(const ConventionCard& card);
    ConventionCard GetSelectedCard() const;
    void ShowCard(const ConventionCard& card);
    void FillList();

    void OnCardsChanged(ConventionCardDefaults& store) override;
    void OnCardChanged(const ConventionCard& card) override;

    wxListBox* GetNameList() const { return nameList; }
    wxButton* GetCopyButton() const { return copyButton; }
    wxButton* GetDeleteButton() const { return deleteButton; }
    wxButton* GetChooseButton() const { return chooseButton; }
    ConventionCardViewPanel* GetPreview() const { return preview; }

private:
    void OnSelect(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnChoose(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    LabelCtrl* explainLabel = nullptr;
    wxListBox* nameList = nullptr;
    wxButton* copyButton = nullptr;
    wxButton* deleteButton = nullptr;
    wxStaticText* previewCaption = nullptr;
    ConventionCardViewPanel* preview = nullptr;
    wxButton* chooseButton = nullptr;
    wxButton* cancelButton = nullptr;
    ConventionCard initialCard;
    bool observing = false;

    wxDECLARE_DYNAMIC_CLASS(ConventionCardTemplateDialog);
};
