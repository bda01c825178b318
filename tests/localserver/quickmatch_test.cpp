// The stand-in server's quick match, over raw sockets: available in a competition activity only,
// registration alone or with a partner, a round of three boards, then a new round or stopping.
#include "serverfixture.h"

namespace {

class QuickMatchServer : public servertest::QuickMatchTest
{
protected:
    // Whether this was sent on that connection.
    bool WasSent(int connection, const std::string& text) const
    {
        const std::string line = "S " + std::to_string(connection) + ": " + text + "**";
        for (const auto& l : server.LogLines())
            if (l == line)
                return true;
        return false;
    }
    // Passes at the player's turn on `boards` boards at the table of that name: the stand-ins pass
    // as well, so every board is passed out.
    void PassBoards(RawPlayer& player, const std::string& table, int boards)
    {
        for (int board = 0; board < boards; ++board) {
            ServerMessage deal = player.Until(10);
            ASSERT_EQ(deal.code, 10) << "board " << board + 1;
            player.Send(1, table + "|" + deal.fields[0] + "|811");
            ASSERT_EQ(player.Until(23).code, 23) << "board " << board + 1 << " ends";
        }
    }
};

} // namespace

TEST_F(QuickMatchServer, IsAvailableOnlyInACompetitionActivity)
{
    LogIn(ann, "ann");
    // CMD_CONFIG carries the mode in its ninth field; the availability follows.
    EXPECT_TRUE(WasSent(1, "43|3|1|Club competition|12|12|10|0|0|2|50"));
    EXPECT_TRUE(WasSent(1, "1020|2|0"));
    // In a teams activity: no availability, and a registration is refused.
    ann.Send(2004, "5");
    EXPECT_EQ(ann.Next().text, "0|2");
    EXPECT_EQ(ann.Next().code, 1006);
    EXPECT_EQ(ann.Next().text, "43|5|2|Teams league|12|12|10|0|0|0|50");
    EXPECT_EQ(ann.Next().code, 1007);
    ann.Send(2023, "-1||0");
    EXPECT_EQ(ann.Texts(2), (std::vector<std::string>{"0|3", "27"}));
    EXPECT_EQ(server.QuickMatchTableOf("ann"), 0);
}

TEST_F(QuickMatchServer, RefusesWhatCannotBeRegistered)
{
    auto options = server.Options();
    options.quickMatch = 1;
    server.SetOptions(options);
    LogIn(ann, "ann");
    EXPECT_TRUE(WasSent(1, "1020|1|0"));
    // Butler where only matchpoints are played; a method that does not exist; oneself as partner.
    for (const char* body : {"2||0", "5||0", "-1|ann|0", "-1|"}) {
        ann.Send(2023, body);
        EXPECT_EQ(ann.NextReply().code, 27) << body;
    }
    ann.Send(2024, "4|1");
    EXPECT_EQ(ann.NextReply().code, 27) << "a new round without registration";
    ann.Send(2023, "1||0");
    EXPECT_EQ(ann.Until(1022).text, "1022|2|0|");
    ann.Send(2023, "1||0");
    EXPECT_EQ(ann.Until(27).code, 27) << "registered already";
}

TEST_F(QuickMatchServer, PlaysARoundThenANewRoundThenStops)
{
    LogIn(ann, "ann");
    ann.Send(2023, "-1||0");
    EXPECT_EQ(ann.Until(1022).text, "1022|2|0|");
    // A quick-match table of three boards, ann south, the stand-ins around her.
    ServerMessage parameters = ann.Until(44);
    ASSERT_EQ(parameters.fields.size(), 16u);
    EXPECT_EQ(parameters.fields[9], "3");
    EXPECT_EQ(parameters.fields[15], "1") << "the quick-match flag";
    EXPECT_EQ(ann.Until(1021).text, "1021|3|1");
    EXPECT_EQ(ann.Until(1042).text, "1042|0|0|0|0");
    const int first = server.QuickMatchTableOf("ann");
    EXPECT_NE(first, 0);
    PassBoards(ann, parameters.fields[1], 3);
    EXPECT_EQ(ann.Until(1021).text, "1021|1|1");
    EXPECT_EQ(ann.Until(1042).text, "1042|2|2|0|2") << "the stand-ins want a new round";
    // The tables list marks it as a quick-match table.
    auto options = server.Options();
    options.tablesAsRecords = true;
    server.SetOptions(options);
    ann.Send(2025, "3");
    const std::string list = ann.Until(1025).text;
    EXPECT_NE(list.find("#" + std::to_string(first) + "|Pellquist 1|1|1|1|0|12|0|4|4|Pellquist|0||1"),
              std::string::npos)
        << list;

    // A new round at a new table.
    ann.Send(2024, "4|1");
    EXPECT_EQ(ann.Until(1042).text, "1042|2|2|2|2");
    EXPECT_EQ(ann.Until(1021).text, "1021|2|1");
    EXPECT_EQ(ann.Until(1021).text, "1021|3|1");
    const int second = server.QuickMatchTableOf("ann");
    EXPECT_NE(second, first);
    EXPECT_NE(second, 0);
    ServerMessage deal = ann.Until(10);
    ASSERT_GE(deal.fields.size(), 4u);
    EXPECT_EQ(deal.fields[3], "1") << "the new round starts with board 1";

    // Stopping ends the registration.
    ann.Send(2024, "3|1");
    EXPECT_EQ(ann.Until(1021).text, "1021|0|0");
    EXPECT_EQ(ann.Until(1022).text, "1022|0|0|");
    ann.Send(2024, "4|1");
    EXPECT_EQ(ann.Until(27).code, 27);
}

TEST_F(QuickMatchServer, PartnersRegisterTogetherOrWithAStandIn)
{
    LogIn(ann, "ann");
    RawPlayer bob;
    LogIn(bob, "bob");
    ann.Send(2023, "1|bob|0");
    EXPECT_EQ(ann.Until(1022).text, "1022|1|0|bob") << "bob has not registered yet";
    bob.Send(2023, "1|ann|0");
    EXPECT_EQ(bob.Until(1022).text, "1022|3|0|ann");
    EXPECT_EQ(ann.Until(1022).text, "1022|3|0|bob");
    EXPECT_EQ(server.QuickMatchTableOf("ann"), server.QuickMatchTableOf("bob"));
    EXPECT_EQ(bob.Until(1042).text, "1042|1|0|1|0") << "the pair keeps its seats";

    // The partner left: told to the one who stays.
    EXPECT_TRUE(server.QuickMatchPartnerLeaves("ann"));
    EXPECT_EQ(ann.Until(1022).text, "1022|4|0|bob");
    EXPECT_FALSE(server.QuickMatchPartnerLeaves("nobody"));

    // A partner who is not logged in is played by a stand-in of that name, north.
    RawPlayer cy;
    LogIn(cy, "cy");
    cy.Send(2023, "-1|Dora|0");
    EXPECT_EQ(cy.Until(1022).text, "1022|3|0|Dora");
    EXPECT_EQ(cy.Until(22).text.rfind("22|cy|", 0), 0u);
    bool dora = false;
    for (int i = 0; i < 10 && !dora; ++i)
        dora = cy.Next().text.rfind("22|Dora|", 0) == 0;
    EXPECT_TRUE(dora);
}
