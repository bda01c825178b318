// Reads hostile card documents of growing size: an object with many members, and many warnings
// over many lines. The time per byte must stay flat as the documents grow.
#include <benchmark/benchmark.h>

#include <wx/string.h>

#include "conventions/cardjson.h"

namespace {

wxString ManyMembers(long bytes)
{
    wxString text = "{";
    for (long i = 0; static_cast<long>(text.length()) < bytes; ++i)
        text += wxString::Format("\"m%ld\":%ld,", i, i);
    return text + "\"end\":0}";
}

wxString ManyWarnings(long bytes)
{
    wxString text = "[\n";
    while (static_cast<long>(text.length()) < bytes)
        text += "TRUE, // a comment\n";
    return text + "0]";
}

void ReadDocument(benchmark::State &state, wxString (*make)(long))
{
    const wxString text = make(state.range(0));
    for (auto _ : state) {
        JsonValue value;
        JsonReadReport report;
        benchmark::DoNotOptimize(ReadJson(text, value, &report));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.length()));
}

void BM_ObjectWithManyMembers(benchmark::State &state) { ReadDocument(state, ManyMembers); }
void BM_ManyWarnings(benchmark::State &state) { ReadDocument(state, ManyWarnings); }

} // namespace

BENCHMARK(BM_ObjectWithManyMembers)->RangeMultiplier(8)->Range(15 << 10, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyWarnings)->RangeMultiplier(8)->Range(15 << 10, 1 << 20)->Unit(benchmark::kMillisecond);
