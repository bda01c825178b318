// The update window: a signed package is fetched, checked and handed to the installer script; every
// failure says why, offers Retry and leaves no package behind.
#include <gtest/gtest.h>

#include <sodium.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <poll.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "httpstub.h"
#include "app/appicons.h"
#include "app/updateframe.h"
#include "app/updatepackage.h"
#include "platform/installfolder.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "widgets/messagedialog.h"
#include "support/guitest.h"
#include "support/settingsenv.h"

using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;
using kestro::test::ScopedConfig;
using kestro::test::ScopedLanguage;
using kestro::test::TempFolder;

namespace {

// Reads in binary so that the bytes come back unchanged. A file that cannot be opened gives an
// empty string instead of an error, so a missing file shows up in the comparison of sizes or
// contents.
std::string ReadFile(const wxString& path)
{
    std::ifstream in(std::string(path.fn_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UpdateWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // sodium_init returns 0 the first time, 1 when the library is ready already and -1 on
        // failure. Several tests can run in one process, so 1 must pass too.
        ASSERT_GE(sodium_init(), 0);
        // A throwaway key pair for this run only.
        crypto_sign_keypair(m_publicKey, m_secretKey);
        // Two hex digits a byte and the closing zero: a public key of 32 bytes needs 65
        // characters.
        char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
        sodium_bin2hex(hex, sizeof hex, m_publicKey, sizeof m_publicKey);
        SetKey(hex);

        // Moves the cache into a temporary folder, so that the packages of a test stay out of the
        // user's own cache. The old value is kept, with a flag for whether there was one, for
        // TearDown to put back.
        m_hadCache = wxGetEnv("XDG_CACHE_HOME", &m_oldCache);
        wxSetEnv("XDG_CACHE_HOME", cache.File("cache"));
        // The stand-in installer only writes down its arguments.
        script = folder.File("Update.sh");
        argumentsFile = folder.File("arguments.txt");
        wxFFile out(script, "w");
        // The quoted "$@" keeps an argument with spaces whole, and printf writes one argument a
        // line, so the file shows both the number and the order of the arguments. The doubled
        // backslash leaves \n for printf to turn into a line end.
        out.Write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argumentsFile + "'\n");
        out.Close();

        parent = new wxFrame(nullptr, wxID_ANY, "Main");
        parent->SetIcons(MakeWindowIcons());
        parent->Show();
        // The program is set on the class and not on one window, so it stays in force after a
        // window has gone. That is why it is set for each test here and changed again in TearDown.
        UpdateFrame::SetFetchProgram(KESTRO_FETCH_PROGRAM);
    }
    void TearDown() override
    {
        UpdateFrame::SetFetchProgram(wxString());
        // TearDown also runs when the assertion in SetUp has failed, and then there is no parent
        // yet.
        if (parent)
            parent->Destroy();
        // Destroying a top-level window is put off until the event loop runs. Pumping here lets it
        // happen while the test's cache folder is still the one in force.
        Pump(50);
        // A variable that was not set before is removed again, because set to nothing is not the
        // same as not set.
        m_hadCache ? wxSetEnv("XDG_CACHE_HOME", m_oldCache) : wxUnsetEnv("XDG_CACHE_HOME");
    }

    void SetKey(const wxString& key) { config->GetFileConfig()->Write("/Preferences/UpdatePublicKey", key); }
    wxString Key() const { return config->GetFileConfig()->Read("/Preferences/UpdatePublicKey", wxString()); }

    // Makes a detached signature: the 64 raw bytes alone, without the content. They may contain
    // zeros, so the string is built with an explicit length. Tests serve the result under the
    // package's path with .sig added.
    std::string Sign(const std::string& content) const
    {
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                             m_secretKey);
        return std::string(reinterpret_cast<char*>(signature), sizeof signature);
    }

    // The window is not owned by the fixture: it goes when it is closed or when the installation
    // is done, and the tests follow it with a weak reference. Its shutdown handler writes to the
    // fixture, so a test waits for the window to go before it ends.
    UpdateFrame* Open()
    {
        auto* frame = new UpdateFrame(
            parent, UpdateFrame::ID_UPDATEFRAME, "Kestrovane Auto Update", wxDefaultPosition, wxSize(500, 400),
            wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW);
        frame->SetInstallerScript(script);
        frame->SetShutdownHandler([this] { ++shutdowns; });
        frame->Show();
        return frame;
    }

    ScopedConfig config;
    ScopedLanguage english{1};
    TempFolder folder;
    TempFolder cache;
    apptest::HttpStub server;
    wxString script;
    wxString argumentsFile;
    wxFrame* parent = nullptr;
    // Raised by the handler that Open installs in place of a real shutdown. 0 means that the
    // program would have kept running.
    int shutdowns = 0;

private:
    // Filled by SetUp. The public half reaches the window as hex through the settings, while the
    // secret half stays here for Sign.
    unsigned char m_publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char m_secretKey[crypto_sign_SECRETKEYBYTES];
    wxString m_oldCache;
    bool m_hadCache = false;
};

// Follows the successful path to its end. Download returns with the package and its signature
// already fetched and checked, so the texts and the file can be tested at once; the installer and
// the shutdown come later from the event loop.
TEST_F(UpdateWindow, InstallsASignedPackageWithTheArgumentsAsGivenAndShutsDown)
{
    std::string package(100000, '\0');
    // 7 and 256 have no common factor, so the pattern goes through all 256 byte values, zeros and
    // line ends included; i = 37 gives 259, which is stored as 3. A transfer that treated the
    // package as text would spoil it.
    for (size_t i = 0; i < package.size(); ++i)
        package[i] = static_cast<char>(i * 7);
    // The URL's port (not 80) and query are used.
    server.Serve("/files/update.tar?v=2", package);
    // The suffix belongs to the path and not to the end of the address: update.tar?v=2 becomes
    // update.tar.sig?v=2.
    server.Serve("/files/update.tar.sig?v=2", Sign(package));

    UpdateFrame* frame = Open();
    wxWeakRef<UpdateFrame> alive(frame);
    frame->Download(server.Base() + "/files/update.tar?v=2", static_cast<long>(package.size()));
    // Taken while the window exists, since the arguments are compared after it has gone.
    const wxString path = frame->GetPackagePath();
    EXPECT_EQ(path, cache.File("cache/kestrovane/update/KestrovaneUpdate.tar"));
    EXPECT_EQ(frame->GetStatusText(), "Ready! One moment please.");
    EXPECT_EQ(frame->GetGauge()->GetValue(), 100);
    EXPECT_EQ(frame->GetMessageText(), english.Table().TranslateArgs("MSG_UPDATE_MINOR", "97"));
    EXPECT_EQ(ReadFile(path).size(), package.size());

    // Installing waits until this call has returned to the event loop.
    EXPECT_FALSE(wxFileExists(argumentsFile));
    // Waits for both events, the call of the shutdown handler and the end of the window. After
    // this line the frame pointer must not be used.
    ASSERT_TRUE(PumpUntil([&] { return shutdowns == 1 && !alive; }, 5000));
    const std::string arguments = ReadFile(argumentsFile);
    // Two lines are expected, the package path and then the installation folder, each ended by the
    // script's printf.
    EXPECT_EQ(arguments, std::string((path + "\n").utf8_str()) + std::string(InstallationFolder().utf8_str()) + "\n");
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"GET /files/update.tar?v=2 HTTP/1.1",
                                                           "GET /files/update.tar.sig?v=2 HTTP/1.1"}));
}

// Runs one table of failures through the same steps: set the key, download, check the texts, press
// Retry, close. No case may reach the installer or the shutdown handler, which is checked once
// after the loop.
TEST_F(UpdateWindow, AFailedDownloadSaysWhyOffersRetryAndLeavesNoPackage)
{
    const std::string package(5000, 'p');
    const std::string failed(english.Text("MSG_UPDATE_FAILED").utf8_str());
    // A port nothing listens on.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one and getsockname tells which. Closing
    // the socket without ever listening leaves a port where a connection is refused.
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    close(listener);

    server.Serve("/good.tar", package);
    server.Serve("/good.tar.sig", Sign(package));
    server.Serve("/forged.tar", package);
    // The right key, but over content one byte longer. The signature has the proper length and
    // form, so nothing but the verification itself can refuse it.
    server.Serve("/forged.tar.sig", Sign(package + "x"));
    // The shortened package is signed correctly, so the missing 1000 bytes are the one reason to
    // refuse it.
    server.Serve("/short.tar", package.substr(0, 4000));
    server.Serve("/short.tar.sig", Sign(package.substr(0, 4000)));
    server.Serve("/refused.tar", "gone", 500);

    struct Case {
        const char* name;
        std::string url;
        long size;
        const char* key; // null: the fixture's key
        std::string message;
        // Requests that one attempt makes to the stub: 2 when the package and the signature are
        // both fetched, 1 when the package is refused before its signature is asked for, 0 when
        // nothing reaches this server.
        size_t requests;
    };
    // A package that does not match its signature is named as such, not blamed on other software.
    const std::string mismatch = "The downloaded update does not match its signature: it is not the update that was "
                                 "published. It has been deleted and is not installed.";
    // The package of 5000 bytes offered as 4999 fails after one request, and offered as 0 or -5 it
    // fails before any. With the right size and a wrong key it takes both requests, because the
    // signature is needed to find out.
    const Case cases[] = {
        {"bad signature", server.Base() + "/forged.tar", 5000, nullptr, mismatch, 2},
        {"signature of another key", server.Base() + "/good.tar", 5000,
         "0000000000000000000000000000000000000000000000000000000000000000", mismatch, 2},
        {"fewer bytes than offered", server.Base() + "/short.tar", 5000, nullptr,
         "Update file has wrong filesize.\n" + failed, 1},
        {"more bytes than offered", server.Base() + "/good.tar", 4999, nullptr,
         "Update file has wrong filesize.\n" + failed, 1},
        {"error status", server.Base() + "/refused.tar", 5000, nullptr, "Update file has wrong filesize.\n" + failed,
         1},
        {"size 0", server.Base() + "/good.tar", 0, nullptr, "Update file has wrong filesize.\n" + failed, 0},
        {"negative size", server.Base() + "/good.tar", -5, nullptr, "Update file has wrong filesize.\n" + failed, 0},
        {"unreachable server", closedPort + "/good.tar", 5000, nullptr,
         "Can't connect to the update server.\n" + failed, 0},
        // Without a setting the release key checks the package, and this one is not signed with it.
        {"no key set", server.Base() + "/good.tar", 5000, "", mismatch, 2},
        {"unusable key set", server.Base() + "/good.tar", 5000, "not-a-key",
         "The key set to check updates with is not usable, so this update cannot be verified and is not downloaded.",
         0},
    };
    // Read before the loop, because the cases overwrite the setting. A case with a null key puts
    // this one back, so an earlier case's key does not carry over.
    const wxString key = Key();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetKey(c.key ? wxString(c.key) : key);
        // The stub keeps its list for the whole test, so a case counts from where the previous one
        // ended.
        const size_t before = server.Requests().size();
        UpdateFrame* frame = Open();
        wxWeakRef<UpdateFrame> alive(frame);
        frame->Download(c.url, c.size);
        // A failure must leave the window open. The lines below use the pointer, so the test stops
        // here if it has gone.
        ASSERT_TRUE(alive);
        EXPECT_EQ(std::string(frame->GetMessageText().utf8_str()), c.message);
        EXPECT_EQ(frame->GetStatusText(), "Error!");
        EXPECT_EQ(frame->GetOKButton()->GetLabel(), "Retry");
        EXPECT_TRUE(frame->GetOKButton()->IsEnabled());
        EXPECT_FALSE(wxFileName::Exists(frame->GetPackagePath(), wxFILE_EXISTS_SYMLINK));
        EXPECT_EQ(server.Requests().size() - before, c.requests);
        if (std::string(c.name) == "fewer bytes than offered")
            kestro::test::SaveScreenshot(frame, "update_window");
        // Retry fails the same way; then the window may be closed.
        wxCommandEvent retry(wxEVT_BUTTON, UpdateFrame::ID_OK);
        retry.SetEventObject(frame->GetOKButton());
        // The handler runs inside this call and repeats the whole download before it returns, so
        // the results can be checked on the next lines without pumping events.
        frame->GetOKButton()->GetEventHandler()->ProcessEvent(retry);
        EXPECT_EQ(std::string(frame->GetMessageText().utf8_str()), c.message);
        // Counted from the start of the case, both attempts together: 2 requests become 4, and 0
        // stays 0.
        EXPECT_EQ(server.Requests().size() - before, 2 * c.requests);
        frame->Close();
        // The cases share one package path, so the old window must be gone before the next one
        // opens.
        EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));
    }
    // Installing is started from the event loop. What is still queued is run first, or an
    // installation started in error would come after the checks.
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_FALSE(wxFileExists(argumentsFile));
    EXPECT_EQ(shutdowns, 0);
    wxArrayString left;
    // Looks at the whole folder and not just at the package's name, so a partial file under
    // another name is found too.
    wxDir::GetAllFiles(cache.File("cache/kestrovane/update"), &left);
    EXPECT_TRUE(left.empty());
}

// A server that sends a byte now and then: the whole download has a deadline, and closing the
// window while it runs stops it and removes the window.
class TrickleServer
{
public:
    TrickleServer()
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 4);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, once the listener and the port are set, because the loop uses the
        // listener. A client that connects before the thread runs waits in the listen queue.
        thread = std::thread([this] {
            while (!stop) {
                pollfd p{listener, POLLIN, 0};
                // Waits 50 ms at a time instead of blocking in accept, so that the loop sees the
                // stop flag and the destructor's join can return.
                if (poll(&p, 1, 50) <= 0)
                    continue;
                const int client = accept(listener, nullptr, nullptr);
                // Promises 5000 bytes, but the loop below sends at most 200, one every 400 ms.
                // That is 80 seconds of steady progress without a complete body, so the client has
                // to end the transfer itself.
                const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n";
                send(client, head.data(), head.size(), MSG_NOSIGNAL);
                for (int i = 0; i < 200 && !stop; ++i) {
                    // When the client has gone, MSG_NOSIGNAL makes send return an error instead of
                    // raising SIGPIPE, which would end the test program. The error ends the loop
                    // and frees the server for the next client.
                    if (send(client, "x", 1, MSG_NOSIGNAL) <= 0)
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(400));
                }
                close(client);
            }
        });
    }
    ~TrickleServer()
    {
        // The order matters: the flag lets the loop end, join waits for it, and the listener is
        // closed after that, so the thread does not poll a closed descriptor. Joining can take
        // about 400 ms while a byte is being paced.
        stop = true;
        thread.join();
        close(listener);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    int listener = -1;
    int port = 0;
    // Set by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stop{false};
    std::thread thread;
};

// The requests are made by the download program beside the program: without it nothing is fetched,
// and a program that dies after sending the whole body has not delivered the package.
TEST_F(UpdateWindow, AMissingOrFailingDownloadProgramFailsTheDownload)
{
    const std::string package(5000, 'd');
    server.Serve("/update.tar", package);
    server.Serve("/update.tar.sig", Sign(package));
    const std::string failed(english.Text("MSG_UPDATE_FAILED").utf8_str());
    const wxString dying = folder.File("dying-fetch");
    wxFFile out(dying, "w");
    // Writes the full 5000 bytes to its output and then kills its own shell. The size is right, so
    // the program's abnormal end is all that tells this from a complete download.
    out.Write("#!/bin/sh\nhead -c 5000 /dev/zero\nkill -9 $$\n");
    out.Close();
    // Without the execute permission the script could not be started, and the case would test a
    // program that does not run instead of one that dies.
    chmod(dying.fn_str(), 0755);
    const struct {
        const char* name;
        wxString program;
        std::string message;
    } cases[] = {
        {"no program", folder.File("missing-fetch"), "Can't connect to the update server.\n" + failed},
        {"not a program", script + ".none", "Can't connect to the update server.\n" + failed},
        {"killed after the body", dying, "Update file has wrong filesize.\n" + failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateFrame::SetFetchProgram(c.program);
        const size_t before = server.Requests().size();
        UpdateFrame* frame = Open();
        wxWeakRef<UpdateFrame> alive(frame);
        frame->Download(server.Base() + "/update.tar", static_cast<long>(package.size()));
        ASSERT_TRUE(alive);
        EXPECT_EQ(std::string(frame->GetMessageText().utf8_str()), c.message);
        EXPECT_FALSE(wxFileName::Exists(frame->GetPackagePath(), wxFILE_EXISTS_SYMLINK));
        // The stub has a good package and signature ready, yet sees no request: the window does
        // not fall back on fetching the file by itself.
        EXPECT_EQ(server.Requests().size(), before);
        EXPECT_EQ(shutdowns, 0);
        frame->Close();
        EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));
    }
}

// Two downloads from the same slow server, ended in different ways: the first by the time limit
// with the window still open, the second by closing the window.
TEST_F(UpdateWindow, ASlowServerMeetsTheDeadlineAndClosingStopsTheDownload)
{
    TrickleServer slow;
    // The first limit is low, so that the deadline ends this download long before the server's 80
    // seconds are over.
    UpdateFrame::SetTimeLimits(1500, 60);
    UpdateFrame* frame = Open();
    wxWeakRef<UpdateFrame> alive(frame);
    wxStopWatch watch;
    frame->Download(slow.Base() + "/slow.tar", 5000);
    EXPECT_LT(watch.Time(), 10000);
    EXPECT_EQ(std::string(frame->GetMessageText().utf8_str()),
              "The update server did not deliver the file in time.\n" +
                  std::string(english.Text("MSG_UPDATE_FAILED").utf8_str()));
    EXPECT_FALSE(wxFileName::Exists(frame->GetPackagePath(), wxFILE_EXISTS_SYMLINK));
    frame->Close();
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));

    // Closed while the bytes trickle in: the transfer stops and the window goes.
    UpdateFrame::SetTimeLimits(60000, 60);
    frame = Open();
    alive = frame;
    // Queued before the download starts and run by the event loop. It takes effect during the
    // transfer only because Download goes on handling events while it waits. From here on the
    // window is followed through the weak reference and the pointer is not used after Download.
    frame->CallAfter([frame] { frame->Close(); });
    watch.Start();
    frame->Download(slow.Base() + "/slow.tar", 5000);
    EXPECT_LT(watch.Time(), 5000);
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 3000));
    // The limits belong to the class and outlive this test, so those set above are not left for
    // later ones.
    UpdateFrame::SetTimeLimits(0, 0);
}

// https addresses are fetched over TLS (the toolkit's own client spoke plain HTTP only).
TEST_F(UpdateWindow, AnHttpsAddressIsFetchedOverTls)
{
    UpdateFrame* frame = Open();
    wxWeakRef<UpdateFrame> alive(frame);
    // The stub speaks plain HTTP: the handshake reaches it and fails.
    frame->Download("https://127.0.0.1:" + std::to_string(server.Port()) + "/update.tar", 5000);
    // Must stop the test when it fails, because the next line reads the last entry of the list.
    ASSERT_FALSE(server.Requests().empty());
    // A TLS connection opens with a handshake record, whose first byte is 0x16. A plain request
    // would begin with the G of GET.
    EXPECT_EQ(server.Requests().back()[0], '\x16') << "not a TLS handshake: " << server.Requests().back();
    EXPECT_EQ(std::string(frame->GetMessageText().utf8_str()),
              "Can't connect to the update server.\n" + std::string(english.Text("MSG_UPDATE_FAILED").utf8_str()));
    frame->Close();
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));
}

// A TLS server whose certificate cannot be verified (made for this test, signed by itself): the
// download is refused and the member told that the certificate was refused, not that other software
// got in the way.
TEST_F(UpdateWindow, ARefusedCertificateIsReportedAsSuch)
{
    const std::string key(folder.File("key.pem").fn_str()), certificate(folder.File("certificate.pem").fn_str());
    // The certificate is signed by itself, so no known authority vouches for it. The key has no
    // passphrase, so the server can start unattended, and the single quotes keep paths with spaces
    // whole.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout '" + key +
                             "' -out '" + certificate + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
    // A free port, then a TLS server on it.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 finds a free port, which is released again for the TLS server to take. The
    // address variable keeps the port and is used again by the connection check below.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    close(probe);
    const pid_t tls = fork();
    ASSERT_GE(tls, 0);
    if (tls == 0) {
        // Input and output go to /dev/null, so the server does not read the terminal or write into
        // the test's output.
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0), dup2(null, 1), dup2(null, 2);
        const std::string accept = "127.0.0.1:" + std::to_string(port);
        execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", certificate.c_str(), "-key",
               key.c_str(), "-www", "-quiet", static_cast<char*>(nullptr));
        // Reached only when openssl could not be started. _exit leaves out the exit handlers and
        // buffered output that the child copied from the test program, which must not run twice.
        _exit(127);
    }
    // True once a connection is accepted. A new socket is made for each try, since one whose
    // connect has failed is not reliably usable again.
    const auto listening = [&] {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        const bool connected = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(s);
        return connected;
    };
    // The result is kept and not asserted here: a failed assertion would leave the test at once
    // with the server still running. It is asserted after the child has been stopped and waited
    // for.
    const bool up = PumpUntil(listening, 10000);
    if (up) {
        UpdateFrame* frame = Open();
        wxWeakRef<UpdateFrame> alive(frame);
        frame->Download("https://127.0.0.1:" + std::to_string(port) + "/update.tar", 5000);
        EXPECT_EQ(std::string(frame->GetMessageText().utf8_str()),
                  "The update server's certificate was refused: it could not be verified as the certificate of that "
                  "server. Nothing has been downloaded from it.");
        EXPECT_FALSE(wxFileName::Exists(frame->GetPackagePath(), wxFILE_EXISTS_SYMLINK));
        frame->Close();
        EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));
    }
    kill(tls, SIGTERM);
    waitpid(tls, nullptr, 0);
    ASSERT_TRUE(up) << "the TLS server did not start";
}

// Redirects stay on the offer's own host (where http may move to https), and only a few times;
// what they lead to is checked as any package is. A refused one is reported as what it is.
TEST_F(UpdateWindow, RedirectsStayOnTheOffersOwnHost)
{
    const std::string package(4000, 'r');
    const std::string elsewhere = "The update server sent the download on to another server. Kestrovane fetches an "
                                  "update only from the server that offered it, so the update has not been downloaded.";
    const std::string noConnection =
        "Can't connect to the update server.\n" + std::string(english.Text("MSG_UPDATE_FAILED").utf8_str());
    apptest::HttpStub other; // the same host on another port
    const std::string otherPort = std::to_string(other.Port());
    server.Serve("/files/update.tar", package);
    server.Serve("/files/update.tar.sig", Sign(package));
    // One redirect gives a path alone and the next a full address, so both forms are followed in
    // the successful download at the end.
    server.Redirect("/moved.tar", "/files/update.tar");
    server.Redirect("/moved.tar.sig", server.Base() + "/files/update.tar.sig");
    // The other server has a good package with a good signature. If a redirect to it were
    // followed, the download would succeed, so the refusal must come from the redirect rule.
    other.Serve("/update.tar", package);
    other.Serve("/update.tar.sig", Sign(package));
    server.Redirect("/elsewhere.tar", other.Base() + "/update.tar");
    // Another host name, though the same machine.
    server.Redirect("/otherhost.tar", "https://localhost:" + otherPort + "/update.tar");
    // Scheme and port are those of the offer and the package is the good one; the host name alone
    // differs. Hosts are thus compared by name and not by the machine they lead to.
    server.Redirect("/otherhostplain.tar", "http://localhost:" + std::to_string(server.Port()) + "/files/update.tar");
    server.Redirect("/secure.tar", "https://127.0.0.1:" + otherPort + "/update.tar");
    // Five redirects in a row, hop1 to hop2 and on to hop6. With three allowed, hop4 is still
    // requested but its own redirect is not followed, which gives the four requests expected
    // below.
    for (int i = 1; i <= 5; ++i)
        server.Redirect("/hop" + std::to_string(i) + ".tar", "/hop" + std::to_string(i + 1) + ".tar");
    // The end of the chain holds a good package, and the signature waits under the first address,
    // so the number of hops is the one thing wrong with this offer.
    server.Serve("/hop6.tar", package);
    server.Serve("/hop1.tar.sig", Sign(package));

    const struct {
        const char* name;
        const char* path;
        std::vector<std::string> requests; // of the offer's server
        size_t elsewhere;                  // requests that reached the other port
        std::string message;
    } refused[] = {
        {"plain http to another port", "/elsewhere.tar", {"GET /elsewhere.tar HTTP/1.1"}, 0, elsewhere},
        {"https to another host", "/otherhost.tar", {"GET /otherhost.tar HTTP/1.1"}, 0, elsewhere},
        {"http to another host name", "/otherhostplain.tar", {"GET /otherhostplain.tar HTTP/1.1"}, 0, elsewhere},
        // Followed: https on the offer's own host; the stub speaks no TLS, so the handshake fails there.
        {"https on the offer's own host", "/secure.tar", {"GET /secure.tar HTTP/1.1"}, 1, noConnection},
        {"too many hops",
         "/hop1.tar",
         {"GET /hop1.tar HTTP/1.1", "GET /hop2.tar HTTP/1.1", "GET /hop3.tar HTTP/1.1", "GET /hop4.tar HTTP/1.1"},
         0,
         "The update server sent the download on more than 3 times. Kestrovane did not follow it further, so the "
         "update has not been downloaded."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const size_t before = server.Requests().size();
        const size_t elsewhereBefore = other.Requests().size();
        UpdateFrame* frame = Open();
        wxWeakRef<UpdateFrame> alive(frame);
        frame->Download(server.Base() + c.path, static_cast<long>(package.size()));
        ASSERT_TRUE(alive);
        EXPECT_EQ(std::string(frame->GetMessageText().utf8_str()), c.message);
        EXPECT_FALSE(wxFileName::Exists(frame->GetPackagePath(), wxFILE_EXISTS_SYMLINK));
        // One copy of the list, so that both iterators below belong to the same vector. The part
        // from the earlier count to the end is what this case requested.
        const std::vector<std::string> all = server.Requests();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.requests);
        ASSERT_EQ(other.Requests().size() - elsewhereBefore, c.elsewhere);
        // The https address was tried: a TLS handshake reached it.
        if (c.elsewhere > 0) {
            EXPECT_EQ(other.Requests().back()[0], '\x16');
        }
        frame->Close();
        EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));
    }

    // Within the offer's own address the package and its signature are fetched where they moved.
    const size_t before = server.Requests().size();
    UpdateFrame* frame = Open();
    wxWeakRef<UpdateFrame> alive(frame);
    frame->Download(server.Base() + "/moved.tar", static_cast<long>(package.size()));
    EXPECT_EQ(frame->GetStatusText(), "Ready! One moment please.");
    ASSERT_TRUE(PumpUntil([&] { return shutdowns == 1 && !alive; }, 5000));
    const std::vector<std::string> all = server.Requests();
    // The signature's address is made from the offered one, moved.tar.sig, and not from the place
    // the package was found, so it goes through a redirect of its own.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              (std::vector<std::string>{"GET /moved.tar HTTP/1.1", "GET /files/update.tar HTTP/1.1",
                                        "GET /moved.tar.sig HTTP/1.1", "GET /files/update.tar.sig HTTP/1.1"}));
}

// A server that sends more bytes than were offered, without saying how many, and then keeps the
// connection open for a while.
class OversizedServer
{
public:
    explicit OversizedServer(size_t bytes) : body(bytes, 'o')
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 4);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] {
            while (!stop) {
                pollfd p{listener, POLLIN, 0};
                if (poll(&p, 1, 50) <= 0)
                    continue;
                const int client = accept(listener, nullptr, nullptr);
                ++connections;
                std::string request;
                char buffer[1024];
                // The request may arrive in several pieces, so reading goes on to the blank line
                // that ends the headers, or until the client closes.
                while (request.find("\r\n\r\n") == std::string::npos) {
                    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                    if (n <= 0)
                        break;
                    request.append(buffer, static_cast<size_t>(n));
                }
                // Without a Content-Length the body ends when the connection closes. The client
                // cannot learn the size from the headers and has to count what it receives.
                const std::string reply = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
                send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
                // Waits until the client gives up, at most 3 s.
                for (int i = 0; i < 60 && !stop; ++i) {
                    pollfd c{client, POLLIN, 0};
                    // A readable socket from which nothing can be read means that the client has
                    // closed its side; the server then stops waiting early.
                    if (poll(&c, 1, 50) > 0 && recv(client, buffer, sizeof buffer, 0) <= 0)
                        break;
                }
                close(client);
            }
        });
    }
    ~OversizedServer()
    {
        // Stop, then join, then close, so that the thread has finished with the listener before it
        // is closed.
        stop = true;
        thread.join();
        close(listener);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Counted by the server's thread and read by the test. A reply ends its connection, so a
    // request for the signature would show as a second one.
    std::atomic<int> connections{0};

private:
    std::string body;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// The download stops at the offered size: the cache never holds more, and a longer body is refused
// before its signature is fetched.
TEST_F(UpdateWindow, NoMoreThanTheOfferedSizeReachesTheCache)
{
    // One byte more than the 5000 offered, the smallest excess, so a limit that is off by one is
    // noticed.
    OversizedServer oversized(5001);
    UpdateFrame* frame = Open();
    wxWeakRef<UpdateFrame> alive(frame);
    // The package file is watched while the download runs.
    long long largest = -1;
    wxTimer watch;
    // The ticks arrive while Download handles events, and the largest size seen is kept; -1 means
    // that no tick has found the file yet. The handler uses the frame, so the timer is stopped
    // before the window is closed.
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        struct stat st;
        if (stat(frame->GetPackagePath().fn_str(), &st) == 0)
            largest = std::max<long long>(largest, st.st_size);
    });
    watch.Start(5);
    frame->Download(oversized.Base() + "/update.tar", 5000);
    watch.Stop();
    EXPECT_LE(largest, 5000);
    EXPECT_EQ(std::string(frame->GetMessageText().utf8_str()),
              "Update file has wrong filesize.\n" + std::string(english.Text("MSG_UPDATE_FAILED").utf8_str()));
    EXPECT_FALSE(wxFileName::Exists(frame->GetPackagePath(), wxFILE_EXISTS_SYMLINK));
    EXPECT_EQ(oversized.connections, 1); // no signature asked for
    frame->Close();
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));
}

// An installer that fails leaves the program running and says so.
TEST_F(UpdateWindow, AFailingInstallerIsReportedAndTheProgramKeepsRunning)
{
    const std::string package(3000, 'q');
    server.Serve("/bad-installer.tar", package);
    server.Serve("/bad-installer.tar.sig", Sign(package));
    {
        // Replaces the fixture's script before Open hands over its path. The braces close the
        // file, so the new text is on disk by the time the installer is started.
        wxFFile out(script, "w");
        out.Write("#!/bin/sh\nexit 3\n");
    }
    UpdateFrame* frame = Open();
    wxWeakRef<UpdateFrame> alive(frame);
    frame->Download(server.Base() + "/bad-installer.tar", 3000);
    // The package itself is good, so the failure comes after Download has returned, when the
    // installer has run and ended. Its exit code 3 is the one named in the message.
    ASSERT_TRUE(PumpUntil([&] { return frame->GetOKButton()->GetLabel() == "Retry"; }, 8000));
    EXPECT_EQ(frame->GetMessageText(),
              "The update was downloaded, but its installer ended with an error (code 3). Kestrovane keeps running.");
    kestro::test::SaveScreenshot(frame, "update_window_installer_failed");
    EXPECT_TRUE(alive);
    EXPECT_EQ(shutdowns, 0);
    frame->Close();
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));
}

// The language changes after the window has been opened in English, so the status, button and
// message must be looked up when the failure happens. The stub has nothing under this address,
// which ends as a wrong file size.
TEST_F(UpdateWindow, InDutchAFailureSaysWhy)
{
    UpdateFrame* frame = Open();
    wxWeakRef<UpdateFrame> alive(frame);
    ScopedLanguage dutch{2};
    frame->Download(server.Base() + "/none.tar", 5000);
    EXPECT_EQ(frame->GetStatusText(), wxString::FromUTF8("Fout!"));
    EXPECT_EQ(frame->GetOKButton()->GetLabel(), "Opnieuw");
    EXPECT_TRUE(frame->GetMessageText().StartsWith(wxString::FromUTF8("Bestandsomvang van de update is onjuist.\n")));
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));
}

// Calls Install directly with no package on disk. Here the window reports with a message box and
// goes by itself, so the test does not close it.
TEST_F(UpdateWindow, AVanishedPackageIsReportedAndTheProgramKeepsRunning)
{
    UpdateFrame* frame = Open();
    wxWeakRef<UpdateFrame> alive(frame);
    // An offered size of 0 is refused before anything is requested, which leaves no file at the
    // package path.
    frame->Download(server.Base() + "/none.tar", 0);
    ModalAnswerer answers;
    // The answer is lined up before Install, because the modal message box holds that call until
    // it is answered.
    answers.ThenPress(MessageDialog::ID_OK);
    frame->Install();
    EXPECT_TRUE(answers.WaitDone());
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, "Kestrovane");
    EXPECT_TRUE(answers.Seen()[0].text.Contains(english.Text("MSG_UPDATE_NOT_FOUND")));
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 2000));
    EXPECT_FALSE(wxFileExists(argumentsFile));
    EXPECT_EQ(shutdowns, 0);
}

// The clean-up goes by file name: both package names are removed and another file in the same
// folder stays. It is called on the class, so no window is needed.
TEST_F(UpdateWindow, StartUpRemovesLeftOverPackagesOnly)
{
    const wxString updates = update::PackageFolder();
    ASSERT_EQ(updates, cache.File("cache/kestrovane/update"));
    // wxFFile makes no folders, so these writes need the package folder to exist already. Each
    // file is closed at the end of its pass, before the clean-up runs.
    for (const char* name : {"KestrovaneUpdate.tar", "KestrovaneUpdate.gz", "keep.txt"}) {
        wxFFile file(updates + "/" + name, "w");
        file.Write("x");
    }
    UpdateFrame::DeleteUpdateFile();
    EXPECT_FALSE(wxFileExists(updates + "/KestrovaneUpdate.tar"));
    EXPECT_FALSE(wxFileExists(updates + "/KestrovaneUpdate.gz"));
    EXPECT_TRUE(wxFileExists(updates + "/keep.txt"));
}

} // namespace
