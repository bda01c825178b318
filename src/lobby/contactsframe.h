#pragma once
// The contacts window and the controller of the identity windows.
#include <wx/frame.h>

#include <vector>

#include "model/contact.h"

class ContactsFrame : public wxFrame
{
public:
    ContactsFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    // The contact with the same name, or null.
    Contact* FindContact(const Contact& contact);
    void SetLocation(const Contact& contact);
    void ProcessContact(const Contact& contact);
    void ClearContacts();
    void AddContactDialog(const wxString& name, bool known, wxWindow* parent);
    void RefreshSelectedContact();

private:
    std::vector<Contact> contacts;
};

class IdentityController
{
public:
    IdentityController() = default;
    // Opens (or raises) the identity window of the user.
    void ShowIdentity(const wxString& userName, bool flag);
    // Closes every identity window except the user's own.
    void CloseAll();

    // The names asked for so far (the identity windows follow).
    std::vector<wxString> shown;
};
