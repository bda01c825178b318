// Drawing a full table of cards (four hands and a trick) at the largest card size into an
// off-screen bitmap, as a table window's paint does; and building the card image store.
// Needs a display (xvfb-run -a build/bench/table/table_bench).
#include <benchmark/benchmark.h>

#include "support/toolkitmain.h"
#include "tableobjects.h"

#include "model/card.h"
#include "settings/config.h"
#include "table/cardimagestore.h"
#include "table/playpanel.h"
#include "settingsui/fonts.h"
#include "settings/stringtable.h"
#include "table/cardpanel.h"
#include "table/cchandpanel.h"
#include "table/dghandpanel.h"
#include "table/symbolpanel.h"
#include "table/titlepanel.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

CardImageStore* g_store = nullptr;

void BM_DrawFullTable(benchmark::State& state)
{
    const int s = 2;
    const wxSize card = g_store->GetCardSize(s);
    const int spacing = card.x * 15 / 66;
    const wxSize table(4 * card.x + 12 * spacing * 2, 3 * card.y + 12 * spacing + 200);
    wxBitmap bitmap(table.x, table.y);
    const wxSize area(3 * card.x, 2 * card.y);
    const wxPoint areaAt((table.x - area.x) / 2, (table.y - area.y) / 2);
    for (auto _ : state) {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(0, 128, 0)));
        dc.Clear();
        // North and south across the top and bottom, east and west down the sides.
        for (int seat = 0; seat < 4; ++seat)
            for (int i = 0; i < 13; ++i) {
                const Card c(seat * 13 + i + 1);
                const wxBitmap& b = g_store->GetCardBitmap(c, s);
                switch (seat) {
                case 0:
                    dc.DrawBitmap(b, (table.x - 12 * spacing - card.x) / 2 + i * spacing, 4, true);
                    break;
                case 2:
                    dc.DrawBitmap(b, (table.x - 12 * spacing - card.x) / 2 + i * spacing, table.y - card.y - 4, true);
                    break;
                case 1:
                    dc.DrawBitmap(b, table.x - card.x - 4 - (12 - i) * 6, card.y + 10 + i * 12, true);
                    break;
                default:
                    dc.DrawBitmap(b, 4 + i * 6, card.y + 10 + i * 12, true);
                    break;
                }
            }
        // The trick in the middle, as the play area lays it out.
        for (int place = 0; place < 4; ++place) {
            const wxPoint at = CCPlayPanel::CardPosition(place, area, card);
            dc.DrawBitmap(g_store->GetCardBitmap(Card(place * 13 + 5), s), areaAt + at, true);
        }
        dc.SelectObject(wxNullBitmap);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["cards"] = 56;
}
BENCHMARK(BM_DrawFullTable)->Unit(benchmark::kMillisecond);

// Paints a hand window and its shown children through their own Draw, as a paint pass does.
void RenderWindow(wxWindow* window, wxDC& dc, const wxPoint& origin)
{
    dc.SetDeviceOrigin(origin.x, origin.y);
    if (auto* hand = dynamic_cast<HandPanel*>(window))
        hand->Draw(dc);
    else if (auto* card = dynamic_cast<CardPanel*>(window))
        card->Draw(dc);
    else if (auto* title = dynamic_cast<TitlePanel*>(window))
        title->Draw(dc);
    else if (auto* symbol = dynamic_cast<SymbolPanel*>(window))
        symbol->Draw(dc);
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown())
            RenderWindow(child, dc, origin + child->GetPosition());
}

// Four full hands at the largest size, each hand with all its card windows painted, in the card
// view (0) and the diagram view (1).
void BM_DrawFourHands(benchmark::State& state)
{
    CConfig* config = GetConfig();
    config->ViewMode = static_cast<int>(state.range(0));
    config->SizeIndex = 2;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "hands", wxDefaultPosition, wxSize(1200, 900));
    frame->SetBackgroundColour(wxColour(0, 128, 0));
    const PixelSize size = config->GetHandPanelSize();
    HandPanel* hands[4];
    for (int chair = 0; chair < 4; ++chair) {
        HandPanel* hand = config->ViewMode == 1 ? static_cast<HandPanel*>(new DGHandPanel(frame))
                                                : static_cast<HandPanel*>(new CCHandPanel(frame));
        hand->SetChair(Chair(chair));
        hand->SetSize(0, chair * (size.height + 4), size.width, size.height);
        hand->UpdateGUI();
        Card cards[13];
        for (int i = 0; i < 13; ++i)
            cards[i] = Card(1 + chair + 4 * i);
        hand->UpdateCards(cards);
        hands[chair] = hand;
    }
    frame->Show();
    wxTheApp->Yield();
    wxBitmap bitmap(size.width, 4 * (size.height + 4));
    for (auto _ : state) {
        wxMemoryDC dc(bitmap);
        for (HandPanel* hand : hands)
            RenderWindow(hand, dc, hand->GetPosition());
        dc.SelectObject(wxNullBitmap);
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["cards"] = 52;
    frame->Destroy();
    wxTheApp->Yield();
}
BENCHMARK(BM_DrawFourHands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildCardImageStore(benchmark::State& state)
{
    for (auto _ : state) {
        CardImageStore store(*GetFonts());
        benchmark::DoNotOptimize(&store);
    }
}
BENCHMARK(BM_BuildCardImageStore)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWithToolkit(argc, argv, [](CConfig& config) {
        WithTableObjects(config, [](CardImageStore& store) {
            g_store = &store;
            benchmark::RunSpecifiedBenchmarks();
            g_store = nullptr;
        });
    });
}
