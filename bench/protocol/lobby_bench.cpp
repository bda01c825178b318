// The lobby at club size through the receive path: 5,000 users coming back to the lobby from their
// tables (CMD_USER_MOVEMENT) and a list of 1,000 tables (CMD_VIEW_TABLES for the tables window and
// SRV_TABLE_PARAMETERS_UPDATE for each table's record), read by ServerRequest into the model.
// The messages are framed by the stand-in server's own code. Goal: under 50 ms in all on one core.
#include <benchmark/benchmark.h>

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
