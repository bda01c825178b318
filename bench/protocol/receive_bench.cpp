// The receive path over a generated stream of 100,000 server messages: a plain memchr scan for
// the end byte as the floor, the tokenizer alone (cutting and decoding), the tokenizer reading
// every field, and the whole path (receive buffer, tokenizer, dispatch).
#include <benchmark/benchmark.h>

#include <cstring>

#include "../../tests/protocol/fakes.h"
#include "messagestream.h"
#include "protocol/messagetokenizer.h"
#include "receivefixture.h"

namespace {

constexpr size_t kMessages = 100000;

const std::string &Stream()
{
    static const std::string stream = MakeServerStream(kMessages);
    return stream;
}

void SetCounters(benchmark::State &state, size_t messages, size_t bytes)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * messages));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_MemchrScan(benchmark::State &state)
{
    const std::string &s = Stream();
    for (auto _ : state) {
        size_t found = 0;
        const char *p = s.data();
        const char *end = p + s.size();
        while (const void *hit = std::memchr(p, 6, static_cast<size_t>(end - p))) {
            ++found;
            p = static_cast<const char *>(hit) + 1;
        }
        benchmark::DoNotOptimize(found);
    }
    SetCounters(state, kMessages, Stream().size());
}
BENCHMARK(BM_MemchrScan);

void BM_Tokenizer(benchmark::State &state)
{
    const std::string &s = Stream();
    MessageTokenizer t;
    for (auto _ : state) {
        size_t pos = 0;
        int64_t codes = 0;
        while (pos < s.size()) {
            size_t used = t.Parse(s.data() + pos, s.size() - pos);
            if (used == 0)
                break;
            codes += t.GetCode();
            pos += used;
        }
        benchmark::DoNotOptimize(codes);
    }
    SetCounters(state, kMessages, Stream().size());
}
BENCHMARK(BM_Tokenizer);

void BM_TokenizerReadEveryField(benchmark::State &state)
{
    const std::string &s = Stream();
    MessageTokenizer t;
    for (auto _ : state) {
        size_t pos = 0;
        size_t chars = 0;
        while (pos < s.size()) {
            size_t used = t.Parse(s.data() + pos, s.size() - pos);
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
    SetCounters(state, kMessages, Stream().size());
}
BENCHMARK(BM_TokenizerReadEveryField);

// Hands the stream out in socket-sized reads.
// The whole receive path: reads of 16 KB into the receive buffer, the tokenizer, and dispatch to
// the handlers, online, without debug lines.
void BM_ReceivePath(benchmark::State &state)
{
    BenchSettings settings;
    FakeCore core;
    FakeFrame frame;
    core.debug = false;
    core.user.locationState = 2;
    ServerRequest request(core, frame, nullptr);
    for (auto _ : state) {
        frame.log.clear();
        frame.messages.clear();
        ReceiveAll(request, Stream());
    }
    SetCounters(state, kMessages, Stream().size());
}
BENCHMARK(BM_ReceivePath);

} // namespace
