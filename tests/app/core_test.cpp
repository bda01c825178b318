// The application object's command line and debug log, and the platform layers it uses: the
// resource folders, the browser's address rule and the log target.
#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fstream>

#include "app/core.h"
#include "platform/browser.h"
#include "platform/logtarget.h"
#include "platform/machineinfo.h"
#include "platform/resources.h"
#include "support/wxlibrary.h"

namespace {

// The initialiser runs before main, so the environment is registered by the time googletest starts
// its tests. Googletest takes ownership of the object and deletes it, so nothing here may.
const auto* const kWx = ::testing::AddGlobalTestEnvironment(new kestro::test::WxLibrary);

wxArrayString Args(const std::vector<const char*>& items)
{
    wxArrayString args;
    for (const char* item : items)
        args.push_back(item);
    return args;
}

TEST(CommandLine, EachSwitch)
{
    struct Case {
        std::vector<const char*> args;
        const char* user;
        const char* password;
        int club;
        int port;
        bool debug;
        bool log;
        const char* unrecognised;
        // True only in rows that end with both a name and a password: "-u -debug" fills the name
        // but leaves the password empty, so it expects no account.
        bool account;
    };
    // A missing "-c" leaves the club at 2, while a value that is no number gives 0: "12x" is not
    // read as 12 and does not fall back to 2. A later switch can undo an earlier one, as "NO" does
    // after "-debug".
    const std::vector<Case> cases = {
        {{}, "", "", 2, 0, false, false, "", false},
        {{"-u", "ann", "-p", "secret", "-c", "0", "--port", "4000"}, "ann", "secret", 0, 4000, false, false, "", true},
        {{"/u", "ann", "/p", "secret", "/c", "1", "/debug", "/log"}, "ann", "secret", 1, 0, true, true, "", true},
        // "-u" last: an empty name, so no account; "-p" without "-u" neither.
        {{"-p", "x", "-u"}, "", "x", 2, 0, false, false, "", false},
        {{"-p", "x"}, "", "x", 2, 0, false, false, "", false},
        // The value after "-u" is taken whatever it looks like.
        {{"-u", "-debug"}, "-debug", "", 2, 0, false, false, "", false},
        {{"-c", "12x"}, "", "", 0, 0, false, false, "", false},
        {{"--port", "http"}, "", "", 2, 0, false, false, "", false},
        {{"/port", "4000"}, "", "", 2, 0, false, false, "/port", false},
        {{"-debug", "-NSDocumentRevisionsDebugMode", "NO"}, "", "", 2, 0, false, false, "", false},
        {{"-NSDocumentRevisionsDebugMode", "YES"}, "", "", 2, 0, true, false, "", false},
        {{"-log"}, "", "", 2, 0, false, true, "", false},
        // Parsing stops at the unrecognised argument; what was read before stays.
        {{"-u", "a", "-p", "b", "bogus", "-debug"}, "a", "b", 2, 0, false, false, "bogus", true},
        {{"-U", "a"}, "", "", 2, 0, false, false, "-U", false},
    };
    for (const Case& c : cases) {
        const CommandLine line = Core::ParseCommandLine(Args(c.args));
        // The arguments are copied to std::string because googletest prints a char pointer with
        // its address, which would clutter the trace.
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end())));
        EXPECT_EQ(line.account.username, c.user);
        EXPECT_EQ(line.account.password, c.password);
        EXPECT_EQ(line.account.club, c.club);
        EXPECT_EQ(line.port, c.port);
        EXPECT_EQ(line.debug, c.debug);
        EXPECT_EQ(line.log, c.log);
        EXPECT_EQ(line.unrecognised, c.unrecognised);
        // The flag follows from the text: "bogus" starts with a non-zero character and expects a
        // stop, while "" starts with its terminator and expects none.
        EXPECT_EQ(line.stopped, c.unrecognised[0] != 0);
        EXPECT_EQ(line.HasAccount(), c.account);
    }
}

TEST(CommandLine, UsageText)
{
    EXPECT_EQ(Core::UsageText("bogus", "/usr/bin/kestrovane"),
              "Invalid argument: bogus\nUseage: /usr/bin/kestrovane -u <username> -p <password> -c <club>");
}

TEST(Print, SeparatorsShownAsMarks)
{
    // The codes become visible marks: 2 turns into "|", 3 into "#" and 6 into "**", so 1, 2, 9, 2,
    // "ann", 3, 2, 6 reads "1|9|ann#2**". Text outside ASCII passes unchanged, as the next check
    // shows.
    EXPECT_EQ(Core::PrintableLine(wxString::Format("1%c9%cann%c2%c", 2, 2, 3, 6)), "1|9|ann#2**");
    EXPECT_EQ(Core::PrintableLine(wxString::FromUTF8("\xE2\x99\xA0 plain")), wxString::FromUTF8("\xE2\x99\xA0 plain"));
}

// A log target that keeps the lines.
class Lines : public wxLog
{
public:
    std::vector<std::pair<wxLogLevel, wxString>> lines;

protected:
    // The text arrives with wxLog's time stamp already in front, so the tests compare line ends
    // rather than whole lines.
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override { lines.emplace_back(level, msg); }
};

// The system's description the log-in sends is read when first asked for, once.
TEST(Core, TheMachineInfoIsReadWhenFirstAskedForAndKept)
{
    // Constructing an application object makes it wxWidgets' current instance. The running one is
    // saved first and put back straight after, so that wxWidgets keeps working with it.
    wxAppConsole* running = wxAppConsole::GetInstance();
    Core core;
    wxAppConsole::SetInstance(running);
    const MachineInfo system;
    const MachineInfo& first = core.GetMachineInfo();
    // Equal addresses show that the second call returns the stored object and not a new reading.
    EXPECT_EQ(&core.GetMachineInfo(), &first);
    EXPECT_EQ(first.GetProcessor(), system.GetProcessor());
    EXPECT_EQ(first.GetHardwareAddress(), system.GetHardwareAddress());
}

TEST(Print, OnlyWithDebugOrLogAndAtTheirLevels)
{
    Lines* lines = new Lines;
    wxLog* old = wxLog::SetActiveTarget(lines);
    const wxLogLevel oldLevel = wxLog::GetLogLevel();
    // The level filter would otherwise be able to drop the debug line before it reaches the
    // target.
    wxLog::SetLogLevel(wxLOG_Max);
    wxLog::SetVerbose(true);
    {
        wxAppConsole* running = wxAppConsole::GetInstance();
        Core core;
        wxAppConsole::SetInstance(running);
        core.Print("nothing");
        wxLog::FlushActive();
        EXPECT_TRUE(lines->lines.empty());
        core.SetLog(true);
        core.Print(wxString::Format("a%cb", 2));
        // Log is switched off before debug goes on, so each printed line has a single cause: the
        // first must come at message level, the second at debug level.
        core.SetLog(false);
        core.SetDebug(true);
        core.Print(wxString::Format("c%cd", 3));
        wxLog::FlushActive();
    }
    // The old target and level go back before the ASSERT, which leaves the test at once when it
    // fails; later tests would otherwise log into this one's target.
    wxLog::SetActiveTarget(old);
    wxLog::SetLogLevel(oldLevel);
    ASSERT_EQ(lines->lines.size(), 2u);
    EXPECT_EQ(lines->lines[0].first, wxLOG_Message);
    EXPECT_TRUE(lines->lines[0].second.EndsWith("a|b"));
    EXPECT_EQ(lines->lines[1].first, wxLOG_Debug);
    EXPECT_TRUE(lines->lines[1].second.EndsWith("c#d"));
    delete lines;
}

TEST(Print, LongLinesAreCutAndAMinuteHasABudget)
{
    Lines* lines = new Lines;
    wxLog* old = wxLog::SetActiveTarget(lines);
    const wxLogLevel oldLevel = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Max);
    {
        wxAppConsole* running = wxAppConsole::GetInstance();
        Core core;
        wxAppConsole::SetInstance(running);
        core.SetLog(true);
        core.Print(wxString('x', 110000));
        // Enough full lines to overrun the budget whatever the division rounds off, since 50 more
        // are added than fit.
        const size_t many = Core::LOG_CHARS_PER_MINUTE / Core::MAX_LINE_CHARS + 50;
        for (size_t i = 0; i < many; ++i)
            core.Print(wxString('y', Core::MAX_LINE_CHARS));
        wxLog::FlushActive();
    }
    wxLog::SetActiveTarget(old);
    wxLog::SetLogLevel(oldLevel);
    ASSERT_GE(lines->lines.size(), 2u);
    // 110000 characters less the 108000 reported leaves 2000 kept.
    EXPECT_TRUE(lines->lines[0].second.EndsWith(wxString('x', 10) + " ... (108000 more characters)"));
    size_t total = 0;
    for (const auto& line : lines->lines) {
        // The 100 spare characters make room for the time stamp and the note about the cut.
        EXPECT_LT(line.second.length(), Core::MAX_LINE_CHARS + 100);
        total += line.second.length();
    }
    // At 2000 characters a line, the 50 extra lines alone come to 100000, so without the budget
    // the total would pass this bound.
    EXPECT_LT(total, Core::LOG_CHARS_PER_MINUTE + 100000);
    // Being the last entry, the notice also shows that no line followed it.
    EXPECT_TRUE(lines->lines.back().second.EndsWith("Too many log lines: the rest of this minute is left out"));
    delete lines;
}

TEST(LogTarget, WritesToTheFileNeverToAWindow)
{
    const wxString path = wxFileName::CreateTempFileName("kestro-log");
    wxLog* target = CreateLogTarget(path);
    EXPECT_NE(dynamic_cast<wxLogStderr*>(target), nullptr);
    wxLog* old = wxLog::SetActiveTarget(target);
    wxLogMessage("a line for the file");
    wxLog::FlushActive();
    // The target is taken out of use before it is deleted, or wxLog would keep a dangling pointer.
    wxLog::SetActiveTarget(old);
    delete target;
    wxString text;
    wxFFile(path).ReadAll(&text);
    EXPECT_TRUE(text.Contains("a line for the file"));
    wxRemoveFile(path);
    // Without a file (or one that cannot be opened): standard error.
    wxLog* fallback = CreateLogTarget("/nonexistent/folder/log");
    EXPECT_NE(dynamic_cast<wxLogStderr*>(fallback), nullptr);
    delete fallback;
}

TEST(Resources, InstalledFolderFirstThenTheBuildTreeNeverTheWorkingFolder)
{
    const wxString root = wxFileName::CreateTempFileName("kestro-res");
    // Creating the temporary name also creates a file, which must go before a folder can take its
    // place.
    wxRemoveFile(root);
    ASSERT_TRUE(wxFileName::Mkdir(root + "/bin/resources", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(root + "/share/kestrovane", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString exeDir = root + "/bin";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next lookup.
    auto touch = [](const wxString& path) { std::ofstream(path.fn_str().data()) << "x"; };

    EXPECT_EQ(FindResourceFor("ding.wav", exeDir), "");
    touch(root + "/bin/resources/ding.wav");
    EXPECT_EQ(FindResourceFor("ding.wav", exeDir), root + "/bin/resources/ding.wav");
    touch(root + "/share/kestrovane/ding.wav");
    // Both copies exist now, and the one under share wins over the one beside the program.
    EXPECT_EQ(FindResourceFor("ding.wav", exeDir), root + "/share/kestrovane/ding.wav");

    // A file in the working folder is never taken, nor a name that leads out of the folders.
    const wxString oldCwd = wxGetCwd();
    wxSetWorkingDirectory(root);
    touch(root + "/Update.sh");
    EXPECT_EQ(FindResourceFor("Update.sh", exeDir), "");
    EXPECT_EQ(FindResourceFor("../Update.sh", exeDir), "");
    EXPECT_EQ(FindResourceFor("", exeDir), "");
    // A folder of that name is not a resource file.
    wxFileName::Mkdir(root + "/bin/resources/folder");
    EXPECT_EQ(FindResourceFor("folder", exeDir), "");
    // The process leaves the folder before it is deleted, so later tests don't run in a working
    // folder that is gone.
    wxSetWorkingDirectory(oldCwd);
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

TEST(Browser, FollowHyperlinkGoesThroughTheInstalledLauncher)
{
    // The launcher hands on only what passes the rule (its cases are in the platform tests).
    RecordingBrowserLauncher launcher;
    EXPECT_FALSE(launcher.Open("javascript:alert(1)"));
    EXPECT_FALSE(launcher.Open("http:example.org"));
    EXPECT_TRUE(launcher.Open("https://example.org"));
    EXPECT_EQ(launcher.launched, std::vector<wxString>({"https://example.org"}));
    // Emptied so that the final comparison sees only what FollowHyperlink launched.
    launcher.launched.clear();

    // Core::FollowHyperlink goes through the installed launcher.
    SetBrowserLauncher(&launcher);
    EXPECT_FALSE(Core::ParseCommandLine({}).stopped);
    wxAppConsole* running = wxAppConsole::GetInstance();
    {
        Core core;
        wxAppConsole::SetInstance(running);
        EXPECT_FALSE(core.FollowHyperlink("file:///etc/passwd"));
        EXPECT_TRUE(core.FollowHyperlink("https://example.org/x"));
    }
    // Destroying an application object clears wxWidgets' current instance, so the running one is
    // set again after the block.
    wxAppConsole::SetInstance(running);
    // The installed pointer refers to a local object and must be withdrawn before the test
    // returns.
    SetBrowserLauncher(nullptr);
    EXPECT_EQ(launcher.launched, std::vector<wxString>({"https://example.org/x"}));
}

TEST(Browser, MailAddressesArePlainOnly)
{
    struct Case {
        const char* address;
        bool plain;
    };
    // A plus sign is accepted before the "@" but refused after it. "?" and "&" are refused because
    // in a mailto link they introduce further fields such as cc or body.
    for (const Case& c :
         {Case{"support@club.example", true}, Case{"first.last+tag@mail.club-x.example", true}, Case{"", false},
          Case{"@club.example", false}, Case{"help@", false}, Case{"a@b@c", false},
          Case{"help@club.example?cc=x@y", false}, Case{"help@club.example&body=x", false},
          Case{"he lp@club.example", false}, Case{"help@club+x.example", false}, Case{"help%3F@club.example", false}}) {
        EXPECT_EQ(IsPlainMailAddress(c.address), c.plain) << c.address;
        // A new launcher for each case, so the list holds this address or nothing.
        RecordingBrowserLauncher launcher;
        EXPECT_EQ(launcher.OpenMail(c.address), c.plain) << c.address;
        EXPECT_EQ(launcher.launched,
                  c.plain ? std::vector<wxString>{wxString("mailto:") + c.address} : std::vector<wxString>{});
    }
}

} // namespace
