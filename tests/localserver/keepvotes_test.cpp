// Keeping the partner or the table at a quick-match table, over raw sockets: the stand-ins agree
// at once, a user partner answers from the window, the verdict reaches everyone asked, and a
// player leaving withdraws the vote.
#include "serverfixture.h"

namespace {

class KeepVotes : public servertest::QuickMatchTest
{
protected:
    // The name of the stand-in partner, north at the player's quick-match table.
    static std::string NorthOf(RawPlayer& player)
    {
        for (int i = 0; i < 30; ++i) {
            ServerMessage m = player.Next();
            if (m.code == 22 && m.fields.size() >= 4 && m.fields[3] == "0")
                return m.fields[0];
            if (m.code == -1)
                break;
        }
        return std::string();
    }
};

} // namespace

TEST_F(KeepVotes, TheStandInsAgreeAtOnce)
{
    LogIn(ann, "ann");
    ann.Send(2023, "-1||0");
    EXPECT_EQ(ann.Until(1022).text, "1022|2|0|");
    const std::string north = NorthOf(ann);
    ASSERT_FALSE(north.empty());
    ann.Until(10);

    // Keeping the partner: ann's own copy of the partnership vote, the stand-in's yes, and from then
    // on a pair with that stand-in.
    ann.Send(2024, "1|1");
    const ServerMessage vote = ann.Until(1040);
    ASSERT_EQ(vote.fields.size(), 6u) << vote.text;
    const std::string id = vote.fields[1];
    EXPECT_EQ(vote.text, "1040|0|" + id + "|2|ann|0|");
    EXPECT_EQ(ann.Until(1043).text, "1043|0|" + id + "|1");
    EXPECT_EQ(ann.Until(1022).text, "1022|3|0|" + north);
    EXPECT_EQ(ann.Until(1023).text, "1023|1|1");

    // Keeping the table: put to the partner and the opponents, all stand-ins; the verdict is the
    // opponents' one, which every player is shown.
    ann.Send(2024, "2|1");
    const ServerMessage table = ann.Until(1040);
    ASSERT_EQ(table.fields.size(), 6u) << table.text;
    EXPECT_NE(table.fields[1], id);
    EXPECT_EQ(table.text, "1040|1|" + table.fields[1] + "|2|ann|0|");
    EXPECT_EQ(ann.Until(1043).text, "1043|2|" + table.fields[1] + "|1");
    EXPECT_EQ(ann.Until(1023).text, "1023|2|1");

    // Nobody asked ann: her answers are refused.
    ann.Send(2040, "1|" + table.fields[1] + "|1");
    EXPECT_EQ(ann.Until(27).code, 27);
}

TEST_F(KeepVotes, AUserPartnerAnswersAndLeavingWithdrawsTheVote)
{
    LogIn(ann, "ann");
    RawPlayer bob;
    LogIn(bob, "bob");
    ann.Send(2023, "1|bob|0");
    bob.Send(2023, "1|ann|0");
    EXPECT_EQ(ann.Until(1022).text, "1022|1|0|bob");
    EXPECT_EQ(ann.Until(1022).text, "1022|3|0|bob");
    EXPECT_EQ(bob.Until(1022).text, "1022|3|0|ann");
    ann.Until(10);
    bob.Until(10);

    // bob is asked the partner's keep-table question; the stand-in opponents agree at once.
    ann.Send(2024, "2|1");
    const ServerMessage own = ann.Until(1040);
    ASSERT_EQ(own.fields.size(), 6u) << own.text;
    const std::string id = own.fields[1];
    const int annSeat = std::stoi(own.fields[2]);
    EXPECT_EQ(own.text, "1040|1|" + id + "|" + own.fields[2] + "|ann|0|");
    EXPECT_EQ(bob.Until(1040).text, "1040|1|" + id + "|" + std::to_string(annSeat) + "|ann|1|");

    // Answers that do not fit the vote are refused and change nothing: a wrong id, a wrong type,
    // an answer out of range.
    for (const std::string& body :
         {"1|" + std::to_string(std::stoi(id) + 7) + "|1", "2|" + id + "|1", "1|" + id + "|3"}) {
        bob.Send(2040, body);
        EXPECT_EQ(bob.Until(27).code, 27) << body;
    }
    // bob says no: the partner's refusal to both, and ann may ask again.
    bob.Send(2040, "1|" + id + "|0");
    EXPECT_EQ(ann.Until(1043).text, "1043|1|" + id + "|0");
    EXPECT_EQ(bob.Until(1043).text, "1043|1|" + id + "|0");
    EXPECT_EQ(ann.Until(1023).text, "1023|2|0");
    bob.Send(2040, "1|" + id + "|1");
    EXPECT_EQ(bob.Until(27).code, 27) << "the vote is decided";

    // Asked again, bob agrees: the table is kept for both.
    ann.Send(2024, "2|1");
    const std::string again = ann.Until(1040).fields.at(1);
    EXPECT_EQ(bob.Until(1040).fields.at(1), again);
    bob.Send(2040, "1|" + again + "|1");
    EXPECT_EQ(ann.Until(1043).text, "1043|2|" + again + "|1");
    EXPECT_EQ(bob.Until(1043).text, "1043|2|" + again + "|1");
    EXPECT_EQ(ann.Until(1023).text, "1023|2|1");
    EXPECT_EQ(bob.Until(1023).text, "1023|2|1");

    // A third request; bob leaves for the lobby before answering: ann's vote is withdrawn, and a
    // second open request at one table is refused meanwhile.
    ann.Send(2024, "2|1");
    const std::string third = ann.Until(1040).fields.at(1);
    EXPECT_EQ(bob.Until(1040).fields.at(1), third);
    ann.Send(2024, "2|1");
    EXPECT_EQ(ann.Until(27).code, 27) << "a vote is open";
    bob.Send(66, "1");
    EXPECT_EQ(ann.Until(1041).text, "1041|1|" + third);
}
