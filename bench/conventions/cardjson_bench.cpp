// Reads hostile card documents of growing size beside ordinary ones of the same size: an object
// with many members, many warnings, member names that all share one hash value, names with a long
// common beginning, and content under the deepest nesting the reader allows. The time per byte
// must stay flat as the documents grow, and a crafted document (BM_Crafted_*) may take at most 3
// times an ordinary card of the same size (counter x_ordinary). Each crafted document also has a
// twin with the same content made harmless (other names, no nesting), which shows what the craft
// alone costs (x_twin). Times are the thread's processor time. Each read reports its peak of
// allocated memory per byte of UTF-8 input.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "conventions/cardjson.h"

// While g_counting is set, every allocation of the program is counted, so that a read can report
// the most memory it held; the timed reads run without counting.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocated{0};
std::atomic<long long> g_peak{0};

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    if (!g_counting.load(std::memory_order_relaxed))
        return p;
    const long long now = g_allocated += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Release(void* p)
{
    if (!p)
        return;
    if (g_counting.load(std::memory_order_relaxed))
        g_allocated -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}

namespace {

constexpr unsigned long kFirst = 0x800; // the first character that takes three bytes in UTF-8
constexpr unsigned long kLast = 0xFFFF;

bool ThreeByteCharacter(unsigned long c)
{
    return c >= kFirst && c <= kLast && (c < 0xD800 || c > 0xDFFF);
}

// One round of the one-at-a-time string hash that wxStringHash applies to each character.
unsigned long HashRound(unsigned long h)
{
    h += h << 10;
    h ^= h >> 6;
    return h;
}

// Member names of six characters that all leave the one-at-a-time hash in the same state: three
// blocks of two characters, each block picked among some 60 pairs that end in the same state.
std::vector<wxString> CollidingNames(size_t count)
{
    std::vector<std::vector<std::pair<wchar_t, wchar_t>>> blocks;
    unsigned long state = 0;
    for (int b = 0; b < 3; ++b) {
        std::vector<std::pair<unsigned long, unsigned long>> after; // state after the first character
        for (unsigned long c = kFirst; c <= kLast; ++c)
            if (ThreeByteCharacter(c))
                after.emplace_back(HashRound(state + c), c);
        std::sort(after.begin(), after.end());
        // The widest run of states that a second character can bring to one target.
        size_t best = 0, bestFrom = 0;
        for (size_t from = 0, to = 0; to < after.size(); ++to) {
            while (after[to].first - after[from].first > kLast - kFirst)
                ++from;
            if (to - from + 1 > best) {
                best = to - from + 1;
                bestFrom = from;
            }
        }
        const unsigned long target = after[bestFrom].first + kLast;
        std::vector<std::pair<wchar_t, wchar_t>> pairs;
        for (size_t i = bestFrom; i < bestFrom + best; ++i)
            if (ThreeByteCharacter(target - after[i].first))
                pairs.emplace_back(static_cast<wchar_t>(after[i].second),
                                   static_cast<wchar_t>(target - after[i].first));
        blocks.push_back(pairs);
        state = HashRound(target);
    }
    std::vector<wxString> names;
    for (size_t i = 0; names.size() < count; ++i) {
        wxString name;
        size_t rest = i;
        for (const auto& block : blocks) {
            const auto& pair = block[rest % block.size()];
            rest /= block.size();
            name += wxUniChar(pair.first);
            name += wxUniChar(pair.second);
        }
        names.push_back(name);
    }
    return names;
}

// Ordinary names of the same length and the same kind of characters.
std::vector<wxString> PlainNames(size_t count)
{
    std::vector<wxString> names;
    for (size_t i = 0; i < count; ++i) {
        wxString name;
        size_t rest = i * 2654435761u % 4294967291u;
        for (int k = 0; k < 6; ++k) {
            name += wxUniChar(static_cast<wchar_t>(0x4E00 + rest % 64));
            rest /= 64;
        }
        names.push_back(name);
    }
    return names;
}

// Names of 200 characters that differ only in their last few.
std::vector<wxString> SharedPrefixNames(size_t count)
{
    std::vector<wxString> names;
    const wxString prefix('p', 194);
    for (size_t i = 0; i < count; ++i)
        names.push_back(prefix + wxString::Format("%06zu", i));
    return names;
}

// Ordinary names as long as the shared-prefix ones.
std::vector<wxString> LongPlainNames(size_t count)
{
    std::vector<wxString> names;
    for (size_t i = 0; i < count; ++i) {
        wxString name = wxString::Format("%06zu", i);
        names.push_back(name + wxString(static_cast<char>('a' + i % 26), 194));
    }
    return names;
}

size_t Utf8Bytes(const wxString& text)
{
    return text.utf8_str().length();
}

wxString ObjectOfNames(long bytes, std::vector<wxString> (*names)(size_t))
{
    // Each member is the name, two quotes, a colon, one digit and a comma.
    const wxString one = "\"" + names(1)[0] + "\":0,";
    const size_t count = static_cast<size_t>(bytes) / Utf8Bytes(one) + 1;
    wxString text = "{";
    for (const wxString& name : names(count))
        text << "\"" << name << "\":" << static_cast<int>(name.length() % 10) << ",";
    text.RemoveLast();
    return text + "}";
}

// An array of the item repeated to the given size.
wxString Repeated(const wxString& item, long bytes)
{
    wxString text = "[";
    while (static_cast<long>(text.length()) < bytes)
        text << item << ",";
    text.RemoveLast();
    return text + "]";
}

// Small objects in one array, the usual body of a document.
wxString FlatRows(long bytes)
{
    wxString text = "[";
    for (int i = 0; static_cast<long>(text.length()) < bytes; ++i)
        text += wxString::Format("{\"bid\":\"%d\",\"_\":\"a row\"},", i % 100);
    text.RemoveLast();
    return text + "]";
}

// The deepest nesting the reader takes: the rows of an ordinary document under 198 levels of
// objects, so that the rows' values stand 200 levels down.
constexpr int kLevels = 198;

wxString DeepRows(long bytes)
{
    wxString open, close;
    for (int i = 0; i < kLevels; ++i) {
        open += "{\"a\":";
        close += "}";
    }
    return open + FlatRows(bytes - static_cast<long>(open.length() + close.length())) + close;
}

// Many chains of arrays, each as deep as the reader allows, side by side.
constexpr size_t kChain = 199;

wxString DeepChains(long bytes)
{
    return Repeated(wxString('[', kChain) + "0" + wxString(']', kChain), bytes);
}

// Arrays of one number side by side: one block each as in a chain, at half the arrays per byte.
wxString FlatArrays(long bytes)
{
    return Repeated("[0]", bytes);
}

// An ordinary card: a description, rows of opening bids with their meaning and answers, and the
// six sections; larger sizes have more rows and longer texts.
wxString OrdinaryCard(long bytes)
{
    const wxString row = wxString::FromUTF8("{\"bid\":\"1\u2663\",\"_\":\"12-14 HCP, 3+ clubs, may be 4=4=3=2\","
                                            "\"answer\":\"1\u2666/1\u2665/1\u2660 4+, 1NT 6-10 balanced\"},");
    const wxString line = "Two-way checkback after 1NT rebid; 4th suit forcing to game.\\n";
    const long sections = 7;
    wxString text = "{\"metaversion\":2,\"opening\":[";
    const long rowBytes = static_cast<long>(Utf8Bytes(row));
    for (long written = 0; written < bytes * 6 / 10; written += rowBytes)
        text += row;
    text.RemoveLast();
    text += "]";
    const long each = (bytes - static_cast<long>(Utf8Bytes(text))) / sections;
    for (const char* key : {"description", "overcalls", "responder", "slem", "other", "leads", "signals"}) {
        wxString section;
        while (static_cast<long>(section.length()) + 80 < each)
            section += line;
        text << ",\"" << key << "\":\"" << section << "\"";
    }
    return text + "}";
}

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

// The most memory one read of the text holds, per byte of its UTF-8 form.
double PeakPerByte(const wxString& text, benchmark::State& state)
{
    g_allocated = 0;
    g_peak = 0;
    g_counting = true;
    {
        JsonValue value;
        JsonReadReport report;
        if (ReadJson(text, value, &report) != 0)
            state.SkipWithError("the document does not read");
    }
    g_counting = false;
    return static_cast<double>(g_peak.load()) / static_cast<double>(Utf8Bytes(text));
}

// The processor time of this thread: the figures stay apart from what else the machine runs.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double TimedRead(const wxString& text)
{
    const double start = ThreadSeconds();
    {
        JsonValue value;
        JsonReadReport report;
        benchmark::DoNotOptimize(ReadJson(text, value, &report));
    }
    return ThreadSeconds() - start;
}

void ReadDocument(benchmark::State& state, const wxString& text)
{
    const double peak = PeakPerByte(text, state);
    for (auto _ : state)
        state.SetIterationTime(TimedRead(text));
    const size_t bytes = Utf8Bytes(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["input_bytes"] = static_cast<double>(bytes);
    state.counters["peak_per_byte"] = peak;
}

// A crafted document read in turn with its twin and with the ordinary card of the same size, so
// that the ratios come from the same moments of a busy machine. The time is the crafted one's.
void ReadCrafted(benchmark::State& state, const wxString& crafted, const wxString& twin)
{
    const wxString ordinary = OrdinaryCard(static_cast<long>(Utf8Bytes(crafted)));
    const double peak = PeakPerByte(crafted, state);
    double craftedSeconds = 0, twinSeconds = 0, ordinarySeconds = 0;
    for (auto _ : state) {
        const double seconds = TimedRead(crafted);
        state.SetIterationTime(seconds);
        craftedSeconds += seconds;
        twinSeconds += TimedRead(twin);
        ordinarySeconds += TimedRead(ordinary);
    }
    const size_t bytes = Utf8Bytes(crafted);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["input_bytes"] = static_cast<double>(bytes);
    state.counters["peak_per_byte"] = peak;
    state.counters["x_twin"] = craftedSeconds / twinSeconds;
    state.counters["x_ordinary"] = craftedSeconds / ordinarySeconds;
}

void BM_ObjectWithManyMembers(benchmark::State& state)
{
    ReadDocument(state, ManyMembers(state.range(0)));
}
void BM_ManyWarnings(benchmark::State& state)
{
    ReadDocument(state, ManyWarnings(state.range(0)));
}
void BM_OrdinaryCard(benchmark::State& state)
{
    ReadDocument(state, OrdinaryCard(state.range(0)));
}

void BM_Crafted_CollidingNames(benchmark::State& state)
{
    ReadCrafted(state, ObjectOfNames(state.range(0), CollidingNames), ObjectOfNames(state.range(0), PlainNames));
}
void BM_Crafted_SharedPrefixNames(benchmark::State& state)
{
    ReadCrafted(state, ObjectOfNames(state.range(0), SharedPrefixNames), ObjectOfNames(state.range(0), LongPlainNames));
}
void BM_Crafted_DeepRows(benchmark::State& state)
{
    ReadCrafted(state, DeepRows(state.range(0)), FlatRows(state.range(0)));
}
void BM_Crafted_DeepChains(benchmark::State& state)
{
    ReadCrafted(state, DeepChains(state.range(0)), FlatArrays(state.range(0)));
}

} // namespace

// 15 KB is the largest document the editor writes; other members' documents may be larger.
#define KESTRO_SIZES ->RangeMultiplier(8)->Range(15 << 10, 1 << 20)->UseManualTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ObjectWithManyMembers) KESTRO_SIZES;
BENCHMARK(BM_ManyWarnings) KESTRO_SIZES;
BENCHMARK(BM_OrdinaryCard) KESTRO_SIZES;
BENCHMARK(BM_Crafted_CollidingNames) KESTRO_SIZES;
BENCHMARK(BM_Crafted_SharedPrefixNames) KESTRO_SIZES;
BENCHMARK(BM_Crafted_DeepRows) KESTRO_SIZES;
BENCHMARK(BM_Crafted_DeepChains) KESTRO_SIZES;
