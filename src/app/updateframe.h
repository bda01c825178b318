#pragma once
// The update window: downloads the offered package into the private update folder with a progress
// bar, checks its signature, runs the installer script of the installation and lets the main window
// shut the program down. A failed download says why and offers Retry.
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/url.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LabelCtrl;
class wxButton;
class wxGauge;
class wxStaticBitmap;
class wxStaticText;
class wxFile;

class UpdateFrame : public wxFrame
{
    wxDECLARE_CLASS(UpdateFrame);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_UPDATEFRAME = 10221,
        ID_PANEL = 10222,
        ID_GAUGE = 10223,
        ID_OK = 10225,
        ID_STATIC = 5105,
    };
    // Download results.
    enum {
        RESULT_OK = 0,
        RESULT_WRONG_SIZE = 1,
        RESULT_NO_CONNECTION = 2,
        RESULT_NO_FILE = 4,
        RESULT_DESTROYED = 5,
        RESULT_NO_KEY = 6,              // the key setting is not a key: nothing can be verified, nothing is downloaded
        RESULT_TIMED_OUT = 7,           // the whole download took too long, or the transfer stalled
        RESULT_BAD_SIGNATURE = 8,       // the package does not match its signature (or there is none)
        RESULT_INSTALL_FAILED = 9,      // the installer script ended with an error
        RESULT_REDIRECT_REFUSED = 10,   // the server sent the download on to another host (or from https to http)
        RESULT_TOO_MANY_REDIRECTS = 11, // the server sent the download on more than kMaxRedirections times
        RESULT_BAD_CERTIFICATE = 12,    // the server's certificate could not be verified
    };
    // The longest a whole download may take, and how long a transfer may go without a byte.
    static constexpr long kWholeDownloadMs = 15L * 60 * 1000;
    static constexpr long kStallSeconds = 60;
    // Tests shorten the limits; 0 restores the defaults.
    static void SetTimeLimits(long wholeMs, long stallSeconds);
    // The download program run for each request instead of the one beside the program (tests use
    // the build's); empty restores the default.
    static void SetFetchProgram(const wxString& path);

    UpdateFrame();
    UpdateFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    void CreateControls();
    void LoadCaptions();

    // The one entry point: the offered package's URL and size in bytes.
    void Download(const wxString& url, long size);
    void DownloadAndInstall();
    int StartDownload();
    void ShowDownloadError(int result);
    void Install();
    // Removes the package files a previous update left in the update folder.
    static void DeleteUpdateFile();

    // The installer script (by default Update.sh of the installation's resources).
    void SetInstallerScript(const wxString& path) { m_installerScript = path; }
    // What shuts the program down once the installer has run (the main window sets it).
    void SetShutdownHandler(std::function<void()> handler) { m_shutdown = std::move(handler); }

    wxString GetMessageText() const;
    wxString GetStatusText() const;
    wxString GetPackagePath() const { return m_packageFile.GetFullPath(); }
    wxButton* GetOKButton() const { return m_okButton; }
    wxGauge* GetGauge() const { return m_gauge; }

private:
    void OnRetry(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Shows the status of a finished download and enables OK; RESULT_DESTROYED when the window went
    // away during the yield.
    int FinishDownload(int result);
    int FetchSignature(std::vector<unsigned char>& signature);
    // A GET of url into file or memory, at most limit bytes, with the window kept responsive; a
    // redirection is followed only on the offer's own host (to its own scheme and port, or to
    // https), and at most kMaxRedirections times (else RESULT_REDIRECT_REFUSED or
    // RESULT_TOO_MANY_REDIRECTS).
    // RESULT_OK, RESULT_NO_CONNECTION, RESULT_BAD_CERTIFICATE, RESULT_WRONG_SIZE, RESULT_TIMED_OUT,
    // one of the two above, or RESULT_DESTROYED when
    // the window went or was closed meanwhile (then no member is touched).
    int Transfer(const wxString& url, wxFile* file, std::vector<unsigned char>* memory, uint64_t limit,
                 bool showProgress);
    static constexpr int kMaxRedirections = 3;
    // One request, made by the download program; a redirection's target goes to redirection (and
    // whether it may be followed to redirectionAllowed), its body nowhere.
    int TransferOnce(const std::string& address, wxFile* file, std::vector<unsigned char>* memory, uint64_t limit,
                     bool showProgress, std::string& redirection, bool& redirectionAllowed);
    void RemovePackage();

    wxStaticBitmap* m_icon = nullptr;
    LabelCtrl* m_message = nullptr;
    wxGauge* m_gauge = nullptr;
    wxStaticText* m_status = nullptr;
    wxButton* m_okButton = nullptr;
    wxFileName m_packageFile;
    wxURL m_url;
    uint32_t m_size = 0;

    wxString m_urlText;
    long m_offeredSize = 0;
    wxString m_installerScript;
    bool m_cancelled = false; // closed while a download ran
    int m_installerStatus = 0;
    uint64_t m_received = 0;
    uint64_t m_written = 0;
    static long s_wholeMs;
    static long s_stallSeconds;
    std::function<void()> m_shutdown;
};
