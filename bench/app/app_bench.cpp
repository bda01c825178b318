// The lobby on the real program: a real ClientFrame (its windows shown on the display, the tables
// window open) applying what the server sends a member in a club of 5,000 members and 1,000 tables;
// the message area with a long history; the tables window's list refilled with 1,000 tables.
// Each figure includes the repaints the change causes. Each has a baseline beside it, run by the
// same program: the floor of reading the same bytes, a plain text control, a plain list control.
//
// The lobby's figure that counts is the one through the socket: the program logged in to a
// stand-in server over a loopback connection, the bytes arriving as the socket delivers them and
// read and handled by the program's own socket events and passes with its event loop running. Its
// time is the processor time of the program's thread (the stand-in runs on a thread of its own),
// from the first byte sent until every message is handled and every window redrawn. Beside it: the
// same bytes handed to the receive path in one call (the toolkit settled once after), and a client
// that only reads the bytes from the same kind of socket with the same event loop.
// Needs a display:  xvfb-run -a build/bench/app/app_bench
//   compared run by run:  --benchmark_filter=Lobby --benchmark_repetitions=7
//                         --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/socket.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/clientframe.h"
#include "app/core.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "localserver/localserver.h"
#include "localserver/wire.h"
#include "protocol/connection.h"
#include "protocol/connectiontimers.h"
#include "model/collection.h"
#include "lobby/tablelists.h"
#include "lobby/tablesframe.h"
#include "protocol/messagetokenizer.h"
#include "programfixture.h"
#include "support/lobbytraffic.h"
#include "support/toolkitmain.h"

namespace {

using localserver::OutMessage;

constexpr int kTables = 1000;
constexpr int kMembers = 5000;

std::string ActivityList()
{
    return OutMessage(63).Add(1).Add(1).Add("Main").Add(0).Add(0).Bytes();
}

using lobbytraffic::TableList;

std::string MemberName(int member, int round)
{
    return "user" + std::to_string(member) + (round ? "-" + std::to_string(round) : std::string());
}

// The lobby at club size: each table's record (SRV_TABLE_PARAMETERS_UPDATE), the tables window's
// list, and every member coming back from a table to the lobby (CMD_USER_MOVEMENT, each a line in
// the message area). A round other than 0 gives the members names of their own (the program keeps
// what it measured of the texts it has shown, which the same names would find again).
std::string LobbyStream(int members, int tables, int round = 0)
{
    return lobbytraffic::Lobby(members, tables, round ? "-" + std::to_string(round) : std::string());
}

// The last message of a burst through the socket: a table of its own whose label changes each time.
// Once the program has it, it has handled everything sent before it.
constexpr int kMarkerTable = 90000;

std::string Marker(int round)
{
    return OutMessage(1015)
        .Add(kMarkerTable)
        .Add("marker")
        .Add("mark " + std::to_string(round))
        .Add(1)
        .Add(1)
        .Add(1)
        .Add(0)
        .Add(12)
        .Add(false)
        .Add(0)
        .Add(0)
        .Add(false)
        .Add(false)
        .Add(false)
        .Add(false)
        .Add(false)
        .Bytes();
}

bool HasMarker(Core& core, int round)
{
    const auto it = core.GetTables().records.find(kMarkerTable);
    return it != core.GetTables().records.end() && it->second->label == wxString::Format("mark %d", round);
}

localserver::LocalServer* g_server = nullptr;
benchapp::Program* g_program = nullptr;
// The rounds of the lobby so far.
int g_round = 0;

// The program, made on first use: logged in to a stand-in server through a loopback socket, in
// activity 1, with the tables window open.
benchapp::Program& TheProgram()
{
    if (!g_program) {
        g_server = new localserver::LocalServer();
        g_server->Start(0);
        g_program = new benchapp::Program(benchapp::Program::ThroughServer{g_server->Port()}, "ann");
        if (g_program->loggedIn) {
            g_program->frame->ShowTables(false);
            g_server->Send(ActivityList());
            g_program->RunFor(500);
        }
    }
    return *g_program;
}

// The stand-in sends the burst (ending in the marker of the round); the program takes it in until the
// marker is in and every line is in the history, then settles. False on the time-out.
[[gnu::noinline]] bool TakeInBurst(localserver::LocalServer& server, benchapp::Program& program,
                                   const std::string& stream, int mark)
{
    RichTextCtrl* history = program.frame->GetCommunicationPanel()->GetHistory();
    server.Send(stream);
    const bool handled =
        benchapp::RunLoopUntil([&] { return HasMarker(*program.core, mark) && !history->HasQueuedLines(); }, 60000);
    program.Settle();
    return handled;
}

// The first lobby after the log-in, what the member waits for: each repeat a program just logged in
// to a stand-in of its own (made and ended outside the time), in activity 1 with the tables window
// open, taking in the club's lobby through the socket as BM_LobbyStreamThroughSocket below does with
// a program that has had one before (the warm figure). The counter process_first_ms is the first
// repeat, the process's first lobby (nothing of the program warmed up), what a member's program
// meets. Registered first so that it is. Goal: under 60 ms.
void BM_FirstLobbyAfterLogIn(benchmark::State& state)
{
    double processFirst = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto server = std::make_unique<localserver::LocalServer>();
        server->Start(0);
        auto program = std::make_unique<benchapp::Program>(benchapp::Program::ThroughServer{server->Port()}, "ann");
        if (!program->loggedIn) {
            state.SkipWithError("the program did not log in to the stand-in server");
            break;
        }
        program->frame->ShowTables(false);
        server->Send(ActivityList());
        program->RunFor(500);
        const int mark = ++g_round;
        const std::string stream = LobbyStream(static_cast<int>(state.range(0)), kTables, mark) + Marker(mark);
        state.ResumeTiming();

        const double start = benchapp::ThreadCpuSeconds();
        const bool handled = TakeInBurst(*server, *program, stream, mark);
        const double seconds = benchapp::ThreadCpuSeconds() - start;
        state.SetIterationTime(seconds);
        if (processFirst < 0)
            processFirst = seconds * 1000;

        state.PauseTiming();
        const bool listed = program->frame->GetTablesFrame()->m_tables->GetItemCount() == kTables;
        program.reset();
        server->Stop();
        server.reset();
        state.ResumeTiming();
        if (!handled || !listed) {
            state.SkipWithError("the first lobby was not handled in time");
            break;
        }
    }
    state.counters["process_first_ms"] = processFirst;
}
BENCHMARK(BM_FirstLobbyAfterLogIn)->Arg(kMembers)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole lobby stream handed to the program's receive path in one call, then the toolkit settled
// once: the processor time of the program's thread, repaints included.
void BM_LobbyStream(benchmark::State& state)
{
    benchapp::Program& program = TheProgram();
    for (auto _ : state) {
        const std::string stream = LobbyStream(static_cast<int>(state.range(0)), kTables, ++g_round);
        const double start = benchapp::ThreadCpuSeconds();
        program.Receive(stream);
        program.Settle();
        state.SetIterationTime(benchapp::ThreadCpuSeconds() - start);
    }
    TableListCtrl* list = program.frame->GetTablesFrame()->m_tables;
    if (list->GetItemCount() != kTables)
        state.SkipWithError("the tables did not reach the tables window");
    state.counters["messages"] = static_cast<double>(state.range(0) + kTables + 1);
}
BENCHMARK(BM_LobbyStream)->Arg(kMembers)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole lobby stream sent by the stand-in through the socket and taken in by the program as
// it runs: socket events, its passes, the history, the lists and the repaints.
void BM_LobbyStreamThroughSocket(benchmark::State& state)
{
    benchapp::Program& program = TheProgram();
    if (!program.loggedIn) {
        state.SkipWithError("the program did not log in to the stand-in server");
        return;
    }
    RichTextCtrl* history = program.frame->GetCommunicationPanel()->GetHistory();
    for (auto _ : state) {
        const int mark = ++g_round;
        const std::string stream = LobbyStream(static_cast<int>(state.range(0)), kTables, mark) + Marker(mark);
        const double start = benchapp::ThreadCpuSeconds();
        const bool handled = TakeInBurst(*g_server, program, stream, mark);
        state.SetIterationTime(benchapp::ThreadCpuSeconds() - start);
        if (!handled) {
            state.SkipWithError("the burst was not handled in time");
            break;
        }
    }
    if (program.frame->GetTablesFrame()->m_tables->GetItemCount() != kTables)
        state.SkipWithError("the tables did not reach the tables window");
    if (!history->GetValue().Contains(MemberName(static_cast<int>(state.range(0)) - 1, g_round)))
        state.SkipWithError("the last member's line is not in the history");
    state.counters["messages"] = static_cast<double>(state.range(0) + kTables + 2);
}
BENCHMARK(BM_LobbyStreamThroughSocket)->Arg(kMembers)->UseManualTime()->Unit(benchmark::kMillisecond);

// Baseline: a client that only reads the same bytes from a loopback socket of its own, read on its
// socket events with the same event loop running, as many at a time as the program reads.
class ByteReader : public wxEvtHandler
{
public:
    explicit ByteReader(wxSocketClient& socket) : m_buffer(240 * 1024)
    {
        Bind(wxEVT_SOCKET, [this, &socket](wxSocketEvent& event) {
            if (event.GetSocketEvent() != wxSOCKET_INPUT)
                return;
            socket.Read(m_buffer.data(), static_cast<wxUint32>(m_buffer.size()));
            received += socket.LastCount();
        });
    }
    size_t received = 0;

private:
    std::vector<char> m_buffer;
};

void BM_LobbyStreamSocketBytesOnly(benchmark::State& state)
{
    localserver::LocalServer server;
    server.Start(0);
    wxSocketClient socket(wxSOCKET_NOWAIT);
    ByteReader reader(socket);
    socket.SetEventHandler(reader);
    socket.SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
    socket.Notify(true);
    wxIPV4address address;
    address.Hostname("127.0.0.1");
    address.Service(server.Port());
    if (!socket.Connect(address, true) || !server.WaitForConnections(1)) {
        state.SkipWithError("no connection to the stand-in server");
        return;
    }
    for (auto _ : state) {
        const std::string stream = LobbyStream(static_cast<int>(state.range(0)), kTables, ++g_round) + Marker(0);
        const double start = benchapp::ThreadCpuSeconds();
        const size_t until = reader.received + stream.size();
        server.Send(stream);
        const bool read = benchapp::RunLoopUntil([&] { return reader.received >= until; }, 60000);
        state.SetIterationTime(benchapp::ThreadCpuSeconds() - start);
        if (!read) {
            state.SkipWithError("the bytes did not arrive in time");
            break;
        }
    }
    socket.Notify(false);
    socket.Close();
    server.Stop();
}
BENCHMARK(BM_LobbyStreamSocketBytesOnly)->Arg(kMembers)->UseManualTime()->Unit(benchmark::kMillisecond);

// Baseline: the same bytes cut into messages and every field read, nothing applied.
void BM_LobbyStreamReadOnly(benchmark::State& state)
{
    const std::string stream = LobbyStream(static_cast<int>(state.range(0)), kTables);
    MessageTokenizer t;
    for (auto _ : state) {
        size_t pos = 0;
        size_t chars = 0;
        while (pos < stream.size()) {
            const size_t used = t.Parse(stream.data() + pos, stream.size() - pos);
            if (used == 0)
                break;
            pos += used;
            do {
                while (t.HasMoreInList())
                    chars += t.GetString().length();
            } while (t.NextList());
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_LobbyStreamReadOnly)->Arg(kMembers)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

const wxString kLine = "alice left table host123 (the table had run out of boards)";

// A line of the same shape with other names each time: the program keeps what it measured of the
// texts it has shown, which a line seen before would find.
wxString NumberedLine()
{
    static unsigned long counter = 0;
    ++counter;
    return wxString::Format("alice%lu left table host%lu (the table had run out of boards)", counter % 100000, counter);
}

// One line appended to the main window's message area with 10,000 lines written before, and shown.
void BM_MessageAreaAppend(benchmark::State& state)
{
    benchapp::Program& program = TheProgram();
    ClientFrame* frame = program.frame;
    static bool written = false;
    if (!written) {
        written = true;
        for (int i = 0; i < 10000; ++i)
            frame->DisplayMessage(MESSAGE_MODE_NOTICE, kLine);
        program.Settle();
    }
    for (auto _ : state) {
        frame->DisplayMessage(MESSAGE_MODE_NOTICE, NumberedLine());
        program.Settle();
    }
    state.counters["lines held"] = frame->GetCommunicationPanel()->GetHistory()->GetLineCount();
}
BENCHMARK(BM_MessageAreaAppend)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// A burst of 100 lines appended, then shown once; the time is per line.
void BM_MessageAreaAppendBurst(benchmark::State& state)
{
    benchapp::Program& program = TheProgram();
    ClientFrame* frame = program.frame;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            frame->DisplayMessage(MESSAGE_MODE_NOTICE, NumberedLine());
        program.Settle();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_MessageAreaAppendBurst)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Baseline: a plain multi-line text control of the same size with 10,000 lines, one line appended
// and shown.
void BM_PlainTextAppend(benchmark::State& state)
{
    benchapp::Program& program = TheProgram();
    const wxSize size = program.frame->GetCommunicationPanel()->GetHistory()->GetSize();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, size + wxSize(20, 40));
    auto* text = new wxTextCtrl(frame, wxID_ANY, wxString(), wxDefaultPosition, size, wxTE_MULTILINE | wxTE_READONLY);
    frame->Show();
    wxString many;
    for (int i = 0; i < 10000; ++i)
        many += kLine + "\n";
    text->AppendText(many);
    benchapp::SettleToolkit();
    for (auto _ : state) {
        text->AppendText(NumberedLine() + "\n");
        benchapp::SettleToolkit();
    }
    frame->Destroy();
    benchapp::SettleToolkit();
}
BENCHMARK(BM_PlainTextAppend)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The tables window's list refilled with 1,000 tables (CMD_VIEW_TABLES) and shown.
void BM_TablesListRefresh(benchmark::State& state)
{
    benchapp::Program& program = TheProgram();
    const std::string list = TableList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        program.Receive(list);
        program.Settle();
    }
    if (program.frame->GetTablesFrame()->m_tables->GetItemCount() != state.range(0))
        state.SkipWithError("the tables did not reach the tables window");
}
BENCHMARK(BM_TablesListRefresh)->Arg(kTables)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same with hosts and labels the list has not shown before: every text measured afresh.
void BM_TablesListRefreshNewNames(benchmark::State& state)
{
    benchapp::Program& program = TheProgram();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string list = TableList(static_cast<int>(state.range(0)), "r" + std::to_string(round++) + "-");
        state.ResumeTiming();
        program.Receive(list);
        program.Settle();
    }
    if (program.frame->GetTablesFrame()->m_tables->GetItemCount() != state.range(0))
        state.SkipWithError("the tables did not reach the tables window");
}
BENCHMARK(BM_TablesListRefreshNewNames)->Arg(kTables)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Baseline: a plain report list of the same size in its own window, its rows' texts set through a
// virtual list (no per-cell item) and shown.
class PlainVirtualList : public wxListCtrl
{
public:
    PlainVirtualList(wxWindow* parent, const wxSize& size)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL)
    {
        for (int c = 0; c < TableListCtrl::COLUMN_COUNT; ++c)
            AppendColumn(wxString::Format("C%d", c));
    }
    wxString OnGetItemText(long item, long column) const override { return wxString::Format("%ld-%ld", item, column); }
};

void BM_PlainListRefresh(benchmark::State& state)
{
    benchapp::Program& program = TheProgram();
    const wxSize size = program.frame->GetTablesFrame()->m_tables->GetSize();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, size + wxSize(20, 40));
    auto* list = new PlainVirtualList(frame, size);
    frame->Show();
    benchapp::SettleToolkit();
    for (auto _ : state) {
        list->SetItemCount(0);
        list->SetItemCount(state.range(0));
        list->Refresh();
        benchapp::SettleToolkit();
    }
    frame->Destroy();
    benchapp::SettleToolkit();
}
BENCHMARK(BM_PlainListRefresh)->Arg(kTables)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// ---- the keep-alive ----
// What one keep-alive costs the logged-in program: a window of time of the event loop in which
// the keep-alive goes out as its timer sends it and the stand-in's ACK comes back and is handled;
// the processor time of the program's thread. Beside it, the same window with a timer that wakes
// the program for nothing, and the same window with nothing at all.
constexpr int kWindowMs = 200;

enum class Wake { Nothing, EmptyTimer, KeepAlive };

double WindowCpuSeconds(benchapp::Program& program, Wake wake)
{
    wxGUIEventLoop loop;
    wxTimer tick;
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (wake == Wake::KeepAlive)
            program.frame->GetConnection()->OnTimer(TIMER_KEEP_ALIVE);
    });
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.ScheduleExit(); });
    const double start = benchapp::ThreadCpuSeconds();
    if (wake != Wake::Nothing)
        tick.StartOnce(10);
    end.StartOnce(kWindowMs);
    loop.Run();
    return benchapp::ThreadCpuSeconds() - start;
}

void BM_KeepAlive(benchmark::State& state)
{
    benchapp::Program& program = TheProgram();
    if (!program.loggedIn) {
        state.SkipWithError("the program did not log in to the stand-in server");
        return;
    }
    const Wake wake = static_cast<Wake>(state.range(0));
    // What came before is done first.
    WindowCpuSeconds(program, Wake::Nothing);
    for (auto _ : state)
        state.SetIterationTime(WindowCpuSeconds(program, wake));
    // The windows the idle round could walk, and those shown (with every window above them).
    std::function<int(wxWindow*, bool)> count = [&](wxWindow* window, bool shownOnly) {
        if (shownOnly && !window->IsShown())
            return 0;
        int n = 1;
        for (wxWindow* child : window->GetChildren())
            n += count(child, shownOnly);
        return n;
    };
    int windows = 0;
    int shown = 0;
    for (wxWindow* top : wxTopLevelWindows) {
        windows += count(top, false);
        shown += count(top, true);
    }
    state.counters["windows"] = windows;
    state.counters["shown"] = shown;
}
BENCHMARK(BM_KeepAlive)
    ->ArgName("nothing0_emptytimer1_keepalive2")
    ->Arg(static_cast<int>(Wake::Nothing))
    ->Arg(static_cast<int>(Wake::EmptyTimer))
    ->Arg(static_cast<int>(Wake::KeepAlive))
    ->Iterations(25)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWithToolkit(argc, argv, [](CConfig&) {
        benchmark::RunSpecifiedBenchmarks();
        // The program's windows go before the toolkit does.
        delete g_program;
        delete g_server;
    });
}
