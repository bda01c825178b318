// Recording fakes of the application object and the main window for the protocol tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "model/collection.h"
#include "model/game.h"
#include "model/table.h"
#include "model/user.h"
#include "platform/machineinfo.h"
#include "protocol/coreobjects.h"
#include "settings/appservices.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/messagetokenizer.h"
#include "protocol/votes.h"

class FakeCards : public ConventionCardStore {
public:
    void SetDefaultId(int id) override { defaultId = id; }
    int defaultId = -1;
};

// Collects the debug lines (CorePrint) while it is installed.
class FakeLog : public CoreServices {
public:
    FakeLog() : m_previous(SetCoreServices(this)) {}
    ~FakeLog() override { SetCoreServices(m_previous); }
    void Print(const wxString &line) override { lines.push_back(line); }

    // Lines that begin with the prefix.
    std::vector<wxString> LinesStartingWith(const wxString &prefix) const
    {
        std::vector<wxString> found;
        for (const wxString &line : lines)
            if (line.StartsWith(prefix))
                found.push_back(line);
        return found;
    }

    std::vector<wxString> lines;

private:
    CoreServices *m_previous;
};

class FakeCore : public CoreObjects {
public:
    bool IsDebug() const override { return debug; }
    User &GetOwnUser() override { return user; }
    Game &GetGame() override { return game; }
    Collection<Table> &GetTables() override { return tables; }
    ConventionCardStore &GetConventionCards() override { return cards; }
    const MachineInfo &GetMachineInfo() override { return machine; }

    bool debug = true;
    User user;
    Game game;
    Collection<Table> tables;
    FakeCards cards;
    MachineInfo machine{"/nonexistent", "/nonexistent", "x86_64"};
};

struct DisplayedMessage {
    MessageModeEnum mode;
    wxString text;
    std::vector<wxString> args;
};

class FakeFrame : public MainWindowReactions {
public:
    bool SendToServer(const wxString &text, bool first) override
    {
        sent.push_back(text);
        sentOnFirst.push_back(first);
        return writeSucceeds;
    }
    void SetBusy(bool b) override
    {
        busy = b;
        busyCalls.push_back(b);
    }
    bool IsBusy() const override { return busy; }
    void ReleaseInputHold(bool process) override
    {
        if (held) {
            held = false;
            releases.push_back(process);
        }
    }
    bool IsInputHeld() const override { return held; }
    void ScheduleHandleData() override { ++scheduled; }
    void DisplayMessage(MessageModeEnum mode, const wxString &text, const wxString &a1, const wxString &a2,
                        const wxString &a3, const wxString &a4, const wxString &a5) override
    {
        messages.push_back({mode, text, {a1, a2, a3, a4, a5}});
    }
    Table *GetTableController() override { return table; }
    void UpdateTables(MessageTokenizer &t) override { tableUpdates.push_back(t.GetInt()); }
    void UpdateTablesSrv(MessageTokenizer &t) override { tableUpdatesSrv.push_back(t.GetInt()); }
    void EndRecovery() override { ++recoveryEnds; }
    void OnLogin(int result, const wxString &text) override
    {
        logins.push_back({result, text});
        if (onLogin)
            onLogin();
    }
    void OnLoginRefused(int result, const wxString &text) override { refusals.push_back({result, text}); }
    void SetReconnectAllowed(bool allowed) override { reconnectAllowed.push_back(allowed); }

    bool writeSucceeds = true;
    bool busy = false;
    bool held = false;
    int scheduled = 0;
    int recoveryEnds = 0;
    Table *table = nullptr;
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
};

// A wire text as readable bytes for failure messages and comparisons.
inline std::string Bytes(const wxString &text)
{
    return std::string(text.utf8_str());
}
