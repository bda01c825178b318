// The body of every command; framing and the gate are in servercommand.cpp.
#include "protocol/servercommand.h"

#include "conventions/conventioncarddefaults.h"
#include "model/bid.h"
#include "model/card.h"
#include "model/contact.h"
#include "model/game.h"
#include "model/table.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/messages.h"
#include "protocol/votes.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"

namespace {

// Contract of a result as level x 10 + strain; 0 for anything but a contract (a passed-out board).
int ContractNumber(const Bid& contract)
{
    int level = contract.level;
    int strain = contract.strain;
    // One value out of range is enough to give 0, so a level of 8 or a strain of 0 never reaches
    // the message as a number that looks like a contract.
    if (level < 1 || level > 7 || strain < 1 || strain > 5)
        return 0;
    // The strain is at most 5, so it stays within the last digit: level 3 with strain 4 gives 34,
    // and the results lie between 11 and 75.
    return level * 10 + strain;
}

// Bid uses this to decide whether a seat may call, Sit to decide whether the level limits apply.
// Any value outside 0 to 3 counts as not playing.
bool IsPlayerSeat(int seat)
{
    return seat >= 0 && seat <= 3;
}

} // namespace

// ---- Game and table ----

bool ServerCommand::Bid(const ::Bid& call)
{
    User& me = m_core.GetOwnUser();
    Game& game = m_core.GetGame();
    int seat = me.seat;
    // An operator who holds no player seat calls for the seat whose turn it is; an operator in a
    // player seat keeps that seat. The value only feeds the check below, because the message
    // carries nextToBid in both cases.
    if (me.isOperator && !IsPlayerSeat(seat))
        seat = game.nextToBid;
    // This also stops an operator while nextToBid itself is outside 0 to 3. It comes before the
    // chat, so a refused call sends no explanation either.
    if (!IsPlayerSeat(seat)) {
        Raise("ServerCommand::Bid", "Non player bid.");
        return false;
    }
    // The explanation of an alerted call travels as a separate chat message of kind 5 with no
    // recipient, ahead of the bid. Its result is not looked at, so the bid is attempted either
    // way.
    if (call.alert && !call.explanation.empty())
        Chat(5, call.explanation, wxString());
    Table* table = m_frame.GetTableController();
    // Without a current table the host name is passed as an empty text; the bid is still sent.
    return Send(
        CMD_BID,
        CommandBody().Name(table ? table->host : wxString()).Number(int(game.nextToBid)).Number(call.GetCode()));
}

bool ServerCommand::PlayCard(const wxString& tableName, int seat, const Card& card)
{
    // The card goes out as its index, unlike the lead in the two result messages, which is sent as
    // its character string.
    return Send(CMD_PLAY_CARD, CommandBody().Name(tableName).Number(seat).Number(card.GetIndex()));
}

bool ServerCommand::Claim(const wxString& tableName, int tricks, int claimId)
{
    return Send(CMD_CLAIM, CommandBody().Name(tableName).Number(tricks).Number(claimId));
}

bool ServerCommand::ClaimResponse(int claimId, int answer)
{
    return Send(CMD_CLAIM_RESPONSE, CommandBody().Number(claimId).Number(answer));
}

bool ServerCommand::Undo(int tableId)
{
    // The newer code needs a known server version above 60329. Version 60329 itself, or no
    // configuration at all, gives CMD_UNDO; the body is the same for both.
    int32_t code = GetConfig() && GetConfig()->ServerVersionNumber > 60329 ? CLI_UNDO : CMD_UNDO;
    return Send(code, CommandBody().Number(tableId));
}

bool ServerCommand::VoteResponse(const Vote& vote, int answer)
{
    // The type and id are copied from the vote being answered, so the answer names the vote it
    // belongs to.
    return Send(CLI_VOTE_RESPONSE, CommandBody().Number(vote.type).Number(vote.id).Number(answer));
}

bool ServerCommand::UserLeaveOpinion(int requestId, int answer)
{
    return Send(CLI_USER_LEAVE_OPINION, CommandBody().Number(requestId).Number(answer));
}

bool ServerCommand::NewBoard(int tableId, int boardNumber)
{
    return Send(CMD_NEW_BOARD, CommandBody().Number(tableId).Number(boardNumber));
}

bool ServerCommand::ResetScore()
{
    // The code alone is the request. An empty body can be passed directly, as there is no text
    // that CommandBody would have to clean.
    return Send(CMD_RESET_SCORE, wxString());
}

bool ServerCommand::Sit(const wxString& tableName, int seat)
{
    User& me = m_core.GetOwnUser();
    // Choosing the seat already held is settled locally: nothing is sent and the result is false.
    // The notice depends on the string table, the refusal does not.
    if (seat == int(me.seat)) {
        if (g_stringTable)
            m_frame.DisplayMessage(MESSAGE_MODE_NOTICE,
                                   g_stringTable->TranslateArgs("MSG_ALREADY_SITTING", g_stringTable->ChairText(seat)));
        return false;
    }
    Table* table = m_frame.GetTableController();
    // The table supplies the scoring and the level limits used below, so without one the request
    // ends here. Both refusals are silent, unlike the two that show a notice.
    if (!table || !me.canLeaveGame)
        return false;
    // Scoring 1 is judged by the first of the user's levels, every other scoring by the second.
    int level = table->scoring == 1 ? me.levels[0] : me.levels[1];
    // Both limits are inclusive and hold for seats 0 to 3 only. With a range of 3 to 5, level 5
    // may sit and level 6 is refused, while a request for seat 4 passes whatever the level.
    if (IsPlayerSeat(seat) && (level < table->levelFrom || level > table->levelTo)) {
        if (g_stringTable)
            m_frame.DisplayMessage(
                MESSAGE_MODE_NOTICE,
                g_stringTable->TranslateArgs("MSG_LEVEL_OUTSIDE_RANGE", wxString::Format("%d", table->levelFrom),
                                             wxString::Format("%d", table->levelTo), wxString::Format("%d", level)));
        return false;
    }
    return Send(CMD_SIT, CommandBody().Name(tableName).Number(seat));
}

bool ServerCommand::JoinTable(int tableId, bool flag)
{
    return Send(CMD_TABLE_JOIN_BY_ID, CommandBody().Number(tableId).Flag(flag));
}

bool ServerCommand::JoinLobby(bool flag)
{
    // The lobby is joined with the same command as a table, under the fixed id 1.
    return Send(CMD_TABLE_JOIN_BY_ID, CommandBody().Number(1).Flag(flag));
}

bool ServerCommand::JoinTableByName(const wxString& tableName)
{
    return Send(CMD_TABLE_JOIN_BY_NAME, CommandBody().Name(tableName));
}

bool ServerCommand::ServeTable(const Table& table)
{
    int activityType = GetConfig() ? GetConfig()->CurrentActivity.type : ACTIVITY_NONE;
    // The fields carry no names, so the order of these calls is the layout of the message. Moving
    // one call shifts the meaning of the values after it.
    return Send(CMD_SERVE_TABLE, CommandBody()
                                     .Number(activityType)
                                     .Number(table.scoring)
                                     .Number(table.mode)
                                     .Number(table.ccClass)
                                     .Number(table.levelFrom)
                                     .Number(table.levelTo)
                                     .Number(table.boards)
                                     .Flag(table.undoAllowed)
                                     .Flag(table.twoHalves)
                                     .Text(table.label)
                                     .Flag(table.reservedSeating));
}

bool ServerCommand::TableParameters(bool flag)
{
    Table* table = m_frame.GetTableController();
    // Table id 0 stands in when there is no current table, and the message is still sent.
    // AssignSeats does the same.
    return Send(CLI_TABLE_PARAMETERS, CommandBody().Number(table ? table->id : 0).Number(4).Flag(flag));
}

bool ServerCommand::NewHost(const wxString& tableName, const wxString& userName)
{
    return Send(CMD_NEW_HOST, CommandBody().Name(tableName).Name(userName));
}

bool ServerCommand::NewHost(const wxString& text)
{
    // The whole argument becomes a single field, cleaned as text and not as a name, so characters
    // 127 to 159 stay in it.
    return Send(CMD_NEW_HOST, CommandBody().Text(text));
}

bool ServerCommand::RemoveUser(const wxString& userName)
{
    return Send(CMD_REMOVE_USER, CommandBody().Name(userName));
}

bool ServerCommand::ChangeLabel(const wxString& text)
{
    return Send(CMD_CHANGE_LABEL, CommandBody().Text(text));
}

bool ServerCommand::AssignSeats(int seat, const wxString& userName)
{
    Table* table = m_frame.GetTableController();
    return Send(CLI_ASSIGN_SEATS, CommandBody().Number(table ? table->id : 0).Number(seat).Name(userName));
}

bool ServerCommand::CreateLinkedTable(const wxString& userName)
{
    return Send(CMD_CREATE_LINKED_TABLE, CommandBody().Name(userName).Text(wxString()));
}

bool ServerCommand::CourseSelect(const wxString& text)
{
    return Send(CMD_COURSE_SELECT, CommandBody().Text(text));
}

bool ServerCommand::ViewTables(int activityId)
{
    return Send(CLI_VIEW_TABLES, CommandBody().Number(activityId));
}

bool ServerCommand::ViewTableUsers(int activityId, int tableId, int kind)
{
    // The kind goes before the table id, which is not the order of the parameters.
    return Send(CMD_VIEW_TABLE_USERS, CommandBody().Number(activityId).Number(kind).Number(tableId));
}

bool ServerCommand::ActivityChange(int activityId)
{
    // Asking for the activity that is already current sends nothing and returns false. Without a
    // configuration there is nothing to compare with, so the request goes out.
    if (GetConfig() && activityId == GetConfig()->CurrentActivity.id)
        return false;
    return Send(CLI_ACTIVITY_CHANGE, CommandBody().Number(activityId));
}

// ---- People, chat, identity and results ----

bool ServerCommand::Chat(int kind, const wxString& text, const wxString& recipient)
{
    // The text is cleaned as a single line, so line feeds in it are removed and its lines run
    // together.
    return Send(CMD_CHAT, CommandBody().Number(kind).Text(text).Name(recipient));
}

// The leading :: is needed because inside the class the plain name Contact means this method and
// hides the type. The same holds for Bid in the methods that take a contract.
bool ServerCommand::Contact(const ::Contact& contact, int actionIndex)
{
    // Four independent switches share one number from 0 to 15. A contact with soundOnEnter and
    // messageOnLeave set gives 1 + 8 = 9.
    int bits = (contact.soundOnEnter ? 1 : 0) | (contact.soundOnLeave ? 2 : 0) | (contact.messageOnEnter ? 4 : 0) |
               (contact.messageOnLeave ? 8 : 0);
    // The action index counts from 0 and is sent one higher: index 0 goes out as 1, the action
    // ContactAdd sends, and index 2 as 3, the action ContactRemove sends.
    return Send(
        CLI_CONTACT,
        CommandBody().Number(actionIndex + 1).Name(contact.name).Number(contact.code).Number(bits).Text(contact.note));
}

bool ServerCommand::ContactRemove(const wxString& userName)
{
    return Send(CLI_CONTACT, CommandBody().Number(3).Name(userName));
}

bool ServerCommand::ContactAdd(const wxString& userName)
{
    return Send(CLI_CONTACT, CommandBody().Number(1).Name(userName));
}

bool ServerCommand::IdentityGet(const wxString& userName)
{
    // The user's own name asks with kind 2, any other name with kind 1. The comparison is
    // case-sensitive, so the own name in different case gives 1.
    int kind = userName == m_core.GetOwnUser().loginName ? 2 : 1;
    return Send(CMD_IDENTITY_GET, CommandBody().Number(kind).Name(userName));
}

bool ServerCommand::IdentityUpdate(const wxString& fullName, const wxString& email, const wxString& personalInfo,
                                   const wxString& conventionText, bool nameHidden, bool emailHidden)
{
    // The login name comes from the own user and not from the caller. The personal info and the
    // convention text keep their tabs and line feeds; the full name and the email are reduced to
    // one line.
    return Send(CMD_IDENTITY_UPDATE, CommandBody()
                                         .Name(m_core.GetOwnUser().loginName)
                                         .Text(fullName)
                                         .Text(email)
                                         .Lines(personalInfo)
                                         .Lines(conventionText)
                                         .Flag(nameHidden)
                                         .Flag(emailHidden));
}

bool ServerCommand::SearchUser(const wxString& userName, int kind)
{
    return Send(CMD_SEARCH_USER, CommandBody().Name(userName).Number(kind));
}

bool ServerCommand::UserNameGet(int kind, const wxString& userName)
{
    return Send(CLI_USERNAME_GET, CommandBody().Number(kind).Name(userName));
}

bool ServerCommand::FollowPlayer(const wxString& userName, bool flag)
{
    // The flag goes before the name, the reverse of the parameters; SetCommentator has the same
    // order.
    return Send(CLI_FOLLOW_PLAYER, CommandBody().Flag(flag).Name(userName));
}

bool ServerCommand::Error(const wxString& text)
{
    // Cleaning as lines keeps the line breaks of a report that spans several lines.
    return Send(CMD_ERROR, CommandBody().Lines(text));
}

bool ServerCommand::HistoryResult(int boardId, int resultId)
{
    return Send(CMD_HISTORY_RESULT, CommandBody().Number(boardId).Number(resultId));
}

bool ServerCommand::HistoryGetByPlayername(int boardId, const wxString& userName)
{
    return Send(CLI_HISTORY_GET_BY_PLAYERNAME, CommandBody().Number(boardId).Name(userName));
}

bool ServerCommand::BoardResultGetByNr(int kind, int boardNumber, bool flag)
{
    // The flag is the first field here and in BoardResultGetById, although both methods take it
    // last.
    return Send(CMD_BOARD_RESULT_GET_BY_NR, CommandBody().Flag(flag).Number(kind).Number(boardNumber));
}

bool ServerCommand::BoardResultGetById(int boardId, bool flag)
{
    return Send(CMD_BOARD_RESULT_GET_BY_ID, CommandBody().Flag(flag).Number(boardId));
}

bool ServerCommand::HistoryResultSet(int boardId, int resultId, const ::Bid& contract, int penalty, int declarer,
                                     int tricks, const Card& lead, int score, int scoreStatus, int resultNS,
                                     int resultEW, const wxString& motivation)
{
    // The contract is sent as one number: level 4 with strain 5 goes out as 45, a passed-out board
    // as 0.
    return Send(CLI_HISTORY_RESULT_SET, CommandBody()
                                            .Number(boardId)
                                            .Number(resultId)
                                            .Number(ContractNumber(contract))
                                            .Number(penalty)
                                            .Number(declarer)
                                            .Number(tricks)
                                            .Text(lead.GetCharString())
                                            .Number(score)
                                            .Number(scoreStatus)
                                            .Number(resultNS)
                                            .Number(resultEW)
                                            .Text(motivation));
}

bool ServerCommand::PreviousCompetitionEvaluation(int kind, int evaluationId)
{
    return Send(CLI_PREVIOUS_COMPETITION_EVALUATION, CommandBody().Number(kind).Number(evaluationId));
}

bool ServerCommand::PreviousCompetitionEvaluation(int evaluationId)
{
    // The id is the first field here and a fixed 0 the second, whereas the two-argument form puts
    // the kind first and the id second.
    return Send(CLI_PREVIOUS_COMPETITION_EVALUATION, CommandBody().Number(evaluationId).Number(0));
}

// ---- Tournaments, quick-match, teams and vugraph ----

bool ServerCommand::CarouselParticipate(int scoring, const wxString& partner, bool keepTable)
{
    return Send(CLI_CAROUSEL_PARTICIPATE, CommandBody().Number(scoring).Name(partner).Flag(keepTable));
}

// The four carousel switches share one command and differ only in the setting number, 1 to 4,
// which each wrapper below fixes.
bool ServerCommand::SendCarouselSetting(int setting, bool flag)
{
    return Send(CLI_CAROUSEL_USER_SETTINGS, CommandBody().Number(setting).Flag(flag));
}

bool ServerCommand::CarouselKeepPartner(bool flag)
{
    return SendCarouselSetting(1, flag);
}

bool ServerCommand::CarouselKeepTable(bool flag)
{
    return SendCarouselSetting(2, flag);
}

bool ServerCommand::CarouselQuit(bool flag)
{
    return SendCarouselSetting(3, flag);
}

bool ServerCommand::CarouselNewRound(bool flag)
{
    return SendCarouselSetting(4, flag);
}

bool ServerCommand::TournamentParticipate(int tournamentId, int number)
{
    return Send(CMD_TOURNAMENT_PARTICIPATE, CommandBody().Number(tournamentId).Number(number));
}

bool ServerCommand::TournamentRegistrate(int tournamentId, int action, const wxString& partner, int paymentMode)
{
    return Send(CLI_TOURNAMENT_REGISTRATE,
                CommandBody().Number(tournamentId).Number(action).Name(partner).Number(paymentMode));
}

bool ServerCommand::TournamentInfoGet(int tournamentId)
{
    return Send(CLI_TOURNAMENT_INFO_GET, CommandBody().Number(tournamentId));
}

bool ServerCommand::TournamentParticipantsGet(int tournamentId)
{
    return Send(CLI_TOURNAMENT_PARTICIPANTS_GET, CommandBody().Number(tournamentId).Number(1));
}

bool ServerCommand::TournamentAdminReady(bool flag)
{
    return Send(CLI_TOURNAMENT_ADMIN_READY, CommandBody().Flag(flag));
}

bool ServerCommand::TournamentAddParticipant(const wxString& userName, const wxString& secondUserName)
{
    CommandBody body;
    body.Name(userName);
    // A missing second name is left out altogether, not sent as an empty field, so the message has
    // either one field or two.
    if (!secondUserName.empty())
        body.Name(secondUserName);
    return Send(CMD_TOURNAMENT_ADD_PARTICIPANT, body);
}

bool ServerCommand::TournamentReplacePlayer(const wxString& oldUserName, const wxString& newUserName)
{
    return Send(CMD_TOURNAMENT_REPLACE_PLAYER, CommandBody().Name(oldUserName).Name(newUserName));
}

bool ServerCommand::TournamentMarkReplace(const wxString& userName)
{
    return Send(CMD_TOURNAMENT_MARK_REPLACE, CommandBody().Name(userName));
}

bool ServerCommand::TournamentRemoveParticipant(const wxString& userName)
{
    return Send(CLI_TOURNAMENT_REMOVE_PARTICIPANT, CommandBody().Name(userName));
}

bool ServerCommand::TournamentDirectorAssign(int tournamentId, bool flag, const wxString& userName)
{
    // The tournament info is requested only once the assignment has been sent, so the request
    // follows the change. The result tells about the assignment alone; a failed info request still
    // returns true.
    if (!Send(CLI_TOURNAMENT_DIRECTOR_ASSIGN, CommandBody().Number(tournamentId).Flag(flag).Name(userName)))
        return false;
    TournamentInfoGet(tournamentId);
    return true;
}

bool ServerCommand::Timer(const wxString& text)
{
    return Send(CMD_TIMER, CommandBody().Text(text));
}

bool ServerCommand::TeamsStartMatch()
{
    return Send(CMD_TEAMS_START_MATCH, wxString());
}

bool ServerCommand::TeamsEndMatch()
{
    return Send(CMD_TEAMS_END_MATCH, wxString());
}

bool ServerCommand::TeamNamesSet(const TeamNames& names)
{
    // Both short names go first, then both full names, each time home before away. This is not the
    // order of the struct, which keeps the two names of a team together.
    return Send(
        CLI_TEAMNAMES_SET,
        CommandBody().Text(names.homeShortName).Text(names.awayShortName).Text(names.homeName).Text(names.awayName));
}

bool ServerCommand::MatchCarryoverSet(const wxString& home, const wxString& visitor)
{
    // The carryovers are passed on as text; nothing here checks that they are numbers.
    return Send(CLI_MATCH_CARRYOVER_SET, CommandBody().Text(home).Text(visitor));
}

bool ServerCommand::MatchRestart()
{
    return Send(CLI_MATCH_RESTART, wxString());
}

bool ServerCommand::MatchFinish()
{
    return Send(CLI_MATCH_FINISH, wxString());
}

bool ServerCommand::VugraphHistoryResultSet(int boardNumber, bool closedRoom, const ::Bid& contract, int doubling,
                                            int declarer, int tricks, const Card& lead, int score)
{
    return Send(CLI_VUGRAPH_HISTORY_RESULT_SET, CommandBody()
                                                    .Number(boardNumber)
                                                    .Flag(closedRoom)
                                                    .Number(ContractNumber(contract))
                                                    .Number(doubling)
                                                    .Number(declarer)
                                                    .Number(tricks)
                                                    .Text(lead.GetCharString())
                                                    .Number(score));
}

bool ServerCommand::HistoryErase(int boardId, int resultId)
{
    return Send(CLI_HISTORY_ERASE, CommandBody().Number(boardId).Number(resultId));
}

bool ServerCommand::PlayerNameChange(int tableId, const wxString (&playerNames)[4])
{
    CommandBody body;
    body.Number(tableId);
    // The parameter is a reference to an array of exactly four, so the loop cannot run past its
    // end. For table 12 the body is 12, then 0 and the first name, up to 3 and the fourth name:
    // nine fields.
    for (int seat = 0; seat < 4; ++seat)
        body.Number(seat).Name(playerNames[seat]);
    return Send(CLI_PLAYER_NAME_CHANGE, body);
}

bool ServerCommand::SetCommentator(const wxString& userName, bool flag)
{
    return Send(CMD_SET_COMMENTATOR, CommandBody().Flag(flag).Name(userName));
}

bool ServerCommand::SetVugraph(bool flag)
{
    return Send(CMD_SET_VUGRAPH, CommandBody().Flag(flag));
}

// ---- Convention cards ----

bool ServerCommand::ConventionCardSet(int cardId, const wxString& cardName, const wxString& document, bool makeCurrent)
{
    // The document keeps its tabs and line feeds, while the card name is reduced to one line.
    return Send(CLI_CONVENTIONCARD_SET, CommandBody().Number(cardId).Text(cardName).Lines(document).Flag(makeCurrent));
}

bool ServerCommand::ConventionCardGet(const wxString& owner, int cardId, int number)
{
    // Any negative card id is sent as 0; ids from 0 upward go out unchanged.
    return Send(CLI_CONVENTIONCARD_GET, CommandBody().Name(owner).Number(cardId < 0 ? 0 : cardId).Number(number));
}

bool ServerCommand::ConventionCardDelete(int cardId)
{
    return Send(CLI_CONVENTIONCARD_DEL, CommandBody().Number(cardId));
}

bool ServerCommand::ConventionCardList(const wxString& owner)
{
    return Send(CLI_CONVENTIONCARD_LIST, CommandBody().Name(owner));
}

bool ServerCommand::ConventionCardSelect(int cardId)
{
    // Id 0 is refused before the local default is touched, so the earlier choice stays in place.
    if (cardId == 0)
        return false;
    // The local default changes before the server is told, and it stays changed whatever Send
    // returns.
    m_core.GetConventionCards().SetDefaultId(cardId);
    return Send(CLI_CONVENTIONCARD_SELECT, CommandBody().Number(cardId));
}
