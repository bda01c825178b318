// The lobby on the real program: a real ClientFrame (its windows shown on the display, the tables
// window open) applying what the server sends a member in a club of 5,000 members and 1,000 tables;
// the message area with a long history; the tables window's list refilled with 1,000 tables.
// Each figure includes the repaints the change causes. Each has a baseline beside it, run by the
// same program: the floor of reading the same bytes, a plain text control, a plain list control.
// Needs a display:  xvfb-run -a build/bench/app/app_bench
#include <benchmark/benchmark.h>

#include <string>

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/clientframe.h"
#include "chat/communicationpanel.h"
#include "chat/richtextctrl.h"
#include "localserver/wire.h"
#include "lobby/tablelists.h"
#include "lobby/tablesframe.h"
#include "protocol/messagetokenizer.h"
#include "programfixture.h"
#include "support/toolkitmain.h"

namespace {

using localserver::OutMessage;

constexpr int kTables = 1000;
constexpr int kMembers = 5000;

std::string ActivityList()
{
    return OutMessage(63).Add(1).Add(1).Add("Main").Add(0).Add(0).Bytes();
}

// CMD_VIEW_TABLES for activity 1: every table of the club; a prefix gives every host and label
// other names.
std::string TableList(int tables, const std::string &prefix = std::string())
{
    OutMessage list(18);
    list.Add(1);
    for (int t = 0; t < tables; ++t) {
        const std::string host = prefix + "host" + std::to_string(t);
        list.Add(100 + t).Add(host).Add(1 + t % 2).Add(1 + t % 4).Add(1 + t % 4).Add(0).Add(12).Add(t % 3 == 0)
            .Add(t % 5).Add(t % 7).Add(prefix + "Table " + std::to_string(t)).Add(false).Add("");
    }
    return list.Bytes();
}

// The lobby at club size: each table's record (SRV_TABLE_PARAMETERS_UPDATE), the tables window's
// list, and every member coming back from a table to the lobby (CMD_USER_MOVEMENT, each a line in
// the message area).
std::string LobbyStream(int members, int tables)
{
    std::string stream;
    for (int t = 0; t < tables; ++t) {
        const std::string host = "host" + std::to_string(t);
        stream += OutMessage(1015)
                      .Add(100 + t).Add(host).Add("Table " + std::to_string(t)).Add(1 + t % 2).Add(1 + t % 4)
                      .Add(1 + t % 4).Add(0).Add(12).Add(t % 3 == 0).Add(8).Add(0).Add(false).Add(false)
                      .Add(false).Add(t % 2 == 0).Add(false)
                      .Bytes();
    }
    stream += TableList(tables);
    for (int u = 0; u < members; ++u)
        stream += OutMessage(22)
                      .Add("user" + std::to_string(u)).Add("host" + std::to_string(u % tables)).Add("")
                      .Add(u % 6).Add(5).Add(0).Add(false)
                      .Bytes();
    return stream;
}

benchapp::Program *g_program = nullptr;

// The program, made on first use: logged in, in activity 1, with the tables window open.
benchapp::Program &TheProgram()
{
    if (!g_program) {
        g_program = new benchapp::Program("ann", 1);
        g_program->frame->ShowTables(false);
        g_program->Receive(ActivityList());
        g_program->Settle();
    }
    return *g_program;
}

// The whole lobby stream applied by the real program, repaints included.
void BM_LobbyStream(benchmark::State &state)
{
    benchapp::Program &program = TheProgram();
    const std::string stream = LobbyStream(static_cast<int>(state.range(0)), kTables);
    for (auto _ : state) {
        program.Receive(stream);
        program.Settle();
    }
    TableListCtrl *list = program.frame->GetTablesFrame()->m_tables;
    if (list->GetItemCount() != kTables)
        state.SkipWithError("the tables did not reach the tables window");
    state.counters["messages"] = static_cast<double>(state.range(0) + kTables + 1);
}
BENCHMARK(BM_LobbyStream)->Arg(kMembers)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Baseline: the same bytes cut into messages and every field read, nothing applied.
void BM_LobbyStreamReadOnly(benchmark::State &state)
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
    return wxString::Format("alice%lu left table host%lu (the table had run out of boards)", counter % 100000,
                            counter);
}

// One line appended to the main window's message area with 10,000 lines written before, and shown.
void BM_MessageAreaAppend(benchmark::State &state)
{
    benchapp::Program &program = TheProgram();
    ClientFrame *frame = program.frame;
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
void BM_MessageAreaAppendBurst(benchmark::State &state)
{
    benchapp::Program &program = TheProgram();
    ClientFrame *frame = program.frame;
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
void BM_PlainTextAppend(benchmark::State &state)
{
    benchapp::Program &program = TheProgram();
    const wxSize size = program.frame->GetCommunicationPanel()->GetHistory()->GetSize();
    auto *frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, size + wxSize(20, 40));
    auto *text = new wxTextCtrl(frame, wxID_ANY, wxString(), wxDefaultPosition, size, wxTE_MULTILINE | wxTE_READONLY);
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
void BM_TablesListRefresh(benchmark::State &state)
{
    benchapp::Program &program = TheProgram();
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
void BM_TablesListRefreshNewNames(benchmark::State &state)
{
    benchapp::Program &program = TheProgram();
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
class PlainVirtualList : public wxListCtrl {
public:
    PlainVirtualList(wxWindow *parent, const wxSize &size)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL)
    {
        for (int c = 0; c < TableListCtrl::COLUMN_COUNT; ++c)
            AppendColumn(wxString::Format("C%d", c));
    }
    wxString OnGetItemText(long item, long column) const override
    {
        return wxString::Format("%ld-%ld", item, column);
    }
};

void BM_PlainListRefresh(benchmark::State &state)
{
    benchapp::Program &program = TheProgram();
    const wxSize size = program.frame->GetTablesFrame()->m_tables->GetSize();
    auto *frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, size + wxSize(20, 40));
    auto *list = new PlainVirtualList(frame, size);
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

} // namespace

int main(int argc, char **argv)
{
    return benchsupport::RunWithToolkit(argc, argv, [](CConfig &) {
        benchmark::RunSpecifiedBenchmarks();
        // The program's windows go before the toolkit does.
        delete g_program;
    });
}
