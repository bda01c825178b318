#pragma once
// The contacts window: the member's contacts with their online state, where the selected one is,
// and from there joining that place, a private message or chat, the identity window, and adding,
// editing and removing contacts. Contacts entering or leaving the club are announced as each
// contact's choices ask.
#include <wx/frame.h>

#include "lobby/identitycontroller.h"
#include "model/contact.h"

class ContactListCtrl;
class LabelCtrl;
class wxButton;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

class ContactsFrame : public wxFrame
{
public:
    enum {
        ID_FRAME = 10157,
        ID_PANEL = 10159,
        ID_ADD = 10161,
        ID_EDIT = 10168,
        ID_REMOVE = 10162,
        ID_LIST = 10160,
        ID_LINE = 10165,
        ID_LOCATION = 10167,
        ID_JOIN = 10166,
        ID_MESSAGE = 10164,
        ID_DIALOG = 10169,
        ID_MENU_CHAT = 6084,
        ID_MENU_ADD = 6095,
        ID_MENU_EDIT = 6096,
        ID_MENU_DELETE = 6097,
    };

    ContactsFrame();
    ContactsFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(160, 210),
                  long style = wxRESIZE_BORDER | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW |
                               wxFRAME_NO_TASKBAR);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void LoadCaptions();

    void ClearContacts();
    void ProcessContact(const Contact& contact);
    // The listed contact of the name (case ignored), or null.
    Contact* FindContact(const wxString& name);
    void UpdateContact(const Contact& contact);
    void SetLocation(const Contact& contact);
    void RefreshSelectedContact();
    void AddContactDialog(const wxString& name, bool known, wxWindow* parent);
    void AddContactByName();
    void EditSelectedContact();
    void DeleteSelectedContact();
    void ChatWithSelectedContact();

    ContactListCtrl* GetList() const { return list; }
    LabelCtrl* GetLocationText() const { return locationText; }
    wxButton* GetJoinButton() const { return joinButton; }
    wxTextCtrl* GetMessageLine() const { return messageLine; }

private:
    void Init();
    void OnMove(wxMoveEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnDelClick(wxCommandEvent& event);
    void OnCloseClick(wxCommandEvent& event);
    void OnContactsItemSelected(wxListEvent& event);
    void OnContactsItemDeselected(wxListEvent& event);
    void OnContactsItemActivated(wxListEvent& event);
    void OnContactsColLeftClick(wxListEvent& event);
    void OnButtonJoinClick(wxCommandEvent& event);
    void OnMessageEnter(wxCommandEvent& event);
    void OnContextMenu(wxCommandEvent& event);
    void OnContactsRightDown(wxMouseEvent& event);
    void ShowOffline();
    // The contact dialog for the record over the parent; true (and the record sent) after OK.
    bool RunContactDialog(const Contact& contact, wxWindow* parent);

    wxButton* addButton;
    wxButton* editButton;
    wxButton* removeButton;
    ContactListCtrl* list;
    LabelCtrl* locationCaption;
    LabelCtrl* locationText;
    wxButton* joinButton;
    wxStaticText* messageCaption;
    wxTextCtrl* messageLine;

    wxDECLARE_CLASS(ContactsFrame);
    wxDECLARE_EVENT_TABLE();
};
