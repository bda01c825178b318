/*
 * Takes the server's bytes from a socket into one receive buffer, cuts them into messages and
 * calls the handler that belongs to each command code. HandleData reads, then lets the tokenizer
 * parse and Dispatch handle one message after another, until the bytes, the pass's budget or the
 * permission to handle input runs out; ScheduleRest then asks for another pass if one is needed.
 * m_start and m_count mark the bytes still held and have to change together. Handlers can cause
 * HandleData to be called again, so little may be assumed about the buffer after a dispatch. Reset
 * has to come between two connections.
 */
#include "protocol/serverrequest.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include <wx/socket.h>
#include <wx/strconv.h>

#include "model/carousel.h"
#include "model/collection.h"
#include "model/competition.h"
#include "model/game.h"
#include "model/table.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/messages.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "protocol/servercommand.h"
#include "protocol/servermessagehandler.h"
#include "protocol/votes.h"
#include "settings/errors.h"

// Static, so it counts the HandleData calls under way over all objects of this class.
int ServerRequest::s_reentry = 0;

namespace {

// Takes the re-entry counter down again on every way out of HandleData.
struct ReentryGuard {
    int& counter;
    ~ReentryGuard() { --counter; }
};

// Lets the receive loop read a wxWidgets socket through the ByteSource interface. It does not own
// the socket and lives only as long as one HandleData call.
class SocketSource : public ByteSource
{
public:
    explicit SocketSource(wxSocketBase* socket) : m_socket(socket) {}
    size_t ReadBytes(char* into, size_t max) override
    {
        // With no room left the socket is not touched, and its bytes wait there for a later read.
        if (!m_socket || max == 0)
            return 0;
        m_socket->Read(into, static_cast<wxUint32>(max));
        return m_socket->LastCount();
    }

private:
    wxSocketBase* m_socket;
};

// How much of a dropped message a log line shows, and the report to the server's log with its
// heading.
constexpr size_t kLoggedBytes = 2000;
constexpr size_t kReportedBytes = 1800;

// Not handed to a printf function: FormatBailoutReport replaces the placeholders one by one, from
// left to right. Their order must stay as it is: consumed bytes, status, data.
const char kBailoutFormat[] =
    "Client has performed bailout of data handling loop!\nLast cmd_size: %d\nLast error: %d\nDumping buffer:\n%s\n";

// The bytes as the report shows them: the member's password masked wherever it stands, then cut to
// at most `limit` bytes without splitting a character.
std::string ReportedBytes(const char* bytes, size_t count, size_t limit)
{
    std::string data(bytes, count);
    const CConfig* config = GetConfig();
    // An empty password has to be skipped: it would be found at every position, and the loop would
    // go on inserting stars without end.
    if (config && !config->CurrentAccount.password.empty()) {
        const wxScopedCharBuffer utf8 = config->CurrentAccount.password.utf8_str();
        const std::string password(utf8.data(), utf8.length());
        // The search goes on behind the eight stars just written, so a password that itself
        // consists of stars is not found in them again.
        for (size_t at = data.find(password); at != std::string::npos; at = data.find(password, at + 8))
            data.replace(at, password.size(), "********");
    }
    // Cutting comes after masking. The other way round, the cut could leave the first half of a
    // password at the end, which the search would not recognise.
    if (data.size() > limit) {
        size_t cut = limit;
        // In UTF-8 the bytes of the form 10xxxxxx continue a character. If byte 1800 is the second
        // byte of one, the cut moves to 1799 and the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80)
            --cut;
        data.resize(cut);
    }
    return data;
}

} // namespace

// The buffer has one byte more than is ever filled, for the closing zero. The message handler gets
// this object while it is still being built, which works because its constructor only stores the
// pointer.
ServerRequest::ServerRequest(CoreObjects& core, MainWindowReactions& frame,
                             UserLeaveOpinionHandler* leaveOpinionHandler)
    : m_core(core), m_frame(frame), m_competition1(new Competition(1)), m_competition2(new Competition(2)),
      m_systemMessageHandler(new ServerMessageHandler(this, &frame)), m_leaveOpinionHandler(leaveOpinionHandler),
      m_buffer(new char[RECEIVE_BUFFER_BYTES + 1]), m_carousel(new Carousel())
{
    m_buffer[0] = 0;
}

ServerRequest::~ServerRequest() = default;

void ServerRequest::HandleData(wxSocketBase* socket)
{
    // Without a socket the pass works on the bytes already held. The cast is needed to choose the
    // overload, as a bare nullptr would fit both.
    if (!socket) {
        HandleData(static_cast<ByteSource*>(nullptr));
        return;
    }
    SocketSource source(socket);
    HandleData(&source);
}

// The caller must not pass more than m_count, since the count is unsigned and would wrap. Once the
// buffer is empty the start goes back to 0, so the next read has the full room without moving
// anything.
void ServerRequest::Consume(size_t bytes)
{
    m_start += bytes;
    m_count -= bytes;
    if (m_count == 0)
        m_start = 0;
}

void ServerRequest::DropHeldBytes()
{
    m_start = m_count = 0;
    m_buffer[0] = 0;
}

// Looks only for an end byte and does not parse, so it is also true for bytes that turn out to be
// empty or unreadable.
bool ServerRequest::HasCompleteMessage() const
{
    return m_count != 0 && std::memchr(m_buffer.get() + m_start, MESSAGE_END, m_count) != nullptr;
}

// One pass of the receive loop. A null source means that nothing is read and only the held bytes
// are handled.
void ServerRequest::HandleData(ByteSource* source)
{
    ++s_reentry;
    ReentryGuard guard{s_reentry};

    if (source) {
        // Moves the held bytes to the front so that the free room is in one piece: with a start of
        // 300 and a count of 50, bytes 300 to 349 go to 0 to 49. A nested call can do this too, so
        // the loop below takes m_start afresh for each message.
        if (m_start != 0) {
            std::memmove(m_buffer.get(), m_buffer.get() + m_start, m_count);
            m_start = 0;
        }
        const size_t room = RECEIVE_BUFFER_BYTES - m_count;
        size_t read = source->ReadBytes(m_buffer.get() + m_count, room);
        // Keeps m_count within the buffer even if a source reports more than it was allowed to
        // write.
        if (read > room)
            read = room;
        m_count += read;
        // With the buffer full the server is waiting for us, not we for it.
        m_readStarved = room == 0;
        // Restarts the idle clock when bytes came or the buffer was full. The first read after
        // Reset starts it too, even when it brought nothing, so that a silent new connection
        // counts as idle from that moment.
        if (read != 0 || room == 0 || !m_received) {
            m_received = true;
            m_idleWatch.Start();
        }
    }
    // Closes the held bytes with a zero. With a full buffer this is the extra byte that the
    // constructor allocated.
    m_buffer[m_start + m_count] = 0;

    if (s_reentry >= 5) {
        s_reentry = 1;
    } else if (s_reentry >= 2) {
        CorePrint("HandleData is called 'recursively'. Just storing data, original call will handle it.");
        // The bytes are stored by now. The outer call's handler may still be reading its fields
        // from the shared tokenizer, so this call must not parse another message over them.
        return;
    }

    int handled = 0;
    size_t consumed = 0;
    uint32_t status = MessageTokenizer::STATUS_READY;
    const StopWatch pass;
    while (m_count != 0) {
        // Tested before every message, because the handler of the previous one may have started
        // the hold. The bytes stay where they are, and no pass is scheduled while input is held.
        if (m_frame.IsInputHeld())
            return;
        if (m_skipToEnd && !SkipToMessageEnd())
            return;
        // Skipping may have used up everything that was held.
        if (m_count == 0)
            break;
        // A pass that reaches its message count or its time hands back to the event loop: the rest
        // follows on the pass scheduled below, in the same order. Nothing is lost, nothing to report.
        if (handled >= MAX_MESSAGES_PER_CALL || (handled > 0 && pass.Time() >= PASS_BUDGET_MS))
            break;
        // Taken before Consume moves the start, so that the error branch below can still show the
        // bytes that were parsed.
        const char* message = m_buffer.get() + m_start;
        consumed = m_tokenizer.Parse(message, m_count);
        // The message leaves the buffer before it is handled. If its handler throws or causes a
        // nested call, the same message does not come up a second time.
        Consume(consumed);
        status = m_tokenizer.GetStatus();
        // Noted before the dispatch, because a nested call may add bytes that were not there when
        // this message was cut out.
        const bool bytesBehind = m_count != 0;

        switch (status) {
        case MessageTokenizer::STATUS_READY:
            try {
                Dispatch();
            } catch (...) {
                // The socket handler reports the exception itself; the messages behind it still come.
                const wxString text = m_tokenizer.GetText();
                const wxScopedCharBuffer utf8 = text.utf8_str();
                ReportFault(consumed, status, utf8.data(), utf8.length());
                // The exception skips the end of this method, so the next pass has to be asked for
                // here.
                ScheduleRest();
                throw;
            }
            break;
        case MessageTokenizer::STATUS_INCOMPLETE:
            if (m_buffer[m_start] == MESSAGE_END) {
                // End bytes with no message in front of them.
                size_t empty = 1;
                // Counts the whole run of end bytes, so that three in a row give one log line and
                // are dropped together. The round does not count as a handled message.
                while (empty < m_count && m_buffer[m_start + empty] == MESSAGE_END)
                    ++empty;
                CorePrint(wxString::Format("Empty message dropped (%d end bytes)", int(empty)));
                Consume(empty);
                continue;
            }
            if (m_count > MessageTokenizer::MAX_MESSAGE_BYTES) {
                // Longer than any message can be: thrown away up to its end byte, which is still to come.
                CorePrint(FormatData("Receive buffer full without a message end (data='%s')", m_buffer.get() + m_start,
                                     std::min<size_t>(m_count, kLoggedBytes)));
                ReportFault(consumed, status, m_buffer.get() + m_start, m_count);
                DropHeldBytes();
                // Stays set after this call returns, since the next reads bring the rest of the
                // same message.
                m_skipToEnd = true;
            }
            break;
        case MessageTokenizer::STATUS_OUT_OF_BUFFER:
            // The overlong message is thrown away up to its end byte; the messages behind it stay.
            CorePrint(FormatData("Out of buffer (data='%s')", m_buffer.get() + m_start,
                                 std::min<size_t>(m_count, kLoggedBytes)));
            ReportFault(consumed, status, m_buffer.get() + m_start, m_count);
            // The next round throws away the rest of this message and then goes on with whatever
            // is held behind it.
            m_skipToEnd = true;
            continue;
        default:
            CorePrint(FormatData("R Error converting from ISO or UTF8 (data='%s')", m_buffer.get() + m_start,
                                 std::min<size_t>(m_count, kLoggedBytes)));
            // Reports the parsed bytes from their old place, as they lie in front of m_start by
            // now.
            ReportFault(consumed, status, message, consumed);
            break;
        }

        // The rest of the message has to come from the socket, so the bytes wait for the next
        // read.
        if (status == MessageTokenizer::STATUS_INCOMPLETE)
            break;
        // A message that could not be converted counts towards the limit as well.
        ++handled;
        // What a nested call stored meanwhile gets a pass of its own.
        if (!bytesBehind)
            break;
    }

    ScheduleRest();
}

// Messages that a nested call stored, or that wait behind the pass's budget, get a pass of their
// own; so does the socket when a read found no room.
void ServerRequest::ScheduleRest()
{
    // A read that found no room is worth repeating only once there is room again, hence the second
    // test on m_count. While input is held nothing is scheduled.
    if (!m_frame.IsInputHeld() && (HasCompleteMessage() || (m_readStarved && m_count < RECEIVE_BUFFER_BYTES))) {
        // Cleared so that one read without room leads to one extra pass. The next read sets it
        // again if the buffer is still full.
        m_readStarved = false;
        m_frame.ScheduleHandleData();
    }
}

// Throws away the held bytes up to and including the next end byte; false when none is held yet.
bool ServerRequest::SkipToMessageEnd()
{
    const void* end = std::memchr(m_buffer.get() + m_start, MESSAGE_END, m_count);
    if (!end) {
        // m_skipToEnd stays true here, so the bytes of the next read are searched as well.
        DropHeldBytes();
        return false;
    }
    // The added 1 takes the end byte along: if it stands 10 bytes behind the start, 11 bytes go.
    Consume(static_cast<const char*>(end) - (m_buffer.get() + m_start) + 1);
    m_skipToEnd = false;
    return true;
}

// A message that could not be cut out, read or handled: the report to the server's log and the
// notice that information may be lost, once per connection (a broken stream must not flood either).
void ServerRequest::ReportFault(size_t consumed, uint32_t status, const char* message, size_t count)
{
    if (m_faultReported)
        return;
    // Set before anything is sent, so a fault during the report itself cannot start another one.
    // Reset clears it for the next connection.
    m_faultReported = true;
    const std::string dump = ReportedBytes(message, count, kReportedBytes);
    SendErrorToServer(FormatBailoutReport(kBailoutFormat, consumed, status, dump.data(), dump.size()));
    // Without a string table the report still goes out, but there is no notice.
    if (g_stringTable)
        m_frame.DisplayMessage(MESSAGE_MODE_NOTICE, g_stringTable->Translate("MSG_RECEIVE_FAULT"));
}

// Puts the data in place of the first "%s" by hand, so percent signs inside the data have no
// effect. A format without "%s" comes back unchanged.
wxString ServerRequest::FormatData(const wxString& format, const char* buffer, size_t count)
{
    const size_t at = format.find("%s");
    if (at == wxString::npos)
        return format;
    // Bytes from 1 to 127 read the same in every locale: those are widened as they are, anything
    // else goes through the locale's conversion.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(buffer);
    // A zero byte does not count as plain text here, so data that contains one takes the way
    // through the conversion.
    const bool ascii = std::all_of(bytes, bytes + count, [](unsigned char c) { return c >= 1 && c <= 127; });
    wxString result;
    if (!ascii) {
        const wxString data(buffer, wxConvLibc, count);
        result.reserve(format.length() + data.length());
        result.append(format, 0, at);
        result += data;
    } else {
        result.reserve(format.length() + count);
        result.append(format, 0, at);
        // Widens the bytes in blocks through a fixed array: 10000 bytes are appended as 4096, 4096
        // and 1808.
        wchar_t wide[4096];
        for (size_t done = 0; done < count;) {
            const size_t n = std::min(count - done, sizeof wide / sizeof wide[0]);
            std::copy(bytes + done, bytes + done + n, wide);
            result.append(wide, n);
            done += n;
        }
    }
    result.append(format, at + 2, wxString::npos);
    return result;
}

// Each Replace changes only the first "%d" it finds, so the first call fills in the consumed bytes
// and the second the status. The data goes in last, because a "%d" inside it would otherwise be
// taken for a placeholder.
wxString ServerRequest::FormatBailoutReport(const wxString& format, size_t consumed, uint32_t status,
                                            const char* buffer, size_t count)
{
    wxString result = format;
    result.Replace("%d", wxString::Format("%d", int(consumed)), false);
    result.Replace("%d", wxString::Format("%d", int(status)), false);
    return FormatData(result, buffer, count);
}

// Handles the one message that the tokenizer holds. The handlers read its fields from m_tokenizer
// in the order in which they were sent, and a new command needs a case here to have any effect.
void ServerRequest::Dispatch()
{
    MessageTokenizer& t = m_tokenizer;
    const int32_t code = t.GetCode();
    // Acknowledgements are neither counted nor logged.
    if (code != CMD_ACK)
        ++m_messagesDispatched;
    if (code != CMD_ACK && m_core.IsDebug())
        CorePrint(wxString::Format("R %s: %s", CommandName(code), t.GetText()));
    // While the user is offline only the log-in reply and the configuration get through. Other
    // messages are dropped, although they have been counted and logged above.
    if (m_core.GetOwnUser().locationState == LOCATION_OFFLINE && code != CMD_LOGIN && code != CMD_CONFIG)
        return;

    switch (code) {
    case CMD_ACK:
        Ack();
        break;
    case CMD_BID:
        Bid();
        break;
    case CMD_CHAT:
        Chat();
        break;
    case CMD_ERROR:
        Error();
        break;
    case CMD_LOGIN:
        Login();
        break;
    case CMD_NEW_BOARD:
        NewBoard();
        break;
    case CMD_PLAY_CARD:
        PlayCard();
        break;
    case CMD_SHOW_HAND:
        ShowHand();
        break;
    case CMD_UNDO:
        Undo();
        break;
    case CMD_UPDATE_GAME:
        UpdateGame();
        break;
    case CMD_VIEW_TABLE_USERS:
        ViewTableUsers();
        break;
    case CMD_VIEW_TABLES:
        ViewTables();
        break;
    case CMD_SYSTEM_MESSAGE:
        m_systemMessageHandler->ServerMessage(t);
        break;
    case CMD_CLAIM:
        Claim();
        break;
    case CMD_CLAIM_RESPONSE:
        ClaimResponse();
        break;
    case CMD_USER_MOVEMENT:
        UserMovement();
        break;
    case CMD_END_OF_GAME:
        EndOfGame();
        break;
    case CMD_IDENTITY_GET:
        IdentityGet();
        break;
    case CMD_LOGOUT:
        Logout();
        break;
    case CMD_ABORT:
        Abort();
        break;
    case CMD_TABLE_SCORE:
        TableScore();
        break;
    case CMD_RESET_SCORE:
        ResetScore();
        break;
    case CMD_LEVEL_UPDATE:
        LevelUpdate();
        break;
    case CMD_SEARCH_USER:
        SearchUser();
        break;
    case CMD_HISTORY_RESULT:
        HistoryResult();
        break;
    case CMD_OPEN_URL:
        OpenUrl();
        break;
    case CMD_CONFIG:
        Config();
        break;
    case CMD_TABLE_PARAMETERS:
        TableParameters();
        break;
    case CMD_TIMER:
        Timer();
        break;
    case CMD_TOURNAMENT_STATUS:
        TournamentStatus();
        break;
    case CMD_TOURNAMENT_PARTICIPATE:
        TournamentParticipate();
        break;
    case CMD_TOURNAMENT_PARAMETERS:
        TournamentParameters();
        break;
    case CMD_USER_PARAMETERS:
        UserParameters();
        break;
    case CMD_ACTIVITY_LIST:
        ActivityList();
        break;
    case SRV_DEBUG:
        Debug();
        break;
    case SRV_BOARD_RESULT:
        BoardResult();
        break;
    case SRV_USER_TABLE_PARAMETERS:
        UserTableParameters();
        break;
    case SRV_TOURNAMENT_REGISTRATION_STATE:
        TournamentRegistrationState();
        break;
    case SRV_ACTIVITY_RECONNECT_FINISHED:
        ActivityReconnectFinished();
        break;
    case SRV_ACTIVITY_CHANGE_START:
        ActivityChangeStart();
        break;
    case SRV_ACTIVITY_CHANGE_END:
        ActivityChangeEnd();
        break;
    case SRV_TOURNAMENT_INFO:
        TournamentInfo();
        break;
    case SRV_TOURNAMENT_PARTICIPANT_LIST:
        TournamentParticipantList();
        break;
    case SRV_BOARD_ERASE:
        BoardErase();
        break;
    case SRV_HISTORY_ERASE:
        HistoryErase();
        break;
    case SRV_MATCH_CARRYOVER_SET:
        MatchCarryoverSet();
        break;
    case SRV_USERNAME:
        UserName();
        break;
    case SRV_TABLE_PARAMETERS_UPDATE:
        TableParametersUpdate();
        break;
    case SRV_TABLE_PARAMETERS_ERASE:
        TableParametersErase();
        break;
    case SRV_SERVER_VERSION:
        ServerVersion();
        break;
    case SRV_CONTACTS:
        Contacts();
        break;
    case SRV_TEAMNAMES:
        TeamNames();
        break;
    case SRV_CAROUSEL_AVAILABLE:
        CarouselAvailable();
        break;
    case SRV_CAROUSEL_PLAY_STATE:
        CarouselPlayState();
        break;
    case SRV_CAROUSEL_REGISTRATION_STATE:
        CarouselRegistrationState();
        break;
    case SRV_CAROUSEL_USER_SETTINGS:
        CarouselUserSettings();
        break;
    case SRV_TABLE_PARAMETERS:
        TableParameterList();
        break;
    case SRV_VIEW_TABLES:
        ViewTablesUpdate();
        break;
    case SRV_COMPETITION_RESULT:
        CompetitionResult();
        break;
    case SRV_COMPETITION_EVALUATION:
        CompetitionEvaluation();
        break;
    case SRV_USER_LEAVE_OPINION:
        UserLeaveOpinion();
        break;
    case SRV_FOLLOW_PLAYER:
        FollowPlayer();
        break;
    case SRV_HISTORY_GET_BY_PLAYERNAME:
        HistoryByPlayername();
        break;
    case SRV_TOURNAMENT_PARTNERSHIP_REQUEST:
        TournamentPartnershipRequest();
        break;
    case SRV_TOURNAMENT_PARTNERSHIP_RESPONSE:
        TournamentPartnershipResponse();
        break;
    case SRV_CONVENTIONCARD:
        ConventionCard();
        break;
    case SRV_CONVENTIONCARD_LIST:
        ConventionCardList();
        break;
    case SRV_VOTE:
        Vote();
        break;
    case SRV_VOTE_CANCEL:
        VoteCancel();
        break;
    case SRV_CAROUSEL_TABLEPLAYERS:
        CarouselTablePlayers();
        break;
    case SRV_VOTE_VERDICT:
        VoteVerdict();
        break;
    case SRV_PLAY_PAUSE:
        PlayPause();
        break;
    case SRV_UNDO:
        UndoMoves();
        break;
    default:
        // Every other code, 1029 and the whole client range included, is dropped.
        break;
    }
}

void ServerRequest::Reset()
{
    // Makes GetIdleTime give 0 until the first read of the next connection starts the clock again.
    m_received = false;
    m_tokenizer.Reset();
    // Bytes of the old connection must not join the first message of the next one.
    DropHeldBytes();
    m_skipToEnd = false;
    m_readStarved = false;
    // Allows one fault report for the next connection.
    m_faultReported = false;
    m_core.GetTables().Reset();
    m_carousel->Reset();
    m_competition1->Reset();
    m_competition2->Reset();
}

// Milliseconds since the server last sent something, or 0 as long as nothing has been read since
// Reset.
int32_t ServerRequest::GetIdleTime() const
{
    // A full buffer (a handler's dialog holds the messages up) means the server has said plenty.
    if (m_count >= RECEIVE_BUFFER_BYTES)
        return 0;
    return m_received ? m_idleWatch.Time() : 0;
}

// ---- Handlers of the receive loop itself ----

void ServerRequest::Ack()
{
    try {
        if (g_serverCommand)
            g_serverCommand->OnAck(m_tokenizer.GetInt());
    } catch (const std::exception& e) {
        Raise("ServerRequest::Ack()", e);
    }
}

void ServerRequest::Login()
{
    try {
        // The tables are emptied whatever the reply says, so a refused log-in clears them too.
        m_core.GetTables().Reset();
        int result = m_tokenizer.GetInt();
        // Results 0 and 4 are followed by name, level, value and text; the others by a single
        // string. Each kind has to be read in its own way.
        if (result == 0 || result == 4) {
            const wxString name = m_tokenizer.GetName();
            const int level = m_tokenizer.GetInt();
            const int value = m_tokenizer.GetInt();
            const wxString text = m_tokenizer.GetLines();
            if (name.empty()) {
                // Logged in as nobody: there is no member to act for, so it is a refusal.
                CorePrint(wxString::Format("Log-in reply %d without a user name: not logged in", result));
                Notice("MSG_CONNECTION_UNSUCCESFUL");
                m_frame.OnLoginRefused(LOGIN_WITHOUT_NAME, text);
                return;
            }
            User& me = m_core.GetOwnUser();
            // The user's data is set before OnLogin runs, so that the frame finds the new member
            // there. A reply without a name has returned by now and leaves the old data unchanged.
            me.loginName = name;
            me.privilegeLevel = level;
            me.loginValue = value;
            m_frame.OnLogin(result, text);
        } else {
            wxString text = m_tokenizer.GetString();
            m_frame.OnLoginRefused(result, text);
        }
    } catch (const std::exception& e) {
        Raise("ServerRequest::Login()", e);
    }
}

// Closes nothing itself; it only turns reconnecting off.
void ServerRequest::Logout()
{
    m_frame.SetReconnectAllowed(false);
}

// Hands over the tokenizer itself, and the frame reads the fields.
void ServerRequest::ViewTables()
{
    m_frame.UpdateTables(m_tokenizer);
}

void ServerRequest::ViewTablesUpdate()
{
    m_frame.UpdateTablesSrv(m_tokenizer);
}

void ServerRequest::ActivityReconnectFinished()
{
    m_frame.EndRecovery();
}

void ServerRequest::EndOfGame()
{
    m_core.GetGame().EndBoard();
}

void ServerRequest::PlayPause()
{
    m_core.GetGame().SetPaused(m_tokenizer.GetBool());
}

void ServerRequest::TableParametersErase()
{
    m_core.GetTables().Remove(m_tokenizer.GetInt());
}

// ---- Reply fields ----

bool GetReplyField(const wxString& reply, const wxString& key, wxString& value)
{
    // An empty key would make the pattern a bare "=", which belongs to no field.
    if (key.empty())
        return false;
    const wxString pattern = key + "=";
    size_t pos = 0;
    while ((pos = reply.find(pattern, pos)) != wxString::npos) {
        // A match counts only at the start of the reply or right behind a semicolon. In
        // "userid=5;id=7;" the key "id" is first found at 4, inside "userid", and passed over; the
        // match at 9 follows a semicolon and gives "7".
        if (pos == 0 || reply[pos - 1] == ';')
            break;
        ++pos;
    }
    if (pos == wxString::npos)
        return false;
    size_t begin = pos + pattern.length();
    // Each field must be closed by a semicolon. For "id=7" without one the result is false and
    // value is left alone, so a reply that was cut off does not yield half a value.
    size_t end = reply.find(';', begin);
    if (end == wxString::npos)
        return false;
    value = reply.substr(begin, end - begin);
    return true;
}

bool GetReplyFieldLong(const wxString& reply, const wxString& key, long& value)
{
    wxString text;
    if (!GetReplyField(reply, key, text) || text.empty())
        return false;
    size_t i = 0;
    // One sign is allowed in front, but a sign with no digits behind it is refused.
    if (text[0] == '-' || text[0] == '+')
        i = 1;
    if (i == text.length())
        return false;
    // Accepts digits only, so " 7" and "0x1F" both fail. ToLong alone would let the leading blank
    // pass; it is left to judge whether the number fits a long.
    for (size_t k = i; k < text.length(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    return text.ToLong(&value);
}
