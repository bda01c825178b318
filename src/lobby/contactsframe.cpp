#include "lobby/contactsframe.h"

#include "widgets/hideonclose.h"

using kestro::widgets::HideOnClose;

// ---- ContactsFrame ----

ContactsFrame::ContactsFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    HideOnClose(this);
}

Contact* ContactsFrame::FindContact(const Contact& contact)
{
    for (Contact& known : contacts)
        if (known.name == contact.name)
            return &known;
    return nullptr;
}

void ContactsFrame::SetLocation(const Contact&) {}

void ContactsFrame::ProcessContact(const Contact& contact)
{
    if (Contact* known = FindContact(contact))
        *known = contact;
    else
        contacts.push_back(contact);
}

void ContactsFrame::ClearContacts()
{
    contacts.clear();
}

void ContactsFrame::AddContactDialog(const wxString&, bool, wxWindow*) {}

void ContactsFrame::RefreshSelectedContact() {}

// ---- IdentityController ----

void IdentityController::ShowIdentity(const wxString& userName, bool)
{
    shown.push_back(userName);
}

void IdentityController::CloseAll() {}
