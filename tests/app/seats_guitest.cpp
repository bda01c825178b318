// Seats, tables, activities and leaving the club from the main window: against the local server
// (the users at the table known by name), the leave-the-game question before every move, the user
// registry, the tournament controls, the join dialog, the saved focus, the sounds and the relays to
// the contacts window.
#include "appfixture.h"

#include <unistd.h>

#include <wx/button.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/menu.h"
#include "app/menuids.h"
#include "competitions/resultframes.h"
#include "lobby/contactsframe.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "localserver/localserver.h"
#include "model/collection.h"
#include "model/contact.h"
#include "model/tournament.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "protocol/connection.h"
#include "protocol/messages.h"
#include "table/tablecontroller.h"
#include "widgets/inputdialog.h"

namespace {

using apptest::Fields;
using apptest::ScopedSound;
using apptest::ServerAppTest;
using kestro::test::PumpUntil;

// The log lines a leave question sends to the server. kGiven comes first and is followed by either
// kStays or kLeaves, so an answered question gives exactly two lines. The tests compare the whole
// text, so the wording must match to the last dot.
const char* const kGiven = "User is given the choice to leave a game in progress...";
const char* const kStays = "User decides not to leave the game in progress.";
const char* const kLeaves = "User leaves a game in progress!";

// The main window with its real moves; what it writes, asks and shows is recorded.
class SeatFrame : public apptest::RecordingFrame
{
public:
    // The qualified ClientFrame calls skip any override in RecordingFrame, so the program's own
    // code runs while what it sends is still recorded in sent.
    bool JoinTable(int id) override { return ClientFrame::JoinTable(id); }
    bool Sit(const Chair& chair) override { return ClientFrame::Sit(chair); }
    bool LeaveClub() override { return ClientFrame::LeaveClub(); }
    void UpdateTournamentControls() override { ClientFrame::UpdateTournamentControls(); }
    void ShowJoinTableDialog(const wxString& initial) override { ClientFrame::ShowJoinTableDialog(initial); }
    void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1, const wxString& a2,
                        const wxString& a3, const wxString& a4, const wxString& a5) override
    {
        // Noted before forwarding and without a1 to a5, so tests compare against the text as
        // passed in.
        shown.push_back(text);
        ClientFrame::DisplayMessage(mode, text, a1, a2, a3, a4, a5);
    }

    // The messages sent with this code, each as its body's fields.
    std::vector<std::vector<wxString>> SentWith(long code) const
    {
        // Splits each recorded message into fields: the second is the code, and everything after
        // it is the body. Messages come out in sending order, so back() is the latest one with
        // that code.
        std::vector<std::vector<wxString>> out;
        for (const wxString& message : sent) {
            auto fields = Fields(message);
            long c = -1;
            // The size check comes first because it guards fields[1] and also keeps begin() + 2
            // within range. A message of exactly two fields yields an empty body, not a skipped
            // entry.
            if (fields.size() > 1 && fields[1].ToLong(&c) && c == code)
                out.emplace_back(fields.begin() + 2, fields.end());
        }
        return out;
    }
    // The codes sent, without the server-log lines, and those lines.
    std::vector<long> MoveCodes() const
    {
        // Keeps the sending order, so a test can check that one move went out before another
        // without the log lines getting in between.
        std::vector<long> codes;
        for (long code : SentCodes())
            if (code != CMD_SYSTEM_MESSAGE)
                codes.push_back(code);
        return codes;
    }
    std::vector<wxString> LogLines() const
    {
        // Takes the first body field of each log message. A message without a body still counts,
        // as an empty line, so the number of lines stays right.
        std::vector<wxString> lines;
        for (const auto& fields : SentWith(CMD_SYSTEM_MESSAGE))
            lines.push_back(fields.empty() ? wxString() : fields[0]);
        return lines;
    }
    // Activity first, table second. The pair (-1, -1) means that no join is waiting for an
    // activity change to end.
    std::pair<int, int> Pending() const { return {pendingActivityId, pendingTableId}; }
    void SetPending(int activity, int table)
    {
        pendingActivityId = activity;
        pendingTableId = table;
    }
    // Puts a window straight into the frame's member, so that LeaveClub has a web page window to
    // take down without a page being opened.
    void SetWebWindow(wxWindow* window) { webWindow = window; }

    // Grows over the whole test. To check that nothing new was shown, compare its size before and
    // after.
    std::vector<wxString> shown;
};

class Seats : public ServerAppTest
{
protected:
    // The main window; with the local server it logs in as "demo" and writes to it.
    SeatFrame* MakeSeatFrame(bool online)
    {
        // The server and the account must be ready before StartFrame, because nothing after it
        // starts the login; the wait below only watches it finish.
        if (online) {
            EXPECT_TRUE(StartServer());
            config->SetCommandLineAccount(Account("demo", "demo", 0));
        }
        seats = StartFrame(new SeatFrame(), online);
        if (online) {
            // Being in the lobby is not enough: a command may still await its reply, and the tests
            // start their first move right after this. EXPECT is used because ASSERT returns
            // without a value and does not compile in a function that returns one.
            EXPECT_TRUE(PumpUntil([&] { return me().locationState == LOCATION_LOBBY && !frame->IsBusy(); }, 10000))
                << "logged in";
        }
        return seats;
    }

    // A table of the activity hosted by the stand-in "Tess" at north.
    int AddTable(int activity)
    {
        localserver::TableSetup setup;
        setup.activityId = activity;
        setup.host = "Tess";
        setup.label = "Quiet";
        setup.hostSeat = 0;
        return server.AddTable(setup);
    }

    // Waits for the state and the table id together, since either alone could hold before the move
    // is complete. The state is that of a guest because these tables are hosted by "Tess".
    bool AtTable(int tableId)
    {
        return PumpUntil(
            [&] { return me().locationState == LOCATION_TABLE_GUEST && frame->GetController()->id == tableId; }, 5000);
    }

    std::vector<wxString> RegisteredNames() const
    {
        // Names come in the iteration order of the registry, so a comparison with a fixed list
        // depends on it. The expected {"Tess", "demo"} fits an order by character code, where
        // capitals precede small letters.
        std::vector<wxString> names;
        for (const auto& entry : frame->GetUsers())
            names.push_back(entry.first);
        return names;
    }
    wxString NameAt(int chair) const { return frame->GetController()->GetPlayerName(Chair(chair)); }

    User& me() { return core->GetOwnUser(); }

    ScopedSound sound;
    // The same window as frame, but with the recording helpers of SeatFrame. It is null until
    // MakeSeatFrame runs, so a test must call that before it uses seats.
    SeatFrame* seats = nullptr;
};

// ---- against the local server ----

TEST_F(Seats, JoiningSittingAndLeavingTablesKnowsTheUsersByName)
{
    // Added before MakeSeatFrame starts the server, so the table is already there when the user
    // logs in.
    const int table = AddTable(1);
    MakeSeatFrame(true);

    ASSERT_TRUE(seats->JoinTable(table));
    ASSERT_TRUE(AtTable(table));
    // Awaited separately, since AtTable looks at the user's state and the table id but not at the
    // registry.
    ASSERT_TRUE(PumpUntil([&] { return frame->GetUsers().count("Tess") == 1; }, 5000));
    // The host at north by name, the user a visitor, both registered; the own user is the one object.
    EXPECT_EQ(RegisteredNames(), (std::vector<wxString>{"Tess", "demo"}));
    EXPECT_EQ(frame->GetUsers().at("demo"), core->ownUser);
    EXPECT_EQ(int(me().seat), CHAIR_VISITOR);
    EXPECT_EQ(NameAt(CHAIR_NORTH), "Tess");
    EXPECT_EQ(frame->GetUsers().at("Tess")->activityType, config->CurrentActivity.type);
    ASSERT_TRUE(PumpUntil([&] { return frame->GetUserList()->FindRow("Tess") >= 0; }, 2000)) << "user list";

    // Sitting south: the stand-ins fill east and west, each known by name at its seat.
    ASSERT_TRUE(seats->Sit(CHAIR_SOUTH));
    ASSERT_TRUE(PumpUntil([&] { return int(me().seat) == CHAIR_SOUTH && frame->GetUsers().size() == 4; }, 5000));
    // The sit command names the table by its host and gives the seat as a number: north is 0, so
    // south goes out as "2".
    EXPECT_EQ(seats->SentWith(CMD_SIT).back(), (std::vector<wxString>{"Tess", "2"}));
    EXPECT_EQ(NameAt(CHAIR_SOUTH), "demo");
    for (const auto& entry : frame->GetUsers()) {
        EXPECT_TRUE(entry.second->seat.isPlayer()) << entry.first;
        EXPECT_EQ(NameAt(entry.second->seat), entry.first);
    }

    // A user sitting down at another table is not seated here; one who went to this table is.
    server.Send(std::string("22\x02zed\x02Other\x02Other\x02") + "1\x02"
                                                                 "6\x02"
                                                                 "0\x02"
                                                                 "1\x06");
    // Fields end with \x02 and the message with \x06. The literal is cut after \x02 where a digit
    // follows, because a hex escape takes in all hex digits after it: "\x026" would be one
    // character, not a separator and a 6.
    server.Send(std::string("22\x02yan\x02\x02Tess\x02") + "5\x02"
                                                           "6\x02"
                                                           "0\x02"
                                                           "1\x06");
    // Both messages travel over one connection in order, so once "yan" is registered the message
    // about "zed" has been handled too. That makes the check for zed's absence meaningful without
    // a fixed delay.
    ASSERT_TRUE(PumpUntil([&] { return frame->GetUsers().count("yan") == 1; }, 3000));
    EXPECT_EQ(frame->GetUsers().count("zed"), 0u);

    // Leave Table takes the user to the lobby; joining by name takes the user back.
    wxCommandEvent leave(wxEVT_MENU, ID_LOCATION_LEAVE);
    frame->GetEventHandler()->ProcessEvent(leave);
    ASSERT_TRUE(PumpUntil([&] { return me().locationState == LOCATION_LOBBY; }, 5000));
    // Leaving a table is itself a join by id. The body {"1", "0"} is the same one the join dialog
    // sends when "lobby" is typed.
    EXPECT_EQ(seats->SentWith(CMD_TABLE_JOIN_BY_ID).back(), (std::vector<wxString>{"1", "0"}));
    // The lobby state may arrive while the frame is still busy, so the next join waits until no
    // command is outstanding.
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsBusy(); }, 3000));
    ASSERT_TRUE(seats->JoinTableByName("Tess"));
    ASSERT_TRUE(AtTable(table));
    EXPECT_EQ(seats->SentWith(CMD_TABLE_JOIN_BY_NAME).back(), (std::vector<wxString>{"Tess"}));
    EXPECT_TRUE(seats->questions.empty()) << "nobody was asked anything";
}

TEST_F(Seats, ATableOfAnotherActivityIsJoinedOnceTheChangeHasEnded)
{
    const int table = AddTable(2);
    MakeSeatFrame(true);
    ASSERT_EQ(config->CurrentActivity.id, 1);

    ASSERT_TRUE(seats->ChangeActivity(2, table));
    // No events are pumped between the call and this check, so the pair is still as ChangeActivity
    // left it. The join follows later, when the change has ended, and resets the pair to (-1, -1).
    EXPECT_EQ(seats->Pending(), std::make_pair(2, table));
    ASSERT_TRUE(AtTable(table));
    EXPECT_EQ(config->CurrentActivity.id, 2);
    EXPECT_EQ(seats->Pending(), std::make_pair(-1, -1));
    // The change went out first, the join only after it.
    std::vector<int> order;
    // Reads the order from what the server received and drops the other codes, so unrelated
    // traffic does not disturb the comparison.
    for (const auto& received : server.Frames())
        if (received.code == CLI_ACTIVITY_CHANGE || received.code == CMD_TABLE_JOIN_BY_ID)
            order.push_back(received.code);
    EXPECT_EQ(order, (std::vector<int>{CLI_ACTIVITY_CHANGE, CMD_TABLE_JOIN_BY_ID}));
    EXPECT_EQ(seats->SentWith(CLI_ACTIVITY_CHANGE), (std::vector<std::vector<wxString>>{{"2"}}));

    // A change to the current activity sends nothing.
    ASSERT_TRUE(seats->ChangeActivity(2, 1));
    EXPECT_EQ(seats->SentWith(CLI_ACTIVITY_CHANGE).size(), 1u);
}

TEST_F(Seats, LeavingTheClubFromATableLeavesLogsOutAndSaysSo)
{
    const int table = AddTable(1);
    MakeSeatFrame(true);
    ASSERT_TRUE(seats->JoinTable(table));
    ASSERT_TRUE(AtTable(table));
    // A weak reference turns null when its window is destroyed, so the test can watch for the
    // destruction without touching a dead pointer.
    wxWeakRef<wxWindow> web(new wxFrame(frame, wxID_ANY, "web"));
    seats->SetWebWindow(web.get());
    // Drops the login and the JoinTable command from the record. Otherwise that join, which has
    // the same code, would appear in MoveCodes and would be entry 0 below.
    seats->sent.clear();

    ASSERT_TRUE(seats->LeaveClub());
    EXPECT_EQ(seats->MoveCodes(), (std::vector<long>{CMD_TABLE_JOIN_BY_ID, CMD_LOGOUT}));
    // The last field is "1" here, where the plain Leave Table command sends "0".
    EXPECT_EQ(seats->SentWith(CMD_TABLE_JOIN_BY_ID)[0], (std::vector<wxString>{"1", "1"}));
    EXPECT_EQ(me().locationState, LOCATION_OFFLINE);
    // Reconnecting must be off after a wanted logout, or the dropped connection could be taken for
    // a failure and set up again.
    EXPECT_FALSE(frame->GetConnection()->IsReconnectAllowed());
    EXPECT_EQ(frame->GetConnection()->GetReconnectAttempts(), -1);
    EXPECT_FALSE(frame->GetMenu()->IsEnabled(ID_CLUB_LEAVE));
    ASSERT_FALSE(seats->shown.empty());
    EXPECT_EQ(seats->shown.back(), "You have left the club.");
    EXPECT_EQ(frame->GetWebWindow(), nullptr);
    // wxWidgets deletes a top-level window only once events are processed, so the frame lets go of
    // it at once but the window itself disappears while pumping.
    EXPECT_TRUE(PumpUntil([&] { return !web; }, 2000)) << "the web page window is destroyed";
    ASSERT_TRUE(server.WaitForCode(CMD_LOGOUT));
    EXPECT_TRUE(server.WaitForConnections(0));

    // Offline: nothing sent, nothing shown, but the web page window still goes.
    wxWeakRef<wxWindow> again(new wxFrame(frame, wxID_ANY, "web"));
    seats->SetWebWindow(again.get());
    const size_t sent = seats->sent.size();
    const size_t shown = seats->shown.size();
    ASSERT_TRUE(seats->LeaveClub());
    EXPECT_EQ(seats->sent.size(), sent);
    EXPECT_EQ(seats->shown.size(), shown);
    EXPECT_EQ(frame->GetWebWindow(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !again; }, 2000));
}

// ---- the leave-the-game question ----

TEST_F(Seats, EveryMoveAsksWhetherAGameInProgressMayBeLeft)
{
    // No server answers here. Position and game are set by hand for each case, and the recorded
    // messages show what a move would have sent.
    MakeSeatFrame(false);
    struct Move {
        const char* name;
        // Returns whether the move went ahead, which is compared with the moves field of the case.
        std::function<bool()> run;
        std::vector<long> codes; // sent when the move goes ahead
    };
    const std::vector<Move> moves = {
        {"Sit", [&] { return seats->Sit(CHAIR_NORTH); }, {CMD_SIT}},
        {"JoinTable", [&] { return seats->JoinTable(345); }, {CMD_TABLE_JOIN_BY_ID}},
        {"JoinTableByName", [&] { return seats->JoinTableByName("Tess"); }, {CMD_TABLE_JOIN_BY_NAME}},
        {"ChangeActivity", [&] { return seats->ChangeActivity(3, 345); }, {CLI_ACTIVITY_CHANGE}},
        {"LeaveClub", [&] { return seats->LeaveClub(); }, {CMD_TABLE_JOIN_BY_ID, CMD_LOGOUT}},
        // The menu's Leave Table goes through the same question.
        {"Location > Leave Table",
         [&] {
             // Made idle before the event, so that an earlier move cannot influence the command,
             // and again afterwards, so that the next case does not start busy.
             seats->SetBusy(false);
             wxCommandEvent leave(wxEVT_MENU, ID_LOCATION_LEAVE);
             frame->GetEventHandler()->ProcessEvent(leave);
             seats->SetBusy(false);
             // A menu event hands back no result, so a sent move command stands for "went ahead".
             return !seats->MoveCodes().empty();
         },
         {CMD_TABLE_JOIN_BY_ID}},
    };
    struct Case {
        const char* name;
        bool leaveFreely;
        bool warningDue;
        bool quickMatch;
        // The value the question returns: 2 is wxYES, 8 is wxNO, and 0 stands for a dialog closed
        // without a button, which counts as staying.
        int answer;
        bool asked;
        bool moves;
        std::vector<wxString> log;
    };
    // In these rows the question comes up exactly when a warning is due and the table is not a
    // quick-match one; the leave-freely flag does not change that. The quick-match row answers 8
    // and still moves, because nobody is asked.
    const std::vector<Case> cases = {
        // The flag is set at every ordinary board: a player in a game in progress is still warned.
        {"leave-freely flag set, No", true, true, false, 8, true, false, {kGiven, kStays}},
        {"leave-freely flag set, Yes", true, true, false, 2, true, true, {kGiven, kLeaves}},
        {"no warning due", false, false, false, 8, false, true, {}},
        {"quick-match table", false, true, true, 8, false, true, {}},
        {"Yes", false, true, false, 2, true, true, {kGiven, kLeaves}},
        {"No", false, true, false, 8, true, false, {kGiven, kStays}},
        {"closed without a button", false, true, false, 0, true, false, {kGiven, kStays}},
    };
    // Six moves times seven cases run on one window, so whatever a move can change must be set
    // again at the top of the inner loop. A new move that alters other state needs its reset there
    // too.
    for (const Move& move : moves) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(move.name) + ": " + c.name);
            // Seated west at table "Dora" in the middle of a game.
            me().locationState = LOCATION_TABLE_HOST;
            me().seat = CHAIR_WEST;
            me().canLeaveGame = c.leaveFreely;
            me().levels[0] = me().levels[1] = 5;
            frame->GetController()->host = "Dora";
            frame->GetController()->scoring = 1;
            frame->GetController()->levelTo = 12;
            frame->GetController()->isCarousel = c.quickMatch;
            // ChangeActivity sends nothing for the activity already current, so this must differ
            // from the 3 that the move asks for.
            config->CurrentActivity.id = 1;
            seats->SetPending(-1, -1);
            seats->warningDue = c.warningDue;
            seats->answers = {c.answer};
            seats->questions.clear();
            seats->sent.clear();

            EXPECT_EQ(move.run(), c.moves);
            // Must be an ASSERT, since questions[0] is read next.
            ASSERT_EQ(seats->questions.size(), c.asked ? 1u : 0u);
            if (c.asked) {
                EXPECT_TRUE(seats->questions[0].StartsWith("It's not allowed to leave a game in progress."));
            }
            EXPECT_EQ(seats->LogLines(), c.log);
            // The seat is refused locally while the user may not leave: ServerCommand::Sit says so.
            const bool sitRefused = std::string(move.name) == "Sit" && !c.leaveFreely;
            // Sit reports success even when the command is held back. With "no warning due" it
            // returns true but sends nothing, as the flag is false; with "leave-freely flag set,
            // Yes" it sends CMD_SIT.
            EXPECT_EQ(seats->MoveCodes(), c.moves && !sitRefused ? move.codes : std::vector<long>{});
            if (std::string(move.name) == "ChangeActivity") {
                // The pair stays at (3, 345) after a change goes out, because no reply arrives
                // here to complete it.
                EXPECT_EQ(seats->Pending(), c.moves ? std::make_pair(3, 345) : std::make_pair(-1, -1));
            }
            if (!c.moves) {
                EXPECT_EQ(me().locationState, LOCATION_TABLE_HOST);
            }
            if (me().locationState == LOCATION_OFFLINE) {
                // Leaving the club went offline: back online for the next case.
                frame->SetConnectionState(2);
            }
        }
    }
}

// ---- the registry ----

TEST_F(Seats, RegistryKeepsFirstEntriesAndNeverDeletesTheOwnUser)
{
    MakeSeatFrame(false);
    // The registry is keyed by login name, and without a login nothing has filled it in.
    me().loginName = "demo";
    config->CurrentActivity.type = ACTIVITY_TEAMS;
    User* own = core->ownUser;

    frame->OnJoinedTable();
    EXPECT_EQ(frame->GetUsers().at("demo"), own);
    EXPECT_EQ(int(own->seat), CHAIR_VISITOR);

    frame->AddUser("bert", CHAIR_EAST, true);
    // Kept to compare addresses later: a second AddUser must change this record and not replace
    // it.
    User* bert = frame->GetUsers().at("bert");
    EXPECT_TRUE(bert->isConnected);
    EXPECT_EQ(bert->activityType, ACTIVITY_TEAMS);
    EXPECT_EQ(NameAt(CHAIR_EAST), "bert");
    // The same name again: the same record, moved and updated.
    frame->AddUser("bert", CHAIR_WEST, false);
    EXPECT_EQ(frame->GetUsers().at("bert"), bert);
    EXPECT_FALSE(bert->isConnected);
    EXPECT_EQ(NameAt(CHAIR_WEST), "bert");
    // Registering another record of a registered name keeps the first entry.
    User other;
    other.loginName = "bert";
    frame->RegisterUser(&other, CHAIR_NORTH);
    EXPECT_EQ(frame->GetUsers().at("bert"), bert);
    // other lives on the stack and its address was passed on for the north seat, so the controller
    // has to forget it before the test ends.
    frame->GetController()->RemoveUser(&other);

    frame->RemoveUser("bert");
    EXPECT_EQ(frame->GetUsers().count("bert"), 0u);
    EXPECT_EQ(NameAt(CHAIR_WEST), "");
    // Removing an unknown name must simply do nothing; getting past this call is the check.
    frame->RemoveUser("nobody");

    // Clearing and removing never delete the own user; the own entry comes back with AddOwnUser.
    frame->AddUser("carl", CHAIR_SOUTH, true);
    frame->ClearUsers();
    EXPECT_TRUE(frame->GetUsers().empty());
    EXPECT_EQ(NameAt(CHAIR_SOUTH), "");
    // Reads through the pointer taken at the start, which works only if ClearUsers emptied the
    // registry without deleting the object.
    EXPECT_EQ(own->loginName, "demo");
    frame->AddOwnUser();
    EXPECT_EQ(frame->GetUsers().at("demo"), own);
    // Adding the own name must find the existing own object and move it to north, not create a
    // second "demo".
    frame->AddUser("demo", CHAIR_NORTH, true);
    EXPECT_EQ(frame->GetUsers().at("demo"), own);
    EXPECT_EQ(int(own->seat), CHAIR_NORTH);
    frame->RemoveUser("demo");
    EXPECT_EQ(own->loginName, "demo");
    EXPECT_EQ(core->ownUser, own);
}

// ---- tournament controls ----

TEST_F(Seats, TournamentControlsFollowTheStatusSeatAndPlace)
{
    MakeSeatFrame(false);
    Menu* menu = frame->GetMenu();
    TablesFrame* tables = frame->GetTablesFrame();
    // Without a current tournament nothing changes.
    config->CurrentActivity.id = 7;
    config->CurrentActivity.type = ACTIVITY_TOURNAMENT;
    // Enabled first, so that a wrongly applied tournament rule would show as a disabled item.
    menu->Enable(ID_HOSTING_SERVE, true);
    frame->UpdateTournamentControls();
    EXPECT_TRUE(menu->IsEnabled(ID_HOSTING_SERVE));

    // Uses the id of the current activity, 7, which makes this the current tournament from here
    // on.
    Tournament* tournament = core->GetTournaments().GetOrCreate(7);
    struct Case {
        const char* name;
        int status;
        int seat;
        int state;
        bool flagBefore;
        bool flag;    // leave-freely flag after: Join and its button
        bool atTable; // Leave Table, Sit, Become Visitor, Become Spectator
    };
    // For a seated player, status 1 or 2 clears the flag, 4 sets it, and 0 or 5 leaves it alone; a
    // spectator or a user in the lobby gets it set. The table commands need both the flag and a
    // place at a table: the lobby row ends with the flag true and those commands off.
    const std::vector<Case> cases = {
        {"seated, under way", 2, CHAIR_SOUTH, LOCATION_TABLE_HOST, true, false, false},
        {"seated, starting", 1, CHAIR_NORTH, LOCATION_TABLE_GUEST, true, false, false},
        {"seated, finished", 4, CHAIR_SOUTH, LOCATION_TABLE_HOST, false, true, true},
        {"seated, other status keeps the flag", 0, CHAIR_EAST, LOCATION_TABLE_HOST, false, false, false},
        {"seated, other status keeps the flag set", 5, CHAIR_EAST, LOCATION_TABLE_HOST, true, true, true},
        {"spectator, under way", 3, CHAIR_SPECTATOR, LOCATION_TABLE_GUEST, false, true, true},
        {"in the lobby, under way", 3, CHAIR_NONE, LOCATION_LOBBY, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tournament->status = c.status;
        me().seat = c.seat;
        me().locationState = c.state;
        me().canLeaveGame = c.flagBefore;
        // Hosting starts enabled and the tournament information disabled, the reverse of what is
        // expected, so a call that did nothing would fail.
        for (int id : {ID_HOSTING_SERVE, ID_CLUB_TOURNAMENT_INFO, ID_LOCATION_JOIN, ID_LOCATION_LEAVE, ID_LOCATION_SIT,
                       ID_LOCATION_VISITOR, ID_LOCATION_SPECTATOR})
            menu->Enable(id, id != ID_CLUB_TOURNAMENT_INFO);
        tables->m_serve->Enable(true);

        frame->UpdateTournamentControls();
        EXPECT_EQ(me().canLeaveGame, c.flag);
        EXPECT_FALSE(menu->IsEnabled(ID_HOSTING_SERVE));
        EXPECT_FALSE(tables->m_serve->IsEnabled());
        EXPECT_TRUE(menu->IsEnabled(ID_CLUB_TOURNAMENT_INFO));
        EXPECT_EQ(menu->IsEnabled(ID_LOCATION_JOIN), c.flag);
        EXPECT_EQ(tables->m_join->IsEnabled(), c.flag);
        for (int id : {ID_LOCATION_LEAVE, ID_LOCATION_SIT, ID_LOCATION_VISITOR, ID_LOCATION_SPECTATOR})
            EXPECT_EQ(menu->IsEnabled(id), c.atTable) << id;
    }

    // The activity panel: the round under way, nothing at round 0, "Finished" at the end.
    ActivityFrontPanel* front = frame->GetLobbyPanel()->GetActivityPanel();
    ASSERT_TRUE(front);
    tournament->rounds = 5;
    tournament->status = 3;
    tournament->valueA = 2;
    frame->UpdateTournamentControls();
    EXPECT_EQ(front->m_info->GetLabel(), "Remaining time of round 2/5:");
    // A marker text: at round 0 and at the end the label must stay untouched, and any rewriting
    // would replace it.
    front->SetInfo("before");
    tournament->valueA = 0;
    frame->UpdateTournamentControls();
    EXPECT_EQ(front->m_info->GetLabel(), "before");
    tournament->status = 4;
    frame->UpdateTournamentControls();
    EXPECT_EQ(front->m_title->GetLabel(), "Finished");
    EXPECT_EQ(front->m_info->GetLabel(), "before");
}

// ---- the join dialog ----

TEST_F(Seats, JoinDialogJoinsTheLobbyByItsNameOrATableByName)
{
    MakeSeatFrame(false);
    me().locationState = LOCATION_LOBBY;
    struct Case {
        const char* typed;
        // The value the dialog ends with: 4 is wxOK and 16 is wxCANCEL, which must send nothing
        // even with a name typed in.
        int end;
        long code; // -1: nothing sent
        std::vector<wxString> body;
    };
    // The lobby is matched by its whole name without regard to case, so "LoBbY" goes to the lobby
    // while "Lobby2" is taken as a table's name. Blanks alone send nothing.
    const std::vector<Case> cases = {
        {"lobby", 4, CMD_TABLE_JOIN_BY_ID, {"1", "0"}},
        {"LOBBY", 4, CMD_TABLE_JOIN_BY_ID, {"1", "0"}},
        {"LoBbY", 4, CMD_TABLE_JOIN_BY_ID, {"1", "0"}},
        {"Tess", 4, CMD_TABLE_JOIN_BY_NAME, {"Tess"}},
        {"Lobby2", 4, CMD_TABLE_JOIN_BY_NAME, {"Lobby2"}},
        {"   ", 4, -1, {}},
        {"Tess", 16, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.end));
        seats->sent.clear();
        wxString initial;
        {
            // The answer is queued before the dialog opens, because ShowJoinTableDialog does not
            // return until the dialog has ended. The inner scope gives each case its own answerer.
            kestro::test::ModalAnswerer answers;
            answers.Then([&](wxDialog* dialog) {
                auto* input = dynamic_cast<InputDialog*>(dialog);
                ASSERT_TRUE(input);
                // Read before the typed text overwrites it, to show that the caller's suggestion
                // was filled in.
                initial = input->m_text->GetValue();
                input->m_text->SetValue(c.typed);
                dialog->EndModal(c.end);
            });
            seats->ShowJoinTableDialog("@place");
            EXPECT_TRUE(answers.WaitDone());
            EXPECT_EQ(answers.Seen().at(0).title, "Join table");
        }
        EXPECT_EQ(initial, "@place");
        if (c.code < 0) {
            EXPECT_TRUE(seats->sent.empty());
        } else {
            ASSERT_EQ(seats->SentWith(c.code).size(), 1u);
            EXPECT_EQ(seats->SentWith(c.code)[0], c.body);
        }
    }
    // Offline, or while a command awaits its reply, no dialog opens (the watchdog would fail it).
    me().locationState = LOCATION_OFFLINE;
    seats->ShowJoinTableDialog(wxString());
    me().locationState = LOCATION_LOBBY;
    frame->SetBusy(true);
    seats->ShowJoinTableDialog(wxString());
    frame->SetBusy(false);
    EXPECT_TRUE(seats->sent.empty());
}

// ---- focus, sounds and relays ----

TEST_F(Seats, FocusComesBackOnlyToAWindowThatStillExists)
{
    MakeSeatFrame(false);
    auto* first = new wxTextCtrl(frame->GetLobbyPanel(), wxID_ANY);
    auto* second = new wxTextCtrl(frame->GetLobbyPanel(), wxID_ANY);
    // Focus can only settle in an active window, and it may arrive with a delay, hence the waits
    // after each SetFocus.
    frame->Raise();
    first->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == first; }, 2000));
    frame->SaveFocus();
    second->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == second; }, 2000));
    frame->ResetFocus();
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == first; }, 2000));

    frame->SaveFocus();
    second->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == second; }, 2000));
    // Deleted while it is the saved focus window. ResetFocus must notice that it is gone and leave
    // the focus where it is.
    delete first;
    frame->ResetFocus();
    // There is no change to wait for, so a short fixed pump gives a wrong focus move time to show
    // itself.
    kestro::test::Pump(50);
    EXPECT_EQ(wxWindow::FindFocus(), second);
    delete second;
}

TEST_F(Seats, SoundsComeFromTheProgramsResourcesNeverTheWorkingFolder)
{
    MakeSeatFrame(false);
    frame->PlaySound(wxString());
    EXPECT_TRUE(sound.played.empty()) << "an empty path plays nothing";

    // A sound file planted in the working folder under the bundle's relative path is not used.
    apptest::TempDir work;
    ASSERT_TRUE(wxFileName::Mkdir(work.File("Kestrovane.app/Contents/Resources"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxFile(work.File("Kestrovane.app/Contents/Resources/ding.wav"), wxFile::write).Write("RIFF");
    // The working folder belongs to the whole process. It is put back before the next ASSERT,
    // which could otherwise end the test with later tests running in the temporary folder.
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(work.path)));
    // The request and the control update after it must lead to one sound in total, not one each.
    frame->RequestAttention(true);
    frame->CheckAndUpdateControls();
    wxSetWorkingDirectory(before);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0], AttentionSoundPath());
    EXPECT_TRUE(wxIsAbsolutePath(sound.played[0])) << sound.played[0];
    EXPECT_FALSE(sound.played[0].StartsWith(wxString::FromUTF8(work.path))) << sound.played[0];
}

TEST_F(Seats, RelaysReachTheirWindows)
{
    MakeSeatFrame(false);
    // New table parameters: the user list follows the registry while it is shown.
    frame->ShowTableView(true);
    me().loginName = "demo";
    frame->AddOwnUser();
    frame->AddUser("bert", CHAIR_EAST, true);
    // Clears the dirty mark first, so that finding it set later can be put down to
    // OnTableParameters.
    frame->CheckAndUpdateControls();
    EXPECT_FALSE(frame->AreControlsDirty());
    frame->OnTableParameters();
    EXPECT_TRUE(frame->AreControlsDirty());
    EXPECT_GE(frame->GetUserList()->FindRow("bert"), 0);

    // A search answer updates the contact's place and keeps its own code, note and settings.
    ContactsFrame* contacts = frame->GetContactsFrame();
    Contact known("bert");
    known.code = 3;
    known.note = "partner";
    known.soundOnEnter = true;
    // Puts the contact into the list, which the search answer below needs, since it updates known
    // contacts but adds none.
    frame->OnContactMovement(known, false);
    ASSERT_TRUE(contacts->FindContact(known.name));
    Contact found("bert");
    found.online = true;
    // The code and the note differ from the stored ones on purpose, so a plain copy of the whole
    // answer would fail the checks below.
    found.code = 9;
    found.note = "other";
    found.location.host = "Tess";
    found.location.id = 345;
    found.activity.id = 2;
    frame->OnSearchUserResult(found);
    // Looked up again after the update, so the test does not depend on the record staying at the
    // same address.
    const Contact* updated = contacts->FindContact(known.name);
    EXPECT_TRUE(updated->online);
    EXPECT_EQ(updated->location.host, "Tess");
    EXPECT_EQ(updated->location.id, 345);
    EXPECT_EQ(updated->activity.id, 2);
    EXPECT_EQ(updated->code, 3);
    EXPECT_EQ(updated->note, "partner");
    EXPECT_TRUE(updated->soundOnEnter);
    // Nobody of that name among the contacts: nothing is added.
    frame->OnSearchUserResult(Contact("stranger"));
    EXPECT_FALSE(contacts->FindContact("stranger"));
}

} // namespace
