// Repainting the whole table view at the largest size: the table panel of each layout with four
// hands face up, a trick on the table and the trick counter, refreshed and painted at once, as
// the window does when the table turns or the size changes.
// Needs a display (xvfb-run -a build/bench/table/tableview_bench).
#include <benchmark/benchmark.h>

#include "support/toolkitmain.h"
#include "tableobjects.h"

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "table/cardimagestore.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/splitter.h>

namespace {

const char* const kDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";

class Viewer : public ModelApplication
{
public:
    const User* GetOwnUser() const override { return &user; }
    User user;
};

// Paints every window of the panel now (the panel and its children), as an expose does.
void PaintNow(wxWindow* window)
{
    window->Refresh(false);
    window->Update();
}

void BM_RepaintTableView(benchmark::State& state)
{
    CConfig* config = GetConfig();
    config->ViewMode = static_cast<int>(state.range(0));
    config->SizeIndex = 2;
    Viewer viewer;
    viewer.user.loginName = "anna";
    viewer.user.seat = CHAIR_SPECTATOR;
    ModelApplication* previous = SetModelApplication(&viewer);
    {
        Game game;
        TableController controller(game);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Kestrovane", wxPoint(0, 0), wxSize(1280, 900));
        auto* splitter = new wxSplitterWindow(frame, wxID_ANY);
        controller.CreateTablePanel(splitter);
        TablePanel* panel = controller.GetPanel();
        splitter->Initialize(panel);
        panel->Show();
        panel->UpdateFontsAndSizes();
        frame->Show();
        game.StartBoard(11, 1, 3, CHAIR_NORTH, 4, kDeal);
        game.NotifyBoardChanged();
        controller.RefreshTable();
        // One no trump by north, then the first trick but its last card.
        game.AcceptBid(Bid(1, 5), CHAIR_NORTH);
        for (int i = 0; i < 3; ++i)
            game.AcceptBid(Bid(81), game.nextToBid);
        for (int i = 0; i < 3; ++i) {
            const Chair seat = game.nextToPlay;
            for (const Card& card : game.currentBoard->hands[seat.value])
                if (game.IsPlayLegal(card, seat)) {
                    game.PlayCard(card, seat);
                    break;
                }
        }
        for (int i = 0; i < 4; ++i)
            panel->SetHandVisible(Chair(i), true);
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
        for (auto _ : state)
            PaintNow(panel);
        state.counters["width"] = panel->GetSize().x;
        state.counters["height"] = panel->GetSize().y;
        frame->Destroy();
        wxTheApp->Yield(true);
    }
    SetModelApplication(previous);
}
BENCHMARK(BM_RepaintTableView)->Arg(0)->Arg(1)->ArgName("diagram")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWithToolkit(argc, argv, [](CConfig& config) {
        WithTableObjects(config, [](CardImageStore&) { benchmark::RunSpecifiedBenchmarks(); });
    });
}
