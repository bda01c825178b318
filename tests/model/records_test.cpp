/*
 * Checks the plain model records and the Collection template that keeps them by id. The user tests
 * put server levels and numbered properties into a User and read back the capped level and the
 * stars above the cap; the cap comes from the installed settings object, so a FakeSettings must be
 * alive where a test sets its own caps. The collection tests look into records and nameCache as
 * well as calling the methods, to show when a cached name is added and when it is dropped.
 */
#include <gtest/gtest.h>

#include "model/activity.h"
#include "model/collection.h"
#include "model/competitionresultentry.h"
#include "model/contact.h"
#include "model/table.h"
#include "model/tournament.h"
#include "model/user.h"
#include "modelfakes.h"

#include <wx/log.h>

namespace {
// Collects the log lines written while it is installed.
class LogCapture : public wxLog
{
public:
    // SetActiveTarget returns the target it replaces, which the destructor needs. wxLog drops
    // messages above the current log level before they reach a target, so the level is set to let
    // debug messages through.
    LogCapture() : previous(wxLog::SetActiveTarget(this)) { wxLog::SetLogLevel(wxLOG_Debug); }
    ~LogCapture() override { wxLog::SetActiveTarget(previous); }

    std::vector<std::string> lines;

protected:
    // Replacing DoLogRecord, and not a later step, gives the bare text: the time stamp and level
    // prefix are added by the base version. That is why whole lines can be compared.
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override
    {
        lines.push_back(text.ToStdString());
    }

private:
    wxLog* previous;
};
} // namespace

// The level is the server level held at the cap, and the stars are what lies above it: 15 under a
// cap of 12 gives level 12 and 3 stars.
TEST(User, LevelsAndStarsByCap)
{
    FakeSettings settings;
    settings.maxLevel[0] = 12;
    settings.maxLevel[1] = 10;
    User user;
    user.SetServerLevel(1, 15);
    EXPECT_EQ(user.GetLevel(1), 12);
    EXPECT_EQ(user.GetStars(1), 3);
    EXPECT_EQ(user.GetServerLevel(1), 15);
    user.SetServerLevel(2, 7);
    EXPECT_EQ(user.GetLevel(2), 7);
    EXPECT_EQ(user.GetStars(2), 0);
    // A level equal to the cap earns no star yet; 11 under the cap of 10 earns the first.
    user.SetServerLevel(2, 10);
    EXPECT_EQ(user.GetStars(2), 0);
    user.SetServerLevel(2, 11);
    EXPECT_EQ(user.GetLevel(2), 10);
    EXPECT_EQ(user.GetStars(2), 1);
    // Indexes other than 1 and 2 are ignored.
    user.SetServerLevel(0, 5);
    user.SetServerLevel(3, 5);
    EXPECT_EQ(user.GetLevel(0), 0);
    EXPECT_EQ(user.GetLevel(3), 0);
    EXPECT_EQ(user.GetServerLevel(1), 15);
}

// Without a settings object the cap is 12, so 14 gives level 12 and 2 stars. The assertion comes
// first because settings left installed by another test would hide this default.
TEST(User, DefaultCapWithoutSettings)
{
    ASSERT_EQ(GetModelSettings(), nullptr);
    User user;
    user.SetServerLevel(1, 14);
    EXPECT_EQ(user.GetLevel(1), 12);
    EXPECT_EQ(user.GetStars(1), 2);
}

TEST(User, Properties)
{
    FakeSettings settings;
    User user;
    // The return value tells whether the property number was accepted; 9 and 1 are refused and
    // change nothing here.
    EXPECT_FALSE(user.SetProperty(9, 1));
    EXPECT_FALSE(user.SetProperty(1, 1));
    EXPECT_FALSE(user.isOperator);
    // Numbers 3 and 2 act on the same flag: the value 5 turns it on through 3, and 0 turns it off
    // through 2.
    EXPECT_TRUE(user.SetProperty(3, 5));
    EXPECT_TRUE(user.isOperator);
    EXPECT_TRUE(user.SetProperty(2, 0));
    EXPECT_FALSE(user.isOperator);
    EXPECT_TRUE(user.SetProperty(4, 1));
    EXPECT_TRUE(user.isTournamentDirector);
    EXPECT_TRUE(user.SetProperty(7, 1));
    EXPECT_TRUE(user.measureResponseTimes);
    EXPECT_TRUE(user.SetProperty(8, 1));
    EXPECT_TRUE(user.canAdjustTournament);
    // Numbers 5 and 6 set the server levels of index 1 and 2, so the cap applies here too: 13
    // becomes level 12 with 1 star.
    EXPECT_TRUE(user.SetProperty(5, 13));
    EXPECT_EQ(user.GetLevel(1), 12);
    EXPECT_EQ(user.GetStars(1), 1);
    EXPECT_TRUE(user.SetProperty(6, 4));
    EXPECT_EQ(user.GetLevel(2), 4);
}

TEST(User, ClearAndDisplayName)
{
    User user;
    EXPECT_EQ(user.seat, CHAIR_NONE);
    EXPECT_EQ(user.locationState, LOCATION_OFFLINE);
    EXPECT_TRUE(user.canLeaveGame);
    user.loginName = "piet";
    // The login name serves as display name as long as displayName is empty.
    EXPECT_EQ(user.GetDisplayName(), "piet");
    user.displayName = "Piet P.";
    EXPECT_EQ(user.GetDisplayName(), "Piet P.");

    user.secondName = "second";
    user.type = 3;
    user.seat = CHAIR_SOUTH;
    user.locationState = LOCATION_TABLE_HOST;
    user.privilegeLevel = PRIVILEGE_ADMINISTRATOR;
    user.isOperator = true;
    user.canLeaveGame = false;
    user.activityType = ACTIVITY_VUGRAPH;
    user.loginValue = 9;
    // Copied before Clear, to show at the end that the copy keeps its own values.
    const User copy = user;
    user.Clear();
    EXPECT_TRUE(user.loginName.empty());
    EXPECT_TRUE(user.displayName.empty());
    // Clear leaves secondName and type alone, while the other fields set above go back to their
    // defaults.
    EXPECT_EQ(user.secondName, "second");
    EXPECT_EQ(user.type, 3);
    EXPECT_EQ(user.seat, CHAIR_NONE);
    EXPECT_EQ(user.locationState, LOCATION_OFFLINE);
    EXPECT_EQ(user.privilegeLevel, 0);
    EXPECT_FALSE(user.isOperator);
    EXPECT_TRUE(user.canLeaveGame);
    EXPECT_EQ(user.activityType, ACTIVITY_NONE);
    EXPECT_EQ(user.loginValue, 0);
    EXPECT_EQ(copy.GetDisplayName(), "Piet P.");
    EXPECT_EQ(copy.seat, CHAIR_SOUTH);
}

TEST(Records, Defaults)
{
    const CompetitionResultEntry entry;
    EXPECT_EQ(entry.evaluationId, -1);
    EXPECT_EQ(entry.resultId, -1);
    EXPECT_EQ(entry.automatic, 2);
    EXPECT_EQ(entry.penalty, PENALTY_NONE);
    EXPECT_TRUE(entry.counted);
    EXPECT_EQ(entry.contract.strain, -1);
    EXPECT_EQ(entry.declarer, CHAIR_NONE);

    const Contact contact(wxString::FromUTF8("Zoë"));
    EXPECT_EQ(contact.name, wxString::FromUTF8("Zoë"));
    EXPECT_EQ(contact.code, 1);
    EXPECT_FALSE(contact.soundOnEnter || contact.soundOnLeave || contact.messageOnEnter || contact.messageOnLeave);
    EXPECT_EQ(Contact().code, 1);

    Tournament tournament;
    EXPECT_EQ(tournament.partnershipState, 1);
    // The start is a valid time at tick 0, unlike a default wxDateTime, which is invalid.
    EXPECT_EQ(tournament.start.GetTicks(), 0);
    tournament.id = 4;
    tournament.name = "Cup";
    tournament.partnershipState = 3;
    tournament.status = 4;
    tournament.start = wxDateTime::Now();
    tournament.Reset();
    EXPECT_EQ(tournament.id, 0);
    EXPECT_TRUE(tournament.name.empty());
    // Reset brings back the starting value 1 here, not zero as for id and status.
    EXPECT_EQ(tournament.partnershipState, 1);
    EXPECT_EQ(tournament.status, 0);
    EXPECT_EQ(tournament.start.GetTicks(), 0);

    Table table;
    table.id = 3;
    table.host = "ann";
    table.isCarousel = true;
    table.levelTo = 9;
    table.Reset();
    EXPECT_EQ(table.id, 0);
    EXPECT_TRUE(table.host.empty());
    EXPECT_FALSE(table.isCarousel);
    EXPECT_EQ(table.levelTo, 0);

    const Activity activity;
    EXPECT_EQ(activity.id, 0);
    EXPECT_EQ(activity.type, ACTIVITY_NONE);
    EXPECT_TRUE(activity.name.empty());
}

TEST(Collection, AddAndGetOrCreate)
{
    Collection<Activity> activities;
    Activity* first = activities.Add(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 5);
    first->name = "Free play";
    // An id already in use gives null, and the record that holds it stays as it was.
    EXPECT_EQ(activities.Add(5), nullptr);
    EXPECT_EQ(activities.records.at(5), first);
    EXPECT_EQ(first->name, "Free play");

    Collection<Table> tables;
    Table* table = tables.GetOrCreate(8);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->id, 8);
    // A second call with the same id returns the same record, so the collection still has one.
    EXPECT_EQ(tables.GetOrCreate(8), table);
    EXPECT_EQ(tables.records.size(), 1u);
}

TEST(Collection, FindByName)
{
    Collection<Table> tables;
    // The ids are added out of order: 9 was the first "bob", yet the search must find 4, the
    // lowest id.
    tables.GetOrCreate(9)->host = "bob";
    tables.GetOrCreate(3)->host = "ann";
    tables.GetOrCreate(4)->host = "bob";

    EXPECT_EQ(tables.FindByName("nobody"), nullptr);
    // Only a search that finds something fills the cache; a miss leaves no entry.
    EXPECT_TRUE(tables.nameCache.empty());
    Table* bob = tables.FindByName("bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->id, 4) << "first in ascending id";
    EXPECT_EQ(tables.nameCache.at("bob"), 4);
    EXPECT_EQ(tables.FindByName("bob"), bob);
    EXPECT_EQ(tables.FindByName("Bob"), nullptr);

    EXPECT_TRUE(tables.Remove(4));
    // The cached name must go with its record, or the next search would be led to the removed id 4
    // instead of finding 9.
    EXPECT_EQ(tables.nameCache.count("bob"), 0u);
    EXPECT_EQ(tables.FindByName("bob")->id, 9);
    EXPECT_FALSE(tables.Remove(4));
    EXPECT_TRUE(tables.Remove(9));
    EXPECT_EQ(tables.FindByName("bob"), nullptr);

    // The field searched depends on the record type: host for a Table, name for a Tournament.
    Collection<Tournament> tournaments;
    Tournament* cup = tournaments.GetOrCreate(2);
    cup->name = "Cup";
    EXPECT_EQ(tournaments.FindByName("Cup"), cup);
}

// A renamed record is never found under its old name, and its new name finds it.
TEST(Collection, FindByNameNeverReturnsAStaleName)
{
    Collection<Table> tables;
    Table* table = tables.GetOrCreate(1);
    table->host = "ann";
    ASSERT_EQ(tables.FindByName("ann"), table);
    // The host is changed directly, so the collection is not told. The cache still leads from
    // "ann" to id 1, and a hit must therefore be compared with the record's present host.
    table->host = "cor";
    EXPECT_EQ(tables.FindByName("ann"), nullptr);
    EXPECT_EQ(tables.nameCache.count("ann"), 0u);
    EXPECT_EQ(tables.FindByName("cor"), table);

    // Another record takes the old name: the search finds it, not the renamed one.
    Table* other = tables.GetOrCreate(2);
    other->host = "cor";
    // "cor" is still cached for id 1 here, so the search has to drop that entry and go through the
    // records again to reach id 2.
    table->host = "dirk";
    EXPECT_EQ(tables.FindByName("cor"), other);

    // Removal under a changed name leaves no entry that could point at a new record.
    ASSERT_EQ(tables.FindByName("dirk"), table);
    table->host = "eva";
    EXPECT_TRUE(tables.Remove(1));
    Table* reused = tables.GetOrCreate(1);
    reused->host = "fred";
    EXPECT_EQ(tables.FindByName("dirk"), nullptr);
}

TEST(Collection, Reset)
{
    Collection<Table> tables;
    {
        // The capture ends with this block, so the calls to Reset further down log to the previous
        // target again.
        LogCapture capture;
        tables.Reset();
        tables.GetOrCreate(3);
        Collection<Activity> activities;
        activities.Add(1);
        activities.Add(2);
        activities.Reset();
        tables.Reset();
        // A line is written even when there is nothing to delete. The type shows as typeid names
        // it under GCC and Clang, the length of the class name before the name itself, so the
        // expected text depends on such a compiler.
        EXPECT_EQ(capture.lines, (std::vector<std::string>{"Collection<5Table>::Reset() deleting 0 records.",
                                                           "Collection<8Activity>::Reset() deleting 2 records.",
                                                           "Collection<5Table>::Reset() deleting 1 records."}));
    }
    EXPECT_TRUE(tables.records.empty());
    EXPECT_TRUE(tables.nameCache.empty());
    tables.GetOrCreate(1)->host = "ann";
    tables.GetOrCreate(2);
    // Fills the name cache, so that the following Reset has an entry to clear.
    tables.FindByName("ann");
    tables.Reset();
    EXPECT_TRUE(tables.records.empty());
    EXPECT_TRUE(tables.nameCache.empty());
    EXPECT_EQ(tables.FindByName("ann"), nullptr);
}
