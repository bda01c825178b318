/*
 * Pins how a Bid converts between its level and strain, a two-digit internal code and a
 * three-digit wire code, and how it compares, steps and prints. AllCalls supplies the 38 codes in
 * ascending order. The round trip needs only the contents of that list, but the stepping and
 * ordering tests depend on its order. The other tests use literal codes for special values, alerts
 * and explanations.
 */
#include <gtest/gtest.h>

#include "model/bid.h"

namespace {
// The 38 calls by internal code: 35 contracts, pass, double, redouble.
std::vector<int> AllCalls()
{
    std::vector<int> codes;
    for (int level = 1; level <= 7; ++level)
        for (int strain = 1; strain <= 5; ++strain)
            codes.push_back(level * 10 + strain);
    // 81 to 83 come after 75, so the list stays ascending. Order compares neighbours, and
    // NextAndPrevious leaves out these last three entries.
    codes.insert(codes.end(), {81, 82, 83});
    return codes;
}
} // namespace

TEST(Bid, InternalAndWireCodesRoundTripForAll38Calls)
{
    const std::vector<int> codes = AllCalls();
    ASSERT_EQ(codes.size(), 38u);
    for (int code : codes) {
        SCOPED_TRACE(code);
        const Bid call(code);
        EXPECT_TRUE(call.IsValid());
        EXPECT_FALSE(call.alert);
        EXPECT_EQ(call.GetInternalCode(), code);
        EXPECT_EQ(call.level, code / 10);
        EXPECT_EQ(call.strain, code % 10);
        EXPECT_TRUE(call == code);
        EXPECT_EQ(call.IsContract(), code < 80);

        // The wire form has a third digit, 1 for a plain call and 2 for an alerted one: 35 becomes
        // 3 * 100 + 5 * 10 + 1 = 351, or 352 with the alert.
        const int wire = (code / 10) * 100 + (code % 10) * 10 + 1;
        EXPECT_EQ(call.GetCode(), wire);
        const Bid fromWire(wire);
        EXPECT_EQ(fromWire.GetInternalCode(), code);
        EXPECT_FALSE(fromWire.alert);

        const Bid alerted(wire + 1);
        EXPECT_EQ(alerted.GetInternalCode(), code);
        EXPECT_TRUE(alerted.alert);
        EXPECT_EQ(alerted.GetCode(), wire + 1);
    }
}

TEST(Bid, SpecialValues)
{
    // A default Bid has strain -1 and is invalid, whereas code 0 below is the empty bid, which is
    // valid without being a contract.
    const Bid none;
    EXPECT_EQ(none.level, 0);
    EXPECT_EQ(none.strain, -1);
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.IsEmpty());
    EXPECT_FALSE(none.IsContractOrEmpty());
    EXPECT_EQ(Bid(-1).strain, -1);

    const Bid empty(0);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.IsValid());
    EXPECT_TRUE(empty.IsContractOrEmpty());
    EXPECT_FALSE(empty.IsContract());

    // Level 8 has its own strain range: 4 fails here although it is a normal strain for a
    // contract, while 0 passes.
    EXPECT_FALSE(Bid(8, 4).IsValid());
    EXPECT_TRUE(Bid(8, 0).IsValid());
    EXPECT_FALSE(Bid(1, 6).IsValid());
    EXPECT_FALSE(Bid(9, 1).IsValid());
    EXPECT_TRUE(BID_PASS == 81);
    EXPECT_TRUE(BID_DOUBLE == 82);
    EXPECT_TRUE(BID_REDOUBLE == 83);
    EXPECT_TRUE(BID_PASS != 82);
}

TEST(Bid, DecodesBothCodeForms)
{
    const Bid threeNoTrump(352);
    EXPECT_EQ(threeNoTrump.level, 3);
    EXPECT_EQ(threeNoTrump.strain, 5);
    EXPECT_TRUE(threeNoTrump.alert);
    EXPECT_EQ(threeNoTrump.GetCode(), 352);

    EXPECT_TRUE(Bid(812).alert);
    EXPECT_TRUE(Bid(812) == 81);
    EXPECT_FALSE(Bid(81).alert);

    Bid call(11);
    call.explanation = "strong";
    // SetCode turns the call from 11 into 35 but must leave the explanation text alone.
    call.SetCode(352);
    EXPECT_EQ(call.explanation, "strong");
    EXPECT_TRUE(call == 35);
}

TEST(Bid, CopyDropsTheExplanationAndAssignmentKeepsTheTargets)
{
    Bid alerted(112);
    alerted.explanation = "Precision";
    const Bid copy(alerted);
    EXPECT_TRUE(copy.alert);
    EXPECT_TRUE(copy == 11);
    EXPECT_TRUE(copy.explanation.empty());

    Bid target(81);
    target.explanation = "mine";
    // Assignment takes over the call and its alert while the target keeps its own text; the copy
    // constructor above starts with no text.
    target = alerted;
    EXPECT_TRUE(target == 11);
    EXPECT_TRUE(target.alert);
    EXPECT_EQ(target.explanation, "mine");
}

TEST(Bid, NextAndPrevious)
{
    EXPECT_TRUE(Bid(75).Next() == 81);
    EXPECT_TRUE(Bid(15).Next() == 21);
    EXPECT_TRUE(Bid(13).Next() == 14);
    EXPECT_TRUE(Bid(11).Previous().IsEmpty());
    EXPECT_TRUE(Bid(21).Previous() == 15);
    EXPECT_TRUE(Bid(34).Previous() == 33);
    EXPECT_EQ(Bid().Next().strain, -1);
    EXPECT_TRUE(Bid(0).Next().IsEmpty());
    EXPECT_TRUE(Bid(0).Previous().IsEmpty());
    // Walking up from one club reaches every contract in order.
    Bid call(11);
    const std::vector<int> codes = AllCalls();
    // Adding 3 to i instead of subtracting from the unsigned size ends the loop after the 35
    // contracts; the last index is 34, code 75.
    for (size_t i = 0; i + 3 < codes.size(); ++i, call = call.Next())
        EXPECT_TRUE(call == codes[i]) << codes[i];
}

TEST(Bid, Order)
{
    EXPECT_TRUE(Bid(81) > Bid(75));
    EXPECT_TRUE(Bid(15) > Bid(14));
    EXPECT_FALSE(Bid(21) < Bid(15));
    EXPECT_TRUE(Bid(21) >= Bid(15));
    EXPECT_TRUE(Bid(11) > Bid(0));
    EXPECT_TRUE(Bid(0) > Bid());
    // This and the next line both hold because the alert takes no part in the order: 11 and 112
    // rank as equal.
    EXPECT_TRUE(Bid(11) <= Bid(112));
    EXPECT_TRUE(Bid(11) >= Bid(112));
    const std::vector<int> codes = AllCalls();
    for (size_t i = 1; i < codes.size(); ++i)
        EXPECT_TRUE(Bid(codes[i - 1]) < Bid(codes[i])) << codes[i];
}

TEST(Bid, ToStringForLogs)
{
    EXPECT_EQ(Bid(81).ToString(), "P");
    EXPECT_EQ(Bid(82).ToString(), "dbl");
    EXPECT_EQ(Bid(83).ToString(), "rdbl");
    EXPECT_EQ(Bid(-1).ToString(), "");
    EXPECT_EQ(Bid(11).ToString(), "1C");
    EXPECT_EQ(Bid(35).ToString(), "3NT");
    EXPECT_EQ(Bid(74).ToString(), "7S");
    EXPECT_EQ(Bid(112).ToString(), "1C+");
    Bid explained(232);
    explained.explanation = "weak";
    EXPECT_EQ(explained.ToString(), "2H+weak");
}
