// Saved accounts: `Accounts` in the preferences file without passwords; the passwords in the
// credential store under the account key.
#include "settings/config.h"

#include "platform/credentialstore.h"
#include "settings/configio.h"

#include <wx/fileconf.h>
#include <wx/log.h>

#include <climits>

using namespace configio;

namespace {

// The decimal integer of the text's leading digits (an optional sign first); 0 without digits.
int LeadingInt(const wxString& text)
{
    // Reading stops at the first character that is not a digit, so "12x" gives 12 and a sign alone
    // gives 0.
    size_t i = 0;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping after each digit keeps the next multiplication far inside long long however many
        // digits follow, and the negated cap still fits an int.
        if (value > INT_MAX)
            value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

struct RawAccount {
    Account account;
    bool hadPassword = false;
};

// Reads entries of the form name:password:club. A club field above 9 carries an offset of 10, so
// "anna::12" gives club 2, as does "anna::2". A missing field gives an empty name or password, or
// club 0. The club is not checked against the known ones here; the callers map it.
std::vector<RawAccount> ParseEntries(const wxString& text)
{
    std::vector<RawAccount> out;
    for (const wxString& entry : SplitAccountsText(text, ';')) {
        const std::vector<wxString> parts = SplitAccountsText(entry, ':');
        RawAccount raw;
        raw.account.username = parts.size() > 0 ? parts[0] : wxString();
        raw.account.password = parts.size() > 1 ? parts[1] : wxString();
        const int n = parts.size() > 2 ? LeadingInt(parts[2]) : 0;
        raw.account.club = n <= 9 ? n : n - 10;
        raw.hadPassword = !raw.account.password.empty();
        out.push_back(raw);
    }
    return out;
}

} // namespace

std::vector<wxString> SplitAccountsText(const wxString& text, wxUniChar sep)
{
    std::vector<wxString> parts;
    if (text.empty())
        return parts;
    // The text up to its last character that is not a separator; the separators behind it give nothing.
    size_t end = text.length();
    // For "a;b;;" this stops at end 3, just behind the "b"; for ";;" it reaches 0, which gives the
    // single empty part.
    while (end > 0 && text[end - 1] == sep)
        --end;
    if (end == 0) {
        parts.emplace_back();
        return parts;
    }
    size_t start = 0;
    for (;;) {
        const size_t pos = text.find(sep, start);
        // A separator at or behind end belongs to the trailing run, so the part before it is the
        // last one. In "a;b;;" the search from 2 finds 3, which is not below end, and "b" closes
        // the list.
        if (pos == wxString::npos || pos >= end) {
            parts.push_back(text.substr(start, end - start));
            break;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return parts;
}

// Works on UTF-8 bytes, not characters: "a/b" becomes "a%2Fb" and "é" becomes "%C3%A9". The
// percent sign is encoded too, so two different names cannot end up as the same key part.
wxString CConfig::EscapeKeyPart(const wxString& part)
{
    wxString out;
    const wxScopedCharBuffer utf8 = part.utf8_str();
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            out += static_cast<char>(c);
        else
            out += wxString::Format("%%%02X", c);
    }
    return out;
}

// The key, such as "anna-2", indexes SavedAccounts and the credential store and is compared with
// the stored LoginAccount. Changing its form would cut saved accounts off from their passwords.
// One user name at two clubs gives two accounts.
wxString CConfig::AccountKey(const Account& account)
{
    return wxString::Format("%s-%d", account.username, account.club);
}

// The two punctuation marks are the separators of the accounts text, so a name holding one would
// be read back as different fields or entries. An empty name passes.
bool CConfig::IsValidAccountName(const wxString& name)
{
    for (wxUniChar c : name)
        if (c == ':' || c == ';' || c < 32 || c == 127)
            return false;
    return true;
}

// Frees the Account objects, so pointers returned by AddAccount and UpdateAccount dangle
// afterwards. The credential store and the record of what it holds are left alone.
void CConfig::ClearAccounts()
{
    SavedAccounts.clear();
}

CredentialStore* CConfig::Credentials() const
{
    return m_credentialsUnreachable ? nullptr : m_credentials.get();
}

// Works as a latch: passing false does not clear an earlier failure.
void CConfig::NoteUnreachable(bool unreachable)
{
    // One failed call is enough: the rest of the run does without the store instead of waiting
    // for every call's time-out.
    if (unreachable)
        m_credentialsUnreachable = true;
}

void CConfig::StorePassword(const wxString& key, const wxString& password)
{
    auto known = m_storedPasswords.find(key);
    if (known != m_storedPasswords.end() && known->second == password)
        return;
    CredentialStore* store = Credentials();
    const auto result = store ? store->Store(key, password) : CredentialStore::Result::Unavailable;
    NoteUnreachable(result == CredentialStore::Result::Unavailable);
    if (result == CredentialStore::Result::Ok) {
        m_storedPasswords[key] = password;
        return;
    }
    // After a failed call the store's content is no longer known, so the record goes and a later
    // save does not take the password for stored.
    m_storedPasswords.erase(key);
    wxLogWarning("The credential store cannot be reached: the password of account %s is kept for this run only", key);
}

void CConfig::RemovePassword(const wxString& key)
{
    // Dropped before the call, so that storing the same password again later is not skipped as
    // already known.
    m_storedPasswords.erase(key);
    CredentialStore* store = Credentials();
    const auto result = store ? store->Remove(key) : CredentialStore::Result::Unavailable;
    NoteUnreachable(result == CredentialStore::Result::Unavailable);
    if (result == CredentialStore::Result::Unavailable)
        wxLogWarning("The credential store cannot be reached: the password of account %s could not be removed", key);
}

// Works from the text instead of SavedAccounts, so that entries of switched-off clubs, which
// ParseAccounts leaves out, lose their passwords too.
void CConfig::RemoveStoredPasswords(const wxString& accountsText)
{
    for (RawAccount& raw : ParseEntries(accountsText)) {
        // The same mapping as in ParseAccounts; with another one the key would not match the one
        // the password was stored under.
        if (raw.account.club < 0 || raw.account.club > 3)
            raw.account.club = 2;
        RemovePassword(AccountKey(raw.account));
    }
}

// The club flags must be current before this runs, since they decide which entries reach
// SavedAccounts. Of two entries with the same key the later one wins.
void CConfig::ParseAccounts(const wxString& text)
{
    ClearAccounts();
    for (RawAccount& raw : ParseEntries(text)) {
        Account& a = raw.account;
        bool enabled = false;
        switch (a.club) {
        case 0:
            enabled = ClubTS != 0;
            break;
        case 1:
            enabled = ClubAU != 0;
            break;
        case 2:
            enabled = ClubNL != 0;
            break;
        case 3:
            enabled = ClubBETA != 0;
            break;
        // An unknown club number is taken as club 2 and accepted whatever ClubNL says.
        default:
            a.club = 2;
            enabled = true;
            break;
        }
        if (!enabled)
            continue;
        const wxString key = AccountKey(a);
        SavedAccounts[key] = std::make_unique<Account>(a);
    }
}

void CConfig::LoadAccounts()
{
    wxString text;
    ReadText(*m_file, kPrefs + "Accounts", text);
    ParseAccounts(text);

    bool migrated = false;
    // The text is parsed again because SavedAccounts lacks the entries of switched-off clubs, and
    // a password in one of those must also cause the file to be rewritten.
    for (RawAccount& raw : ParseEntries(text))
        migrated = migrated || raw.hadPassword;
    for (auto& [key, account] : SavedAccounts) {
        if (!account->password.empty()) {
            // A password left in the file by an older version moves to the credential store.
            StorePassword(key, account->password);
        } else if (CredentialStore* store = Credentials()) {
            wxString secret;
            const auto result = store->Lookup(key, secret);
            NoteUnreachable(result == CredentialStore::Result::Unavailable);
            if (result == CredentialStore::Result::Ok) {
                account->password = secret;
                // Recorded as held by the store, so the next SaveAccounts does not send it back.
                m_storedPasswords[key] = secret;
            }
        }
    }
    // No password stays in the file: rewrite it at once.
    if (migrated) {
        WriteAccountsText();
        Flush();
    }

    // LoginAccount holds an account key. This comes after the lookups because CurrentAccount is a
    // copy and would otherwise miss the password.
    wxString login;
    ReadText(*m_file, kPrefs + "LoginAccount", login);
    auto it = SavedAccounts.find(login);
    if (it != SavedAccounts.end())
        CurrentAccount = *it->second;
    else
        CurrentAccount.Clear();
}

wxString CConfig::AccountsText() const
{
    wxString text;
    for (const auto& [key, account] : SavedAccounts) {
        if (!IsValidAccountName(account->username)) {
            wxLogWarning("Account %s not saved: its name holds ':', ';' or a control character", key);
            continue;
        }
        // Club 2 of "anna" is written as "anna::12;", and ParseEntries takes the 10 off again.
        text += wxString::Format("%s:%s:%d;", account->username, wxString(), account->club + 10);
    }
    return text;
}

void CConfig::WriteAccountsText()
{
    WriteText(*m_file, kPrefs + "Accounts", AccountsText());
}

// Passwords go to the store and the text into the configuration object, without a flush. An empty
// password is passed over here; AddAccount and UpdateAccount do the removing.
void CConfig::SaveAccounts()
{
    if (GeometryGuard)
        return;
    for (const auto& [key, account] : SavedAccounts)
        if (!account->password.empty() && IsValidAccountName(account->username))
            StorePassword(key, account->password);
    WriteAccountsText();
}

Account* CConfig::AddAccount(const Account& account)
{
    const wxString key = AccountKey(account);
    // An account saved again without a password is no longer remembered.
    if (account.password.empty() && SavedAccounts.count(key))
        RemovePassword(key);
    auto& slot = SavedAccounts[key];
    // The map owns the account. Replacing one under the same key frees the old object, so pointers
    // to it become invalid.
    slot = std::make_unique<Account>(account);
    return slot.get();
}

Account* CConfig::UpdateAccount(const Account& oldAccount, const Account& newAccount)
{
    // Taken before the stored object is overwritten, since oldAccount may refer to that very
    // object.
    const wxString oldKey = AccountKey(oldAccount);
    auto it = SavedAccounts.find(oldKey);
    if (it == SavedAccounts.end())
        return nullptr;
    // The object moves to its new key instead of being recreated, so a pointer to it stays valid.
    // An account already under the new key is replaced.
    std::unique_ptr<Account> stored = std::move(it->second);
    SavedAccounts.erase(it);
    *stored = newAccount;
    const wxString newKey = AccountKey(newAccount);
    // The stored password moves with the key.
    if (newKey != oldKey)
        RemovePassword(oldKey);
    if (!stored->password.empty() && IsValidAccountName(stored->username))
        StorePassword(newKey, stored->password);
    else if (stored->password.empty())
        RemovePassword(newKey); // the remember box was unticked
    auto& slot = SavedAccounts[newKey];
    slot = std::move(stored);
    return slot.get();
}

void CConfig::DeleteAccount(const Account& account)
{
    // Computed before the erase because account may refer to the entry being deleted.
    const wxString key = AccountKey(account);
    auto it = SavedAccounts.find(key);
    if (it != SavedAccounts.end()) {
        SavedAccounts.erase(it);
        RemovePassword(key);
    }
    if (AccountKey(CurrentAccount) == key)
        CurrentAccount.Clear();
}

void CConfig::SetCurrentAccount(const Account& account)
{
    // Copied before ApplyClub runs, so that the new account is in place by then. SavedAccounts is
    // not touched.
    CurrentAccount = account;
    ApplyClub();
}

void CConfig::SetCommandLineAccount(const Account& account)
{
    CommandLineLogin = true;
    CurrentAccount = account;
    ApplyClub();
}
