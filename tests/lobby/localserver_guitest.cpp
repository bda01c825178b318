// The tables window against the stand-in server: the program's own connection, commands and
// incoming handlers feed the real window; the main window is a recording fake that forwards the
// lists to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "lobby/lobbyhost.h"
#include "lobby/tablesframe.h"
#include "localserver/localserver.h"
#include "protocol/connection.h"
#include "protocol/connectionfakes.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "protocol/wxserversocket.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "support/guitest.h"
#include "widgets/inputdialog.h"

#include <wx/textctrl.h>

namespace {

using kestro::test::ModalAnswerer;

// The main window as far as the tables window needs it.
class LobbyFrame : public ConnectionFrame, public LobbyHost
{
public:
    // MainWindowReactions: the lists go to the tables window.
    void UpdateActivities() override
    {
        // The fake's own handling still runs. The window is null until SetUp() has logged in, so
        // lists that arrive during the login are not forwarded.
        FakeFrame::UpdateActivities();
        if (window)
            window->UpdateActivities();
    }
    void UpdateTables(MessageTokenizer& t) override
    {
        if (window)
            window->UpdateTables(t);
    }
    void UpdateTablesSrv(MessageTokenizer& t) override
    {
        if (window)
            window->UpdateTablesSrv(t);
    }
    void UpdateTableUsers(int tableId, MessageTokenizer& t) override
    {
        if (window)
            window->UpdateTableUsers(tableId, t);
    }
    // The main window keeps the current activity of CMD_CONFIG in the settings.
    void OnConfig(const Activity& activity) override
    {
        // GetConfig() is the fixture's config here, which is how the test can read the current
        // activity's id from it later.
        FakeFrame::OnConfig(activity);
        GetConfig()->CurrentActivity = activity;
    }
    void OnJoinedTable() override
    {
        // Resets the one Table that GetOwnTableId() reads and the test waits on, rather than
        // swapping it for another.
        FakeFrame::OnJoinedTable();
        table->Reset();
    }

    // LobbyHost.
    void JoinTable(int tableId) override { g_serverCommand->JoinTable(tableId, false); }
    // The class name in front of the call is needed: without it the function would call itself
    // without end. The same holds for the two busy functions below.
    bool ChangeActivity(int activityId, int tableId) override { return FakeFrame::ChangeActivity(activityId, tableId); }
    void SetBusy(bool b) override { ConnectionFrame::SetBusy(b); }
    bool IsBusy() const override { return ConnectionFrame::IsBusy(); }
    void RequestTournamentInfo() override {}
    void ShowTables(bool) override {}
    // The window reads the same core that the command sender and the request handler were built
    // with, so what they store there is what it shows.
    Collection<Activity>& GetActivities() override { return core->activities; }
    int GetOwnTableId() const override { return table->id; }
    User& GetOwnUser() override { return core->user; }
    void ShowIdentity(const wxString&) override {}
    void OpenChat(const wxString&) override {}
    void AddContact(const wxString&) override {}
    wxFrame* GetMainFrame() override { return nullptr; }

    // Neither pointer is owned. The fixture sets core in its constructor, before any host call can
    // need it, and window only after the login.
    FakeCore* core = nullptr;
    TablesFrame* window = nullptr;
};

// Connects the real protocol classes to a local server and installs the config, texts, host,
// command sender and message sink as globals for one test. The constructor only links the objects;
// SetUp() starts the server, logs in and then makes the window.
class TablesWithLocalServer : public ::testing::Test
{
protected:
    TablesWithLocalServer()
    {
        previousConfig = SetConfig(&config);
        previousTexts = SetStringTable(&texts);
        previousHost = SetLobbyHost(&frame);
        frame.connection = &connection;
        frame.table = &table;
        frame.core = &core;
        core.debug = false;
        previousCommand = SetServerCommand(&command);
        previousSink = SetSystemMessageSink(&command);
    }
    ~TablesWithLocalServer() override
    {
        // SetUp() can stop at a failed assertion before the window exists. When there is one, it
        // goes first, while the globals and the connection it may use are still in place.
        if (window)
            kestro::test::DestroyNow(window);
        connection.SetConnected(false);
        // Restored in the reverse order of their installation, before the members they point at
        // are destroyed.
        SetSystemMessageSink(previousSink);
        SetServerCommand(previousCommand);
        SetLobbyHost(previousHost);
        SetStringTable(previousTexts);
        SetConfig(previousConfig);
        server.Stop();
    }

    void SetUp() override
    {
        // A failed assertion here leaves SetUp() and keeps the test body from running; the
        // destructor still cleans up.
        ASSERT_TRUE(server.Start());
        config.ServerHost0 = "127.0.0.1";
        // Read after Start(), so that the client uses the port of the running server.
        config.ServerPort = server.Port();
        config.CurrentAccount = Account("ann", "pw", 0);
        config.CommandLineLogin = true;
        // The connection is declared before these two, so it cannot take them in its constructor
        // and gets them here, before it starts.
        connection.Attach(&command, &request);
        // Set before Start(), so that timers set while connecting already have a receiver.
        timers.onTimer = [&](int id) { connection.OnTimer(id); };
        connection.Start();
        ASSERT_TRUE(kestro::test::PumpUntil([&] { return core.user.locationState == LOCATION_LOBBY; }, 10000))
            << "logged in";
        // Made only once the login is through. The lists sent before that went past it, so a test
        // has to call RefreshLists() to fill it.
        window = new TablesFrame(nullptr);
        frame.window = window;
        window->Show();
        window->SetConnectionState(2);
    }

    // Handles events until the condition holds or the time limit passes. It returns false on a
    // timeout, so callers wrap it in an assertion.
    bool Pump(const std::function<bool()>& done) { return kestro::test::PumpUntil(done, 10000); }
    bool ListsFilled()
    {
        // Means at least one row in each list, not that the lists are complete.
        return window->m_activities->GetItemCount() > 0 && window->m_tables->GetItemCount() > 0 &&
               window->m_users->GetItemCount() > 0;
    }
    // Gives the texts in the order shown, so index 0 is the top row whatever the sorting.
    std::vector<wxString> TableColumn(int column) const
    {
        std::vector<wxString> texts;
        for (long row = 0; row < window->m_tables->GetItemCount(); ++row)
            texts.push_back(window->m_tables->GetItemText(row, column));
        return texts;
    }

    localserver::LocalServer server;
    ManualClock clock;
    ScopedClock scopedClock{clock};
    ManualTimers timers{clock};
    TempFile file;
    // Takes the temporary file's path, so file must stay declared before it.
    CConfig config{file.path};
    CConfig* previousConfig = nullptr;
    StringTable texts{StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH};
    StringTable* previousTexts = nullptr;
    LobbyHost* previousHost = nullptr;
    FakeCore core;
    LobbyFrame frame;
    Table table;
    WxSocketFactory sockets;
    // The frame is passed twice because it fills two of the connection's roles.
    Connection connection{core, frame, frame, timers, sockets};
    ServerCommand command{core, frame};
    ServerRequest request{core, frame, nullptr};
    ServerCommand* previousCommand = nullptr;
    SystemMessageSink* previousSink = nullptr;
    TablesFrame* window = nullptr;
};

// One long scenario whose steps build on each other: the table served in the middle is the one the
// second refresh marks and the scripted search reply names.
TEST_F(TablesWithLocalServer, RefreshWalksToTheUsersServingMarksTheOwnTableAndSearchFindsIt)
{
    window->RefreshLists();
    ASSERT_TRUE(Pump([&] { return window->m_tables->GetItemCount() > 0; }));
    // Not at a table: nothing is selected in the table list until the member clicks a row.
    EXPECT_EQ(window->m_tables->GetSelectedId(), -1);
    // The user list needs a selected table, so ListsFilled() is waited for only after this.
    ASSERT_TRUE(window->m_tables->SelectId(101));
    ASSERT_TRUE(Pump([&] { return ListsFilled(); }));
    // The current activity is selected and bracketed; its lobby row comes first and is selected.
    const int current = config.CurrentActivity.id;
    EXPECT_EQ(window->m_activities->GetSelectedId(), current);
    const long row = window->m_activities->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(window->m_activities->GetItemText(row).StartsWith("["));
    EXPECT_EQ(TableColumn(0)[0], "Lobby");

    // Every column sorts; the lobby row stays first.
    for (int column = 0; column < TableListCtrl::COLUMN_COUNT; ++column) {
        wxListEvent click(wxEVT_LIST_COL_CLICK, TablesFrame::ID_TABLES);
        click.m_col = column;
        window->OnTableColumnClick(click);
        EXPECT_EQ(TableColumn(0)[0], "Lobby") << column;
    }

    // Serve a table through the dialog; the server seats the user at the new table as its host.
    ModalAnswerer answers;
    // Queued before the click, because the dialog is modal and the handler does not return until
    // it is closed.
    answers.Then([](wxDialog* d) { kestro::test::PressButton(d, ServeTableDialog::ID_OK); });
    wxCommandEvent serve(wxEVT_BUTTON, TablesFrame::ID_SERVE);
    window->OnServeClick(serve);
    ASSERT_TRUE(answers.WaitDone());
    ASSERT_TRUE(Pump([&] { return table.host == "ann"; }));
    // Read only after the host's name has arrived, since the server decides the table's id.
    const int served = table.id;

    // Refresh: the own table is marked and selected, its users listed.
    window->Show();
    window->RefreshLists();
    // Rows from before the refresh could already satisfy ListsFilled(); the selected id is what
    // ties the wait to the new table.
    ASSERT_TRUE(Pump([&] { return ListsFilled() && window->m_tables->GetSelectedId() == served; }));
    const std::vector<wxString> hosts = TableColumn(0);
    EXPECT_NE(std::find(hosts.begin(), hosts.end(), "[ann]"), hosts.end());
    EXPECT_EQ(window->m_users->GetItemText(0, 1), "ann");

    // Searching for the user reports the table (the stand-in server answers searches as scripted).
    server.AddReply(34, "34\x02"
                        "ann\x02" +
                            std::to_string(current) +
                            "\x02"
                            "0\x02"
                            "Free play\x02" +
                            std::to_string(served) +
                            "\x02"
                            "ann\x02"
                            "1\x06");
    answers.Then([](wxDialog* d) {
        // The cast relies on the search opening an InputDialog as the next dialog. ChangeValue()
        // sets the text without sending a text event.
        auto* input = static_cast<InputDialog*>(d);
        input->m_text->ChangeValue("ann");
        input->EndModal(wxOK);
    });
    wxCommandEvent search(wxEVT_BUTTON, TablesFrame::ID_SEARCH);
    window->OnSearchClick(search);
    ASSERT_TRUE(answers.WaitDone());
    ASSERT_TRUE(Pump([&] {
        return std::any_of(frame.messages.begin(), frame.messages.end(), [&](const DisplayedMessage& m) {
            return m.text == texts.Translate("MSG_USER_LOCATION_TABLE");
        });
    })) <<
        [&] {
            // Called only when the assertion fails: it lists the messages shown and the server's
            // log lines for the search. The filter matches "34|" anywhere in a line, so one with
            // "134|" would be listed too.
            std::string all;
            for (auto& m : frame.messages)
                all += std::string(m.text.utf8_str()) + "\n";
            for (auto& l : server.LogLines())
                if (l.find("34|") != std::string::npos)
                    all += l + "\n";
            return all;
        }();
}

} // namespace
