// The string table at start-up (parsing a built-in table) and while windows load their captions
// and notices (lookups and substitution).
#include <benchmark/benchmark.h>

#include "settings/stringtable.h"

static void LoadBuiltInTable(benchmark::State& state)
{
    for (auto _ : state) {
        // Built inside the loop, so each repeat pays for construction, one lookup and destruction;
        // range(0) is the language given by Arg.
        StringTable table(static_cast<int>(state.range(0)), 1);
        benchmark::DoNotOptimize(table.Translate("BUTTON_OK"));
    }
}
// Each Arg registers a run of its own, so the two languages get separate figures.
BENCHMARK(LoadBuiltInTable)->Arg(StringTable::LANGUAGE_ENGLISH)->Arg(StringTable::LANGUAGE_DUTCH);

static void TranslateKey(benchmark::State& state)
{
    // Built before the loop, which keeps construction out of the time measured for the lookup.
    const StringTable table(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.Translate("MSG_TOURNAMENT_PARTNERSHIP_NONE_INFO_PAIRS"));
}
BENCHMARK(TranslateKey);

static void TranslateWithArguments(benchmark::State& state)
{
    const StringTable table(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.TranslateArgs("MSG_TEAMS_RESULT", "42", "17", "25", "18.50", "11.50"));
}
BENCHMARK(TranslateWithArguments);

static void TimeSpanInWords(benchmark::State& state)
{
    const StringTable table(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.TimeSpanText(90061));
}
BENCHMARK(TimeSpanInWords);
