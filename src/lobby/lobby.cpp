/*
 * Builds the lobby's widgets and keeps their state: a front panel with title, info line and
 * countdown, the lobby panel around it, the tables and contacts frames, and a sortable user list.
 * Text passed to LobbyPanel goes through the string table, if there is one, and ends up in the
 * front panel's labels. The countdown stores a start time and a length and works out the rest from
 * the clock at each timer event. The user list is rebuilt from a map and then put in the order of
 * the last chosen column. Closing either frame normally only hides it, so its contents are still
 * there when it is shown again.
 */
#include "lobby/contactsframe.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"

#include "model/activity.h"
#include "model/user.h"
#include "protocol/servercommand.h"
#include "settings/stringtable.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/time.h>

#include <algorithm>
#include <vector>

namespace {

// Secondary windows are hidden, not destroyed, by a close that can be vetoed.
void HideOnClose(wxFrame* frame)
{
    // The handler lives in the frame's own event table, so the captured pointer cannot outlive the
    // frame. A forced close is skipped on to the default handler, which destroys the window.
    frame->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent& event) {
        if (event.CanVeto()) {
            event.Veto();
            frame->Hide();
        } else {
            event.Skip();
        }
    });
}

} // namespace

// ---- ActivityFrontPanel ----

ActivityFrontPanel::ActivityFrontPanel(wxWindow* parent, wxWindowID id) : wxPanel(parent, id), timer(this)
{
    title = new wxStaticText(this, wxID_ANY, wxString());
    info = new wxStaticText(this, wxID_ANY, wxString());
    clock = new wxStaticText(this, wxID_ANY, wxString());
    // Hidden children get no room from the sizer, so the panel starts with just its title until
    // SetInfo or StartCountdown needs the other lines.
    info->Hide();
    clock->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(title, 0, wxALL, 8);
    sizer->Add(info, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(clock, 0, wxALL, 8);
    SetSizer(sizer);
    Bind(wxEVT_TIMER, &ActivityFrontPanel::OnTimer, this);
}

void ActivityFrontPanel::SetTitle(const wxString& text)
{
    title->SetLabel(text);
    Layout();
}

void ActivityFrontPanel::SetInfo(const wxString& text)
{
    info->SetLabel(text);
    // Empty text hides the line altogether, and the Layout after it closes the gap.
    info->Show(!text.empty());
    Layout();
}

void ActivityFrontPanel::StartCountdown(int seconds, const wxString& label)
{
    // Zero or a negative number cancels a running countdown. Clearing countdownStart makes
    // GetRemainingSeconds return 0 from then on.
    if (seconds < 1) {
        timer.Stop();
        countdownStart = 0;
        clock->Hide();
        Layout();
        return;
    }
    countdownStart = seconds;
    // Length and start time must both be set before ShowClock runs, because it works out the first
    // text from them.
    countdownStarted = wxGetLocalTimeMillis();
    clockLabel = label;
    timer.Start(1000);
    ShowClock();
}

int ActivityFrontPanel::GetRemainingSeconds() const
{
    // Elapsed time comes from the clock and not from counting ticks, so late timer events add no
    // drift. With 125 seconds and 5.4 seconds gone, elapsed is 5 and 120 remain; past the end the
    // result stays at 0.
    const long elapsed = ((wxGetLocalTimeMillis() - countdownStarted) / 1000).ToLong();
    return std::max(0L, countdownStart - elapsed);
}

void ActivityFrontPanel::OnTimer(wxTimerEvent&)
{
    ShowClock();
}

void ActivityFrontPanel::ShowClock()
{
    const int left = GetRemainingSeconds();
    // Minutes are not split into hours: 125 seconds give "2:05" and 3700 give "61:40".
    clock->SetLabel(wxString::Format("%s %d:%02d", clockLabel, left / 60, left % 60));
    clock->Show();
    Layout();
}

// ---- LobbyPanel ----

LobbyPanel::LobbyPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    activityPanel = new ActivityFrontPanel(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(activityPanel, 1, wxEXPAND);
    SetSizer(sizer);
}

LobbyPanel::~LobbyPanel()
{
    // The model keeps a pointer to its observer, so the panel must sign off before it goes.
    if (carousel)
        carousel->RemoveObserver(this);
}

void LobbyPanel::SetCarousel(Carousel* model)
{
    // The old model is left before the new one is joined; a null model just detaches the panel.
    if (carousel)
        carousel->RemoveObserver(this);
    carousel = model;
    if (carousel)
        carousel->AddObserver(this);
}

void LobbyPanel::CarouselChanged(Carousel*) {}

void LobbyPanel::UpdatePanels()
{
    activityPanel->SetFont(GetFont());
    Layout();
}

void LobbyPanel::SetActivity(const Activity& activity)
{
    // Without a string table the activity's own name serves as the title.
    activityPanel->SetTitle(g_stringTable ? g_stringTable->ActivityTitle(activity, false) : activity.name);
    UpdatePanels();
}

// ---- TablesFrame ----

TablesFrame::TablesFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    auto* panel = new wxPanel(this);
    joinButton = new wxButton(panel, wxID_ANY, "Join");
    serveButton = new wxButton(panel, wxID_ANY, "Serve");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(joinButton, 0, wxALL, 4);
    sizer->Add(serveButton, 0, wxALL, 4);
    panel->SetSizer(sizer);
    HideOnClose(this);
}

void TablesFrame::UpdateTableUsers(int, MessageTokenizer&) {}
void TablesFrame::UpdateTables(MessageTokenizer&) {}
void TablesFrame::UpdateTablesSrv(MessageTokenizer&) {}
void TablesFrame::UpdateActivities() {}

void TablesFrame::RefreshLists()
{
    // This only sends the request for the activity list and waits for nothing; without a server
    // command object it does nothing.
    if (g_serverCommand)
        g_serverCommand->ActivityList();
}

ServeTableDialog::ServeTableDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style)
{
}

// ---- UserListCtrl ----

UserListCtrl::UserListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxValidator& validator, const wxString& name)
    : wxListCtrl(parent, id, pos, size, style, validator, name)
{
    AppendColumn(wxString());
    AppendColumn(wxString());
    AppendColumn(wxString());
}

wxString UserListCtrl::GetSelectedUserName() const
{
    // The search starts before the first row and yields -1 when nothing is selected, which becomes
    // an empty string. Column 0 holds the map key that UpdateUsers put there.
    const long item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return item < 0 ? wxString() : GetItemText(item, 0);
}

void UserListCtrl::SortByColumn(int column)
{
    // The same column again turns the order round, while another column starts ascending.
    if (column == sortColumn)
        sortAscending = !sortAscending;
    else {
        sortColumn = column;
        sortAscending = true;
    }
    Sort();
}

void UserListCtrl::UpdateUsers(const std::map<wxString, User*>& users)
{
    DeleteAllItems();
    long row = 0;
    for (const auto& entry : users) {
        const long item = InsertItem(row++, entry.first);
        // A null user still gets a row with its key, but its second column stays blank.
        if (entry.second)
            SetItem(item, 1, entry.second->GetDisplayName());
    }
    Sort();
}

void UserListCtrl::Sort()
{
    // Without a valid sort column the rows stay in the order of the map, that is by key.
    if (sortColumn < 0 || sortColumn >= GetColumnCount())
        return;
    // All texts are copied out first, so that writing sorted rows back cannot overwrite a row
    // still to be read.
    std::vector<std::vector<wxString>> rows;
    for (long item = 0; item < GetItemCount(); ++item) {
        std::vector<wxString> row;
        for (int column = 0; column < GetColumnCount(); ++column)
            row.push_back(GetItemText(item, column));
        rows.push_back(row);
    }
    const int column = sortColumn;
    const bool ascending = sortAscending;
    std::stable_sort(rows.begin(), rows.end(), [column, ascending](const auto& a, const auto& b) {
        // Descending order swaps the operands and does not negate the result: equal rows then
        // compare false both ways, as the sort requires, and keep their relative order. Values
        // compare as text, so "10" comes before "9".
        return ascending ? a[column] < b[column] : b[column] < a[column];
    });
    for (long item = 0; item < static_cast<long>(rows.size()); ++item)
        for (int c = 0; c < GetColumnCount(); ++c)
            SetItem(item, c, rows[item][c]);
}

// ---- ContactsFrame ----

ContactsFrame::ContactsFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    HideOnClose(this);
}

Contact* ContactsFrame::FindContact(const Contact& contact)
{
    // Contacts are matched by name alone. The result points into the stored contacts, so use it
    // before they are added to or cleared.
    for (Contact& known : contacts)
        if (known.name == contact.name)
            return &known;
    return nullptr;
}

void ContactsFrame::SetLocation(const Contact&) {}

void ContactsFrame::ProcessContact(const Contact& contact)
{
    // A known name has its whole record replaced in place; a new one goes to the end, so names
    // stay unique here.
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
    // Each call is recorded, in order, so a name shown twice is listed twice.
    shown.push_back(userName);
}

void IdentityController::CloseAll() {}
