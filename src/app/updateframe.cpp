#include "app/updateframe.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/protocol/http.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <memory>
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

using kestro::widgets::BaseFont;
using kestro::widgets::TranslateText;

wxIMPLEMENT_CLASS(UpdateFrame, wxFrame);

wxBEGIN_EVENT_TABLE(UpdateFrame, wxFrame)
    EVT_BUTTON(UpdateFrame::ID_OK, UpdateFrame::OnRetry)
wxEND_EVENT_TABLE()

namespace {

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

// The path and query to request from the server.
wxString RequestPath(const wxURI& uri)
{
    wxString path = uri.GetPath();
    if (path.empty())
        path = "/";
    if (uri.HasQuery())
        path += "?" + uri.GetQuery();
    return path;
}

// A client connected to the URL's server (the URL's port, else 80); null when that fails.
std::unique_ptr<wxHTTP> ConnectTo(const wxURI& uri)
{
    if (uri.GetScheme().Lower() != "http" || uri.GetServer().empty())
        return nullptr;
    unsigned long port = 80;
    if (uri.HasPort() && (!uri.GetPort().ToULong(&port) || port == 0 || port > 65535))
        return nullptr;
    auto http = std::make_unique<wxHTTP>();
    http->SetTimeout(30);
    if (!http->Connect(uri.GetServer(), static_cast<unsigned short>(port)))
        return nullptr;
    return http;
}

// The installer script may run only as a regular file that others cannot change.
bool IsUsableScript(const wxString& path)
{
    struct stat st;
    return !path.empty() && stat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWOTH) == 0;
}

} // namespace

UpdateFrame::UpdateFrame() = default;

UpdateFrame::UpdateFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool UpdateFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
{
    // 1.
    SetFont(BaseFont(90));
    if (!wxFrame::Create(parent, id, title, pos, size, style, "frame"))
        return false;
    // 2.-4.
    CreateControls();
    CentreOnParent();
    LoadCaptions();
    // 5.
    if (auto* top = wxDynamicCast(parent, wxTopLevelWindow)) {
        const wxIconBundle& icons = top->GetIcons();
        wxIcon icon = icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE);
        if (!icon.IsOk())
            icon = icons.GetIcon(
                wxSize(wxSystemSettings::GetMetric(wxSYS_ICON_X), wxSystemSettings::GetMetric(wxSYS_ICON_Y)));
        if (icon.IsOk())
            m_icon->SetIcon(icon);
    }
    // 6.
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
    // No close while a download runs.
    if (m_okButton->IsEnabled() || !event.CanVeto())
        Destroy();
    else
        event.Veto();
}

void UpdateFrame::OnRetry(wxCommandEvent&)
{
    DownloadAndInstall();
}

void UpdateFrame::Download(const wxString& url, long size)
{
    // 1.
    m_urlText = url;
    m_url = wxURL(url);
    m_offeredSize = size;
    m_size = size > 0 && size <= update::kMaxPackageSize ? static_cast<uint32_t>(size) : 0;
    // 2.
    const long kilobytes = size > 0 ? size / 1024 : 0;
    const wxString text = g_stringTable ? g_stringTable->TranslateArgs("MSG_UPDATE_MINOR", wxString::Format("%ld", kilobytes))
                                        : TranslateText("MSG_UPDATE_MINOR");
    m_message->SetLabel(text);
    Layout();
    // 3.
    const wxString folder = update::PackageFolder();
    m_packageFile = folder.empty() ? wxFileName() : wxFileName(update::PackageFileName(folder, url));
    // 4.
    if (m_packageFile.IsOk() && wxFileName::Exists(m_packageFile.GetFullPath(), wxFILE_EXISTS_SYMLINK)) {
        wxLogDebug("Deleting old update file: %s", m_packageFile.GetFullPath());
        RemovePackage();
    }
    // 5.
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
    // 1.-2.
    const int result = StartDownload();
    if (result == RESULT_DESTROYED || !self)
        return;
    // 3.
    if (result == RESULT_OK) {
        std::vector<unsigned char> signature;
        const wxString path = m_packageFile.GetFullPath();
        const bool fetched = m_packageFile.FileExists() && FetchSignature(signature);
        if (!self)
            return;
        if (fetched && update::VerifyPackage(path, signature, PublicKey())) {
            wxMilliSleep(2000);
            // Installing ends the program: first let the current event handler unwind.
            CallAfter(&UpdateFrame::Install);
            return;
        }
        wxLogWarning("The update package '%s' failed its signature check and is not installed", m_urlText);
        RemovePackage();
    }
    // 4.
    ShowDownloadError(result);
}

bool UpdateFrame::FetchSignature(std::vector<unsigned char>& signature)
{
    const wxURI uri(update::SignatureUrl(m_urlText));
    std::unique_ptr<wxHTTP> http = ConnectTo(uri);
    if (!http)
        return false;
    std::unique_ptr<wxInputStream> stream(http->GetInputStream(RequestPath(uri)));
    if (!stream)
        return false;
    // A signature is 64 bytes; anything longer is refused.
    unsigned char buffer[1024];
    while (signature.size() <= 64 && stream->IsOk()) {
        stream->Read(buffer, sizeof buffer);
        signature.insert(signature.end(), buffer, buffer + stream->LastRead());
        if (stream->LastRead() == 0)
            break;
    }
    return signature.size() == 64;
}

int UpdateFrame::FinishDownload(int result)
{
    wxWeakRef<UpdateFrame> self(this);
    // 14.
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
    // 1.
    m_okButton->Disable();
    // 3.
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
    // 2., 5.
    const wxString path = m_packageFile.GetFullPath();
    const int fd = m_packageFile.IsOk() ? update::CreatePackageFile(path) : -1;
    if (fd < 0)
        return FinishDownload(RESULT_NO_FILE);
    wxFile file(fd);
    wxLogDebug("Downloading update '%s' to path '%s'", m_urlText, path);

    // 6.
    m_status->SetLabel(Choose("Connecting...", "Zoekt contact..."));
    std::unique_ptr<wxHTTP> http = ConnectTo(m_url);
    if (!http) {
        file.Close();
        RemovePackage();
        return FinishDownload(RESULT_NO_CONNECTION);
    }
    // 7.
    std::unique_ptr<wxInputStream> stream(http->GetInputStream(RequestPath(m_url)));
    if (!self)
        return RESULT_DESTROYED;
    wxLogDebug(wxTheApp && wxTheApp->IsMainLoopRunning() ? "Main loop is running. Ok to continue."
                                                         : "Main loop is NOT running. Possible problems.");
    if (!stream) {
        const wxProtocolError error = http->GetError();
        file.Close();
        RemovePackage();
        const bool unreachable = error == wxPROTO_CONNERR || error == wxPROTO_NETERR;
        return FinishDownload(unreachable ? RESULT_NO_CONNECTION : RESULT_WRONG_SIZE);
    }
    // 8.
    if (IsBeingDeleted()) {
        file.Close();
        RemovePackage();
        return RESULT_DESTROYED;
    }
    // 9.
    m_status->SetLabel(Choose("Downloading...", "Downloaden..."));
    std::vector<char> buffer(70001);
    uint32_t received = 0;
    uint32_t written = 0;
    const uint32_t size = m_size;
    // 10.
    do {
        const uint32_t remaining = size - received;
        const uint32_t chunk = update::ChunkSize(remaining);
        stream->Read(buffer.data(), chunk);
        const size_t n = stream->LastRead();
        if (!self)
            return RESULT_DESTROYED;
        if (stream->GetLastError() == wxSTREAM_READ_ERROR)
            wxLogDebug("Error reading, cause of READ_ERROR");
        else if (stream->GetLastError() == wxSTREAM_EOF)
            wxLogDebug("Error reading, cause of EOF");
        wxLogDebug("Read (%d) / (%d) ... %f%%", static_cast<int>(n), static_cast<int>(remaining),
                   received * 100.0 / size);
        if (n == 0)
            wxMilliSleep(1000);
        written += static_cast<uint32_t>(file.Write(buffer.data(), n));
        received += static_cast<uint32_t>(n);
        m_gauge->SetValue(static_cast<int>(std::min<uint64_t>(100, uint64_t(received) * 100 / size)));
        if (chunk < 70000) {
            wxYieldIfNeeded();
            if (!self)
                return RESULT_DESTROYED;
        }
    } while (received < size && stream->IsOk() && !IsBeingDeleted());

    // 11.
    int result = received == size && written == size ? RESULT_OK : RESULT_WRONG_SIZE;
    if (result != RESULT_OK)
        wxLogDebug("Error downloading, wrong size. Size read (%d) / written (%d) is not what is should be (%d), diff (%d)",
                   static_cast<int>(received), static_cast<int>(written), static_cast<int>(size),
                   static_cast<int>(size - received));
    // 12.
    stream.reset();
    http.reset();
    file.Close();
    if (result != RESULT_OK)
        RemovePackage();
    // 13.
    if (IsBeingDeleted())
        return RESULT_DESTROYED;
    return FinishDownload(result);
}

void UpdateFrame::ShowDownloadError(int result)
{
    // 1.
    m_okButton->Enable();
    m_okButton->Show();
    m_okButton->SetLabel(Choose("Retry", "Opnieuw"));
    // 2.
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
    if (result == RESULT_NO_KEY)
        m_message->SetLabel(Choose("The key set to check updates with is not usable, so this update cannot be "
                                   "verified and is not downloaded.",
                                   "De ingestelde sleutel om updates te controleren is onbruikbaar; deze update kan "
                                   "niet worden gecontroleerd en wordt niet gedownload."));
    else
        m_message->SetLabel(reason + TranslateText("MSG_UPDATE_FAILED"));
    // 3.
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
        wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS);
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
