#include "messagestream.h"

#include <random>

namespace {

const char *const kNames[] = {"jansen", "de.vries", "Bakker_12", "visser", "smit", "meijer", "de_boer",
                              "mulder", "Dekker", "brouwer", "van.dijk", "Willemse"};
const char *const kChat[] = {
    "hallo allemaal", "goed gespeeld partner!", "sorry, verkeerde kaart", "wie wil er nog een spel?",
    "bedankt voor het spel", "1NT = 15-17, 5-kaart hoog", "Caf\xc3\xa9 \xe2\x99\xa0 \xe2\x99\xa5 ok",
    "even koffie halen, 2 min"};

} // namespace

std::string MakeServerStream(size_t count, unsigned seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto name = [&]() { return std::string(kNames[pick(12)]); };
    std::string out;
    out.reserve(count * 64);
    for (size_t i = 0; i < count; ++i) {
        int kind = pick(100);
        std::string m;
        if (kind < 30) {
            // CMD_USER_MOVEMENT: kind, name, from, to, seat, level data
            m = "22\x02" + std::to_string(pick(8) + 1) + "\x02" + name() + "\x02" + name() + "\x02" + name() +
                "\x02" + std::to_string(pick(6) - 1) + "\x02" + std::to_string(pick(12)) + "\x02" +
                std::to_string(pick(12));
        } else if (kind < 40) {
            // CMD_VIEW_TABLES: activity id, then one record per table
            m = "18\x02" + std::to_string(pick(20) + 1);
            int tables = 2 + pick(4);
            for (int t = 0; t < tables; ++t)
                m += "\x02\x03" + std::to_string(100 + pick(900)) + "\x02" + name() + "\x02" +
                     std::to_string(pick(2) + 1) + "\x02" + std::to_string(pick(4) + 1) + "\x02" +
                     std::to_string(pick(4)) + "\x02" + std::to_string(pick(6)) + "\x02" + "tafel " + name();
        } else if (kind < 55) {
            // CMD_CHAT: text, sender, addressee, place, kind, role
            m = std::string("2\x02") + kChat[pick(8)] + "\x02" + name() + "\x02\x02" + name() + "\x02" +
                std::to_string(pick(10)) + "\x02" + std::to_string(pick(3));
        } else if (kind < 70) {
            // CMD_BID: table, seat, wire code
            static const int codes[] = {111, 121, 131, 141, 151, 211, 351, 811, 821, 831, 112, 442};
            m = "1\x02" + name() + "\x02" + std::to_string(pick(4)) + "\x02" + std::to_string(codes[pick(12)]);
        } else if (kind < 90) {
            // CMD_PLAY_CARD: table, seat, card index
            m = "11\x02" + name() + "\x02" + std::to_string(pick(4)) + "\x02" + std::to_string(pick(52) + 1);
        } else {
            // CMD_ACK: sequence number
            m = "0\x02" + std::to_string(static_cast<int>(i) + 1);
        }
        out += m;
        out += '\x06';
    }
    return out;
}
