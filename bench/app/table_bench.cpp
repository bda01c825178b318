// The table on the real program: a real ClientFrame at 1280x900 on the display, logged in, taking
// a seat and getting its first board; the first table shown (the table view in place of the
// lobby, hands, cards and play area painted) and then a repaint of the whole table view. The
// baselines, in the same run: a plain panel of the table view's size in a frame of its own,
// refreshed and painted, and the same panel holding as many empty windows as the table view.
// Needs a display:  xvfb-run -a build/bench/app/table_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "app/clientframe.h"
#include "localserver/wire.h"
#include "programfixture.h"
#include "support/toolkitmain.h"
#include "table/tablepanel.h"

namespace {

using localserver::OutMessage;

const char* const kDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";

benchapp::Program* g_program = nullptr;

// Counts the paint events of a window (and lets them through).
struct PaintCount {
    explicit PaintCount(wxWindow* window) : window(window) { window->Bind(wxEVT_PAINT, &PaintCount::OnPaint, this); }
    ~PaintCount() { window->Unbind(wxEVT_PAINT, &PaintCount::OnPaint, this); }
    void OnPaint(wxPaintEvent& event)
    {
        ++count;
        event.Skip();
    }
    // Invalidates the whole window and runs the toolkit until it has painted it (the display
    // paints on its frame clock: the wait sleeps, it costs no processor time).
    void RepaintNow()
    {
        const size_t before = count;
        window->Refresh(false);
        WaitForPaint(before);
    }
    // Runs the toolkit as the program's main loop does until the window has painted more than
    // `before` times (at most a second): what is pending is dispatched, the program is idle once
    // when nothing is, and the loop waits for what comes next (the display's frame). Asking the
    // toolkit again and again instead would walk the program's windows for an idle round at each
    // time asked, which the running program does not do.
    void WaitForPaint(size_t before)
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        wxStopWatch waited;
        bool idle = false;
        while (count == before && waited.Time() < 1000) {
            if (loop.Pending()) {
                loop.Dispatch();
                idle = false;
            } else if (!idle) {
                wxTheApp->ProcessIdle();
                idle = true;
            } else if (loop.DispatchTimeout(20) > 0) {
                idle = false;
            }
        }
        wxTheApp->ProcessIdle();
    }
    wxWindow* window;
    size_t count = 0;
};

// The first table the program shows: seated as North at a table it joined, then its first board,
// until the table view has painted; measured once per program (the first time is what it is).
// justLoggedIn: seated straight at the log-in (back at the table after a restart), before the
// program has made its table view ahead in the lobby.
void FirstTableShown(benchmark::State& state, bool justLoggedIn)
{
    for (auto _ : state) {
        state.PauseTiming();
        delete g_program;
        g_program = new benchapp::Program("ann", 1, justLoggedIn);
        g_program->frame->SetSize(1280, 900);
        g_program->Settle();
        const std::string seated =
            OutMessage(22).Add("ann").Add("").Add("host7").Add(0).Add(6).Add(0).Add(true).Bytes();
        const std::string board = OutMessage(10).Add(0).Add(1).Add(1).Add(1).Add(kDeal).Add(0).Add(1).Bytes();
        state.ResumeTiming();
        g_program->frame->SetConnectionState(3);
        PaintCount painted(g_program->frame->GetTablePanel());
        g_program->Receive(seated + board);
        g_program->Settle();
        painted.WaitForPaint(0);
    }
    if (!g_program->frame->GetTablePanel() || !g_program->frame->GetTablePanel()->IsShownOnScreen())
        state.SkipWithError("the table view is not shown");
}

void BM_FirstTableShown(benchmark::State& state)
{
    FirstTableShown(state, false);
}
BENCHMARK(BM_FirstTableShown)->Iterations(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FirstTableShownAtLogIn(benchmark::State& state)
{
    FirstTableShown(state, true);
}
BENCHMARK(BM_FirstTableShownAtLogIn)
    ->Iterations(5)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A repaint of the whole table view as shown above.
void BM_TableRepaint(benchmark::State& state)
{
    if (!g_program) {
        state.SkipWithError("run with BM_FirstTableShown first");
        return;
    }
    wxWindow* panel = g_program->frame->GetTablePanel();
    PaintCount painted(panel);
    for (auto _ : state)
        painted.RepaintNow();
    state.counters["width"] = panel->GetSize().x;
    state.counters["height"] = panel->GetSize().y;
    state.counters["paints"] = static_cast<double>(painted.count) / state.iterations();
}
BENCHMARK(BM_TableRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Baseline: a plain panel of the table view's size, refreshed and painted.
void BM_PlainPanelRepaint(benchmark::State& state)
{
    const wxSize size = g_program && g_program->frame->GetTablePanel() ? g_program->frame->GetTablePanel()->GetSize()
                                                                       : wxSize(1280, 700);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, size + wxSize(20, 40));
    auto* panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, size);
    panel->SetBackgroundColour(wxColour(0, 128, 0));
    frame->Show();
    benchapp::SettleToolkit();
    {
        PaintCount painted(panel);
        for (auto _ : state)
            painted.RepaintNow();
        state.counters["paints"] = static_cast<double>(painted.count) / state.iterations();
    }
    frame->Destroy();
    benchapp::SettleToolkit();
}
BENCHMARK(BM_PlainPanelRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The floor of a view made of as many windows as the table view: the plain panel with that many
// empty child panels in a grid over it, refreshed and painted. The toolkit's own cost of one window
// in a repaint, with nothing drawn in it.
int CountWindows(const wxWindow* window)
{
    int count = 0;
    for (const wxWindow* child : window->GetChildren())
        if (child->IsShown())
            count += 1 + CountWindows(child);
    return count;
}

void BM_PlainPanelWithChildrenRepaint(benchmark::State& state)
{
    wxWindow* table = g_program ? g_program->frame->GetTablePanel() : nullptr;
    const wxSize size = table ? table->GetSize() : wxSize(1280, 700);
    const int children = table ? CountWindows(table) : 100;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, size + wxSize(20, 40));
    auto* panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, size);
    panel->SetBackgroundColour(wxColour(0, 128, 0));
    const int columns = 16;
    const int rows = (children + columns - 1) / columns;
    const wxSize cell(size.x / columns, std::max(1, size.y / std::max(1, rows)));
    for (int i = 0; i < children; ++i)
        new wxPanel(panel, wxID_ANY, wxPoint((i % columns) * cell.x, (i / columns) * cell.y), cell - wxSize(2, 2));
    frame->Show();
    benchapp::SettleToolkit();
    {
        PaintCount painted(panel);
        for (auto _ : state)
            painted.RepaintNow();
        state.counters["windows"] = children;
    }
    frame->Destroy();
    benchapp::SettleToolkit();
}
BENCHMARK(BM_PlainPanelWithChildrenRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWithToolkit(argc, argv, [](CConfig&) {
        benchmark::RunSpecifiedBenchmarks();
        delete g_program;
    });
}
