#pragma once
// The dialog in which the member sets one contact's code and whether a sound and a notice mark the
// contact entering and leaving the club. It guards the code 101 against the club's maximum.
#include "widgets/dialogbase.h"
#include <wx/weakref.h>

#include "model/contact.h"

class ContactListCtrl;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;

class ContactDialog : public kestro::widgets::DialogBase
{
public:
    enum {
        ID_DIALOG = 10169,
        ID_CODE = 10003,
        ID_MESSAGE_CAPTION = 10244,
        ID_SOUND_CAPTION = 10243,
        ID_MESSAGE_ENTERING = 10000,
        ID_SOUND_ENTERING = 10171,
        ID_LEAVING = 10002,
        CODE_DONT_SEAT = 101,
    };

    ContactDialog();
    ContactDialog(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "ContactDialog",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "ContactDialog",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;
    void FillCodes();

    void SetContact(const Contact& contact, ContactListCtrl* list);
    const Contact& GetContact() const { return contact; }

    wxChoice* GetCodeChoice() const { return codeChoice; }
    wxCheckBox* GetMessageEntering() const { return messageEntering; }
    wxCheckBox* GetSoundEntering() const { return soundEntering; }
    wxCheckBox* GetMessageLeaving() const { return messageLeaving; }
    wxCheckBox* GetSoundLeaving() const { return soundLeaving; }

private:
    void Init();
    void SelectCode(int code);
    void OnCodeSelected(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxStaticText* codeCaption;
    wxChoice* codeChoice;
    wxStaticText* note;
    wxStaticText* messageCaption;
    wxStaticText* soundCaption;
    wxStaticText* enteringCaption;
    wxCheckBox* messageEntering;
    wxCheckBox* soundEntering;
    wxCheckBox* messageLeaving;
    wxCheckBox* soundLeaving;
    wxStaticText* leavingCaption;
    wxButton* okButton;
    wxButton* cancelButton;
    Contact contact;
    // The contact list lives in another window, which may go while this dialog is open.
    wxWeakRef<ContactListCtrl> list;

    wxDECLARE_DYNAMIC_CLASS(ContactDialog);
    wxDECLARE_EVENT_TABLE();
};
