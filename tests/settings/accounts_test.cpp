/*
 * Checks how accounts are divided between the settings file and a password store. The file keeps a
 * list of name, password field and club, and the store keeps each password under the account's
 * key, such as anna-2 for anna in club 2. Most tests prepare a file or a store, open a CConfig
 * over them, change accounts and save, then compare the objects in memory, the file's text and the
 * store. Open reads the list, so the file and the store's contents have to be in place before it.
 */
#include "settingsfixture.h"

namespace {

using AccountsTest = SettingsTest;

// Keeps the order in which SavedAccounts is walked, so a comparison with a list checks the order
// as well as the contents.
std::vector<wxString> Keys(const CConfig& c)
{
    std::vector<wxString> keys;
    for (const auto& [key, account] : c.SavedAccounts)
        keys.push_back(key);
    return keys;
}

// Empty parts at the end are dropped, while those in front or in between are kept. Text made only
// of separators still leaves one empty part, and empty text leaves none: "a;;b;;" gives a, an
// empty part and b.
TEST(SplitAccountsText, EmptyPartsRule)
{
    using V = std::vector<wxString>;
    EXPECT_EQ(SplitAccountsText("", ';'), V{});
    EXPECT_EQ(SplitAccountsText(";;", ';'), V{""});
    EXPECT_EQ(SplitAccountsText(";", ';'), V{""});
    EXPECT_EQ(SplitAccountsText("a;b;", ';'), (V{"a", "b"}));
    EXPECT_EQ(SplitAccountsText("a;;b;;", ';'), (V{"a", "", "b"}));
    EXPECT_EQ(SplitAccountsText(";a", ';'), (V{"", "a"}));
    EXPECT_EQ(SplitAccountsText("anna::12", ':'), (V{"anna", "", "12"}));
    EXPECT_EQ(SplitAccountsText("anna::", ':'), (V{"anna"}));
}

// The clubs text goes into the file as whole lines, the accounts text as the value of one entry.
// The kept keys must be listed in key order.
struct ParseCase {
    const char* clubs;
    const char* accounts;
    std::vector<std::pair<const char*, int>> kept; // key, club
};

TEST_F(AccountsTest, ParseKeepsAccountsOfEnabledClubs)
{
    // The third part is the club plus ten, though a bare club number is read too: 12 and 2 both
    // mean club 2. In the first row bob's 11 is club 1, which needs ClubAU, so only anna stays. 13
    // is club 3 and is dropped with only ClubNL on. Text after the digits is ignored, so 12xyz is
    // club 2, and text without digits gives club 0, kept only with ClubTS. The list ";;" holds one
    // empty entry, hence the key "-0".
    const ParseCase cases[] = {
        {"ClubNL=1\n", "anna::12;bob::11;", {{"anna-2", 2}}},
        {"ClubNL=1\n", "anna::2;", {{"anna-2", 2}}},
        {"ClubNL=1\n", "anna::13;", {}},
        {"ClubAU=1\n", "carl::17;", {{"carl-2", 2}}}, // club 7: kept as 2 whatever the flags
        {"ClubAU=1\n", "carl::-5;", {{"carl-2", 2}}},
        {"ClubTS=1\n", ";;", {{"-0", 0}}},
        {"ClubNL=1\n", ";;", {}},
        {"ClubNL=1\n", "anna::12;anna::12;", {{"anna-2", 2}}},
        {"ClubNL=1\nClubAU=1\n", "bob::11;anna::12;", {{"anna-2", 2}, {"bob-1", 1}}},
        {"ClubNL=1\n", "dave:12;", {}}, // no third part: club 0
        {"ClubTS=1\n", "dave:x:abc;", {{"dave-0", 0}}},
        {"ClubNL=1\n", "eve::12xyz;", {{"eve-2", 2}}},
    };
    for (const ParseCase& k : cases) {
        SCOPED_TRACE(std::string(k.clubs) + k.accounts);
        Close();
        WriteFile(std::string("[Preferences]\n") + k.clubs + "Accounts=" + k.accounts + "\n");
        CConfig& c = Open();
        std::vector<wxString> keys;
        for (const auto& [key, club] : k.kept) {
            keys.push_back(key);
            // Stops the test here if the key is missing, since at() on the next line would throw.
            ASSERT_TRUE(c.SavedAccounts.count(key));
            EXPECT_EQ(c.SavedAccounts.at(key)->club, club);
        }
        // The loop above only proves that the expected accounts are there; this also catches one
        // too many.
        EXPECT_EQ(Keys(c), keys);
    }
}

TEST_F(AccountsTest, LaterEntryWithSameKeyWins)
{
    store->Secrets()["anna-2"] = "second";
    // 12 and 2 are the same club, so both entries have the key anna-2 and one account remains,
    // with the password stored under that key.
    WriteFile("[Preferences]\nAccounts=anna::12;anna::2;\n");
    CConfig& c = Open();
    ASSERT_EQ(c.SavedAccounts.size(), 1u);
    EXPECT_EQ(c.SavedAccounts.at("anna-2")->password, "second");
}

TEST_F(AccountsTest, SavedInKeyOrderWithoutPasswords)
{
    CConfig& c = Open();
    c.ClubAU = 1;
    c.AddAccount(Account("bob", "b-secret", 1));
    c.AddAccount(Account("anna", "a-secret", 2));
    c.AddAccount(Account("", "e-secret", 2));
    c.SaveAccounts();
    wxString text;
    c.GetFileConfig()->Read("/Preferences/Accounts", &text);
    // The keys sort as -2, anna-2, bob-1, so the nameless account comes first. Clubs are written
    // plus ten, and the password field stays empty.
    EXPECT_EQ(text, "::12;anna::12;bob::11;");
    EXPECT_EQ(store->Get("anna-2"), "a-secret");
    EXPECT_EQ(store->Get("bob-1"), "b-secret");
    EXPECT_EQ(store->Get("-2"), "e-secret");
}

TEST_F(AccountsTest, PasswordsAreNeverInPreferencesOrBackupFile)
{
    CConfig& c = Open();
    c.AddAccount(Account("anna", "Secret-Anna-1", 2));
    c.AddAccount(Account("bob", "Secret-Bob-2", 2));
    c.SetCurrentAccount(*c.SavedAccounts.at("anna-2"));
    c.SaveAccounts();
    c.Save();
    const std::string backup = dir + "/backup.reg";
    ASSERT_TRUE(c.BackupToFile(wxString::FromUTF8(backup)));
    Close();
    for (const std::string& file : {path, backup}) {
        const std::string text = ReadFile(file);
        // The name has to be found, or an empty file would pass the two password checks below.
        EXPECT_NE(text.find("anna"), std::string::npos) << file;
        EXPECT_EQ(text.find("Secret-Anna-1"), std::string::npos) << file;
        EXPECT_EQ(text.find("Secret-Bob-2"), std::string::npos) << file;
    }
    // And the next start finds them in the store.
    CConfig& r = Open();
    EXPECT_EQ(r.CurrentAccount.username, "anna");
    EXPECT_EQ(r.CurrentAccount.password, "Secret-Anna-1");
    EXPECT_EQ(r.SavedAccounts.at("bob-2")->password, "Secret-Bob-2");
}

TEST_F(AccountsTest, LegacyClearPasswordMovesToStoreAndLeavesFileAtOnce)
{
    // Anna's middle field is filled, the old form with a clear password. Bob's is empty, so his
    // comes from the store.
    WriteFile("[Preferences]\nAccounts=anna:Legacy-Pw:12;bob::12;\nLoginAccount=anna-2\n");
    store->Secrets()["bob-2"] = "bob-pw";
    CConfig& c = Open();
    // Rewritten on disk right away, while the program still runs.
    const std::string text = FileText();
    EXPECT_EQ(text.find("Legacy-Pw"), std::string::npos);
    EXPECT_NE(text.find("Accounts=anna::12;bob::12;"), std::string::npos);
    EXPECT_EQ(store->Get("anna-2"), "Legacy-Pw");
    EXPECT_EQ(c.CurrentAccount.password, "Legacy-Pw");
    EXPECT_EQ(c.SavedAccounts.at("bob-2")->password, "bob-pw");
}

TEST_F(AccountsTest, LegacyPasswordLeavesFileEvenWithoutStore)
{
    store->SetAvailable(false);
    WriteFile("[Preferences]\nAccounts=anna:Legacy-Pw:12;\nLoginAccount=anna-2\n");
    CConfig& c = Open();
    // The password leaves the file although nothing could take it over: it is lost after this run
    // rather than left readable.
    EXPECT_EQ(FileText().find("Legacy-Pw"), std::string::npos);
    EXPECT_EQ(c.CurrentAccount.password, "Legacy-Pw"); // this run only
    EXPECT_EQ(log.All().Find("Legacy-Pw"), wxNOT_FOUND);
}

TEST_F(AccountsTest, WithoutSecretServicePasswordLivesForThisRunOnly)
{
    store->SetAvailable(false);
    CConfig& c = Open();
    c.AddAccount(Account("anna", "Run-Only-Pw", 2));
    c.SetCurrentAccount(*c.SavedAccounts.at("anna-2"));
    c.SaveAccounts();
    EXPECT_EQ(c.SavedAccounts.at("anna-2")->password, "Run-Only-Pw");
    EXPECT_EQ(c.CurrentAccount.password, "Run-Only-Pw");
    // The warning names the account, never the secret.
    EXPECT_NE(log.All().Find("anna-2"), wxNOT_FOUND);
    EXPECT_EQ(log.All().Find("Run-Only-Pw"), wxNOT_FOUND);
    Close();
    EXPECT_EQ(FileText().find("Run-Only-Pw"), std::string::npos);
    // Next start: the account is there, its password has to be asked again.
    store->SetAvailable(true);
    CConfig& r = Open();
    ASSERT_TRUE(r.SavedAccounts.count("anna-2"));
    // The account itself was saved; only the password had nowhere to go, so it comes back empty.
    EXPECT_EQ(r.SavedAccounts.at("anna-2")->password, "");
    EXPECT_EQ(r.CurrentAccount.username, "anna");
}

TEST_F(AccountsTest, UnreachableStoreIsNotAskedAgainInTheSameRun)
{
    store->SetAvailable(false);
    WriteFile("[Preferences]\nAccounts=a::12;b::12;c::12;\n");
    CConfig& c = Open();
    // Three accounts would mean three calls. The first failure ends the asking, and the save and
    // the delete below add no call either.
    EXPECT_EQ(store->Calls().size(), 1u); // one time-out at most, not one per account
    c.AddAccount(Account("d", "pw", 2));
    c.SaveAccounts();
    c.DeleteAccount(Account("a", "", 2));
    EXPECT_EQ(store->Calls().size(), 1u);
    EXPECT_EQ(c.SavedAccounts.at("d-2")->password, "pw");
}

TEST_F(AccountsTest, NoStoreAtAllKeepsPasswordsInMemory)
{
    // Built directly rather than through Open, so that a null store can be passed.
    config = std::make_unique<CConfig>(wxString::FromUTF8(path), 1280, nullptr);
    config->AddAccount(Account("anna", "pw", 2));
    config->SaveAccounts();
    EXPECT_EQ(config->SavedAccounts.at("anna-2")->password, "pw");
    Close();
    // Looks for the password between its two separators, the place it would have in the list.
    EXPECT_EQ(FileText().find(":pw:"), std::string::npos);
}

TEST_F(AccountsTest, DeleteRemovesStoredPasswordAndClearsCurrent)
{
    CConfig& c = Open();
    c.AddAccount(Account("anna", "pw", 2));
    c.SaveAccounts();
    c.SetCurrentAccount(Account("anna", "pw", 2));
    ASSERT_TRUE(store->Has("anna-2"));
    // The password given here is empty: name and club alone decide which account goes.
    c.DeleteAccount(Account("anna", "", 2));
    EXPECT_FALSE(store->Has("anna-2"));
    EXPECT_TRUE(c.SavedAccounts.empty());
    EXPECT_EQ(c.CurrentAccount.username, "");
    // Only the name is cleared and the club stays, so the saved log-in key below is "-2", an empty
    // name with club 2.
    EXPECT_EQ(c.CurrentAccount.club, 2);
    c.Save();
    wxString login;
    c.GetFileConfig()->Read("/Preferences/LoginAccount", &login);
    EXPECT_EQ(login, "-2");
}

TEST_F(AccountsTest, RenameMovesStoredPassword)
{
    CConfig& c = Open();
    c.ClubAU = 1;
    c.AddAccount(Account("anna", "pw", 2));
    c.AddAccount(Account("bob", "bob-pw", 1));
    c.SaveAccounts();
    // The new key bob-1 is already taken. The renamed account replaces the one there, in the map
    // and in the store, where new-pw overwrites bob-pw.
    Account* moved = c.UpdateAccount(Account("anna", "", 2), Account("bob", "new-pw", 1));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->username, "bob");
    EXPECT_FALSE(store->Has("anna-2"));
    EXPECT_EQ(store->Get("bob-1"), "new-pw");
    EXPECT_EQ(Keys(c), std::vector<wxString>{"bob-1"}); // a single account under that key
    // The returned pointer is the map's own object, so the map keeps ownership and the caller must
    // not delete it.
    EXPECT_EQ(c.SavedAccounts.at("bob-1").get(), moved);
    // An unknown old account gives null, and the new one is not added in its place.
    EXPECT_EQ(c.UpdateAccount(Account("nobody", "", 2), Account("x", "y", 2)), nullptr);
    EXPECT_EQ(Keys(c), std::vector<wxString>{"bob-1"});
}

TEST_F(AccountsTest, NameThatWouldBreakTheListIsNotSaved)
{
    CConfig& c = Open();
    // A colon parts the fields and a semicolon the entries, so either in a name would shift
    // everything after it. A line break would split the entry in the file.
    c.AddAccount(Account("ev:il", "pw1", 2));
    c.AddAccount(Account("ev;il", "pw2", 2));
    c.AddAccount(Account("ev\nil", "pw3", 2));
    c.AddAccount(Account("good", "pw4", 2));
    c.SaveAccounts();
    wxString text;
    c.GetFileConfig()->Read("/Preferences/Accounts", &text);
    EXPECT_EQ(text, "good::12;");
    EXPECT_FALSE(CConfig::IsValidAccountName("a:b"));
    EXPECT_FALSE(CConfig::IsValidAccountName("a;b"));
    EXPECT_FALSE(CConfig::IsValidAccountName(wxString("a\tb")));
    // Spaces, hyphens and letters beyond ASCII are allowed, even though the key itself uses a
    // hyphen.
    EXPECT_TRUE(CConfig::IsValidAccountName(wxString::FromUTF8("Zoë-2 x")));
}

TEST_F(AccountsTest, UnknownLoginAccountClearsCurrent)
{
    // The log-in key names an account that is not in the list, so nobody is current after Open.
    WriteFile("[Preferences]\nAccounts=anna::12;\nLoginAccount=bob-2\n");
    CConfig& c = Open();
    EXPECT_EQ(c.CurrentAccount.username, "");
    c.SetCommandLineAccount(Account("cli", "pw", 0));
    EXPECT_TRUE(c.CommandLineLogin);
    EXPECT_EQ(c.GetCurrentAccount().username, "cli");
    EXPECT_EQ(c.ClubDomain, "kestrovane-nl.invalid");
    // The password has no part in the key.
    EXPECT_EQ(CConfig::AccountKey(Account("anna", "x", 2)), "anna-2");
}

} // namespace
