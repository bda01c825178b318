/*
 * Checks how CConfig turns a preferences file into fields and writes the fields back, with
 * GoogleTest and the file configuration of wxWidgets. A typical test writes a file, opens it
 * through the fixture, looks at the fields, changes some, closes, and then reads the file text or
 * opens again. Close saves changed fields, so a test closes before it replaces or removes the
 * file; otherwise the old run would write over the new content. Other tests cover files that
 * cannot be used, erasing, club addresses derived from flags or an account, and the global
 * settings object that the model reads.
 */
#include "settingsfixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <fstream>
#include <string>

#include "model/userstates.h"
#include "settings/version.h"

#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/utils.h>

namespace {

using ConfigTest = SettingsTest;

// No preferences file is written before this open, so the values come from the defaults alone.
// Later tests use the same defaults to tell a refused value from one that was read, for example 15
// for CardSpacing, so a changed default has to be changed there too.
TEST_F(ConfigTest, MissingFileGivesEveryDefault)
{
    // The argument is the display width. It matters here because the SizeIndex default depends on
    // it: 1280 is on the wide side of the limit and gives 2.
    CConfig& c = Open(1280);
    EXPECT_EQ(c.ClubNL, 1);
    EXPECT_EQ(c.ClubAU, 0);
    EXPECT_EQ(c.ClubTS, 0);
    EXPECT_EQ(c.ClubBETA, 0);
    EXPECT_EQ(c.ClubCount, 0);
    EXPECT_EQ(c.Language, 2);
    // A pending field starts equal to the value in force. The two differ only once a choice is
    // made during the run.
    EXPECT_EQ(c.PendingLanguage, 2);
    EXPECT_TRUE(c.AutoShowTables);
    EXPECT_FALSE(c.AutoShowChat);
    EXPECT_TRUE(c.Beep0 && c.Beep1 && c.Beep2 && c.Beep3);
    EXPECT_EQ(c.CardOrder, 1);
    EXPECT_EQ(c.CardSpacing, 15);
    EXPECT_EQ(c.CardLanguage, 1);
    EXPECT_EQ(c.PendingCardLanguage, 1);
    EXPECT_TRUE(c.ShowBackOfCard);
    EXPECT_FALSE(c.FourColourDeck);
    EXPECT_FALSE(c.TrumpsRight);
    EXPECT_TRUE(c.ShowTricksAfterLead);
    EXPECT_TRUE(c.ShowTrickCounter);
    EXPECT_FALSE(c.Bold);
    EXPECT_EQ(c.Font, "Lucida Grande");
    EXPECT_TRUE(c.HideBidding);
    EXPECT_FALSE(c.HideCardsDuringKibitz);
    EXPECT_FALSE(c.DefaultPass);
    EXPECT_FALSE(c.AutoLogin);
    EXPECT_EQ(c.SizeIndex, 2);
    EXPECT_EQ(c.ChatSizeIndex, 1);
    EXPECT_EQ(c.ViewMode, 0);
    EXPECT_EQ(c.PendingViewMode, 0);
    EXPECT_FALSE(c.PlayByKeyboard);
    EXPECT_FALSE(c.AutoEnterPBK);
    EXPECT_EQ(c.PellquistPartner, "");
    EXPECT_EQ(c.PellquistScoringMethod, 1);
    EXPECT_FALSE(c.PellquistKeepTable);
    EXPECT_EQ(c.DGBackgroundColour, RgbColour(185, 215, 236));
    EXPECT_EQ(c.CCBackgroundColour, RgbColour(0, 128, 0));
    EXPECT_FALSE(c.ContactsOnTop);
    EXPECT_FALSE(c.ChatOnTop);
    EXPECT_TRUE(c.DockBidding);
    EXPECT_TRUE(c.DockTricks);
    EXPECT_FALSE(c.MultipleInstances);
    EXPECT_EQ(c.Instance, 0);
    // Not persisted.
    EXPECT_EQ(c.BackgroundPresets[0], RgbColour(0, 128, 0));
    EXPECT_EQ(c.BackgroundPresets[1], RgbColour(192, 220, 192));
    EXPECT_EQ(c.BackgroundPresets[2], RgbColour(185, 215, 236));
    // Club 2 is one of the numbers for which SetCurrentAccount picks the Dutch addresses, so this
    // default agrees with ClubNL being 1.
    EXPECT_EQ(c.CurrentAccount.club, 2);
    EXPECT_TRUE(c.CurrentAccount.username.empty());
    EXPECT_TRUE(c.SavedAccounts.empty());
    EXPECT_EQ(c.DateFormat, "%a %d-%m-%Y");
    EXPECT_EQ(c.TimeFormat, "%H:%M");
    EXPECT_FALSE(c.CommandLineLogin);
    EXPECT_EQ(c.ServerPort, 0);
    EXPECT_EQ(c.CurrentActivity.id, 0);
    EXPECT_EQ(c.CurrentActivity.type, ACTIVITY_NONE);
    EXPECT_EQ(c.EvaluationSize, 0);
    EXPECT_EQ(c.MaxLevel[1], 12);
    EXPECT_EQ(c.MaxLevel[2], 12);
    EXPECT_EQ(c.MaxCode101Contacts, 5);
    EXPECT_EQ(c.ServerVersionNumber, 0);
    EXPECT_EQ(c.ServerVersionText, "");
    EXPECT_EQ(c.FollowedPlayer, "");
    EXPECT_EQ(c.PlayedGameType, 1);
    EXPECT_FALSE(c.GeometryGuard);
    // Club values of the Dutch club, from neutral deployment settings.
    EXPECT_EQ(c.ClubDomain, "kestrovane-nl.invalid");
    // The Dutch club has a separate admin host beside its web host. With the Australian flag set,
    // both addresses use the www host instead.
    EXPECT_EQ(c.AdminBase, "http://admin.kestrovane-nl.invalid/");
    EXPECT_EQ(c.WebBase, "http://www.kestrovane-nl.invalid/");
    // No host of a real club is built in.
    for (const wxString* host : {&c.ServerHost0, &c.ServerHost1, &c.ServerHost2, &c.ServerHostBeta, &c.ServerHostOther,
                                 &c.DomainNL, &c.DomainAU})
        EXPECT_TRUE(host->EndsWith(".invalid")) << *host;
}

// Pins both sides of the limit: a display of 960 or more gives 2, and 959 already gives 1.
TEST_F(ConfigTest, SizeIndexDefaultFollowsDisplayWidth)
{
    EXPECT_EQ(Open(1280).SizeIndex, 2);
    Close();
    // Closing has left a file with SizeIndex in it. Without the removal the next open would read
    // that value and the new width would have no effect.
    std::remove(path.c_str());
    EXPECT_EQ(Open(960).SizeIndex, 2);
    Close();
    std::remove(path.c_str());
    EXPECT_EQ(Open(959).SizeIndex, 1);
    Close();
    std::remove(path.c_str());
    EXPECT_EQ(Open(800).SizeIndex, 1);
}

// The environment belongs to the whole process, so the old value is saved first and put back at
// the end. The checks are EXPECT, not ASSERT, so a failure still reaches the restoring lines.
TEST_F(ConfigTest, DefaultPathFollowsXdgConfigHome)
{
    wxString oldXdg;
    const bool hadXdg = wxGetEnv("XDG_CONFIG_HOME", &oldXdg);
    wxSetEnv("XDG_CONFIG_HOME", "/some/where");
    EXPECT_EQ(CConfig::DefaultPath(), "/some/where/Kestrovane/Kestrovane.conf");
    // With the variable gone the path falls back to .config in the home directory. If it was not
    // set before the test, this line has also restored the original state.
    wxUnsetEnv("XDG_CONFIG_HOME");
    EXPECT_EQ(CConfig::DefaultPath(), wxGetHomeDir() + "/.config/Kestrovane/Kestrovane.conf");
    if (hadXdg)
        wxSetEnv("XDG_CONFIG_HOME", oldXdg);
}

// One row: the preference lines put into the file, then the fields and addresses expected after
// opening it.
struct ClubCase {
    const char* flags;
    // The count is the number of club flags set in the file, not of the fields set afterwards. An
    // empty file gives nl 1 with count 0, and a lone beta flag gives count 1 although the beta
    // field ends as 0.
    int nl, au, ts, beta, count, language;
    const char* domain;
    const char* adminBase;
};

// The Dutch club stands in only when no club flag is set, and it forces language 2. Any other flag
// turns nl off and lets the stored language count, here 1. The domain is the Australian one when
// ClubAU is set and the Dutch one otherwise, also for ClubTS alone.
TEST_F(ConfigTest, ClubFlagsChooseLanguageAndDomain)
{
    // In the last row two flags are set: the count is 2, both fields stay 1, and the Australian
    // flag decides the domain and the admin host.
    const ClubCase cases[] = {
        {"", 1, 0, 0, 0, 0, 2, "kestrovane-nl.invalid", "http://admin.kestrovane-nl.invalid/"},
        {"ClubNL=1\nLanguage=1\n", 1, 0, 0, 0, 1, 2, "kestrovane-nl.invalid", "http://admin.kestrovane-nl.invalid/"},
        {"ClubNL=0\nClubAU=1\nLanguage=1\n", 0, 1, 0, 0, 1, 1, "kestrovane-au.invalid",
         "http://www.kestrovane-au.invalid/"},
        {"ClubBETA=1\nLanguage=1\n", 0, 0, 0, 0, 1, 1, "kestrovane-nl.invalid", "http://www.kestrovane-nl.invalid/"},
        {"ClubTS=1\nLanguage=1\n", 0, 0, 1, 0, 1, 1, "kestrovane-nl.invalid", "http://admin.kestrovane-nl.invalid/"},
        {"ClubTS=1\nClubAU=1\nLanguage=1\n", 0, 1, 1, 0, 2, 1, "kestrovane-au.invalid",
         "http://www.kestrovane-au.invalid/"},
    };
    for (const ClubCase& k : cases) {
        SCOPED_TRACE(k.flags);
        // Closing comes first because it may save the previous case. The file is then removed and
        // written anew, so that no flag carries over from one row to the next.
        Close();
        std::remove(path.c_str());
        WriteFile(std::string("[Preferences]\nModernUI2=1\n") + k.flags);
        CConfig& c = Open();
        EXPECT_EQ(c.ClubNL, k.nl);
        EXPECT_EQ(c.ClubAU, k.au);
        EXPECT_EQ(c.ClubTS, k.ts);
        EXPECT_EQ(c.ClubBETA, k.beta);
        EXPECT_EQ(c.ClubCount, k.count);
        EXPECT_EQ(c.Language, k.language);
        EXPECT_EQ(c.PendingLanguage, k.language);
        EXPECT_EQ(c.ClubDomain, k.domain);
        EXPECT_EQ(c.AdminBase, k.adminBase);
        // The web address follows the domain by one pattern for all rows, which is why the table
        // holds an admin address but no web address.
        EXPECT_EQ(c.WebBase, wxString("http://www.") + k.domain + "/");
    }
}

// The accepted values are 1 and 2 for both sizes. Anything else ends as 1, even SizeIndex=3, which
// is not lowered to the nearest value 2.
TEST_F(ConfigTest, SizeIndexClamps)
{
    // Each pair holds the expected SizeIndex and ChatSizeIndex. Rows that set only the chat size
    // expect 2 first, the default for a width of 1280; so a bad stored SizeIndex gives 1 where a
    // missing one gives 2.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"SizeIndex=0\n", {1, 1}},     {"SizeIndex=7\n", {1, 1}},      {"SizeIndex=-2\n", {1, 1}},
        {"SizeIndex=3\n", {1, 1}},     {"SizeIndex=2\n", {2, 1}},      {"SizeIndex=1\n", {1, 1}},
        {"ChatSizeIndex=0\n", {2, 1}}, {"ChatSizeIndex=-5\n", {2, 1}}, {"ChatSizeIndex=3\n", {2, 1}},
        {"ChatSizeIndex=2\n", {2, 2}},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        Close();
        WriteFile(std::string("[Preferences]\n") + line);
        CConfig& c = Open(1280);
        EXPECT_EQ(c.SizeIndex, expected.first);
        EXPECT_EQ(c.ChatSizeIndex, expected.second);
    }
}

// A number the program cannot use (a hand of one visible card, a language that does not exist) is
// not taken from the file: the field keeps its default, and the default is what is written back.
TEST_F(ConfigTest, NumbersOutsideTheirRangeAreNotTaken)
{
    struct Case {
        const char* line;
        // A pointer to a member lets one table check different int fields; the loop applies it to
        // the opened object.
        int CConfig::*field;
        int expected;
    };
    // Rows in pairs show where a range ends: CardOrder 2 is taken and 3 is not, CardSpacing 0 is
    // taken and -1 is not. The language rows set ClubAU because the Dutch club would force 2 and
    // hide the result. A scoring method of -1 is a valid value, so a negative number is not
    // refused everywhere.
    const Case cases[] = {
        {"[Preferences]\nCardSpacing=2147483647\n", &CConfig::CardSpacing, 15},
        {"[Preferences]\nCardSpacing=-1\n", &CConfig::CardSpacing, 15},
        {"[Preferences]\nCardSpacing=66\n", &CConfig::CardSpacing, 66},
        {"[Preferences]\nCardSpacing=0\n", &CConfig::CardSpacing, 0},
        {"[Preferences]\nCardOrder=3\n", &CConfig::CardOrder, 1},
        {"[Preferences]\nCardOrder=2\n", &CConfig::CardOrder, 2},
        {"[Preferences]\nClubAU=1\nLanguage=9\n", &CConfig::Language, 1},
        {"[Preferences]\nClubAU=1\nLanguage=2\n", &CConfig::Language, 2},
        {"[Preferences]\nViewMode=5\n", &CConfig::ViewMode, 0},
        {"[Preferences]\nCardLanguage=-3\n", &CConfig::CardLanguage, 1},
        {"[Preferences]\nPellquistScoringMethod=77\n", &CConfig::PellquistScoringMethod, 1},
        {"[Preferences]\nPellquistScoringMethod=-1\n", &CConfig::PellquistScoringMethod, -1},
        {"[Preferences]\nClubNL=5\nClubAU=1\n", &CConfig::ClubNL, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        Close();
        WriteFile(k.line);
        CConfig& c = Open(1280);
        EXPECT_EQ(c.*k.field, k.expected);
    }
    // Written back as the default.
    Close();
    // The refused number must also leave the file. Saving replaces it with the field's value, so
    // the text afterwards holds 15.
    WriteFile("[Preferences]\nCardSpacing=2147483647\n");
    Open(1280).Save();
    Close();
    EXPECT_EQ(FileText().find("2147483647"), std::string::npos);
    EXPECT_NE(FileText().find("CardSpacing=15"), std::string::npos);

    // Window layout: a sash position and column widths no window can have.
    WriteFile("[FormSettings]\nsplitTable=99999999\nsplitOther=120\nlist=-1;50;2000000;40\nlist2=-1;50;60\n");
    CConfig& c = Open(1280);
    // A position that is out of range reads like a missing one, -1, while its neighbour in the
    // same group is still used.
    EXPECT_EQ(c.GetFormSetting("splitTable"), -1);
    EXPECT_EQ(c.GetFormSetting("splitOther"), 120);
    std::vector<int> widths;
    // One impossible width, 2000000, rejects the whole list: the call returns false and leaves the
    // vector empty, not filled with the 50 that came before it.
    EXPECT_FALSE(c.LoadListProperties("list", 3, widths));
    EXPECT_TRUE(widths.empty());
    // The leading -1 is not a width and is not handed back, so three stored numbers give two
    // widths, 50 and 60.
    EXPECT_TRUE(c.LoadListProperties("list2", 3, widths));
    EXPECT_EQ(widths, (std::vector<int>{50, 60}));
}

// The preferences file holds the saved accounts: it is written for its owner only, also when an
// older one was readable by others.
TEST_F(ConfigTest, PreferencesFileIsWrittenForItsOwnerOnly)
{
    WriteFile("[Preferences]\nCardSpacing=20\n");
    ::chmod(path.c_str(), 0644);
    // The mode was set to 0644 just before, so the 0600 found later can only come from the writing
    // and not from how the test made the file.
    CConfig& c = Open();
    c.CardSpacing = 21;
    c.Save();
    ASSERT_TRUE(c.Flush());
    struct stat info {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask keeps the nine permission bits and drops the file type, which st_mode holds as
    // well.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    Close();
    std::remove(path.c_str());
    // Second case: the file does not exist yet, so the mode must be right on creation and not only
    // when an older file is replaced.
    Open().Flush();
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A preferences file past the cap is not read. It is renamed aside whole (never over another file)
// and the program runs on defaults in a new file; where no free name is left it stays as it is and
// nothing is written to it.
TEST_F(ConfigTest, APreferencesFileBeyondTheCapIsSetAsideWhole)
{
    // These values differ from the defaults, so a file that was read shows at once: 40 against 15
    // for the spacing. ClubTS keeps the Dutch club from forcing the language.
    const std::string start = "[Preferences]\nLanguage=1\nClubTS=1\nCardSpacing=40\n";
    const auto writeBig = [&](long long size) {
        WriteFile(start);
        // Made long without writing it all: the rest reads as zero bytes.
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
    };
    // Reads only as many bytes as the known beginning has, so a file of 100 MB is not loaded. A
    // shorter or missing file gives a shorter string, and the comparison fails.
    const auto startOf = [&start](const wxString& file) {
        std::ifstream in(std::string(file.fn_str()), std::ios::binary);
        std::string head(start.size(), '\0');
        in.read(&head[0], static_cast<std::streamsize>(head.size()));
        return head.substr(0, static_cast<size_t>(in.gcount()));
    };
    // Gives -1 when the file cannot be examined, which no expected size equals.
    const auto sizeOf = [](const wxString& file) {
        struct stat st;
        return ::stat(file.fn_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1LL;
    };
    // 100 shifted left by 20 is 104857600 bytes. The later files are one and two bytes longer, so
    // their sizes tell which file ended up under which name.
    const long long big = 100LL << 20;
    // The names of files set aside carry the date, so the test takes the day once and builds the
    // expected names from it.
    const wxString day = wxDateTime::Now().Format("%Y-%m-%d");
    const wxString first = wxString::FromUTF8(path) + ".too-large-" + day;

    // At the cap the file is read.
    writeBig(CConfig::kMaxPreferencesSize);
    EXPECT_EQ(Open().CardSpacing, 40);
    EXPECT_TRUE(config->GetSetAsidePath().empty());
    Close();

    writeBig(big);
    CConfig& c = Open();
    // Both fields show defaults although the file held 40 and language 1, so nothing was taken
    // from the part that could have been read.
    EXPECT_EQ(c.CardSpacing, 15);
    EXPECT_EQ(c.Language, 2);
    EXPECT_EQ(c.GetSetAsidePath(), first);
    EXPECT_TRUE(c.IsWritable());
    c.CardSpacing = 30;
    Close();
    EXPECT_EQ(sizeOf(first), big);
    EXPECT_EQ(startOf(first), start);
    // A small size shows that the settings went into a new file and were not added to the long
    // one.
    EXPECT_LT(sizeOf(wxString::FromUTF8(path)), 100000);
    EXPECT_EQ(Open().CardSpacing, 30);
    Close();

    // The same day again: the next free name; the first one is not touched.
    writeBig(big + 1);
    EXPECT_EQ(Open().GetSetAsidePath(), first + "-2");
    Close();
    EXPECT_EQ(sizeOf(first), big);
    EXPECT_EQ(sizeOf(first + "-2"), big + 1);

    // No free name left today: the file stays, is not read and is not written.
    for (int n = 3; n <= 99; ++n)
        std::ofstream(std::string((first + wxString::Format("-%d", n)).fn_str())) << "taken";
    writeBig(big + 2);
    CConfig& kept = Open();
    // Names were used up for the earlier date only. After midnight the file could be renamed with
    // the new date, and the checks below would no longer hold.
    if (wxDateTime::Now().Format("%Y-%m-%d") != day)
        GTEST_SKIP() << "the day changed during the test";
    // The preferences path itself as the answer means that the file was not moved. Together with
    // IsWritable being false it tells this case from a successful rename.
    EXPECT_EQ(kept.GetSetAsidePath(), wxString::FromUTF8(path));
    EXPECT_EQ(kept.CardSpacing, 15);
    EXPECT_FALSE(kept.IsWritable());
    kept.CardSpacing = 30;
    // Flush reports the refusal, and the size and beginning checked after Close show that closing
    // does not write either.
    EXPECT_FALSE(kept.Flush());
    Close();
    EXPECT_EQ(sizeOf(wxString::FromUTF8(path)), big + 2);
    EXPECT_EQ(startOf(wxString::FromUTF8(path)), start);
}

// A preferences file that is not a regular file is never waited on: it is set aside unchanged and
// the program runs on defaults; one that the reader refuses in part gives what can be read, with a
// copy of it as it was kept aside. The toolkit's own complaint never reaches the log (where it would
// become a box before the main window), and the settings are kept in a file of the program's own.
TEST_F(ConfigTest, APreferencesFileThatIsNoFileOrDamagedIsSetAsideAndNeverWaitedOn)
{
    const std::string corrupt = "[Preferences]\nLanguage=1\nthis line is no setting\nCardSpacing=40\n";
    // Each case brings the step that makes the bad file, the fault and name suffix expected, and a
    // check that what was set aside is still what was made.
    const struct {
        const char* name;
        std::function<void()> make;
        CConfig::FileFault fault;
        const char* suffix;
        std::function<bool(const std::string&)> unchanged; // the thing set aside
        int cardSpacing;                                   // 40 when read, 15 by default
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, CConfig::FileFault::NotAFile, ".not-a-file-",
         [](const std::string& aside) {
             struct stat st;
             return ::lstat(aside.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
         },
         15},
        {"a folder",
         [&] {
             ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
             std::ofstream(path + "/inside") << "kept";
         },
         CConfig::FileFault::NotAFile, ".not-a-file-",
         [this](const std::string& aside) { return ReadFile(aside + "/inside") == "kept"; }, 15},
        {"a damaged file", [&] { WriteFile(corrupt); }, CConfig::FileFault::Damaged, ".damaged-",
         [&](const std::string& aside) { return ReadFile(aside) == corrupt; }, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path may hold a folder with content, which std::remove cannot delete, so the whole
        // settings folder is removed and made again for each case.
        std::string cmd = "rm -rf '" + dir + "/Kestrovane'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        ::mkdir((dir + "/Kestrovane").c_str(), 0700);
        c.make();
        // Messages from the previous case are dropped, so that the level check below judges this
        // open alone.
        log.lines.clear();
        // Should the reader wait on the pipe, a writer that comes after 10 s ends the wait, so that
        // the test fails instead of hanging.
        std::atomic<bool> done{false};
        // It looks at the flag every 10 ms, up to 1000 times, so it ends soon after a normal open
        // and acts only if the open is still waiting after about 10 s.
        std::thread rescue([&] {
            for (int i = 0; i < 1000 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!done) {
                // Opening a pipe for reading waits for a writer, and this open and close release
                // such a reader. With O_NONBLOCK the call fails at once if nobody is reading, so
                // this thread cannot hang itself.
                const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        CConfig& opened = Open();
        const auto took = std::chrono::steady_clock::now() - start;
        done = true;
        rescue.join();
        // The limit of 5 s lies below the 10 s of the helper thread, so an open that had to be
        // released by it is counted as a failure.
        EXPECT_LT(took, std::chrono::seconds(5)) << "the start waited on the file";
        EXPECT_EQ(opened.GetFileFault(), c.fault);
        const std::string aside(opened.GetSetAsidePath().fn_str());
        EXPECT_NE(aside.find(path + c.suffix), std::string::npos) << aside;
        EXPECT_TRUE(c.unchanged(aside));
        EXPECT_TRUE(opened.IsWritable());
        EXPECT_EQ(opened.CardSpacing, c.cardSpacing);
        // wxWidgets numbers its log levels from the most severe upwards, so a level above
        // wxLOG_Warning is neither a warning nor an error.
        for (const auto& line : log.lines)
            EXPECT_GT(line.first, wxLOG_Warning) << line.second;
        opened.CardSpacing = 30;
        Close();
        struct stat st;
        // lstat looks at the entry itself and does not follow a link, so a regular file must now
        // stand at the path where the pipe, folder or damaged file was.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // The second open must be an ordinary one: the changed value is read, and neither a fault
        // nor a path from the earlier start is reported again.
        EXPECT_EQ(Open().CardSpacing, 30);
        EXPECT_EQ(config->GetFileFault(), CConfig::FileFault::None);
        EXPECT_TRUE(config->GetSetAsidePath().empty());
        Close();
    }
}

// Whether changes can be kept is tried for real; a folder or file that cannot be written is told.
TEST_F(ConfigTest, UnwritableSettingsFolderIsNoticed)
{
    EXPECT_TRUE(Open().IsWritable());
    Close();
    // The settings folder's place is taken by a file.
    const std::string blocked = dir + "/Blocked";
    std::ofstream(blocked) << "x";
    // Built directly and not through Open, because it needs a path of its own. The parent of that
    // path is a regular file, so no settings file can be created below it.
    CConfig byFile(wxString::FromUTF8(blocked + "/Kestrovane.conf"), 1280, store);
    EXPECT_FALSE(byFile.IsWritable());
    // A folder in the preferences file's place is set aside (a later test), so the settings can be
    // kept; one that cannot be renamed is not written over.
    const std::string folder = dir + "/Other";
    wxFileName::Mkdir(wxString::FromUTF8(folder + "/Kestrovane.conf"), 0700, wxPATH_MKDIR_FULL);
    const wxString day = wxDateTime::Now().Format("%Y-%m-%d");
    // Takes all 99 names for the day: the first has no number and the others run from -2 to -99.
    // With none free, the folder cannot be moved out of the way.
    for (int n = 1; n <= 99; ++n)
        wxFileName::Mkdir(wxString::FromUTF8(folder + "/Kestrovane.conf.not-a-file-") + day +
                              (n == 1 ? wxString() : wxString::Format("-%d", n)),
                          0700, wxPATH_MKDIR_FULL);
    CConfig byFolder(wxString::FromUTF8(folder + "/Kestrovane.conf"), 1280, store);
    if (wxDateTime::Now().Format("%Y-%m-%d") != day)
        GTEST_SKIP() << "the day changed during the test";
    EXPECT_EQ(byFolder.GetFileFault(), CConfig::FileFault::NotAFile);
    EXPECT_FALSE(byFolder.IsWritable());
    // The check leaves nothing behind.
    EXPECT_FALSE(wxFileName::Exists(wxString::FromUTF8(dir + "/Kestrovane/.Kestrovane.write-check")));
}

// A file without ModernUI2 gets the default card background at its first open, while the other
// background colour is kept. Saving adds ModernUI2=1, and from then on the user's colour is left
// alone.
TEST_F(ConfigTest, CardBackgroundIsResetOnce)
{
    WriteFile("[Preferences]\nCCBackgroundColour=rgb(10, 20, 30)\nDGBackgroundColour=rgb(1, 2, 3)\n");
    CConfig& c = Open();
    EXPECT_EQ(c.CCBackgroundColour, RgbColour(0, 128, 0));
    EXPECT_EQ(c.DGBackgroundColour, RgbColour(1, 2, 3));
    // The same colour that was just reset is chosen again, so finding it after the reopen proves
    // that the reset does not happen a second time.
    c.CCBackgroundColour = RgbColour(10, 20, 30);
    CConfig& again = Reopen();
    EXPECT_EQ(again.CCBackgroundColour, RgbColour(10, 20, 30));
    EXPECT_NE(FileText().find("ModernUI2=1"), std::string::npos);
}

TEST_F(ConfigTest, SaveAndLoadRoundTripEveryPreference)
{
    // The Australian club, so that the language is not forced.
    WriteFile("[Preferences]\nClubAU=1\nModernUI2=1\n");
    CConfig& c = Open();
    // Language, card language and view mode are set through their pending fields, because those
    // are what is saved. After the reopen the values are expected in the plain fields.
    c.PendingLanguage = 1;
    c.AutoShowTables = false;
    c.AutoShowChat = true;
    c.Beep0 = false;
    c.Beep1 = false;
    c.Beep2 = false;
    c.Beep3 = false;
    c.CardOrder = 2;
    c.CardSpacing = 33;
    c.PendingCardLanguage = 2;
    c.ShowBackOfCard = false;
    c.FourColourDeck = true;
    c.TrumpsRight = true;
    c.ShowTricksAfterLead = false;
    c.ShowTrickCounter = false;
    c.Bold = true;
    c.HideBidding = false;
    c.HideCardsDuringKibitz = true;
    c.DefaultPass = true;
    c.AutoLogin = true;
    c.SizeIndex = 1;
    c.ChatSizeIndex = 2;
    c.PendingViewMode = 1;
    c.PlayByKeyboard = true;
    c.AutoEnterPBK = true;
    // The text holds characters that a configuration file can treat specially: a variable name
    // that wxWidgets can expand on reading, a slash, a backslash, quotes, a semicolon and a letter
    // outside ASCII. All must come back unchanged.
    c.PellquistPartner = wxString::FromUTF8("Zoë $HOME/partner \\ \"q\" ;x");
    c.PellquistScoringMethod = 2;
    c.PellquistKeepTable = true;
    c.DGBackgroundColour = RgbColour(1, 2, 3);
    c.CCBackgroundColour = RgbColour(255, 0, 0);
    c.ServerHost0 = "127.0.0.1";
    c.ServerHost1 = "one.example.invalid";
    c.ServerHost2 = "two.example.invalid";
    c.ServerHostBeta = "beta.example.invalid";
    c.ServerHostOther = "10.0.0.1";
    c.DomainNL = "nl.example.invalid";
    c.DomainAU = "au.example.invalid";
    c.WebHostLabel = "web";
    c.AdminHostLabel = "adm";
    c.SupportMailbox = "help";
    c.AdminMailbox = "boss";
    c.ContactsOnTop = true;
    c.ChatOnTop = true;
    c.DockBidding = false;
    c.DockTricks = false;

    CConfig& r = Reopen();
    EXPECT_EQ(r.ClubAU, 1);
    EXPECT_EQ(r.Language, 1);
    EXPECT_FALSE(r.AutoShowTables);
    EXPECT_TRUE(r.AutoShowChat);
    EXPECT_FALSE(r.Beep0 || r.Beep1 || r.Beep2 || r.Beep3);
    EXPECT_EQ(r.CardOrder, 2);
    EXPECT_EQ(r.CardSpacing, 33);
    EXPECT_EQ(r.CardLanguage, 2);
    EXPECT_FALSE(r.ShowBackOfCard);
    EXPECT_TRUE(r.FourColourDeck);
    EXPECT_TRUE(r.TrumpsRight);
    EXPECT_FALSE(r.ShowTricksAfterLead);
    EXPECT_FALSE(r.ShowTrickCounter);
    EXPECT_TRUE(r.Bold);
    EXPECT_FALSE(r.HideBidding);
    EXPECT_TRUE(r.HideCardsDuringKibitz);
    EXPECT_TRUE(r.DefaultPass);
    EXPECT_TRUE(r.AutoLogin);
    EXPECT_EQ(r.SizeIndex, 1);
    EXPECT_EQ(r.ChatSizeIndex, 2);
    EXPECT_EQ(r.ViewMode, 1);
    EXPECT_TRUE(r.PlayByKeyboard);
    EXPECT_TRUE(r.AutoEnterPBK);
    EXPECT_EQ(r.PellquistPartner, wxString::FromUTF8("Zoë $HOME/partner \\ \"q\" ;x"));
    EXPECT_EQ(r.PellquistScoringMethod, 2);
    EXPECT_TRUE(r.PellquistKeepTable);
    EXPECT_EQ(r.DGBackgroundColour, RgbColour(1, 2, 3));
    EXPECT_EQ(r.CCBackgroundColour, RgbColour(255, 0, 0));
    EXPECT_EQ(r.ServerHost0, "127.0.0.1");
    EXPECT_EQ(r.ServerHost1, "one.example.invalid");
    EXPECT_EQ(r.ServerHost2, "two.example.invalid");
    EXPECT_EQ(r.ServerHostBeta, "beta.example.invalid");
    EXPECT_EQ(r.ServerHostOther, "10.0.0.1");
    EXPECT_EQ(r.DomainAU, "au.example.invalid");
    EXPECT_EQ(r.ClubDomain, "au.example.invalid");
    // The addresses are built from the stored parts: label web and domain au.example.invalid. The
    // Australian club uses the web label for the admin address too, so the adm label does not
    // appear.
    EXPECT_EQ(r.AdminBase, "http://web.au.example.invalid/");
    EXPECT_EQ(r.WebBase, "http://web.au.example.invalid/");
    EXPECT_TRUE(r.ContactsOnTop);
    EXPECT_TRUE(r.ChatOnTop);
    EXPECT_FALSE(r.DockBidding);
    EXPECT_FALSE(r.DockTricks);

    const std::string text = FileText();
    EXPECT_NE(text.find("Version=" + GetVersionString().ToStdString()), std::string::npos);
    EXPECT_NE(text.find("RegistryVersion=2"), std::string::npos);
    // A colour with a known name is written by that name, and others as rgb(...). Both forms have
    // to be readable, as the two colours checked above show.
    EXPECT_NE(text.find("CCBackgroundColour=red"), std::string::npos);
    EXPECT_NE(text.find("DGBackgroundColour=rgb(1, 2, 3)"), std::string::npos);
    EXPECT_NE(text.find("Font=Lucida Grande"), std::string::npos);
}

// The file keeps a Font entry for each save, but a different name stored there has no effect on
// the field.
TEST_F(ConfigTest, FontIsWrittenButNeverRead)
{
    WriteFile("[Preferences]\nFont=Comic\n");
    CConfig& c = Open();
    EXPECT_EQ(c.Font, "Lucida Grande");
}

TEST_F(ConfigTest, PendingValuesTakeEffectAtNextStart)
{
    WriteFile("[Preferences]\nClubAU=1\nLanguage=1\nModernUI2=1\n");
    CConfig& c = Open();
    c.PendingLanguage = 2;
    c.PendingViewMode = 1;
    c.Save();
    // Saving must not switch the running program over: the values in force stay 1 and 0 until the
    // reopen reads what was saved.
    EXPECT_EQ(c.Language, 1);
    EXPECT_EQ(c.ViewMode, 0);
    CConfig& r = Reopen();
    EXPECT_EQ(r.Language, 2);
    EXPECT_EQ(r.ViewMode, 1);
}

// There is no file, so the Dutch club applies. The choice of language 1 is saved, yet the next
// start sets 2 again.
TEST_F(ConfigTest, DutchClubForcesDutchAtEveryStart)
{
    CConfig& c = Open();
    c.PendingLanguage = 1;
    Close();
    EXPECT_NE(FileText().find("Language=1"), std::string::npos);
    EXPECT_EQ(Open().Language, 2);
}

// A zero in the field is not written over a stored 1. Clearing a club field therefore lasts for
// this run only, and the next open sets it again from the file.
TEST_F(ConfigTest, StoredClubFlagStaysWhenFieldIsZero)
{
    WriteFile("[Preferences]\nClubTS=1\nClubAU=1\n");
    CConfig& c = Open();
    c.ClubTS = 0;
    c.Save();
    Close();
    EXPECT_NE(FileText().find("ClubTS=1"), std::string::npos);
    EXPECT_EQ(Open().ClubTS, 1);
}

// Opening clears the beta field whatever the file says, and the zero is not written back, so the
// entry in the file and the field differ for good.
TEST_F(ConfigTest, BetaFlagIsNeverKeptNorWritten)
{
    WriteFile("[Preferences]\nClubBETA=1\n");
    Open();
    Close();
    EXPECT_NE(FileText().find("ClubBETA=1"), std::string::npos); // the stored 1 stays
    EXPECT_EQ(Open().ClubBETA, 0);
}

TEST_F(ConfigTest, GarbageFileLoadsWhatItCan)
{
    // Each bad line may spoil its own value only. CardOrder has more digits than a 64-bit integer
    // can hold, a colour part of 300 lies outside 0 to 255, and CardSpacing=20 among them must
    // still be read.
    std::string garbage = "this is not a group\n"
                          "[Preferences\n"
                          "=novalue\n"
                          "[Preferences]\n"
                          "SizeIndex=abc\n"
                          "CardSpacing=20\n"
                          "Beep0=yes\n"
                          "Beep1=0\n"
                          "CardOrder=99999999999999999999\n"
                          "Language=\n"
                          "CCBackgroundColour=notacolour\n"
                          "DGBackgroundColour=rgb(300, 1, 1)\n"
                          "ModernUI2=1\n"
                          "Accounts=::::;;;:\x01\x02:x;\n"
                          "PellquistPartner=\xff\xfe\x80 bad utf8\n"
                          "[FormSettings]\n"
                          "DockTricks=0\n"
                          "[[[[\n"
                          "\x00\x01\x02 binary\n";
    // One line of 100000 characters checks that a very long line does not stop the load.
    garbage += std::string(100000, 'x') + "\n";
    WriteFile(garbage);
    CConfig& c = Open(1280);
    EXPECT_EQ(c.SizeIndex, 2); // unreadable: the default
    EXPECT_EQ(c.CardSpacing, 20);
    // The word yes is not a number, so the default of true stays. The 0 on the next line is one
    // and turns Beep1 off.
    EXPECT_TRUE(c.Beep0);
    EXPECT_FALSE(c.Beep1);
    EXPECT_EQ(c.CardOrder, 1);
    EXPECT_EQ(c.Language, 2);
    EXPECT_EQ(c.CCBackgroundColour, RgbColour(0, 128, 0));
    EXPECT_EQ(c.DGBackgroundColour, RgbColour(185, 215, 236));
    EXPECT_FALSE(c.DockTricks);
    // And it saves again without trouble.
    Reopen();
}

// Erasing with false only leaves a mark; the work is done at the next start. It takes the accounts
// with it, including their entries in the separate store.
TEST_F(ConfigTest, EraseAllAtNextStartGivesDefaultsWithoutAccounts)
{
    WriteFile("[Preferences]\nClubAU=1\nLanguage=1\nCardSpacing=40\nInstallDir=x\n");
    CConfig& c = Open();
    c.AddAccount(Account("anna", "pw", 1));
    c.SaveAccounts();
    // The store key is made of the user name and the club number, here anna-1. The check makes
    // sure that there is something to erase.
    ASSERT_TRUE(store->Has("anna-1"));
    c.EraseAll(false);
    CConfig& r = Reopen();
    EXPECT_EQ(r.ClubNL, 1);
    EXPECT_EQ(r.ClubAU, 0);
    EXPECT_EQ(r.CardSpacing, 15);
    EXPECT_TRUE(r.SavedAccounts.empty());
    EXPECT_FALSE(store->Has("anna-1"));
    Close();
    // The mark must be gone from the file once it has been acted on, or each later start would
    // erase the settings again.
    EXPECT_EQ(FileText().find("Erase"), std::string::npos);
}

TEST_F(ConfigTest, EraseAllNowKeepsInstallKeys)
{
    // The two install keys stand before the first group header and so belong to the root. Erasing
    // with true removes the groups and their entries at once but leaves these two.
    WriteFile("InstallDir=/opt/k\nInstallLang=1043\n[Preferences]\nCardSpacing=40\n[Debug]\nMultipleInstances=1\n"
              "[FormSettings]\nMain=1;2;3;4;0\n");
    CConfig& c = Open();
    c.EraseAll(true);
    // Looks at the configuration object and not at the fields, since erasing now has to take
    // effect there without a new start.
    wxFileConfig* f = c.GetFileConfig();
    EXPECT_FALSE(f->HasGroup("/Debug"));
    EXPECT_FALSE(f->HasGroup("/FormSettings"));
    EXPECT_FALSE(f->HasEntry("/Preferences/CardSpacing"));
    EXPECT_TRUE(f->HasEntry("/InstallDir"));
    EXPECT_TRUE(f->HasEntry("/InstallLang"));
}

// Only the window layout is dropped. SizeIndex belongs to the preferences group and keeps its
// stored 1, while the position of Main reads as missing, -1.
TEST_F(ConfigTest, EraseFormSettingsAtNextStart)
{
    WriteFile("[Preferences]\nCardSpacing=40\nSizeIndex=1\n[FormSettings]\nMain=1;2;3;4;0\nDockTricks=0\n");
    CConfig& c = Open();
    EXPECT_EQ(c.CardSpacing, 40);
    c.EraseFormSettings(false);
    c.CardSpacing = 15;
    c.DockTricks = true;
    Close();
    // The saved values of this run are thrown away at the next start.
    CConfig& r = Open();
    EXPECT_EQ(r.CardSpacing, 15);
    EXPECT_EQ(r.GetFormSetting("Main"), -1);
    EXPECT_EQ(r.SizeIndex, 1);
}

// With a stored count of 2 this copy becomes number 3. After closing, the file must hold 2 again,
// or the number would grow with each start.
TEST_F(ConfigTest, CopyCounterWithMultipleInstances)
{
    WriteFile("[Debug]\nMultipleInstances=1\nInstance=2\n");
    CConfig& c = Open();
    EXPECT_TRUE(c.MultipleInstances);
    EXPECT_EQ(c.Instance, 3);
    Close();
    EXPECT_NE(FileText().find("Instance=2"), std::string::npos);
    EXPECT_EQ(FileText().find("MultipleInstances=0"), std::string::npos);
}

TEST_F(ConfigTest, ResetConnectionValues)
{
    CConfig& c = Open();
    c.CurrentActivity.id = 7;
    c.CurrentActivity.type = ACTIVITY_TOURNAMENT;
    c.CurrentActivity.name = "Cup";
    c.EvaluationSize = 9;
    c.ServerVersionNumber = 60330;
    c.MaxLevel[1] = 20;
    c.ResetConnectionValues();
    EXPECT_EQ(c.CurrentActivity.id, 0);
    EXPECT_EQ(c.CurrentActivity.type, ACTIVITY_NONE);
    EXPECT_EQ(c.CurrentActivity.name, "");
    EXPECT_EQ(c.EvaluationSize, 0);
    EXPECT_EQ(c.ServerVersionNumber, 0);
    // The level limits are not among the values that are reset: the 20 set above stays and does
    // not return to the default 12.
    EXPECT_EQ(c.MaxLevel[1], 20);
}

TEST_F(ConfigTest, ApplyClubByClubOfCurrentAccount)
{
    struct Case {
        int club;
        const char* domain;
        const char* adminBase;
        const char* support;
    };
    // The order of the rows matters. Club 9 gets the Dutch domain and admin address but leaves the
    // support address as it was, so its expected value comes from the row of club 3 before it.
    const Case cases[] = {
        {0, "kestrovane-nl.invalid", "http://admin.kestrovane-nl.invalid/", "support@kestrovane-nl.invalid"},
        {1, "kestrovane-au.invalid", "http://www.kestrovane-au.invalid/", "admin@kestrovane-au.invalid"},
        {2, "kestrovane-nl.invalid", "http://admin.kestrovane-nl.invalid/", "support@kestrovane-nl.invalid"},
        {3, "kestrovane-nl.invalid", "http://www.kestrovane-nl.invalid/", "admin@kestrovane-nl.invalid"},
        {9, "kestrovane-nl.invalid", "http://admin.kestrovane-nl.invalid/", "admin@kestrovane-nl.invalid"},
    };
    CConfig& c = Open();
    for (const Case& k : cases) {
        // Setting the account is enough to recompute the addresses; no save or new start is needed
        // in between.
        c.SetCurrentAccount(Account("u", "p", k.club));
        EXPECT_EQ(c.ClubDomain, k.domain) << k.club;
        EXPECT_EQ(c.AdminBase, k.adminBase) << k.club;
        EXPECT_EQ(c.WebBase, wxString("http://www.") + k.domain + "/") << k.club;
        EXPECT_EQ(c.SupportAddress, k.support) << k.club; // club 9 keeps the address of club 3
    }
}

// The first save runs without the guard, so the configuration may already hold the old spacing.
// The test therefore looks for the value 44 and not merely for a missing entry.
TEST_F(ConfigTest, GeometryGuardStopsSaves)
{
    CConfig& c = Open();
    c.Save();
    c.GeometryGuard = true;
    c.CardSpacing = 44;
    c.Save();
    // Lowering the guard does not make up for the skipped save: the check that follows still must
    // not find 44.
    c.GeometryGuard = false;
    EXPECT_FALSE(c.GetFileConfig()->HasEntry("/Preferences/CardSpacing") &&
                 c.GetFileConfig()->Read("/Preferences/CardSpacing", 0L) == 44);
}

TEST_F(ConfigTest, GlobalSettingsObjectCanBeSwapped)
{
    CConfig* before = GetConfig();
    CConfig& c = Open();
    // SetConfig hands back the object it replaces, which is what lets the test restore the earlier
    // one at the end.
    EXPECT_EQ(SetConfig(&c), before);
    EXPECT_EQ(GetConfig(), &c);
    // The model reads the per-run values through it.
    EXPECT_EQ(GetModelSettings(), &c);
    // The fields are set after the swap, so the model functions must read the current object at
    // each call and not a copy taken when it was set.
    c.CurrentActivity.type = ACTIVITY_VUGRAPH;
    c.ServerVersionNumber = 60330;
    c.MaxLevel[2] = 9;
    EXPECT_EQ(ModelCurrentActivityType(), ACTIVITY_VUGRAPH);
    EXPECT_EQ(ModelServerVersionNumber(), 60330);
    EXPECT_EQ(ModelMaxLevel(2), 9);
    EXPECT_EQ(ModelMaxLevel(1), 12);
    // The opened object belongs to the fixture, so the global pointer is put back before the test
    // ends and does not outlive it.
    EXPECT_EQ(SetConfig(before), &c);
    EXPECT_EQ(GetModelSettings(), before);
}

} // namespace
