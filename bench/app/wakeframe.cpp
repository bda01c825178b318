// The baseline of the keep-alive's cost in the idle measurement: the one-frame wx program
// (oneframe.cpp) that also sends a keep-alive-sized message every SECONDS to an answering process
// over a loopback socket and reads the answer through the event loop, as the program's keep-alive
// does with its server: the toolkit's own cost of those wake-ups with nothing else to do. Kept
// apart from oneframe so that the start-up baseline does not load the socket library.
//
// --heap MB gives it that much more resident memory, filled once at the start and not touched
// again: on the shared build machine a wake-up's CPU time grows with the resident memory of the
// process it wakes, untouched or not (some 40 us a MB), so a baseline as large as the program
// tells that apart from the program's work.
//
//   wakeframe [TITLE] [--wake SECONDS] [--heap MB]
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/socket.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Listens on a free loopback port and forks the answerer: it answers every message with "0" as
// the server answers a keep-alive, and ends when the connection closes. Returns the port, 0 when
// it could not start.
unsigned short StartAnswerer()
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener);
        return 0;
    }
    if (fork() == 0) {
        const int connection = accept(listener, nullptr, nullptr);
        char buffer[64];
        while (connection >= 0 && read(connection, buffer, sizeof buffer) > 0)
            if (write(connection,
                      "0\x02"
                      "1\x06",
                      4) != 4)
                break;
        _exit(0);
    }
    close(listener);
    return ntohs(address.sin_port);
}

} // namespace

class WakeFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxString title = "One frame";
        long wakeSeconds = 0;
        for (int i = 1; i < argc; ++i) {
            if (argv[i] == "--wake" && i + 1 < argc)
                argv[++i].ToLong(&wakeSeconds);
            else if (argv[i] == "--heap" && i + 1 < argc)
                argv[++i].ToLong(&heapMegabytes);
            else
                title = argv[i];
        }
        auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600));
        if (heapMegabytes > 0 && heapMegabytes <= 4096)
            heap.assign(static_cast<size_t>(heapMegabytes) << 20, 1);
        frame->Show();
        if (wakeSeconds > 0)
            StartWaking(frame, static_cast<int>(wakeSeconds));
        return true;
    }

private:
    void StartWaking(wxFrame* frame, int seconds)
    {
        const unsigned short port = StartAnswerer();
        if (port == 0)
            return;
        wxIPV4address server;
        server.LocalHost();
        server.Service(port);
        client = std::make_unique<wxSocketClient>();
        client->SetEventHandler(*frame);
        client->SetNotify(wxSOCKET_INPUT_FLAG);
        client->Notify(true);
        if (!client->Connect(server, true))
            return;
        frame->Bind(wxEVT_SOCKET, [](wxSocketEvent& event) {
            char buffer[64];
            event.GetSocket()->Read(buffer, sizeof buffer);
        });
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            client->Write("10\x02"
                          "4\x02"
                          "0\x02"
                          "0\x06",
                          9);
        });
        timer.Start(seconds * 1000);
    }

    long heapMegabytes = 0;
    std::vector<unsigned char> heap;
    std::unique_ptr<wxSocketClient> client;
    wxTimer timer;
};

wxIMPLEMENT_APP(WakeFrameApp);
