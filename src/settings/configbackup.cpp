// The registry-format backup of the Preferences group, its restore, and the migration of the
// older layout (version 1) of the group.
#include "settings/config.h"

#include "settings/configio.h"

#include <wx/ffile.h>
#include <wx/arrstr.h>
#include <wx/fileconf.h>
#include <wx/log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

using namespace configio;

namespace {

// Has no backslash at its end; PreferencesGroupOf and the header building add or skip that one
// character themselves.
const wxString kRegistryRoot = "HKEY_CURRENT_USER\\Software\\Kestrovane";
// The reader passes over this line because it has no equals sign.
const wxString kTitle = "Windows Registry Editor Version 5.00\n\n";

// One entry of a registry text, as the reader found it.
struct RegistryEntry {
    wxString group; // "/Preferences", "/Preferences/NL", ...
    wxString name;
    // Tells which of the two values counts: number when true, text when false.
    bool isNumber = false;
    wxString text;
    unsigned long number = 0;
};

bool HasLineBreak(const wxString& s)
{
    return s.find('\n') != wxString::npos || s.find('\r') != wxString::npos;
}

// A name the reader reads back as written: no quote, equals sign, slash or control character.
bool IsWritableName(const wxString& name)
{
    if (name.empty())
        return false;
    for (wxUniChar c : name)
        if (c == '"' || c == '=' || c == '/' || c == '\\' || c == '[' || c == ']' || c < 32)
            return false;
    return true;
}

// The Accounts text with every password field emptied.
wxString BlankPasswords(const wxString& accounts)
{
    // "anna:x:12;" becomes "anna::12;". The club field is copied as written, with its offset, and
    // fields after the third are dropped.
    wxString out;
    for (const wxString& entry : SplitAccountsText(accounts, ';')) {
        const std::vector<wxString> parts = SplitAccountsText(entry, ':');
        out += (parts.size() > 0 ? parts[0] : wxString()) + "::" + (parts.size() > 2 ? parts[2] : wxString()) + ";";
    }
    return out;
}

// The group path of a section header under the Preferences key ("/Preferences/X"), or empty when
// the section lies elsewhere.
wxString PreferencesGroupOf(const wxString& header)
{
    const wxString prefs = kRegistryRoot + "\\Preferences";
    // The added backslash keeps out a sibling key whose name merely begins with "Preferences". The
    // comparison heeds case.
    if (header != prefs && !header.StartsWith(prefs + "\\"))
        return wxString();
    wxString rest = header.Mid(kRegistryRoot.length() + 1);
    rest.Replace("\\", "/");
    // Empty, "." and ".." parts are refused because the result is used as a configuration path,
    // where they could lead out of the Preferences group.
    for (const wxString& part : wxSplit(rest, '/', '\0'))
        if (part.empty() || part == "." || part == "..")
            return wxString();
    return "/" + rest;
}

// Reads the whole text into entries; false when a line has an equals sign and an unquoted name.
// Only sections at or under the Preferences key are taken; other sections are skipped with a log line.
bool ReadRegistryText(const wxString& input, std::vector<RegistryEntry>& entries)
{
    wxString text = input;
    text.Trim(true);
    wxString group; // empty: no accepted section
    // The null escape character turns off the splitter's backslash handling, so backslashes in
    // headers and values arrive unchanged.
    for (wxString line : wxSplit(text, '\n', '\0')) {
        if (line.empty())
            continue;
        if (line.EndsWith("\r"))
            line.RemoveLast();
        if (line.StartsWith("[") && line.EndsWith("]") && line.length() >= 2) {
            const wxString header = line.Mid(1, line.length() - 2);
            group = PreferencesGroupOf(header);
            if (group.empty())
                wxLogMessage("Settings restore: section [%s] skipped, it is not part of the preferences", header);
            continue;
        }
        // Splitting at the first equals sign lets a value contain more of them. Lines without one,
        // such as the title, are passed over.
        const size_t eq = line.find('=');
        if (eq == wxString::npos)
            continue;
        wxString name = line.Left(eq);
        const wxString value = line.Mid(eq + 1);
        // The length test is needed since a lone quote both starts and ends with a quote. This
        // check comes before the section check, so a bad line in a skipped section also rejects
        // the whole text.
        if (name.length() < 2 || !name.StartsWith("\"") || !name.EndsWith("\""))
            return false;
        name = name.Mid(1, name.length() - 2);
        RegistryEntry entry;
        if (value.length() >= 2 && value.StartsWith("\"") && value.EndsWith("\"")) {
            // Taken as it stands, without undoing escapes, to match AppendGroup, which writes
            // values without any.
            entry.text = value.Mid(1, value.length() - 2);
        } else if (value.StartsWith("dword:")) {
            // The digits are hexadecimal: "dword:0000000f" gives 15. A value with stray characters
            // or above 32 bits drops this line only, not the whole text.
            if (!value.Mid(6).ToULong(&entry.number, 16) || entry.number > 0xffffffffUL)
                continue;
            entry.isNumber = true;
        } else {
            continue;
        }
        if (group.empty())
            continue;
        // A slash in the name would become part of the path in WriteEntries and put the value into
        // a subgroup.
        if (name.empty() || name.find('/') != wxString::npos) {
            wxLogMessage("Settings restore: entry \"%s\" skipped, its name is not allowed", name);
            continue;
        }
        entry.group = group;
        entry.name = name;
        entries.push_back(entry);
    }
    return true;
}

// The keys are absolute, so the current path of cfg does not matter. When an entry occurs twice
// the later value stays.
void WriteEntries(wxFileConfig& cfg, const std::vector<RegistryEntry>& entries)
{
    for (const RegistryEntry& e : entries) {
        const wxString key = e.group + "/" + e.name;
        if (e.isNumber)
            cfg.Write(key, static_cast<long>(e.number));
        else
            cfg.Write(key, e.text);
    }
}

// Appends one section and then, if recursive, its subgroups, parent before children;
// ImportRegistryText relies on that order. "/Preferences/" and "Preferences" mean the same group.
// The current path of cfg is left at the root, not where the caller had it.
void AppendGroup(wxFileConfig& cfg, const wxString& pathIn, bool recursive, bool blankPasswords, wxString& text)
{
    wxString path = pathIn;
    if (path.StartsWith("/"))
        path.Remove(0, 1);
    if (path.EndsWith("/"))
        path.RemoveLast();
    cfg.SetPath("/" + path);

    // Only the first section of an empty text gets the title, so recursive calls add just their
    // sections.
    if (text.empty())
        text += kTitle;
    if (!path.empty()) {
        wxString header = wxString::Format("[%s/%s]\n", kRegistryRoot, path);
        header.Replace("/", "\\");
        text += header;
    } else {
        text += wxString::Format("[%s]\n", kRegistryRoot);
    }

    wxString name;
    long index = 0;
    std::vector<wxString> names;
    for (bool more = cfg.GetFirstEntry(name, index); more; more = cfg.GetNextEntry(name, index))
        names.push_back(name);
    for (const wxString& entryName : names) {
        wxString value;
        cfg.Read(entryName, &value);
        if (!IsWritableName(entryName) || HasLineBreak(value)) {
            wxLogMessage("Settings backup: entry \"%s\" left out, it cannot be written as one line", entryName);
            continue;
        }
        // The migration passes false here, because a password still in the old layout must survive
        // until LoadAccounts can move it to the credential store.
        if (blankPasswords && entryName == "Accounts")
            value = BlankPasswords(value);
        text += wxString::Format("\"%s\"=\"%s\"\n", entryName, value);
    }

    if (recursive) {
        // All names are gathered first: the recursive call changes the current path, and the
        // enumeration would otherwise go on in another group.
        std::vector<wxString> groups;
        for (bool more = cfg.GetFirstGroup(name, index); more; more = cfg.GetNextGroup(name, index))
            groups.push_back(name);
        for (const wxString& group : groups) {
            if (!IsWritableName(group)) {
                wxLogMessage("Settings backup: group \"%s\" left out, its name cannot be written", group);
                continue;
            }
            text += "\n";
            AppendGroup(cfg, path + "/" + group, recursive, blankPasswords, text);
        }
    }
    cfg.SetPath("/");
}

// Reads the whole file; false when it cannot be read or is larger than CConfig::kMaxBackupSize
// (a backup of the preferences is a few kilobytes; a huge file would hold the window for long).
bool ReadFileBytes(const wxString& path, std::vector<char>& bytes)
{
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    char buffer[65536];
    for (;;) {
        const size_t n = file.Read(buffer, sizeof buffer);
        // Tested before the block is added, so the buffer never grows beyond the limit.
        if (bytes.size() + n > CConfig::kMaxBackupSize) {
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A short block means the end of the file or an error, and Error() tells which. A file of
        // exactly 65536 bytes ends with a second read of 0 bytes; an empty file succeeds with no
        // bytes.
        if (n < sizeof buffer) {
            return !file.Error();
        }
    }
}

} // namespace

void CConfig::BackupToString(const wxString& path, bool recursive, wxString& text)
{
    // Password fields are blanked whatever the caller asks for, and the result is added behind
    // what text already holds.
    AppendGroup(*m_file, path, recursive, true, text);
}

bool CConfig::BackupToFile(const wxString& path)
{
    // The text is built from the configuration object, so accounts and settings in memory must be
    // written into it first.
    SaveAccounts();
    Save();
    wxString text;
    BackupToString("/Preferences/", true, text);
    const wxScopedCharBuffer utf8 = text.utf8_str();

    const int fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The mode given to open counts only for a new file; an existing one would keep its wider
    // permissions.
    bool ok = ::fchmod(fd, 0600) == 0;
    const char* data = utf8.data();
    size_t left = utf8.length();
    while (ok && left > 0) {
        // One call may write only part of the data, hence the moving pointer and the remaining
        // count. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Closing can report a write error that was held back until then.
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

// Merges into the present settings: entries the text does not name stay. Nothing is written when
// the text is refused.
bool CConfig::ParseRegistryText(const wxString& text)
{
    std::vector<RegistryEntry> entries;
    if (!ReadRegistryText(text, entries))
        return false;
    WriteEntries(*m_file, entries);
    return true;
}

wxString CConfig::DecodeBackupBytes(const char* data, size_t size)
{
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the four-byte tests must
    // come first.
    if (size >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
        return wxString(data + 4, wxMBConvUTF32LE(), size - 4);
    if (size >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
        return wxString(data + 4, wxMBConvUTF32BE(), size - 4);
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return wxString(data + 2, wxMBConvUTF16LE(), size - 2);
    if (size >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return wxString(data + 2, wxMBConvUTF16BE(), size - 2);
    if (size == 0)
        return wxString();
    wxString text = wxString::FromUTF8(data, size);
    // Conversion of invalid UTF-8 gives an empty string. ISO-8859-1 accepts every byte, so a lone
    // E9 still becomes "é".
    if (text.empty())
        text = wxString(data, wxConvISO8859_1, size);
    return text;
}

const std::vector<wxString>& CConfig::RestoreKeptKeys()
{
    // Where the password goes and what signs updates never come from a file: a restored backup
    // could otherwise send the saved password to another host, or have an update signed by anyone
    // accepted.
    static const std::vector<wxString> keys{"ServerHost0",     "ServerHost1",     "ServerHost2",  "ServerHostBeta",
                                            "ServerHostOther", "UpdatePublicKey", "LoginAccount", "AutoLogin"};
    return keys;
}

bool CConfig::RestoreFromFile(const wxString& path)
{
    std::vector<char> bytes;
    if (!ReadFileBytes(path, bytes)) {
        wxLogMessage("Settings restore: %s cannot be read or is larger than %zu bytes, nothing restored", path,
                     CConfig::kMaxBackupSize);
        return false;
    }
    const wxString text = DecodeBackupBytes(bytes.data(), bytes.size());
    // The whole file is checked before anything changes.
    std::vector<RegistryEntry> entries;
    if (!ReadRegistryText(text, entries))
        return false;
    // A file that holds no preference at all (any stray text file, or one with other sections only)
    // would otherwise wipe every setting.
    if (entries.empty()) {
        wxLogMessage("Settings restore: %s holds no preferences, nothing restored", path);
        return false;
    }
    const std::vector<wxString>& kept = RestoreKeptKeys();
    // Only the top group is filtered. Names are compared without case, so "serverhost0" is caught
    // as well.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&kept](const RegistryEntry& e) {
                                     if (e.group.CmpNoCase("/Preferences") != 0)
                                         return false;
                                     for (const wxString& key : kept)
                                         if (e.name.CmpNoCase(key) == 0)
                                             return true;
                                     return false;
                                 }),
                  entries.end());
    // The kept values as they are now (present or not).
    std::vector<std::pair<wxString, wxString>> keptValues;
    // Read before the group is deleted. A key that is absent now is not collected and so stays
    // absent.
    for (const wxString& key : kept) {
        wxString value;
        if (m_file->Read("/Preferences/" + key, &value))
            keptValues.emplace_back(key, value);
    }
    m_file->DeleteGroup("/Preferences");
    WriteEntries(*m_file, entries);
    for (const auto& entry : keptValues)
        m_file->Write("/Preferences/" + entry.first, entry.second);
    // A backup without a RegistryVersion entry counts as version 1 and is brought to the newer
    // layout before anything is loaded.
    if (GetRegistryVersion() == 1)
        ImportRegistryText();
    // Load comes first because LoadAccounts uses the club flags to choose entries. Passwords
    // blanked in the backup are then looked up in the credential store.
    Load();
    LoadAccounts();
    return true;
}

// Gives 0 when there is no Preferences group at all, and 1 for a group without a version entry.
int CConfig::GetRegistryVersion()
{
    if (!m_file->HasGroup("/Preferences"))
        return 0;
    int version = 1;
    ReadInt(*m_file, "/Preferences/RegistryVersion", version);
    return version;
}

wxString CConfig::RebaseSubgroups(const wxString& text, const wxString& club)
{
    wxString out = text;
    // With club "NL", "\Preferences\Chat" becomes "\Preferences\NL\Chat". The top section's header
    // has no backslash after "Preferences" and stays as it is.
    out.Replace("\\Preferences\\", "\\Preferences\\" + club + "\\");
    return out;
}

void CConfig::ImportRegistryText()
{
    int nl = 0;
    int au = 0;
    ReadInt(*m_file, "/Preferences/ClubNL", nl);
    ReadInt(*m_file, "/Preferences/ClubAU", au);
    // The old layout is recognised by a club that is switched on but has no group of its own;
    // otherwise only the version number is set.
    const bool needed = (au && !m_file->HasGroup("/Preferences/AU")) || (nl && !m_file->HasGroup("/Preferences/NL"));
    if (!needed) {
        WriteInt(*m_file, "/Preferences/RegistryVersion", 2);
        return;
    }
    wxString text;
    AppendGroup(*m_file, "/Preferences/", true, false, text);
    // Everything before the first subgroup header is the top section, which stays shared and is
    // not moved under a club.
    const size_t pos = text.find("[" + kRegistryRoot + "\\Preferences\\");
    if (pos == wxString::npos)
        return;
    wxString head = text.Left(pos);
    const wxString rest = text.Mid(pos);
    // With both clubs on, the subgroups are copied twice, once under each, so both start from the
    // same settings.
    if (nl)
        head += RebaseSubgroups(rest, "NL");
    if (au)
        head += RebaseSubgroups(rest, "AU");
    std::vector<RegistryEntry> entries;
    // The new text is parsed before the old group is deleted, so a refused text leaves the
    // settings untouched.
    if (!ReadRegistryText(head, entries))
        return;
    m_file->DeleteGroup("/Preferences");
    WriteEntries(*m_file, entries);
}
