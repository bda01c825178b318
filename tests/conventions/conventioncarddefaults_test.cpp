/*
 * Checks the rules of the card store ConventionCardDefaults: which cards it takes, how it finds
 * them by id and by name, when it tells its observers and how it names copies. Each test starts
 * with an empty store whose login name is "anna", and fills it with UpdateCard, which is silent,
 * or SetCard, which notifies. Reads of a missing card give an empty card with id 0, so many checks
 * compare an id with 0. RecordingObserver turns callbacks into strings that a test can compare in
 * number and order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "conventions/conventioncarddefaults.h"

namespace {

struct RecordingObserver : ConventionCardDefaults::Observer {
    std::vector<wxString> events;
    void OnCardsChanged(ConventionCardDefaults&) override { events.push_back("cards"); }
    void OnCardChanged(const ConventionCard& card) override { events.push_back("card:" + card.name); }
};

class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store asks for the login name through this callback, which reads the same member
        // that Own and Template use, so their cards count as the user's own.
        store.SetLoginNameSource([this] { return login; });
    }
    ConventionCard Own(int id, const wxString& name) { return ConventionCard(login, name, false, id); }
    ConventionCard Template(int id, const wxString& name) { return ConventionCard(login, name, true, id); }

    // Declared before the store and so destroyed after it, because the store's login source reads
    // this member.
    wxString login = "anna";
    ConventionCardDefaults store;
};

TEST_F(StoreTest, FreshStoreGivesTheEmptyCard)
{
    EXPECT_EQ(store.GetDefaultId(), -1);
    EXPECT_EQ(store.GetDefaultCard(), ConventionCard());
    EXPECT_EQ(store.GetCard(5), ConventionCard());
    EXPECT_EQ(store.GetCardByName("Acol"), ConventionCard());
}

TEST_F(StoreTest, UpdateCardStoresByIdAndOwnOrTemplateByName)
{
    store.UpdateCard(Own(3, "Mine"), false);
    store.UpdateCard(Template(4, "Std"), true);
    // The owner differs from the login, so the name stays out of the name index: three cards are
    // stored but only two names, "Mine" and "Std".
    store.UpdateCard(ConventionCard("bert", "His", false, 5), false);

    EXPECT_EQ(store.GetCard(3).name, "Mine");
    EXPECT_EQ(store.GetCardByName("Std").id, 4);
    EXPECT_EQ(store.GetDefaultId(), 4);
    // Another user's card is kept by id only.
    EXPECT_EQ(store.GetCard(5).owner, "bert");
    EXPECT_EQ(store.GetCardByName("His").id, 0);
    EXPECT_EQ(store.GetIdsByName().size(), 2u);
}

TEST_F(StoreTest, CardsWithoutIdOrNameAreIgnored)
{
    RecordingObserver obs;
    store.AddObserver(&obs);
    // Id 0, a negative id and a valid id with an empty name are each refused. Passing true also
    // shows that a refused card cannot become the default.
    for (const ConventionCard& card : {Own(0, "Zero"), Own(-1, "Neg"), Own(7, "")}) {
        store.SetCard(card, true);
        store.UpdateCard(card, true);
    }
    EXPECT_TRUE(store.GetCardsById().empty());
    EXPECT_TRUE(store.GetIdsByName().empty());
    EXPECT_EQ(store.GetDefaultId(), -1);
    EXPECT_TRUE(obs.events.empty());
}

TEST_F(StoreTest, SetCardReplacesAllFieldsAndNotifiesInOrder)
{
    RecordingObserver first, second;
    store.AddObserver(&first);
    store.AddObserver(&second);
    store.UpdateCard(ConventionCard(login, "A", false, 9, 77, "{\"x\":1}"), false);
    // The zero and the empty text must overwrite the stored 77 and document; they do not mean
    // "keep what was there".
    store.SetCard(ConventionCard(login, "A", true, 9, 0, ""), false);
    EXPECT_EQ(store.GetCard(9), ConventionCard(login, "A", true, 9, 0, ""));
    EXPECT_EQ(first.events, std::vector<wxString>{"card:A"});
    EXPECT_EQ(second.events, std::vector<wxString>{"card:A"});
}

TEST_F(StoreTest, RenamedCardLosesItsOldName)
{
    store.UpdateCard(Own(3, "Old"), false);
    store.UpdateCard(Own(3, "New"), false);
    EXPECT_EQ(store.GetCardByName("New").id, 3);
    EXPECT_EQ(store.GetCardByName("Old").id, 0);
    EXPECT_EQ(store.GetIdsByName().size(), 1u);
    // Asked with id 0, so the answer cannot come from the rule that a card may keep its own name.
    EXPECT_TRUE(store.IsNameAvailable(Own(0, "Old")));
}

TEST_F(StoreTest, RemoveCardNotifiesAlsoWhenNothingWasStored)
{
    RecordingObserver obs;
    store.AddObserver(&obs);
    store.UpdateCard(Own(3, "Mine"), true);
    store.RemoveCard(Own(3, "Mine"));
    store.RemoveCard(Own(42, "Ghost"));
    EXPECT_EQ(store.GetCard(3).id, 0);
    EXPECT_EQ(store.GetCardByName("Mine").id, 0);
    // Removing the default card leaves its id as the default; only the card and its name are gone.
    EXPECT_EQ(store.GetDefaultId(), 3);
    EXPECT_EQ(obs.events, (std::vector<wxString>{"cards", "cards"}));
}

TEST_F(StoreTest, ClearKeepsObservers)
{
    RecordingObserver obs;
    store.AddObserver(&obs);
    store.UpdateCard(Own(3, "Mine"), true);
    store.Clear();
    EXPECT_EQ(store.GetDefaultId(), -1);
    EXPECT_TRUE(store.GetCardsById().empty());
    EXPECT_TRUE(store.GetIdsByName().empty());
    EXPECT_TRUE(obs.events.empty());
    // Clear itself is silent. The single event here shows that the observer is still registered.
    store.NotifyReloaded();
    EXPECT_EQ(obs.events.size(), 1u);
}

TEST_F(StoreTest, RemoveObserverRemovesEveryOccurrence)
{
    RecordingObserver obs, other;
    store.AddObserver(&obs);
    store.AddObserver(&other);
    store.AddObserver(&obs);
    store.NotifyReloaded();
    // The observer was added twice and is called twice per notification; one RemoveObserver call
    // then drops both entries.
    EXPECT_EQ(obs.events.size(), 2u);
    store.RemoveObserver(&obs);
    store.NotifyReloaded();
    EXPECT_EQ(obs.events.size(), 2u);
    EXPECT_EQ(other.events.size(), 2u);
}

TEST_F(StoreTest, CopyNamesAreNumberedFromOne)
{
    ConventionCard acol = Template(1, "Acol");
    EXPECT_EQ(store.MakeCopyName(acol), "Copy of Acol");
    store.UpdateCard(Own(2, "Copy of Acol"), false);
    EXPECT_EQ(store.MakeCopyName(acol), "Copy of Acol (1)");
    store.UpdateCard(Own(3, "Copy of Acol (1)"), false);
    EXPECT_EQ(store.MakeCopyName(acol), "Copy of Acol (2)");
    // A name held by the card being copied counts as free.
    EXPECT_EQ(store.MakeCopyName(ConventionCard(login, "Acol", false, 2)), "Copy of Acol");

    store.SetCopyOfTextSource([] { return wxString("Kopie van"); });
    EXPECT_EQ(store.MakeCopyName(acol), "Kopie van Acol");
}

TEST_F(StoreTest, MakeCopyRefusesTheTwentiethCard)
{
    ConventionCard tmpl(wxString(), "Std", true, 100, 55, "{}");
    store.UpdateCard(Template(1, "T1"), false); // templates count toward the limit
    // One template and C2 to C19 make 19 cards, so the next copy is still allowed.
    for (int i = 2; i <= 19; ++i)
        store.UpdateCard(Own(i, wxString::Format("C%d", i)), false);
    ConventionCard copy = store.MakeCopy(tmpl);
    EXPECT_EQ(copy, ConventionCard(login, "Copy of Std", false, 0, 0, "{}"));

    store.UpdateCard(Own(20, "C20"), false);
    // With 20 cards held the copy is refused with id -1, distinct from the 0 of a copy that has no
    // id yet.
    EXPECT_EQ(store.MakeCopy(tmpl).id, -1);
}

TEST_F(StoreTest, MakeOwnCopyCopiesTemplatesAndOtherUsersCards)
{
    ConventionCard mine(login, "Mine", false, 3, 9, "{}");
    // An own card that is no template comes back unchanged, id included.
    EXPECT_EQ(store.MakeOwnCopy(mine), mine);

    ConventionCard tmpl(login, "Std", true, 4, 9, "{}");
    EXPECT_EQ(store.MakeOwnCopy(tmpl).id, 0);
    EXPECT_FALSE(store.MakeOwnCopy(tmpl).isTemplate);

    // Another owner's card never keeps its id, so it cannot be written back under it.
    ConventionCard his("bert", "His", false, 5, 9, "{\"a\":1}");
    ConventionCard copy = store.MakeOwnCopy(his);
    EXPECT_EQ(copy.id, 0);
    EXPECT_EQ(copy.owner, login);
    EXPECT_EQ(copy.name, "Copy of His");
    EXPECT_EQ(copy.serverKey, 0);
    EXPECT_EQ(copy.json, his.json);
}

TEST_F(StoreTest, NameIsAvailableWhenFreeOrHeldByTheSameCard)
{
    store.UpdateCard(Own(3, "Mine"), false);
    EXPECT_TRUE(store.IsNameAvailable(Own(0, "Other")));
    EXPECT_TRUE(store.IsNameAvailable(Own(3, "Mine")));
    // The name is held by id 3, so id 4 may not take it, while id 3 itself may.
    EXPECT_FALSE(store.IsNameAvailable(Own(4, "Mine")));
    // Names compare case-sensitively.
    EXPECT_TRUE(store.IsNameAvailable(Own(4, "mine")));
}

} // namespace
