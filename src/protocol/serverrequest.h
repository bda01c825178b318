// The receiving half of the protocol: reads the server's bytes into the receive buffer, cuts out
// every complete message with the tokenizer and passes it to the handler of its code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <wx/string.h>

#include "model/chair.h"
#include "protocol/clock.h"
#include "protocol/messagetokenizer.h"
#include "protocol/server.h"

class wxSocketBase;
class CBoard;
class Carousel;
class Competition;
class Table;
class Tournament;
class CoreObjects;
class MainWindowReactions;
class ServerMessageHandler;
class UserLeaveOpinionHandler;

// Where HandleData reads new bytes from: the server socket, or a test's stream.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Reads at most max bytes into the buffer; returns the number read (0 when none).
    virtual size_t ReadBytes(char* into, size_t max) = 0;
};

class ServerRequest : public Server
{
public:
    static constexpr size_t RECEIVE_BUFFER_BYTES = 240000;
    // The refusal code the client gives a log-in reply that names no user (the server's codes are
    // positive).
    static constexpr int LOGIN_WITHOUT_NAME = -1;
    // A pass hands back to the event loop after this many messages or this long; the messages
    // behind follow on the next pass.
    static constexpr int MAX_MESSAGES_PER_CALL = 1000;
    static constexpr int32_t PASS_BUDGET_MS = 50;

    // Takes ownership of the leave-opinion handler (may be null).
    ServerRequest(CoreObjects& core, MainWindowReactions& frame, UserLeaveOpinionHandler* leaveOpinionHandler);
    ~ServerRequest() override;
    ServerRequest(const ServerRequest&) = delete;
    ServerRequest& operator=(const ServerRequest&) = delete;

    // Reads new bytes when a source is given, then dispatches the complete messages held.
    void HandleData(ByteSource* source);
    void HandleData(wxSocketBase* socket);
    void HandleData(std::nullptr_t) { HandleData(static_cast<ByteSource*>(nullptr)); }
    void Dispatch();
    void Reset();
    int32_t GetIdleTime() const;

    // True when the held bytes contain a whole message (an end byte).
    bool HasCompleteMessage() const;
    // How many messages other than acknowledgements have been dispatched: those may change what
    // the windows show, an acknowledgement only ends a wait.
    uint64_t GetMessagesDispatched() const { return m_messagesDispatched; }
    size_t GetByteCount() const { return m_count; }

    // True when a number from the server lies in low..high; otherwise logs the field and the message
    // it came in and returns false, so that the handler drops or clamps it.
    static bool InRange(int value, int low, int high, const char* field, const char* where);

    static wxString FormatData(const wxString& format, const char* buffer, size_t count);
    static wxString FormatBailoutReport(const wxString& format, size_t consumed, uint32_t status, const char* buffer,
                                        size_t count);

    MessageTokenizer& GetTokenizer() { return m_tokenizer; }
    Competition& GetCompetition(int kind) { return kind == 1 ? *m_competition1 : *m_competition2; }
    Carousel& GetCarousel() { return *m_carousel; }
    UserLeaveOpinionHandler* GetUserLeaveOpinionHandler() { return m_leaveOpinionHandler.get(); }
    CoreObjects& GetCore() { return m_core; }
    // The parameters of the user's table (the table view's controller), or a reset table when
    // there is no table view.
    Table& CurrentTable();

    // Handlers, one per incoming message, named after it.
    void Ack();
    void Bid();
    void Chat();
    void Error();
    void Login();
    void NewBoard();
    void PlayCard();
    void ShowHand();
    void Undo();
    void UpdateGame();
    void ViewTableUsers();
    void ViewTables();
    void Claim();
    void ClaimResponse();
    void UserMovement();
    void EndOfGame();
    void IdentityGet();
    void Logout();
    void Abort();
    void TableScore();
    void ResetScore();
    void LevelUpdate();
    void SearchUser();
    void HistoryResult();
    void OpenUrl();
    void Config();
    void TableParameters();
    void Timer();
    void TournamentStatus();
    void TournamentParticipate();
    void TournamentParameters();
    void UserParameters();
    void ActivityList();
    void Debug();
    void BoardResult();
    void UserTableParameters();
    void TournamentRegistrationState();
    void ActivityReconnectFinished();
    void ActivityChangeStart();
    void ActivityChangeEnd();
    void TournamentInfo();
    void TournamentParticipantList();
    void BoardErase();
    void HistoryErase();
    void MatchCarryoverSet();
    void UserName();
    void TableParametersUpdate();
    void TableParametersErase();
    void ServerVersion();
    void Contacts();
    void TeamNames();
    void CarouselAvailable();
    void CarouselPlayState();
    void CarouselRegistrationState();
    void CarouselUserSettings();
    void TableParameterList();
    void ViewTablesUpdate();
    void CompetitionResult();
    void CompetitionEvaluation();
    void UserLeaveOpinion();
    void FollowPlayer();
    void HistoryByPlayername();
    void TournamentPartnershipRequest();
    void TournamentPartnershipResponse();
    void ConventionCard();
    void ConventionCardList();
    void Vote();
    void VoteCancel();
    void CarouselTablePlayers();
    void VoteVerdict();
    void PlayPause();
    void UndoMoves();

private:
    // The seven leading fields of CMD_NEW_BOARD and CMD_UPDATE_GAME.
    struct BoardFields {
        int seat = 0;
        int id = 0;
        int scoring = 0;
        int number = 0;
        wxString deal;
        int dealer = 0;
        int vulnerability = 0;
    };
    BoardFields ReadBoardFields();
    bool StartBoard(const BoardFields& fields, const char* where);
    // A notice: the key's text in the message area with its arguments.
    void Notice(const char* key, const wxString& a1 = wxString(), const wxString& a2 = wxString());
    bool IsCurrentTable(const wxString& name);
    void LeftTableLine(bool own, const wxString& name, const wxString& from, int cause);
    void AfterTableParameters(const wxString& oldHost, const wxString& oldLabel);
    Tournament& TournamentOf(int id);
    Tournament* CurrentTournament();
    bool ResultsCarryRoom() const;
    void TournamentPartnership(bool request);
    CBoard* ResultBoard(int id);
    Competition* CompetitionOf(int kind);
    bool ReadKey(int& value);
    Chair ReadDeclarer(const char* where);
    int ReadTricks(const char* where);

    void Consume(size_t bytes);
    void DropHeldBytes();
    bool SkipToMessageEnd();
    void ReportFault(size_t consumed, uint32_t status, const char* message, size_t count);
    void ScheduleRest();

    CoreObjects& m_core;
    MainWindowReactions& m_frame;
    std::unique_ptr<Competition> m_competition1;
    std::unique_ptr<Competition> m_competition2;
    std::unique_ptr<ServerMessageHandler> m_systemMessageHandler;
    std::unique_ptr<UserLeaveOpinionHandler> m_leaveOpinionHandler;
    // The held bytes are m_count bytes from m_start; one byte of room stays for a zero byte.
    std::unique_ptr<char[]> m_buffer;
    size_t m_start = 0;
    size_t m_count = 0;
    StopWatch m_idleWatch;
    bool m_received = false;
    // The rest of an overlong message, up to its end byte, is still to be thrown away.
    bool m_skipToEnd = false;
    // A read found the buffer full: the socket is read again once there is room.
    bool m_readStarved = false;
    // This connection has had its fault report.
    bool m_faultReported = false;
    uint64_t m_messagesDispatched = 0;
    MessageTokenizer m_tokenizer;
    std::unique_ptr<Carousel> m_carousel;

    static int s_reentry;
};

// Reads one key=value; field of a server reply text. The key matches only at the start of the
// text or right after a semicolon.
bool GetReplyField(const wxString& reply, const wxString& key, wxString& value);
// The same, the value read as a whole decimal number.
bool GetReplyFieldLong(const wxString& reply, const wxString& key, long& value);
