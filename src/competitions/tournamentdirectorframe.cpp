/*
 * Gives a tournament director a window of buttons, each sending one command to the server. Create
 * builds and labels the window and binds the buttons. A click handler checks the user's rights,
 * asks for the texts it needs and checks the rights again before it sends, because things can
 * change while a prompt is open. The table commands also need the user to be at a table. Closing
 * normally just hides the window; a forced close ends open prompts, and the closing flag stops
 * their input from being sent.
 */
#include "competitions/tournamentdirectorframe.h"

#include "competitions/tournamenthost.h"
#include "model/modelapplication.h"
#include "model/tournament.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/windowgeometry.h"
#include "widgets/messagedialog.h"
#include "widgets/framesetup.h"
#include "widgets/services.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

wxIMPLEMENT_CLASS(TournamentDirectorFrame, kestro::widgets::FrameBase);

namespace {

using kestro::widgets::TranslateText;

// The three lengths limit what can be typed in the prompts; the last value is the first argument
// of Chat for a broadcast.
const int kDirectorNameLength = 8;
const int kTimerLength = 5;
const int kMessageLength = 254;
const int kChatToEverybody = 8;

struct ButtonSpec {
    int id;
    const char* caption;
};
// The order counts: CreateControls puts the first eight buttons in the tournament group and the
// last two in the table group, and disables the one at index 4. The captions are string table
// keys, which LoadCaptions looks up again by the same index.
const ButtonSpec kButtons[10] = {
    {TournamentDirectorFrame::ID_ADD_PARTICIPANT, "FTOURNAMENTDIRECTOR_ADDPARTICIPANT"},
    {TournamentDirectorFrame::ID_SET_TIMER, "FTOURNAMENTDIRECTOR_SETTIMER"},
    {TournamentDirectorFrame::ID_REPLACE_PLAYER, "FTOURNAMENTDIRECTOR_REPLACEPLAYER"},
    {TournamentDirectorFrame::ID_BROADCAST, "FTOURNAMENTDIRECTOR_BROADCAST"},
    {TournamentDirectorFrame::ID_DROP_PLAYER, "FTOURNAMENTDIRECTOR_DROPPLAYER"},
    {TournamentDirectorFrame::ID_REMOVE_PARTICIPANT, "FTOURNAMENTDIRECTOR_REMOVEPARTICIPANT"},
    {TournamentDirectorFrame::ID_READY, "FTOURNAMENTDIRECTOR_READY"},
    {TournamentDirectorFrame::ID_NOT_READY, "FTOURNAMENTDIRECTOR_NOTREADY"},
    {TournamentDirectorFrame::ID_SKIP_BOARD, "FTOURNAMENTDIRECTOR_SKIPBOARD"},
    {TournamentDirectorFrame::ID_UNDO, "FTOURNAMENTDIRECTOR_UNDO"},
};

} // namespace

TournamentDirectorFrame::TournamentDirectorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool TournamentDirectorFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    if (!CreateFittedFrame(parent, id, title, pos, size, style))
        return false;
    SetName("TournamentDirectorFrame");
    RestoreWindowGeometry(this);
    // Uses the panel, the group boxes and the buttons, so the controls must exist by now.
    LoadCaptions();

    Bind(wxEVT_CLOSE_WINDOW, &TournamentDirectorFrame::OnCloseWindow, this);
    // Button clicks travel up from the panel to the frame, so they can be bound here by id.
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnAddparticipantClick, this, ID_ADD_PARTICIPANT);
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnSettimerClick, this, ID_SET_TIMER);
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnReplaceplayerClick, this, ID_REPLACE_PLAYER);
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnBroadcastClick, this, ID_BROADCAST);
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnDropplayerClick, this, ID_DROP_PLAYER);
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnRemoveparticipantClick, this, ID_REMOVE_PARTICIPANT);
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnReadyClick, this, ID_READY);
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnNotreadyClick, this, ID_NOT_READY);
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnSkipboardClick, this, ID_SKIP_BOARD);
    Bind(wxEVT_BUTTON, &TournamentDirectorFrame::OnBtnUndoClick, this, ID_UNDO);
    return true;
}

void TournamentDirectorFrame::CreateControls()
{
    panel = kestro::widgets::AddFramePanel(*this, ID_PANEL, wxTAB_TRAVERSAL | wxBORDER_NONE, 0);
    wxSizer* sizer = panel->GetSizer();

    // A group of buttons in two columns of equal width, in a box of its own.
    auto addGroup = [&](wxStaticBox*& box, const char* caption) {
        // The box comes back through the reference because LoadCaptions needs it to set the
        // group's title; the caller gets the inner grid to put buttons in.
        box = new wxStaticBox(panel, wxID_ANY, caption);
        auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
        sizer->Add(boxSizer, 0, wxEXPAND | wxALL, 5);
        auto* grid = new wxFlexGridSizer(2, 4, 3);
        // Both columns share the extra width, so the buttons widen with the window.
        grid->AddGrowableCol(0);
        grid->AddGrowableCol(1);
        boxSizer->Add(grid, 0, wxEXPAND | wxALL, 3);
        return grid;
    };
    wxFlexGridSizer* tournamentGrid = addGroup(tournamentBox, "Tourney commands");
    wxFlexGridSizer* tableGrid = addGroup(tableBox, "Table commands");

    for (int i = 0; i < 10; ++i) {
        // The bare key serves as a label until LoadCaptions puts the translation in.
        buttons[i] = new wxButton(panel, kButtons[i].id, kButtons[i].caption);
        (i < 8 ? tournamentGrid : tableGrid)->Add(buttons[i], 1, wxEXPAND);
    }
    // Dropping a player is not offered.
    buttons[4]->Disable();
}

void TournamentDirectorFrame::LoadCaptions()
{
    SetTitle(TranslateText("FTOURNAMENTDIRECTOR_TITLE"));
    tournamentBox->SetLabel(TranslateText("FTOURNAMENTDIRECTOR_TOURNAMENTCOMMANDS"));
    tableBox->SetLabel(TranslateText("FTOURNAMENTDIRECTOR_TABLECOMMANDS"));
    for (int i = 0; i < 10; ++i)
        buttons[i]->SetLabel(TranslateText(kButtons[i].caption));
    // The translated labels differ in width from the keys, so the panel is laid out again before
    // the frame's smallest size is taken.
    panel->Layout();
    if (GetSizer()) {
        GetSizer()->SetSizeHints(this);
        // The client area itself, so that a guess at the frame's decorations cannot cut it.
        SetClientSize(GetSizer()->GetMinSize());
    }
}

// True when the current activity is a tournament and the own user is either its director or has at
// least supervisor level. Without a configuration or an own user it is false. Handlers ask anew at
// each click instead of keeping the answer.
bool TournamentDirectorFrame::MayDirect()
{
    const CConfig* config = GetConfig();
    const User* me = ModelOwnUser();
    return config && me && config->CurrentActivity.type == ACTIVITY_TOURNAMENT &&
           (me->privilegeLevel >= PRIVILEGE_SUPERVISOR || me->isTournamentDirector);
}

// 0 stands for no table, and is also the answer without a tournament host; the table commands do
// nothing then.
int TournamentDirectorFrame::TableId()
{
    TournamentHost* host = GetTournamentHost();
    return host ? host->GetOwnTableId() : 0;
}

bool TournamentDirectorFrame::Ask(const char* titleKey, const wxString& prompt, int maxLength, wxString& value,
                                  const wxString& info)
{
    // The frame may be closed while the prompt is open. The flag is read after the prompt returns,
    // so text entered by then is refused.
    return AskTournamentText(this, TranslateText(titleKey), prompt, wxString(), maxLength, value, info) && !closing;
}

// For commands with a single prompt. The rights are checked before it, so nobody is asked in vain,
// and after it, since the user may have left the tournament meanwhile. True also means that
// g_serverCommand is not null, so callers use it without a test of their own.
bool TournamentDirectorFrame::AskForCommand(const char* titleKey, const char* promptKey, int maxLength, wxString& value,
                                            const wxString& info)
{
    return MayDirect() && Ask(titleKey, TranslateText(promptKey), maxLength, value, info) && MayDirect() &&
           g_serverCommand;
}

// ---- the tournament commands ----

void TournamentDirectorFrame::OnBtnAddparticipantClick(wxCommandEvent&)
{
    if (!MayDirect())
        return;
    TournamentHost* host = GetTournamentHost();
    Tournament* tournament = host ? host->GetCurrentTournament() : nullptr;
    // A kind above 0 is needed because it is used below as the number of names to ask for.
    if (!tournament || tournament->kind <= 0)
        return;
    const int players = tournament->kind;
    if (players > 2) {
        // The command carries at most two names: a team has no form in it.
        ShowMessage(TranslateText("MSG_TOURNAMENT_ADD_PARTICIPANT_KIND"), "Kestrovane", 4, this, 4);
        return;
    }
    wxString names[2];
    for (int n = 0; n < players; ++n) {
        // The prompts count from 1: a pair is asked for player 1 and then player 2. The plain
        // English text stands in when there is no string table.
        const wxString prompt = g_stringTable ? g_stringTable->TranslateArgs("FDIALOGINPUT_ADD_PARTICIPANT_PROMPT",
                                                                             wxString::Format("%d", n + 1))
                                              : wxString::Format("Player %d:", n + 1);
        // Cancelling any prompt drops the whole command, so a pair is never sent with one name
        // missing through a cancel.
        if (!Ask("FDIALOGINPUT_ADD_PARTICIPANT_TITLE", prompt, kDirectorNameLength, names[n]))
            return;
    }
    // Checked again after the prompts; for a single player the second name goes out empty.
    if (MayDirect() && g_serverCommand)
        g_serverCommand->TournamentAddParticipant(names[0], players == 2 ? names[1] : wxString());
}

void TournamentDirectorFrame::OnBtnSettimerClick(wxCommandEvent&)
{
    wxString seconds;
    // The number of seconds is passed on as the text typed, without being checked here.
    if (AskForCommand("FDIALOGINPUT_SET_TIMER_TITLE", "FDIALOGINPUT_SET_TIMER_PROMPT", kTimerLength, seconds))
        g_serverCommand->Timer(seconds);
}

void TournamentDirectorFrame::OnBtnReplaceplayerClick(wxCommandEvent&)
{
    wxString oldPlayer, newPlayer;
    // Two prompts do not fit AskForCommand, so its checks are spelled out. The && chain keeps the
    // order: old player, new player, then the second check, and a cancel at either prompt ends it.
    if (MayDirect() &&
        Ask("FDIALOGINPUT_REPLACE_PLAYER_TITLE", TranslateText("FDIALOGINPUT_OLD_PLAYER_PROMPT"), kDirectorNameLength,
            oldPlayer) &&
        Ask("FDIALOGINPUT_REPLACE_PLAYER_TITLE", TranslateText("FDIALOGINPUT_NEW_PLAYER_PROMPT"), kDirectorNameLength,
            newPlayer) &&
        MayDirect() && g_serverCommand)
        g_serverCommand->TournamentReplacePlayer(oldPlayer, newPlayer);
}

void TournamentDirectorFrame::OnBtnBroadcastClick(wxCommandEvent&)
{
    wxString message;
    if (AskForCommand("FDIALOGINPUT_BROADCAST_TITLE", "FDIALOGINPUT_BROADCAST_PROMPT", kMessageLength, message))
        g_serverCommand->Chat(kChatToEverybody, message, wxString());
}

void TournamentDirectorFrame::OnBtnDropplayerClick(wxCommandEvent&)
{
    wxString player;
    if (AskForCommand("FDIALOGINPUT_DROP_PLAYER_TITLE", "FDIALOGINPUT_DROP_PLAYER_PROMPT", kDirectorNameLength, player))
        g_serverCommand->TournamentMarkReplace(player);
}

void TournamentDirectorFrame::OnBtnRemoveparticipantClick(wxCommandEvent&)
{
    wxString name;
    // The description is passed as the additional info text of the prompt.
    if (AskForCommand("FDIALOGINPUT_REMOVE_PARTICIPANT_TITLE", "FDIALOGINPUT_REMOVE_PARTICIPANT_PROMPT",
                      kDirectorNameLength, name, TranslateText("FDIALOGINPUT_REMOVE_PARTICIPANT_DESCRIPTION")))
        g_serverCommand->TournamentRemoveParticipant(name);
}

void TournamentDirectorFrame::OnBtnReadyClick(wxCommandEvent&)
{
    // No prompt comes between check and command, so one check of the rights is enough. ExpectReply
    // is asked last, so it is not called for a click that is refused anyway; when it answers false
    // nothing is sent.
    if (MayDirect() && g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->TournamentAdminReady(true);
}

void TournamentDirectorFrame::OnBtnNotreadyClick(wxCommandEvent&)
{
    if (MayDirect() && g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->TournamentAdminReady(false);
}

// ---- the table commands: nothing while the user is at no table ----

void TournamentDirectorFrame::OnBtnSkipboardClick(wxCommandEvent&)
{
    // Read once, so the table that was tested is the one the command names.
    const int table = TableId();
    if (table != 0 && MayDirect() && g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->NewBoard(table, 0);
}

void TournamentDirectorFrame::OnBtnUndoClick(wxCommandEvent&)
{
    const int table = TableId();
    if (table != 0 && MayDirect() && g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->Undo(table);
}

// Hides the frame on a normal close and destroys it on a forced one. The geometry is saved first,
// so both ways keep it.
void TournamentDirectorFrame::OnCloseWindow(wxCloseEvent& event)
{
    SaveWindowGeometry(this);
    if (!event.CanVeto()) {
        // Set before the prompts are ended, so that Ask answers false when its prompt returns and
        // the waiting handler sends nothing.
        closing = true;
        EndTournamentDialogs(this);
        Destroy();
        return;
    }
    auto* main = dynamic_cast<wxTopLevelWindow*>(GetParent());
    // With the parent minimised the frame is not hidden, though the close is still vetoed.
    if (!main || !main->IsIconized())
        Hide();
    // Without the veto the close would count as carried out, while the frame lives on to be shown
    // again.
    event.Veto();
}
