// Wrapping a long text at 290 pixels, as another member's convention card sections are wrapped: the
// label layout (markup, suit symbols) and the text block (plain text) on a device context. The time
// should grow in proportion to the text's length: 30,000 characters in under ten times the time of
// 3,000.
// Needs a display (xvfb-run -a build/bench/widgets/wrap_bench).
#include <benchmark/benchmark.h>

#include "support/toolkitmain.h"

#include "widgets/markup.h"
#include "widgets/textblock.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

namespace {

constexpr int kWidth = 290;

// Prose of the length asked for: words of 1 to 11 letters, commas and full stops, a suit symbol now
// and then, a bracketed remark, a hyphenated word.
wxString CardText(int length)
{
    static const wchar_t* const kWords[] = {
        L"1\u2663", L"opening",     L"shows", L"11-15",  L"points,", L"a",        L"five-card", L"major",
        L"(not",    L"vulnerable)", L"and",   L"denies", L"4\u2660", L"support.", L"Responder", L"bids",
        L"his",     L"longest",     L"suit",  L"first;", L"doubles", L"are",      L"for",       L"take-out."};
    wxString text;
    text.reserve(length + 16);
    unsigned k = 7;
    while (static_cast<int>(text.length()) < length) {
        k = k * 1103515245u + 12345u;
        text += kWords[(k >> 16) % (sizeof kWords / sizeof kWords[0])];
        text += ' ';
    }
    text.Truncate(length);
    return text;
}

struct Canvas {
    Canvas() : bitmap(400, 300)
    {
        dc.SelectObject(bitmap);
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
};

void BM_WrapLabel(benchmark::State& state)
{
    const wxString text = CardText(static_cast<int>(state.range(0)));
    Canvas canvas;
    kestro::widgets::DcSurface surface(canvas.dc);
    int height = 0;
    for (auto _ : state)
        height = kestro::widgets::LabelLayout(surface, true, 0, false).DrawLabelText(text, kWidth).y;
    state.counters["lines"] = height / canvas.dc.GetTextExtent("H").y;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WrapLabel)->Arg(3000)->Arg(30000)->ArgName("chars")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WrapTextBlock(benchmark::State& state)
{
    const wxString text = CardText(static_cast<int>(state.range(0)));
    Canvas canvas;
    size_t lines = 0;
    for (auto _ : state) {
        TextBlock block(canvas.dc);
        block.SetText(text, kWidth);
        lines = block.GetLines().size();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WrapTextBlock)->Arg(3000)->Arg(30000)->ArgName("chars")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWithToolkit(argc, argv, [](CConfig&) { benchmark::RunSpecifiedBenchmarks(); });
}
