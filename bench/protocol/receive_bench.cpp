// The receive path over a generated stream of 100,000 server messages: a plain memchr scan for
// the end byte as the floor, the tokenizer alone (cutting and decoding), the tokenizer reading
// every field, and the whole path (receive buffer, tokenizer, dispatch, handlers, model).
// Goal: the whole path at 1,000,000 messages a second or more on one core.
#include <benchmark/benchmark.h>

#include <cstring>

#include "../../tests/protocol/fakes.h"
#include "messagestream.h"
#include "protocol/messagetokenizer.h"
#include "receivefixture.h"

namespace {

constexpr size_t kMessages = 100000;

const std::string& Stream()
{
    static const std::string stream = MakeServerStream(kMessages);
    return stream;
}

void SetCounters(benchmark::State& state, size_t messages, size_t bytes)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * messages));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_MemchrScan(benchmark::State& state)
{
    const std::string& s = Stream();
    for (auto _ : state) {
        size_t found = 0;
        const char* p = s.data();
        const char* end = p + s.size();
        while (const void* hit = std::memchr(p, 6, static_cast<size_t>(end - p))) {
            ++found;
            p = static_cast<const char*>(hit) + 1;
        }
        benchmark::DoNotOptimize(found);
    }
    SetCounters(state, kMessages, Stream().size());
}
BENCHMARK(BM_MemchrScan);

void BM_Tokenizer(benchmark::State& state)
{
    const std::string& s = Stream();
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

void BM_TokenizerReadEveryField(benchmark::State& state)
{
    const std::string& s = Stream();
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

// The main window as a member's program without windows: every reaction the stream reaches
// returns at once, so that the figure is the receive path's (buffer, tokenizer, dispatch, the
// handlers and the model), not a recording's.
class QuietFrame : public FakeFrame
{
public:
    QuietFrame() { table = &ownTable; }
    void DisplayMessage(MessageModeEnum, const wxString&, const wxString&, const wxString&, const wxString&,
                        const wxString&, const wxString&) override
    {
        ++lines;
    }
    void ReceiveChat(const wxString&, const wxString&, const wxString&, const wxString&, int, int) override { ++chats; }
    void UpdateTables(MessageTokenizer&) override {}
    void UpdateTurn() override {}
    void InvalidateControls(bool) override {}
    void InvalidateChatTargets() override {}
    void SetConnectionState(int) override {}
    void OnJoinedTable() override {}
    void OnSeatTaken() override {}
    void AddUser(const wxString&, Chair, bool) override {}
    void RemoveUser(const wxString&) override {}
    void RefreshUserList() override {}
    Table ownTable;
    size_t lines = 0;
    size_t chats = 0;
};

// Counts the calls and cards the game of the member's table took.
class CountingObserver : public GameObserver
{
public:
    void OnBoardChanged() override { ++boards; }
    void OnBid(const Bid&, const Chair&) override { ++calls; }
    void OnCardPlayed(const Card&, const Chair&) override { ++cards; }
    void OnUndo() override {}
    void OnBoardEnding() override {}
    void OnBoardEnded() override {}
    void OnPaused() override {}
    void OnResumed() override {}
    size_t boards = 0;
    size_t calls = 0;
    size_t cards = 0;
};

// The whole receive path: reads of up to 240 KB into the receive buffer (as the program reads its
// socket), the tokenizer, and dispatch to the handlers, online at the member's own table, without
// debug lines.
void BM_ReceivePath(benchmark::State& state)
{
    BenchSettings settings;
    FakeCore core;
    QuietFrame frame;
    CountingObserver observer;
    core.debug = false;
    core.user.loginName = "lid";
    core.user.locationState = LOCATION_TABLE_HOST;
    core.user.seat = Chair(0);
    frame.ownTable.host = kOwnTable;
    core.game.observers->Add(&observer);
    ServerRequest request(core, frame, nullptr);
    for (auto _ : state)
        ReceiveAll(request, Stream(), ServerRequest::RECEIVE_BUFFER_BYTES);
    core.game.observers->Remove(&observer);
    if (observer.calls == 0 || observer.cards == 0)
        state.SkipWithError("the member's own table got no calls or cards");
    state.counters["own calls"] = static_cast<double>(observer.calls) / state.iterations();
    state.counters["own cards"] = static_cast<double>(observer.cards) / state.iterations();
    SetCounters(state, kMessages, Stream().size());
}
BENCHMARK(BM_ReceivePath);

} // namespace
