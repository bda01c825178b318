// A claim judged from the declarer's seat: it holds only when it makes on every lie of the
// defenders' cards the declarer cannot see, so a declined claim tells nothing about where the
// cards are.
#include <gtest/gtest.h>

#include <sstream>

#include "handtext.h"
#include "localserver/claims.h"
#include "localserver/standin.h"

using namespace localserver;
using handtext::CardOf;
using handtext::DealOf;

namespace {

constexpr int kNorth = 0, kNoTrump = 5;

// The play of `cards` ("SJ S6 S3 SA ...": suit and rank), each by the seat to play.
Play PlayOf(const Deal& deal, const std::string& cards)
{
    Play play(deal, kNorth, kNoTrump);
    std::istringstream in(cards);
    std::string card;
    while (in >> card) {
        const int index = CardOf(card[0], card[1]);
        EXPECT_TRUE(play.Add(play.NextSeat(), index)) << card;
    }
    return play;
}

// North declares no trump with ♠AKQ ♥AKQ ♦AKQ32 ♣AK opposite ♦7654: thirteen top tricks unless
// the diamonds break 4-0, and here they break 2-2. East leads the spade jack to the ace.
const Deal kDiamondsTwoTwo = DealOf("AKQ.AKQ.AKQ32.AK", "JT9.JT9.JT.QJ654", "8762.876.7654.T9", "543.5432.98.8732");
const char* const kSpadeToTheAce = "SJ S6 S3 SA";
// Seven more tricks to north, everyone following: north leads with five diamonds left.
const char* const kToTheEnding = "SJ S6 S3 SA SK ST S7 S4 SQ S9 S8 S5 HA H9 H6 H3 HK HT H7 H4 HQ HJ H8 H5 "
                                 "CA CJ C9 C7 CK CQ CT C8";

TEST(ClaimJudgement, AFinesseIsDeclinedWhereverTheKingIs)
{
    // North claims all thirteen with ♣AQ opposite two small clubs and the diamond ace as the
    // dummy's entry: it needs the club king with west. With the king there the claim makes as the
    // cards lie, and is declined all the same; twelve top tricks are accepted on either lie.
    const Deal kingOnside = DealOf("AKQJ.AKQJ.KQJ.AQ", "T98.T98.T98.JT98", "5432.5432.A32.32", "76.76.7654.K7654");
    const Deal kingOffside = DealOf("AKQJ.AKQJ.KQJ.AQ", "T98.T98.T98.KT98", "5432.5432.A32.32", "76.76.7654.J7654");
    const char* const trickOne = "ST S2 S6 SA";
    EXPECT_EQ(DoubleDummyDeclarerTricks(PlayOf(kingOnside, trickOne), kingOnside, kNoTrump), 13);
    for (const Deal& deal : {kingOnside, kingOffside}) {
        const Play play = PlayOf(deal, trickOne);
        const ClaimJudgement thirteen = JudgeClaim(play, deal, kNoTrump, 13);
        EXPECT_TRUE(thirteen.judged) << thirteen.problem;
        EXPECT_FALSE(thirteen.holds);
        EXPECT_FALSE(thirteen.everyLayout);
        const ClaimJudgement twelve = JudgeClaim(play, deal, kNoTrump, 12);
        EXPECT_TRUE(twelve.judged) << twelve.problem;
        EXPECT_TRUE(twelve.holds);
        EXPECT_GT(twelve.solves, ClaimLimits().randomLayouts);
        EXPECT_LE(twelve.solves, ClaimLimits().sampledLayouts);
    }
}

TEST(ClaimJudgement, AClaimThatFailsOnlyOnABadBreakIsDeclined)
{
    const Play play = PlayOf(kDiamondsTwoTwo, kSpadeToTheAce);
    ASSERT_EQ(DoubleDummyDeclarerTricks(play, kDiamondsTwoTwo, kNoTrump), 13);
    // A dozen of the suits' splits, without lies at random, hold the diamonds' 4-0 breaks.
    ClaimLimits fewSplits;
    fewSplits.sampledLayouts = 12;
    fewSplits.randomLayouts = 0;
    for (const ClaimLimits& limits : {ClaimLimits(), fewSplits}) {
        const ClaimJudgement thirteen = JudgeClaim(play, kDiamondsTwoTwo, kNoTrump, 13, limits);
        EXPECT_TRUE(thirteen.judged) << thirteen.problem;
        EXPECT_FALSE(thirteen.holds);
        // Ducking a diamond makes twelve on every lie.
        const ClaimJudgement twelve = JudgeClaim(play, kDiamondsTwoTwo, kNoTrump, 12, limits);
        EXPECT_TRUE(twelve.holds) << twelve.problem;
    }
}

TEST(ClaimJudgement, NearTheEndEveryLieIsTried)
{
    // Five cards each, none of the defenders' suits known: 252 lies, twelve of them (the
    // diamonds 4-0) defeat thirteen; eleven are three top diamonds away.
    const Play play = PlayOf(kDiamondsTwoTwo, kToTheEnding);
    ASSERT_EQ(play.DeclarerTricks(), 8);
    ASSERT_EQ(play.NextSeat(), kNorth);
    const ClaimJudgement thirteen = JudgeClaim(play, kDiamondsTwoTwo, kNoTrump, 13);
    EXPECT_TRUE(thirteen.judged) << thirteen.problem;
    EXPECT_FALSE(thirteen.holds);
    EXPECT_TRUE(thirteen.everyLayout);
    const ClaimJudgement eleven = JudgeClaim(play, kDiamondsTwoTwo, kNoTrump, 11);
    EXPECT_TRUE(eleven.holds) << eleven.problem;
    EXPECT_TRUE(eleven.everyLayout);
    EXPECT_EQ(eleven.solves, 252);
}

TEST(ClaimJudgement, ASuitADefenderShowedOutOfIsPlaced)
{
    // West, with thirteen hearts, showed out of clubs on the fourth trick: the club king is with
    // east, and the finesse of the dummy's ♣AQ cannot lose. The same claim with west's show-out
    // unknown would be declined.
    const Deal deal = DealOf("AKQ..AKQJT98.T32", "JT98765432...KJ9", "..765432.AQ87654", ".AKQJT98765432..");
    const Play play = PlayOf(deal, "S2 D2 H2 SA SK S3 D3 H3 SQ S4 D4 H4 CT C9 C8 H5 DA S5 D5 H6 DK S6 D6 H7 DQ S7 "
                                   "D7 H8 DJ S8 C7 H9 DT S9 C6 HT D9 ST C5 HJ D8 SJ C4 HQ");
    ASSERT_EQ(play.DeclarerTricks(), 11);
    const ClaimJudgement j = JudgeClaim(play, deal, kNoTrump, 13);
    EXPECT_TRUE(j.holds) << j.problem;
    EXPECT_TRUE(j.everyLayout);
    EXPECT_EQ(j.solves, 1);
}

TEST(ClaimJudgement, TotalsAlreadyWonOrOutOfReachNeedNoSolve)
{
    const Play play = PlayOf(kDiamondsTwoTwo, kToTheEnding);
    for (int claimed : {0, 8}) {
        const ClaimJudgement j = JudgeClaim(play, kDiamondsTwoTwo, kNoTrump, claimed);
        EXPECT_TRUE(j.holds);
        EXPECT_EQ(j.solves, 0);
    }
    const ClaimJudgement tooMany = JudgeClaim(play, kDiamondsTwoTwo, kNoTrump, 14);
    EXPECT_FALSE(tooMany.holds);
    EXPECT_EQ(tooMany.solves, 0);
}

} // namespace
