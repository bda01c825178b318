// The lobby at club size through the receive path: 5,000 users coming back to the lobby from their
// tables (CMD_USER_MOVEMENT) and a list of 1,000 tables (CMD_VIEW_TABLES for the tables window and
// SRV_TABLE_PARAMETERS_UPDATE for each table's record), read by ServerRequest into the model.
// The messages are framed by the stand-in server's own code. Goal: under 50 ms in all on one core.
// BM_FirstLobbyAfterLogIn is what the member waits for after logging in: the same lobby reaching a
// session that has none of it yet (each repeat a new session: the model and the protocol's state made
// afresh), beside the warm repeats of BM_LobbyUsersAndTables where every user and table is known
// already. Its counter process_first_ms is the very first lobby of the process (nothing of the
// program warmed up). Goal for the first lobby: under 60 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "../../tests/protocol/fakes.h"
#include "receivefixture.h"
#include "support/lobbytraffic.h"

namespace {

constexpr int kUsers = 5000;
constexpr int kTables = 1000;

// The main window's reactions as cheap as a window that only marks itself for redrawing, so that
// the figure is the protocol's and the model's, not the recording's.
class QuietFrame : public FakeFrame
{
public:
    void DisplayMessage(MessageModeEnum, const wxString&, const wxString&, const wxString&, const wxString&,
                        const wxString&, const wxString&) override
    {
        ++lines;
    }
    void RemoveUser(const wxString&) override { ++removed; }
    void RefreshUserList() override {}
    void OnSeatTaken() override {}
    size_t lines = 0;
    size_t removed = 0;
};

// Run first of all, so that its first repeat is the process's first lobby.
void BM_FirstLobbyAfterLogIn(benchmark::State& state)
{
    static const std::string stream = lobbytraffic::Lobby(kUsers, kTables);
    static double processFirst = -1;
    BenchSettings settings;
    size_t tables = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto core = std::make_unique<FakeCore>();
        auto frame = std::make_unique<QuietFrame>();
        core->debug = false;
        core->user.loginName = "ann";
        core->user.locationState = LOCATION_LOBBY;
        auto request = std::make_unique<ServerRequest>(*core, *frame, nullptr);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ReceiveAll(*request, stream);
        if (processFirst < 0)
            processFirst = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        tables = core->tables.records.size();
        request.reset();
        frame.reset();
        core.reset();
        state.ResumeTiming();
    }
    if (tables != size_t(kTables))
        state.SkipWithError("the lobby did not reach the model");
    state.counters["process_first_ms"] = processFirst;
    state.SetItemsProcessed(state.iterations() * (kUsers + kTables + 1));
}
BENCHMARK(BM_FirstLobbyAfterLogIn)->Unit(benchmark::kMillisecond);

template <class Frame> void LobbyUsersAndTables(benchmark::State& state)
{
    static const std::string stream = lobbytraffic::Lobby(kUsers, kTables);
    BenchSettings settings;
    FakeCore core;
    Frame frame;
    core.debug = false;
    core.user.loginName = "ann";
    core.user.locationState = LOCATION_LOBBY;
    ServerRequest request(core, frame, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        core.tables.Reset();
        frame.log.clear();
        frame.messages.clear();
        state.ResumeTiming();
        ReceiveAll(request, stream);
    }
    if (core.tables.records.size() != size_t(kTables) || frame.tableUpdates.empty())
        state.SkipWithError("the lobby did not reach the model");
    state.SetItemsProcessed(state.iterations() * (kUsers + kTables + 1));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
void BM_LobbyUsersAndTables(benchmark::State& state)
{
    LobbyUsersAndTables<QuietFrame>(state);
}
BENCHMARK(BM_LobbyUsersAndTables)->Unit(benchmark::kMillisecond);

// The same with the tests' recording main window, which keeps a text line of every reaction.
void BM_LobbyUsersAndTablesRecorded(benchmark::State& state)
{
    LobbyUsersAndTables<FakeFrame>(state);
}
BENCHMARK(BM_LobbyUsersAndTablesRecorded)->Unit(benchmark::kMillisecond);

} // namespace
