// The member's contacts: adding one, their movements and the contacts window.
#include "app/clientframe.h"

#include "competitions/resultframes.h"
#include "lobby/contactsframe.h"
#include "model/contact.h"
#include "protocol/servercommand.h"
#include "settings/errors.h"

#include <exception>

// Adding a contact and processing a movement go through GetContactsFrame() and do nothing when it
// returns null; clearing goes through the contactsFrame pointer itself, so no window is asked for
// just to be emptied.
void ClientFrame::AddContact(const wxString& name, bool known)
{
    try {
        if (ContactsFrame* contacts = GetContactsFrame())
            contacts->AddContactDialog(name, known, nullptr);
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::AddContact(const wxString&, bool)", e);
    }
}

void ClientFrame::ClearContacts()
{
    if (contactsFrame)
        contactsFrame->ClearContacts();
}

// Refreshing empties the list and sends no request for new entries from here.
void ClientFrame::RefreshContacts()
{
    ClearContacts();
}

void ClientFrame::OnContactMovement(const Contact& contact, bool)
{
    if (ContactsFrame* contacts = GetContactsFrame())
        contacts->ProcessContact(contact);
}
