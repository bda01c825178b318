// The stand-ins' card play.
#include <gtest/gtest.h>

#include "localserver/standin.h"
#include "handtext.h"

using namespace localserver;
using handtext::DealOf;

namespace {

TEST(StandInPlay, ThePlainRulePlaysWholeBoards)
{
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 random(seed);
        const Deal d = RandomDeal(random);
        Play play(d, seed % 4, seed % 5 + 1);
        for (int i = 0; i < 52; ++i)
            ASSERT_TRUE(play.Add(play.NextSeat(), PlainStandInCard(play, d, seed % 5 + 1))) << seed;
        EXPECT_TRUE(play.Finished());
        EXPECT_EQ(play.TricksNS() + play.TricksEW(), 13);
    }
}

// An auction in which `declarer` opens the contract at once and the others pass.
Auction Opened(int declarer, int level, int strain)
{
    Auction auction(declarer);
    auction.Add(level * 100 + strain * 10 + 1);
    for (int i = 0; i < 3; ++i)
        auction.Add(kPass);
    return auction;
}

// Four spades with 25 points and nine trumps (south declares, west leads): the plain rule goes two
// down; the stand-ins, each seeing what its seat sees, make it, and on the way east plays the
// lower of touching honours. Whole boards in a suit and in no trump are played without a fault.
TEST(StandInPlay, PlaysSingleDummyFromWhatTheSeatSees)
{
    const Deal deal = DealOf("AJ8632.AJ.7.Q862", "Q94.KQ.AQT985.97", "K75.7653.K64.AK4", "T.T9842.J32.JT53");
    Play plain(deal, 2, 4);
    while (!plain.Finished())
        plain.Add(plain.NextSeat(), PlainStandInCard(plain, deal, 4));
    EXPECT_EQ(plain.DeclarerTricks(), 8);

    const Auction fourSpades = Opened(2, 4, 4);
    // West leads the heart two, the dummy plays the jack: east, with king and queen, plays the queen.
    Play trickOne(deal, 2, 4);
    ASSERT_TRUE(trickOne.Add(3, handtext::CardOf('H', '2')));
    ASSERT_TRUE(trickOne.Add(0, handtext::CardOf('H', 'J')));
    EXPECT_EQ(StandInCard(trickOne, deal, fourSpades, 1), handtext::CardOf('H', 'Q'));

    struct Board {
        Deal deal;
        Auction auction;
    };
    std::vector<Board> boards{{deal, fourSpades}};
    for (unsigned seed : {1u, 5u}) {
        std::mt19937 random(seed);
        boards.push_back({RandomDeal(random), Opened(static_cast<int>(seed % 4), 3, static_cast<int>(seed))});
    }
    for (const Board& b : boards) {
        Play play(b.deal, b.auction.Declarer(), b.auction.Strain());
        while (!play.Finished()) {
            std::string problem;
            ASSERT_TRUE(play.Add(play.NextSeat(), StandInCard(play, b.deal, b.auction, 7, &problem, 4)));
            ASSERT_EQ(problem, "");
        }
        if (&b == &boards.front()) {
            EXPECT_EQ(play.DeclarerTricks(), 10) << "four spades makes";
        }
    }
}

// The cards the seat to play cannot see (the hands other than its own and the dummy once down,
// less the cards played) dealt again among the hands that hold them, each keeping its number of
// cards and the suits it has shown out of.
Deal DealAgain(const Play& play, const Deal& deal, int strain, std::mt19937& random)
{
    const int toPlay = play.NextSeat();
    const int viewer = toPlay == play.Dummy() ? play.Declarer() : toPlay;
    // Who played which card, and the suits each seat has shown out of.
    Play track(deal, play.Declarer(), strain);
    std::array<std::vector<int>, 4> played;
    std::array<std::array<bool, 5>, 4> shownOut{};
    for (size_t i = 0; i < play.Cards().size(); ++i) {
        const int card = play.Cards()[i], seat = track.NextSeat();
        if (i % 4 && SuitOf(card) != SuitOf(play.Cards()[i / 4 * 4]))
            shownOut[seat][SuitOf(play.Cards()[i / 4 * 4])] = true;
        played[seat].push_back(card);
        track.Add(seat, card);
    }
    std::vector<int> hidden, pool;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == viewer || (seat == play.Dummy() && play.CardsPlayed() > 0))
            continue;
        hidden.push_back(seat);
        for (int index : deal[seat])
            if (std::find(played[seat].begin(), played[seat].end(), index) == played[seat].end())
                pool.push_back(index);
    }
    for (;;) {
        std::shuffle(pool.begin(), pool.end(), random);
        Deal again = deal;
        size_t next = 0;
        bool fits = true;
        for (int seat : hidden) {
            size_t i = 0;
            for (int index : played[seat])
                again[seat][i++] = index;
            while (i < 13) {
                const int index = pool[next++];
                fits = fits && !shownOut[seat][SuitOf(index)];
                again[seat][i++] = index;
            }
            std::sort(again[seat].begin(), again[seat].end());
        }
        if (fits)
            return again;
    }
}

// A stand-in's card does not change when the cards it cannot see lie otherwise: at the opening
// lead, for a defender and for the declarer (from hand and from the dummy) at points of the play.
TEST(StandInPlay, TheCardStaysWhenTheUnseenCardsAreDealtAgain)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed * 31);
        const Deal deal = RandomDeal(random);
        const Auction auction = Opened(static_cast<int>(seed % 4), seed % 2 ? 3 : 4, static_cast<int>(seed % 5 + 1));
        Play play(deal, auction.Declarer(), auction.Strain());
        for (int cards : {0, 13, 18, 27, 33}) {
            while (play.CardsPlayed() < cards)
                play.Add(play.NextSeat(), PlainStandInCard(play, deal, auction.Strain()));
            SCOPED_TRACE("deal " + std::to_string(seed) + ", after " + std::to_string(cards) + " cards");
            const int card = StandInCard(play, deal, auction, seed, nullptr, 4);
            int changed = 0;
            for (int again = 0; again < 3; ++again) {
                const Deal other = DealAgain(play, deal, auction.Strain(), random);
                changed += other != deal ? 1 : 0;
                Play same(other, auction.Declarer(), auction.Strain());
                for (int index : play.Cards())
                    ASSERT_TRUE(same.Add(same.NextSeat(), index));
                EXPECT_EQ(StandInCard(same, other, auction, seed, nullptr, 4), card);
            }
            EXPECT_GT(changed, 0) << "the hidden cards lay otherwise";
        }
    }
}

// A card due at a time already past (a budget of nothing): no layout is begun after the first, so
// the card is the one the first layout alone gives, on one solver thread or several; with time to
// spare every layout is solved and the card is the one without a time. On half of these positions
// the first layout alone gives another card than all of them.
TEST(StandInPlay, ACardDueAtOnceComesFromTheFirstLayout)
{
    const auto past = std::chrono::steady_clock::now();
    const auto spare = past + std::chrono::hours(1);
    int differs = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed * 31);
        const Deal deal = RandomDeal(random);
        const Auction auction = Opened(static_cast<int>(seed % 4), seed % 2 ? 3 : 4, static_cast<int>(seed % 5 + 1));
        Play play(deal, auction.Declarer(), auction.Strain());
        for (int cards : {0, 13}) {
            while (play.CardsPlayed() < cards)
                play.Add(play.NextSeat(), PlainStandInCard(play, deal, auction.Strain()));
            for (int threads : {1, 3}) {
                SCOPED_TRACE("deal " + std::to_string(seed) + ", after " + std::to_string(cards) + " cards, " +
                             std::to_string(threads) + " threads");
                const int all = StandInCard(play, deal, auction, seed, nullptr, threads);
                const int first = StandInCard(play, deal, auction, seed, nullptr, threads, 1);
                EXPECT_EQ(StandInCard(play, deal, auction, seed, nullptr, threads, 0, past), first);
                EXPECT_EQ(StandInCard(play, deal, auction, seed, nullptr, threads, 0, spare), all);
                differs += all != first ? 1 : 0;
            }
        }
    }
    EXPECT_GT(differs, 0) << "positions where the time given changes the card";
}

// The tables of a board's field play as players of their own: with their own seeds two tables part
// somewhere in the auction or the play, and each plays the board out.
TEST(StandInPlay, FieldTablesWithTheirOwnSeedsPlayApart)
{
    int parted = 0;
    for (unsigned seed : {3u, 4u}) {
        std::mt19937 random(seed);
        const Deal deal = RandomDeal(random);
        FieldTable one(deal, 0, 1, seed), two(deal, 0, 1, seed + 1);
        ASSERT_TRUE(one.Step());
        two.Step();
        auto same = [&] {
            return one.GetAuction().Text() == two.GetAuction().Text() && one.GetPlay().Text() == two.GetPlay().Text();
        };
        while (!one.Over() && same()) {
            one.Step();
            two.Step();
        }
        if (!same())
            ++parted;
        int steps = 0;
        while (one.Step())
            ASSERT_LT(++steps, 60);
        EXPECT_TRUE(one.GetPlay().Finished());
        EXPECT_EQ(one.GetPlay().TricksNS() + one.GetPlay().TricksEW(), 13);
    }
    EXPECT_GT(parted, 0);
}

// The defenders' agreements choose among cards that do equally well: each case gives the cards
// played so far, the cards that do best and the card the agreement plays (0: it says nothing).
TEST(StandInPlay, DefendersLeadAndSignalAsTheirCardSays)
{
    using handtext::CardOf;
    // South declares no trump; west leads. In the second deal east has no clubs.
    const Deal deal = DealOf("A765.AK2.AK3.A43", "T98.J97.QJT8.K65", "32.T5.7642.QJT98", "KQJ4.Q8643.95.72");
    const Deal noClubs = DealOf("A765.AK2.AK3.A43", "T98.JT97.QJT876.", "32.5.42.KQJT9865", "KQJ4.Q8643.95.72");
    auto C = [](const char* card) { return CardOf(card[0], card[1]); };
    const struct {
        const char* what;
        const Deal* deal;
        std::vector<const char*> played, best;
        const char* card; // nullptr: none
    } cases[] = {
        {"top of a sequence", &deal, {}, {"SK", "SQ", "SJ"}, "SK"},
        {"fourth best", &deal, {}, {"H6", "H4", "H3"}, "H4"},
        {"the top of a doubleton", &deal, {}, {"D9", "D5"}, "D9"},
        {"the longest suit whose card does best", &deal, {}, {"SK", "H4"}, "H4"},
        {"no agreed card does best", &deal, {}, {"C2"}, nullptr},
        {"no honour on partner's lead: low", &deal, {"H6", "H2"}, {"H9", "H7"}, "H7"},
        {"an honour on partner's lead: high encourages", &deal, {"D5", "DA"}, {"DT", "D8"}, "DT"},
        {"count on the declarer's lead, an even number: high",
         &deal,
         {"S4", "SA", "S8", "S2", "D3"},
         {"DT", "D8"},
         "DT"},
        {"count on the declarer's lead, an odd number: low", &deal, {"S4", "SA", "S8", "S2", "C3"}, {"C6", "C5"}, "C5"},
        {"an honour is no signal", &deal, {"S4", "SA", "S8", "S2", "C3"}, {"CK", "C6"}, nullptr},
        {"the first discard, low for the lower suit (diamonds under hearts)",
         &noClubs,
         {"C7", "C3"},
         {"ST", "S9", "S8"},
         "S8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Play play(*c.deal, 2, 5);
        for (const char* card : c.played)
            ASSERT_TRUE(play.Add(play.NextSeat(), C(card))) << card;
        std::vector<int> hand, best;
        for (int index : (*c.deal)[play.NextSeat()])
            if (play.Holds(play.NextSeat(), index))
                hand.push_back(index);
        for (const char* card : c.best)
            best.push_back(C(card));
        EXPECT_EQ(AgreedDefenderCard(play, 5, hand, best), c.card ? C(c.card) : 0);
    }
}

} // namespace
