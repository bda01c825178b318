#pragma once
// The application object: start-up with the command line and the single-instance lock, the objects
// that live as long as the program, the debug log, and the shut-down in a fixed order.
#include <wx/app.h>
#include <wx/arrstr.h>

#include "model/modelapplication.h"
#include "protocol/coreobjects.h"
#include "settings/account.h"
#include "settings/appservices.h"

class Activity;
class CConfig;
class ConventionCardDefaults;
class DebugFrame;
class Tournament;
class wxLog;
class wxSingleInstanceChecker;

// What the command line asked for.
struct CommandLine {
    // The log-in values; club 2 unless -c says otherwise.
    Account account;
    // The server-port override; 0 for none.
    int port = 0;
    bool debug = false;
    bool log = false;
    // The first unrecognised argument (parsing stopped there); empty when all were understood.
    wxString unrecognised;
    bool stopped = false;

    // Handed to the settings only when both the user name and the password are given.
    bool HasAccount() const { return !account.username.empty() && !account.password.empty(); }
};

class Core : public wxApp, public CoreObjects, public CoreServices, public ModelApplication
{
public:
    Core();
    ~Core() override;

    bool OnInit() override;
    int OnExit() override;
    // After every wake-up idle and update-UI events go only to the windows that ask for them
    // (wxWS_EX_PROCESS_IDLE, wxWS_EX_PROCESS_UI_UPDATES), not down the whole tree of windows.
    static void SendIdleAndUpdateEventsOnlyWhereAsked();
    // The idle round after a wake-up goes down the shown windows only (SendIdleToShownWindows),
    // and after a quiet wake-up (TakeQuietWake) to none.
    bool ProcessIdle() override;

    // One line of the debug log (with -debug or -log only). A line is cut after MAX_LINE_CHARS, and
    // no more than LOG_CHARS_PER_MINUTE go out in a minute: the rest of that minute is left out with
    // one line that says so.
    void Print(const wxString& text) override;
    bool IsPrinting() const override { return debug || log; }
    static constexpr size_t MAX_LINE_CHARS = 2000;
    static constexpr size_t LOG_CHARS_PER_MINUTE = 1000000;
    // The tournament of the current activity, or null (no record is created).
    Tournament* GetCurrentTournament();
    void ShowDebugFrame();
    // Opens a web address in the default browser: http and https addresses only.
    bool FollowHyperlink(const wxString& address);

    // Reads the arguments after the program name (argv[0] excluded).
    static CommandLine ParseCommandLine(const wxArrayString& arguments);
    // The usage box's text for an unrecognised argument.
    static wxString UsageText(const wxString& argument, const wxString& programPath);
    // The display copy of a debug line: bytes 2, 6 and 3 as "|", "**" and "#".
    static wxString PrintableLine(const wxString& text);
    // What the member is told at start-up about the preferences file, in the member's language:
    // why it was not read, where it is now and whether changes are kept; or that changes cannot be
    // saved. Empty when all is well. The same goes to the log as a warning.
    static wxString PreferencesNotice(const CConfig& config);

    // The objects of start-up steps 9 and 10 (card images, collections, convention cards, game, own
    // user, machine information), and their deletion in the shut-down order.
    void CreateObjects();
    void DeleteObjects();
    // Takes the single-instance lock; false when another copy runs and several are not allowed.
    bool TakeInstanceLock();

    void SetDebug(bool on) { debug = on; }
    void SetLog(bool on) { log = on; }
    bool IsLog() const { return log; }
    DebugFrame* GetDebugFrame() const { return debugFrame; }
    void SetDebugFrame(DebugFrame* frame) { debugFrame = frame; }

    // ---- CoreObjects ----
    bool IsDebug() const override { return debug; }
    User& GetOwnUser() override { return *ownUser; }
    Game& GetGame() override { return *game; }
    Collection<Table>& GetTables() override { return *tables; }
    Collection<Tournament>& GetTournaments() override { return *tournaments; }
    Collection<Activity>& GetActivities() override { return *activities; }
    ConventionCardDefaults& GetConventionCards() override { return *conventionCards; }
    // Read when first asked for (the log-in), not at start-up.
    const MachineInfo& GetMachineInfo() override;
    // ---- ModelApplication ----
    const User* GetOwnUser() const override { return ownUser; }

    User* ownUser = nullptr;
    Game* game = nullptr;
    ConventionCardDefaults* conventionCards = nullptr;
    Collection<Table>* tables = nullptr;
    Collection<Tournament>* tournaments = nullptr;
    Collection<Activity>* activities = nullptr;
    MachineInfo* machineInfo = nullptr;

private:
    bool debug = false;
    bool log = false;
    DebugFrame* debugFrame = nullptr;
    long long logMinuteStart = 0;
    size_t logMinuteChars = 0;
    bool logMinuteFull = false;
    wxSingleInstanceChecker* instanceLock = nullptr;
    wxLog* logTarget = nullptr;
};

// The application object; null before it exists.
extern Core* g_core;
