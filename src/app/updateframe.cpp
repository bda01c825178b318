#include "app/updateframe.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/panel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/appmessage.h"
#include "app/updatepackage.h"
#include "platform/installfolder.h"
#include "platform/resources.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"
#include "widgets/showwindow.h"
#include "widgets/toplevelstyle.h"

using kestro::widgets::BaseFont;
using kestro::widgets::TranslateText;

wxIMPLEMENT_CLASS(UpdateFrame, wxFrame);

wxBEGIN_EVENT_TABLE(UpdateFrame, wxFrame) EVT_BUTTON(UpdateFrame::ID_OK, UpdateFrame::OnRetry) wxEND_EVENT_TABLE()

    namespace
{

    wxString Choose(const char* english, const char* dutch)
    {
        return g_stringTable ? g_stringTable->ChooseText(english, dutch) : wxString::FromUTF8(english);
    }

    // The public key (64 hex digits) that update packages are signed for: the preference
    // "UpdatePublicKey", else the built-in release key.
    wxString PublicKey()
    {
        wxFileConfig* file = GetConfig() ? GetConfig()->GetFileConfig() : nullptr;
        return update::PublicKeyFor(file ? file->Read("/Preferences/UpdatePublicKey", wxString()) : wxString());
    }

    // libcurl's process-wide start, once, before the first transfer.
    void StartCurl()
    {
        static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)started;
    }

    // Where the bytes of a transfer go: the package file, or memory (the signature), never more than
    // `limit` bytes. The body of a redirection goes nowhere.
    struct TransferSink {
        CURL* easy = nullptr;
        wxFile* file = nullptr;
        std::vector<unsigned char>* memory = nullptr;
        uint64_t limit = 0;
        uint64_t received = 0;
        uint64_t written = 0;
    };

    bool IsRedirection(long status)
    {
        return status >= 300 && status < 400;
    }

    size_t WriteToSink(char* data, size_t size, size_t count, void* user)
    {
        auto* sink = static_cast<TransferSink*>(user);
        const size_t n = size * count;
        long status = 0;
        curl_easy_getinfo(sink->easy, CURLINFO_RESPONSE_CODE, &status);
        if (IsRedirection(status))
            return n;
        if (n > sink->limit - sink->received)
            return 0; // more than can be right: the transfer stops with a write error, nothing of it written
        sink->received += n;
        if (sink->file)
            sink->written += sink->file->Write(data, n);
        else if (sink->memory)
            sink->memory->insert(sink->memory->end(), data, data + n), sink->written += n;
        return n;
    }

    // The easy and multi handles of one transfer, released however the transfer ends.
    struct CurlTransfer {
        CURL* easy = nullptr;
        CURLM* multi = nullptr;
        CurlTransfer()
        {
            StartCurl();
            easy = curl_easy_init();
            multi = curl_multi_init();
        }
        ~CurlTransfer()
        {
            if (multi && easy)
                curl_multi_remove_handle(multi, easy);
            if (easy)
                curl_easy_cleanup(easy);
            if (multi)
                curl_multi_cleanup(multi);
        }
        CurlTransfer(const CurlTransfer&) = delete;
        CurlTransfer& operator=(const CurlTransfer&) = delete;
    };

    // The scheme, host and port of a URL as libcurl reads it (the port also when it is the scheme's
    // default); empty when it is no URL.
    struct Address {
        std::string scheme, host, port;
        bool operator==(const Address& other) const
        {
            return scheme == other.scheme && host == other.host && port == other.port;
        }
    };

    Address AddressOf(const char* url)
    {
        Address address;
        CURLU* parsed = curl_url();
        if (!parsed || curl_url_set(parsed, CURLUPART_URL, url, 0) != CURLUE_OK) {
            curl_url_cleanup(parsed);
            return address;
        }
        const std::pair<CURLUPart, std::string*> parts[] = {
            {CURLUPART_SCHEME, &address.scheme}, {CURLUPART_HOST, &address.host}, {CURLUPART_PORT, &address.port}};
        for (const auto& part : parts) {
            char* text = nullptr;
            if (curl_url_get(parsed, part.first, &text, CURLU_DEFAULT_PORT) == CURLUE_OK && text) {
                *part.second = text;
                std::transform(part.second->begin(), part.second->end(), part.second->begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            }
            curl_free(text);
        }
        curl_url_cleanup(parsed);
        return address;
    }

    // A redirection may lead to https anywhere, or back to the offer's own scheme, host and port.
    bool MayRedirectTo(const wxString& offer, const std::string& target)
    {
        const Address to = AddressOf(target.c_str());
        if (to.host.empty())
            return false;
        return to.scheme == "https" || to == AddressOf(offer.utf8_str());
    }

    // The installer script may run only as a regular file that others cannot change.
    bool IsUsableScript(const wxString& path)
    {
        struct stat st;
        return !path.empty() && stat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWOTH) == 0;
    }

} // namespace

UpdateFrame::UpdateFrame() = default;

UpdateFrame::UpdateFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                         long style)
{
    Create(parent, id, title, pos, size, style);
}

bool UpdateFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                         long style)
{
    SetFont(BaseFont(90));
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    CreateControls();
    CentreOnParent();
    LoadCaptions();
    // The main window's icon.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(parent)) {
        const wxIconBundle& icons = top->GetIcons();
        wxIcon icon = icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE);
        if (!icon.IsOk())
            icon = icons.GetIcon(
                wxSize(wxSystemSettings::GetMetric(wxSYS_ICON_X), wxSystemSettings::GetMetric(wxSYS_ICON_Y)));
        if (icon.IsOk())
            m_icon->SetIcon(icon);
    }
    Layout();
    Bind(wxEVT_CLOSE_WINDOW, &UpdateFrame::OnClose, this);
    m_installerScript = FindResource("Update.sh");
    return true;
}

void UpdateFrame::CreateControls()
{
    auto* frameSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(frameSizer);
    auto* panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    frameSizer->Add(panel, 1, wxEXPAND, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(row);
    m_icon = new wxStaticBitmap(panel, ID_STATIC, wxNullBitmap, wxDefaultPosition, wxSize(32, 32));
    row->Add(m_icon, 0, wxALL, 10);

    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxEXPAND | wxALL, 5);
    m_message = new LabelCtrl(panel, ID_STATIC, "A new update will be installed...");
    m_message->SetWrap(true);
    column->Add(m_message, 0, wxEXPAND | wxALL, 5);
    column->Add(5, 30, 0);
    m_gauge = new wxGauge(panel, ID_GAUGE, 100, wxDefaultPosition, wxSize(-1, 10), wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_gauge->SetValue(0);
    column->Add(m_gauge, 0, wxEXPAND | wxALL, 5);
    m_status = new wxStaticText(panel, ID_STATIC, wxEmptyString);
    column->Add(m_status, 0, wxALL, 5);
    column->Add(5, 5, 1);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxEXPAND);
    buttons->AddStretchSpacer();
    m_okButton = new wxButton(panel, ID_OK, wxEmptyString);
    buttons->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
}

void UpdateFrame::LoadCaptions()
{
    SetTitle(wxString("Kestrovane") + " Update");
    m_okButton->SetLabel(TranslateText("BUTTON_OK"));
}

wxString UpdateFrame::GetMessageText() const
{
    return m_message->GetLabel();
}

wxString UpdateFrame::GetStatusText() const
{
    return m_status->GetLabel();
}

void UpdateFrame::OnClose(wxCloseEvent& event)
{
    // A close while a download runs cancels it; the window goes once the transfer has stopped.
    if (m_okButton->IsEnabled() || !event.CanVeto()) {
        m_cancelled = true;
        Destroy();
        return;
    }
    m_cancelled = true;
    Hide();
    event.Veto();
}

void UpdateFrame::OnRetry(wxCommandEvent&)
{
    DownloadAndInstall();
}

void UpdateFrame::Download(const wxString& url, long size)
{
    m_urlText = url;
    m_url = wxURL(url);
    m_offeredSize = size;
    m_size = size > 0 && size <= update::kMaxPackageSize ? static_cast<uint32_t>(size) : 0;
    // The offer's size in the message.
    const long kilobytes = size > 0 ? size / 1024 : 0;
    const wxString text = g_stringTable
                              ? g_stringTable->TranslateArgs("MSG_UPDATE_MINOR", wxString::Format("%ld", kilobytes))
                              : TranslateText("MSG_UPDATE_MINOR");
    m_message->SetLabel(text);
    Layout();
    // A package of an earlier offer is removed first.
    const wxString folder = update::PackageFolder();
    m_packageFile = folder.empty() ? wxFileName() : wxFileName(update::PackageFileName(folder, url));
    if (m_packageFile.IsOk() && wxFileName::Exists(m_packageFile.GetFullPath(), wxFILE_EXISTS_SYMLINK)) {
        wxLogDebug("Deleting old update file: %s", m_packageFile.GetFullPath());
        RemovePackage();
    }
    DownloadAndInstall();
}

void UpdateFrame::RemovePackage()
{
    if (m_packageFile.IsOk())
        unlink(m_packageFile.GetFullPath().fn_str());
}

void UpdateFrame::DownloadAndInstall()
{
    wxWeakRef<UpdateFrame> self(this);
    int result = StartDownload();
    if (result == RESULT_DESTROYED || !self)
        return;
    // A package is installed only when its signature checks out.
    if (result == RESULT_OK) {
        std::vector<unsigned char> signature;
        const wxString path = m_packageFile.GetFullPath();
        const int fetched = m_packageFile.FileExists() ? FetchSignature(signature) : RESULT_WRONG_SIZE;
        if (fetched == RESULT_DESTROYED || !self)
            return;
        if (fetched == RESULT_OK && update::VerifyPackage(path, signature, PublicKey())) {
            wxMilliSleep(2000);
            // Installing ends the program: first let the current event handler unwind.
            CallAfter(&UpdateFrame::Install);
            return;
        }
        wxLogWarning("The update package '%s' failed its signature check and is not installed", m_urlText);
        RemovePackage();
        result = fetched == RESULT_OK ? RESULT_BAD_SIGNATURE : fetched;
    }
    ShowDownloadError(result);
}

void UpdateFrame::SetTimeLimits(long wholeMs, long stallSeconds)
{
    s_wholeMs = wholeMs > 0 ? wholeMs : kWholeDownloadMs;
    s_stallSeconds = stallSeconds > 0 ? stallSeconds : kStallSeconds;
}

long UpdateFrame::s_wholeMs = UpdateFrame::kWholeDownloadMs;
long UpdateFrame::s_stallSeconds = UpdateFrame::kStallSeconds;

int UpdateFrame::Transfer(const wxString& url, wxFile* file, std::vector<unsigned char>* memory, uint64_t limit,
                          bool showProgress)
{
    // Redirections are followed here, each checked before it is: to https, or back to the offer's
    // own address, and at most kMaxRedirections of them.
    std::string address(url.utf8_str());
    for (int redirections = 0;; ++redirections) {
        std::string next;
        const int result = TransferOnce(address, file, memory, limit, showProgress, next);
        if (result != RESULT_OK || next.empty())
            return result;
        if (redirections == kMaxRedirections) {
            wxLogWarning("Update download '%s' refused: more than %d redirections", m_urlText, kMaxRedirections);
            return RESULT_NO_CONNECTION;
        }
        if (!MayRedirectTo(m_urlText, next)) {
            wxLogWarning("Update download '%s' refused: a redirection to '%s' is neither https nor the offer's own "
                         "address",
                         m_urlText, wxString::FromUTF8(next.c_str()));
            return RESULT_NO_CONNECTION;
        }
        address = next;
    }
}

int UpdateFrame::TransferOnce(const std::string& address, wxFile* file, std::vector<unsigned char>* memory,
                              uint64_t limit, bool showProgress, std::string& redirection)
{
    wxWeakRef<UpdateFrame> self(this);
    CurlTransfer transfer;
    if (!transfer.easy || !transfer.multi)
        return RESULT_NO_CONNECTION;
    TransferSink sink;
    sink.easy = transfer.easy;
    sink.file = file;
    sink.memory = memory;
    sink.limit = limit;
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    // http and https only; the certificate is checked (the signature check stays the proof of the
    // package). Redirections are left to Transfer.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
    // The whole download has a deadline, and a transfer that stalls ends early.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, s_wholeMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, s_stallSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToSink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_multi_add_handle(transfer.multi, easy);

    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(transfer.multi, &running) != CURLM_OK)
            break;
        if (running == 0)
            break;
        curl_multi_poll(transfer.multi, nullptr, 0, 50, nullptr);
        if (showProgress && m_size > 0)
            m_gauge->SetValue(static_cast<int>(std::min<uint64_t>(100, sink.received * 100 / m_size)));
        // The window stays responsive; closing it (or its parent) ends the transfer.
        wxYieldIfNeeded();
        if (!self)
            return RESULT_DESTROYED;
        if (m_cancelled || IsBeingDeleted())
            return RESULT_DESTROYED;
    }
    CURLcode code = CURLE_RECV_ERROR;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(transfer.multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            code = message->data.result;
    if (showProgress && m_size > 0)
        m_gauge->SetValue(static_cast<int>(std::min<uint64_t>(100, sink.received * 100 / m_size)));
    wxLogDebug("Transfer of '%s': %s, %llu bytes", wxString::FromUTF8(address.c_str()), curl_easy_strerror(code),
               static_cast<unsigned long long>(sink.received));
    switch (code) {
    case CURLE_OK: {
        long status = 0;
        char* location = nullptr;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (IsRedirection(status) && curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            redirection = location;
        m_received = sink.received;
        m_written = sink.written;
        return RESULT_OK;
    }
    case CURLE_OPERATION_TIMEDOUT:
        return RESULT_TIMED_OUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return RESULT_NO_CONNECTION;
    default:
        // An error status, a broken transfer, more bytes than offered, bytes the file did not take.
        return RESULT_WRONG_SIZE;
    }
}

int UpdateFrame::FetchSignature(std::vector<unsigned char>& signature)
{
    // A signature is 64 bytes; anything longer is refused.
    const int result = Transfer(update::SignatureUrl(m_urlText), nullptr, &signature, 65, false);
    if (result != RESULT_OK)
        return result;
    return signature.size() == 64 ? RESULT_OK : RESULT_BAD_SIGNATURE;
}

int UpdateFrame::FinishDownload(int result)
{
    wxWeakRef<UpdateFrame> self(this);
    m_status->SetLabel(result == RESULT_OK ? Choose("Ready! One moment please.", "Gereed! Een moment, aub.")
                                           : Choose("Error!", "Fout opgetreden!"));
    Refresh();
    m_okButton->Enable();
    wxYieldIfNeeded();
    return self ? result : RESULT_DESTROYED;
}

int UpdateFrame::StartDownload()
{
    wxWeakRef<UpdateFrame> self(this);
    m_cancelled = false;
    m_okButton->Disable();
    m_gauge->SetValue(0);
    m_gauge->SetRange(100);
    wxYieldIfNeeded();
    if (!self || IsBeingDeleted())
        return RESULT_DESTROYED;
    // A package of no size (or beyond the cap) is a failed offer, and nothing is fetched without a
    // key to check it with.
    if (m_size == 0) {
        wxLogWarning("Update offer '%s' with size %ld refused", m_urlText, m_offeredSize);
        return FinishDownload(RESULT_WRONG_SIZE);
    }
    if (!update::IsPublicKey(PublicKey())) {
        wxLogWarning("Update offer '%s' refused: the key set to check it with is not usable", m_urlText);
        return FinishDownload(RESULT_NO_KEY);
    }
    // The package file, made for this download only.
    const wxString path = m_packageFile.GetFullPath();
    const int fd = m_packageFile.IsOk() ? update::CreatePackageFile(path) : -1;
    if (fd < 0)
        return FinishDownload(RESULT_NO_FILE);
    wxFile file(fd);
    wxLogDebug("Downloading update '%s' to path '%s'", m_urlText, path);

    m_status->SetLabel(Choose("Downloading...", "Downloaden..."));
    m_received = m_written = 0;
    int result = Transfer(m_urlText, &file, nullptr, m_size, true);
    file.Close();
    if (result == RESULT_DESTROYED || !self) {
        // The file is this window's own; were the window gone, its name went with it.
        if (self)
            RemovePackage();
        if (self && m_cancelled && !IsBeingDeleted())
            CallAfter([this] { Destroy(); });
        return RESULT_DESTROYED;
    }
    // A download of another size than offered failed.
    if (result == RESULT_OK && !(m_received == m_size && m_written == m_size)) {
        wxLogDebug(
            "Error downloading, wrong size. Size read (%d) / written (%d) is not what is should be (%d), diff (%d)",
            static_cast<int>(m_received), static_cast<int>(m_written), static_cast<int>(m_size),
            static_cast<int>(m_size - m_received));
        result = RESULT_WRONG_SIZE;
    }
    if (result != RESULT_OK)
        RemovePackage();
    if (IsBeingDeleted())
        return RESULT_DESTROYED;
    return FinishDownload(result);
}

void UpdateFrame::ShowDownloadError(int result)
{
    // A second try is offered.
    m_okButton->Enable();
    m_okButton->Show();
    m_okButton->SetLabel(Choose("Retry", "Opnieuw"));
    // Why it failed.
    wxString reason;
    switch (result) {
    case RESULT_WRONG_SIZE:
        reason = Choose("Update file has wrong filesize.\n", "Bestandsomvang van de update is onjuist.\n");
        break;
    case RESULT_NO_CONNECTION:
        reason = Choose("Can't connect to the update server.\n", "Kan geen verbinding krijgen met de update server.\n");
        break;
    case RESULT_NO_FILE:
        reason = Choose("Can't create temporary file.\n", "Kan geen tijdelijk bestand aanmaken.\n");
        break;
    default:
        break;
    }
    if (result == RESULT_TIMED_OUT)
        reason = Choose("The update server did not deliver the file in time.\n",
                        "De update server heeft het bestand niet op tijd geleverd.\n");
    if (result == RESULT_BAD_SIGNATURE)
        m_message->SetLabel(Choose("The downloaded update does not match its signature: it is not the update that "
                                   "was published. It has been deleted and is not installed.",
                                   "De gedownloade update past niet bij zijn handtekening: het is niet de update die "
                                   "gepubliceerd is. Hij is verwijderd en wordt niet geinstalleerd."));
    else if (result == RESULT_INSTALL_FAILED)
        m_message->SetLabel(wxString::Format(Choose("The update was downloaded, but its installer ended with an error "
                                                    "(code %d). Kestrovane keeps running.",
                                                    "De update is gedownload, maar de installatie is met een fout "
                                                    "geeindigd (code %d). Kestrovane blijft actief."),
                                             m_installerStatus));
    else if (result == RESULT_NO_KEY)
        m_message->SetLabel(Choose("The key set to check updates with is not usable, so this update cannot be "
                                   "verified and is not downloaded.",
                                   "De ingestelde sleutel om updates te controleren is onbruikbaar; deze update kan "
                                   "niet worden gecontroleerd en wordt niet gedownload."));
    else
        m_message->SetLabel(reason + TranslateText("MSG_UPDATE_FAILED"));
    m_status->SetLabel(Choose("Error!", "Fout!"));
    Layout();
}

void UpdateFrame::Install()
{
    const wxString package = m_packageFile.GetFullPath();
    if (m_packageFile.IsOk() && m_packageFile.FileExists() && IsUsableScript(m_installerScript)) {
        if (CConfig* config = GetConfig()) {
            config->Save();
            config->SaveInstallInfo();
        }
        // Each argument reaches the script unchanged: no shell reads them.
        const wxString arguments[] = {"/bin/sh", m_installerScript, package, InstallationFolder()};
        std::vector<wxCharBuffer> buffers;
        std::vector<const char*> argv;
        for (const wxString& argument : arguments)
            buffers.push_back(argument.fn_str());
        for (const wxCharBuffer& buffer : buffers)
            argv.push_back(buffer.data());
        argv.push_back(nullptr);
        const long status = wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS);
        if (status != 0) {
            // The installation did not happen: the program keeps running and says so.
            wxLogWarning("The update installer ended with code %ld", status);
            m_installerStatus = static_cast<int>(status);
            RemovePackage();
            kestro::widgets::BringToFront(this);
            ShowDownloadError(RESULT_INSTALL_FAILED);
            return;
        }
        std::function<void()> shutdown = m_shutdown;
        Close(true);
        if (shutdown && wxTheApp)
            wxTheApp->CallAfter(shutdown);
        return;
    }
    wxWindow* parent = GetParent();
    Close(true);
    ShowMessage(TranslateText("MSG_UPDATE_NOT_FOUND"), "Kestrovane", MB_OK, parent, 6);
}

void UpdateFrame::DeleteUpdateFile()
{
    for (const wxString& path : update::DeletePackages(update::PackageFolder()))
        wxLogDebug("Deleting old update file: %s", path);
}
