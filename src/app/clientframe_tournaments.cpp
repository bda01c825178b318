// The main window's reactions to the club's tournaments: one information window per tournament,
// the question about a partner's paid invitation, the partnership results, the question whether to
// take part when a tournament starts or needs substitutes, the tournament controls, and the closing
// of the child windows.
#include "app/clientframe.h"

#include "app/core.h"
#include "app/menu.h"
#include "app/menuids.h"
#include "chat/chathandler.h"
#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/contactsframe.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "model/collection.h"
#include "model/tournament.h"
#include "model/user.h"
#include "model/userstates.h"
#include "platform/resources.h"
#include "protocol/servercommand.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"
#include "widgets/messagedialog.h"

#include <wx/arrstr.h>
#include <wx/button.h>

#include <exception>

namespace {

// Falls back to the bare key when there is no string table, so a caller has some text to show in
// either case; the arguments are then dropped.
wxString TextArgs(const char* key, const wxString& a1 = wxString(), const wxString& a2 = wxString())
{
    return g_stringTable ? g_stringTable->TranslateArgs(key, a1, a2) : wxString(key);
}

// The participation question: the tournament's kind, scoring and boards in three lines between the
// opening and the closing text.
wxString ParticipationQuestion(const Tournament& t, const wxString& opening, const wxString& closing)
{
    const wxString kind = g_stringTable ? g_stringTable->CompetitionTypeText(t.kind) : wxString();
    const wxString scoring = g_stringTable ? g_stringTable->ScoringTypeText(t.scoring) : wxString();
    const wxString first = wxString::Format("%s: %s", TextOrKey("STR_TOURNAMENT"), kind);
    const wxString second = wxString::Format("%s: %s", TextOrKey("STR_SCORING"), scoring);
    // The total comes first and then how it is made up: 3 rounds of 4 boards print 12, followed by
    // 3 x 4 in brackets with the translated words.
    const wxString third =
        wxString::Format("%s: %d (%d %s x %d %s)", TextOrKey("STR_NR_OF_BOARDS"), t.rounds * t.boardsPerRound, t.rounds,
                         TextOrKey("STR_ROUNDS").Lower(), t.boardsPerRound, TextOrKey("STR_BOARDS"));
    // Without a string table there is no template to put the three lines into, so they are joined
    // by hand in the same order, with the closing text last.
    if (!g_stringTable)
        return opening + first + "\n" + second + "\n" + third + "\n" + closing;
    return opening + g_stringTable->TranslateArgs("MSG_TOURNAMENT_PARTICIPATE", first, second, third, closing);
}

} // namespace

// ---- information windows ----

void ClientFrame::ShowTournamentInfo(Tournament& tournament)
{
    // The map is keyed by tournament id. The limit below applies only to an id without an entry; a
    // tournament that has a window is refreshed and shown whatever the count.
    auto it = tournamentWindows.find(tournament.id);
    TournamentInfoFrame* window = nullptr;
    if (it == tournamentWindows.end()) {
        // One window per tournament, and only a few shown at once: a server that describes many
        // tournaments unasked opens no more than that.
        size_t shown = 0;
        // An entry may hold a null pointer or a hidden window; neither counts towards the limit.
        for (const auto& entry : tournamentWindows)
            shown += entry.second && entry.second->IsShown() ? 1 : 0;
        if (shown >= MAX_UNASKED_WINDOWS) {
            CorePrint(wxString::Format("Information of tournament %d not shown: %zu tournament windows are open",
                                       tournament.id, shown));
            return;
        }
        window = new TournamentInfoFrame(this, TournamentInfoFrame::ID_FRAME, "TournamentInfoFrame");
        tournamentWindows[tournament.id] = window;
        // The window gets the address of the caller's record, not a copy, so the record has to
        // stay alive for as long as the window uses it.
        window->tournament = &tournament;
    } else {
        window = it->second;
        // An id whose entry is null gets no new window here; the call ends without showing
        // anything.
        if (!window)
            return;
    }
    // The participants are requested on each showing, also for a window that existed before, so an
    // old list is not simply shown again.
    window->RequestParticipants();
    window->UpdateInterface();
    ShowFrame(window, true, true);
}

TournamentInfoFrame* ClientFrame::FindTournamentInfoFrame(int id) const
{
    // An unknown id and an entry without a window both give null, so callers need one test only.
    auto it = tournamentWindows.find(id);
    return it == tournamentWindows.end() ? nullptr : it->second;
}

void ClientFrame::UpdateRegistrationState(Tournament& tournament)
{
    // Only refreshes a window that exists; a change of registration never opens one.
    if (TournamentInfoFrame* window = FindTournamentInfoFrame(tournament.id))
        window->UpdateAll();
}

void ClientFrame::UpdateTournamentInfoFrame(int id, const std::vector<wxString>& participants)
{
    TournamentInfoFrame* window = FindTournamentInfoFrame(id);
    if (!window)
        return;
    // UpdateParticipants is given a wxArrayString, so the names are copied over in the order
    // received.
    wxArrayString names;
    for (const wxString& name : participants)
        names.Add(name);
    window->UpdateParticipants(names);
}

void ClientFrame::RequestTournamentInfo()
{
    const CConfig* config = GetConfig();
    // The request is for the current activity's id, and nothing is sent when the server command or
    // the settings are absent.
    if (g_serverCommand && config)
        g_serverCommand->TournamentInfoGet(config->CurrentActivity.id);
}

// ---- partnerships ----

void ClientFrame::AskPartnerPayment(Tournament& tournament, const wxString& partner, int type)
{
    // Only a partner's invitation that the partner pays for is asked.
    if (type != 3)
        return;
    ServerBox box;
    box.text = TextArgs("DLG_TOURNAMENT_ACCEPT_PARTNER_PAYMENT", partner, tournament.name);
    box.buttons = 10;
    box.tournamentId = -1; // no parent
    // The key holds the tournament and the partner, so invitations from two partners to the same
    // tournament have different keys, for instance "partner payment 7 " followed by each name.
    box.key = wxString::Format("partner payment %d ", tournament.id) + partner;
    const int id = tournament.id;
    // The lambda runs after this method may have returned, so it captures copies of the id and the
    // name and not the references it was called with.
    box.onAnswer = [id, partner](int answer) {
        if (g_serverCommand)
            g_serverCommand->TournamentRegistrate(id, answer == 2 ? 2 : 1, partner, 3);
    };
    ShowServerBox(box);
}

void ClientFrame::ShowPartnershipRequestResult(Tournament& tournament, const wxString& partner, int type)
{
    const wxString& name = tournament.name;
    // Types 0 and 3 are good news and shown as success. Types 1 and 2 are warnings and add a
    // second sentence, the same for both, after the one giving the cause. Other values show
    // nothing.
    switch (type) {
    case 0:
        DisplayMessage(MESSAGE_MODE_SUCCESS, TextArgs("MSG_TOURNAMENT_PARTNERSHIP_PARTNER_ACCEPTED", partner, name));
        break;
    case 1:
        DisplayMessage(MESSAGE_MODE_WARNING, TextArgs("MSG_TOURNAMENT_PARTNERSHIP_PARTNER_DECLINED", partner, name) +
                                                 " " + TextArgs("MSG_TOURNAMENT_PARTNERSHIP_NONE", partner, name));
        break;
    case 2:
        DisplayMessage(MESSAGE_MODE_WARNING,
                       TextArgs("MSG_TOURNAMENT_PARTNERSHIP_PARTNER_NOT_AVAILABLE", partner, name) + " " +
                           TextArgs("MSG_TOURNAMENT_PARTNERSHIP_NONE", partner, name));
        break;
    case 3:
        DisplayMessage(MESSAGE_MODE_SUCCESS, TextArgs("MSG_TOURNAMENT_PARTNERSHIP_MATCHED", partner, name) + " " +
                                                 TextArgs("MSG_TOURNAMENT_PARTNERSHIP_PARTNER_PAID", partner, name));
        break;
    default:
        break;
    }
}

// ---- taking part ----

void ClientFrame::TournamentParticipate(Tournament& tournament, int kind)
{
    // AnswerParticipation sets this flag when a question of kind 2 or 3 is refused. From then on
    // no question of whatever kind is asked for this tournament.
    if (tournament.declined)
        return;
    try {
        wxString opening;
        // Kinds 1 and 4 share the opening with the start time, in the locale's time format; a
        // start that is not valid gives an empty time. A kind outside 1 to 4 leaves the opening
        // empty.
        if (kind == 1 || kind == 4)
            opening = TextArgs("MSG_TOURNAMENT_PARTICIPATE_NORMAL",
                               tournament.start.IsValid() ? tournament.start.Format("%X") : wxString());
        else if (kind == 2)
            opening = TextOrKey("MSG_TOURNAMENT_PARTICIPATE_SUBSTITUTE");
        else if (kind == 3)
            opening = TextOrKey("MSG_TOURNAMENT_PARTICIPATE_REPLACE");
        const wxString closing =
            TextOrKey(kind == 4 ? "MSG_TOURNAMENT_PARTICIPATE_AS_PAIR" : "MSG_TOURNAMENT_PARTICIPATE_AS_INDIVIDUAL");
        // Built once and kept, because AnswerParticipation gets the same text and shows it as a
        // notice for kinds without a refusal text of their own.
        const wxString message = ParticipationQuestion(tournament, opening, closing);

        // One question per tournament open or waiting; a newer one takes the place of the waiting one.
        ServerBox box;
        box.text = message;
        // Kind 4 gets its own set of buttons, and AnswerParticipation does nothing with its
        // answer.
        box.buttons = kind == 4 ? 4 : 10;
        // The kind is not part of the key, so a substitute question and a normal one for
        // tournament 12 both have the key "participate 12".
        box.key = wxString::Format("participate %d", tournament.id);
        const int id = tournament.id;
        // The id is captured and not the record, since the record can be deleted while the box
        // waits; AnswerParticipation looks it up again.
        box.onAnswer = [this, id, kind, message](int answer) { AnswerParticipation(id, kind, message, answer); };
        if (QueueServerBox(box)) {
            // This is the window's own Raise, which brings it to the front. The ::Raise in the
            // handler below is a different function, which is given the exception.
            Raise();
            PlaySound(AttentionSoundPath());
        }
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::TournamentParticipate(Tournament&, int)", e);
    }
}

void ClientFrame::AnswerParticipation(int tournamentId, int kind, const wxString& message, int answer)
{
    // The tournament may have gone with the connection while the question was open.
    auto& records = g_core->GetTournaments().records;
    const auto it = records.find(tournamentId);
    // Kind 4 ends here whatever the answer. For the other kinds a missing or null record means
    // there is nothing left to answer for.
    if (kind == 4 || it == records.end() || !it->second)
        return;
    Tournament& tournament = *it->second;
    // Answer 2 means taking part and is sent to the server with the kind. Any other answer goes on
    // to the refusal notices below, and nothing is sent for it.
    if (answer == 2) {
        if (g_serverCommand)
            g_serverCommand->TournamentParticipate(tournament.id, kind);
        return;
    }
    // Refusing kind 1 leaves the declined flag alone, so the tournament may ask again later.
    // Refusing kind 2 or 3 sets it, which silences TournamentParticipate for this record.
    switch (kind) {
    case 1:
        DisplayNotice(TextOrKey("MSG_TOURNAMENT_PARTICIPATE_NO_NORMAL"));
        break;
    case 2:
        DisplayNotice(TextOrKey("MSG_TOURNAMENT_PARTICIPATE_NO_SUBSTITUTE"));
        tournament.declined = true;
        break;
    case 3:
        DisplayNotice(TextOrKey("MSG_TOURNAMENT_PARTICIPATE_NO_REPLACE"));
        tournament.declined = true;
        break;
    default:
        // A kind without its own refusal text shows the question again as a notice, so its details
        // stay readable.
        DisplayNotice(message);
        break;
    }
}

// ---- closing ----

void ClientFrame::CloseChildFrames()
{
    // Set before the first window closes, so code that runs during the closing already sees it.
    childFramesClosed = true;
    // Close(true) tells the window that it can't veto. Close handlers run inside this loop, so
    // they must not remove entries from the map; it is emptied in one go afterwards.
    for (auto& entry : tournamentWindows)
        if (entry.second)
            entry.second->Close(true);
    tournamentWindows.clear();
    if (identityController)
        identityController->CloseAll();
    if (chatHandler)
        chatHandler->CloseAll();
    // The pointer is taken by reference, so the member itself becomes null and the tests for these
    // windows elsewhere, as in UpdateTournamentControls, hold after the closing. The auto lets one
    // lambda serve all the frame types.
    auto close = [](auto*& window) {
        if (window)
            window->Close(true);
        window = nullptr;
    };
    close(tablesFrame);
    close(boardResultFrame);
    close(competitionResultFrame);
    close(vugraphOperatorFrame);
    close(tournamentDirectorFrame);
    close(contactsFrame);
}

// ---- tournament controls ----

void ClientFrame::UpdateTournamentControls()
{
    try {
        // Works on the tournament of the current activity; without one, no control is touched.
        Tournament* tournament = g_core->GetCurrentTournament();
        if (!tournament)
            return;
        // A missing menu, or an id that the menu does not hold, is passed over.
        auto enable = [this](int id, bool on) {
            if (menu && menu->FindItem(id))
                menu->Enable(id, on);
        };
        // Serving is switched off both in the tables window and in the menu, whatever the
        // tournament's status.
        if (tablesFrame && tablesFrame->m_serve)
            tablesFrame->m_serve->Enable(false);
        enable(ID_HOSTING_SERVE, false);
        enable(ID_CLUB_TOURNAMENT_INFO, true);

        User& me = g_core->GetOwnUser();
        // Only a seated player can be held. Status 1 to 3 holds him and 4 releases him; with
        // another status the flag keeps its earlier value. Whoever has no player's seat is always
        // free.
        if (me.seat.isPlayer()) {
            if (tournament->status >= 1 && tournament->status <= 3)
                me.canLeaveGame = false;
            else if (tournament->status == 4)
                me.canLeaveGame = true;
        } else {
            me.canLeaveGame = true;
        }
        const bool free = me.canLeaveGame;
        // The items under "away" also need the member to be outside the lobby. A free member in
        // the lobby can therefore join but not leave, while a held player can do neither.
        const bool away = free && me.locationState != LOCATION_LOBBY;
        if (tablesFrame && tablesFrame->m_join)
            tablesFrame->m_join->Enable(free);
        enable(ID_LOCATION_VISITOR, away);
        enable(ID_LOCATION_SIT, away);
        enable(ID_LOCATION_SPECTATOR, away);
        enable(ID_LOCATION_JOIN, free);
        enable(ID_LOCATION_LEAVE, away);

        if (tableController)
            tableController->UpdateCompetition(*tournament);

        ActivityFrontPanel* front = lobbyPanel ? lobbyPanel->GetActivityPanel() : nullptr;
        // The round is shown only in status 3 and once valueA has reached 1: with valueA 2 and 5
        // rounds the text gets "2/5". Status 4 changes the panel's title instead.
        if (front && tournament->status == 3 && tournament->valueA >= 1) {
            const wxString round = wxString::Format("%d/%d", tournament->valueA, tournament->rounds);
            front->SetInfo(g_stringTable ? g_stringTable->TranslateArgs("TIMER_LABEL_ROUND_END", round)
                                         : wxString("TIMER_LABEL_ROUND_END"));
        } else if (front && tournament->status == 4) {
            front->SetTitle(TextOrKey("STR_FINISHED"));
        }
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::UpdateTournamentControls()", e);
    }
}
