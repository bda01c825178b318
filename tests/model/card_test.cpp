/*
 * Checks the seat arithmetic of Chair and the mapping between a Card, its index from 1 to 52 and
 * its wire character. Seats 0 to 3 form a ring, and values outside it get -1 instead of a
 * neighbour. The card tests walk the full index range and then probe its edges, where out-of-range
 * input must fall back to the empty card with index 0.
 */
#include <gtest/gtest.h>

#include "model/card.h"
#include "model/chair.h"

TEST(Chair, SeatArithmeticForPlayers)
{
    struct Row {
        int seat, next, previous, partner;
    };
    // Each row holds the seat, then seat + 1, seat + 3 and seat + 2 modulo 4, so seat 3 gives 0, 2
    // and 1.
    const Row rows[] = {{0, 1, 3, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}, {3, 0, 2, 1}};
    for (const Row& r : rows) {
        const Chair c(r.seat);
        SCOPED_TRACE(r.seat);
        EXPECT_TRUE(c.isPlayer());
        EXPECT_EQ(c.Next(), r.next);
        EXPECT_EQ(c.Previous(), r.previous);
        EXPECT_EQ(c.Partner(), r.partner);
        EXPECT_TRUE(c.IsPartner(Chair(r.partner)));
        EXPECT_FALSE(c.IsPartner(c.Next()));
        Chair up(r.seat);
        EXPECT_EQ(++up, r.next);
        Chair down(r.seat);
        EXPECT_EQ(--down, r.previous);
    }
}

TEST(Chair, NonPlayersHaveNoNeighbours)
{
    for (int seat : {-1, 4, 5, 6, -7}) {
        SCOPED_TRACE(seat);
        const Chair c(seat);
        EXPECT_FALSE(c.isPlayer());
        EXPECT_EQ(c.Next(), -1);
        EXPECT_EQ(c.Previous(), -1);
        EXPECT_EQ(c.Partner(), -1);
        // Partner() returns -1 here, yet two chairs of value -1 must not count as partners;
        // comparing the bare numbers would say they did.
        EXPECT_FALSE(c.IsPartner(Chair(-1)));
        EXPECT_EQ(c.Distance(CHAIR_NORTH), -1);
        EXPECT_EQ(CHAIR_NORTH.Distance(c), -1);
        EXPECT_EQ(c.Offset(1), -1);
        EXPECT_EQ(CHAIR_EAST.Offset(c), -1);
        EXPECT_TRUE(c.ShortName().empty());
        Chair moved(seat);
        // Outside the ring the operators leave the value as it is, unlike Next and Previous, which
        // return -1.
        EXPECT_EQ(++moved, seat);
        EXPECT_EQ(--moved, seat);
    }
    EXPECT_EQ(Chair().value, -1);
}

TEST(Chair, DistanceAndOffset)
{
    // Distance is this seat minus the argument, modulo 4: north 0 minus west 3 gives 1, and north
    // minus east 1 gives 3.
    EXPECT_EQ(CHAIR_NORTH.Distance(CHAIR_WEST), 1);
    EXPECT_EQ(CHAIR_NORTH.Distance(CHAIR_EAST), 3);
    EXPECT_EQ(CHAIR_SOUTH.Distance(CHAIR_SOUTH), 0);
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            // Offset adds modulo 4 and so undoes Distance: for a = 0 and b = 3 the distance is 1,
            // and 3 + 1 wraps to 0.
            EXPECT_EQ(Chair(b).Offset(Chair(a).Distance(Chair(b))), a);
            EXPECT_EQ(Chair(a).Offset(Chair(b)), (a + b) % 4);
        }
    EXPECT_EQ(CHAIR_NORTH.Offset(-1), CHAIR_WEST);
    EXPECT_EQ(CHAIR_WEST.ShortName(), "W");
    EXPECT_EQ(CHAIR_NORTH.ShortName(), "N");
}

TEST(Card, IndexCharAndCardRoundTripForAll52)
{
    for (int index = 1; index <= 52; ++index) {
        SCOPED_TRACE(index);
        const Card card(index);
        EXPECT_EQ(card.GetIndex(), index);
        EXPECT_FALSE(card.played);
        // Index 1 maps to 'B' and 52 to 'u', since 65 + 52 = 117. 'A' itself is left for the empty
        // card.
        const wxUniChar code(static_cast<int>('A' + index));
        EXPECT_EQ(card.GetChar(), code);
        EXPECT_EQ(card.GetCharString(), wxString(code));

        const Card fromWire(code, '0');
        EXPECT_EQ(fromWire.rank, card.rank);
        EXPECT_EQ(fromWire.suit, card.suit);
        EXPECT_FALSE(fromWire.played);
        EXPECT_TRUE(Card(code, '1').played);
    }
}

TEST(Card, SuitsAndRanksByIndex)
{
    EXPECT_EQ(Card(1).suit, Card::SPADES);
    EXPECT_EQ(Card(1).rank, 1);
    EXPECT_EQ(Card(13).rank, 13);
    // Each suit takes 13 indexes in a row, so 14 opens hearts, 27 diamonds and 40 clubs.
    EXPECT_EQ(Card(14).suit, Card::HEARTS);
    EXPECT_EQ(Card(26).suit, Card::HEARTS);
    EXPECT_EQ(Card(27).suit, Card::DIAMONDS);
    EXPECT_EQ(Card(39).suit, Card::DIAMONDS);
    EXPECT_EQ(Card(40).suit, Card::CLUBS);
    EXPECT_EQ(Card(52).suit, Card::CLUBS);
    EXPECT_EQ(Card(52).rank, 13);
    // Spades first: a lower index is a higher card within a suit, and suits run spades down.
    EXPECT_LT(Card(14).GetIndex(), Card(27).GetIndex());
}

TEST(Card, WireCodes)
{
    const Card aceOfSpades('B', '1');
    EXPECT_EQ(aceOfSpades.rank, 1);
    EXPECT_EQ(aceOfSpades.suit, Card::SPADES);
    EXPECT_TRUE(aceOfSpades.played);

    const Card twoOfClubs('u', '0');
    EXPECT_EQ(twoOfClubs.rank, 13);
    EXPECT_EQ(twoOfClubs.suit, Card::CLUBS);

    // Only the digit 1 marks a card played.
    EXPECT_FALSE(Card('B', 'x').played);

    const Card none('A', '0');
    EXPECT_EQ(none.rank, 0);
    EXPECT_EQ(none.suit, Card::SPADES);
    EXPECT_EQ(none.GetIndex(), 0);
    // The empty card has the character 'A' but an empty string, so the two getters differ here.
    EXPECT_EQ(none.GetChar(), 'A');
    EXPECT_TRUE(none.GetCharString().empty());
}

TEST(Card, EmptyCardDefaults)
{
    const Card card;
    EXPECT_EQ(card.rank, 0);
    EXPECT_EQ(card.suit, Card::SPADES);
    EXPECT_FALSE(card.played);
    EXPECT_EQ(card.GetIndex(), 0);
    EXPECT_EQ(card.ToString(), "--");
}

TEST(Card, ToStringForLogs)
{
    Card king;
    king.rank = 2;
    king.suit = Card::HEARTS;
    EXPECT_EQ(king.ToString(), "hK");
    EXPECT_EQ(Card(1).ToString(), "sA");
    // 31 is 26 + 5, the fifth diamond. Rank 1 is the ace and the ranks run downwards, which makes
    // it the ten.
    EXPECT_EQ(Card(31).ToString(), "dT");
    EXPECT_EQ(Card(52).ToString(), "c2");
    Card badSuit;
    badSuit.rank = 3;
    // An unknown suit prints as a dash beside the rank, but index and string are those of the
    // empty card.
    badSuit.suit = 9;
    EXPECT_EQ(badSuit.ToString(), "-Q");
    EXPECT_EQ(badSuit.GetIndex(), 0);
    EXPECT_TRUE(badSuit.GetCharString().empty());
}

// Indexes outside 1..52 and code characters outside 'B'..'u' never build a garbage card.
TEST(Card, OutOfRangeInputGivesTheEmptyCard)
{
    for (int index : {0, -1, 53, 64, 1000, -2147483647}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Card(index).GetIndex(), 0);
        EXPECT_EQ(Card(index).rank, 0);
    }
    for (wxUniChar code : {wxUniChar('v'), wxUniChar('z'), wxUniChar('@'), wxUniChar('0'), wxUniChar(' '),
                           wxUniChar(0x7f), wxUniChar(0xe9), wxUniChar(0x2660)}) {
        SCOPED_TRACE(static_cast<int>(code.GetValue()));
        // 'v' directly follows the last valid 'u', and '@' lies just below 'A'. The mark '1' must
        // not rescue a bad code.
        const Card card(code, '1');
        EXPECT_EQ(card.rank, 0);
        EXPECT_EQ(card.suit, Card::SPADES);
        EXPECT_EQ(card.GetIndex(), 0);
    }
}
