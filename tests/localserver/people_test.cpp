// The stand-in server's people and convention cards, over raw sockets: what each member may read
// and what only the member may change.
#include <gtest/gtest.h>

#include "localserver/localserver.h"
#include "localserver/rawplayer.h"

using localserver::LocalServer;

namespace {

using Texts = std::vector<std::string>;

class PeopleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(ann.LogIn(server.Port(), "ann"));
        ASSERT_TRUE(bob.LogIn(server.Port(), "bob"));
    }
    LocalServer server;
    RawPlayer ann, bob;
};

TEST_F(PeopleTest, IdentityIsChangedOnlyByItsOwnerAndHiddenPartsStayHidden)
{
    ann.Send(24, "2|ann");
    EXPECT_EQ(ann.NextReply().text, "24|2|Ann||||0|0") << "a new member's own card";
    ann.Send(67, "ann|Ann Adams|ann@kestrovane.test|Plays on Mondays||0|1");
    EXPECT_EQ(ann.Next().text, "0|" + std::to_string(ann.LastSequence()));
    ann.Send(24, "2|ann");
    EXPECT_EQ(ann.NextReply().text, "24|2|Ann Adams|ann@kestrovane.test|Plays on Mondays||0|1");
    // Bob sees the name, not the hidden address; his update of Ann's card is refused.
    bob.Send(24, "1|ann");
    EXPECT_EQ(bob.NextReply().text, "24|1|ann|Ann Adams||Plays on Mondays||1|1");
    bob.Send(67, "ann|Someone else|x@y.test|||0|0");
    EXPECT_EQ(bob.NextReply().text, "27") << "refused";
    // Refused too: a text over its limit and an address without an @.
    const struct {
        std::string body;
    } refused[] = {{"ann|" + std::string(41, 'x') + "|a@b.test|||0|0"}, {"ann|Ann|no address|||0|0"}};
    for (const auto& c : refused) {
        ann.Send(67, c.body);
        EXPECT_EQ(ann.NextReply().text, "27") << c.body;
    }
    ann.Send(24, "2|ann");
    EXPECT_EQ(ann.NextReply().text, "24|2|Ann Adams|ann@kestrovane.test|Plays on Mondays||0|1");
}

TEST_F(PeopleTest, SearchContactsAndFollowing)
{
    const struct {
        std::string name, reply;
    } searches[] = {
        {"Robin", "34|Robin|1|1|Free play|101|Robin|1"}, // a stand-in host at its table
        {"bob", "34|bob|1|1|Free play|1|#LOBBY#|1"},     // a member in the lobby
        {"nobody", "34|nobody|0|0||0||1"},               // not here
    };
    for (const auto& c : searches) {
        ann.Send(34, c.name + "|1");
        EXPECT_EQ(ann.NextReply().text, c.reply);
    }
    ann.Send(2015, "1|nobody");
    EXPECT_EQ(ann.NextReply().text, "1013|1|0|nobody");
    ann.Send(2019, "1|Robin|101|5|partner");
    EXPECT_EQ(ann.NextReply().text, "1018|0#Robin|1|101|5|1|partner");
    ann.Send(2019, "1|nobody|0|0|");
    EXPECT_EQ(ann.NextReply().text, "27") << "no such user";
    ann.Send(2019, "1|Rowan|0|0|");
    EXPECT_EQ(ann.NextReply().text, "1018|0#Rowan|1|0|0|1|");
    ann.Send(2019, "3|Robin");
    EXPECT_EQ(ann.NextReply().text, "1018|1#Rowan|1|0|0|1|") << "the list again, without Robin";
    ann.Send(2019, "3|Robin");
    EXPECT_EQ(ann.NextReply().text, "27") << "no such contact";
    ann.Send(2028, "1|Robin");
    EXPECT_EQ(ann.NextReply().text, "1030|0|1|Robin") << "only a player at the own table can be followed";
}

TEST_F(PeopleTest, CardsAreKeptPerMemberAndChangedOnlyByTheirOwner)
{
    ann.Send(2034, "");
    EXPECT_EQ(ann.NextReply().text, "1036||0#1|Natural, five-card majors#2|Strong club");
    ann.Send(2033, "ann|0|0");
    auto current = ann.NextReply();
    ASSERT_EQ(current.code, 1035);
    EXPECT_EQ(current.fields[0], "ann");
    EXPECT_EQ(current.fields[1], "1") << "a new member plays the natural template";
    EXPECT_EQ(current.fields[5], "1");
    EXPECT_NE(current.fields[4].find("\"opening\":["), std::string::npos);

    ann.Send(2031, "0|Mine|{\"description\":\"x\"}|1");
    EXPECT_EQ(ann.Next().code, 0);
    ann.Send(2034, "ann");
    EXPECT_EQ(ann.NextReply().text, "1036|ann|101#101|Mine");
    // Bob may read Ann's card, but neither change, delete nor pick it; a template is no one's.
    bob.Send(2033, "ann|101|0");
    EXPECT_EQ(bob.NextReply().text, "1035|ann|101|0|Mine|{\"description\":\"x\"}|0");
    for (const std::string& attempt :
         {std::string("2031:101|Mine|{}|0"), std::string("2032:101"), std::string("2035:101"),
          std::string("2031:1|Natural|{}|0"), std::string("2032:1")}) {
        const size_t colon = attempt.find(':');
        bob.Send(std::stoi(attempt.substr(0, colon)), attempt.substr(colon + 1));
        EXPECT_EQ(bob.NextReply().text, "27") << attempt;
    }
    // Ann renames it; a name taken, an empty name and an oversized document are refused.
    ann.Send(2031, "101|Ours|{}|0");
    EXPECT_EQ(ann.Next().code, 0);
    for (const std::string& body :
         {std::string("0|Ours|{}|0"), std::string("0||{}|0"), "0|Big|" + std::string(15361, 'x') + "|0"}) {
        ann.Send(2031, body);
        EXPECT_EQ(ann.NextReply().text, "27") << body.substr(0, 20);
    }
    ann.Send(2034, "ann");
    EXPECT_EQ(ann.NextReply().text, "1036|ann|101#101|Ours");
    ann.Send(2032, "101");
    EXPECT_EQ(ann.Next().code, 0);
    ann.Send(2034, "ann");
    EXPECT_EQ(ann.NextReply().text, "1036|ann|1") << "the card gone; the natural template is the member's card again";
}

} // namespace

namespace {

// Score corrections and the search for a player's result need a director or a high enough level;
// a plain member is refused before anything is looked up.
TEST(ResultRights, CorrectionsAndPlayerSearchNeedTheirRights)
{
    LocalServer server;
    server.SetUserRights("boss", 0, true);
    ASSERT_TRUE(server.Start());
    RawPlayer ann, boss;
    ASSERT_TRUE(ann.LogIn(server.Port(), "ann"));
    ASSERT_TRUE(boss.LogIn(server.Port(), "boss"));
    const std::string correction = "1|1|15|1|2|9||150|3|5000|5000|Revoke";
    ann.Send(2029, correction);
    EXPECT_EQ(ann.NextReply().text, "27");
    ann.Send(2030, "1|Robin");
    EXPECT_EQ(ann.NextReply().text, "27");
    // The director gets past the right: no such board, and no such user.
    boss.Send(2029, correction);
    EXPECT_EQ(boss.NextReply().text, "27");
    boss.Send(2030, "1|nobody");
    EXPECT_EQ(boss.NextReply().text, "1031|1|nobody|-2");
    boss.Send(2030, "1|Robin");
    EXPECT_EQ(boss.NextReply().text, "1031|1|Robin|-1");
    bool refusedForRight = false, refusedForFields = false;
    for (const std::string& line : server.LogLines()) {
        refusedForRight |= line.find("score correction: neither a director nor level 40") != std::string::npos;
        refusedForFields |= line.find("score correction: fields") != std::string::npos;
    }
    EXPECT_TRUE(refusedForRight);
    EXPECT_TRUE(refusedForFields);
}

} // namespace
