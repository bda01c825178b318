/*
 * Downloads an update package in a small progress window, checks its signature and runs the
 * installer script. Download records the offer and starts DownloadAndInstall, which the retry
 * button calls again: StartDownload fetches the package into a file, FetchSignature the signature
 * into memory, and Install follows when the two match. Both fetches go through Transfer, which
 * follows redirections, and TransferOnce, which runs one download program per request and reads it
 * through pipes. The window keeps handling events meanwhile and can be destroyed midway, so weak
 * references and RESULT_DESTROYED tell callers when it must no longer be touched.
 */
#include "app/updateframe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include <wx/stdpaths.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/appmessage.h"
#include "app/updatepackage.h"
#include "app/webframe.h"
#include "platform/fetchresult.h"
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

wxBEGIN_EVENT_TABLE(UpdateFrame, wxFrame)
    EVT_BUTTON(UpdateFrame::ID_OK, UpdateFrame::OnRetry)
wxEND_EVENT_TABLE()

namespace {

// Texts without a string table key are given in both languages where they are used; without a
// string table the English one is shown.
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

// The download program the tests chose; empty for the one beside the program.
wxString& FetchProgramChoice()
{
    static wxString path;
    return path;
}

bool IsExecutableFile(const wxString& path)
{
    // stat follows symbolic links, so a link to an executable file passes. The S_ISREG test is
    // needed because a directory that may be searched also passes access with X_OK.
    struct stat st;
    return !path.empty() && stat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.fn_str(), X_OK) == 0;
}

// The download program to run: the chosen one, else the first found beside the program; empty
// when there is none.
wxString FetchProgram()
{
    if (!FetchProgramChoice().empty())
        return FetchProgramChoice();
    const wxString exeDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    for (const wxString& path : CompanionFilePaths(exeDir, fetch::kProgramFile))
        if (IsExecutableFile(path))
            return path;
    return wxString();
}

// One run of the download program, its output and error read through pipes; stopped and waited
// for however the transfer ends.
class FetchProcess
{
public:
    FetchProcess() = default;
    FetchProcess(const FetchProcess&) = delete;
    FetchProcess& operator=(const FetchProcess&) = delete;
    ~FetchProcess()
    {
        // Stop comes first and waits, so no process is left running or as a zombie when a transfer
        // is left early, for instance because the window is gone. After a normal end Wait has
        // already reset pid, and Stop does nothing.
        Stop();
        for (int fd : {out, err})
            if (fd >= 0)
                close(fd);
    }

    // Runs the program with these arguments (no shell reads them) and nothing else of this
    // program's open files; false when it could not be started.
    bool Start(const std::vector<std::string>& arguments)
    {
        // O_CLOEXEC keeps the pipe ends from leaking into other programs started meanwhile. The
        // copies made by adddup2 do not carry the flag, so the child keeps those.
        int outPipe[2] = {-1, -1};
        int errPipe[2] = {-1, -1};
        if (pipe2(outPipe, O_CLOEXEC) != 0)
            return false;
        if (pipe2(errPipe, O_CLOEXEC) != 0) {
            close(outPipe[0]);
            close(outPipe[1]);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        // These actions run in the child in the order they are added: the pipe ends are copied to
        // 1 and 2 before everything from 3 up is closed. The other way round there would be
        // nothing left to copy.
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // posix_spawn takes argv[0] as a path and does not search PATH, so arguments must not be
        // empty and must begin with the program's path. The pointers in argv point into arguments,
        // which has to live until the call returns.
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its write ends, even after a failure. While it held them open, read
        // would not report the end of the output and the loop in TransferOnce would not finish.
        close(outPipe[1]);
        close(errPipe[1]);
        out = outPipe[0];
        err = errPipe[0];
        // out and err are already set, so the destructor closes them after a failed start as well.
        // pid is reset because a failed posix_spawn leaves its value unspecified.
        if (failed != 0) {
            pid = -1;
            return false;
        }
        fcntl(out, F_SETFL, fcntl(out, F_GETFL) | O_NONBLOCK);
        fcntl(err, F_SETFL, fcntl(err, F_GETFL) | O_NONBLOCK);
        return true;
    }

    // The program's exit status once it has ended; -1 when it ended otherwise.
    int Wait()
    {
        int status = 0;
        pid_t done = -1;
        // A signal may interrupt waitpid before the program has ended, so EINTR repeats it.
        do
            done = waitpid(pid, &status, 0);
        while (done < 0 && errno == EINTR);
        // Once reaped, the process number may be given to another process, so it is forgotten at
        // once; Stop relies on that.
        pid = -1;
        return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Ends the program if it still runs.
    void Stop()
    {
        // kill with 0 or -1 would reach a whole group of processes or all that this user may
        // signal, so without a running program nothing is sent.
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        Wait();
    }

    int out = -1;
    int err = -1;

private:
    pid_t pid = -1;
};

// Reads what the descriptor holds now into add; false once it is at its end.
template <typename Add> bool ReadAvailable(int fd, Add&& add)
{
    char buffer[65536];
    for (;;) {
        // Goes on until the pipe is empty for now (true: come back later), or is at its end,
        // broken or refused by add (false: done with it). At the end read gives 0, which falls
        // through to the last return.
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            if (!add(buffer, static_cast<size_t>(n)))
                return false;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return true;
        return false;
    }
}

// The installer script may run only as a regular file that others cannot change.
bool IsUsableScript(const wxString& path)
{
    // The mode test looks at the write bit for others: 0755 passes, 0757 does not.
    struct stat st;
    return !path.empty() && stat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWOTH) == 0;
}

} // namespace

// The controls do not exist until Create has run, so after this constructor Create has to come
// before the other methods that use them.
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
        // An icon of exactly 32 by 32 is preferred, as m_icon is made that size; otherwise the
        // bundle is asked for the system's icon size. Without a top-level parent the picture stays
        // empty.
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

// The enabled button is the sign that no package download runs: StartDownload disables it and
// FinishDownload enables it. A close that cannot be vetoed, such as Close(true) from Install,
// destroys the window whatever the button's state.
void UpdateFrame::OnClose(wxCloseEvent& event)
{
    // A close while a download runs cancels it; the window goes once the transfer has stopped.
    if (m_okButton->IsEnabled() || !event.CanVeto()) {
        m_cancelled = true;
        Destroy();
        return;
    }
    // TransferOnce sees m_cancelled after its next yield and returns RESULT_DESTROYED;
    // StartDownload then removes the file and destroys the window. Destroying it here could pull
    // it from under those calls.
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
    // A size that is zero, negative or above the cap becomes 0, which StartDownload refuses before
    // it fetches anything; m_offeredSize keeps the original number for the log.
    m_size = size > 0 && size <= update::kMaxPackageSize ? static_cast<uint32_t>(size) : 0;
    // The offer's size in the message.
    const long kilobytes = size > 0 ? size / 1024 : 0;
    // The kilobytes are rounded down: 1500000 bytes are shown as 1464.
    const wxString text = g_stringTable
                              ? g_stringTable->TranslateArgs("MSG_UPDATE_MINOR", wxString::Format("%ld", kilobytes))
                              : TranslateText("MSG_UPDATE_MINOR");
    m_message->SetLabel(text);
    Layout();
    // A package of an earlier offer is removed first.
    const wxString folder = update::PackageFolder();
    m_packageFile = folder.empty() ? wxFileName() : wxFileName(update::PackageFileName(folder, url));
    // wxFILE_EXISTS_SYMLINK finds a link even when its target is missing, and unlink in
    // RemovePackage takes away the link itself, not its target. Without a package folder
    // m_packageFile is not OK, and StartDownload ends with RESULT_NO_FILE.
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
    // StartDownload handles events, so the window may be gone when it returns; the weak reference
    // is null then. Touching a member before testing it would read freed memory.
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
        // A signature that could not be fetched keeps its own reason; one that came but did not
        // fit becomes RESULT_BAD_SIGNATURE. The package has been removed in both cases, so a retry
        // downloads it anew.
        result = fetched == RESULT_OK ? RESULT_BAD_SIGNATURE : fetched;
    }
    ShowDownloadError(result);
}

void UpdateFrame::SetTimeLimits(long wholeMs, long stallSeconds)
{
    // The limits are static, so they hold for all windows and from the next request on; zero or a
    // negative value brings back the built-in limit.
    s_wholeMs = wholeMs > 0 ? wholeMs : kWholeDownloadMs;
    s_stallSeconds = stallSeconds > 0 ? stallSeconds : kStallSeconds;
}

long UpdateFrame::s_wholeMs = UpdateFrame::kWholeDownloadMs;
long UpdateFrame::s_stallSeconds = UpdateFrame::kStallSeconds;

int UpdateFrame::Transfer(const wxString& url, wxFile* file, std::vector<unsigned char>* memory, uint64_t limit,
                          bool showProgress)
{
    // Redirections are followed here, each checked before it is: on the offer's own host only, and
    // at most kMaxRedirections of them.
    std::string address(url.utf8_str());
    // One pass per request. next stays empty when the answer was no redirection, which ends the
    // loop. The count is tested after a request, so with a maximum of N there are up to N + 1
    // requests, and a redirection from the last one is refused.
    for (int redirections = 0;; ++redirections) {
        std::string next;
        bool allowed = false;
        const int result = TransferOnce(address, file, memory, limit, showProgress, next, allowed);
        if (result != RESULT_OK || next.empty())
            return result;
        if (redirections == kMaxRedirections) {
            wxLogWarning("Update download '%s' refused: more than %d redirections", m_urlText, kMaxRedirections);
            return RESULT_TOO_MANY_REDIRECTS;
        }
        if (!allowed) {
            wxLogWarning("Update download '%s' refused: a redirection to '%s' leaves the offer's own host", m_urlText,
                         wxString::FromUTF8(next.c_str()));
            return RESULT_REDIRECT_REFUSED;
        }
        address = next;
    }
}

int UpdateFrame::TransferOnce(const std::string& address, wxFile* file, std::vector<unsigned char>* memory,
                              uint64_t limit, bool showProgress, std::string& redirection, bool& redirectionAllowed)
{
    wxWeakRef<UpdateFrame> self(this);
    const wxString program = FetchProgram();
    if (program.empty()) {
        wxLogWarning("The download program %s was not found: the update cannot be downloaded", fetch::kProgramFile);
        return RESULT_NO_CONNECTION;
    }
    // The request goes to the download program; the body comes back through a pipe, never more
    // than limit bytes of it, and a redirection as the program judged it against the offer.
    FetchProcess process;
    // The program gets the address to fetch and, next to it, the offer's address, which stays the
    // same across redirections. So each hop is judged against the offer, not against the hop
    // before.
    const std::vector<std::string> arguments = {std::string(program.fn_str()),     address,
                                                std::string(m_urlText.utf8_str()), std::to_string(limit),
                                                std::to_string(s_wholeMs),         std::to_string(s_stallSeconds)};
    if (!process.Start(arguments)) {
        wxLogWarning("The download program %s could not be started", program);
        return RESULT_NO_CONNECTION;
    }
    uint64_t received = 0;
    uint64_t written = 0;
    bool tooLong = false;
    std::string errors;
    const auto takeBody = [&](const char* data, size_t n) {
        // received does not exceed limit, so the subtraction cannot wrap. With a limit of 1000 and
        // 900 received, a block of 100 is taken and one of 101 is refused whole, which ends the
        // loop below.
        if (n > limit - received) {
            tooLong = true; // more than can be right: nothing of it is kept
            return false;
        }
        received += n;
        if (file)
            written += file->Write(data, n);
        else if (memory)
            memory->insert(memory->end(), data, data + n), written += n;
        return true;
    };
    // Keeps the first 8192 bytes: with 8000 held, a block of 500 adds 192. It returns true even
    // when nothing is added, so the pipe goes on being emptied and the program cannot block on a
    // full one.
    const auto takeErrors = [&](const char* data, size_t n) {
        // A redirection's line is all that is read; the rest is cut.
        errors.append(data, std::min(n, static_cast<size_t>(8192) - std::min<size_t>(errors.size(), 8192)));
        return true;
    };
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        // poll skips a descriptor of -1, so a finished pipe drops out while the other is still
        // read. The limit of 50 ms keeps the window handling events when no data comes.
        pollfd fds[2] = {{outOpen ? process.out : -1, POLLIN, 0}, {errOpen ? process.err : -1, POLLIN, 0}};
        poll(fds, 2, 50);
        if (outOpen)
            outOpen = ReadAvailable(process.out, takeBody);
        if (tooLong)
            break;
        if (errOpen)
            errOpen = ReadAvailable(process.err, takeErrors);
        // 512000 of 2048000 bytes give 25. The product is made in 64 bits, and a size of 0 is kept
        // out of the division.
        if (showProgress && m_size > 0)
            m_gauge->SetValue(static_cast<int>(std::min<uint64_t>(100, received * 100 / m_size)));
        // The window stays responsive; closing it (or its parent) ends the transfer.
        wxYieldIfNeeded();
        // self has to be tested before m_cancelled, which is a member of the window. On both
        // returns the destructor of process ends the program.
        if (!self)
            return RESULT_DESTROYED;
        if (m_cancelled || IsBeingDeleted())
            return RESULT_DESTROYED;
    }
    // Both pipes are at their end: the program has ended, or is stopped when it sent too much.
    if (tooLong)
        process.Stop();
    // After Stop there is no process left to wait for, so the status is set here instead.
    const int status = tooLong ? fetch::kWrongSize : process.Wait();
    if (showProgress && m_size > 0)
        m_gauge->SetValue(static_cast<int>(std::min<uint64_t>(100, received * 100 / m_size)));
    wxLogDebug("Transfer of '%s': result %d, %llu bytes", wxString::FromUTF8(address.c_str()), status,
               static_cast<unsigned long long>(received));
    switch (status) {
    case fetch::kOk: {
        // A redirection arrives as a line on the error pipe, with the address after the first
        // space. Both kinds of line fill redirection, so that Transfer can log a refused address
        // too; kRedirectLine is the one that allows it.
        for (const wxString& line : wxSplit(wxString::FromUTF8(errors.c_str()), '\n', 0)) {
            if (line.StartsWith(fetch::kRedirectLine, nullptr) || line.StartsWith(fetch::kRefusedLine, nullptr)) {
                redirectionAllowed = line.StartsWith(fetch::kRedirectLine);
                redirection = std::string(line.AfterFirst(' ').utf8_str());
            }
        }
        m_received = received;
        m_written = written;
        return RESULT_OK;
    }
    case fetch::kTimedOut:
        return RESULT_TIMED_OUT;
    case fetch::kNoConnection:
        return RESULT_NO_CONNECTION;
    case fetch::kRefusedCertificate:
        wxLogWarning("Update download '%s' refused: the certificate of '%s' could not be verified", m_urlText,
                     wxString::FromUTF8(address.c_str()));
        return RESULT_BAD_CERTIFICATE;
    default:
        // An error status, a broken transfer, more bytes than offered, bytes the file did not take.
        return RESULT_WRONG_SIZE;
    }
}

void UpdateFrame::SetFetchProgram(const wxString& path)
{
    FetchProgramChoice() = path;
}

int UpdateFrame::FetchSignature(std::vector<unsigned char>& signature)
{
    // A signature is 64 bytes; anything longer is refused.
    const int result = Transfer(update::SignatureUrl(m_urlText), nullptr, &signature, 65, false);
    // The limit above is one byte more than a signature: 65 bytes get through Transfer and fail
    // the size test below with RESULT_BAD_SIGNATURE, while 66 already fail in Transfer with
    // RESULT_WRONG_SIZE.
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
    // From here a close destroys the window at once (OnClose), and that may happen in the yield
    // below; hence RESULT_DESTROYED in place of the result when the window is gone.
    m_okButton->Enable();
    wxYieldIfNeeded();
    return self ? result : RESULT_DESTROYED;
}

int UpdateFrame::StartDownload()
{
    wxWeakRef<UpdateFrame> self(this);
    m_cancelled = false;
    // Disabling the button before the first yield marks the download as running for OnClose and
    // keeps a click from starting a second one.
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
        // OnClose has hidden the window and vetoed the close; the window is destroyed here,
        // through CallAfter, once the calls on the stack have returned.
        if (self && m_cancelled && !IsBeingDeleted())
            CallAfter([this] { Destroy(); });
        return RESULT_DESTROYED;
    }
    // A download of another size than offered failed.
    if (result == RESULT_OK && !(m_received == m_size && m_written == m_size)) {
        // Transfer refuses more than m_size but accepts less: 990 bytes of an offered 1000 end up
        // here. m_written falls behind m_received when the file took less than came in.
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
    // These reasons go before the general failure text in the last branch below; results with a
    // message of their own do not use reason.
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
    else if (result == RESULT_REDIRECT_REFUSED)
        m_message->SetLabel(Choose("The update server sent the download on to another server. Kestrovane fetches an "
                                   "update only from the server that offered it, so the update has not been "
                                   "downloaded.",
                                   "De update server stuurde de download door naar een andere server. Kestrovane haalt "
                                   "een update alleen op bij de server die hem aanbood, dus de update is niet "
                                   "gedownload."));
    else if (result == RESULT_TOO_MANY_REDIRECTS)
        m_message->SetLabel(wxString::Format(Choose("The update server sent the download on more than %d times. "
                                                    "Kestrovane did not follow it further, so the update has not "
                                                    "been downloaded.",
                                                    "De update server stuurde de download vaker dan %d keer door. "
                                                    "Kestrovane is hem niet verder gevolgd, dus de update is niet "
                                                    "gedownload."),
                                             kMaxRedirections));
    else if (result == RESULT_BAD_CERTIFICATE)
        m_message->SetLabel(Choose("The update server's certificate was refused: it could not be verified as the "
                                   "certificate of that server. Nothing has been downloaded from it.",
                                   "Het certificaat van de update server is geweigerd: het kon niet worden bevestigd "
                                   "als het certificaat van die server. Er is niets van gedownload."));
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
        // argv borrows its pointers from buffers, so buffers must stay alive until wxExecute
        // returns; the null pointer ends the list.
        std::vector<wxCharBuffer> buffers;
        std::vector<const char*> argv;
        for (const wxString& argument : arguments)
            buffers.push_back(argument.fn_str());
        for (const wxCharBuffer& buffer : buffers)
            argv.push_back(buffer.data());
        argv.push_back(nullptr);
        // Waits for the script without handling events, so a click cannot close this window
        // meanwhile. The result is the script's exit code, or -1 when it could not be started; 0
        // alone counts as installed.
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
        // Copied first, because Close(true) destroys the window that holds it. For the same reason
        // it is queued on the application object, not on this window.
        std::function<void()> shutdown = m_shutdown;
        Close(true);
        if (shutdown && wxTheApp)
            wxTheApp->CallAfter(shutdown);
        return;
    }
    // Taken before the close, as the message below still needs it when this window is on its way
    // out.
    wxWindow* parent = GetParent();
    Close(true);
    ShowMessage(TranslateText("MSG_UPDATE_NOT_FOUND"), "Kestrovane", MB_OK, parent, 6);
}

void UpdateFrame::DeleteUpdateFile()
{
    // The removal is left to DeletePackages; the loop logs the paths it returns.
    for (const wxString& path : update::DeletePackages(update::PackageFolder()))
        wxLogDebug("Deleting old update file: %s", path);
}
