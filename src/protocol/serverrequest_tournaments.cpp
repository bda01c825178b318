// Handlers of tournaments, team matches, vugraph relays, board results and the club's
// competitions.
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include <wx/datetime.h>

#include "model/activity.h"
#include "model/bid.h"
#include "model/card.h"
#include "model/cboard.h"
#include "model/collection.h"
#include "model/competition.h"
#include "model/game.h"
#include "model/history.h"
#include "model/competitionresultentry.h"
#include "model/tournament.h"
#include "model/userstates.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "protocol/tableviewreactions.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settings/errors.h"

namespace {

// Text that cannot be read as a date gives an invalid wxDateTime, not an error, so whoever uses
// the result has to test IsValid. Characters left after a readable date are ignored, since the end
// position is not looked at.
wxDateTime ParseDate(const wxString& text)
{
    wxDateTime date;
    wxString::const_iterator end;
    if (!date.ParseDateTime(text, &end))
        return wxDateTime();
    return date;
}

} // namespace

// The tournament of an id, created empty when missing.
Tournament& ServerRequest::TournamentOf(int id)
{
    // The reference is to the stored record, so what a handler assigns stays after the message. A
    // record made here is not described; only TournamentInfo and TournamentParameters set that
    // flag.
    return *m_core.GetTournaments().GetOrCreate(id);
}

// The tournament of the current activity, or null.
Tournament* ServerRequest::CurrentTournament()
{
    // Looks up with find so that asking creates nothing. In an activity without a tournament
    // record the result is null, and the callers then leave without reading the message.
    auto& records = m_core.GetTournaments().records;
    auto it = records.find(GetConfig()->CurrentActivity.id);
    return it == records.end() ? nullptr : it->second;
}

// Tells whether a result ends with the closedRoom field, which is read only in team matches and
// vugraphs. The message has no mark for it, so the current activity decides. In BoardResult a
// wrong answer would shift all later results by one field, because they follow each other without
// a gap.
bool ServerRequest::ResultsCarryRoom() const
{
    const int type = GetConfig()->CurrentActivity.type;
    return type == ACTIVITY_TEAMS || type == ACTIVITY_VUGRAPH;
}

// SRV_TOURNAMENT_INFO
void ServerRequest::TournamentInfo()
{
    try {
        Tournament& t = TournamentOf(m_tokenizer.GetInt());
        t.secondId = m_tokenizer.GetInt();
        t.name = m_tokenizer.GetLine();
        t.fee = m_tokenizer.GetInt();
        t.kind = m_tokenizer.GetInt();
        t.scoring = m_tokenizer.GetInt();
        t.valueA = m_tokenizer.GetInt();
        t.rounds = m_tokenizer.GetInt();
        t.boardsPerRound = m_tokenizer.GetInt();
        t.roundTime = m_tokenizer.GetInt();
        t.start = ParseDate(m_tokenizer.GetString());
        t.timeToStart = m_tokenizer.GetInt();
        t.registrationOpen = m_tokenizer.GetBool();
        t.levelFrom = m_tokenizer.GetInt();
        t.levelTo = m_tokenizer.GetInt();
        t.director = m_tokenizer.GetLine();
        t.notice = m_tokenizer.GetLines();
        t.valueC = m_tokenizer.GetInt();
        t.partner = m_tokenizer.GetName();
        t.partnershipState = m_tokenizer.GetInt();
        // The payment mode may be absent at the end of the first list; the record then keeps the
        // value it had.
        if (m_tokenizer.HasMoreInList())
            t.paymentMode = m_tokenizer.GetInt();
        // The flag in the second list is read and not kept.
        if (m_tokenizer.NextList())
            m_tokenizer.GetBool();
        // Set after the last read: if an exception breaks off the reading, a new record stays
        // undescribed and TournamentParticipate will not ask about it.
        t.described = true;
        m_frame.ShowTournamentInfo(t);
    } catch (const std::exception& e) {
        Raise("ServerRequest::TournamentInfo()", e);
    }
}

// CMD_TOURNAMENT_PARAMETERS: the parameters of the current tournament.
void ServerRequest::TournamentParameters()
{
    try {
        // The message names no tournament; it is meant for the one of the current activity.
        Tournament* t = CurrentTournament();
        if (!t)
            return;
        t->secondId = m_tokenizer.GetInt();
        t->kind = m_tokenizer.GetInt();
        t->scoring = m_tokenizer.GetInt();
        t->valueA = m_tokenizer.GetInt();
        t->rounds = m_tokenizer.GetInt();
        t->boardsPerRound = m_tokenizer.GetInt();
        t->roundTime = m_tokenizer.GetInt();
        t->start = ParseDate(m_tokenizer.GetString());
        t->levelFrom = m_tokenizer.GetInt();
        t->levelTo = m_tokenizer.GetInt();
        // These fields are fewer than those of TournamentInfo, but they include the kind, the
        // scoring and the boards that the question of TournamentParticipate names, so the record
        // counts as described.
        t->described = true;
        m_frame.UpdateTournamentControls();
    } catch (const std::exception& e) {
        Raise("ServerRequest::TournamentParameters()", e);
    }
}

// CMD_TOURNAMENT_STATUS
void ServerRequest::TournamentStatus()
{
    try {
        Tournament* t = CurrentTournament();
        if (!t)
            return;
        t->status = m_tokenizer.GetInt();
        m_frame.UpdateTournamentControls();
    } catch (const std::exception& e) {
        Raise("ServerRequest::TournamentStatus()", e);
    }
}

// SRV_TOURNAMENT_REGISTRATION_STATE
void ServerRequest::TournamentRegistrationState()
{
    try {
        // May create the record when the registration is heard of first; it then holds only these
        // three values and its id, and is not described.
        Tournament& t = TournamentOf(m_tokenizer.GetInt());
        t.partnershipState = m_tokenizer.GetInt();
        t.partner = m_tokenizer.GetName();
        // Always read here, whereas TournamentInfo takes it only when its list goes on.
        t.paymentMode = m_tokenizer.GetInt();
        m_frame.UpdateRegistrationState(t);
    } catch (const std::exception& e) {
        Raise("ServerRequest::TournamentRegistrationState()", e);
    }
}

// CMD_TOURNAMENT_PARTICIPATE
void ServerRequest::TournamentParticipate()
{
    try {
        // The question names the tournament's kind, scoring and boards: without a tournament the
        // server has described (a record that only a partnership message or the activity list made
        // holds none of them), or with a kind of participation it cannot word, there is nothing to ask.
        const int id = m_tokenizer.GetInt();
        const int kind = m_tokenizer.GetInt();
        auto& records = m_core.GetTournaments().records;
        // Uses find, not TournamentOf, which would create an empty record for an unknown id.
        const auto it = records.find(id);
        if (it == records.end() || !it->second || !it->second->described) {
            CorePrint(wxString::Format("CMD_TOURNAMENT_PARTICIPATE for an unknown tournament %d dropped", id));
            return;
        }
        // Kinds 1 to 4 have a wording; a 5, for example, is dropped here and the user sees no
        // question.
        if (!InRange(kind, 1, 4, "kind", "CMD_TOURNAMENT_PARTICIPATE"))
            return;
        m_frame.TournamentParticipate(*it->second, kind);
    } catch (const std::exception& e) {
        Raise("ServerRequest::TournamentParticipate()", e);
    }
}

// SRV_TOURNAMENT_PARTICIPANT_LIST
void ServerRequest::TournamentParticipantList()
{
    const int id = m_tokenizer.GetInt();
    std::vector<wxString> names;
    while (m_tokenizer.HasMore()) {
        wxString name = m_tokenizer.GetName();
        // Comes before the test for an empty name. A stalled read also gives no name, and
        // continuing on it would repeat the loop without end.
        if (m_tokenizer.ReadStalled())
            break;
        if (name.empty()) {
            CorePrint("Skipped a participant without a name in SRV_TOURNAMENT_PARTICIPANT_LIST");
            continue;
        }
        names.push_back(name);
    }
    // The names go over in one piece with their tournament's id, also when there are none, so that
    // an empty list can be shown as such.
    m_frame.UpdateTournamentInfoFrame(id, names);
}

// SRV_TOURNAMENT_PARTNERSHIP_REQUEST and _RESPONSE share their fields.
void ServerRequest::TournamentPartnership(bool request)
{
    // Both messages renew the name and start of the record, creating it if needed, but leave it
    // undescribed if it was. The request flag matters only at the end, where it decides whether
    // the user is asked or told the result.
    Tournament& t = TournamentOf(m_tokenizer.GetInt());
    t.name = m_tokenizer.GetLine();
    t.start = ParseDate(m_tokenizer.GetString());
    const wxString partner = m_tokenizer.GetName();
    const int value = m_tokenizer.GetInt();
    if (request)
        m_frame.AskPartnerPayment(t, partner, value);
    else
        m_frame.ShowPartnershipRequestResult(t, partner, value);
}

// Another player's wish for a partnership: the shared reader ends by asking the user. The
// exception is caught here, not in the reader, so that the error names the right message.
void ServerRequest::TournamentPartnershipRequest()
{
    try {
        TournamentPartnership(true);
    } catch (const std::exception& e) {
        Raise("ServerRequest::TournamentPartnershipRequest()", e);
    }
}

// The answer to a partnership request: the shared reader ends by showing the result and asks
// nothing.
void ServerRequest::TournamentPartnershipResponse()
{
    try {
        TournamentPartnership(false);
    } catch (const std::exception& e) {
        Raise("ServerRequest::TournamentPartnershipResponse()", e);
    }
}

// SRV_TEAMNAMES: on the wire home short, away short, home name, away name.
void ServerRequest::TeamNames()
{
    ::TeamNames names;
    // The two short names come before the two full ones, so these reads must not be put in the
    // order of home and away.
    names.homeShortName = m_tokenizer.GetLine();
    names.awayShortName = m_tokenizer.GetLine();
    names.homeName = m_tokenizer.GetLine();
    names.awayName = m_tokenizer.GetLine();
    m_frame.SetTeamNames(names);
}

// SRV_MATCH_CARRYOVER_SET
void ServerRequest::MatchCarryoverSet()
{
    const int home = m_tokenizer.GetInt();
    const int visitors = m_tokenizer.GetInt();
    m_frame.SetMatchCarryover(home, visitors);
}

// The board of an id among the results, created when missing; null for the live board.
CBoard* ServerRequest::ResultBoard(int id)
{
    Game& game = m_core.GetGame();
    // Results of one board can come in several messages; looking for the board first gathers them
    // on the same one. Callers must test for null and then leave the message alone, as the live
    // board is not to be changed by results.
    if (CBoard* board = game.FindBoard(id))
        return board;
    return game.NewHistoryBoard(id);
}

// A result's declarer: a seat at the table, or none (a board passed out).
Chair ServerRequest::ReadDeclarer(const char* where)
{
    const int declarer = m_tokenizer.GetInt();
    // A number out of range becomes CHAIR_NONE, the same as a board passed out, and the reading
    // goes on with the next field.
    return InRange(declarer, CHAIR_NONE, CHAIR_WEST, "declarer", where) ? Chair(declarer) : CHAIR_NONE;
}

// The declarer's tricks, 0 to 13.
int ServerRequest::ReadTricks(const char* where)
{
    const int tricks = m_tokenizer.GetInt();
    InRange(tricks, 0, 13, "tricks", where);
    // The answer of the range check is not needed, because the value is forced into range here: 15
    // becomes 13 and -1 becomes 0. The result is kept with the nearest possible number of tricks.
    return std::clamp(tricks, 0, 13);
}

// CMD_HISTORY_RESULT: one result with its auction and play.
void ServerRequest::HistoryResult()
{
    try {
        const bool update = m_tokenizer.GetBool();
        const int boardId = m_tokenizer.GetInt();
        const int historyId = m_tokenizer.GetInt();
        CBoard* board = ResultBoard(boardId);
        if (!board)
            return;
        // A result already known is filled again in place; GetHistory is asked only when the id is
        // not found.
        History* history = board->FindHistory(historyId);
        if (!history)
            history = board->GetHistory(historyId);
        // The history of the board in play is built from the calls and cards at the table, so a
        // result message must not write over it. The rest of the message stays unread.
        if (!history || history == m_core.GetGame().currentHistory)
            return;
        // The loop variable is a reference, so the names land in the history itself. They come in
        // chair order, which the lookup of the declarer's name below relies on.
        for (wxString& player : history->players)
            player = m_tokenizer.GetName();
        history->declarer = ReadDeclarer("CMD_HISTORY_RESULT");
        history->contract.SetCode(m_tokenizer.GetInt());
        history->penalty = m_tokenizer.GetInt();
        history->SetDeclarerTricks(ReadTricks("CMD_HISTORY_RESULT"));
        history->score = m_tokenizer.GetInt();
        history->resultNS = m_tokenizer.GetInt();
        history->resultEW = m_tokenizer.GetInt();
        history->ParseBids(m_tokenizer.GetString());
        history->ParsePlays(m_tokenizer.GetString());
        history->scoreStatus = m_tokenizer.GetInt();
        if (ResultsCarryRoom())
            history->closedRoom = m_tokenizer.GetInt();
        // The chair number is the index into the players, so a declarer of 2 takes the third name.
        // Without a declarer there is no valid index, and the name is left as it is.
        if (history->declarer.isPlayer())
            history->declarerName = history->players[history->declarer.value];
        m_frame.OnHistoryResult(history, update);
    } catch (const std::exception& e) {
        Raise("ServerRequest::HistoryResult()", e);
    }
}

// SRV_BOARD_RESULT: a board with all its results, without auctions and plays.
void ServerRequest::BoardResult()
{
    try {
        const int boardId = m_tokenizer.GetInt();
        // The id of the result that is the user's own; 0 means that none of them is.
        const int ownResult = m_tokenizer.GetInt();
        CBoard* board = ResultBoard(boardId);
        if (!board)
            return;
        board->scoring = m_tokenizer.GetInt();
        board->number = m_tokenizer.GetInt();
        const int dealer = m_tokenizer.GetInt();
        // A board keeps a dealer at the table: one out of range leaves the dealer it had.
        if (InRange(dealer, CHAIR_NORTH, CHAIR_WEST, "dealer", "SRV_BOARD_RESULT"))
            board->dealer = Chair(dealer);
        board->vulnerability = m_tokenizer.GetInt();
        const std::string deal = ToCharString(m_tokenizer.GetString());
        // A refused deal is reported but does not stop the handler: the results below are still
        // read and shown. StartBoard, in contrast, gives up, since no board can be played without
        // its cards.
        if (!board->SetDeal(deal))
            Raise("ServerRequest::BoardResult()", ERROR_UNEXPECTED_DATA, wxString());
        board->showResultScores = m_tokenizer.GetBool();
        board->datumScore = m_tokenizer.GetInt();
        while (m_tokenizer.HasMore()) {
            int historyId = 0;
            // The id is read apart from the other fields because it decides whether there is a
            // result at all. Without one the loop ends, unlike in ActivityList, which skips the
            // record and goes on.
            const bool hasId = ReadKey(historyId);
            if (m_tokenizer.ReadStalled())
                break;
            if (!hasId) {
                CorePrint("A result without an id ends SRV_BOARD_RESULT");
                break;
            }
            History* history = board->GetHistory(historyId);
            if (!history) {
                Raise("ServerRequest::BoardResult()", "Can't create new History!");
                break;
            }
            // Marks the user's own result on the board. The test for 0 keeps a result with id 0
            // from being taken for it when the message names none.
            if (ownResult != 0 && ownResult == historyId)
                board->liveHistory = history;
            // The declarer's name is sent directly, as this message has no list of the four
            // players from which HistoryResult takes it.
            history->declarerName = m_tokenizer.GetName();
            history->contract.SetCode(m_tokenizer.GetInt());
            history->penalty = m_tokenizer.GetInt();
            history->declarer = ReadDeclarer("SRV_BOARD_RESULT");
            history->SetDeclarerTricks(ReadTricks("SRV_BOARD_RESULT"));
            history->score = m_tokenizer.GetInt();
            history->resultNS = m_tokenizer.GetInt();
            history->resultEW = m_tokenizer.GetInt();
            const wxString lead = m_tokenizer.GetString();
            // The lead is the only card sent here, coded as one character counted from '0' as in
            // UpdateGame. The field is read even when empty, which leaves the result without a
            // lead and the next field in its place.
            if (!lead.empty())
                history->SetOpeningLead(Card(lead[0], '0'));
            history->scoreStatus = m_tokenizer.GetInt();
            if (ResultsCarryRoom())
                history->closedRoom = m_tokenizer.GetInt();
        }
        // Reached also when the loop stopped early, so the results read up to then are still
        // shown.
        m_frame.OnBoardResult(board);
    } catch (const std::exception& e) {
        Raise("ServerRequest::BoardResult()", e);
    }
}

// SRV_BOARD_ERASE
void ServerRequest::BoardErase()
{
    // FindBoard, not ResultBoard, is used so that erasing an unknown board does not first create
    // it; such an id is ignored.
    if (CBoard* board = m_core.GetGame().FindBoard(m_tokenizer.GetInt()))
        m_frame.OnBoardErase(board);
}

// SRV_HISTORY_ERASE
void ServerRequest::HistoryErase()
{
    // Both ids are read before any lookup. An unknown board or result ends quietly, and nothing is
    // created.
    const int boardId = m_tokenizer.GetInt();
    const int historyId = m_tokenizer.GetInt();
    if (CBoard* board = m_core.GetGame().FindBoard(boardId))
        if (History* history = board->FindHistory(historyId))
            m_frame.OnHistoryErase(history);
}

// SRV_HISTORY_GET_BY_PLAYERNAME
void ServerRequest::HistoryByPlayername()
{
    try {
        // The fields are read into variables first because C++ does not fix the order in which
        // call arguments are evaluated; reading inside the call could mix them up.
        const int boardId = m_tokenizer.GetInt();
        const wxString name = m_tokenizer.GetName();
        const int historyId = m_tokenizer.GetInt();
        m_frame.OnHistoryByPlayerName(boardId, name, historyId);
    } catch (const std::exception& e) {
        Raise("ServerRequest::HistoryByPlayername()", e);
    }
}

// SRV_COMPETITION_EVALUATION: one evaluation period per list record.
void ServerRequest::CompetitionEvaluation()
{
    // NextList steps to a record before it is read, the first one included, so each pass begins at
    // the start of a record.
    while (m_tokenizer.NextList()) {
        const int kind = m_tokenizer.GetInt();
        const int id = m_tokenizer.GetInt();
        const int outcome = m_tokenizer.GetInt();
        const int level = m_tokenizer.GetInt();
        wxDateTime date;
        const wxString text = m_tokenizer.GetString();
        // A text of one character or none stands for no date; the date then stays invalid and goes
        // to SetRound like that.
        if (text.length() > 1)
            date = ParseDate(text);
        // The kind chooses the competition only after all fields are read. For a kind without a
        // competition the record is dropped and the loop goes on.
        if (::Competition* competition = CompetitionOf(kind))
            competition->SetRound(id, outcome, level, date);
    }
}

// SRV_COMPETITION_RESULT: one result row per list record.
void ServerRequest::CompetitionResult()
{
    while (m_tokenizer.NextList()) {
        // The entry belongs to this pointer until a competition takes it; if the kind has none, it
        // is freed at the end of the pass.
        auto entry = std::make_unique<CompetitionResultEntry>();
        entry->kind = m_tokenizer.GetInt();
        entry->evaluationId = m_tokenizer.GetInt();
        entry->sequence = m_tokenizer.GetInt();
        entry->resultId = m_tokenizer.GetInt();
        entry->board = m_tokenizer.GetInt();
        entry->declarer = Chair(m_tokenizer.GetInt());
        entry->contract.SetCode(m_tokenizer.GetInt());
        entry->penalty = m_tokenizer.GetInt();
        entry->resultTricks = m_tokenizer.GetInt();
        entry->score = m_tokenizer.GetInt();
        entry->score2 = m_tokenizer.GetInt();
        entry->reviewable = m_tokenizer.GetBool();
        entry->valueA = m_tokenizer.GetInt();
        entry->counted = m_tokenizer.GetBool();
        if (::Competition* competition = CompetitionOf(entry->kind)) {
            // Copied before the call because release empties the pointer, and the order of the
            // arguments is not fixed: reading the id inside the call could go through a null
            // pointer.
            const int evaluationId = entry->evaluationId;
            // With release the ownership passes to the competition, and this loop must not touch
            // the entry again.
            competition->AddResult(evaluationId, entry.release());
        }
    }
}
