#include "settings/config.h"

#include "platform/credentialstore.h"
#include "settings/configio.h"
#include "settings/version.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/log.h>
#include <wx/utils.h>

using namespace configio;

#ifndef KESTRO_BETA_BUILD
#define KESTRO_BETA_BUILD 0
#endif

namespace {

// Renames from to to unless to exists: 0, or the error (EEXIST when to exists).
int MoveWithoutReplacing(const wxString& from, const wxString& to)
{
    const wxScopedCharBuffer source = from.fn_str();
    const wxScopedCharBuffer target = to.fn_str();
    if (::renameat2(AT_FDCWD, source.data(), AT_FDCWD, target.data(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that rename: a second name first, then the first name goes.
    if (::link(source.data(), target.data()) != 0)
        return errno;
    if (::unlink(source.data()) != 0) {
        const int error = errno;
        ::unlink(target.data());
        return error;
    }
    return 0;
}

CConfig* g_config = nullptr;

const wxString kDebug = "/Debug/";

struct ColourKey {
    const char* key;
    RgbColour CConfig::*field;
};

struct IntKey {
    const char* key;
    int CConfig::*field;
    int lo; // the values the program can use
    int hi;
};

struct FlagKey {
    const char* key;
    bool CConfig::*field;
};

struct TextKey {
    const char* key;
    wxString CConfig::*field;
};

// Every preference of "/Preferences/" but the club flags, Language, ViewMode and CardLanguage (which
// Save writes from their pending fields) and the accounts; in the order Save writes them.
const FlagKey kPrefFlags[] = {
    {"Beep0", &CConfig::Beep0},
    {"Beep1", &CConfig::Beep1},
    {"Beep2", &CConfig::Beep2},
    {"Beep3", &CConfig::Beep3},
};
const IntKey kPrefIntsA[] = {
    {"CardOrder", &CConfig::CardOrder, 1, 2},
    // In 66ths of a card width: at most a whole card between two cards.
    {"CardSpacing", &CConfig::CardSpacing, 0, 66},
};
const FlagKey kPrefFlagsB[] = {
    {"ShowBackOfCard", &CConfig::ShowBackOfCard},     {"TrumpsRight", &CConfig::TrumpsRight},
    {"FourColourDeck", &CConfig::FourColourDeck},     {"ShowTricksAfterLead", &CConfig::ShowTricksAfterLead},
    {"ShowTrickCounter", &CConfig::ShowTrickCounter}, {"Bold", &CConfig::Bold},
};
const FlagKey kPrefFlagsC[] = {
    {"HideBidding", &CConfig::HideBidding},       {"HideCardsDuringKibitz", &CConfig::HideCardsDuringKibitz},
    {"DefaultPass", &CConfig::DefaultPass},       {"AutoLogin", &CConfig::AutoLogin},
    {"AutoShowTables", &CConfig::AutoShowTables}, {"AutoShowChat", &CConfig::AutoShowChat},
};
const IntKey kPrefIntsD[] = {
    // Out of 0..2 becomes 1 after loading.
    {"SizeIndex", &CConfig::SizeIndex, INT_MIN, INT_MAX},
    {"ChatSizeIndex", &CConfig::ChatSizeIndex, 0, 2},
};
const ColourKey kPrefColours[] = {
    {"DGBackgroundColour", &CConfig::DGBackgroundColour},
    {"CCBackgroundColour", &CConfig::CCBackgroundColour},
};
const FlagKey kPrefFlagsE[] = {
    {"PlayByKeyboard", &CConfig::PlayByKeyboard},
    {"AutoEnterPBK", &CConfig::AutoEnterPBK},
};
const TextKey kPrefTextsF[] = {
    {"PellquistPartner", &CConfig::PellquistPartner},
};
const IntKey kPrefIntsG[] = {
    // 1 matchpoints, 2 Butler, -1 no preference.
    {"PellquistScoringMethod", &CConfig::PellquistScoringMethod, -1, 2},
};
const FlagKey kPrefFlagsH[] = {
    {"PellquistKeepTable", &CConfig::PellquistKeepTable},
};
// The club's hosts, domains and mailboxes.
const TextKey kPrefHosts[] = {
    {"ServerHost0", &CConfig::ServerHost0},
    {"ServerHost1", &CConfig::ServerHost1},
    {"ServerHost2", &CConfig::ServerHost2},
    {"ServerHostBeta", &CConfig::ServerHostBeta},
    {"ServerHostOther", &CConfig::ServerHostOther},
    {"DomainNL", &CConfig::DomainNL},
    {"DomainAU", &CConfig::DomainAU},
    {"WebHostLabel", &CConfig::WebHostLabel},
    {"AdminHostLabel", &CConfig::AdminHostLabel},
    {"SupportMailbox", &CConfig::SupportMailbox},
    {"AdminMailbox", &CConfig::AdminMailbox},
};
const FlagKey kFormFlags[] = {
    {"ContactsOnTop", &CConfig::ContactsOnTop},
    {"ChatOnTop", &CConfig::ChatOnTop},
    {"DockBidding", &CConfig::DockBidding},
    {"DockTricks", &CConfig::DockTricks},
};

wxString HttpBase(const wxString& label, const wxString& domain)
{
    return "http://" + label + "." + domain + "/";
}

} // namespace

CardImageSizes::~CardImageSizes() = default;

CConfig* GetConfig()
{
    return g_config;
}

CConfig* SetConfig(CConfig* config)
{
    CConfig* old = g_config;
    g_config = config;
    SetModelSettings(config);
    return old;
}

wxString CConfig::DefaultPath()
{
    wxString base;
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty())
        base = wxGetHomeDir() + "/.config";
    return base + "/Kestrovane/Kestrovane.conf";
}

CConfig::CConfig(const wxString& path, int mainDisplayWidth, std::shared_ptr<CredentialStore> credentials)
    : m_path(path.empty() ? DefaultPath() : path), m_credentials(std::move(credentials))
{
    // Defaults (the member initialisers), the size index from the display.
    SizeIndex = mainDisplayWidth > 959 ? 2 : 1;

    // The file configuration, read only from a regular file of a size that can be ours. Any other
    // file is set aside and the program starts on defaults; one that has to stay in place is
    // replaced by an empty configuration tied to no file. A damaged file gives what can be read of
    // it, and a copy of it as it was is kept before it is written again; without the copy it is
    // not written.
    m_fileFault = LookAtFile();
    if (m_fileFault == FileFault::None) {
        if (!ReadFile()) {
            m_fileFault = FileFault::Damaged;
            m_keptInPlace = !CopyAsideFile() || !StartCleanFile();
        }
    } else {
        m_keptInPlace = !SetAsideFile();
        if (m_keptInPlace) {
            wxMemoryInputStream nothing("", 0);
            m_file = std::make_unique<wxFileConfig>(nothing);
        } else {
            ReadFile();
        }
    }
    m_file->SetExpandEnvVars(false);
    m_file->SetUmask(0077);

    // The older layout of the Preferences group.
    if (GetRegistryVersion() == 1)
        ImportRegistryText();

    // Erasing asked for at the last run.
    bool erase = false;
    if (ReadFlag(*m_file, "/Erase", erase) && erase)
        EraseAll(true);
    erase = false;
    if (ReadFlag(*m_file, kForms + "Erase", erase) && erase)
        EraseFormSettings(true);

    // The preferences, the form flags and the accounts (loading ends with the build's beta switch in place of ClubBETA).
    Load();
    LoadAccounts();

    // Size indexes of 0 or less fall back to the normal size.
    if (SizeIndex <= 0)
        SizeIndex = 1;
    if (ChatSizeIndex <= 0)
        ChatSizeIndex = 1;

    // The one-time reset of the card-view background.
    bool modern = false;
    ReadFlag(*m_file, kPrefs + "ModernUI2", modern);
    if (!modern) {
        CCBackgroundColour = BackgroundPresets[0];
        WriteFlag(*m_file, kPrefs + "ModernUI2", true);
    }

    // The copy counter.
    if (MultipleInstances) {
        int count = 0;
        ReadIntInRange(*m_file, kDebug + "Instance", count, 0, 1000);
        Instance = count + 1;
        WriteInt(*m_file, kDebug + "Instance", Instance);
    }

    // Per-run values.
    CurrentActivity = Activity();
    EvaluationSize = 0;
    ServerVersionNumber = 0;
    MaxLevel[1] = MaxLevel[2] = 12;
    MaxCode101Contacts = 5;
    PlayedGameType = 1;
}

CConfig::~CConfig()
{
    Save();
    SaveAccounts();
    if (MultipleInstances) {
        Instance -= 1;
        WriteInt(*m_file, kDebug + "Instance", Instance);
    }
    ClearAccounts();
    Flush();
    m_file.reset();
}

namespace {

// Notes whether the toolkit refused part of the preferences file as it read it; what it says is not
// shown (it would come as a box of its own before the main window).
class ReadLog : public wxLog
{
public:
    ReadLog() : m_old(wxLog::SetActiveTarget(this)), m_wasEnabled(wxLog::EnableLogging(true)) {}
    ~ReadLog() override
    {
        wxLog::SetActiveTarget(m_old);
        wxLog::EnableLogging(m_wasEnabled);
    }
    ReadLog(const ReadLog&) = delete;
    ReadLog& operator=(const ReadLog&) = delete;
    bool failed = false;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Error)
            failed = true;
    }

private:
    wxLog* m_old;
    bool m_wasEnabled;
};

// Copies every entry of the current group of from, and of its subgroups, into to.
void CopyEntries(wxFileConfig& from, wxFileConfig& to)
{
    const wxString path = from.GetPath();
    to.SetPath(path.empty() ? wxString("/") : path);
    wxString name;
    long cookie = 0;
    for (bool more = from.GetFirstEntry(name, cookie); more; more = from.GetNextEntry(name, cookie))
        to.Write(name, from.Read(name, wxString()));
    std::vector<wxString> groups;
    cookie = 0;
    for (bool more = from.GetFirstGroup(name, cookie); more; more = from.GetNextGroup(name, cookie))
        groups.push_back(name);
    for (const wxString& group : groups) {
        from.SetPath(group);
        CopyEntries(from, to);
        from.SetPath("..");
    }
}

} // namespace

bool CConfig::StartCleanFile()
{
    // What could be read goes into a new file: the old one, kept as a copy, goes, so that its
    // refused lines are not written back and met again at the next start.
    m_file->SetExpandEnvVars(false);
    m_file->SetPath("/");
    if (::unlink(m_path.fn_str()) != 0)
        return false;
    auto clean = std::make_unique<wxFileConfig>("Kestrovane", wxString(), m_path, wxString(),
                                                wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH);
    clean->SetExpandEnvVars(false);
    CopyEntries(*m_file, *clean);
    clean->SetPath("/");
    m_file = std::move(clean);
    // At once, so that the settings that were read are in the file also if the program ends early.
    m_file->Flush();
    ::chmod(m_path.fn_str(), 0600);
    return true;
}

CConfig::FileFault CConfig::LookAtFile() const
{
    // Nothing is logged here: the log goes to its target only once the program has set it up, so
    // the program tells (Core, from GetFileFault and the set-aside name). The file is opened
    // without waiting (a pipe with nobody writing to it would hold the start for good) and
    // looked at through what was opened.
    struct stat st;
    if (::stat(m_path.fn_str(), &st) != 0)
        return FileFault::None;
    if (!S_ISREG(st.st_mode))
        return FileFault::NotAFile;
    const int fd = ::open(m_path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FileFault::None; // unreadable: the reader says so (Damaged)
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular)
        return FileFault::NotAFile;
    return st.st_size > kMaxPreferencesSize ? FileFault::TooLarge : FileFault::None;
}

bool CConfig::ReadFile()
{
    ReadLog log;
    m_file = std::make_unique<wxFileConfig>("Kestrovane", wxString(), m_path, wxString(),
                                            wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH);
    return !log.failed;
}

bool CConfig::SetAsideFile()
{
    const wxString base = m_path + (m_fileFault == FileFault::TooLarge ? ".too-large-" : ".not-a-file-") +
                          wxDateTime::Now().Format("%Y-%m-%d");
    for (int n = 1; n <= 99; ++n) {
        const wxString target = n == 1 ? base : wxString::Format("%s-%d", base, n);
        const int error = MoveWithoutReplacing(m_path, target);
        if (error == 0) {
            m_setAsidePath = target;
            return true;
        }
        if (error != EEXIST)
            break;
    }
    m_setAsidePath = m_path;
    return false;
}

bool CConfig::CopyAsideFile()
{
    m_setAsidePath = m_path;
    const int in = ::open(m_path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    std::vector<char> content;
    bool read = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxPreferencesSize;
    if (read) {
        content.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (read && done < content.size()) {
            const ssize_t n = ::read(in, content.data() + done, content.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            read = n > 0;
            done += read ? static_cast<size_t>(n) : 0;
        }
    }
    ::close(in);
    if (!read)
        return false;
    const wxString base = m_path + ".damaged-" + wxDateTime::Now().Format("%Y-%m-%d");
    for (int n = 1; n <= 99; ++n) {
        const wxString target = n == 1 ? base : wxString::Format("%s-%d", base, n);
        const int out = ::open(target.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        bool written = true;
        size_t done = 0;
        while (written && done < content.size()) {
            const ssize_t w = ::write(out, content.data() + done, content.size() - done);
            if (w < 0 && errno == EINTR)
                continue;
            written = w > 0;
            done += written ? static_cast<size_t>(w) : 0;
        }
        if (::close(out) != 0 || !written) {
            ::unlink(target.fn_str());
            return false;
        }
        m_setAsidePath = target;
        return true;
    }
    return false;
}

bool CConfig::Flush()
{
    if (m_keptInPlace)
        return false;
    const wxFileName name(m_path);
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    // The file holds the saved accounts: for this user only, also when it was written otherwise before.
    const bool ok = m_file->Flush();
    if (wxFileName::FileExists(m_path))
        ::chmod(m_path.fn_str(), 0600);
    return ok;
}

bool CConfig::IsWritable() const
{
    if (m_keptInPlace)
        return false;
    const wxFileName name(m_path);
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    // Tried for real: permissions alone do not tell (a read-only file system, another owner).
    if (wxFileName::Exists(m_path)) {
        const int fd = ::open(m_path.fn_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    const wxString probe = name.GetPath() + "/.Kestrovane.write-check";
    ::unlink(probe.fn_str()); // a leftover of an earlier check
    const int fd = ::open(probe.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.fn_str());
    return true;
}

void CConfig::Load()
{
    wxFileConfig& cfg = *m_file;
    // Whether several copies of the program may run at once.
    MultipleInstances = false;
    ReadFlag(cfg, kDebug + "MultipleInstances", MultipleInstances);

    // Club flags.
    ClubNL = ClubAU = ClubTS = ClubBETA = 0;
    ReadIntInRange(cfg, kPrefs + "ClubNL", ClubNL, 0, 1);
    ReadIntInRange(cfg, kPrefs + "ClubAU", ClubAU, 0, 1);
    ReadIntInRange(cfg, kPrefs + "ClubTS", ClubTS, 0, 1);
    ReadIntInRange(cfg, kPrefs + "ClubBETA", ClubBETA, 0, 1);
    ClubCount = ClubNL + ClubAU + ClubTS + ClubBETA;
    if (ClubCount == 0)
        ClubNL = 1;

    // The deployment's hosts and domains first: the club values are built from them.
    for (const TextKey& k : kPrefHosts)
        ReadText(cfg, kPrefs + k.key, this->*k.field);

    // The date and time formats and the club's domain and web addresses.
    DateFormat = "%a %d-%m-%Y";
    TimeFormat = "%H:%M";
    if (ClubNL) {
        ClubDomain = DomainNL;
        AdminBase = HttpBase(AdminHostLabel, ClubDomain);
    } else if (ClubAU) {
        ClubDomain = DomainAU;
        AdminBase = HttpBase(WebHostLabel, ClubDomain);
    } else if (ClubBETA) {
        ClubDomain = DomainNL;
        AdminBase = HttpBase(WebHostLabel, ClubDomain);
    } else {
        ClubDomain = DomainNL;
        AdminBase = HttpBase(AdminHostLabel, ClubDomain);
    }
    WebBase = HttpBase(WebHostLabel, ClubDomain);

    // Every other preference; an absent or unreadable key keeps the field.
    ReadIntInRange(cfg, kPrefs + "Language", Language, 1, 2);
    ReadIntInRange(cfg, kPrefs + "ViewMode", ViewMode, 0, 1);
    ReadIntInRange(cfg, kPrefs + "CardLanguage", CardLanguage, 1, 2);
    for (const FlagKey& k : kPrefFlags)
        ReadFlag(cfg, kPrefs + k.key, this->*k.field);
    for (const IntKey& k : kPrefIntsA)
        ReadIntInRange(cfg, kPrefs + k.key, this->*k.field, k.lo, k.hi);
    for (const FlagKey& k : kPrefFlagsB)
        ReadFlag(cfg, kPrefs + k.key, this->*k.field);
    for (const FlagKey& k : kPrefFlagsC)
        ReadFlag(cfg, kPrefs + k.key, this->*k.field);
    for (const IntKey& k : kPrefIntsD)
        ReadIntInRange(cfg, kPrefs + k.key, this->*k.field, k.lo, k.hi);
    for (const ColourKey& k : kPrefColours) {
        wxString text;
        if (ReadText(cfg, kPrefs + k.key, text))
            ColourFromText(text, this->*k.field);
    }
    for (const FlagKey& k : kPrefFlagsE)
        ReadFlag(cfg, kPrefs + k.key, this->*k.field);
    for (const TextKey& k : kPrefTextsF)
        ReadText(cfg, kPrefs + k.key, this->*k.field);
    for (const IntKey& k : kPrefIntsG)
        ReadIntInRange(cfg, kPrefs + k.key, this->*k.field, k.lo, k.hi);
    for (const FlagKey& k : kPrefFlagsH)
        ReadFlag(cfg, kPrefs + k.key, this->*k.field);
    // `Font` is written but never read: the face in use is always the default.

    // The Dutch club always shows Dutch texts.
    if (ClubNL)
        Language = 2;

    // The values the options dialog changes start as the ones in force.
    PendingLanguage = Language;
    PendingViewMode = ViewMode;
    PendingCardLanguage = CardLanguage;

    // A size index out of range falls back to the normal size.
    if (SizeIndex >= 3 || SizeIndex < 0)
        SizeIndex = 1;

    // The form flags.
    for (const FlagKey& k : kFormFlags)
        ReadFlag(cfg, kForms + k.key, this->*k.field);

    // The beta club only exists in a beta build; also after a restore.
    ClubBETA = KESTRO_BETA_BUILD;
}

void CConfig::Save()
{
    if (GeometryGuard)
        return;
    wxFileConfig& cfg = *m_file;
    // The version, the languages, the view mode and the account of the last log-in.
    WriteText(cfg, kPrefs + "Version", GetVersionString());
    WriteInt(cfg, kPrefs + "RegistryVersion", 2);
    WriteInt(cfg, kPrefs + "Language", PendingLanguage);
    WriteInt(cfg, kPrefs + "ViewMode", PendingViewMode);
    WriteInt(cfg, kPrefs + "CardLanguage", PendingCardLanguage);
    WriteText(cfg, kPrefs + "LoginAccount", AccountKey(CurrentAccount));
    // A club flag of 0 is not written, so a stored 1 stays.
    if (ClubNL)
        WriteInt(cfg, kPrefs + "ClubNL", ClubNL);
    if (ClubAU)
        WriteInt(cfg, kPrefs + "ClubAU", ClubAU);
    if (ClubTS)
        WriteInt(cfg, kPrefs + "ClubTS", ClubTS);
    if (ClubBETA)
        WriteInt(cfg, kPrefs + "ClubBETA", ClubBETA);
    // The preferences.
    for (const FlagKey& k : kPrefFlags)
        WriteFlag(cfg, kPrefs + k.key, this->*k.field);
    for (const IntKey& k : kPrefIntsA)
        WriteInt(cfg, kPrefs + k.key, this->*k.field);
    for (const FlagKey& k : kPrefFlagsB)
        WriteFlag(cfg, kPrefs + k.key, this->*k.field);
    WriteText(cfg, kPrefs + "Font", Font);
    for (const FlagKey& k : kPrefFlagsC)
        WriteFlag(cfg, kPrefs + k.key, this->*k.field);
    for (const IntKey& k : kPrefIntsD)
        WriteInt(cfg, kPrefs + k.key, this->*k.field);
    for (const ColourKey& k : kPrefColours)
        WriteText(cfg, kPrefs + k.key, ColourToText(this->*k.field));
    for (const FlagKey& k : kPrefFlagsE)
        WriteFlag(cfg, kPrefs + k.key, this->*k.field);
    for (const TextKey& k : kPrefTextsF)
        WriteText(cfg, kPrefs + k.key, this->*k.field);
    for (const IntKey& k : kPrefIntsG)
        WriteInt(cfg, kPrefs + k.key, this->*k.field);
    for (const FlagKey& k : kPrefFlagsH)
        WriteFlag(cfg, kPrefs + k.key, this->*k.field);
    for (const TextKey& k : kPrefHosts)
        WriteText(cfg, kPrefs + k.key, this->*k.field);
    // The form flags.
    for (const FlagKey& k : kFormFlags)
        WriteFlag(cfg, kForms + k.key, this->*k.field);
}

void CConfig::ApplyClub()
{
    DateFormat = "%a %d-%m-%Y";
    TimeFormat = "%H:%M";
    switch (CurrentAccount.club) {
    case 1:
        ClubDomain = DomainAU;
        AdminBase = HttpBase(WebHostLabel, ClubDomain);
        SupportAddress = AdminMailbox + "@" + ClubDomain;
        break;
    case 3:
        ClubDomain = DomainNL;
        AdminBase = HttpBase(WebHostLabel, ClubDomain);
        SupportAddress = AdminMailbox + "@" + ClubDomain;
        break;
    case 0:
    case 2:
        ClubDomain = DomainNL;
        AdminBase = HttpBase(AdminHostLabel, ClubDomain);
        SupportAddress = SupportMailbox + "@" + ClubDomain;
        break;
    default:
        ClubDomain = DomainNL;
        AdminBase = HttpBase(AdminHostLabel, ClubDomain);
        break;
    }
    WebBase = HttpBase(WebHostLabel, ClubDomain);
}

void CConfig::EraseAll(bool now)
{
    if (now) {
        // The passwords of the accounts that go with the file leave the credential store too.
        wxString accounts;
        if (ReadText(*m_file, kPrefs + "Accounts", accounts))
            RemoveStoredPasswords(accounts);
        m_file->DeleteGroup("/FormSettings");
        m_file->DeleteGroup("/Preferences");
        m_file->DeleteGroup("/Debug");
        m_file->DeleteEntry("/Erase", false);
    } else {
        WriteFlag(*m_file, "/Erase", true);
    }
}

void CConfig::EraseFormSettings(bool now)
{
    if (now) {
        m_file->DeleteGroup("/FormSettings");
        m_file->DeleteEntry(kPrefs + "CardSpacing", false);
    } else {
        WriteFlag(*m_file, kForms + "Erase", true);
    }
}

void CConfig::ResetConnectionValues()
{
    CurrentActivity = Activity();
    EvaluationSize = 0;
    ServerVersionNumber = 0;
}
