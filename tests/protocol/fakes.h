// Recording fakes of the application object and the main window for the protocol tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "conventions/conventioncarddefaults.h"
#include "model/activity.h"
#include "model/cboard.h"
#include "model/collection.h"
#include "model/contact.h"
#include "model/history.h"
#include "model/game.h"
#include "model/table.h"
#include "model/tournament.h"
#include "model/user.h"
#include "platform/machineinfo.h"
#include "protocol/coreobjects.h"
#include "settings/appservices.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/messagetokenizer.h"
#include "protocol/servercommand.h"
#include "protocol/tableviewreactions.h"
#include "protocol/votes.h"

// Collects the debug lines (CorePrint) while it is installed.
class FakeLog : public CoreServices
{
public:
    // Installing returns the services that were active before, and the destructor puts them back.
    // Nested logs must therefore end in reverse order, and only the innermost one collects lines
    // meanwhile.
    FakeLog() : m_previous(SetCoreServices(this)) {}
    ~FakeLog() override { SetCoreServices(m_previous); }
    void Print(const wxString& line) override { lines.push_back(line); }

    // Lines that begin with the prefix.
    std::vector<wxString> LinesStartingWith(const wxString& prefix) const
    {
        // Returns copies in the order of printing. The comparison is case-sensitive, and an empty
        // prefix matches every line.
        std::vector<wxString> found;
        for (const wxString& line : lines)
            if (line.StartsWith(prefix))
                found.push_back(line);
        return found;
    }

    std::vector<wxString> lines;

private:
    CoreServices* m_previous;
};

// The getters hand out references to the public members below, so a test prepares the state
// directly in them and finds there what the code under test has changed.
class FakeCore : public CoreObjects
{
public:
    bool IsDebug() const override { return debug; }
    User& GetOwnUser() override { return user; }
    Game& GetGame() override { return game; }
    Collection<Table>& GetTables() override { return tables; }
    Collection<Tournament>& GetTournaments() override { return tournaments; }
    Collection<Activity>& GetActivities() override { return activities; }
    ConventionCardDefaults& GetConventionCards() override { return cards; }
    const MachineInfo& GetMachineInfo() override { return machine; }

    // On by default, so code that asks IsDebug takes its debug path unless a test turns it off.
    bool debug = true;
    User user;
    Game game;
    Collection<Table> tables;
    Collection<Tournament> tournaments;
    Collection<Activity> activities;
    ConventionCardDefaults cards;
    MachineInfo machine{"/nonexistent", "/nonexistent", "x86_64"};
};

struct DisplayedMessage {
    MessageModeEnum mode;
    wxString text;
    // Holds all five arguments of DisplayMessage, blank ones included, unlike the line in log,
    // where Call trims the trailing ones.
    std::vector<wxString> args;
};

// One recorded call: the name and its arguments, "|" between them, trailing empty ones left off.
inline std::string Call(const std::string& name, std::vector<wxString> args = {})
{
    // Only the end is trimmed, so a blank argument in the middle keeps its place: name "X" with
    // "a", "", "b", "" gives "X|a||b". An expected line in a test has to be written the same way.
    // A "|" inside an argument isn't escaped.
    while (!args.empty() && args.back().empty())
        args.pop_back();
    std::string line = name;
    for (const wxString& a : args)
        line += "|" + std::string(a.utf8_str());
    return line;
}
// Flags go through here as well and become "0" or "1". A zero is therefore text, not a blank, and
// Call never trims it from the end of a line.
inline wxString Num(long long v)
{
    return wxString::Format("%lld", v);
}

// The main window, and with it the table view and the vote controller, recording every reaction.
class FakeFrame : public MainWindowReactions, public TableViewReactions, public VoteController
{
public:
    bool SendToServer(const wxString& text, bool first) override
    {
        // Recorded before the result is known to the caller, so sent also holds the texts whose
        // write was made to fail through writeSucceeds. sent and sentOnFirst run in parallel: the
        // same index belongs to the same call.
        sent.push_back(text);
        sentOnFirst.push_back(first);
        return writeSucceeds;
    }
    void SetBusy(bool b) override
    {
        // busy answers IsBusy, while busyCalls keeps the whole history, including calls that set
        // the same value again.
        busy = b;
        busyCalls.push_back(b);
    }
    bool IsBusy() const override { return busy; }
    void ReleaseInputHold(bool process) override
    {
        // A release counts only while input is held, so a second one in a row leaves no trace in
        // releases. held is never set in this class; a test sets it to begin a hold.
        if (held) {
            held = false;
            releases.push_back(process);
        }
    }
    bool IsInputHeld() const override { return held; }
    // Only counts the request. Nothing is run later, so a test that expects more data to be
    // handled has to trigger that itself.
    void ScheduleHandleData() override { ++scheduled; }
    void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1, const wxString& a2,
                        const wxString& a3, const wxString& a4, const wxString& a5) override
    {
        // Kept twice: messages for checks on single parts, log for the order of messages among the
        // other reactions. The mode is part of the name there, so mode 3 with text "Hi" gives
        // "Message3|Hi".
        messages.push_back({mode, text, {a1, a2, a3, a4, a5}});
        log.push_back(Call("Message" + std::to_string(static_cast<int>(mode)), {text, a1, a2, a3, a4, a5}));
    }
    Table* GetTableController() override { return table; }
    void UpdateTables(MessageTokenizer& t) override
    {
        // Reads one integer from the tokenizer and leaves the rest unread. The value is stored
        // before the hook runs, so it remains in tableUpdates even if the hook throws.
        tableUpdates.push_back(t.GetInt());
        if (onTableUpdate)
            onTableUpdate(tableUpdates.back());
    }
    void UpdateTablesSrv(MessageTokenizer& t) override { tableUpdatesSrv.push_back(t.GetInt()); }
    void EndRecovery() override { ++recoveryEnds; }
    void OnLogin(int result, const wxString& text) override
    {
        // The hook runs after the entry is stored and gets no arguments; it can read the result
        // from logins.back(). A refused login has no such hook.
        logins.push_back({result, text});
        if (onLogin)
            onLogin();
    }
    void OnLoginRefused(int result, const wxString& text) override { refusals.push_back({result, text}); }
    void SetReconnectAllowed(bool allowed) override
    {
        reconnectAllowed.push_back(allowed);
        log.push_back(Call("SetReconnectAllowed", {Num(allowed)}));
    }

    // The reactions of the message handlers, each recorded as one line of log.
    TableViewReactions* GetTableView() override { return hasTableView ? this : nullptr; }
    VoteController* GetVoteController() override { return this; }

    // TableViewReactions
    void RefreshTable() override { log.push_back("RefreshTable"); }
    void ShowHand(Chair seat, const Card* cards) override
    {
        wxString text;
        // Reads exactly 13 cards, so the caller must pass a full array. Their texts are joined
        // without separators into one argument.
        for (int i = 0; i < 13; ++i)
            text += cards[i].GetCharString();
        log.push_back(Call("ShowHand", {Num(seat.value), text}));
    }
    void SetTableScore(int a, int b, int c, int d, int e) override
    {
        log.push_back(Call("SetTableScore", {Num(a), Num(b), Num(c), Num(d), Num(e)}));
    }
    void ResetScore() override { log.push_back("ResetScore"); }
    void FollowPlayer(const wxString& name) override { log.push_back(Call("FollowPlayer", {name})); }

    // VoteController
    void AddVote(const Vote& v) override
    {
        // needsAnswer comes last and is a number, so the line keeps all its places even when the
        // requester's name or the detail is blank.
        log.push_back(Call("AddVote", {Num(v.id), Num(v.type), Num(v.requesterSeat.value), v.requesterName, v.detail,
                                       Num(v.needsAnswer)}));
    }
    void CancelVote(int id) override { log.push_back(Call("CancelVote", {Num(id)})); }
    void Verdict(const VoteVerdict& v) override
    {
        log.push_back(Call("Verdict", {Num(v.id), Num(v.type), Num(v.verdict)}));
    }

    void UpdateTurn() override { log.push_back("UpdateTurn"); }
    void InvalidateControls(bool now) override { log.push_back(Call("InvalidateControls", {Num(now)})); }
    void InvalidateChatTargets() override { log.push_back("InvalidateChatTargets"); }
    void Claim(int claimId, int tricks) override { log.push_back(Call("Claim", {Num(claimId), Num(tricks)})); }
    void ClaimResponse(int claimId, int answer, Chair seat) override
    {
        log.push_back(Call("ClaimResponse", {Num(claimId), Num(answer), Num(seat.value)}));
    }
    void OnAbort() override { log.push_back("OnAbort"); }
    void UpdateTimerLabels(int kind, int seconds) override
    {
        log.push_back(Call("UpdateTimerLabels", {Num(kind), Num(seconds)}));
    }
    void SetConnectionState(int state) override { log.push_back(Call("SetConnectionState", {Num(state)})); }
    void OnJoinedTable() override { log.push_back("OnJoinedTable"); }
    void OnSeatTaken() override { log.push_back("OnSeatTaken"); }
    void OnTableParameters() override { log.push_back("OnTableParameters"); }
    void OnUserParameters() override { log.push_back("OnUserParameters"); }
    void AddUser(const wxString& name, Chair seat, bool connected) override
    {
        log.push_back(Call("AddUser", {name, Num(seat.value), Num(connected)}));
    }
    void RemoveUser(const wxString& name) override { log.push_back(Call("RemoveUser", {name})); }
    void ClearUsers() override { log.push_back("ClearUsers"); }
    void AddOwnUser() override { log.push_back("AddOwnUser"); }
    void RefreshUserList() override { log.push_back("RefreshUserList"); }
    void UpdateActivities() override { log.push_back("UpdateActivities"); }
    void UpdateTableUsers(int tableId, MessageTokenizer& t) override
    {
        // GetRest takes everything still unread in the message, so the line shows the user list as
        // it was received, not split into users.
        log.push_back(Call("UpdateTableUsers", {Num(tableId), t.GetRest()}));
    }
    void OnActivityChangeStart() override { log.push_back("OnActivityChangeStart"); }
    void OnActivityChangeEnd() override { log.push_back("OnActivityChangeEnd"); }
    void OnConfig(const Activity& a) override { log.push_back(Call("OnConfig", {Num(a.id), Num(a.type), a.name})); }
    void OnServerVersion() override { log.push_back("OnServerVersion"); }
    void OnLevelUpdate(int level, int scoring, int boards, int average, bool silent) override
    {
        log.push_back(Call("OnLevelUpdate", {Num(level), Num(scoring), Num(boards), Num(average), Num(silent)}));
    }
    void AddContact(const wxString& name, bool known) override
    {
        log.push_back(Call("AddContact", {name, Num(known)}));
    }
    void OnSearchUserResult(const Contact& c) override
    {
        // The host is last, so a blank one vanishes from the line, while a blank activity name
        // leaves "||" because numbers follow it.
        log.push_back(Call("OnSearchUserResult", {c.name, Num(c.online), Num(c.activity.id), Num(c.activity.type),
                                                  c.activity.name, Num(c.location.id), c.location.host}));
    }
    void RefreshContacts() override { log.push_back("RefreshContacts"); }
    void OnContactMovement(const Contact& c, bool) override
    {
        // Packs the four flags into one number to keep the line short: 1 for sound on enter, 2 for
        // sound on leave, 4 for message on enter, 8 for message on leave. Both enter flags set
        // gives 5. The shifts bind tighter than the "|", so no parentheses are needed. The unnamed
        // bool parameter isn't recorded.
        const int bits = c.soundOnEnter | c.soundOnLeave << 1 | c.messageOnEnter << 2 | c.messageOnLeave << 3;
        log.push_back(
            Call("OnContactMovement", {c.name, Num(c.online), Num(c.code), Num(bits), Num(c.listed), c.note}));
    }
    void SetIdentityData(const IdentityData& d) override
    {
        // The numbers at the end keep blank texts in place, so each field has a fixed position in
        // the line.
        log.push_back(
            Call("SetIdentityData", {d.name, d.fullName, d.email, d.personal, d.systemCard, Num(d.nameHidden),
                                     Num(d.emailHidden), Num(d.level1), Num(d.level2), Num(d.stars1), Num(d.stars2)}));
    }
    void ReceiveChat(const wxString& text, const wxString& sender, const wxString& addressee, const wxString& place,
                     int kind, int role) override
    {
        log.push_back(Call("ReceiveChat", {text, sender, addressee, place, Num(kind), Num(role)}));
    }
    void ShowWebPage(const wxString& address) override { log.push_back(Call("ShowWebPage", {address})); }
    void ShowTournamentInfo(Tournament& t) override { log.push_back(Call("ShowTournamentInfo", {Num(t.id)})); }
    void UpdateTournamentControls() override { log.push_back("UpdateTournamentControls"); }
    void UpdateRegistrationState(Tournament& t) override
    {
        log.push_back(Call("UpdateRegistrationState", {Num(t.id)}));
    }
    void TournamentParticipate(Tournament& t, int kind) override
    {
        log.push_back(Call("TournamentParticipate", {Num(t.id), Num(kind)}));
    }
    void UpdateTournamentInfoFrame(int id, const std::vector<wxString>& names) override
    {
        std::vector<wxString> args{Num(id)};
        args.insert(args.end(), names.begin(), names.end());
        // The count is appended after Call has trimmed the line, because trailing blank names
        // would be lost otherwise. Id 7 with the names "A" and "" gives
        // "UpdateTournamentInfoFrame|7|A|2"; without names it gives
        // "UpdateTournamentInfoFrame|7|0".
        log.push_back(Call("UpdateTournamentInfoFrame", args) + "|" + std::to_string(names.size()));
    }
    void AskPartnerPayment(Tournament& t, const wxString& partner, int value) override
    {
        log.push_back(Call("AskPartnerPayment", {Num(t.id), partner, Num(value)}));
    }
    void ShowPartnershipRequestResult(Tournament& t, const wxString& partner, int value) override
    {
        log.push_back(Call("ShowPartnershipRequestResult", {Num(t.id), partner, Num(value)}));
    }
    void SetTeamNames(const TeamNames& n) override
    {
        // Blank names at the end are trimmed, so four blank names leave just "SetTeamNames".
        log.push_back(Call("SetTeamNames", {n.homeShortName, n.homeName, n.awayShortName, n.awayName}));
    }
    void SetMatchCarryover(int home, int visitors) override
    {
        log.push_back(Call("SetMatchCarryover", {Num(home), Num(visitors)}));
    }
    void OnHistoryResult(History* h, bool update) override
    {
        // The history must belong to a board, since the line names both ids. They are turned into
        // text at once, so the line stays usable after the history or board is deleted.
        log.push_back(Call("OnHistoryResult", {Num(h->board->id), Num(h->id), Num(update)}));
    }
    void OnBoardResult(CBoard* b) override { log.push_back(Call("OnBoardResult", {Num(b->id)})); }
    void OnBoardErase(CBoard* b) override { log.push_back(Call("OnBoardErase", {Num(b->id)})); }
    void OnHistoryErase(History* h) override { log.push_back(Call("OnHistoryErase", {Num(h->board->id), Num(h->id)})); }
    void OnHistoryByPlayerName(int boardId, const wxString& name, int historyId) override
    {
        log.push_back(Call("OnHistoryByPlayerName", {Num(boardId), name, Num(historyId)}));
    }
    int ShowMessage(const wxString& text, const wxString& caption, int buttons, int defaults) override
    {
        // Returns the same answer that ShowServerBox passes to its callback, so a test that needs
        // different answers must change the field between the boxes.
        log.push_back(Call("ShowMessage", {text, caption, Num(buttons), Num(defaults)}));
        return answer;
    }
    // Records the box and answers it at once.
    void ShowServerBox(const ServerBox& box) override
    {
        // Logged before the answer is given, so reactions caused by the callback follow the box in
        // log.
        log.push_back(
            Call("ServerBox", {box.text, box.caption, Num(box.buttons), Num(box.defaults), Num(box.tournamentId)}));
        // Stores a copy with its callback, which lets a test call onAnswer again later with
        // another value.
        boxes.push_back(box);
        // The callback runs inside this call, before ShowServerBox returns to the code that opened
        // the box. A box without a callback is only recorded.
        if (box.onAnswer)
            box.onAnswer(answer);
    }
    void RequestAttention(bool sound) override { log.push_back(Call("RequestAttention", {Num(sound)})); }
    void PlayAttentionSound() override { log.push_back("PlayAttentionSound"); }
    void FollowHyperlink(const wxString& address) override { log.push_back(Call("FollowHyperlink", {address})); }
    bool ChangeActivity(int activityId, int tableId) override
    {
        // Records the wish and reports success; the activity itself isn't changed here, so a test
        // has to supply whatever would follow from it.
        log.push_back(Call("ChangeActivity", {Num(activityId), Num(tableId)}));
        return true;
    }
    void RaiseMainWindow() override { log.push_back("RaiseMainWindow"); }
    void RefreshMainWindow() override { log.push_back("RefreshMainWindow"); }

    std::vector<std::string> log;
    bool hasTableView = true;
    // What the server boxes are answered (2 yes, 4 OK, 8 no).
    int answer = 8;
    std::vector<ServerBox> boxes;
    bool writeSucceeds = true;
    bool busy = false;
    bool held = false;
    int scheduled = 0;
    int recoveryEnds = 0;
    // Null until a test supplies a table, which stays owned by the test.
    Table* table = nullptr;
    std::vector<wxString> sent;
    std::vector<bool> sentOnFirst;
    std::vector<bool> busyCalls;
    std::vector<bool> releases;
    std::vector<DisplayedMessage> messages;
    std::vector<int> tableUpdates;
    std::vector<int> tableUpdatesSrv;
    std::vector<std::pair<int, wxString>> logins;
    std::vector<std::pair<int, wxString>> refusals;
    std::vector<bool> reconnectAllowed;
    std::function<void()> onLogin;
    // Called with the activity of every table list (a test may throw from it).
    std::function<void(int)> onTableUpdate;
};

// A wire text as readable bytes for failure messages and comparisons.
inline std::string Bytes(const wxString& text)
{
    // The buffer from utf8_str is temporary, so the bytes are copied into a string that owns them.
    return std::string(text.utf8_str());
}

// The commands sent since the last call, as "code|field|field" (the sequence number left out);
// the record is emptied.
inline std::vector<std::string> TakeSentCommands(std::vector<wxString>& sent)
{
    std::vector<std::string> out;
    for (const wxString& message : sent) {
        std::string bytes(message.utf8_str());
        // Cuts off the sequence number with the first separator. Without a separator find gives
        // npos, and adding 1 wraps to 0, so the whole text is kept.
        bytes = bytes.substr(bytes.find('\x02') + 1);
        // Removes one end mark, if present; the test for empty must come first, as back() needs at
        // least one character.
        if (!bytes.empty() && bytes.back() == '\x06')
            bytes.pop_back();
        // Working on bytes is sound here, because 0x02 never occurs inside a multi-byte UTF-8
        // character. "17", "LOGIN" and "bob", separated by 0x02 and ended by 0x06, come out as
        // "LOGIN|bob". Blank fields stay visible as "||".
        for (char& c : bytes)
            if (c == '\x02')
                c = '|';
        out.push_back(bytes);
    }
    // Emptied only after all texts are converted, so the next call returns just what was sent in
    // between.
    sent.clear();
    return out;
}
