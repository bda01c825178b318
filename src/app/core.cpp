/*
 * Starts the program, owns the objects that the other modules share, and takes them down again.
 * OnInit first sets the settings, texts and fonts, then reads the command line, starts the log,
 * takes the instance lock, makes the shared objects and at last the main window; later steps use
 * what earlier ones set. CreateObjects registers objects with the modules that need them, and
 * DeleteObjects, run from OnExit, withdraws them while the settings still exist. Trace lines go
 * through Print, which limits their length and their amount per minute.
 */
#include "app/core.h"
#include "app/updateframe.h"

#include "app/clientframe.h"
#include "app/debugframe.h"
#include "conventions/conventioncarddefaults.h"
#include "conventions/carddocument.h"
#include "model/activity.h"
#include "model/collection.h"
#include "model/game.h"
#include "model/tournament.h"
#include "model/user.h"
#include "platform/browser.h"
#include "platform/logtarget.h"
#include "platform/machineinfo.h"
#include "platform/secretservicestore.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "table/cardimagestore.h"
#include "settingsui/fonts.h"
#include "settingsui/windowgeometry.h"
#include "app/appmessage.h"
#include "widgets/idleround.h"
#include "widgets/messagedialog.h"
#include "widgets/showwindow.h"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/fs_inet.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/time.h>
#include <wx/snglinst.h>
#include <wx/sysopt.h>
#include <wx/utils.h>

#include <stdexcept>

// Set by the constructor and cleared by the destructor; it does not own the object.
Core* g_core = nullptr;

Core::Core()
{
    g_core = this;
}

Core::~Core()
{
    // After OnExit both pointers are null and these lines do nothing. When OnInit returned false,
    // wxWidgets does not call OnExit, and the lock is released here.
    delete machineInfo;
    delete instanceLock;
    if (g_core == this)
        g_core = nullptr;
}

CommandLine Core::ParseCommandLine(const wxArrayString& arguments)
{
    CommandLine result;
    const size_t count = arguments.size();
    for (size_t i = 0; i < count; ++i) {
        const wxString& argument = arguments[i];
        // An option at the very end gets an empty value, so a closing "-u" gives an empty user
        // name.
        const wxString value = i + 1 < count ? arguments[i + 1] : wxString();
        if (argument == "-u" || argument == "/u") {
            result.account.username = value;
            // The extra step consumes the value, which is therefore never read as an option: "-u
            // -debug" sets the user name "-debug" and leaves debug off.
            ++i;
        } else if (argument == "-p" || argument == "/p") {
            result.account.password = value;
            ++i;
        } else if (argument == "-c" || argument == "/c") {
            long club = 0;
            // ToLong succeeds only if the whole text is a number: "12" gives club 12, while "12x"
            // or an empty value gives 0. The port follows the same rule.
            result.account.club = value.ToLong(&club) ? static_cast<int>(club) : 0;
            ++i;
        } else if (argument == "--port") {
            long port = 0;
            result.port = value.ToLong(&port) ? static_cast<int>(port) : 0;
            ++i;
        } else if (argument == "-debug" || argument == "/debug") {
            result.debug = true;
        } else if (argument == "-log" || argument == "/log") {
            result.log = true;
        } else if (argument == "-NSDocumentRevisionsDebugMode") {
            // This option takes a value as well. Anything but YES turns debug off, even if -debug
            // came before it.
            result.debug = value == "YES";
            ++i;
        } else {
            // The first unknown argument ends the reading. What was read before it stays in the
            // result, and what follows is not looked at.
            result.unrecognised = argument;
            result.stopped = true;
            break;
        }
    }
    return result;
}

wxString Core::UsageText(const wxString& argument, const wxString& programPath)
{
    return wxString::Format("Invalid argument: %s\nUseage: %s -u <username> -p <password> -c <club>", argument,
                            programPath);
}

wxString Core::PrintableLine(const wxString& text)
{
    wxString copy;
    copy.reserve(text.length());
    // Three control characters are replaced by visible signs, and other characters are copied. As
    // code 6 becomes two signs, the copy can be longer than the text.
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case 2:
            copy += "|";
            break;
        case 6:
            copy += "**";
            break;
        case 3:
            copy += "#";
            break;
        default:
            copy += c;
        }
    }
    return copy;
}

// Writes the details to the log and returns the text for the user, empty if there is nothing to
// report. IsWritable picks between two texts for each fault: the old file was put aside and
// changes are kept, or it could not be and nothing is written.
wxString Core::PreferencesNotice(const CConfig& config)
{
    const wxString setAside = config.GetSetAsidePath();
    const bool writable = config.IsWritable();
    const auto text = [](const char* key, const wxString& argument) {
        return g_stringTable ? g_stringTable->TranslateArgs(key, argument) : wxString(key);
    };
    // The three faults return from inside the switch. Only None reaches the test below, which
    // reports a file that read well but can't be written.
    switch (config.GetFileFault()) {
    case CConfig::FileFault::None:
        break;
    case CConfig::FileFault::TooLarge:
        if (writable)
            wxLogWarning("The preferences file was larger than %lld bytes: it was not read and is kept as %s",
                         CConfig::kMaxPreferencesSize, setAside);
        else
            wxLogWarning("The preferences file %s is larger than %lld bytes: it was not read, and as it could not be "
                         "renamed it is not written either",
                         setAside, CConfig::kMaxPreferencesSize);
        return text(writable ? "MSG_SETTINGS_SET_ASIDE" : "MSG_SETTINGS_TOO_LARGE", setAside);
    case CConfig::FileFault::NotAFile:
        if (writable)
            wxLogWarning("The preferences file was not a file: it was not read and is kept as %s", setAside);
        else
            wxLogWarning("The preferences file %s is not a file: it was not read, and as it could not be renamed "
                         "nothing is written in its place",
                         setAside);
        return text(writable ? "MSG_SETTINGS_NOT_A_FILE_SET_ASIDE" : "MSG_SETTINGS_NOT_A_FILE", setAside);
    case CConfig::FileFault::Damaged:
        if (writable)
            wxLogWarning("The preferences file could not be read as a whole: what could be read is used, and the file "
                         "as it was is kept as %s",
                         setAside);
        else
            wxLogWarning("The preferences file %s could not be read as a whole: what could be read is used, and as it "
                         "could not be copied it is not written",
                         setAside);
        return text(writable ? "MSG_SETTINGS_DAMAGED_COPIED" : "MSG_SETTINGS_DAMAGED", setAside);
    }
    // GetPath on the file name gives the directory without the file, so the notice names the
    // folder.
    if (!writable)
        return text("MSG_SETTINGS_NOT_WRITABLE", wxFileName(config.GetPath()).GetPath());
    return wxString();
}

void Core::Print(const wxString& text)
{
    if (!debug && !log)
        return;
    // The text is cut before it is converted, so a huge line costs no more than the limit. The
    // count added behind it is of the original characters: a text 25 over the limit ends in "...
    // (25 more characters)".
    wxString copy = PrintableLine(text.length() > MAX_LINE_CHARS ? text.Left(MAX_LINE_CHARS) : text);
    if (text.length() > MAX_LINE_CHARS)
        copy += wxString::Format(" ... (%zu more characters)", text.length() - MAX_LINE_CHARS);
    const long long now = wxGetLocalTimeMillis().GetValue();
    // A new minute starts with the first line that comes 60000 ms or more after the last start. A
    // clock that was set back starts one too; otherwise a full log could stay silent until the
    // clock caught up.
    if (now - logMinuteStart >= 60000 || now < logMinuteStart) {
        logMinuteStart = now;
        logMinuteChars = 0;
        logMinuteFull = false;
    }
    if (logMinuteFull)
        return;
    logMinuteChars += copy.length();
    // The line that goes over the limit is replaced by the notice, which is still printed; the
    // lines after it are dropped until a new minute starts.
    if (logMinuteChars > LOG_CHARS_PER_MINUTE) {
        logMinuteFull = true;
        copy = "Too many log lines: the rest of this minute is left out";
    }
    // Passing the line as an argument to "%s" keeps percent signs in it from being read as
    // formats. With debug and log both on, it is logged at both levels.
    if (debug)
        wxLogGeneric(wxLOG_Debug, "%s", copy);
    if (log)
        wxLogGeneric(wxLOG_Message, "%s", copy);
    if (debugFrame)
        debugFrame->AppendLine(copy);
}

// Null without settings, before the collection exists, or when the current activity's id is not
// among the tournaments. The collection keeps the record; callers only borrow it.
Tournament* Core::GetCurrentTournament()
{
    const CConfig* config = GetConfig();
    if (!config || !tournaments)
        return nullptr;
    auto it = tournaments->records.find(config->CurrentActivity.id);
    return it == tournaments->records.end() ? nullptr : it->second;
}

void Core::ShowDebugFrame()
{
    if (debugFrame)
        kestro::widgets::BringToFront(debugFrame);
}

bool Core::FollowHyperlink(const wxString& address)
{
    // An exception is reported and becomes false, so callers need to handle only the result.
    try {
        return GetBrowserLauncher().Open(address);
    } catch (const std::exception& e) {
        ::Raise("Core::FollowHyperlink(const wxString & sURL)", e);
        return false;
    }
}

bool Core::TakeInstanceLock()
{
    // The user id is part of the name, so two users on one machine do not lock each other out.
    const wxString name = wxString::Format("%s-%s", "Kestrovane", wxGetUserId());
    delete instanceLock;
    instanceLock = new wxSingleInstanceChecker(name);
    CConfig* config = GetConfig();
    if (instanceLock->IsAnotherRunning()) {
        // A second instance goes on only if the settings allow it. Its Instance value is left
        // alone here, while the first instance gets 0, for which the window title shows no number.
        if (!config || !config->MultipleInstances)
            return false;
    } else if (config) {
        config->Instance = 0;
    }
    return true;
}

void Core::CreateObjects()
{
    SetCoreServices(this);
    SetModelApplication(this);
    // The fonts are dereferenced here, so SetFonts must have run before.
    CardImageStore* store = new CardImageStore(*GetFonts());
    SetCardImageStore(store);
    if (CConfig* config = GetConfig())
        config->SetCardImageSizes(&store->GetSizes());
    tables = new Collection<Table>;
    tournaments = new Collection<Tournament>;
    activities = new Collection<Activity>;
    conventionCards = new ConventionCardDefaults;
    // The lambda reads ownUser when it is called, so it does not matter that the user is made
    // further down; until then the name is empty.
    conventionCards->SetLoginNameSource([this] { return ownUser ? ownUser->loginName : wxString(); });
    conventionCards->SetCopyOfTextSource(
        [] { return g_stringTable ? g_stringTable->Translate("STR_COPY_OF") : wxString("Copy of"); });
    SetConventionCardStore(conventionCards);
    game = new Game;
    ownUser = new User;
}

const MachineInfo& Core::GetMachineInfo()
{
    // Made at the first request and kept; the reference is valid until DeleteObjects or the
    // destructor.
    if (!machineInfo)
        machineInfo = new MachineInfo;
    return *machineInfo;
}

void Core::DeleteObjects()
{
    // Only the pointer is cleared; the window is not deleted here.
    g_clientFrame = nullptr;
    delete game;
    game = nullptr;
    delete machineInfo;
    machineInfo = nullptr;
    // Each registration is withdrawn only if it is still this object's, so a replacement set by
    // someone else stays.
    if (GetModelApplication() == this)
        SetModelApplication(nullptr);
    delete ownUser;
    ownUser = nullptr;
    // Must come before the store is deleted, as the settings point to sizes inside it.
    if (CConfig* config = GetConfig())
        config->SetCardImageSizes(nullptr);
    // The setter hands back the object it held, which is no longer registered by the time it is
    // deleted.
    delete SetCardImageStore(nullptr);
    delete SetFonts(nullptr);
    delete tables;
    tables = nullptr;
    delete tournaments;
    tournaments = nullptr;
    delete activities;
    activities = nullptr;
    // Withdrawn before the deletion, so that the registered pointer never refers to a deleted
    // object.
    if (GetConventionCardStore() == conventionCards)
        SetConventionCardStore(nullptr);
    delete conventionCards;
    conventionCards = nullptr;
    if (GetCoreServices() == this)
        SetCoreServices(nullptr);
}

void Core::SendIdleAndUpdateEventsOnlyWhereAsked()
{
    // In these modes wxWidgets sends the events only to windows that carry the matching extra
    // style, so a window that relies on them has to set it.
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
}

bool Core::ProcessIdle()
{
    // A wake-up that changed nothing the windows show (the keep-alive sent, its answer read) gives
    // them no round: they have nothing to do.
    const bool quiet = kestro::widgets::TakeQuietWake();
    // The application object's own idle event, the log's flush and the deletions that wait.
    bool more = wxAppConsole::ProcessIdle();
    if (!quiet && kestro::widgets::SendIdleToShownWindows())
        more = true;
    // True asks for another idle round, false lets the loop wait for the next event.
    return more;
}

bool Core::OnInit()
{
    // Logging, the trace mask and the file system handlers.
    debug = false;
    log = false;
    wxLog::AddTraceMask("messages");
    wxFileSystem::AddHandler(new wxInternetFSHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxSystemOptions::SetOption("mac.listctrl.always_use_generic", 1);
    SendIdleAndUpdateEventsOnlyWhereAsked();

    // The settings, the texts and the fonts.
    const int displayWidth = wxDisplay(0u).GetGeometry().GetWidth();
    SetConfig(new CConfig(wxString(), displayWidth, std::make_shared<SecretServiceCredentialStore>()));
    SetStringTable(new StringTable());
    SetFonts(new Fonts());

    // The command line (never logged: it may hold a password).
    wxArrayString arguments;
    // Starts at 1, since argv[0] is the program itself.
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    const CommandLine line = ParseCommandLine(arguments);
    debug = line.debug;
    log = line.log;
    SetCardDocumentStyled(debug);
    GetConfig()->ServerPort = line.port;
    if (line.stopped)
        ShowMessage(UsageText(line.unrecognised, argv[0]), "Kestrovane", MB_OK, nullptr, 6);
    if (line.HasAccount())
        GetConfig()->SetCommandLineAccount(line.account);
    // Records go to standard error, never to message boxes: a refused address or a bad line from
    // the server is logged and the user carries on. (-debug and -log add the program's own trace
    // lines, see CorePrint.)
    logTarget = CreateLogTarget(wxString());
    // SetActiveTarget returns the previous target, and whoever replaces it has to delete it.
    delete wxLog::SetActiveTarget(logTarget);

    if (!TakeInstanceLock())
        return false;

    CreateObjects();

    // The main window.
    ClientFrame* frame = new ClientFrame();
    // Set before CreateLayout, so that code reached from there already finds the main window.
    g_clientFrame = frame;
    frame->CreateLayout();
    SetTopWindow(frame);

    if (debug)
        debugFrame = new DebugFrame(frame, 10008, "Debug", wxDefaultPosition, wxSize(400, 300),
                                    wxCAPTION | wxCLIP_CHILDREN | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                        wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);

    kestro::widgets::ShowTopLevel(frame);
    RestoreMainWindow(frame);
    // Comes after RestoreMainWindow, since only then is it known whether the window is maximized.
    // In that case the split is restored by the first timer tick and not here.
    frame->SetSashPending(frame->IsMaximized());
    // The window reaches the display now, before the log-in window is made.
    kestro::widgets::SendToDisplay();

    // A settings file that was not read (too large to be ours, not a file, damaged): say why, where
    // it is, and whether changes are kept. Else, changes to the settings would be lost without a
    // word: say so once.
    const wxString notice = PreferencesNotice(*GetConfig());
    if (!notice.empty())
        ShowMessage(notice, "Kestrovane", MB_OK, frame, MB_OK);

    UpdateFrame::DeleteUpdateFile();

    kestro::widgets::WatchForQuietWakes();
    // Comes last, when the window, the shared objects and any notice about the settings are done.
    frame->Start();
    return true;
}

int Core::OnExit()
{
    kestro::widgets::StopWatchingForQuietWakes();
    // Goes before the settings are deleted, because DeleteObjects still reaches them to take back
    // the card image sizes.
    DeleteObjects();
    delete SetConfig(nullptr);
    delete SetStringTable(nullptr);
    // The lock is released after the objects and settings are gone, so a new instance counts as
    // the second one until then.
    delete instanceLock;
    instanceLock = nullptr;
    return wxApp::OnExit();
}
