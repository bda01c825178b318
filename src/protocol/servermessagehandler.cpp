// The server's system messages (CMD_SYSTEM_MESSAGE): an id, then the fields of that id. Each id is
// turned into a notice, a message box, a question, a sound or a small change of state.
#include <algorithm>
#include <functional>
#include <utility>
#include <exception>

#include "model/chair.h"
#include "model/game.h"
#include "model/cboard.h"
#include "model/history.h"
#include "model/user.h"
#include "protocol/messagetokenizer.h"
#include "model/table.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/servercommand.h"
#include "protocol/servermessagehandler.h"
#include "protocol/serverrequest.h"
#include "protocol/tableviewreactions.h"
#include "platform/webaddress.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"

namespace {

// Codes that go into a ServerBox as plain numbers. The callbacks in this file compare the answer
// with kAnswerYes alone, so every other answer counts as a no.
constexpr int kButtonOk = 4;
constexpr int kButtonsOkInformation = 2052;
constexpr int kButtonsYesNoQuestion = 1034;
constexpr int kAnswerYes = 2;
constexpr int kDefaults = 6;
const char* const kCaption = "Kestrovane";

// Notices take their arguments as wxString, so each number in a message passes through here first.
wxString Num(int value)
{
    return wxString::Format("%d", value);
}

// A box of this row's: the key names the row (and what it is about), so that a repeat is folded
// into the box even when a count-down in its text has moved on.
ServerBox Box(const wxString& text, int buttons, const wxString& key, std::function<void(int)> onAnswer = {})
{
    // Fills the fields that the boxes here have in common. A row about a tournament sets
    // tournamentId on the returned box before it shows it.
    ServerBox box;
    box.text = text;
    box.caption = kCaption;
    box.buttons = buttons;
    box.defaults = kDefaults;
    box.key = key;
    // Stays an empty function for boxes that expect no answer. Calling an empty std::function
    // throws, so whoever shows the box has to test it first.
    box.onAnswer = std::move(onAnswer);
    return box;
}

} // namespace

// Routes an id to its row method. This list and the cases of the row methods must be kept in step:
// an id with a case in TableRow but no entry here would never reach it, and an id listed under the
// wrong group would fall through that row's switch without effect.
SystemMessageGroup SystemMessageGroupOf(int id)
{
    switch (id) {
    case 4:
    case 6:
    case 9:
    case 16:
    case 17:
    case 33:
    case 43:
    case 56:
    case 57:
    case 58:
    case 59:
    case 61:
    case 82:
    case 89:
    case 90:
    case 91:
        return SystemMessageGroup::Connection;
    case 3:
    case 5:
    case 7:
    case 8:
    case 15:
    case 19:
    case 20:
    case 21:
    case 22:
    case 42:
    case 53:
    case 55:
    case 66:
    case 73:
    case 80:
    case 81:
    case 84:
    case 85:
    case 93:
        return SystemMessageGroup::Table;
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 34:
    case 35:
    case 54:
    case 60:
    case 62:
    case 63:
    case 64:
    case 65:
    case 67:
    case 68:
    case 74:
    case 75:
    case 76:
        return SystemMessageGroup::Tournament;
    case 11:
    case 12:
    case 13:
    case 18:
    case 50:
    case 51:
    case 52:
    case 72:
    case 77:
    case 78:
    case 79:
    case 83:
    case 86:
    case 87:
    case 88:
    case 92:
        return SystemMessageGroup::TeamsCarouselVugraph;
    // An id without an entry, such as 10 or 14, ends here, so a new id from the server does
    // nothing until it is added.
    default:
        return SystemMessageGroup::Ignored;
    }
}

// Called from ServerRequest::Dispatch. It takes the id off the message and leaves the tokenizer
// standing at the first field of that id. The row methods read on from there, so the order of
// their Get calls is the layout of the message and must not be changed.
void ServerMessageHandler::ServerMessage(MessageTokenizer& tok)
{
    try {
        const int id = tok.GetInt();
        switch (SystemMessageGroupOf(id)) {
        case SystemMessageGroup::Connection:
            ConnectionRow(id, tok);
            break;
        case SystemMessageGroup::Table:
            TableRow(id, tok);
            break;
        case SystemMessageGroup::Tournament:
            TournamentRow(id, tok);
            break;
        case SystemMessageGroup::TeamsCarouselVugraph:
            TeamsRow(id, tok);
            break;
        // The fields behind the id stay unread.
        case SystemMessageGroup::Ignored:
            break;
        }
    } catch (const std::exception& e) {
        Raise("ServerMessageHandler::ServerMessage(MessageTokenizer &)", e);
    }
}

// Gives the translated text with its placeholders still open. Callers fill them with ReplaceArgs,
// or let DisplayMessage do it by passing the arguments along.
wxString ServerMessageHandler::T(const char* key) const
{
    return g_stringTable->Translate(key);
}
// Asked from the core at every use, so this class holds no reference to the user between messages.
User& ServerMessageHandler::OwnUser() const
{
    return m_request->GetCore().GetOwnUser();
}
Game& ServerMessageHandler::GetGame() const
{
    return m_request->GetCore().GetGame();
}

// Takes a key, not a finished text. Rows that have already put their text together call
// DisplayMessage directly, since the key would be translated here. Arguments left out arrive as
// empty strings.
void ServerMessageHandler::Notice(const char* key, const wxString& a1, const wxString& a2, const wxString& a3,
                                  const wxString& a4, const wxString& a5)
{
    m_frame->DisplayMessage(MESSAGE_MODE_NOTICE, T(key), a1, a2, a3, a4, a5);
}

// An exact comparison in which upper and lower case differ. The rows use it to choose between the
// text that speaks to the user and the one that names somebody else.
bool ServerMessageHandler::IsOwn(const wxString& name) const
{
    return name == OwnUser().loginName;
}

// Ids about the connection, the club and its activities, other people, chat and maintenance.
void ServerMessageHandler::ConnectionRow(int id, MessageTokenizer& tok)
{
    StringTable& st = *g_stringTable;
    switch (id) {
    case 4:
        Notice("MSG_CONNECTION_NEW_REQUEST");
        // The same switch that ServerRequest::Logout turns off.
        m_frame->SetReconnectAllowed(false);
        break;
    case 6: {
        wxString name = tok.GetName();
        Notice("MSG_USER_LOCATION_UNKNOWN", name);
        break;
    }
    // The counterpart of id 17: the same AddUser call, but with true. The window is refreshed
    // before the notice appears.
    case 9: {
        wxString name = tok.GetName();
        int chair = tok.GetInt();
        m_frame->AddUser(name, Chair(chair), true);
        m_frame->RefreshMainWindow();
        Notice("MSG_CONNECTION_RECOVERED", name);
        break;
    }
    case 16:
        Notice("MSG_USER_TIMEOUT");
        break;
    case 17: {
        wxString name = tok.GetName();
        int chair = tok.GetInt();
        int seconds = tok.GetInt();
        m_frame->AddUser(name, Chair(chair), false);
        m_frame->RefreshMainWindow();
        // The user list is updated for every chair number, but only chairs 0 to 3 give a notice. A
        // user with chair 4, for example, changes the window without a line of text.
        if (chair >= 0 && chair <= 3)
            Notice("MSG_CONNECTION_FAILED", name, st.TimeSpanText(seconds));
        break;
    }
    case 33: {
        int reason = tok.GetInt();
        // Takes the second field off the message; its value is not used.
        tok.GetString();
        static const char* const keys[] = {"MSG_CHAT_NOT_DELIVERED_PARTNER",    "MSG_CHAT_NOT_DELIVERED_TEAMS",
                                           "MSG_CHAT_NOT_DELIVERED_TOURNAMENT", "MSG_CHAT_NOT_DELIVERED_FROZEN",
                                           "MSG_CHAT_NOT_DELIVERED_NOT_ONLINE", "MSG_CHAT_NOT_DELIVERED_VUGRAPH"};
        // Reasons count from 1 and the array from 0, so reason 1 takes keys[0] and reason 6
        // keys[5]. The test also keeps the index inside the array: reason 0 or 7 shows nothing.
        if (reason >= 1 && reason <= 6)
            Notice(keys[reason - 1]);
        break;
    }
    case 43: {
        wxString club = tok.GetLine();
        Notice("MSG_NEW_CLUB", club);
        break;
    }
    case 56: {
        int type = tok.GetInt();
        wxString name = tok.GetLine();
        Notice("MSG_ACTIVITY_JOIN", st.ActivityTitle(type, name, false));
        break;
    }
    case 57:
    case 58:
    case 59: {
        // The three ids share one layout. The first number is not needed, but it has to be read to
        // get at the type and the name behind it.
        tok.GetInt();
        int type = tok.GetInt();
        wxString name = tok.GetLine();
        const char* key = id == 57   ? "MSG_ACTIVITY_CONNECTION_LOST"
                          : id == 58 ? "MSG_ACTIVITY_CONNECTION_UNAVAILABLE"
                                     : "MSG_ACTIVITY_CONNECTION_RECOVERED";
        Notice(key, st.ActivityTitle(type, name, false));
        break;
    }
    case 61: {
        wxString name = tok.GetName();
        Notice("MSG_USER_INVALID_ACCOUNT", name);
        break;
    }
    case 82:
        Maintenance(tok);
        break;
    case 89: {
        wxString name = tok.GetName();
        wxString table = tok.GetName();
        Notice("MSG_FOLLOWED_PLAYER", name, table);
        break;
    }
    case 90:
        Notice("MSG_CONTACT_PROHIBITED_ACTION_NOT_ALLOWED");
        break;
    case 91:
        Notice("MSG_LEAVE_TABLE_CONTACT_PROHIBITED");
        break;
    }
}

// Puts the announcement together from up to four parts: when it starts, how long it lasts, fixed
// closing words, and the server's own remark in the user's language. All five fields are read
// first, because they come in a fixed order whichever of them are used.
void ServerMessageHandler::Maintenance(MessageTokenizer& tok)
{
    StringTable& st = *g_stringTable;
    int seconds = tok.GetInt();
    wxString clock = tok.GetLine();
    int minutes = tok.GetInt();
    wxString dutch = tok.GetLines();
    wxString english = tok.GetLines();
    // The length of the maintenance is at most a year.
    const int kYear = 366 * 1440;
    // A length outside the range is pulled to the nearest bound, so the announcement still
    // appears. The bound also protects the multiplication below: 527040 minutes times 60 is
    // 31622400 seconds, which fits an int, while an unchecked value could overflow.
    if (!ServerRequest::InRange(minutes, 0, kYear, "minutes", "system message 82"))
        minutes = std::clamp(minutes, 0, kYear);

    // More than an hour ahead the text gives the clock time, otherwise the time that is left. 3600
    // seconds still gives the time left, 3601 the clock time.
    wxString prefix = seconds > 3600 ? st.TranslateArgs("MSG_MAINTENANCE_AT_TIME_PREFIX", clock)
                                     : st.TranslateArgs("MSG_MAINTENANCE_IN_TIME_PREFIX", st.TimeSpanText(seconds));
    // A length of 0, which is also what a negative one was clamped to, gives the short text
    // without a duration. 90 minutes goes to TimeSpanText as 5400 seconds.
    wxString text = minutes < 1 ? st.TranslateArgs("MSG_MAINTENANCE_SHORT", prefix)
                                : st.TranslateArgs("MSG_MAINTENANCE", prefix, st.TimeSpanText(minutes * 60));
    text += " " + T("MSG_MAINTENANCE_FINAL_WORDS");
    // The server sends both remarks and the setting picks one: 2 takes the Dutch text, 1 the
    // English. With another value, or an empty remark, nothing is added.
    const int language = GetConfig()->Language;
    if (!dutch.empty() && language == 2)
        text += " " + dutch;
    if (!english.empty() && language == 1)
        text += " " + english;
    // The text is already translated and filled in, so it goes to DisplayMessage without passing
    // through Notice.
    m_frame->DisplayMessage(MESSAGE_MODE_NOTICE, text);
}

// Ids about the user's table and its boards.
void ServerMessageHandler::TableRow(int id, MessageTokenizer& tok)
{
    StringTable& st = *g_stringTable;
    switch (id) {
    case 3:
        Notice("MSG_NEW_BOARD_BY_HOST");
        break;
    case 5:
        Notice("MSG_NEW_HOST_UNKNOWN");
        break;
    case 7: {
        wxString name = tok.GetName();
        if (IsOwn(name))
            Notice("MSG_BOARD_ALREADY_SEEN_2ND");
        else
            Notice("MSG_BOARD_ALREADY_SEEN_3RD", name);
        break;
    }
    // The only row here that changes the table's own data, which is why it has a method to itself.
    case 8:
        LevelChange(tok);
        break;
    case 15: {
        int left = tok.GetInt();
        int maximum = tok.GetInt();
        // Exactly 0 left has its own text, which names only the maximum. Other values name both
        // the time left and the maximum.
        if (left != 0)
            Notice("MSG_PLAYTIME_WARNING_1", st.MinutesText(left), st.MinutesText(maximum));
        else
            Notice("MSG_PLAYTIME_WARNING_2", st.MinutesText(maximum));
        break;
    }
    case 19: {
        wxString table = tok.GetName();
        // The server may leave the name empty; the text without a name is then used.
        if (!table.empty())
            Notice("MSG_TABLE_DOES_NOT_EXIST", table);
        else
            Notice("MSG_TABLE_DOES_NOT_EXIST_ANYMORE");
        break;
    }
    case 20: {
        int chair = tok.GetInt();
        Notice("MSG_SIT_OCCUPIED", st.ChairText(Chair(chair)));
        break;
    }
    case 21: {
        int type = tok.GetInt();
        int board = tok.GetInt();
        Notice("MSG_BOARD_NOT_AVAILABLE", st.ScoringTypeText(type), Num(board));
        break;
    }
    case 22: {
        wxString name = tok.GetName();
        if (IsOwn(name))
            Notice("MSG_BOARD_ALREADY_PLAYED_2ND");
        else
            Notice("MSG_BOARD_ALREADY_PLAYED_3RD", name);
        break;
    }
    case 42:
        Notice("MSG_JOIN_TABLE_NOT_ALLOWED");
        break;
    case 53: {
        wxString board = tok.GetLine();
        wxString motivation = tok.GetLines();
        Notice("MSG_SCORE_CHANGE", board, motivation);
        break;
    }
    case 55:
        Notice("MSG_TABLE_ALREADY_THERE");
        break;
    // The type comes before the board and the score because ImpText needs it to word the score.
    case 66: {
        int type = tok.GetInt();
        wxString board = tok.GetLine();
        int score = tok.GetInt();
        Notice("MSG_SCORE_ARTIFICIAL", board, st.ImpText(type, score, false));
        break;
    }
    case 73:
        // Only true gives a notice. False is read and passes in silence.
        if (tok.GetBool())
            Notice("MSG_TABLE_MOVEMENT_SILENT_ON");
        break;
    // The answer arrives through the callback, possibly much later, so g_serverCommand is tested
    // at that moment and not when the box is made. The key has no variable part: all boxes of this
    // id count as the same one.
    case 80:
        m_frame->ShowServerBox(Box(T("MSG_GAME_IN_PROGRESS"), kButtonsYesNoQuestion, "system 80", [](int answer) {
            if (answer == kAnswerYes && g_serverCommand)
                g_serverCommand->JoinLobby(true);
        }));
        break;
    case 81: {
        wxString name = tok.GetName();
        int cause = tok.GetInt();
        const bool own = IsOwn(name);
        // Cause 4 is worded as a time-out and every other cause as leaving the table. Together
        // with the choice between the user and somebody else this makes four texts.
        if (cause == 4)
            own ? Notice("MSG_ME_TIMEOUT_CAUSED_ARTIFICIAL_SCORE")
                : Notice("MSG_USER_TIMEOUT_CAUSED_ARTIFICIAL_SCORE", name);
        else
            own ? Notice("MSG_ME_LEAVING_TABLE_CAUSED_ARTIFICIAL_SCORE")
                : Notice("MSG_USER_LEAVING_TABLE_CAUSED_ARTIFICIAL_SCORE", name);
        break;
    }
    case 84: {
        wxString name = tok.GetName();
        Notice("MSG_USER_LEAVE_OPINION_CONFIRM", name);
        break;
    }
    case 85: {
        int type = tok.GetInt();
        int board = tok.GetInt();
        // Only the first letter of the scoring name is kept, as a capital. A name that starts with
        // b and board 7 give "B-7".
        wxString initial = st.ScoringTypeText(type).Left(1).Upper();
        Notice("MSG_PLAY_CANCELLED", wxString::Format("%s-%d", initial, board));
        break;
    }
    case 93:
        Notice("MSG_UNDO_NOT_ALLOWED_PARTNER_ACTED");
        break;
    }
}

// Id 8: the level of a player at the table changed; the table's level range widens to hold it.
void ServerMessageHandler::LevelChange(MessageTokenizer& tok)
{
    wxString name = tok.GetName();
    int oldLevel = tok.GetInt();
    int newLevel = tok.GetInt();
    // A level out of range drops the whole message before the table is touched. Past this point
    // both levels lie between 0 and kHighestServerLevel, and the arithmetic below relies on that.
    if (!ServerRequest::InRange(oldLevel, 0, User::kHighestServerLevel, "old level", "system message 8") ||
        !ServerRequest::InRange(newLevel, 0, User::kHighestServerLevel, "new level", "system message 8"))
        return;
    Table& table = m_request->CurrentTable();
    // The highest level the user's settings show, from entry 1 for scoring 1 and entry 2 for every
    // other scoring. The clamp keeps a setting of 0 or less from pressing each shown level down to
    // that value.
    const int cap = std::clamp(GetConfig()->MaxLevel[table.scoring == 1 ? 1 : 2], 1, User::kHighestServerLevel);
    const int shown = std::min(newLevel, cap);
    // The user's own change gives no notice; the names are compared without regard to case. The
    // table's range below is updated either way.
    if (!name.IsSameAs(OwnUser().loginName, false)) {
        // Levels above the cap appear as the cap with one star for each level beyond it. With a
        // cap of 2 and a new level of 4, shown is 2 and stars is 2, so the text reads "2**".
        const int stars = newLevel - cap;
        wxString text = Num(shown);
        if (stars > 0)
            text += wxString('*', static_cast<size_t>(stars));
        Notice(oldLevel < newLevel ? "MSG_LEVEL_CHANGE_UP" : "MSG_LEVEL_CHANGE_DOWN", name, text);
    }
    // Works with the capped level, so this step cannot carry the range beyond the cap. A range of
    // 3 to 5 becomes 3 to 7 for a shown level of 7, and stays as it is for 4.
    table.levelFrom = std::min(table.levelFrom, shown);
    table.levelTo = std::max(table.levelTo, shown);
    // There may be no table view. The new range is stored by then, and only the redraw is left
    // out.
    if (TableViewReactions* view = m_frame->GetTableView())
        view->RefreshTable();
}

// Ids about tournaments.
void ServerMessageHandler::TournamentRow(int id, MessageTokenizer& tok)
{
    StringTable& st = *g_stringTable;
    switch (id) {
    // Gives two lines: that the tournament is ready, then what the user can do. State 1 explains
    // how to register; the other states say that the user is registered already.
    case 23: {
        int state = tok.GetInt();
        Notice("MSG_TOURNAMENT_READY_TO_START");
        Notice(state == 1 ? "MSG_TOURNAMENT_HOW_TO_REGISTER" : "MSG_TOURNAMENT_ALREADY_REGISTERED");
        break;
    }
    // Both ids carry the round and the number of rounds. Only the start of a round, id 26, also
    // plays the sound.
    case 24:
    case 26: {
        int round = tok.GetInt();
        int rounds = tok.GetInt();
        Notice(id == 24 ? "MSG_TOURNAMENT_ROUND_INFO" : "MSG_TOURNAMENT_ROUND_START", Num(round), Num(rounds));
        if (id == 26)
            m_frame->PlayAttentionSound();
        break;
    }
    case 25: {
        int seconds = tok.GetInt();
        Notice("MSG_TOURNAMENT_ROUND_TIME_LEFT", st.MinutesText(seconds));
        break;
    }
    case 27:
        Notice("MSG_TOURNAMENT_START");
        m_frame->RaiseMainWindow();
        break;
    case 28:
        Notice("MSG_TOURNAMENT_END");
        break;
    case 29: {
        wxString name = tok.GetLine();
        int rank = tok.GetInt();
        int participants = tok.GetInt();
        int type = tok.GetInt();
        int score = tok.GetInt();
        wxString scoreText = st.ImpText(type, score, false);
        // An empty name means the result is the user's own. That text also gives the number of
        // participants, which the text about somebody else leaves out.
        if (!name.empty())
            Notice("MSG_TOURNAMENT_RESULT_3RD", name, Num(rank), scoreText);
        else
            Notice("MSG_TOURNAMENT_RESULT_2ND", Num(rank), Num(participants), scoreText);
        break;
    }
    case 30:
        Notice("MSG_TOURNAMENT_BYE");
        break;
    case 31:
        Notice("MSG_TOURNAMENT_RUNNING");
        break;
    case 32:
        Notice("MSG_TOURNAMENT_FINISHED");
        break;
    case 34:
        Notice("MSG_TOURNAMENT_PARTICIPANT");
        break;
    case 35: {
        int seconds = tok.GetInt();
        // The sign tells the direction: 30 is shown as prolonged by 30, -30 as shortened by 30.
        // The value is widened to long long before it is negated, because the lowest int has no
        // positive counterpart in an int.
        if (seconds > 0)
            Notice("MSG_TOURNAMENT_ROUND_PROLONGED", Num(seconds));
        else
            Notice("MSG_TOURNAMENT_ROUND_SHORTENED", wxString::Format("%lld", -static_cast<long long>(seconds)));
        break;
    }
    case 54:
        Notice("MSG_TOURNAMENT_PARTICIPATE_AS_PAIR");
        break;
    case 60:
        UndoRequest(tok);
        break;
    case 62:
        StartsSoon(tok);
        break;
    // Reasons 1 to 3 belong to this id and reasons 4 and 5 to id 64; others give no notice. The
    // name is read in each case, though the text for reason 3 has no use for it.
    case 63: {
        int reason = tok.GetInt();
        wxString name = tok.GetLine();
        if (reason == 1)
            Notice("MSG_TOURNAMENT_AUTOMATCHING_FAILED_ABSENT", name);
        else if (reason == 2)
            Notice("MSG_TOURNAMENT_AUTOMATCHING_FAILED_NO_MATCH", name);
        else if (reason == 3)
            Notice("MSG_TOURNAMENT_AUTOMATCHING_FAILED_EXPIRED");
        break;
    }
    case 64: {
        int reason = tok.GetInt();
        wxString name = tok.GetLine();
        if (reason == 4)
            Notice("MSG_TOURNAMENT_PARTICIPATION_FAILED_ABSENT", name);
        else if (reason == 5)
            Notice("MSG_TOURNAMENT_PARTICIPATION_FAILED_PARTNER_ABSENT", name);
        break;
    }
    case 65: {
        wxString partner = tok.GetName();
        Notice("MSG_TOURNAMENT_AUTOMATCHING_SUCCESS", partner);
        break;
    }
    case 67:
        Notice("MSG_TOURNAMENT_UNDO_NOT_ALLOWED_DURING_PLAY");
        break;
    case 68: {
        int tournament = tok.GetInt();
        // The callback captures this pointer by value and not the handler, so answering the box
        // depends only on the frame still being there.
        MainWindowReactions* frame = m_frame;
        ServerBox box = Box(T("MSG_TOURNAMENT_PARTICIPATIONPOINTS_INSUFFICIENT"), kButtonsYesNoQuestion,
                            "system 68 " + Num(tournament), [frame](int answer) {
                                if (answer != kAnswerYes)
                                    return;
                                // The address is built when the user answers, from the settings as
                                // they are then. It is checked before it is followed, and an
                                // address that fails the check is only logged.
                                const wxString page = GetConfig()->WebBase + "show.php?page=participationpoints";
                                if (IsOpenableWebAddress(page))
                                    frame->FollowHyperlink(page);
                                else
                                    CorePrint(wxString::Format("Refused to open the address '%s'", page));
                            });
        box.tournamentId = tournament;
        m_frame->ShowServerBox(box);
        break;
    }
    case 74:
        Notice("MSG_TOURNAMENT_ROUND_BOARDS_FINISHED");
        break;
    case 75:
    // The two ids differ only in their text. The key holds both the id and the tournament, for
    // example "system 75 12", so boxes about different tournaments stay apart.
    case 76: {
        int tournament = tok.GetInt();
        ServerBox box =
            Box(T(id == 75 ? "MSG_TOURNAMENT_AUTOMATCH_USER_DISABLED" : "MSG_TOURNAMENT_NOT_QUALIFIED_TO_PARTICIPATE"),
                kButtonOk, wxString::Format("system %d %d", id, tournament));
        box.tournamentId = tournament;
        m_frame->ShowServerBox(box);
        break;
    }
    }
}

// Id 60: a player asked for an undo in a tournament; the director is called.
void ServerMessageHandler::UndoRequest(MessageTokenizer& tok)
{
    // Not used, but it stands in front of the table and the player.
    tok.GetInt();
    wxString table = tok.GetName();
    wxString player = tok.GetName();
    wxString subject = player;
    // A director hears the sound and is told where to go: the player, the word for "at" in lower
    // case, and the table. Others see only the player's name.
    if (OwnUser().isTournamentDirector) {
        m_frame->PlayAttentionSound();
        subject = wxString::Format("%s %s %s", player, T("STR_AT").Lower(), table);
    }
    wxString text = T("MSG_TOURNAMENT_UNDO_REQUEST");
    // Filled in here because the same text may end up in a box, which takes a finished text and no
    // arguments.
    ReplaceArgs(text, subject);
    // The one who asked, and anybody not in a player's seat, gets a line in the message window.
    // Only the other players get a box. It has no callback, as there is nothing to decide.
    if (IsOwn(player) || !OwnUser().seat.isPlayer())
        m_frame->DisplayMessage(MESSAGE_MODE_NOTICE, text);
    else
        m_frame->ShowServerBox(Box(text, kButtonsOkInformation, wxString()));
}

// Id 62: the tournament starts soon; a user who is not playing may go to it at once.
void ServerMessageHandler::StartsSoon(MessageTokenizer& tok)
{
    StringTable& st = *g_stringTable;
    int activity = tok.GetInt();
    wxString name = tok.GetLine();
    int seconds = tok.GetInt();
    const wxString minutes = st.MinutesText(seconds);
    // Chooses among three forms. At 120 seconds a user who is not playing gets the question, while
    // a player gets the warning as a notice. At 300 seconds everyone gets that warning, and at 900
    // seconds the alert.
    if (seconds <= 150 && !OwnUser().seat.isPlayer()) {
        m_frame->PlayAttentionSound();
        wxString question = T("MSG_TOURNAMENT_START_WARNING");
        ReplaceArgs(question, name, minutes);
        question += "\n\n" + T("MSG_TOURNAMENT_MOVE_TO_TOURNAMENT");
        MainWindowReactions* frame = m_frame;
        // Kept with its placeholders open for the callback, which passes the name and the minutes
        // along if the user declines. The strings are copied into the callback because this method
        // has returned by then, and the minutes stay those of the message's arrival.
        const wxString notice = T("MSG_TOURNAMENT_START_WARNING");
        m_frame->ShowServerBox(Box(question, kButtonsYesNoQuestion, "system 62 " + Num(activity),
                                   [frame, activity, notice, name, minutes](int answer) {
                                       if (answer == kAnswerYes)
                                           frame->ChangeActivity(activity, 1);
                                       else
                                           frame->DisplayMessage(MESSAGE_MODE_NOTICE, notice, name, minutes);
                                   }));
    } else if (seconds > 600) {
        Notice("MSG_TOURNAMENT_START_ALERT", name, minutes);
    } else {
        Notice("MSG_TOURNAMENT_START_WARNING", name, minutes);
    }
}

// Ids about team matches, the quick-match competition and vugraph relays.
void ServerMessageHandler::TeamsRow(int id, MessageTokenizer& tok)
{
    StringTable& st = *g_stringTable;
    switch (id) {
    case 11:
        Notice("MSG_TEAMS_INSUFFICIENT_USERS");
        break;
    case 12:
        Notice("MSG_TEAMS_SUFFICIENT_USERS");
        Notice("MSG_TEAMS_READY_TO_START");
        m_frame->PlayAttentionSound();
        break;
    // All six fields are read in either case. The final result shows the victory points, the one
    // at half-time shows the boards text in their place.
    case 13: {
        int final = tok.GetInt();
        int impsNS = tok.GetInt();
        int impsEW = tok.GetInt();
        int vpNS = tok.GetInt();
        int vpEW = tok.GetInt();
        wxString boards = tok.GetLine();
        // Widened before the subtraction so that two extreme values cannot overflow an int. The
        // sign is kept: 20 against 35 gives -15.
        const wxString diff = wxString::Format("%lld", static_cast<long long>(impsNS) - impsEW);
        if (final != 0)
            Notice("MSG_TEAMS_RESULT", Num(impsNS), Num(impsEW), diff, Num(vpNS), Num(vpEW));
        else
            Notice("MSG_TEAMS_RESULT_HALFWAY", Num(impsNS), Num(impsEW), diff, boards);
        break;
    }
    case 18: {
        int before = tok.GetInt();
        int after = tok.GetInt();
        Notice("MSG_TEAMS_MATCH_SHORTENED", Num(before), Num(after));
        break;
    }
    case 50: {
        wxString name = tok.GetName();
        int commentator = tok.GetInt();
        const bool own = IsOwn(name);
        if (commentator == 1)
            own ? Notice("MSG_VUGRAPH_COMMENTATOR_YES_2ND") : Notice("MSG_VUGRAPH_COMMENTATOR_YES_3RD", name);
        else
            own ? Notice("MSG_VUGRAPH_COMMENTATOR_NO_2ND") : Notice("MSG_VUGRAPH_COMMENTATOR_NO_3RD", name);
        break;
    }
    // A value other than 0 means waiting at the end of the match, 0 means waiting at half-time.
    case 51:
        Notice(tok.GetInt() != 0 ? "MSG_TEAMS_WAIT_FOR_OTHER_TABLE_ENDOFMATCH"
                                 : "MSG_TEAMS_WAIT_FOR_OTHER_TABLE_HALFWAY");
        break;
    case 52: {
        wxString host = tok.GetName();
        Notice("MSG_TEAMS_TEAMS_READY_FOR_SECOND_HALF", host);
        // The host gets a second line, because the next step is his.
        if (IsOwn(host))
            Notice("MSG_TEAMS_READY_TO_START");
        break;
    }
    case 72:
        VugraphBoardResult(tok);
        break;
    case 77: {
        int seconds = tok.GetInt();
        wxString name = tok.GetName();
        // The user's own time-out is shown as a warning and asks for attention, with a flag that
        // is true when either of the two beep settings is on. For other players a plain notice is
        // enough.
        if (IsOwn(name)) {
            m_frame->DisplayMessage(MESSAGE_MODE_WARNING, T("MSG_CAROUSEL_TIMEOUT_WARNING"), st.TimeSpanText(seconds));
            m_frame->RequestAttention(GetConfig()->Beep0 || GetConfig()->Beep1);
        } else {
            Notice("MSG_CAROUSEL_TIMEOUT_WARNING_OTHER_PLAYERS", name, st.TimeSpanText(seconds));
        }
        break;
    }
    // The key leaves out the duration, so a repeat with less time remaining still counts as the
    // same box.
    case 78:
    case 79: {
        int seconds = tok.GetInt();
        wxString text = T(id == 78 ? "MSG_CAROUSEL_TIMEOUT_BAN" : "MSG_CAROUSEL_REGISTRATION_BAN");
        ReplaceArgs(text, st.TimeSpanText(seconds));
        m_frame->ShowServerBox(Box(text, kButtonOk, wxString::Format("system %d", id)));
        break;
    }
    case 83:
        Notice("MSG_CAROUSEL_PARTNER_CAUSED_ARTIFICIAL_SCORE");
        break;
    case 86:
        Notice("MSG_CAROUSEL_MATCHPOINTS_INSTEAD_OF_BUTLER");
        break;
    case 87:
        Notice("MSG_CAROUSEL_BUTLER_SCHEDULING_STARTED");
        break;
    case 88:
        Notice("MSG_CAROUSEL_BUTLER_SCHEDULING_ENDED");
        break;
    case 92: {
        int changed = tok.GetInt();
        int type = tok.GetInt();
        const wxString scoring = st.ScoringTypeText(type).Lower();
        // A change of scoring is shown in the private mode, the scoring at the start as an
        // ordinary notice.
        if (changed != 0)
            m_frame->DisplayMessage(MESSAGE_MODE_PRIVATE,
                                    st.TranslateArgs("MSG_CAROUSEL_SCORINGMETHOD_CHANGED", scoring));
        else
            m_frame->DisplayMessage(MESSAGE_MODE_NOTICE,
                                    st.TranslateArgs("MSG_CAROUSEL_SCORINGMETHOD_STARTED", scoring));
        break;
    }
    }
}

// Id 72: the result of a relayed board in both rooms, with the IMPs when both are known.
void ServerMessageHandler::VugraphBoardResult(MessageTokenizer& tok)
{
    StringTable& st = *g_stringTable;
    int boardId = tok.GetInt();
    // A board the game does not hold ends the method before the IMPs are read.
    CBoard* board = GetGame().FindBoard(boardId);
    if (!board)
        return;
    int imps = tok.GetInt();
    // The unflagged history is taken as the open room and the flagged one as the closed room.
    // Either can be null while that room has no result.
    History* open = board->FirstUnflaggedHistory();
    History* closed = board->FirstFlaggedHistory();
    wxString text;
    if (open)
        text += wxString::Format("%s: %s %s", T("STR_OPEN"), st.ChairText(open->declarer),
                                 st.BoardResultText(*open, 0, false));
    if (closed) {
        if (!text.empty())
            text += ", ";
        text += wxString::Format("%s: %s %s", T("STR_CLOSED"), st.ChairText(closed->declarer),
                                 st.BoardResultText(*closed, 0, false));
        // The IMPs compare the two rooms, so they are added only when both results are there. The
        // line then ends like " = 5 IMPs", with the translated word.
        if (open)
            text += wxString::Format(" = %d %s", imps, T("STR_IMPS"));
    }
    // With no result from either room there is nothing to show, so no notice appears.
    if (!text.empty())
        Notice("MSG_VUGRAPH_BOARD_RESULT", Num(board->number), text);
}
