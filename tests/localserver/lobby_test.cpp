// The stand-in server's lobby, tables and boards, over raw sockets.
#include <gtest/gtest.h>

#include "localserver/bridge.h"
#include "localserver/localserver.h"
#include "localserver/rawplayer.h"
#include "support/deals.h"

using localserver::LocalServer;

namespace {

using Texts = std::vector<std::string>;

using kestro::test::RoundRobinDeal;

std::string Hidden(const std::string& deal, int seat)
{
    std::string out(52, 'A');
    out.replace(seat * 13, 13, deal.substr(seat * 13, 13));
    return out;
}

class LobbyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        localserver::ServerOptions options;
        options.seed = 5;
        server.SetOptions(options);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(ann.LogIn(server.Port(), "ann"));
    }
    // Ann serves table 103 and sits south; the stand-ins fill the other seats, a board with the
    // round-robin deal is dealt, and north and east pass.
    void ServeAndSit()
    {
        ASSERT_TRUE(server.QueueDeal(deal));
        ann.Send(12, "0|1|1|1|0|12|8|0|0|Evening|0");
        EXPECT_EQ(ann.Texts(6),
                  (Texts{"0|2", "1015|103|ann|Evening|1|1|1|0|12|0|8|0|0|0|0|0|0", "22|ann||ann|5|3|0|0", "1002|1|1",
                         "44|103|ann|Evening|1|1|1|0|12|0|8|0|0|0|0|0|0", "17|8|103|1|5|ann|1"}));
        ann.Send(14, "ann|2");
        EXPECT_EQ(ann.Texts(8), (Texts{"0|3", "22|ann|ann|ann|2|6|0|0", "22|Nora|ann|ann|0|6|0|1",
                                       "22|Elias|ann|ann|1|6|0|1", "22|Wout|ann|ann|3|6|0|1",
                                       "10|2|1|1|1|" + Hidden(deal, 2) + "|0|1", "1|ann|0|0|811", "1|ann|0|1|811"}));
    }
    const std::string deal = RoundRobinDeal();
    LocalServer server;
    RawPlayer ann;
};

} // namespace

TEST_F(LobbyTest, ListsActivitiesTablesAndTheirUsers)
{
    ann.Send(63, "");
    EXPECT_EQ(ann.Next().text, "0|2");
    auto list = ann.Next();
    EXPECT_EQ(list.code, 63);
    ASSERT_EQ(list.fields.size(), 60u) << "twelve activities: free play and competitions, two of every other type";
    EXPECT_EQ(list.text.rfind("63|1|1|Free play|0|0|2|1|Practice room|0|0|3|1|", 0), 0u) << list.text;
    int ofType[6] = {};
    for (size_t i = 1; i < list.fields.size(); i += 5)
        ++ofType[std::stoi(list.fields[i]) % 6];
    for (int type = 0; type <= 5; ++type)
        EXPECT_EQ(ofType[type], type == 0 ? 0 : type == 1 ? 4 : 2) << type;

    ann.Send(2025, "1");
    EXPECT_EQ(ann.Texts(2),
              (Texts{"0|3", "18|1|1|#LOBBY#|0|0|0|0|0|0|0|1||0||101|Robin|1|1|1|0|12|0|1|1|Relaxed play|0||"
                            "102|Rowan|2|1|1|0|12|0|1|1|Practice|0|"}));
    ann.Send(2025, "12");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|4", "18|12|1|#LOBBY#|0|0|0|0|0|0|0|0||0|"}));
    ann.Send(17, "1|7|101");
    ann.Send(17, "1|7|999");
    ann.Send(17, "1|7|1");
    EXPECT_EQ(ann.Texts(6), (Texts{"0|5", "17|7|101|1|0|Robin|1", "0|6", "17|7|999|0", "0|7", "17|7|1|1|5|ann|1"}));

    auto options = server.Options();
    options.tablesAsRecords = true;
    server.SetOptions(options);
    ann.Send(2025, "1");
    EXPECT_EQ(ann.Texts(2),
              (Texts{"0|8", "1025|1#1|#LOBBY#|0|0|0|0|0|0|0|1||0||0#101|Robin|1|1|1|0|12|0|1|1|Relaxed play|0||0"
                            "#102|Rowan|2|1|1|0|12|0|1|1|Practice|0||0"}));
}

TEST_F(LobbyTest, PlaysAWholeBoardWithTheStandIns)
{
    ServeAndSit();
    ann.Send(1, "ann|2|151");
    EXPECT_EQ(ann.Texts(5), (Texts{"0|4", "1|ann|0|2|151", "1|ann|0|3|811", "1|ann|0|0|811", "1|ann|0|1|811"}));

    localserver::Deal hands;
    ASSERT_TRUE(localserver::ParseDeal(deal, hands));
    localserver::Play play(hands, 2, 5);
    // West leads, then north's hand goes face up for south.
    auto lead = ann.NextReply();
    ASSERT_EQ(lead.code, 11) << lead.text;
    EXPECT_EQ(lead.fields[1], "3");
    ASSERT_TRUE(play.Add(3, std::stoi(lead.fields[2])));
    EXPECT_EQ(ann.NextReply().text, "13|ann|0|" + deal.substr(0, 13));
    // South plays its own cards and the dummy's; every card comes back as an echo.
    while (!play.Finished()) {
        const int seat = play.NextSeat();
        if (seat == 0 || seat == 2)
            ann.Send(11, "ann|" + std::to_string(seat) + "|" + std::to_string(play.AnyLegalCard(seat)));
        auto echo = ann.NextReply();
        ASSERT_EQ(echo.code, 11) << echo.text;
        ASSERT_EQ(echo.fields[0], "ann");
        ASSERT_TRUE(play.Add(std::stoi(echo.fields[1]), std::stoi(echo.fields[2]))) << echo.text;
    }
    const int tricks = play.DeclarerTricks();
    const int score = tricks >= 7 ? 90 + 30 * (tricks - 7) : -50 * (7 - tricks);
    EXPECT_EQ(ann.NextReply().text, "23");
    EXPECT_EQ(ann.NextReply().text, "1001|1|1|1|1|0|1|" + deal + "|1|0|1|ann|151|1|2|" + std::to_string(tricks) + "|" +
                                        std::to_string(score) + "|5000|5000|" + play.Text().substr(0, 1) + "|1");
    EXPECT_EQ(ann.NextReply().text, "41|0|1|1|Nora|Elias|ann|Wout|2|151|1|" + std::to_string(tricks) + "|" +
                                        std::to_string(score) + "|5000|5000|811811151811811811|" + play.Text() + "|1");
    // Free play is a competition: the board counts in the member's pairs competition.
    auto period = ann.NextReply();
    EXPECT_EQ(period.text.rfind("1027#1|1|-99|1|", 0), 0u) << period.text;
    EXPECT_EQ(ann.NextReply().text, "1026#1|1|1|1|1|2|151|1|" + std::to_string(tricks) + "|5000|5000|1|1|1");
    EXPECT_EQ(ann.NextReply().text, "30|1|5000|5000|5000|5000") << "one board played, half the matchpoints";
    auto next = ann.NextReply();
    EXPECT_EQ(next.code, 10) << "the next board follows at once";
    EXPECT_EQ(next.fields[3], "2");
    EXPECT_EQ(next.fields[5], "1") << "east deals board 2";

    auto boards = server.FinishedBoards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].contract, 151);
    EXPECT_EQ(boards[0].declarer, 2);
    EXPECT_EQ(boards[0].declarerTricks, tricks);
    EXPECT_EQ(boards[0].scoreNS, score);
    EXPECT_EQ(boards[0].play, play.Text());
}

TEST_F(LobbyTest, RefusesWhatTheRulesDoNotAllow)
{
    ServeAndSit();
    struct Case {
        int code;
        std::string body;
        std::string reply; // after the ACK
    } cases[] = {
        {1, "ann|2|821", "1|ann|2|2|821"}, // nothing to double
        {1, "bob|2|151", "1|bob|2|2|151"}, // another table
        {1, "ann|2|161", "1|ann|2|2|161"}, // no such call
        {11, "ann|2|3", "27"},             // a card during the auction
        {14, "Robin|1", "27"},             // a seat at another table
        {14, "ann|2", "19|55"},            // already there
        {6, "nobody", "19|19|nobody"},
        {66, "999|0", "19|19|999"},
        {10, "101|0", "27"}, // a new board at another table
        {2004, "99", "27"},
        {12, "0|1|1|1|0|12|8|0|0|Again|0", "27"}, // a second table of the same name
    };
    for (const auto& c : cases) {
        int sequence = ann.Send(c.code, c.body);
        EXPECT_EQ(ann.Texts(2), (Texts{"0|" + std::to_string(sequence), c.reply})) << c.code << " " << c.body;
    }
    // The auction is where it was: south may still open.
    ann.Send(1, "ann|2|111");
    EXPECT_EQ(ann.Texts(2)[1], "1|ann|0|2|111");
    EXPECT_EQ(ann.Until(11).fields[1], "3") << "west leads after three passes";
    EXPECT_EQ(ann.Next().code, 13);
    // North is dummy: a card from east's hand or a revoke is refused with CMD_ABORT.
    int sequence = ann.Send(11, "ann|1|2");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|" + std::to_string(sequence), "27"}));
}

TEST_F(LobbyTest, ASecondUserJoinsMidBoardTakesASeatAndLeaves)
{
    ServeAndSit();
    RawPlayer bob;
    ASSERT_TRUE(bob.LogIn(server.Port(), "bob"));
    bob.Send(66, "103|0");
    EXPECT_EQ(bob.Texts(6),
              (Texts{"0|2", "22|bob||ann|5|4|0|0", "1002|1|0", "44|103|ann|Evening|1|1|1|0|12|0|8|0|0|0|0|0|0",
                     "17|8|103|5|2|ann|1|0|Nora|1|1|Elias|1|3|Wout|1|5|bob|1", "16|5|1|1|1|" + deal + "|0|1|811811|"}));
    EXPECT_EQ(ann.Next().text, "22|bob||ann|5|4|0|0");
    bob.Send(14, "ann|2");
    EXPECT_EQ(bob.Texts(2), (Texts{"0|3", "19|20|2"}));
    // Bob takes west from its stand-in and gets the board rebuilt for his seat.
    bob.Send(14, "ann|3");
    EXPECT_EQ(bob.Texts(4), (Texts{"0|4", "22|Wout|ann||3|5|7|1", "22|bob|ann|ann|3|6|0|0",
                                   "16|3|1|1|1|" + Hidden(deal, 3) + "|0|1|811811|"}));
    EXPECT_EQ(ann.Texts(2), (Texts{"22|Wout|ann||3|5|7|1", "22|bob|ann|ann|3|6|0|0"}));
    // Ann opens with an alerted call; its explanation goes to the opponent only.
    ann.Send(2, "5|strong|");
    ann.Send(1, "ann|2|152");
    EXPECT_EQ(ann.Texts(3), (Texts{"0|4", "0|5", "1|ann|0|2|152"}));
    EXPECT_EQ(bob.Texts(2), (Texts{"2|ann|ann||strong|5|0", "1|ann|0|2|152"}));
    // West is bob's call now, not a stand-in's.
    int sequence = ann.Send(1, "ann|3|811");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|" + std::to_string(sequence), "1|ann|2|3|811"}));
    bob.Send(1, "ann|3|821");
    EXPECT_EQ(bob.Texts(2), (Texts{"0|5", "1|ann|0|3|821"}));
    EXPECT_EQ(ann.Texts(3), (Texts{"1|ann|0|3|821", "1|ann|0|0|811", "1|ann|0|1|811"}));
    // Bob's connection breaks in the middle of the board: Ann is asked whether to report it, and a
    // stand-in takes west again; the auction waits for south.
    bob.Client().Close();
    EXPECT_EQ(ann.Texts(3), (Texts{"22|bob|ann||3|5|5|0", "1028|1|bob|3|0|0", "22|Wout|ann|ann|3|6|0|1"}));
    ann.Send(2027, "1|1");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|7", "19|84|bob"})) << "the report received";
    ann.Send(2027, "1|1");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|8", "27"})) << "answered once only";
    ann.Send(1, "ann|2|811");
    EXPECT_EQ(ann.Texts(4), (Texts{"0|9", "1|ann|0|2|811", "11|ann|3|52", "13|ann|0|" + deal.substr(0, 13)}))
        << "three passes after the double close the auction; west leads its lowest club";
}

TEST_F(LobbyTest, ChangesActivityAfterLeavingTheTable)
{
    ServeAndSit();
    ann.Send(2004, "3");
    EXPECT_EQ(ann.Texts(6), (Texts{"0|4", "22|ann|ann||2|5|0|0", "1016|103", "1006|1|1|Free play",
                                   "43|3|1|Club competition|12|12|10|0|0|0|50", "1007|3|1|Club competition"}));
    ann.Send(2025, "1");
    auto tables = ann.NextReply();
    EXPECT_EQ(tables.text.find("ann"), std::string::npos) << "the table closed with its last user";
    ann.Send(2004, "3");
    ann.Send(4, "0|0");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|6", "0|7"})) << "the current activity changes nothing";
    // Joining a table of another activity: no such table here.
    ann.Send(66, "101|0");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|8", "19|19|101"}));
}

TEST_F(LobbyTest, SeatsOnlyUsersWhoseLevelTheTableAdmits)
{
    ann.Send(12, "0|2|1|1|3|5|8|0|0|Strong|0");
    EXPECT_EQ(ann.Texts(6).size(), 6u);
    ann.Send(14, "ann|1");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|3", "27"})) << "level 1 is below 3";
    ann.Send(14, "ann|4");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|4", "22|ann|ann|ann|4|6|0|0"})) << "a spectator needs no level";
    ann.Send(66, "1|0");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|5", "22|ann|ann||4|5|0|0"}));
}

// Claims: the stand-in defenders refuse a claim beyond what the declarer's side has on top and
// accept one that concedes the rest; the board then ends with the claimed total. Undo: refused at
// a table without undo, agreed by the stand-ins for a director.
TEST_F(LobbyTest, ClaimsAndUndoAtTheTable)
{
    ServeAndSit();
    ann.Send(1, "ann|2|151");
    EXPECT_EQ(ann.Texts(5), (Texts{"0|4", "1|ann|0|2|151", "1|ann|0|3|811", "1|ann|0|0|811", "1|ann|0|1|811"}));
    auto lead = ann.NextReply();
    ASSERT_EQ(lead.code, 11) << lead.text;
    EXPECT_EQ(ann.NextReply().code, 13);
    localserver::Deal hands;
    ASSERT_TRUE(localserver::ParseDeal(deal, hands));
    localserver::Play play(hands, 2, 5);
    ASSERT_TRUE(play.Add(3, std::stoi(lead.fields[2])));

    // The dummy's card, then east's; taking them back needs a right this table does not give.
    ann.Send(11, "ann|0|" + std::to_string(play.AnyLegalCard(0)));
    EXPECT_EQ(ann.NextReply().code, 11);
    auto east = ann.NextReply();
    ASSERT_EQ(east.code, 11);
    ann.Send(2041, "103");
    EXPECT_EQ(ann.NextReply().text, "27");
    server.SetUserRights("ann", 0, true);
    ann.Send(2041, "103");
    EXPECT_EQ(ann.Texts(4), (Texts{"0|7", "1040|3|1|2|ann|0|c", "1043|3|1|1", "1045|2|2"}))
        << "the requester is not asked; the stand-ins agree; two cards go back";

    // Thirteen tricks claimed at the first trick: the stand-ins decline; then conceding the rest.
    ann.Send(20, "ann|13|77");
    EXPECT_EQ(ann.Texts(3), (Texts{"0|8", "20|ann|13|77", "21|77|2|3"})) << "west declines";
    ann.Send(20, "ann|0|78");
    EXPECT_EQ(ann.Texts(5), (Texts{"0|9", "20|ann|0|78", "21|78|1|3", "21|78|1|1", "23"}))
        << "both accept, the board ends";
    auto result = ann.NextReply();
    ASSERT_EQ(result.code, 1001);
    EXPECT_EQ(result.fields[14], "0") << "no tricks for the declarer";
    const auto boards = server.FinishedBoards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].declarerTricks, 0);
    EXPECT_EQ(boards[0].scoreNS, -350);
}

// The host of a reserved table gives a visitor a seat and turns reserved seating off and on
// (Hosting > Reserved Seats); another user may do neither, nor sit by itself while it is on.
TEST_F(LobbyTest, TheHostOfAReservedTableAssignsSeats)
{
    RawPlayer bob;
    ASSERT_TRUE(bob.LogIn(server.Port(), "bob"));
    ann.Send(12, "0|1|1|1|0|12|8|0|0|Reserved|1");
    EXPECT_EQ(ann.Texts(6)[4], "44|103|ann|Reserved|1|1|1|0|12|0|8|0|0|0|0|1|0");
    // Bob in the lobby knows the table before the movement that names it.
    EXPECT_EQ(bob.Until(1015).text, "1015|103|ann|Reserved|1|1|1|0|12|0|8|0|0|0|0|1|0");
    EXPECT_EQ(bob.Next().text, "22|ann||ann|5|3|0|0");
    bob.Send(66, "103|0");
    EXPECT_EQ(bob.Texts(5)[0], "0|2");
    EXPECT_EQ(ann.Next().text, "22|bob||ann|5|4|0|0");
    bob.Send(14, "ann|1");
    EXPECT_EQ(bob.NextReply().text, "27") << "the seats are the host's to give";
    bob.Send(2017, "103|1|bob");
    EXPECT_EQ(bob.NextReply().text, "27") << "only the host assigns seats";
    bob.Send(2018, "103|4|0");
    EXPECT_EQ(bob.NextReply().text, "27") << "only the host changes reserved seating";
    ann.Send(2017, "103|1|bob");
    EXPECT_EQ(ann.Texts(2), (Texts{"0|3", "22|bob|ann|ann|1|6|7|0"})) << "cause 7: the host assigned the seat";
    ann.Send(2017, "103|2|nobody");
    EXPECT_EQ(ann.Until(27).code, 27) << "nobody of that name at the table";

    // Reserved seating off: the table hears it, the lobby's list follows, and bob sits by himself.
    ann.Send(2018, "103|4|0");
    EXPECT_EQ(ann.Texts(3), (Texts{"0|5", "1024|4|0", "1015|103|ann|Reserved|1|1|1|0|12|0|8|0|0|0|0|0|0"}));
    EXPECT_EQ(bob.Until(1024).text, "1024|4|0");
    bob.Send(14, "ann|4");
    EXPECT_EQ(bob.Until(22).text, "22|bob|ann|ann|4|6|0|0");
    ann.Send(2018, "103|4|1");
    EXPECT_EQ(ann.Until(1024).text, "1024|4|1");
    ann.Send(2018, "103|9|1");
    EXPECT_EQ(ann.Until(27).code, 27) << "only the reserved-seating key";
    EXPECT_EQ(server.FramesWithCode(2018).size(), 4u);
}
