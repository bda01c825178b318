// The tables window: the browsing cycle from the activity list to a table's users, joining, serving,
// searching and the connection states.
#include "lobbyfixture.h"

#include "lobby/tablesframe.h"
#include "widgets/inputdialog.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace {

using kestro::test::ModalAnswerer;

// One table record of CMD_VIEW_TABLES (13 fields).
std::vector<std::string> Record(int id, const std::string& host, int players, int users, const std::string& label = "",
                                const std::string& link = "")
{
    // Thirteen fields in fixed order. Nothing marks where one record ends and the next begins in
    // the table list, so a field added or dropped here would shift every record after it.
    return {std::to_string(id),    host,  "1", "1", "1", "1", "9", "1", std::to_string(players),
            std::to_string(users), label, "0", link};
}

// Flattens the id, the records and any loose fields into the single run of fields a Message takes.
// An empty string in a part is kept as a field, which is how a trailing separator is imitated.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Plays both sides of the exchange: a test calls the window's handlers as if replies had come in,
// then compares what was sent and what the host was asked to do. Nothing answers by itself, so
// each reply has to be fed in by hand and in order.
class TablesFrameTest : public LobbyTest
{
protected:
    // Activity 7 is the one selected by default and table 12 is the user's own. Both differ from
    // the ids the tests pick by hand (9, 4, 14, 15), so a default can't be mistaken for a kept
    // selection.
    TablesFrameTest()
    {
        host.AddActivity(7, ACTIVITY_COMPETITION, "Spring");
        host.AddActivity(9, ACTIVITY_TOURNAMENT, "Cup", 1);
        host.AddActivity(4, ACTIVITY_TEAMS, "Derby");
        host.ownTableId = 12;
        window = new TablesFrame(nullptr);
        window->Show();
        kestro::test::PumpUntil([this] { return window->IsShownOnScreen(); });
        window->SetConnectionState(2);
    }
    ~TablesFrameTest() override
    {
        // Destroy() only queues a top-level window for deletion. Pumping here lets it really go
        // while the base fixture, with its host and log, still exists.
        window->Destroy();
        kestro::test::Pump();
    }

    // Rows keep the order of the records: row 0 is the lobby, row 1 the own table 12, rows 2 and 3
    // two tables sharing one link, row 4 an empty table.
    void Tables(int activityId)
    {
        Message m(18, Join({{std::to_string(activityId)},
                            Record(1, "#LOBBY#", 3, 0),
                            Record(12, "anna", 4, 5, "fun"),
                            Record(14, "bob", 2, 2, "", "bob-carl"),
                            Record(15, "carl", 1, 1, "", "bob-carl"),
                            Record(16, "7", 0, 0)}));
        window->UpdateTables(m.tokenizer);
    }
    // Each user takes three fields: seat, name and a flag. Seats 0 to 3 are players and 4 a
    // spectator, so this is four players among five users, sent out of seat order (carl in seat 1
    // follows bob in seat 2).
    void Users(int tableId)
    {
        Message m(17, {"0", "anna", "1", "2", "bob", "0", "1", "carl", "0", "3", "dirk", "0", "4", "eve", "0"});
        window->UpdateTableUsers(tableId, m.tokenizer);
    }
    wxString Cell(long row, int column) const { return window->m_tables->GetItemText(row, column); }

    TablesFrame* window = nullptr;
};

TEST_F(TablesFrameTest, BrowsingWalksFromTheCurrentActivityToTheOwnTableAndItsUsers)
{
    // Refreshing sends just the request for activities. The table and user requests follow one at
    // a time, each set off by the reply before it. Sent() also empties its record, so each check
    // sees what was sent since the last one.
    window->RefreshLists();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"63|"}));
    window->UpdateActivities();
    // Selecting the current activity asks for its tables at once.
    EXPECT_EQ(window->m_activities->GetSelectedId(), 7);
    EXPECT_EQ(window->m_join->GetLabel(), "Join &Table");
    EXPECT_FALSE(window->m_info->IsShown());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"2025|7"}));

    Tables(7);
    // Nobody has picked a table yet, so the own table is selected, and that selection is what asks
    // for its users.
    EXPECT_EQ(window->m_tables->GetSelectedId(), 12);
    EXPECT_EQ(Cell(0, 0), "Lobby");
    EXPECT_EQ(Cell(1, 0), "[anna]");
    EXPECT_EQ(Cell(2, 0), "/bob");
    EXPECT_EQ(Cell(3, 0), "\\carl");
    EXPECT_EQ(Cell(4, 0), "7");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"17|7|7|12"}));

    Users(12);
    ASSERT_EQ(window->m_users->GetItemCount(), 5);
    EXPECT_EQ(window->m_users->GetItemText(0, 0), "North");
    EXPECT_EQ(window->m_users->GetItemText(0, 1), "anna");
    EXPECT_EQ(window->m_users->GetItemText(4, 0), "Spectator");
    // The users message carries no activity type; it is filled in from the selected activity.
    EXPECT_EQ(window->m_users->GetUser(0)->activityType, ACTIVITY_COMPETITION);
    EXPECT_EQ(Cell(1, 6), "4");
    EXPECT_EQ(Cell(1, 7), "5");

    // Two seated players and three spectators.
    Message fewer(17, {"0", "anna", "1", "2", "bob", "0", "4", "carl", "0", "4", "dirk", "0", "5", "eve", "0"});
    // The table record already said 4 and 5, so the checks above would pass even if the cells were
    // never written. Here seats 0 and 2 count as players while 4, 4 and 5 do not, and the players
    // cell has to drop to 2.
    window->UpdateTableUsers(12, fewer.tokenizer);
    EXPECT_EQ(Cell(1, 6), "2");
    EXPECT_EQ(Cell(1, 7), "5");
    kestro::test::Pump(200);
    kestro::test::SaveScreenshot(window, "tables_window");
}

// The lobby has no seats to count: all five users go into the players cell, replacing the record's
// 3, and the users cell keeps the record's 0.
TEST_F(TablesFrameTest, UsersOfTheLobbyRowSetOnlyItsPlayersCell)
{
    window->UpdateActivities();
    Tables(7);
    window->m_tables->SelectId(1);
    Sent();
    Users(1);
    EXPECT_EQ(Cell(0, 6), "5");
    EXPECT_EQ(Cell(0, 7), "0");
    // A users message for a table that is not selected changes nothing.
    Message other(17, {"0", "zed", "1"});
    // Row 1 is still selected, so this late reply for table 12 must not replace the five users
    // with its single one.
    window->UpdateTableUsers(12, other.tokenizer);
    EXPECT_EQ(window->m_users->GetItemCount(), 5);
}

// A reply can arrive after the user has moved on to another activity. The leading activity id is
// compared with the selection before the list is touched, so the old rows survive a mismatch.
TEST_F(TablesFrameTest, TablesOfAnotherActivityAreRefusedWithALogLine)
{
    window->UpdateActivities();
    Tables(7);
    ASSERT_EQ(window->m_tables->GetItemCount(), 5);
    Message m(18, Join({{"5"}, Record(30, "zoe", 0, 0)}));
    window->UpdateTables(m.tokenizer);
    EXPECT_EQ(window->m_tables->GetItemCount(), 5);
    EXPECT_EQ(log.LinesStartingWith("Aborted UpdateTables"),
              (std::vector<wxString>{
                  "Aborted UpdateTables - Incoming ActivityId[5] different from selected ActivityId[7]."}));

    // An id with no records is a valid reply for an activity without tables: it empties the list
    // and drops the selection, unlike the refused message above.
    Message empty(18, {"7"});
    window->UpdateTables(empty.tokenizer);
    EXPECT_EQ(window->m_tables->GetItemCount(), 0);
    EXPECT_EQ(window->m_tables->GetSelectedId(), -1);
}

TEST_F(TablesFrameTest, ATrailingSeparatorAddsNoNamelessRecord)
{
    window->UpdateActivities();
    // The table list, the quick-match list and the user list, each ending in a separator.
    Message tables(18, Join({{"7"}, Record(1, "#LOBBY#", 3, 0), Record(12, "anna", 4, 5), {""}}));
    window->UpdateTables(tables.tokenizer);
    EXPECT_EQ(window->m_tables->GetItemCount(), 2);

    // Three full users, then an empty field that starts a fourth. It must not become a row, nor
    // raise the users cell from 3 to 4.
    Message users(17, {"0", "anna", "1", "2", "bob", "0", "4", "carl", "0", ""});
    window->UpdateTableUsers(12, users.tokenizer);
    ASSERT_EQ(window->m_users->GetItemCount(), 3);
    EXPECT_EQ(Cell(1, 6), "2");
    EXPECT_EQ(Cell(1, 7), "3");
    for (long row = 0; row < 3; ++row)
        EXPECT_FALSE(window->m_users->GetItemText(row, 1).empty());
    EXPECT_EQ(log.LinesStartingWith("Skipped a table user"),
              (std::vector<wxString>{"Skipped a table user without a name"}));

    // After the record come its flag and the fields up to the \x03, so the empty field lands where
    // the next record's id would be. The log is not emptied by reading, hence two lines below: one
    // from the plain list, one from this.
    Message quick(1025, Join({{"7", "\x03"}, Record(20, "anna", 4, 4, "x"), {"0", "\x03", ""}}));
    window->UpdateTablesSrv(quick.tokenizer);
    EXPECT_EQ(window->m_tables->GetItemCount(), 1);
    EXPECT_EQ(log.LinesStartingWith("Skipped a table record"),
              (std::vector<wxString>{"Skipped a table record without an id", "Skipped a table record without an id"}));
}

// The fields between the activity id and the first \x03 are passed over. After each record comes a
// flag, then possible extra fields up to the next \x03. Flag 1 puts the carousel text in place of
// label "x"; flag 0 leaves "y". The last record needs no closing \x03.
TEST_F(TablesFrameTest, QuickMatchTableListSkipsThePairsAndMarksCarouselTables)
{
    window->UpdateActivities();
    Message m(1025, Join({{"7", "1", "2", "3", "4", "\x03"},
                          Record(20, "anna", 4, 4, "x"),
                          {"1", "extra", "\x03"},
                          Record(21, "bob", 2, 2, "y"),
                          {"0"}}));
    window->UpdateTablesSrv(m.tokenizer);
    ASSERT_EQ(window->m_tables->GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), "anna");
    EXPECT_EQ(Cell(0, 9), english.Text("STR_CAROUSEL_TABLE"));
    EXPECT_EQ(Cell(1, 9), "y");
}

TEST_F(TablesFrameTest, RefreshKeepsTheSelectionAndClearListsForgetsIt)
{
    window->UpdateActivities();
    // Activity 9 is not the current one, so the button now offers to join the activity rather than
    // a table.
    window->m_activities->SelectId(9);
    EXPECT_TRUE(window->m_info->IsShown());
    EXPECT_EQ(window->m_join->GetLabel(), "Join &Activity");
    Sent();
    Tables(9);
    window->m_tables->SelectId(14);
    Sent();

    window->RefreshLists();
    window->UpdateActivities();
    EXPECT_EQ(window->m_activities->GetSelectedId(), 9);
    Tables(9);
    EXPECT_EQ(window->m_tables->GetSelectedId(), 14);
    // Without the remembered selection these would be 2025|7 and a request for table 12, as after
    // ClearLists() below.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"63|", "2025|9", "17|9|7|14"}));

    window->ClearLists();
    window->UpdateActivities();
    EXPECT_EQ(window->m_activities->GetSelectedId(), 7);
    Tables(7);
    EXPECT_EQ(window->m_tables->GetSelectedId(), 12);
}

// Browsing replies can arrive while some other command awaits its answer. If they ended the busy
// state, a second command could go out too early.
TEST_F(TablesFrameTest, TheListsLeaveABusyStateOfAnotherCommandAlone)
{
    ASSERT_TRUE(command.ExpectReply());
    ASSERT_TRUE(frame.busy);
    window->UpdateActivities();
    Tables(7);
    EXPECT_TRUE(frame.busy);
    EXPECT_TRUE(host.busy == false); // the window did not touch the host's state either
    // Refresh does nothing while the main window is busy.
    host.busy = true;
    // Drops the requests made by the two updates, so that the check below sees the click alone.
    Sent();
    wxCommandEvent click(wxEVT_BUTTON, TablesFrame::ID_REFRESH);
    window->OnRefreshClick(click);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(window->m_tables->GetItemCount(), 5);
}

TEST_F(TablesFrameTest, JoiningInTheCurrentActivityAndMovingToAnother)
{
    window->UpdateActivities();
    Tables(7);
    // The own table was selected automatically. Clearing the state by hand leaves no table
    // selected, and joining must then do nothing.
    window->m_tables->SetItemState(window->m_tables->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    ASSERT_EQ(window->m_tables->GetSelectedId(), -1);
    wxCommandEvent join(wxEVT_BUTTON, TablesFrame::ID_JOIN);
    window->OnButtonJoinClick(join);
    EXPECT_TRUE(host.joins.empty());
    EXPECT_TRUE(host.changes.empty());

    window->m_tables->SelectId(14);
    window->OnButtonJoinClick(join);
    EXPECT_EQ(host.joins, (std::vector<int>{14}));
    EXPECT_FALSE(window->IsShown());

    window->Show();
    window->m_activities->SelectId(4);
    // In another activity the button asks for a change of activity with table 1, the id of the
    // lobby row, and the window stays open so that a table can still be picked.
    window->OnButtonJoinClick(join);
    EXPECT_EQ(host.changes, (std::vector<std::pair<int, int>>{{4, 1}}));
    EXPECT_TRUE(window->IsShown());
}

// The selected activity decides the route: table 15 in activity 4 goes out as a change of activity
// carrying the table, table 16 in the current activity 7 as a plain join. Unlike the button's move
// to another activity, choosing a table this way hides the window.
TEST_F(TablesFrameTest, DoubleClickOnATableOfAnotherActivityChangesTheActivityWithThatTable)
{
    window->UpdateActivities();
    window->m_activities->SelectId(4);
    Tables(4);
    window->m_tables->SelectId(15);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, TablesFrame::ID_TABLES);
    window->OnTableActivated(activated);
    EXPECT_EQ(host.changes, (std::vector<std::pair<int, int>>{{4, 15}}));
    EXPECT_TRUE(host.joins.empty());
    EXPECT_FALSE(window->IsShown());

    window->Show();
    window->m_activities->SelectId(7);
    Tables(7);
    window->m_tables->SelectId(16);
    window->OnTableActivated(activated);
    EXPECT_EQ(host.joins, (std::vector<int>{16}));

    wxListEvent activity(wxEVT_LIST_ITEM_ACTIVATED, TablesFrame::ID_ACTIVITIES);
    window->m_activities->SelectId(9);
    window->OnActivityActivated(activity);
    EXPECT_EQ(host.changes.back(), (std::pair<int, int>{9, 1}));
}

TEST_F(TablesFrameTest, ConnectionStatesAndClosing)
{
    window->SetConnectionState(3);
    EXPECT_TRUE(window->m_join->IsEnabled());
    EXPECT_FALSE(window->m_serve->IsEnabled());
    window->SetConnectionState(5);
    EXPECT_FALSE(window->m_serve->IsEnabled());
    // Fills the list first, so that finding it empty in state 1 proves it was cleared.
    window->UpdateActivities();
    window->SetConnectionState(1);
    EXPECT_FALSE(window->m_join->IsEnabled());
    EXPECT_EQ(window->m_activities->GetItemCount(), 0);
    window->SetConnectionState(2);
    EXPECT_TRUE(window->m_serve->IsEnabled());

    // The hidden Close button (F6) hides the window; it survives.
    wxCommandEvent close(wxEVT_BUTTON, TablesFrame::ID_CLOSE);
    kestro::test::Pump(300); // the window manager has shown the window
    window->OnCloseClick(close);
    // Runs what the click has queued before looking at the window.
    kestro::test::RunQueued();
    EXPECT_FALSE(window->IsShown());
    const wxAcceleratorTable* accelerators = window->GetAcceleratorTable();
    EXPECT_TRUE(accelerators && accelerators->IsOk());
}

TEST_F(TablesFrameTest, SearchSendsTheTrimmedCleanedName)
{
    // The answers must be queued before the clicks, because each click blocks in its modal dialog
    // until an answer ends it. The second one cancels and must send nothing.
    ModalAnswerer answers;
    answers.Then([](wxDialog* dialog) {
        auto* input = static_cast<InputDialog*>(dialog);
        EXPECT_EQ(input->GetTitle(), "Search player");
        // The literal is split because "\x02b" would be read as one hex escape. The control
        // character and the trailing blanks both have to go, leaving "bob".
        input->m_text->ChangeValue(wxString("bo\x02") + "b  ");
        input->EndModal(wxOK);
    });
    answers.ThenEnd(wxCANCEL);
    wxCommandEvent search(wxEVT_BUTTON, TablesFrame::ID_SEARCH);
    window->OnSearchClick(search);
    window->OnSearchClick(search);
    EXPECT_TRUE(answers.WaitDone());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"34|bob|1"}));
}

TEST_F(TablesFrameTest, InfoAsksThroughTheOneCommandGate)
{
    window->UpdateActivities();
    window->m_activities->SelectId(9);
    // Clears the table requests made by the two selections.
    Sent();
    wxCommandEvent info(wxEVT_BUTTON, TablesFrame::ID_INFO);
    window->OnInfoClick(info);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"2006|9"}));
    window->OnInfoClick(info); // still awaiting the first reply
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TablesFrameTest, ServeSendsTheDialogsTableAndClosesTheWindow)
{
    ModalAnswerer answers;
    // Runs inside the dialog's modal loop, while OnServeClick() is still waiting. Only the red
    // choice is changed; the other values sent are the dialog's defaults.
    answers.Then([](wxDialog* dialog) {
        auto* serve = static_cast<ServeTableDialog*>(dialog);
        serve->m_red->SetValue(true);
        kestro::test::PressButton(serve, ServeTableDialog::ID_OK);
    });
    wxCommandEvent serve(wxEVT_BUTTON, TablesFrame::ID_SERVE);
    window->OnServeClick(serve);
    EXPECT_TRUE(answers.WaitDone());
    // Competition activity, Competition mode, own level 0 (clamped to 1), maximum 8: levels 1 to 4.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"12|1|1|2|4|1|4|6|1|0||0"}));
    EXPECT_FALSE(window->IsShown());
}

} // namespace
