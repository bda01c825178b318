// Quick-match, convention-card, vote and leave-opinion messages.
#include <gtest/gtest.h>

#include "incoming_fixture.h"
#include "model/carousel.h"

namespace {

class CardAndVoteMessagesTest : public IncomingTest
{
protected:
    using Log = std::vector<std::string>;
};

struct StoreRecorder : ConventionCardDefaults::Observer {
    std::vector<std::string> events;
    void OnCardsChanged(ConventionCardDefaults&) override { events.push_back("cards"); }
    void OnCardChanged(const ConventionCard& card) override { events.push_back("card:" + card.name.ToStdString()); }
};

TEST_F(CardAndVoteMessagesTest, QuickMatchState)
{
    Carousel& carousel = request.GetCarousel();
    Receive("1020|2|1");
    EXPECT_TRUE(carousel.secondMode && carousel.secondModeFlag);
    Receive("1021|3|1");
    EXPECT_EQ(carousel.GetPlayState(), 3);
    EXPECT_TRUE(carousel.playFlag);
    Receive("1023|1|1|3|1");
    EXPECT_TRUE(carousel.userSettings[0] && carousel.userSettings[2]);
    Receive("1042|3|2|1|0");
    EXPECT_TRUE(carousel.GetSeatFlag(0) && carousel.GetSeatFlag(1));
    EXPECT_TRUE(carousel.nsFlag);
    EXPECT_FALSE(carousel.ewFlag);

    // The user settings message notifies even without fields.
    struct Counter : Carousel::Observer {
        int count = 0;
        void CarouselChanged(Carousel*) override { ++count; }
    } counter;
    carousel.AddObserver(&counter);
    Receive("1023");
    EXPECT_EQ(counter.count, 1);
    carousel.RemoveObserver(&counter);
}

TEST_F(CardAndVoteMessagesTest, QuickMatchRegistration)
{
    const wxString start = texts.TranslateArgs("MSG_CAROUSEL_START", "3");
    table.boards = 0;
    // Registering individually: the registration text and how the round starts.
    wxString text = texts.Translate("MSG_CAROUSEL_REG_STATUS2_INDIVIDUAL") + " " + start;
    EXPECT_EQ(Reactions("1022|2|0|"), (Log{Call("Message5", {text.Trim(true).Trim(false)})}));
    EXPECT_EQ(table.boards, 3);
    // The same state and partner again, with another value: nothing.
    EXPECT_TRUE(Reactions("1022|2|5|").empty());
    // From 2 to 1 with a partner; from 1 to 2 shows nothing.
    EXPECT_EQ(Reactions("1022|1|0|carl"),
              (Log{Call("Message5", {texts.TranslateArgs("MSG_CAROUSEL_REG_STATUS1", "carl")})}));
    EXPECT_TRUE(Reactions("1022|2|0|carl").empty());
    // Unregistered, then registered as the partner's side.
    EXPECT_TRUE(Reactions("1022|0|0|").empty());
    text = texts.TranslateArgs("MSG_CAROUSEL_REG_STATUS3_PARTNER", "carl") + " " + start;
    EXPECT_EQ(Reactions("1022|3|0|carl"), (Log{Call("Message5", {text.Trim(true).Trim(false)})}));
    EXPECT_TRUE(Reactions("1022|0|0|").empty());
    EXPECT_EQ(Reactions("1022|1|0|dora"), (Log{Call("Message5", {start.Strip(wxString::both)})}));
}

TEST_F(CardAndVoteMessagesTest, ConventionCardLists)
{
    ConventionCardDefaults& store = core.cards;
    store.SetLoginNameSource([this] { return core.user.loginName; });
    StoreRecorder recorder;
    store.AddObserver(&recorder);

    // A card message loads a document first; the own list keeps it.
    Receive("1035|anna|4|99|Mine|{\"a\":1}|0");
    Receive("1036|anna|4#4|Mine#5|Second");
    EXPECT_EQ(store.GetDefaultId(), 4);
    EXPECT_EQ(store.GetCard(4).json, "{\"a\":1}");
    EXPECT_EQ(store.GetCard(4).serverKey, 99);
    EXPECT_EQ(store.GetCardByName("Second").id, 5);

    // The templates are kept under the own name with the template flag.
    Receive("1036||0#1|Standard#2|Acol");
    EXPECT_TRUE(store.GetCard(2).isTemplate);
    EXPECT_EQ(store.GetCard(2).owner, "anna");
    EXPECT_EQ(store.GetDefaultId(), 4);

    // Another user's list stores nothing but still tells the observers.
    Receive("1036|bert|9#9|His");
    EXPECT_EQ(store.GetCard(9).id, 0);
    EXPECT_EQ(store.GetDefaultId(), 4);
    // Another user's card arrives by id only; a card with id 0 changes nothing.
    Receive("1035|bert|9|1|His|{}|0");
    EXPECT_EQ(store.GetCard(9).owner, "bert");
    EXPECT_EQ(store.GetCardByName("His").id, 0);
    Receive("1035|anna|0|1|Nothing|{}|0");
    EXPECT_EQ(store.GetCardsById().size(), 5u);

    EXPECT_EQ(recorder.events, (std::vector<std::string>{"card:Mine", "cards", "cards", "cards", "card:His"}));
    store.RemoveObserver(&recorder);
}

TEST_F(CardAndVoteMessagesTest, VotesByServerVersion)
{
    config->ServerVersionNumber = 60330;
    EXPECT_EQ(Reactions("1040|3|17|1|bert|0|b"), (Log{"AddVote|17|3|1|bert|b|0"}));
    EXPECT_EQ(Reactions("1040|0|18|1|bert|1|"), (Log{"AddVote|18|0|1|bert||1"}));
    // An older server sends no needs-answer field: the field after the name is the detail.
    config->ServerVersionNumber = 60329;
    EXPECT_EQ(Reactions("1040|3|19|1|bert|b"), (Log{"AddVote|19|3|1|bert|b|1"}));
    EXPECT_EQ(Reactions("1041|3|19"), (Log{"CancelVote|19"}));
    EXPECT_EQ(Reactions("1043|3|17|2"), (Log{"Verdict|17|3|2"}));
}

TEST_F(CardAndVoteMessagesTest, LeaveOpinion)
{
    EXPECT_EQ(Reactions("1028|12|bert|1|3|4"), (Log{"AskOpinion|12|bert|1|3|4"}));
    EXPECT_TRUE(Reactions("1029|12").empty());
}

} // namespace
