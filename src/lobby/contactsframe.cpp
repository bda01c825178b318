/*
 * Shows the member's contacts, tells of their coming and going, and offers chat, messages and
 * joining them. Contacts arrive through ProcessContact, which announces a changed online state
 * before the list takes the new values over. Changes by the user go out through g_serverCommand;
 * adding or editing does not touch the list here, while a removal is also made in the list at
 * once. The location line follows the selection: RefreshSelectedContact asks the server about an
 * online contact, and SetLocation shows a location and enables the join button. An ordinary close
 * merely hides the window, so the list lives on.
 */
#include "lobby/contactsframe.h"
#include "widgets/modalguard.h"

#include <exception>

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lobby/contactdialog.h"
#include "lobby/contactlistctrl.h"
#include "lobby/lobbyhost.h"
#include "model/user.h"
#include "protocol/servercommand.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "settingsui/windowgeometry.h"
#include "widgets/inputdialog.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"
#include "widgets/showwindow.h"
#include "widgets/toplevelstyle.h"
#include "widgets/textroom.h"

using kestro::widgets::TranslateArgs;
using kestro::widgets::TranslateText;

wxIMPLEMENT_CLASS(ContactsFrame, wxFrame);

// The menu range runs from ID_MENU_ADD to ID_MENU_DELETE, so the first must not be the greater
// number. OnContextMenu then tells the commands apart by their id.
wxBEGIN_EVENT_TABLE(ContactsFrame, wxFrame)
    EVT_MOVE(ContactsFrame::OnMove)
    EVT_CLOSE(ContactsFrame::OnCloseWindow)
    EVT_SIZE(ContactsFrame::OnSize)
    EVT_SET_FOCUS(ContactsFrame::OnSetFocus)
    EVT_BUTTON(ContactsFrame::ID_ADD, ContactsFrame::OnAddClick)
    EVT_BUTTON(ContactsFrame::ID_EDIT, ContactsFrame::OnEditClick)
    EVT_BUTTON(ContactsFrame::ID_REMOVE, ContactsFrame::OnDelClick)
    EVT_BUTTON(wxID_CLOSE, ContactsFrame::OnCloseClick)
    EVT_LIST_ITEM_SELECTED(ContactsFrame::ID_LIST, ContactsFrame::OnContactsItemSelected)
    EVT_LIST_ITEM_DESELECTED(ContactsFrame::ID_LIST, ContactsFrame::OnContactsItemDeselected)
    EVT_LIST_ITEM_ACTIVATED(ContactsFrame::ID_LIST, ContactsFrame::OnContactsItemActivated)
    EVT_LIST_COL_CLICK(ContactsFrame::ID_LIST, ContactsFrame::OnContactsColLeftClick)
    EVT_BUTTON(ContactsFrame::ID_JOIN, ContactsFrame::OnButtonJoinClick)
    EVT_TEXT_ENTER(ContactsFrame::ID_MESSAGE, ContactsFrame::OnMessageEnter)
    EVT_MENU_RANGE(ContactsFrame::ID_MENU_ADD, ContactsFrame::ID_MENU_DELETE, ContactsFrame::OnContextMenu)
    EVT_MENU(ContactsFrame::ID_MENU_CHAT, ContactsFrame::OnContextMenu)
wxEND_EVENT_TABLE()

namespace {

const char* const kProduct = "Kestrovane";

} // namespace

// Makes the object without a window; Create has to be called before the list or the other controls
// are used.
ContactsFrame::ContactsFrame()
{
    Init();
}

ContactsFrame::ContactsFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Init();
    Create(parent, id, title, pos, size, style);
}

// The pointers are null until CreateControls runs, and most methods use them without a check.
void ContactsFrame::Init()
{
    addButton = nullptr;
    editButton = nullptr;
    removeButton = nullptr;
    list = nullptr;
    locationCaption = nullptr;
    locationText = nullptr;
    joinButton = nullptr;
    messageCaption = nullptr;
    messageLine = nullptr;
}

bool ContactsFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
{
    if (GetFonts())
        SetFont(GetFonts()->GetFont(Fonts::WEIGHT_NORMAL));
    // Made with its name: the window stores its place under it from its first size on.
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "ContactsFrame"))
        return false;
    // Has to precede LoadCaptions, ShowOffline and the join button's first state, all of which use
    // the controls directly.
    CreateControls();
    // Gives the window a position for the case in which no stored geometry is restored, since the
    // fallback below sets a size alone.
    Centre(wxBOTH);
    // F9 hides the window, as F9 in the main window shows it.
    wxAcceleratorEntry entries[1];
    // The event table handles wxID_CLOSE as a button, and wxWidgets offers an accelerator's
    // command as a button click when no menu handler takes it. F9 thus goes through OnCloseClick
    // and Close to OnCloseWindow.
    entries[0].Set(wxACCEL_NORMAL, WXK_F9, wxID_CLOSE);
    SetAcceleratorTable(wxAcceleratorTable(1, entries));
    LoadCaptions();
    if (LobbyHost* host = GetLobbyHost())
        if (wxFrame* main = host->GetMainFrame())
            SetIcons(main->GetIcons());
    SetName("ContactsFrame");
    SetMinSize(wxSize(180, 210));
    if (!RestoreWindowGeometry(this))
        SetSize(180, 210);
    // Stays disabled until SetLocation reports a selected contact who is in an activity.
    joinButton->Disable();
    ShowOffline();
    Layout();
    // The fixed size cannot hold the captions and the location in every language: they win.
    kestro::widgets::MakeRoomForText(*this);
    // Room is made for the offline mark, but with no contact selected yet the location names no
    // one: it stays empty until a contact is selected.
    RefreshSelectedContact();
    return true;
}

void ContactsFrame::CreateControls()
{
    auto* panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    auto* top = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(top);

    // The add and remove buttons.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND);
    addButton = new wxButton(panel, ID_ADD, "+", wxDefaultPosition, wxSize(30, -1), wxBU_EXACTFIT);
    row->Add(addButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 4);
    editButton = new wxButton(panel, ID_EDIT, "...", wxDefaultPosition, wxSize(30, -1), wxBU_EXACTFIT);
    row->Add(editButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 4);
    removeButton = new wxButton(panel, ID_REMOVE, "-", wxDefaultPosition, wxSize(30, -1), wxBU_EXACTFIT);
    row->Add(removeButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 4);
    row->AddStretchSpacer(1);
    auto* close = new wxButton(panel, wxID_CLOSE, "&Close", wxDefaultPosition, wxSize(35, 15));
    close->Hide();
    row->Add(close, 0, wxALIGN_CENTER_VERTICAL);

    // The list of contacts.
    list = new ContactListCtrl();
    // The list adds its columns in its own Create, so constructing it is not enough. Proportion 1
    // in the sizer below gives it the spare height of the window.
    list->Create(panel, ID_LIST, wxDefaultPosition, wxSize(100, 100), wxLC_REPORT, wxDefaultValidator, "listCtrl");
    top->Add(list, 1, wxEXPAND | wxALL, 2);

    top->Add(new wxStaticLine(panel, ID_LINE, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
             wxEXPAND | wxALL, 2);

    // The selected contact's location and the message line.
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    // The second column takes the spare width, so the location and the message line grow with the
    // window.
    grid->AddGrowableCol(1);
    top->Add(grid, 0, wxEXPAND | wxALL, 3);
    locationCaption = new LabelCtrl(panel, wxID_STATIC, "Location:");
    grid->Add(locationCaption, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    auto* where = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(where, 0, wxEXPAND);
    locationText = new LabelCtrl(panel, ID_LOCATION, wxString(), wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    where->Add(locationText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    joinButton = new wxButton(panel, ID_JOIN, "Go", wxDefaultPosition, wxSize(35, -1));
    where->Add(joinButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    messageCaption = new wxStaticText(panel, wxID_STATIC, "&Message:");
    grid->Add(messageCaption, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // Without wxTE_PROCESS_ENTER the control would not send the event that leads to
    // OnMessageEnter.
    messageLine = new wxTextCtrl(panel, ID_MESSAGE, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    grid->Add(messageLine, 0, wxEXPAND | wxALL, 2);

    top->Add(5, 5, 0);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizer(frameSizer);

    // Mouse events do not travel up to the parent window, so the handler is bound on the list
    // itself. Its positions are therefore in the list's coordinates.
    list->Bind(wxEVT_RIGHT_DOWN, &ContactsFrame::OnContactsRightDown, this);
    // Focus events do not travel up either. The frame's own table entry would miss a focus that
    // goes straight to one of these controls.
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{list, locationCaption, messageCaption, locationText, messageLine})
        w->Bind(wxEVT_SET_FOCUS, &ContactsFrame::OnSetFocus, this);
    messageLine->SetMaxLength(255);
}

void ContactsFrame::LoadCaptions()
{
    SetTitle(TranslateText("FCONTACTS_TITLE"));
    addButton->SetToolTip(TranslateText("FCONTACTS_MENU_CONTACT_ADD"));
    editButton->SetToolTip(TranslateText("FCONTACTS_MENU_CONTACT_EDIT"));
    removeButton->SetToolTip(TranslateText("FCONTACTS_MENU_CONTACT_REMOVE"));
    messageCaption->SetLabel(TranslateText("FCONTACTS_MESSAGE"));
    locationCaption->SetLabel(TranslateText("FCONTACTS_LOCATION"));
    joinButton->SetLabel(TranslateText("FCONTACTS_JOIN"));
    joinButton->SetToolTip(TranslateText("FCONTACTS_JOIN_TOOLTIP"));
}

void ContactsFrame::ShowOffline()
{
    // Undoes the colour that SetLocation may have left from a contact shown earlier.
    locationText->SetForegroundColour(*wxBLACK);
    locationText->SetLabel(wxString::Format("[%s]", TranslateText("STR_OFFLINE")));
}

// ---- what the main window calls ----

void ContactsFrame::ClearContacts()
{
    // The list's own method, which also frees the contacts. With no selection left, the refresh
    // below then empties the location and disables the join button.
    list->DeleteAllItems();
    RefreshSelectedContact();
}

// The contact returned still belongs to its row, so the pointer must not be deleted and ends with
// that row.
Contact* ContactsFrame::FindContact(const wxString& name)
{
    const long row = list->FindRow(name);
    return row == -1 ? nullptr : list->GetContact(row);
}

// Compares the listed contact with the received one, so it has to happen before UpdateContact
// overwrites the old state. A contact listed as offline and received as online, with
// messageOnEnter set in the list, gives the notice for entering; an unchanged state gives neither
// sound nor notice.
void ContactsFrame::ProcessContact(const Contact& received)
{
    // The choices of the contact as listed decide; a contact not yet listed is silent.
    if (Contact* listed = FindContact(received.name); listed && listed->online != received.online) {
        LobbyHost* host = GetLobbyHost();
        const bool entered = received.online;
        if (entered ? listed->soundOnEnter : listed->soundOnLeave)
            if (host)
                host->PlayAttentionSound();
        if (entered ? listed->messageOnEnter : listed->messageOnLeave)
            if (host)
                host->DisplayNotice(
                    TranslateArgs(entered ? "MSG_USER_ENTERED_CLUB" : "MSG_USER_LEFT_CLUB", received.name));
        listed->online = received.online;
    }
    UpdateContact(received);
}

void ContactsFrame::UpdateContact(const Contact& received)
{
    try {
        // This pointer outlives the update and the sort: the list assigns new values into the same
        // object, and sorting moves rows, not contacts.
        const Contact* selectedRecord = list->GetSelectedContact();
        list->UpdateContact(received);
        // Sorted by name again, keeping the selection.
        list->SortByColumn(0, true);
        list->Refresh();
        // Sorting has cleared the selection, so the row is selected again by name; its index may
        // have changed.
        if (selectedRecord) {
            const wxString selected = selectedRecord->name;
            list->SelectContact(selected);
            if (selected == received.name)
                RefreshSelectedContact();
        }
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::UpdateContact(const Contact & )", e);
    }
}

// Brings the location line into step with the selection: empty without one, the offline mark for
// an offline contact, and a question to the server for an online one. It runs on focus and
// selection changes as well as after updates.
void ContactsFrame::RefreshSelectedContact()
{
    try {
        // Disabled before anything is known about the selected contact, so the button cannot act
        // on the location of the one selected before. SetLocation enables it again.
        joinButton->Disable();
        const Contact* contact = list->GetSelectedContact();
        if (!contact) {
            // No contact selected: no location.
            locationText->SetLabel(wxString());
        } else if (!contact->online) {
            ShowOffline();
        } else if (g_serverCommand && g_serverCommand->ExpectReply()) {
            // The location shown stays until the answer comes.
            g_serverCommand->SearchUser(contact->name, 2);
        }
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::RefreshSelectedContact()", e);
    }
}

void ContactsFrame::SetLocation(const Contact& record)
{
    try {
        // Stored first, because OnButtonJoinClick reads the activity and location from the listed
        // contact, not from this record. The list is updated directly, so there is no new sorting
        // and the selection stays.
        list->UpdateContact(record);
        // The rest concerns only the selected contact.
        const Contact* selected = list->GetSelectedContact();
        if (!selected || selected->name != record.name)
            return;
        // Not in any activity: nothing to join.
        if (record.activity.id == 0) {
            joinButton->Disable();
            return;
        }
        // The activity, and the table or the lobby, in the location line.
        joinButton->Enable();
        // Blue stands for the lobby or a table. The branch for location id 0 replaces it with
        // orange, as just the activity is known there.
        locationText->SetForegroundColour(wxColour(0, 0, 240));
        // Id 0 shows the title of the activity, 1 the lobby, and any other id the host's name. An
        // activity id other than 0 with location id 7 and host "anna" therefore shows "anna" in
        // blue.
        if (record.location.id == 0) {
            locationText->SetForegroundColour(wxColour(192, 64, 0));
            locationText->SetLabel(g_stringTable
                                       ? g_stringTable->ActivityTitle(record.activity.type, record.activity.name, false)
                                       : record.activity.name);
        } else if (record.location.id == 1) {
            locationText->SetLabel(TranslateText("STR_LOBBY"));
        } else {
            locationText->SetLabel(record.location.host);
        }
        locationText->Refresh();
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::SetLocation(const Contact & )", e);
    }
}

// The caller has already found out whether the name exists and passes that as known. An unknown
// name, or one listed already in whatever case, ends with a message and no dialog. Without a
// parent the dialog belongs to this window.
void ContactsFrame::AddContactDialog(const wxString& name, bool known, wxWindow* parent)
{
    try {
        if (!known) {
            ShowMessage(TranslateText("MSG_CONTACT_USERNAME_UNKNOWN"), kProduct, wxOK | wxICON_EXCLAMATION, this, wxOK);
            return;
        }
        if (FindContact(name)) {
            ShowMessage(TranslateText("MSG_CONTACT_ALREADY_ADDED"), kProduct, wxOK | wxICON_EXCLAMATION, this, wxOK);
            return;
        }
        // Edit the new contact in its dialog; once it is added, show the list.
        if (RunContactDialog(Contact(name), parent ? parent : this)) {
            // The host shows the window when there is one; otherwise the window brings itself to
            // the front.
            if (LobbyHost* host = GetLobbyHost())
                host->ShowFrame(this, true, true);
            else
                kestro::widgets::BringToFront(this);
        }
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::AddContactDialog(const wxString &, bool, wxWindow *)", e);
    }
}

// Serves both adding and editing. The dialog works on its own copy, so the list may change while
// it is open. The result goes to the server and not into the list, and the return value tells
// merely that OK was chosen.
bool ContactsFrame::RunContactDialog(const Contact& contact, wxWindow* parent)
{
    auto* dialog = new ContactDialog(parent, ID_DIALOG, "ContactDialog", wxDefaultPosition, wxSize(400, 300),
                                     wxDEFAULT_DIALOG_STYLE);
    dialog->SetContact(contact, list);
    // Compared with wxOK because ContactDialog::OnOK ends the dialog with that value, not with
    // wxID_OK.
    const bool ok = kestro::widgets::RunModal(dialog) == wxOK;
    if (ok && g_serverCommand)
        g_serverCommand->Contact(Contact(dialog->GetContact()), 0);
    // A window is given up with Destroy, not delete. It comes last because the contact is read
    // from the dialog just before.
    dialog->Destroy();
    return ok;
}

// Merely sends the entered name to the server. The contact's own dialog is opened by
// AddContactDialog, which needs to be told whether the name is known.
void ContactsFrame::AddContactByName()
{
    auto* dialog = new InputDialog(this, InputDialog::ID_DIALOG, "InputDialog", wxDefaultPosition, wxSize(500, 400),
                                   wxDEFAULT_DIALOG_STYLE);
    dialog->SetTexts(TranslateText("FDIALOGINPUT_ADD_CONTACT_TITLE"), TranslateText("FDIALOGINPUT_ADD_CONTACT_PROMPT"),
                     wxString(), 0);
    if (kestro::widgets::RunModal(dialog) == wxOK) {
        const wxString name = dialog->GetValue();
        // An empty entry is dropped without a word, even after OK.
        if (!name.empty() && g_serverCommand)
            g_serverCommand->UserNameGet(1, name);
    }
    dialog->Destroy();
}

// Does nothing without a selection. The list shows the new choices once an updated contact is
// passed in, not when the dialog closes.
void ContactsFrame::EditSelectedContact()
{
    try {
        if (const Contact* contact = list->GetSelectedContact())
            RunContactDialog(*contact, this);
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::EditSelectedContact( )", e);
    }
}

void ContactsFrame::DeleteSelectedContact()
{
    try {
        const Contact* contact = list->GetSelectedContact();
        if (!contact)
            return;
        // Copied before the question is shown. The list can change while that is open, and
        // DeleteContact frees the contact that holds the original name.
        const wxString name = contact->name;
        if (ShowMessage(TranslateArgs("MSG_CONTACT_CONFIRM_REMOVAL", name), kProduct, wxYES | wxNO | wxICON_QUESTION,
                        this, wxYES) != wxYES)
            return;
        if (g_serverCommand)
            g_serverCommand->ContactRemove(name);
        // Removed by name rather than by a remembered row, since rows may have moved while the
        // question was open.
        list->DeleteContact(name);
        if (list->GetItemCount() > 0) {
            // Selecting the first row raises the selection event, which refreshes the location
            // line. With no rows left there is no such event, so the other branch clears the line
            // and the button itself.
            list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        } else {
            locationText->SetLabel(wxString());
            joinButton->Disable();
        }
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::DeleteSelectedContact( )", e);
    }
}

void ContactsFrame::ChatWithSelectedContact()
{
    if (const Contact* contact = list->GetSelectedContact())
        if (LobbyHost* host = GetLobbyHost())
            host->OpenChat(contact->name);
}

// ---- events ----

void ContactsFrame::OnMove(wxMoveEvent& event)
{
    StoreGeometryOnEvent(this, event, "ContactsFrame::OnMove( wxMoveEvent& event )");
}

void ContactsFrame::OnSize(wxSizeEvent& event)
{
    StoreGeometryOnEvent(this, event, "ContactsFrame::OnSize( wxSizeEvent& event )");
}

void ContactsFrame::OnCloseWindow(wxCloseEvent& event)
{
    try {
        // Done before either outcome, so the window's place is kept whether it is destroyed or
        // hidden.
        SaveWindowGeometry(this);
        // A close that cannot be refused, as when the program is being ended, really destroys the
        // window.
        if (!event.CanVeto()) {
            Destroy();
            return;
        }
        LobbyHost* host = GetLobbyHost();
        wxFrame* main = host ? host->GetMainFrame() : nullptr;
        // While the main window is iconized this one is not hidden; the close is refused all the
        // same.
        if (!(main && main->IsIconized()))
            Hide();
        // Tells the sender of the event that the window still exists.
        event.Veto();
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::OnCloseWindow( wxCloseEvent& )", e);
    }
}

void ContactsFrame::OnSetFocus(wxFocusEvent& event)
{
    // Coming back to the window asks again for the selected contact's location, which may have
    // changed in the meantime.
    RefreshSelectedContact();
    // wxWidgets needs focus events passed on, or the control's own focus handling would not run.
    event.Skip();
}

void ContactsFrame::OnAddClick(wxCommandEvent&)
{
    AddContactByName();
}

void ContactsFrame::OnEditClick(wxCommandEvent&)
{
    EditSelectedContact();
}

void ContactsFrame::OnDelClick(wxCommandEvent&)
{
    DeleteSelectedContact();
}

void ContactsFrame::OnCloseClick(wxCommandEvent&)
{
    // Sends a close event, so the button and F9 share the saving and hiding in OnCloseWindow.
    Close();
}

void ContactsFrame::OnContactsItemSelected(wxListEvent&)
{
    RefreshSelectedContact();
}

// A deselection may come without a new selection, as when sorting clears it; the location line
// must then be emptied.
void ContactsFrame::OnContactsItemDeselected(wxListEvent&)
{
    RefreshSelectedContact();
}

// A double click or Enter on a row shows the contact's identity, but just for one who is online.
void ContactsFrame::OnContactsItemActivated(wxListEvent&)
{
    try {
        const Contact* contact = list->GetSelectedContact();
        if (contact && contact->online)
            if (LobbyHost* host = GetLobbyHost())
                host->ShowIdentity(contact->name);
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::OnContactsItemActivated( wxListEvent& )", e);
    }
}

void ContactsFrame::OnContactsColLeftClick(wxListEvent& event)
{
    try {
        // Keys are columns plus one: column 0 becomes key 1. A key can then be negated for
        // descending order, and 0 stays free to mean the kept order.
        list->SortByColumn(event.GetColumn() + 1, true);
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::OnContactsColLeftClick( wxListEvent& )", e);
    }
}

void ContactsFrame::OnButtonJoinClick(wxCommandEvent&)
{
    try {
        const Contact* contact = list->GetSelectedContact();
        LobbyHost* host = GetLobbyHost();
        if (!contact || !host)
            return;
        // A location id above 0 is handed to JoinTable, so 7 joins table 7. With id 0 and activity
        // id 3, the activity is changed to 3 instead.
        if (contact->location.id > 0) {
            host->JoinTable(contact->location.id);
            if (wxFrame* main = host->GetMainFrame())
                main->Raise();
        } else {
            host->ChangeActivity(contact->activity.id, 1);
        }
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::OnButtonJoinClick( wxCommandEvent& )", e);
    }
}

void ContactsFrame::OnMessageEnter(wxCommandEvent&)
{
    try {
        wxString text = messageLine->GetValue();
        // Trims the right end alone, so leading spaces are sent. A line of nothing but blanks
        // becomes empty and is ignored.
        text.Trim(true);
        if (text.empty())
            return;
        const Contact* contact = list->GetSelectedContact();
        // Returns before the line is cleared, so the text stays there to be sent to another
        // contact or later.
        if (!contact || !contact->online)
            return;
        LobbyHost* host = GetLobbyHost();
        // Names are compared without regard to case, as in the list. A message to oneself gives a
        // notice and is not sent.
        if (host && contact->name.CmpNoCase(host->GetOwnUser().loginName) == 0) {
            host->DisplayNotice(TranslateText("MSG_MESSAGE_TO_SELF"));
            return;
        }
        if (g_serverCommand)
            g_serverCommand->Chat(0, text, contact->name);
        messageLine->Clear();
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::OnMessageEnter( wxCommandEvent& )", e);
    }
}

void ContactsFrame::OnContextMenu(wxCommandEvent& event)
{
    try {
        switch (event.GetId()) {
        case ID_MENU_CHAT:
            ChatWithSelectedContact();
            break;
        case ID_MENU_EDIT:
            EditSelectedContact();
            break;
        case ID_MENU_DELETE:
            DeleteSelectedContact();
            break;
        case ID_MENU_ADD:
            AddContactByName();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::OnContextMenu(wxCommandEvent& )", e);
    }
}

void ContactsFrame::OnContactsRightDown(wxMouseEvent& event)
{
    try {
        // Taking the focus also runs OnSetFocus, which refreshes the location line.
        list->SetFocus();
        wxMenu menu;
        int flags = 0;
        const long row = list->HitTest(event.GetPosition(), flags);
        // The menu commands act on the selected contact, so the row under the pointer is selected
        // first. Over empty space there is no row to act on, and adding is the sole entry.
        if (row != wxNOT_FOUND) {
            list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            menu.Append(ID_MENU_CHAT, TranslateText("FMAIN_MENU_POPUP_OPEN_PRIVATE_CHAT"), wxString());
            menu.Append(ID_MENU_EDIT, TranslateText("MENU_EDIT"), wxString());
            menu.Append(ID_MENU_DELETE, TranslateText("MENU_DELETE"), wxString());
        }
        menu.Append(ID_MENU_ADD, TranslateText("MENU_ADD"), wxString());
        // The click is measured from the list's corner, but PopupMenu expects the frame's
        // coordinates, hence the way through the screen. With the list's client area at (2, 40) in
        // the frame, a click at (10, 5) opens the menu at (12, 45).
        PopupMenu(&menu, ScreenToClient(list->ClientToScreen(event.GetPosition())));
    } catch (const std::exception& e) {
        ::Raise("ContactsFrame::OnContactsRightDown( wxMouseEvent& )", e);
    }
}
