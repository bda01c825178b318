/*
 * Checks writing the preferences to a registry-style text file, restoring them from one, and
 * moving older settings layouts at start. A backup has a title, a bracketed header for each group
 * and one quoted name and value per line. Restoring takes in only sections at or below the
 * preferences, keeps the present values of a few protected entries and hands passwords to the
 * store; a refused file gives false and changes nothing. Tests write the settings file before
 * Open, which reads and migrates it, and flush before comparing its text, so that pending changes
 * are not mistaken for effects of the restore.
 */
#include "settingsfixture.h"

#include <sys/stat.h>

namespace {

using BackupTest = SettingsTest;

// Includes the empty line after the title, so a section header can follow directly.
const std::string kTitle = "Windows Registry Editor Version 5.00\n\n";
const std::string kPrefsHeader = "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences]\n";

// Read as binary, so that line ends are compared as stored. A file that cannot be opened gives an
// empty string, and the comparison in the test then fails.
std::string Data(const std::string& name)
{
    std::ifstream in(std::string(KESTRO_SOURCE_DIR) + "/tests/settings/data/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(BackupTest, BackupTextOfTheExample)
{
    WriteFile("[Preferences]\nLanguage=2\nSizeIndex=1\n");
    CConfig& c = Open();
    // This entry and the next are removed so that the text holds just the two entries written
    // above.
    c.GetFileConfig()->DeleteEntry("/Preferences/ModernUI2");
    c.GetFileConfig()->DeleteEntry("/Preferences/RegistryVersion");
    wxString text;
    c.BackupToString("/Preferences/", true, text);
    EXPECT_EQ(text.utf8_string(), kTitle + kPrefsHeader + "\"Language\"=\"2\"\n\"SizeIndex\"=\"1\"\n");
}

TEST_F(BackupTest, SubgroupGetsItsOwnSectionAfterAnEmptyLine)
{
    WriteFile("[Preferences]\nLanguage=2\nPath=/home/x/y\n[Preferences/S]\nA=b\n");
    CConfig& c = Open();
    c.GetFileConfig()->DeleteEntry("/Preferences/ModernUI2");
    c.GetFileConfig()->DeleteEntry("/Preferences/RegistryVersion");
    wxString text;
    c.BackupToString("/Preferences", true, text);
    // One empty line parts the sections and none follows the last. The slash of a group path
    // becomes a backslash in the header, while slashes inside a value stay as they are.
    EXPECT_EQ(text.utf8_string(), kTitle + kPrefsHeader +
                                      "\"Language\"=\"2\"\n\"Path\"=\"/home/x/y\"\n\n"
                                      "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences\\S]\n\"A\"=\"b\"\n");
    wxString root;
    // An empty path stands for the root, whose header ends at the program's own key.
    c.BackupToString("", false, root);
    EXPECT_TRUE(root.StartsWith(wxString(kTitle) + "[HKEY_CURRENT_USER\\Software\\Kestrovane]\n"));
}

// The whole backup file of a known set of preferences, byte for byte.
TEST_F(BackupTest, ReferenceBackupFileByteForByte)
{
    WriteFile("[Preferences]\nRegistryVersion=2\nClubNL=1\nClubAU=1\nAccounts=anna:Old-Secret:12;bob::11;\n"
              "LoginAccount=anna-2\n[Preferences/NL]\nNote=kept\n");
    CConfig& c = Open(1280);
    c.PendingLanguage = 1;
    c.CardSpacing = 20;
    c.PellquistPartner = wxString::FromUTF8("Zoë");
    c.DGBackgroundColour = RgbColour(1, 2, 3);
    const std::string backup = dir + "/Settings.reg";
    ASSERT_TRUE(c.BackupToFile(wxString::FromUTF8(backup)));
    const std::string written = ReadFile(backup);
    // With this variable set to 1 the reference file is replaced by what was just written, and the
    // comparison below then holds by itself. Such a run renews the reference instead of testing
    // against it, so look at the changed data file before keeping it.
    const char* regenerate = std::getenv("KESTRO_REGENERATE");
    if (regenerate && std::string(regenerate) == "1") {
        std::ofstream(std::string(KESTRO_SOURCE_DIR) + "/tests/settings/data/backup_reference.reg", std::ios::binary)
            << written;
    }
    EXPECT_EQ(written, Data("backup_reference.reg"));
    struct stat st;
    ASSERT_EQ(stat(backup.c_str(), &st), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner and
    // nothing for others, because a backup lists the accounts.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(BackupTest, BackupTextNeverCarriesAPassword)
{
    CConfig& c = Open();
    // As if an older version had left clear passwords in the group.
    c.GetFileConfig()->Write("/Preferences/Accounts", wxString("anna:Clear-1:12;bob:Clear-2:11;:x:;"));
    wxString text;
    c.BackupToString("/Preferences/", true, text);
    EXPECT_EQ(text.Find("Clear-"), wxNOT_FOUND);
    // Only the middle field is emptied and the separators stay: anna:Clear-1:12 becomes anna::12,
    // and the entry :x: becomes ::.
    EXPECT_NE(text.Find("\"Accounts\"=\"anna::12;bob::11;::;\""), wxNOT_FOUND);
}

TEST_F(BackupTest, ExistingBackupFileBecomesPrivate)
{
    const std::string backup = dir + "/old.reg";
    std::ofstream(backup) << "old contents that are longer than nothing";
    // Readable by everyone before the backup, so permissions applied only when a file is created
    // would leave it open.
    chmod(backup.c_str(), 0644);
    CConfig& c = Open();
    ASSERT_TRUE(c.BackupToFile(wxString::FromUTF8(backup)));
    struct stat st;
    ASSERT_EQ(stat(backup.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Finding the title at position zero means that the file starts with it, so the old contents
    // were replaced and not added to.
    EXPECT_EQ(ReadFile(backup).rfind(kTitle, 0), 0u);
    // A missing directory is not created; the backup reports failure.
    EXPECT_FALSE(c.BackupToFile(wxString::FromUTF8(dir + "/no/such/dir/x.reg")));
}

TEST_F(BackupTest, LineBreakInAValueCannotBreakTheFile)
{
    CConfig& c = Open();
    // Written out as it is, this value would close its own line and add a header and two entries
    // of its own.
    c.PellquistPartner =
        "x\n[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences]\r\n\"SizeIndex\"=\"0\"\n\"Erase\"=\"1\"";
    const std::string backup = dir + "/b.reg";
    ASSERT_TRUE(c.BackupToFile(wxString::FromUTF8(backup)));
    const std::string text = ReadFile(backup);
    // The entry is left out altogether rather than written in a changed form.
    EXPECT_EQ(text.find("PellquistPartner"), std::string::npos);
    EXPECT_EQ(text.find("\"Erase\""), std::string::npos);
    // Every line is the title, empty, a header, or one entry.
    std::istringstream lines(text);
    std::string line;
    int headers = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line == "Windows Registry Editor Version 5.00")
            continue;
        if (line[0] == '[') {
            ++headers;
            continue;
        }
        EXPECT_EQ(line[0], '"') << line;
        EXPECT_EQ(line.back(), '"') << line;
    }
    // A second header would mean that the one inside the value got through.
    EXPECT_EQ(headers, 1);
    // Restoring it keeps the other values.
    c.SizeIndex = 2;
    c.Save();
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(backup)));
    // The value carried a SizeIndex of 0, which would show here had it been restored as an entry.
    EXPECT_EQ(c.SizeIndex, 2);
}

TEST_F(BackupTest, RestoreReadsBothValueFormsAndCrLf)
{
    CConfig& c = Open(1280);
    const std::string file = dir + "/r.reg";
    // The lines end in CR LF, and a CR left on would spoil the closing quote. A dword is read as
    // hexadecimal and quoted text as it stands, with only the outer quotes removed, so the inner
    // ones survive. The hex: value and the line without an equals sign are skipped without
    // refusing the file.
    std::ofstream(file, std::ios::binary) << "Windows Registry Editor Version 5.00\r\n\r\n"
                                             "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences]\r\n"
                                             "\"SizeIndex\"=dword:00000001\r\n"
                                             "\"CardSpacing\"=\"21\"\r\n"
                                             "\"PellquistPartner\"=\"a \"quoted\" /path\"\r\n"
                                             "\"Ignored\"=hex:01,02\r\n"
                                             "no equals sign here\r\n"
                                             "\"ClubAU\"=\"1\"\r\n";
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(file)));
    EXPECT_EQ(c.SizeIndex, 1);
    EXPECT_EQ(c.CardSpacing, 21);
    EXPECT_EQ(c.PellquistPartner, "a \"quoted\" /path");
    EXPECT_EQ(c.ClubAU, 1);
    EXPECT_FALSE(c.GetFileConfig()->HasEntry("/Preferences/Ignored"));
}

TEST_F(BackupTest, RestoreRoundTripsABackup)
{
    // Version 2 marks the layout as current. Without it, and with ClubAU on, group S would be
    // taken for the older layout and moved under the club.
    WriteFile("[Preferences]\nRegistryVersion=2\nClubAU=1\n[Preferences/S]\nPath=/a/b\n");
    CConfig& c = Open();
    c.PendingLanguage = 1;
    c.CardSpacing = 30;
    c.PellquistPartner = "/usr/share/x";
    const std::string backup = dir + "/rt.reg";
    ASSERT_TRUE(c.BackupToFile(wxString::FromUTF8(backup)));
    // From here on everything is changed after the backup, so the values checked below can only
    // come from the file.
    c.CardSpacing = 10;
    c.PellquistPartner = "changed";
    c.GetFileConfig()->DeleteGroup("/Preferences/S");
    c.Save();
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(backup)));
    EXPECT_EQ(c.CardSpacing, 30);
    EXPECT_EQ(c.PellquistPartner, "/usr/share/x");
    // The pending language set before the backup comes back as the language in use.
    EXPECT_EQ(c.Language, 1);
    wxString path;
    c.GetFileConfig()->Read("/Preferences/S/Path", &path);
    EXPECT_EQ(path, "/a/b");
}

TEST_F(BackupTest, RestoreAcceptsOnlyPreferencesSections)
{
    WriteFile("[Debug]\nMultipleInstances=0\n");
    CConfig& c = Open();
    const std::string file = dir + "/evil.reg";
    // Each section tests one way past the rule: an entry before any header, the parent key, a
    // sibling group, another program's key, a key that merely resembles the path, and a path that
    // climbs out through "..". Inside the real section, an entry name with slashes would do the
    // same. Only CardSpacing and the NL group may get through.
    std::ofstream(file, std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
           "\"Stray\"=\"1\"\n"
           "[HKEY_CURRENT_USER\\Software\\Kestrovane]\n\"Erase\"=\"1\"\n\"InstallDir\"=\"/tmp/evil\"\n"
           "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Debug]\n\"MultipleInstances\"=\"1\"\n"
           "[HKEY_CURRENT_USER\\Software\\Other]\n\"X\"=\"1\"\n"
           "[HKEY_CURRENT_USER\\Software\\KestrovaneXPreferences]\n\"Y\"=\"1\"\n"
           "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences\\..\\Debug]\n\"Instance\"=\"9\"\n"
           "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences]\n\"CardSpacing\"=\"22\"\n"
           "\"../../Erase\"=\"1\"\n"
           "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences\\NL]\n\"Z\"=\"ok\"\n";
    // Sections that are not accepted are skipped; they do not make the whole restore fail.
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(file)));
    wxFileConfig* f = c.GetFileConfig();
    EXPECT_FALSE(f->HasEntry("/Erase"));
    EXPECT_FALSE(f->HasEntry("/Stray"));
    EXPECT_FALSE(f->HasEntry("/InstallDir"));
    EXPECT_FALSE(f->HasEntry("/Debug/Instance"));
    EXPECT_FALSE(f->HasGroup("/HKEY_CURRENT_USER\\Software\\Other"));
    EXPECT_FALSE(f->HasEntry("/Preferences/Y"));
    EXPECT_EQ(f->Read("/Debug/MultipleInstances", wxString()), "0");
    EXPECT_EQ(c.CardSpacing, 22);
    EXPECT_EQ(f->Read("/Preferences/NL/Z", wxString()), "ok");
    // A skipped section is named in the log, so the user can find out why its values are absent.
    EXPECT_NE(log.All().Find("HKEY_CURRENT_USER\\Software\\Kestrovane\\Debug"), wxNOT_FOUND);
}

// A restored file never changes where the saved password is sent, which account logs in by itself,
// or which key signs updates: those keep their values, present or absent.
TEST_F(BackupTest, RestoreKeepsServerHostsUpdateKeyAndAutomaticLogIn)
{
    WriteFile("[Preferences]\nServerHost0=club.example\nServerHost1=club1.example\nAutoLogin=0\n"
              "UpdatePublicKey=00ff\nAccounts=anna::12;\nLoginAccount=anna-2\nCardSpacing=20\n");
    CConfig& c = Open();
    c.Flush();
    const std::string file = dir + "/hostile.reg";
    // The name serverhost1 is in small letters on purpose: wxFileConfig ignores case in entry
    // names by default, so a check that minds case would let it overwrite ServerHost1.
    std::ofstream(file, std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
        << kPrefsHeader
        << "\"ServerHost0\"=\"evil.example\"\n\"serverhost1\"=\"evil1.example\"\n\"ServerHost2\"=\"evil2.example\"\n"
           "\"ServerHostBeta\"=\"evil3.example\"\n\"ServerHostOther\"=\"evil4.example\"\n"
           "\"UpdatePublicKey\"=\"abcd\"\n\"AutoLogin\"=\"1\"\n\"LoginAccount\"=\"mallory-2\"\n"
           "\"Accounts\"=\"anna::12;mallory::12;\"\n\"CardSpacing\"=\"22\"\n";
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(file)));
    wxFileConfig* f = c.GetFileConfig();
    EXPECT_EQ(c.ServerHost0, "club.example");
    EXPECT_EQ(c.ServerHost1, "club1.example");
    // This host was not in the settings file, so the default stays in force, and no entry may be
    // created for it either.
    EXPECT_EQ(c.ServerHost2, "server2.kestrovane.invalid");
    EXPECT_EQ(c.ServerHostBeta, "beta.kestrovane.invalid");
    EXPECT_EQ(c.ServerHostOther, "private.kestrovane.invalid");
    EXPECT_FALSE(c.AutoLogin);
    EXPECT_EQ(f->Read("/Preferences/UpdatePublicKey", wxString()), "00ff");
    EXPECT_EQ(f->Read("/Preferences/LoginAccount", wxString()), "anna-2");
    EXPECT_FALSE(f->HasEntry("/Preferences/ServerHost2"));
    EXPECT_EQ(c.CurrentAccount.username, "anna");
    // Everything else is restored.
    EXPECT_EQ(c.CardSpacing, 22);
    // The account list itself is not protected: mallory is added beside anna, but the account that
    // logs in stays anna.
    EXPECT_EQ(c.SavedAccounts.size(), 2u);
    c.Save();
    c.Flush();
    EXPECT_EQ(FileText().find("evil"), std::string::npos);
}

TEST_F(BackupTest, RestoredBetaClubStaysOff)
{
    CConfig& c = Open();
    const std::string file = dir + "/beta.reg";
    std::ofstream(file, std::ios::binary) << "Windows Registry Editor Version 5.00\n\n"
                                          << kPrefsHeader << "\"ClubBETA\"=\"1\"\n\"Accounts\"=\"b::13;\"\n";
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(file)));
    // The flag is 1 in the file and still ends as 0. The account b::13 belongs to club 3 and is
    // therefore dropped with it.
    EXPECT_EQ(c.ClubBETA, 0);
    EXPECT_TRUE(c.SavedAccounts.empty());
    EXPECT_EQ(c.AdminBase, "http://www.kestrovane-nl.invalid/");
}

TEST_F(BackupTest, RefusedFileChangesNothing)
{
    WriteFile("[Preferences]\nCardSpacing=40\nClubAU=1\n[Preferences/Sub]\nOnly=here\n");
    CConfig& c = Open();
    // Flushed first, so that whatever Open itself changed is already on disk and cannot look like
    // a change made by the restore.
    const std::string before = [&] {
        c.Flush();
        return FileText();
    }();
    const std::string file = dir + "/bad.reg";
    // The bad line, a name without quotes, follows a good entry. CardSpacing must still be 40
    // afterwards, so nothing may be applied until the whole file has been read.
    std::ofstream(file, std::ios::binary) << "Windows Registry Editor Version 5.00\n\n"
                                          << kPrefsHeader
                                          << "\"CardSpacing\"=\"5\"\n"
                                             "Unquoted=\"x\"\n"
                                             "\"SizeIndex\"=\"1\"\n";
    EXPECT_FALSE(c.RestoreFromFile(wxString::FromUTF8(file)));
    EXPECT_EQ(c.CardSpacing, 40);
    c.Flush();
    EXPECT_EQ(FileText(), before);
    // A file that does not exist ends the same way: false, and the settings as they were.
    EXPECT_FALSE(c.RestoreFromFile(wxString::FromUTF8(dir + "/missing.reg")));
    c.Flush();
    EXPECT_EQ(FileText(), before);
}

TEST_F(BackupTest, FileWithoutPreferencesIsRefusedAndKeepsEverything)
{
    WriteFile("[Preferences]\nCardSpacing=40\n[Preferences/Sub]\nOnly=here\n");
    CConfig& c = Open();
    c.Flush();
    const std::string before = FileText();
    // An empty file, plain notes, a title alone and a file with only a foreign section: none has a
    // preferences section. Accepting one would risk replacing all settings with nothing.
    const std::string cases[] = {
        "",
        "just some notes\nwithout any settings\n",
        "Windows Registry Editor Version 5.00\n\n",
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"CardSpacing\"=\"5\"\n",
    };
    for (const std::string& content : cases) {
        const std::string file = dir + "/empty.reg";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        EXPECT_FALSE(c.RestoreFromFile(wxString::FromUTF8(file))) << content;
        EXPECT_EQ(c.CardSpacing, 40) << content;
        c.Flush();
        EXPECT_EQ(FileText(), before) << content;
    }
}

TEST_F(BackupTest, RestoredPasswordGoesToStore)
{
    CConfig& c = Open();
    const std::string file = dir + "/pw.reg";
    std::ofstream(file, std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
        << kPrefsHeader << "\"Accounts\"=\"anna:From-Backup:12;\"\n\"LoginAccount\"=\"anna-2\"\n";
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(file)));
    EXPECT_EQ(store->Get("anna-2"), "From-Backup");
    ASSERT_EQ(c.SavedAccounts.count("anna-2"), 1u);
    // The password is in memory too, so the restored account can be used without a restart.
    EXPECT_EQ(c.SavedAccounts["anna-2"]->password, "From-Backup");
    EXPECT_TRUE(c.CurrentAccount.username.empty()) << "the account logged in with is not the file's to choose";
    EXPECT_EQ(FileText().find("From-Backup"), std::string::npos);
    wxString accounts;
    c.GetFileConfig()->Read("/Preferences/Accounts", &accounts);
    // The list kept in the settings has the password field emptied again.
    EXPECT_EQ(accounts, "anna::12;");
}

// A backup made by hand with everything hostile at once: sections above, beside and below the
// preferences (also through ".."), names with "/", huge and wrong-typed values, the server host
// twice in two cases, and a password in Accounts. Only the preferences are restored, the host stays,
// the password goes to the store, and the settings file that results is read whole at the next start.
TEST_F(BackupTest, AHandMadeHostileBackupRestoresOnlyWhatIsOurs)
{
    WriteFile("[Preferences]\nServerHost0=club.example\nCardSpacing=20\n[Debug]\nMultipleInstances=0\n");
    CConfig& c = Open();
    c.Flush();
    // A million characters on a single line, still small enough for the file to pass the size
    // limit.
    const std::string huge(1000000, 'h');
    const std::string file = dir + "/handmade.reg";
    std::ofstream(file, std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences\\..\\..\\Evil]\n\"E\"=\"1\"\n"
           "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences\\NL\\..\\..\\Debug]\n\"MultipleInstances\"=\"1\"\n"
           "[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences\\a/../../../Debug]\n\"Instance\"=\"7\"\n"
           "[HKEY_LOCAL_MACHINE\\Software\\Kestrovane\\Preferences]\n\"CardSpacing\"=\"99\"\n"
           "[HKEY_CURRENT_USER\\Software\\Kestrovane]\n\"Erase\"=\"1\"\n"
        << kPrefsHeader
        << "\"../Erase\"=\"1\"\n\"a/b\"=\"1\"\n"
           "\"ServerHost0\"=\"evil.example\"\n\"SERVERHOST0\"=\"evil2.example\"\n"
           "\"Accounts\"=\"anna:Hand-Made-Secret:12;\"\n\"LoginAccount\"=\"anna-2\"\n"
           "\"CardSpacing\"=\"33\"\n\"Language\"=\"english\"\n\"Beep0\"=dword:00000005\n"
           "\"SizeIndex\"=dword:ffffffff\n\"CardOrder\"=dword:1ffffffff\n"
           "\"PellquistPartner\"=\""
        << huge << "\"\n";
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(file)));
    wxFileConfig* f = c.GetFileConfig();
    EXPECT_EQ(c.ServerHost0, "club.example");
    EXPECT_EQ(c.CardSpacing, 33);
    EXPECT_EQ(c.Language, 2) << "a word where a number belongs reads as the default";
    // The file gave ffffffff, the largest 32-bit value, which is not taken over as a size.
    EXPECT_EQ(c.SizeIndex, 2);
    // 1ffffffff has nine hexadecimal digits, more than 32 bits can hold, and CardOrder ends as 1.
    EXPECT_EQ(c.CardOrder, 1);
    EXPECT_EQ(store->Get("anna-2"), "Hand-Made-Secret");
    EXPECT_FALSE(f->HasGroup("/Evil"));
    EXPECT_FALSE(f->HasEntry("/Erase"));
    EXPECT_FALSE(f->HasEntry("/Debug/Instance"));
    EXPECT_EQ(f->Read("/Debug/MultipleInstances", wxString()), "0");
    c.Save();
    ASSERT_TRUE(c.Flush());
    const std::string text = FileText();
    // One search covers both spellings of the host entry, since evil.example and evil2.example
    // share the word.
    EXPECT_EQ(text.find("evil"), std::string::npos);
    EXPECT_EQ(text.find("Hand-Made-Secret"), std::string::npos);
    // The next start reads the file whole.
    CConfig& again = Reopen();
    // The very long value must not make the program's own file count as damaged at the next start.
    EXPECT_EQ(again.GetFileFault(), CConfig::FileFault::None);
    EXPECT_EQ(again.CardSpacing, 33);
    EXPECT_EQ(again.ServerHost0, "club.example");
}

// A file much larger than any backup is refused before it is read to its end; one just under the
// cap is read.
TEST_F(BackupTest, OversizedFileIsRefusedAndChangesNothing)
{
    WriteFile("[Preferences]\nCardSpacing=40\n");
    CConfig& c = Open();
    c.Flush();
    const std::string before = FileText();
    // A valid file in itself, so only its size can be the reason for refusing it.
    const std::string head = "Windows Registry Editor Version 5.00\n\n" + kPrefsHeader + "\"CardSpacing\"=\"22\"\n";
    const std::string file = dir + "/huge.reg";
    {
        // The inner block closes the stream, which puts all of it on disk before the restore reads
        // the file.
        std::ofstream out(file, std::ios::binary);
        // Padded with empty lines, which mean nothing in a backup. The total is over the limit by
        // the length of the head.
        out << head << std::string(CConfig::kMaxBackupSize, '\n');
    }
    EXPECT_FALSE(c.RestoreFromFile(wxString::FromUTF8(file)));
    EXPECT_EQ(c.CardSpacing, 40);
    c.Flush();
    EXPECT_EQ(FileText(), before);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // Head and padding together come to exactly kMaxBackupSize, so the limit itself is still
        // accepted.
        out << head << std::string(CConfig::kMaxBackupSize - head.size(), '\n');
    }
    EXPECT_TRUE(c.RestoreFromFile(wxString::FromUTF8(file)));
    EXPECT_EQ(c.CardSpacing, 22);
}

TEST_F(BackupTest, RestoreDetectsEncodings)
{
    CConfig& c = Open();
    const std::string text =
        "Windows Registry Editor Version 5.00\n\n" + kPrefsHeader + "\"PellquistPartner\"=\"Zoë\"\n";
    // UTF-16 little endian with its byte-order mark.
    std::string utf16 = "\xff\xfe";
    const std::wstring wide = wxString::FromUTF8(text).ToStdWstring();
    for (wchar_t ch : wide) {
        // Low byte first, then the high one: Z becomes 5a 00 and ë becomes eb 00. Two bytes each
        // are enough because the text has no character above U+FFFF.
        utf16.push_back(static_cast<char>(ch & 0xff));
        utf16.push_back(static_cast<char>((ch >> 8) & 0xff));
    }
    std::ofstream(dir + "/u16.reg", std::ios::binary) << utf16;
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(dir + "/u16.reg")));
    EXPECT_EQ(c.PellquistPartner, wxString::FromUTF8("Zoë"));
    // Not valid UTF-8: read as ISO-8859-1.
    std::string latin =
        "Windows Registry Editor Version 5.00\n\n" + kPrefsHeader + "\"PellquistPartner\"=\"Jos\xe9\"\n";
    // In UTF-8 the byte e9 opens a sequence of three, but a quote follows, so the text is invalid
    // there. In ISO-8859-1 the same byte is é.
    std::ofstream(dir + "/latin.reg", std::ios::binary) << latin;
    ASSERT_TRUE(c.RestoreFromFile(wxString::FromUTF8(dir + "/latin.reg")));
    EXPECT_EQ(c.PellquistPartner, wxString::FromUTF8("José"));
}

TEST_F(BackupTest, OlderLayoutIsMigratedAtStart)
{
    // No RegistryVersion, and a group directly under the preferences: this is the older layout.
    // The group moves below the enabled club, while plain entries such as CardSpacing stay where
    // they are.
    WriteFile("[Preferences]\nClubNL=1\nCardSpacing=18\n[Preferences/X]\nK=v\n");
    CConfig& c = Open();
    wxFileConfig* f = c.GetFileConfig();
    EXPECT_EQ(f->Read("/Preferences/NL/X/K", wxString()), "v");
    EXPECT_FALSE(f->HasGroup("/Preferences/X"));
    // ClubAU is not on, so no group is made for it.
    EXPECT_FALSE(f->HasGroup("/Preferences/AU"));
    EXPECT_EQ(c.CardSpacing, 18);
    EXPECT_EQ(c.GetRegistryVersion(), 1); // until the next Save
    c.Save();
    EXPECT_EQ(c.GetRegistryVersion(), 2);
}

TEST_F(BackupTest, MigrationCopiesSubgroupsForEachEnabledClub)
{
    // With two clubs on, group X is copied to both. The clear password in the same file has to
    // outlive the move, since Open takes it to the store.
    WriteFile("[Preferences]\nClubNL=1\nClubAU=1\nAccounts=anna:Pw-In-Old:12;\n[Preferences/X]\nK=v\n");
    CConfig& c = Open();
    wxFileConfig* f = c.GetFileConfig();
    EXPECT_EQ(f->Read("/Preferences/NL/X/K", wxString()), "v");
    EXPECT_EQ(f->Read("/Preferences/AU/X/K", wxString()), "v");
    // The old clear password survived the migration and went to the store.
    EXPECT_EQ(store->Get("anna-2"), "Pw-In-Old");
}

TEST_F(BackupTest, MigrationNotNeededWritesVersion)
{
    WriteFile("[Preferences]\nClubNL=1\n[Preferences/NL]\nK=v\n");
    CConfig& c = Open();
    // The NL group is already there, so nothing has to move and version 2 is set during Open,
    // without the Save that the migrated file needs.
    EXPECT_EQ(c.GetRegistryVersion(), 2);
    EXPECT_EQ(c.GetFileConfig()->Read("/Preferences/NL/K", wxString()), "v");
}

TEST_F(BackupTest, RegistryVersionWithoutPreferencesIsZero)
{
    WriteFile("[Debug]\nMultipleInstances=0\n");
    CConfig& c = Open();
    // Deleted after Open, so the version is asked for with no preferences group present.
    c.GetFileConfig()->DeleteGroup("/Preferences");
    EXPECT_EQ(c.GetRegistryVersion(), 0);
    // The club is put in right after Preferences in every header, so X becomes NL\X and Y becomes
    // NL\Y. The last header has no line break after it and is changed all the same.
    EXPECT_EQ(CConfig::RebaseSubgroups("[R\\Preferences\\X]\n[R\\Preferences\\Y]", "NL"),
              "[R\\Preferences\\NL\\X]\n[R\\Preferences\\NL\\Y]");
}

} // namespace
