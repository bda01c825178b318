#include "messagestream.h"

#include <algorithm>
#include <random>

#include "model/bid.h"
#include "model/card.h"
#include "model/cboard.h"
#include "model/chair.h"
#include "model/game.h"
#include "model/history.h"

namespace {

const char* const kNames[] = {"jansen",  "de.vries", "Bakker_12", "visser",  "smit",     "meijer",
                              "de_boer", "mulder",   "Dekker",    "brouwer", "van.dijk", "Willemse"};
const char* const kChat[] = {"hallo allemaal",
                             "goed gespeeld partner!",
                             "sorry, verkeerde kaart",
                             "wie wil er nog een spel?",
                             "bedankt voor het spel",
                             "1NT = 15-17, 5-kaart hoog",
                             "Caf\xc3\xa9 \xe2\x99\xa0 \xe2\x99\xa5 ok",
                             "even koffie halen, 2 min"};
// An auction the member's table bids on every board: 1C 1D 1H 1S 3NT pass pass pass (codes as on
// the wire).
const int kAuction[] = {81, 13, 82, 23, 81, 44, 81, 81, 81};

std::string F(int v)
{
    return std::to_string(v);
}

// The member's own table: the board under way, as the server sends it (a new board, then every
// call and every card in a legal order).
class OwnTable
{
public:
    explicit OwnTable(std::mt19937& rng) : m_rng(rng)
    {
        for (int index = 1; index <= 52; ++index)
            m_cards += static_cast<char>('A' + index);
    }
    std::string Next()
    {
        if (!m_game.currentHistory || m_game.currentHistory->cardsPlayed == 52)
            return NewBoard();
        if (m_bids < sizeof(kAuction) / sizeof(kAuction[0])) {
            const Chair seat = m_game.nextToBid;
            const int code = kAuction[m_bids++];
            m_game.AcceptBid(Bid(code), seat);
            return "1\x02" + std::string(kOwnTable) +
                   "\x02"
                   "0\x02" +
                   F(seat.value) + "\x02" + F(code);
        }
        const Chair seat = m_game.nextToPlay;
        const Card card = LegalCard();
        m_game.PlayCard(card, seat);
        return "11\x02" + std::string(kOwnTable) + "\x02" + F(seat.value) + "\x02" + F(card.GetIndex());
    }

private:
    std::string NewBoard()
    {
        if (m_game.currentHistory)
            m_game.EndBoard();
        ++m_board;
        std::shuffle(m_cards.begin(), m_cards.end(), m_rng);
        const int dealer = m_board % 4;
        m_game.StartBoard(m_board, 1, m_board % 32 + 1, Chair(dealer), m_board % 4 + 1, m_cards.c_str());
        m_bids = 0;
        // CMD_NEW_BOARD: seat, board id, scoring, number, deal, dealer, vulnerability.
        return "10\x02"
               "0\x02" +
               F(m_board) +
               "\x02"
               "1\x02" +
               F(m_board % 32 + 1) + "\x02" + m_cards + "\x02" + F(dealer) + "\x02" + F(m_board % 4 + 1);
    }
    Card LegalCard() const
    {
        const Card* hand = m_game.currentBoard->hands[m_game.nextToPlay.value];
        for (int slot = 0; slot < 13; ++slot)
            if (!hand[slot].played && (m_game.suitLed == 0 || hand[slot].suit == m_game.suitLed))
                return Card(hand[slot].GetIndex());
        for (int slot = 0; slot < 13; ++slot)
            if (!hand[slot].played)
                return Card(hand[slot].GetIndex());
        return Card();
    }

    std::mt19937& m_rng;
    Game m_game;
    std::string m_cards;
    int m_board = 0;
    size_t m_bids = 0;
};

} // namespace

std::string MakeServerStream(size_t count, unsigned seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto name = [&]() { return std::string(kNames[pick(12)]); };
    OwnTable own(rng);
    std::string out;
    out.reserve(count * 64);
    for (size_t i = 0; i < count; ++i) {
        int kind = pick(100);
        std::string m;
        if (kind < 30) {
            // CMD_USER_MOVEMENT: name, from, to, seat, kind (3 to 6), cause, silent.
            const int movement = 3 + pick(4);
            m = "22\x02" + name() + "\x02" + name() + "\x02" + name() + "\x02" + F(pick(6) - 1) + "\x02" + F(movement) +
                "\x02" + F(movement == 5 ? pick(6) : pick(8)) + "\x02" + F(pick(4) == 0);
        } else if (kind < 40) {
            // CMD_VIEW_TABLES: activity id, then one record per table.
            m = "18\x02" + F(pick(20) + 1);
            int tables = 2 + pick(4);
            for (int t = 0; t < tables; ++t)
                m += "\x02\x03" + F(100 + pick(900)) + "\x02" + name() + "\x02" + F(pick(2) + 1) + "\x02" +
                     F(pick(4) + 1) + "\x02" + F(pick(4)) + "\x02" + F(pick(6)) + "\x02" + "tafel " + name();
        } else if (kind < 55) {
            // CMD_CHAT: sender, place, addressee, text, kind, role.
            m = "2\x02" + name() + "\x02" + name() + "\x02\x02" + kChat[pick(8)] + "\x02" + F(pick(10)) + "\x02" +
                F(pick(3));
        } else if (kind < 90 && pick(2) == 0) {
            // The member's own table: the next message of its board.
            m = own.Next();
        } else if (kind < 70) {
            // CMD_BID at another table: table, result, seat, wire code.
            static const int codes[] = {111, 121, 131, 141, 151, 211, 351, 811, 821, 831, 112, 442};
            m = "1\x02" + name() +
                "\x02"
                "0\x02" +
                F(pick(4)) + "\x02" + F(codes[pick(12)]);
        } else if (kind < 90) {
            // CMD_PLAY_CARD at another table: table, seat, card index.
            m = "11\x02" + name() + "\x02" + F(pick(4)) + "\x02" + F(pick(52) + 1);
        } else {
            // CMD_ACK: sequence number.
            m = "0\x02" + F(static_cast<int>(i) + 1);
        }
        out += m;
        out += '\x06';
    }
    return out;
}
