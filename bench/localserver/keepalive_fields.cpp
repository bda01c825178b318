// How long a member waits for the answer to a keep-alive while the stand-in server solves: the
// server runs as the executable does (stand-ins at a pace of 700 ms, as many layouts as the pace
// allows, a field of three stand-in tables for every board), a member is the dummy of a four-spade
// contract the stand-ins play out, and a second member watches a stand-in table. The member sends
// a keep-alive every 20 ms through the socket and times each answer; the cards' arrivals give the
// pace. Reports the longest and the 99th-percentile answer, and the gaps between cards.
//
//   build/bench/localserver/kestro_keepalive_fields [BOARDS=2]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "localserver/localserver.h"
#include "localserver/rawplayer.h"

using namespace localserver;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv)
{
    const int boards = argc > 1 ? std::atoi(argv[1]) : 2;
    LocalServer server;
    ServerOptions options;
    options.seed = 7;
    options.naturalStandIns = true;
    options.standInPace = std::chrono::milliseconds(700);
    options.trickPause = std::chrono::milliseconds(1500);
    options.standInLayouts = 0;
    server.SetOptions(options);
    if (!server.Start())
        return 1;
    RawPlayer ann, bob;
    if (!ann.LogIn(server.Port(), "ann") || !bob.LogIn(server.Port(), "bob"))
        return 1;
    bob.Send(66, "101|0"); // watches Robin's stand-in table
    std::vector<double> answers, cardGaps;
    int ended = 0;
    Clock::time_point lastCard;
    // Reads up to the keep-alive's answer, noting the cards and the boards' ends that come first.
    auto keepAlive = [&] {
        const auto sent = Clock::now();
        const int sequence = ann.Send(4, "0|0");
        for (;;) {
            const ServerMessage m = ann.Next();
            if (m.code == -1)
                return false;
            if (m.code == 0 && m.fields.size() == 1 && m.fields[0] == std::to_string(sequence))
                break;
            if (m.code == 11) {
                if (lastCard != Clock::time_point())
                    cardGaps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - lastCard).count());
                lastCard = Clock::now();
            }
            if (m.code == 1001)
                ++ended;
        }
        answers.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        return true;
    };
    for (int board = 0; board < boards; ++board) {
        // Ann (north) passes, south opens a spade and ann raises to four: the stand-ins play it.
        server.ScriptRobotCalls({kPass, 141, kPass, kPass, kPass, kPass});
        if (board == 0) {
            ann.Send(12, "0|1|1|1|0|12|8|0|0|Evening|0");
            ann.Send(14, "ann|0");
        }
        ann.Until(10); // the board dealt (the next one as soon as the last is scored)
        ann.Send(1, "ann|0|811");
        for (int calls = 0; calls < 4; ++calls)
            ann.Until(1);
        ann.Send(1, "ann|0|441");
        lastCard = Clock::time_point();
        const int before = ended;
        const auto deadline = Clock::now() + std::chrono::minutes(5);
        while (ended == before && Clock::now() < deadline) {
            if (!keepAlive())
                return 1;
            const auto next = Clock::now() + std::chrono::milliseconds(20);
            while (Clock::now() < next) {
            }
        }
    }
    std::sort(answers.begin(), answers.end());
    std::sort(cardGaps.begin(), cardGaps.end());
    auto at = [](const std::vector<double>& v, double share) {
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(share * v.size()))];
    };
    std::printf("%zu keep-alives over %d boards: longest answer %.1f ms, 99th percentile %.1f ms, median %.2f ms\n",
                answers.size(), boards, answers.empty() ? 0.0 : answers.back(), at(answers, 0.99), at(answers, 0.5));
    std::printf("gaps between the stand-ins' cards: %zu, shortest %.0f ms, median %.0f ms, longest %.0f ms\n",
                cardGaps.size(), cardGaps.empty() ? 0.0 : cardGaps.front(), at(cardGaps, 0.5),
                cardGaps.empty() ? 0.0 : cardGaps.back());
    server.Stop();
    return 0;
}
