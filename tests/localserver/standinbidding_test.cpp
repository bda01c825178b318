// The stand-ins' natural bidding.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "localserver/localserver.h"
#include "localserver/rawplayer.h"
#include "localserver/standinbidding.h"
#include "handtext.h"

using namespace localserver;
using handtext::DealOf;
using handtext::DealWithNorth;

namespace {

// The call of the seat to call, from its own hand of `deal`, nobody vulnerable.
int SeatCall(const Deal& deal, const Auction& auction, int vulnerability = 1, unsigned seed = 0)
{
    return StandInCall(deal[auction.NextSeat()], auction, vulnerability, seed);
}

TEST(StandInBidding, OpensByPointsAndShape)
{
    const struct {
        std::string hand;
        int call;
    } cases[] = {
        {"AQ4.KJ3.Q943.K82", 151}, // 15 points, balanced: one no trump
        {"AQ963.K4.Q72.J82", 141}, // 12 points, five spades
        {"K4.AJ.Q832.KJ742", 111}, // five clubs, four diamonds
        {"Q2.KQJ965.83.742", 231}, // 9 points, six hearts: a weak two
        {"J92.Q84.K753.832", 811}, // 6 points, flat: pass
        {"AKQ.AKJ4.KQ2.AQ2", 211}, // 27 points: two clubs
    };
    for (const auto& c : cases) {
        const Deal deal = DealWithNorth(c.hand);
        EXPECT_EQ(SeatCall(deal, Auction(0)), c.call) << c.hand;
    }
}

// A call written as on a convention card: "1C" .. "7N", "P", "X", "XX".
int CallCode(const std::string& text)
{
    if (text == "P")
        return kPass;
    if (text == "X")
        return kDouble;
    if (text == "XX")
        return kRedouble;
    return (text[0] - '0') * 100 + static_cast<int>(std::string("CDHSN").find(text[1]) + 1) * 10 + 1;
}

// North's call after the calls before it, made round the table so that North calls next.
int NorthCallsAfter(const std::string& hand, const std::string& before, int vulnerability = 1, unsigned seed = 0)
{
    std::vector<int> calls;
    for (size_t at = 0; at < before.size();) {
        const size_t end = std::min(before.find(' ', at), before.size());
        calls.push_back(CallCode(before.substr(at, end - at)));
        at = end + 1;
    }
    Auction auction((4 - static_cast<int>(calls.size()) % 4) % 4);
    for (int call : calls)
        EXPECT_TRUE(auction.Add(call)) << before;
    return SeatCall(DealWithNorth(hand), auction, vulnerability, seed);
}

TEST(StandInBidding, PlaysTheConventionsOnItsCard)
{
    const struct {
        std::string before, hand, call;
    } cases[] = {
        // Over 1NT: transfers (also weak), Stayman, and their answers and follow-ups.
        {"1N P", "K9752.Q43.82.J65", "2H"},
        {"1N P 2D P", "AQ4.KJ3.Q943.K82", "2H"},
        {"1N P 2C P", "AQ43.K82.KJ3.Q82", "2S"},
        {"1N P 2C P", "AQ4.K82.KJ32.Q82", "2D"},
        {"1N P 2C P 2S P", "KJ72.Q4.A863.742", "4S"},
        {"1N P 2C P 2H P", "KJ72.Q4.A863.742", "3N"},
        {"1N P 2C P 2H P 2N P", "AQ43.KJ82.K3.K82", "4S"}, // the other major, and a maximum
        {"1N P 2D P 2H P", "K4.QJ863.A72.J82", "3N"},      // five hearts: opener chooses
        {"1N P 2D P 2H P", "K4.QJ8632.A72.J8", "4H"},      // six hearts: game in them
        // Raises of a major by strength.
        {"1S P", "KJ72.A4.Q863.K42", "2N"}, // four trumps, game values: 2NT forcing to game
        {"1S P", "K72.A43.Q863.K42", "3S"}, // a limit raise
        // Opener answers a new suit, forcing one round.
        {"1D P 1S P", "K2.AJ4.Q9763.K82", "1N"},
        {"1D P 1S P", "KJ82.A4.Q9763.K8", "2S"},
        {"1D P 1S P", "2.AKJ4.AQ976.KQ8", "2H"}, // a reverse: 17 or more
        // Two clubs, two diamonds waiting, and opener's rebid.
        {"2C P 2D P", "AK2.AQ4.KQJ2.K82", "2N"},
        {"2C P 2D P", "AKQJ94.AK3.A2.K2", "2S"},
        // Weak two: 2NT asks; three of the suit shows a minimum.
        {"2H P 2N P", "Q2.KQJ965.83.742", "3H"},
        // Competition: a negative double, a takeout double, its advance, an overcall, 1NT over.
        {"1C 1S", "82.KJ73.Q84.K962", "X"},
        {"1H", "AQ82.4.KJ73.A962", "X"},
        {"1H X P", "J852.874.Q63.954", "1S"},
        {"1D", "KQJ85.72.A43.962", "1S"},
        {"1C", "AQ4.KJ3.Q943.K82", "1N"},
        // Key-card Blackwood: three key cards (two aces and the trump king).
        {"1S P 2N P 3S P 4N P", "AKJ83.A4.KQ2.J82", "5D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NorthCallsAfter(c.hand, c.before), CallCode(c.call)) << c.before << " with " << c.hand;
}

// The competitive half of the card: advances of an overcall, negative doubles, partner's penalty
// double taken out, two-suited hands.
TEST(StandInBidding, CompetesAsTheCardSays)
{
    const struct {
        std::string before, hand, call;
    } cases[] = {
        // The advancer of a suit overcall with 11 or more never passes: 2NT with their suit
        // stopped, the cue bid with support and values, a new suit (forcing), the pre-emptive
        // jump raise with four trumps and little else.
        {"1H 2D P", "KJ4.A73.32.K8742", "2N"},
        {"1H 1S P", "KJ4.873.A32.K874", "2H"},
        {"1H 1S P", "A4.873.KQJ85.Q72", "2D"},
        {"1H 1S P", "QJ54.873.2.K8742", "3S"},
        // The cue bid answered: the overcall again with a minimum, game with a sound overcall.
        {"1H 1S P 2H P", "KQJ85.Q42.73.J62", "2S"},
        {"1H 1S P 2H P", "AKJ85.A42.K3.J62", "4S"},
        // Negative double with four spades, not two clubs on a five-card suit.
        {"1D 1H", "KJ73.Q4.82.AJ976", "X"},
        // Opener doubled two spades for penalty: with a void there and four hearts, game in
        // hearts; a weak hand with a long suit runs; with a spade, pass.
        {"1H 1S 2H 2S X P", ".KJ74.AQ862.Q753", "4H"},
        {"1H 1S 2H 2S X P", ".J74.KJ98652.753", "3D"},
        {"1H 1S 2H 2S X P", "8.KJ7.AQ862.Q753", "P"},
        // Void in partner's pre-empt, five-five in the majors: one of them, not a pass.
        {"3C P", "AQ874.KJ853.932.", "3S"},
        {"3C P", "AQ874.KJ853.93.2", "P"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NorthCallsAfter(c.hand, c.before), CallCode(c.call)) << c.before << " with " << c.hand;
    // Partner's new suit after an overcall is forcing.
    EXPECT_NE(NorthCallsAfter("KQJ85.Q42.73.J62", "1H 1S P 2D P"), kPass);
}

// Weak openings, overcalls, sacrifices and leaving partner's takeout double in go by the colours
// (1 nobody vulnerable, 2 north-south, 3 east-west, 4 both; north is to call).
TEST(StandInBidding, VulnerabilityDecidesTheRiskyCalls)
{
    const struct {
        std::string before, hand;
        int vulnerability;
        std::string call;
    } cases[] = {
        // A weak two on K-J sixth: not vulnerable only.
        {"", "Q2.KJ9654.83.742", 1, "2H"},
        {"", "Q2.KJ9654.83.742", 3, "2H"},
        {"", "Q2.KJ9654.83.742", 2, "P"},
        {"", "Q2.KJ9654.83.742", 4, "P"},
        // With two of the top three honours vulnerable too.
        {"", "Q2.KQ9654.83.742", 4, "2H"},
        // An 11-point overcall at the two level on K-J fifth: not vulnerable only.
        {"1S", "832.KJ853.A4.QJ3", 1, "2H"},
        {"1S", "832.KJ853.A4.QJ3", 2, "P"},
        // Partner's takeout double left in with five hearts to three honours, except at
        // unfavourable colours; with two honours only at favourable ones.
        {"1H X P", "82.KQT95.A43.J62", 1, "P"},
        {"1H X P", "82.KQT95.A43.J62", 3, "P"},
        {"1H X P", "82.KJ953.A43.J62", 3, "P"},
        // Over their game with ten spades between the hands and nothing in defence: the sacrifice
        // at favourable colours only.
        {"1H 1S 4H", "QT865.8.J9742.32", 3, "4S"},
        {"1H 1S 4H", "QT865.8.J9742.32", 1, "P"},
        {"1H 1S 4H", "QT865.8.J9742.32", 4, "P"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NorthCallsAfter(c.hand, c.before, c.vulnerability), CallCode(c.call))
            << c.before << " with " << c.hand << " at " << c.vulnerability;
    // Not left in: at unfavourable colours on three honours, at equal ones on two.
    EXPECT_NE(NorthCallsAfter("82.KQT95.A43.J62", "1H X P", 2), kPass);
    EXPECT_NE(NorthCallsAfter("82.KJ953.A43.J62", "1H X P", 1), kPass);
}

// Where two calls are of equal merit the seed chooses, the same way every time for the same seed;
// a hand with one right call makes it at every seed.
TEST(StandInBidding, TheSeedChoosesOnlyAmongCallsOfEqualMerit)
{
    const struct {
        std::string before, hand;
        std::vector<std::string> calls; // the calls of equal merit
    } cases[] = {
        {"", "AQJ95.K4.Q72.K82", {"1N", "1S"}},   // 15 balanced with a good five-card major
        {"1C", "KJ985.82.AKQ84.2", {"1S", "1D"}}, // two good five-card suits
        {"1N P", "82.K74.KJ985.Q72", {"2N", "3N"}},
        {"", "KQ874.AJ52.J3.82", {"1S", "P"}}, // 11 points, exactly twenty with the two long suits
        {"1S P",
         "K72.A43.Q863.J42",
         {"2S", "3S"}},                   // ten points with three trumps // a point short of game, a five-card minor
        {"", "AQ4.KJ3.Q943.K82", {"1N"}}, // 15 balanced, no five-card major
        {"1N P", "K9752.Q43.82.J65", {"2H"}}, // a transfer
    };
    for (const auto& c : cases) {
        std::set<int> made;
        for (unsigned seed = 0; seed < 32; ++seed) {
            const int call = NorthCallsAfter(c.hand, c.before, 1, seed);
            EXPECT_EQ(NorthCallsAfter(c.hand, c.before, 1, seed), call) << c.hand << " seed " << seed;
            made.insert(call);
        }
        std::set<int> expected;
        for (const auto& call : c.calls)
            expected.insert(CallCode(call));
        EXPECT_EQ(made, expected) << c.before << " with " << c.hand;
    }
}

// A stand-in's call comes from its own hand, the auction and the vulnerability: dealing the other
// three hands again among themselves changes none of the calls of an auction.
TEST(StandInBidding, DealingTheOtherHandsAgainChangesNoCall)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const Deal deal = RandomDeal(random);
        const int vulnerability = VulnerabilityOfBoard(static_cast<int>(seed));
        Auction auction(DealerOfBoard(static_cast<int>(seed)));
        for (int n = 0; n < 60 && !auction.Closed(); ++n) {
            const int seat = auction.NextSeat();
            const int call = SeatCall(deal, auction, vulnerability, seed);
            // The other three hands dealt again from their 39 cards.
            std::vector<int> others;
            for (int s = 0; s < 4; ++s)
                if (s != seat)
                    others.insert(others.end(), deal[s].begin(), deal[s].end());
            std::shuffle(others.begin(), others.end(), random);
            Deal again = deal;
            for (int s = 0, at = 0; s < 4; ++s)
                if (s != seat) {
                    std::copy(others.begin() + at, others.begin() + at + 13, again[s].begin());
                    std::sort(again[s].begin(), again[s].end());
                    at += 13;
                }
            ASSERT_EQ(SeatCall(again, auction, vulnerability, seed), call) << seed << " " << auction.Text();
            ASSERT_TRUE(auction.Add(call));
        }
    }
}

// East's first call at ann's table: ann, north, deals board 1 and passes.
std::string EastsFirstCallAtTheTable(const Deal& deal)
{
    ServerOptions options;
    options.naturalStandIns = true;
    options.seed = 5;
    LocalServer server;
    server.SetOptions(options);
    RawPlayer ann;
    if (!server.Start() || !ann.LogIn(server.Port(), "ann") ||
        !server.QueueDeal(DealText(deal, {true, true, true, true})))
        return "no table";
    ann.Send(12, "0|1|1|1|0|12|8|0|0|Evening|0");
    ann.Until(17);
    ann.Send(14, "ann|0");
    ann.Until(10);
    ann.Send(1, "ann|0|811");
    ann.Until(1); // ann's own pass
    return ann.Until(1).text;
}

// At a member's table too a stand-in calls from its own hand: dealing the three hands it cannot
// see again (the member's among them) changes nothing of its call.
TEST(StandInBidding, AtTheTableAStandInCallsFromItsOwnHand)
{
    std::mt19937 random(77);
    for (int n = 0; n < 4; ++n) {
        const Deal deal = RandomDeal(random);
        const std::string call = EastsFirstCallAtTheTable(deal);
        ASSERT_EQ(call.rfind("1|ann|0|1|", 0), 0u) << call;
        for (int again = 0; again < 2; ++again) {
            std::vector<int> others;
            for (int s : {0, 2, 3})
                others.insert(others.end(), deal[s].begin(), deal[s].end());
            std::shuffle(others.begin(), others.end(), random);
            Deal redealt = deal;
            for (int k = 0; k < 3; ++k) {
                const int s = k == 0 ? 0 : k + 1;
                std::copy(others.begin() + 13 * k, others.begin() + 13 * (k + 1), redealt[s].begin());
                std::sort(redealt[s].begin(), redealt[s].end());
            }
            EXPECT_EQ(EastsFirstCallAtTheTable(redealt), call) << "deal " << n << ", dealt again " << again;
        }
    }
}

TEST(StandInBidding, AlertsTheCallsThatDoNotMeanWhatTheyName)
{
    const struct {
        std::string before, call, alert;
    } cases[] = {
        {"", "2C", "Strong and artificial: 22 or more HCP, forcing"},
        {"2C P", "2D", "Waiting: says nothing of the hand"},
        {"1N P", "2C", "Stayman: asks for a four-card major"},
        {"1N P 2C P", "2D", "No four-card major"},
        {"1N P", "2H", "Transfer: five or more spades"},
        {"1N P 2H P", "2S", "Completes the transfer"},
        {"1S P", "2N", "A raise with four or more spades, forcing to game"},
        {"1S P 2N P 3S P", "4N", "Key-card Blackwood in spades"},
        {"1S P 2N P 3S P 4N P", "5D", "None or three key cards"},
        {"1H 1S P", "2H", "Cue bid: 10 or more HCP, as a rule a raise of spades, forcing"},
        // Natural calls go without an alert: openings, a natural answer, overcalls, doubles.
        {"", "1S", ""},
        {"", "1N", ""},
        {"1N P 2C P", "2H", ""},
        {"1H", "1S", ""},
        {"1C 1S", "X", ""},
        {"1N P 2C P 2H P", "3N", ""},
    };
    for (const auto& c : cases) {
        std::vector<int> calls;
        for (size_t at = 0; at < c.before.size();) {
            const size_t end = std::min(c.before.find(' ', at), c.before.size());
            calls.push_back(CallCode(c.before.substr(at, end - at)));
            at = end + 1;
        }
        Auction auction(0);
        for (int call : calls)
            ASSERT_TRUE(auction.Add(call)) << c.before;
        EXPECT_EQ(StandInAlert(auction, CallCode(c.call)), c.alert) << c.before << " then " << c.call;
    }
}

TEST(StandInBidding, ResponderRaisesWithSupportAndEveryAuctionEnds)
{
    // North opens a heart; when east passes, south, with three hearts and 7 points, raises.
    const Deal deal = DealOf("A2.AQ963.K72.J82", "KQJ.KJ8.QJ9.Q954", "9743.T52.A84.K73", "T865.74.T653.AT6");
    Auction auction(0);
    ASSERT_EQ(SeatCall(deal, auction), 131);
    auction.Add(131);
    ASSERT_EQ(SeatCall(deal, auction), 151) << "east: 15 balanced, one no trump over it";
    auction.Add(kPass);
    EXPECT_EQ(SeatCall(deal, auction), 231);
    // Every auction the stand-ins bid among themselves closes, with legal calls only.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const Deal d = RandomDeal(random);
        Auction a(seed % 4);
        int calls = 0;
        while (!a.Closed() && calls < 60) {
            ASSERT_TRUE(a.Add(SeatCall(d, a))) << seed;
            ++calls;
        }
        EXPECT_TRUE(a.Closed()) << seed;
    }
}

} // namespace

namespace {

// Every stand-in shows the card of the system it plays, and its identity says so.
TEST(StandInBidding, StandInsShowTheNaturalCardTheyPlay)
{
    LocalServer server;
    ASSERT_TRUE(server.Start());
    RawPlayer ann;
    ASSERT_TRUE(ann.LogIn(server.Port(), "ann"));
    ann.Send(2033, "ann|1|0");
    const auto natural = ann.NextReply();
    ASSERT_EQ(natural.code, 1035) << natural.text;
    for (const std::string name : {"Robin", "Rowan", "Nora", "Elias", "Sanne", "Wout"}) {
        ann.Send(2033, name + "|0|0");
        const auto card = ann.NextReply();
        ASSERT_EQ(card.code, 1035) << card.text;
        EXPECT_EQ(card.fields[3], natural.fields[3]) << name;
        EXPECT_EQ(card.fields[4], natural.fields[4]) << name;
        ann.Send(24, "1|" + name);
        const auto identity = ann.NextReply();
        ASSERT_EQ(identity.code, 24) << identity.text;
        EXPECT_EQ(identity.fields[5].rfind("Natural, five-card majors, 15-17 no trump", 0), 0u) << identity.text;
    }
}

// Members may call anything: the stand-ins read every auction and answer with a legal call.
TEST(StandInBidding, AnswersAnyCallsOfTheMembers)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        const Deal deal = RandomDeal(random);
        Auction auction(seed % 4);
        for (int n = 0; !auction.Closed(); ++n) {
            ASSERT_LT(n, 120) << seed;
            int call = kPass;
            if (auction.NextSeat() % 2 == static_cast<int>(seed / 4 % 2)) {
                call = SeatCall(deal, auction);
                ASSERT_TRUE(auction.IsLegal(call)) << seed << " " << auction.Text() << " " << call;
            } else if (n < 24) {
                const int pick = static_cast<int>(random() % 10);
                const int contract = auction.Level() * 10 + auction.Strain();
                const int bid = contract + 1 + static_cast<int>(random() % 6);
                if (pick < 2 && auction.IsLegal(kDouble))
                    call = kDouble;
                else if (pick < 3 && auction.IsLegal(kRedouble))
                    call = kRedouble;
                else if (pick < 7 && bid % 10 >= 1 && bid % 10 <= 5 && bid / 10 >= 1 && bid / 10 <= 7)
                    call = bid * 10 + 1;
            }
            ASSERT_TRUE(auction.Add(call)) << seed << " " << auction.Text() << " " << call;
        }
    }
}

// Figures of the stand-ins bidding all four hands of many seeded random deals.
struct Survey {
    int forcing = 0, forcingPassed = 0;   // forcing responses, and how often opener passed them
    int strongSides = 0, strongGames = 0; // uncontested sides with 26+ HCP and no misfit; games among them
    int thinGames = 0;                    // game bids below 20 HCP without a fit and shape for them
    int gameBids = 0;
    int twoClubs = 0, twoClubsNoTrump = 0;  // 2C-2D auctions, and those ending in 3NT
    int allStrong = 0, allStrongGames = 0;  // every side with 26+ HCP
    int slams = 0, thinSlams = 0;           // slams bid; those on fewer than 30 HCP
    int advances = 0, advancesPassed = 0;   // advancers with 11+ HCP after partner's suit overcall; passes
    int slamSides = 0, slamsReached = 0;    // sides with an eight-card fit and 33+ HCP; slams they bid
    int suitContracts = 0, shortTrumps = 0; // final suit contracts; those on fewer than seven trumps
    std::vector<std::string> failures;
};

int Points(const std::array<int, 13>& hand)
{
    return HighCardPoints(hand);
}

std::array<int, 5> Lengths(const std::array<int, 13>& hand)
{
    std::array<int, 5> length{};
    for (int index : hand)
        ++length[SuitOf(index)];
    return length;
}

bool IsGame(int level, int strain)
{
    return (strain == 5 && level >= 3) || (strain >= 3 && strain <= 4 && level >= 4) || level >= 5;
}

Survey RunSurvey(unsigned deals)
{
    Survey s;
    for (unsigned seed = 1; seed <= deals; ++seed) {
        std::mt19937 random(seed);
        const Deal deal = RandomDeal(random);
        const int dealer = static_cast<int>(seed % 4);
        Auction auction(dealer);
        std::vector<int> calls;
        while (!auction.Closed() && calls.size() < 100) {
            const int call = PlainCall(SeatCall(deal, auction));
            EXPECT_TRUE(auction.Add(call)) << seed;
            calls.push_back(call);
        }
        auto seatOf = [&](size_t i) { return static_cast<int>((dealer + i) % 4); };
        auto isBid = [](int call) { return call > 0 && call < kPass; };
        std::string text;
        for (int call : calls)
            text += std::to_string(call) + " ";
        // Forcing responses: after an opening of one of a suit, an unpassed responder's non-jump new
        // suit or negative double; Stayman or a transfer over 1NT or 2NT; 2D over 2C. When the next
        // opponent passes, opener must call again.
        size_t open = 0;
        while (open < calls.size() && !isBid(calls[open]))
            ++open;
        if (open + 3 < calls.size()) {
            const int opening = calls[open], response = calls[open + 2];
            const bool overcall = isBid(calls[open + 1]);
            const bool responderPassed = open >= 2 && calls[open - 2] == kPass;
            const int level = opening / 100, strain = opening / 10 % 10;
            const int before = overcall ? calls[open + 1] : opening;
            const bool suitOvercall = overcall && before / 10 % 10 <= 4; // over 1NT, new suits are to play
            bool forcing = false;
            if (level == 1 && strain <= 4 && !responderPassed && (!overcall || suitOvercall)) {
                const int rl = response / 100, rs = response / 10 % 10;
                const bool newSuit =
                    isBid(response) && rs <= 4 && rs != strain && !(overcall && rs == calls[open + 1] / 10 % 10);
                const int cheapest = rs > before / 10 % 10 ? before / 100 : before / 100 + 1;
                forcing = (newSuit && rl == cheapest) || (suitOvercall && response == kDouble && before / 100 <= 3);
            } else if (!overcall && strain == 5 && (level == 1 || level == 2)) {
                forcing = response / 100 == level + 1 && response / 10 % 10 <= 3 && response < kPass;
            } else if (!overcall && opening == 211) {
                forcing = response == 221;
            }
            if (forcing && calls[open + 3] == kPass) {
                ++s.forcing;
                if (open + 4 >= calls.size() || calls[open + 4] == kPass) {
                    ++s.forcingPassed;
                    s.failures.push_back("opener passed a forcing response: seed " + std::to_string(seed) + ": " +
                                         text);
                }
            }
        }
        if (open + 3 < calls.size() && calls[open] == 211 && calls[open + 1] == kPass && calls[open + 2] == 221) {
            ++s.twoClubs;
            if (auction.Level() == 3 && auction.Strain() == 5)
                ++s.twoClubsNoTrump;
        }
        // Game bids need the values, or a fit and shape that make up for them.
        for (size_t i = 0; i < calls.size(); ++i) {
            if (!isBid(calls[i]))
                continue;
            const int level = calls[i] / 100, strain = calls[i] / 10 % 10;
            if (!IsGame(level, strain))
                continue;
            const int seat = seatOf(i);
            ++s.gameBids;
            const int hcp = Points(deal[seat]) + Points(deal[(seat + 2) % 4]);
            if (hcp >= 20)
                continue;
            const auto a = Lengths(deal[seat]), b = Lengths(deal[(seat + 2) % 4]);
            const bool shortSuit =
                *std::min_element(a.begin() + 1, a.end()) <= 1 || *std::min_element(b.begin() + 1, b.end()) <= 1;
            if (strain <= 4 && a[strain] + b[strain] >= 9 && shortSuit)
                continue;
            ++s.thinGames;
            s.failures.push_back("game on " + std::to_string(hcp) + " HCP: seed " + std::to_string(seed) + ": " + text);
        }
        // Sides with the values for game.
        const int declarer = auction.Declarer();
        for (int side = 0; side < 2; ++side) {
            const auto &x = deal[side], &y = deal[side + 2];
            const int hcp = Points(x) + Points(y);
            if (hcp < 26)
                continue;
            const bool ours = declarer >= 0 && declarer % 2 == side;
            const bool game = ours && IsGame(auction.Level(), auction.Strain());
            ++s.allStrong;
            if (game)
                ++s.allStrongGames;
            bool contested = false;
            for (size_t i = 0; i < calls.size(); ++i)
                if (seatOf(i) % 2 != side && calls[i] != kPass)
                    contested = true;
            // A misfit: no eight-card fit, and one hand has a void or singleton in a suit of five or
            // more cards in the other.
            const auto a = Lengths(x), b = Lengths(y);
            bool fit = false, shortInLong = false;
            for (int suit = 1; suit <= 4; ++suit) {
                if (a[suit] + b[suit] >= 8)
                    fit = true;
                if ((a[suit] >= 5 && b[suit] <= 1) || (b[suit] >= 5 && a[suit] <= 1))
                    shortInLong = true;
            }
            if (contested || (!fit && shortInLong))
                continue;
            ++s.strongSides;
            if (game)
                ++s.strongGames;
            else
                s.failures.push_back("no game with " + std::to_string(hcp) + " HCP: seed " + std::to_string(seed) +
                                     ": " + text);
        }
        // The advancer's first call after partner's suit overcall (not in the pass-out seat), the
        // contract at most at the three level and not doubled.
        if (open < calls.size()) {
            size_t action = open + 1;
            while (action < calls.size() && (seatOf(action) % 2 == seatOf(open) % 2 || calls[action] == kPass))
                ++action;
            const bool passOut = action >= 2 && calls[action - 1] == kPass && calls[action - 2] == kPass;
            if (action + 2 < calls.size() && isBid(calls[action]) && calls[action] / 10 % 10 <= 4 && !passOut &&
                calls[action + 1] != kDouble && Points(deal[seatOf(action + 2)]) >= 11) {
                int contract = 0;
                for (size_t i = 0; i <= action + 1; ++i)
                    if (isBid(calls[i]))
                        contract = calls[i];
                if (contract / 100 <= 3) {
                    ++s.advances;
                    if (calls[action + 2] == kPass)
                        s.failures.push_back("advancer passed: seed " + std::to_string(seed) + ": " + text);
                    s.advancesPassed += calls[action + 2] == kPass ? 1 : 0;
                }
            }
        }
        for (int side = 0; side < 2; ++side) {
            const auto a = Lengths(deal[side]), b = Lengths(deal[side + 2]);
            bool fit = false;
            for (int suit = 1; suit <= 4; ++suit)
                fit = fit || a[suit] + b[suit] >= 8;
            if (!fit || Points(deal[side]) + Points(deal[side + 2]) < 33)
                continue;
            ++s.slamSides;
            if (declarer >= 0 && declarer % 2 == side && auction.Level() >= 6)
                ++s.slamsReached;
        }
        if (declarer >= 0) {
            const int hcp = Points(deal[declarer]) + Points(deal[(declarer + 2) % 4]);
            if (auction.Level() >= 6) {
                ++s.slams;
                if (hcp < 30)
                    ++s.thinSlams;
            }
            if (auction.Strain() <= 4) {
                ++s.suitContracts;
                const int trumps =
                    Lengths(deal[declarer])[auction.Strain()] + Lengths(deal[(declarer + 2) % 4])[auction.Strain()];
                if (trumps < 7)
                    ++s.shortTrumps;
            }
        }
    }
    return s;
}

std::string Percent(int part, int whole)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d (%.1f%%)", part, whole, whole ? 100.0 * part / whole : 0.0);
    return text;
}

TEST(StandInBidding, ThreeThousandDealsKeepTheSystemsPromises)
{
    const Survey s = RunSurvey(3000);
    std::printf("forcing responses passed by opener: %s\n", Percent(s.forcingPassed, s.forcing).c_str());
    std::printf("uncontested 26+ HCP, no misfit, game reached: %s\n", Percent(s.strongGames, s.strongSides).c_str());
    std::printf("every side with 26+ HCP, game reached: %s\n", Percent(s.allStrongGames, s.allStrong).c_str());
    std::printf("game bids below 20 HCP without fit and shape: %s\n", Percent(s.thinGames, s.gameBids).c_str());
    std::printf("2C-2D auctions ending in 3NT: %s\n", Percent(s.twoClubsNoTrump, s.twoClubs).c_str());
    std::printf("slams below 30 HCP: %s\n", Percent(s.thinSlams, s.slams).c_str());
    std::printf("suit contracts on fewer than seven trumps: %s\n", Percent(s.shortTrumps, s.suitContracts).c_str());
    std::printf("advancers with 11+ HCP passing partner's suit overcall: %s\n",
                Percent(s.advancesPassed, s.advances).c_str());
    std::printf("sides with a fit and 33+ HCP in slam: %s\n", Percent(s.slamsReached, s.slamSides).c_str());
    for (size_t i = 0; i < s.failures.size() && i < 12; ++i)
        std::printf("  %s\n", s.failures[i].c_str());
    EXPECT_EQ(s.forcingPassed, 0);
    EXPECT_GE(s.strongGames * 10, s.strongSides * 9);
    EXPECT_EQ(s.thinGames, 0);
    EXPECT_LT(s.twoClubsNoTrump, s.twoClubs);
    EXPECT_EQ(s.advancesPassed, 0);
    EXPECT_GE(s.slamsReached * 10, s.slamSides * 7);
}

} // namespace
