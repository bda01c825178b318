#pragma once
// CConfig: the one settings object over the preferences file
// ("$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"), with the saved accounts, the registry-format
// backup, sizes and colours by size index, and the stored window geometry.
#include "model/activity.h"
#include "model/modelsettings.h"
#include "settings/account.h"
#include "settings/colour.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

class wxFileConfig;
class CredentialStore;

// A size in pixels; -1 in either place means the toolkit's default for that dimension.
struct PixelSize {
    int width = -1;
    int height = -1;
    bool operator==(const PixelSize& o) const { return width == o.width && height == o.height; }
};

// The table view's card images (CardImageStore::GetCardSize): the size of a card at a size index.
class CardImageSizes
{
public:
    virtual ~CardImageSizes();
    virtual PixelSize GetCardSize(int sizeIndex) const = 0;
};

// A window's rectangle on the screen and its state, as the geometry store sees it.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool minimized = false;
};

// Where to put a window from its stored entry: move to (x, y) only, or set position and size
// (a -1 width or height means the window's best size in that dimension).
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = -1;
    int height = -1;
    bool moveOnly = false;
};

class CConfig : public ModelSettings
{
public:
    // The saved accounts by account key, in ascending key order.
    using AccountMap = std::map<wxString, std::unique_ptr<Account>>;

    // path: the preferences file (empty: DefaultPath()); mainDisplayWidth: the width of the main
    // display in pixels (chooses the default SizeIndex); credentials: where the passwords of saved
    // accounts live (null: nowhere, passwords are kept for this run only).
    explicit CConfig(const wxString& path = wxString(), int mainDisplayWidth = 0,
                     std::shared_ptr<CredentialStore> credentials = nullptr);
    ~CConfig() override;
    CConfig(const CConfig&) = delete;
    CConfig& operator=(const CConfig&) = delete;

    // "$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf", "~/.config" when the variable is unset or empty.
    static wxString DefaultPath();
    const wxString& GetPath() const { return m_path; }
    wxFileConfig* GetFileConfig() const { return m_file.get(); }
    // Writes the preferences file now (mode 0600).
    bool Flush();
    // The largest preferences file that is read, in bytes: as large as a restored backup can be.
    static constexpr long long kMaxPreferencesSize = 4 * 1024 * 1024;
    // What kept the preferences file from being read.
    enum class FileFault {
        None,     // read (or there was none)
        TooLarge, // larger than kMaxPreferencesSize
        NotAFile, // a folder, a pipe, a device or a socket in its place
        Damaged,  // lines the reader refuses, or a file it cannot open
    };
    FileFault GetFileFault() const { return m_fileFault; }
    // A preferences file that is not read is renamed to "<file>.too-large-<YYYY-MM-DD>" (or
    // ".not-a-file-"; "-2" to "-99" added on the same day, never over another file), and the
    // program runs on defaults and keeps its settings in a new file. A damaged file gives what can
    // be read of it, and is first copied whole to "<file>.damaged-<YYYY-MM-DD>". When a file cannot
    // be renamed or copied it stays as it is and is not written this run (IsWritable() is then
    // false). The new name or the copy, or the file's own when it stayed; empty when the file was
    // read whole. The program never waits on the file: a pipe in its place is not opened for reading.
    const wxString& GetSetAsidePath() const { return m_setAsidePath; }
    // True when the preferences file can be written (its folder made when missing); false when
    // changes would be lost, for example in a read-only folder.
    bool IsWritable() const;

    // ---- preferences file ----
    void Load();
    void Save();
    void ApplyClub();
    void EraseAll(bool now);
    void EraseFormSettings(bool now);
    void ResetConnectionValues();

    // ---- saved accounts ----
    void LoadAccounts();
    void SaveAccounts();
    Account* AddAccount(const Account& account);
    Account* UpdateAccount(const Account& oldAccount, const Account& newAccount);
    void DeleteAccount(const Account& account);
    void SetCurrentAccount(const Account& account);
    void SetCommandLineAccount(const Account& account);
    Account GetCurrentAccount() const { return CurrentAccount; }
    static wxString AccountKey(const Account& account);
    void ClearAccounts();
    // A user name that can be kept in `Accounts`: no ':', ';' or control characters.
    static bool IsValidAccountName(const wxString& name);
    // The part of a settings key that comes from outside (a user name): [A-Za-z0-9_-] kept, every
    // other byte of its UTF-8 form percent-encoded, so that it can neither make nor walk groups.
    static wxString EscapeKeyPart(const wxString& part);

    // ---- backup and restore ----
    bool BackupToFile(const wxString& path);
    // The largest backup file a restore reads, in bytes.
    static constexpr size_t kMaxBackupSize = 4 * 1024 * 1024;
    // Replaces the preferences with the file's, all but RestoreKeptKeys(), which keep their values.
    bool RestoreFromFile(const wxString& path);
    // The preferences a restore never writes: the server hosts, the update key and automatic log-in.
    static const std::vector<wxString>& RestoreKeptKeys();
    void BackupToString(const wxString& path, bool recursive, wxString& text);
    bool ParseRegistryText(const wxString& text);
    int GetRegistryVersion();
    void ImportRegistryText();
    static wxString RebaseSubgroups(const wxString& text, const wxString& club);
    // The backup file's bytes as text: UTF-16/32 by byte-order mark, else UTF-8, else ISO-8859-1.
    static wxString DecodeBackupBytes(const char* data, size_t size);

    // ---- sizes and colours ----
    void SetCardImageSizes(const CardImageSizes* sizes) { m_cardSizes = sizes; }
    int GetCardSpacingPixels() const;
    PixelSize GetCardSize() const;
    PixelSize GetHandPanelSize() const;
    PixelSize GetPlayPanelSize() const;
    PixelSize GetLobbyPanelSize() const;
    PixelSize GetLobbyCarouselPanelSize() const;
    PixelSize GetInfoPanelSize() const;
    PixelSize GetEndRoundPanelSize() const;
    PixelSize GetReviewPanelSize() const;
    PixelSize GetClientSize() const;
    PixelSize GetTableSize() const;
    PixelSize GetBiddingBoxSize() const;
    PixelSize GetCommunicationSize() const;
    PixelSize GetMinimumCommunicationSize() const;
    RgbColour GetSuitColour(int type) const;
    RgbColour GetSuitSymbolColour(wxUniChar character) const;
    RgbColour GetBackgroundColour() const;
    RgbColour GetLightBackgroundColour() const;
    RgbColour GetTintedBackgroundColour() const;
    RgbColour GetPanelColour() const;
    RgbColour GetBorderColour() const;
    RgbColour GetPanelTextColour() const;
    static double GetLuminance(const RgbColour& colour);

    // ---- window geometry, form settings, install information ----
    // The window layer passes the window's name, its current rectangle and state, and the main
    // display's size; these do the storing and the rules.
    void SaveWindowGeometry(const wxString& name, const WindowGeometry& window, const PixelSize& display);
    void SaveWindowSize(const wxString& name, const WindowGeometry& window, const PixelSize& display);
    void SaveWindowPosition(const wxString& name, const WindowGeometry& window, const PixelSize& display);
    // current: the window's current position; false (placement untouched) without an entry.
    bool RestoreWindowGeometry(const wxString& name, int currentX, int currentY, const PixelSize& display,
                               WindowPlacement& placement);
    // The stored position kept inside the display, the size kept; false without an entry.
    bool RestoreWindowPosition(const wxString& name, int width, int height, const PixelSize& display, int& x, int& y);
    bool IsStoredMaximized(const wxString& name);
    void SetFormSetting(const wxString& key, long value);
    int GetFormSetting(const wxString& key);
    int GetFormSetting(const wxString& key, int defaultValue);
    void SetSortColumn(const wxString& name, int column);
    int GetSortColumn(const wxString& name);
    void SaveListProperties(const wxString& name, const std::vector<int>& widths);
    // The stored widths of a list's columns, at most columnCount; false without an entry.
    bool LoadListProperties(const wxString& name, int columnCount, std::vector<int>& widths);
    void SaveInstallInfo();
    // The five values of a geometry entry; missing fields give -1 (flags 0), extra fields are ignored.
    static void ParseGeometry(const wxString& entry, long& x, long& y, long& w, long& h, long& flags);

    // ---- what the model reads (ModelSettings) ----
    int GetCurrentActivityType() const override { return CurrentActivity.type; }
    int GetServerVersionNumber() const override { return ServerVersionNumber; }
    int GetMaxLevel(int index) const override { return index == 1 || index == 2 ? MaxLevel[index] : 12; }

    // ---- persisted preferences: group "/Preferences/" ----
    int ClubNL = 0;
    int ClubAU = 0;
    int ClubTS = 0;
    int ClubBETA = 0;
    int Language = 1;
    bool AutoShowTables = true;
    bool AutoShowChat = false;
    bool Beep0 = true;
    bool Beep1 = true;
    bool Beep2 = true;
    bool Beep3 = true;
    int CardOrder = 1;
    int CardSpacing = 15;
    int CardLanguage = 1;
    bool ShowBackOfCard = true;
    bool FourColourDeck = false;
    bool TrumpsRight = false;
    bool ShowTricksAfterLead = true;
    bool ShowTrickCounter = true;
    bool Bold = false;
    // Never read at start: the face in use is the default. Where the system lacks this face the
    // font service falls back to the toolkit's default GUI face.
    wxString Font = "Lucida Grande";
    bool HideBidding = true;
    bool HideCardsDuringKibitz = false;
    bool DefaultPass = false;
    bool AutoLogin = false;
    int SizeIndex = 1;
    int ChatSizeIndex = 1;
    int ViewMode = 0;
    bool PlayByKeyboard = false;
    bool AutoEnterPBK = false;
    wxString PellquistPartner;
    int PellquistScoringMethod = 1;
    bool PellquistKeepTable = false;
    RgbColour DGBackgroundColour{185, 215, 236};
    RgbColour CCBackgroundColour{0, 128, 0};
    // The club's hosts, web domains and mailboxes: deployment values, neutral by default.
    wxString ServerHost0 = "server0.kestrovane.invalid";
    wxString ServerHost1 = "server1.kestrovane.invalid";
    wxString ServerHost2 = "server2.kestrovane.invalid";
    wxString ServerHostBeta = "beta.kestrovane.invalid";
    wxString ServerHostOther = "private.kestrovane.invalid";
    wxString DomainNL = "kestrovane-nl.invalid";
    wxString DomainAU = "kestrovane-au.invalid";
    wxString WebHostLabel = "www";
    wxString AdminHostLabel = "admin";
    wxString SupportMailbox = "support";
    wxString AdminMailbox = "admin";

    // ---- group "/FormSettings/" ----
    bool ContactsOnTop = false;
    bool ChatOnTop = false;
    bool DockBidding = true;
    bool DockTricks = true;

    // ---- group "/Debug/" ----
    bool MultipleInstances = false;
    int Instance = 0;

    // ---- not persisted ----
    int PendingLanguage = 1;
    int PendingViewMode = 0;
    int PendingCardLanguage = 1;
    int ClubCount = 0;
    RgbColour BackgroundPresets[3] = {{0, 128, 0}, {192, 220, 192}, {185, 215, 236}};
    Account CurrentAccount;
    AccountMap SavedAccounts;
    wxString DateFormat = "%a %d-%m-%Y";
    wxString TimeFormat = "%H:%M";
    wxString ClubDomain;
    wxString WebBase;
    wxString AdminBase;
    wxString SupportAddress;
    bool CommandLineLogin = false;
    int ServerPort = 0;
    Activity CurrentActivity;
    int EvaluationSize = 0;
    // Level caps by scoring method: MaxLevel[1] and MaxLevel[2] (index 0 is not used).
    int MaxLevel[3] = {0, 12, 12};
    int MaxCode101Contacts = 5;
    int ServerVersionNumber = 0;
    wxString ServerVersionText;
    wxString FollowedPlayer;
    int PlayedGameType = 1;
    bool GeometryGuard = false;

private:
    void ParseAccounts(const wxString& text);
    wxString AccountsText() const;
    void WriteAccountsText();
    // The credential store while it answers; null once it could not be reached in this run.
    CredentialStore* Credentials() const;
    void NoteUnreachable(bool unreachable);
    void StorePassword(const wxString& key, const wxString& password);
    void RemovePassword(const wxString& key);
    void RemoveStoredPasswords(const wxString& accountsText);
    void WriteGeometry(const wxString& name, long x, long y, long w, long h, long flags);
    PixelSize CardSizeAt(int sizeIndex) const;
    bool IsDiagramView() const { return ViewMode != 0; }

    // Whether the preferences file can be read, looked at without waiting on it.
    FileFault LookAtFile() const;
    // Reads the file into m_file; false when the reader refused part of it.
    bool ReadFile();
    // Sets the file that is not read aside; false when it had to stay in place.
    bool SetAsideFile();
    // Copies the damaged file aside; false when no copy could be made.
    bool CopyAsideFile();
    // Puts what could be read of a damaged file into a new file in its place; false when the
    // damaged file could not be removed.
    bool StartCleanFile();

    wxString m_path;
    wxString m_setAsidePath;
    FileFault m_fileFault = FileFault::None;
    bool m_keptInPlace = false; // a file not read whole stayed in place without a copy: it is not written
    std::unique_ptr<wxFileConfig> m_file;
    std::shared_ptr<CredentialStore> m_credentials;
    bool m_credentialsUnreachable = false;
    // What the credential store is known to hold, by account key (to spare needless calls).
    std::map<wxString, wxString> m_storedPasswords;
    const CardImageSizes* m_cardSizes = nullptr;
};

// The program's one settings object (set by the application; tests install their own).
CConfig* GetConfig();
// Installs config as the one settings object (also the model's settings) and returns the one
// installed before.
CConfig* SetConfig(CConfig* config);

// Splits at sep by the rule of the saved accounts: an empty part is kept when a character other
// than sep follows somewhere after it; separators at the end give no parts; a text of separators
// only gives one empty part.
std::vector<wxString> SplitAccountsText(const wxString& text, wxUniChar sep);
