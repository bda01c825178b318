// The lobby windows' test surroundings: settings and English texts, the global command sender on a
// recording main window, and a recording lobby host (the main window's side).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/lobbyhost.h"
#include "model/user.h"
#include "protocol/fakes.h"
#include "protocol/messagetokenizer.h"
#include "protocol/servercommand.h"
#include "support/guitest.h"
#include "support/settingsenv.h"

#include <wx/frame.h>

// Stands in for the main window, and for the process-wide state the lobby windows read, so that a
// test can drive a window and then compare plain vectors and counters. FakeLobbyHost installs
// itself as the current host when built and puts the previous one back when destroyed; LobbyTest
// does the same for the command sender, which works on the fake core and frame. A test presets the
// public fields, acts on the window, then reads the recorded calls or Sent(). The globals are
// restored by destructors, so fixtures have to be nested, the last one made going first.
class FakeLobbyHost : public LobbyHost
{
public:
    FakeLobbyHost() : m_previous(SetLobbyHost(this)) {}
    ~FakeLobbyHost() override { SetLobbyHost(m_previous); }

    void JoinTable(int tableId) override { joins.push_back(tableId); }
    bool ChangeActivity(int activityId, int tableId) override
    {
        // Agrees to whatever activity is asked for, but leaves the current activity in the
        // settings as it was; a test that needs it changed sets it itself.
        changes.push_back({activityId, tableId});
        return true;
    }
    void SetBusy(bool b) override { busy = b; }
    bool IsBusy() const override { return busy; }
    void RequestTournamentInfo() override { ++infoRequests; }
    void ShowTables(bool refresh) override { showTables.push_back(refresh); }
    Collection<Activity>& GetActivities() override { return activities; }
    int GetOwnTableId() const override { return ownTableId; }
    User& GetOwnUser() override { return own; }
    void ShowIdentity(const wxString& name) override { identities.push_back(name); }
    void OpenChat(const wxString& name) override { chats.push_back(name); }
    void AddContact(const wxString& name) override { contacts.push_back(name); }
    wxFrame* GetMainFrame() override { return mainFrame; }
    ConventionCardDefaults* GetConventionCards() override { return cards; }
    int GetTableScoring() const override { return tableScoring; }
    int GetTableCardClass() const override { return tableCardClass; }
    void PlayAttentionSound() override { ++sounds; }
    void AddContactFrom(const wxString& name, wxWindow* parent) override
    {
        contacts.push_back(name);
        contactParents.push_back(parent);
    }
    void DisplayNotice(const wxString& text) override { notices.push_back(text); }
    void ShowCarouselSetup(bool withPartner) override { carouselSetups.push_back(withPartner); }
    void FollowHyperlink(const wxString& address) override { links.push_back(address); }

    // Fills the collection that GetActivities() hands out by reference. Nothing here tells a
    // window about the new entry, so add activities before the window reads them.
    void AddActivity(int id, int type, const wxString& name, int order = 0)
    {
        Activity* a = activities.Add(id);
        a->type = type;
        a->name = name;
        a->valueA = order;
    }

    Collection<Activity> activities;
    User own;
    // Separate from LobbyTest's ownTable, whose id is 12: a test that wants the host to report
    // that table sets this as well.
    int ownTableId = 0;
    bool busy = false;
    int infoRequests = 0;
    wxFrame* mainFrame = nullptr;
    ConventionCardDefaults* cards = nullptr;
    int tableScoring = -1;
    int tableCardClass = 0;
    int sounds = 0;
    std::vector<wxWindow*> contactParents;
    std::vector<wxString> notices;
    std::vector<int> joins;
    std::vector<std::pair<int, int>> changes;
    std::vector<bool> showTables;
    std::vector<bool> carouselSetups;
    std::vector<wxString> links;
    std::vector<wxString> identities, chats, contacts;

private:
    LobbyHost* m_previous;
};

// Settings, texts, the command sender and the host for one test.
class LobbyTest : public ::testing::Test
{
protected:
    LobbyTest()
    {
        // All members are built by now, including the host, which has already registered itself.
        previousCommand = SetServerCommand(&command);
        config->CurrentActivity.id = 7;
        config->CurrentActivity.type = ACTIVITY_COMPETITION;
        config->CurrentActivity.name = "Spring";
        config->MaxLevel[1] = 8;
        config->MaxLevel[2] = 10;
        // The host's user and the core's user are two objects, so both get the name; otherwise the
        // windows and the command sender could disagree on who is logged in.
        host.own.loginName = "anna";
        core.user.loginName = "anna";
        host.cards = &core.cards;
        frame.table = &ownTable;
        ownTable.id = 12;
    }
    // Runs before the members are destroyed, so the global never points at a dead command.
    ~LobbyTest() override { SetServerCommand(previousCommand); }

    // The commands sent since the last call, as "code|field|field" (sequence numbers left out).
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out = TakeSentCommands(frame.sent);
        return out;
    }

    // A server message of the code with its fields (texts in UTF-8, byte 3 passes as it is).
    struct Message {
        explicit Message(int code, const std::vector<std::string>& fields)
        {
            // Code 34 with the fields "ann" and "5" gives 34, byte 2, ann, byte 2, 5, byte 6. A
            // field that is just byte 3 gets no byte 2 before it, nor does the field after it:
            // "a", byte 3, "b" gives 34, byte 2, a, byte 3, b, byte 6. The code supplies at least
            // one character, so back() has something to read.
            std::string bytes = std::to_string(code);
            for (const std::string& field : fields) {
                if (field == "\x03")
                    bytes += "\x03";
                else
                    bytes += (bytes.back() == '\x03' ? "" : "\x02") + field;
            }
            bytes += "\x06";
            tokenizer.Parse(bytes.data(), bytes.size());
        }
        MessageTokenizer tokenizer;
    };

    kestro::test::ScopedConfig config;
    kestro::test::ScopedLanguage english{1};
    FakeLog log;
    FakeCore core;
    FakeFrame frame;
    Table ownTable;
    // Built from core and frame, so it must stay declared after them.
    ServerCommand command{core, frame};
    ServerCommand* previousCommand = nullptr;
    FakeLobbyHost host;
};
