// The lobby filling up: 5,000 users at the lobby table (CMD_VIEW_TABLE_USERS) and a list of 1,000
// tables (SRV_TABLE_PARAMETERS_UPDATE), read by the handlers into the model through the whole
// receive path. Goal: under 50 ms for both on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "../../tests/protocol/fakes.h"
#include "receivefixture.h"

namespace {

std::string LobbyStream()
{
    std::string s = "17\x02"
                    "8\x02"
                    "1\x02"
                    "1";
    for (int i = 0; i < 5000; ++i)
        s += "\x02" + std::to_string(i % 6 - 1) + "\x02user" + std::to_string(i) +
             "\x02"
             "1";
    s += '\x06';
    for (int i = 0; i < 1000; ++i)
        s += "1015\x02" + std::to_string(100 + i) + "\x02host" + std::to_string(i) +
             "\x02label\x02"
             "1\x02"
             "1\x02"
             "2\x02"
             "1\x02"
             "8\x02"
             "1\x02"
             "4\x02"
             "0\x02"
             "0\x02"
             "0\x02"
             "0\x02"
             "0\x02"
             "0\x06";
    return s;
}

void BM_LobbyUsersAndTables(benchmark::State& state)
{
    BenchSettings settings;
    FakeCore core;
    FakeFrame frame;
    core.debug = false;
    core.user.locationState = LOCATION_LOBBY;
    ServerRequest request(core, frame, nullptr);
    const std::string stream = LobbyStream();
    for (auto _ : state) {
        state.PauseTiming();
        frame.log.clear();
        core.tables.Reset();
        state.ResumeTiming();
        ReceiveAll(request, stream);
    }
    if (core.tables.records.size() != 1000 || frame.log.size() != 5004)
        state.SkipWithError("the stream was not applied whole");
}
BENCHMARK(BM_LobbyUsersAndTables)->Unit(benchmark::kMillisecond);

} // namespace
