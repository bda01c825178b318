// The sending half of the protocol: numbers, frames, writes and logs every message to the game
// server, owns the one-command reply gate and builds the body of every command.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "protocol/clock.h"
#include "protocol/server.h"
#include "settings/appservices.h"

class Bid;
class Card;
class Contact;
class Table;
class CoreObjects;
class MainWindowReactions;
struct Vote;

// The names of the two teams of a relayed match.
struct TeamNames {
    wxString homeShortName;
    wxString homeName;
    wxString awayShortName;
    wxString awayName;
};

// Builds a message body field by field. Every text goes through CleanField as it is added, so no
// text can add a field, a record or a message of its own.
class CommandBody
{
public:
    enum FieldKind {
        FIELD_TEXT,  // one line: every control character below 32 is removed
        FIELD_LINES, // several lines: tab and line feed stay, the other characters below 32 go
        FIELD_NAME,  // a name: every control character (below 32, 127, 128 to 159) is removed
    };

    CommandBody& Number(long long value);
    CommandBody& Flag(bool value);
    CommandBody& Text(const wxString& text) { return Add(text, FIELD_TEXT); }
    CommandBody& Lines(const wxString& text) { return Add(text, FIELD_LINES); }
    CommandBody& Name(const wxString& name) { return Add(name, FIELD_NAME); }
    CommandBody& Add(const wxString& text, FieldKind kind);

    const wxString& Get() const { return m_body; }
    operator const wxString&() const { return m_body; }

    // The one place where outgoing texts are cleaned.
    static wxString CleanField(const wxString& text, FieldKind kind);

private:
    void Separate();

    wxString m_body;
    bool m_empty = true;
};

class ServerCommand : public Server, public SystemMessageSink
{
public:
    ServerCommand(CoreObjects& core, MainWindowReactions& frame);
    ~ServerCommand() override;

    // Framing and the reply gate. The body is built with CommandBody, so that every text in it has
    // been cleaned.
    bool Send(int32_t code, const wxString& body);
    bool ExpectReply();
    bool OnAck(int32_t sequence);
    void ClearExpectedReply();
    int32_t GetWaitTime() const;
    void Reset();

    int32_t GetLastSequence() const { return AsSigned(m_lastSequence); }

    // Connection, log and lists.
    bool SystemMessage(const wxString& text) override;
    bool ActivityList();
    bool Login(const wxString& userName, const wxString& password);
    bool ConnectionTest(bool busy, int32_t busyTicks);
    bool Logout();

    // Game and table.
    bool Bid(const ::Bid& call);
    bool PlayCard(const wxString& tableName, int seat, const Card& card);
    bool Claim(const wxString& tableName, int tricks, int claimId);
    bool ClaimResponse(int claimId, int answer);
    bool Undo(int tableId);
    bool VoteResponse(const Vote& vote, int answer);
    bool UserLeaveOpinion(int requestId, int answer);
    bool NewBoard(int tableId, int boardNumber);
    bool ResetScore();
    bool Sit(const wxString& tableName, int seat);
    bool JoinTable(int tableId, bool flag);
    bool JoinLobby(bool flag);
    bool JoinTableByName(const wxString& tableName);
    bool ServeTable(const Table& table);
    bool TableParameters(bool flag);
    bool NewHost(const wxString& tableName, const wxString& userName);
    bool NewHost(const wxString& text);
    bool RemoveUser(const wxString& userName);
    bool ChangeLabel(const wxString& text);
    bool AssignSeats(int seat, const wxString& userName);
    bool CreateLinkedTable(const wxString& userName);
    bool CourseSelect(const wxString& text);
    bool ViewTables(int activityId);
    bool ViewTableUsers(int activityId, int tableId, int kind);
    bool ActivityChange(int activityId);

    // People, chat, identity and results.
    bool Chat(int kind, const wxString& text, const wxString& recipient);
    bool Contact(const ::Contact& contact, int actionIndex);
    bool ContactRemove(const wxString& userName);
    bool ContactAdd(const wxString& userName);
    bool IdentityGet(const wxString& userName);
    bool IdentityUpdate(const wxString& fullName, const wxString& email, const wxString& personalInfo,
                        const wxString& conventionText, bool nameHidden, bool emailHidden);
    bool SearchUser(const wxString& userName, int kind);
    bool UserNameGet(int kind, const wxString& userName);
    bool FollowPlayer(const wxString& userName, bool flag);
    bool Error(const wxString& text);
    bool HistoryResult(int boardId, int resultId);
    bool HistoryGetByPlayername(int boardId, const wxString& userName);
    bool BoardResultGetByNr(int kind, int boardNumber, bool flag);
    bool BoardResultGetById(int boardId, bool flag);
    bool HistoryResultSet(int boardId, int resultId, const ::Bid& contract, int penalty, int declarer, int tricks,
                          const Card& lead, int score, int scoreStatus, int resultNS, int resultEW,
                          const wxString& motivation);
    bool PreviousCompetitionEvaluation(int kind, int evaluationId);
    bool PreviousCompetitionEvaluation(int evaluationId);

    // Tournaments, quick-match, teams and vugraph.
    bool CarouselParticipate(int scoring, const wxString& partner, bool keepTable);
    bool CarouselKeepPartner(bool flag);
    bool CarouselKeepTable(bool flag);
    bool CarouselQuit(bool flag);
    bool CarouselNewRound(bool flag);
    bool TournamentParticipate(int tournamentId, int number);
    bool TournamentRegistrate(int tournamentId, int action, const wxString& partner, int paymentMode);
    bool TournamentInfoGet(int tournamentId);
    bool TournamentParticipantsGet(int tournamentId);
    bool TournamentAdminReady(bool flag);
    bool TournamentAddParticipant(const wxString& userName, const wxString& secondUserName);
    bool TournamentReplacePlayer(const wxString& oldUserName, const wxString& newUserName);
    bool TournamentMarkReplace(const wxString& userName);
    bool TournamentRemoveParticipant(const wxString& userName);
    bool TournamentDirectorAssign(int tournamentId, bool flag, const wxString& userName);
    bool Timer(const wxString& text);
    bool TeamsStartMatch();
    bool TeamsEndMatch();
    bool TeamNamesSet(const TeamNames& names);
    bool MatchCarryoverSet(const wxString& home, const wxString& visitor);
    bool MatchRestart();
    bool MatchFinish();
    bool VugraphHistoryResultSet(int boardNumber, bool closedRoom, const ::Bid& contract, int doubling, int declarer,
                                 int tricks, const Card& lead, int score);
    bool HistoryErase(int boardId, int resultId);
    // The table id, then for the seats 0 to 3 the seat and the player's name, each name cleaned
    // on its own.
    bool PlayerNameChange(int tableId, const wxString (&playerNames)[4]);
    bool SetCommentator(const wxString& userName, bool flag);
    bool SetVugraph(bool flag);

    // Convention cards.
    bool ConventionCardSet(int cardId, const wxString& cardName, const wxString& document, bool makeCurrent);
    bool ConventionCardGet(const wxString& owner, int cardId, int number);
    bool ConventionCardDelete(int cardId);
    bool ConventionCardList(const wxString& owner);
    bool ConventionCardSelect(int cardId);

    // The debug-line form of a message: the password of CMD_LOGIN replaced by asterisks.
    static wxString MaskForLog(int32_t code, const wxString& message);

protected:
    // Lets a test place the counter near the wrap.
    void SetLastSequenceForTest(uint32_t last) { m_lastSequence = last; }

private:
    static int32_t AsSigned(uint32_t value);
    static uint32_t Next(uint32_t sequence) { return sequence + 1 == 0 ? 1 : sequence + 1; }
    bool SendCarouselSetting(int setting, bool flag);

    CoreObjects& m_core;
    MainWindowReactions& m_frame;

    uint32_t m_lastSequence = 0;
    int32_t m_awaitedCommand = 0;
    uint32_t m_awaitedSequence = 0;
    StopWatch m_awaitedWatch;
    int32_t m_timedCommand = 0;
    uint32_t m_timedSequence = 0;
    StopWatch m_timedWatch;
    int32_t m_lastResponseTime = 0;
};

// The one ServerCommand while the main window exists; null otherwise. Its owner installs it here
// and as the settings' SystemMessageSink (the route of error reports); the destructor clears both.
extern ServerCommand* g_serverCommand;
// Installs a ServerCommand as the global one and returns the previous one (tests restore it).
ServerCommand* SetServerCommand(ServerCommand* command);
