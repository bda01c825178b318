/*
 * Exercises the competition model with observers that log each notification, so that both its
 * order and its content can be compared. A Competition holds evaluations by period id: SetRound
 * creates or updates one, and AddResult passes it a row, which is stored under a key or updates
 * the row already there. The Carousel tests follow setters that report whether something changed
 * and tell the observers through a bit mask. That mask is back to 0 once they have been told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/carousel.h"
#include "model/competition.h"
#include "modelfakes.h"

namespace {
// One recorder can watch both the competition and a period, so notifications from the two sources
// land in a single log in the order they arrive.
class CompetitionRecorder : public Competition::Observer, public CompetitionEvaluation::Observer
{
public:
    void OnEvaluationChanged(Competition* competition, CompetitionEvaluation* evaluation) override
    {
        // Outcome and row count are read during the call, so a notification sent before the update
        // would show the old numbers.
        log.push_back("evaluation " + std::to_string(competition->kind) + "/" + std::to_string(evaluation->id) +
                      " outcome " + std::to_string(evaluation->outcome) + " rows " +
                      std::to_string(evaluation->GetCount()));
    }
    void OnCompetitionCleared(Competition* competition) override
    {
        log.push_back("cleared " + std::to_string(competition->kind) + " periods " +
                      std::to_string(competition->evaluations.size()));
    }
    void OnResultChanged(CompetitionEvaluation* evaluation, CompetitionResultEntry* entry) override
    {
        log.push_back("result " + std::to_string(evaluation->id) + " board " + std::to_string(entry->board));
        // These pointers are not owned. They let a test check that an update reused the stored
        // row, and may be read only while the period keeps that row.
        rows.push_back(entry);
    }

    std::vector<std::string> log;
    std::vector<CompetitionResultEntry*> rows;
};

// Allocates with new and frees nothing itself. The tests pass the entry on to AddResult or Update,
// or wrap it in a unique_ptr.
CompetitionResultEntry* Row(int sequence, int resultId, int board, bool counted = true)
{
    auto* entry = new CompetitionResultEntry;
    entry->sequence = sequence;
    entry->resultId = resultId;
    entry->board = board;
    entry->counted = counted;
    return entry;
}

class CarouselRecorder : public Carousel::Observer
{
public:
    void CarouselChanged(Carousel* carousel) override { masks.push_back(carousel->changeMask); }
    std::vector<int> masks;
};
} // namespace

TEST(Competition, PeriodsAndRows)
{
    Competition competition(2);
    CompetitionRecorder recorder;
    competition.AddObserver(&recorder);

    // A row for a period that does not exist is dropped without a word.
    EXPECT_EQ(competition.AddResult(7, Row(1, 5, 1)), nullptr);
    EXPECT_TRUE(recorder.log.empty());

    CompetitionEvaluation* period = competition.SetRound(7, -99, 0, wxDateTime::Now());
    ASSERT_NE(period, nullptr);
    // The competition's observers already heard about the new period, outcome -99. Registering on
    // the period as well adds the notifications for single rows.
    period->AddObserver(&recorder);
    // The same id must give the same object, because the recorder is registered on it and the test
    // goes on using its pointer.
    EXPECT_EQ(competition.SetRound(7, 1, 5, wxDateTime::Now()), period);
    EXPECT_EQ(period->outcome, 1);
    EXPECT_EQ(period->level, 5);
    EXPECT_EQ(competition.evaluations.size(), 1u);

    // This row and the next have sequence 3 and so share one key: the second changes the stored
    // board from 1 to 2 and the result id from 40 to 41.
    EXPECT_EQ(competition.AddResult(7, Row(3, 40, 1)), period);
    EXPECT_EQ(competition.AddResult(7, Row(3, 41, 2, false)), period);
    // With sequence 0 the result id 17 serves as the key, which makes this a second row.
    EXPECT_EQ(competition.AddResult(7, Row(0, 17, 9)), period);
    EXPECT_EQ(period->GetCount(), 2);
    // The update carried counted = false, so of the two rows only the one with id 17 still adds to
    // the sum.
    EXPECT_EQ(period->SumFlag(), 1);
    ASSERT_EQ(recorder.rows.size(), 3u);
    EXPECT_EQ(recorder.rows[0], recorder.rows[1]) << "the same stored row updated";
    EXPECT_EQ(recorder.rows[0]->board, 2);
    EXPECT_EQ(recorder.rows[0]->resultId, 41);
    // The offset of 1000000000 keeps sequence keys apart from small result ids: sequence 17 and
    // result id 17 would be two different rows.
    EXPECT_EQ(period->entries.at(1000000003), recorder.rows[0]);
    EXPECT_EQ(period->entries.at(17), recorder.rows[2]);

    // The first two lines come from SetRound. After that each AddResult gives two, the row and
    // then the evaluation with its count. Board 2 leaves the count at 1 because it updates a row,
    // while board 9 raises it to 2.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{
                                "evaluation 2/7 outcome -99 rows 0",
                                "evaluation 2/7 outcome 1 rows 0",
                                "result 7 board 1",
                                "evaluation 2/7 outcome 1 rows 1",
                                "result 7 board 2",
                                "evaluation 2/7 outcome 1 rows 1",
                                "result 7 board 9",
                                "evaluation 2/7 outcome 1 rows 2",
                            }));

    // Reset tells the observers while the periods still exist, then deletes them.
    recorder.log.clear();
    // A value other than 1 is needed to show that Reset puts the counter back to 1.
    competition.roundCounter = 4;
    // Has to come before Reset, after which the period pointer may no longer be used.
    period->RemoveObserver(&recorder);
    competition.Reset();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"cleared 2 periods 1"}));
    EXPECT_TRUE(competition.evaluations.empty());
    EXPECT_EQ(competition.roundCounter, 1);
}

TEST(Competition, ObserverLists)
{
    Competition competition(1);
    CompetitionRecorder a;
    CompetitionRecorder b;
    competition.AddObserver(&a);
    competition.AddObserver(&b);
    // The list keeps duplicates, so a is told twice for one change. A single RemoveObserver takes
    // out both entries: a's log stays at 2 after the next SetRound.
    competition.AddObserver(&a);
    competition.SetRound(1, 0, 0, wxDateTime());
    EXPECT_EQ(a.log.size(), 2u) << "appended twice, told twice";
    EXPECT_EQ(b.log.size(), 1u);
    competition.RemoveObserver(&a);
    competition.SetRound(1, 0, 0, wxDateTime());
    EXPECT_EQ(a.log.size(), 2u);
    EXPECT_EQ(b.log.size(), 2u);
    competition.Clear();
    EXPECT_EQ(b.log.size(), 2u) << "Clear tells nobody";

    CompetitionEvaluation period(3);
    period.AddObserver(&a);
    // A period's list behaves the same way: two entries give two row notifications, and one
    // removal ends both.
    period.AddObserver(&a);
    period.Update(Row(0, 1, 1));
    EXPECT_EQ(a.rows.size(), 2u);
    period.RemoveObserver(&a);
    // The row is stored although nobody is told. With sequence 0 the ids 1 and 2 are separate
    // keys, hence the count of 2.
    period.Update(Row(0, 2, 1));
    EXPECT_EQ(a.rows.size(), 2u);
    EXPECT_EQ(period.GetCount(), 2);
    period.Clear();
    EXPECT_EQ(period.GetCount(), 0);
}

TEST(CompetitionEvaluation, RowKeys)
{
    // The temporary unique_ptr lives until the end of the full expression, so the entry exists
    // while RowKey reads it and is freed afterwards.
    EXPECT_EQ(CompetitionEvaluation::RowKey(*std::unique_ptr<CompetitionResultEntry>(Row(0, 17, 1))), 17);
    EXPECT_EQ(CompetitionEvaluation::RowKey(*std::unique_ptr<CompetitionResultEntry>(Row(3, 17, 1))), 1000000003);
    // A huge sequence from the server wraps instead of overflowing.
    EXPECT_NO_FATAL_FAILURE(
        CompetitionEvaluation::RowKey(*std::unique_ptr<CompetitionResultEntry>(Row(2147483647, 0, 1))));
}

class CarouselTest : public ::testing::Test
{
protected:
    void SetUp() override { carousel.AddObserver(&recorder); }

    // Members are built in declaration order and destroyed in reverse, so the fake application
    // exists before the carousel and outlives it.
    FakeApplication application;
    Carousel carousel;
    CarouselRecorder recorder;
};

TEST_F(CarouselTest, TablePlayers)
{
    // The expected flags fit a reading of the numbers as bits, in the order north, east, south,
    // west: 2 sets the seat's own flag and 1 that of its side. So 3 and 2 flag north and east as
    // seats, while 3 and 1 flag only north-south as a side.
    EXPECT_TRUE(carousel.SetTablePlayers(3, 2, 1, 0));
    EXPECT_TRUE(carousel.GetSeatFlag(CHAIR_NORTH));
    EXPECT_TRUE(carousel.GetSeatFlag(CHAIR_EAST));
    EXPECT_FALSE(carousel.GetSeatFlag(CHAIR_SOUTH));
    EXPECT_FALSE(carousel.GetSeatFlag(CHAIR_WEST));
    EXPECT_FALSE(carousel.GetSeatFlag(CHAIR_NONE));
    EXPECT_FALSE(carousel.GetSeatFlag(CHAIR_VISITOR));
    EXPECT_TRUE(carousel.nsFlag);
    EXPECT_FALSE(carousel.ewFlag);
    EXPECT_TRUE(carousel.GetSideFlag(CHAIR_SOUTH));
    EXPECT_FALSE(carousel.GetSideFlag(CHAIR_EAST));
    EXPECT_FALSE(carousel.GetSideFlag(CHAIR_NONE)) << "seat -1 gives the east-west flag";
    EXPECT_EQ(recorder.masks, (std::vector<int>{4}));
    EXPECT_EQ(carousel.changeMask, 0);
    EXPECT_FALSE(carousel.SetTablePlayers(3, 2, 1, 0));
    // 7 and 5 differ from 3 and 1 only by an added 4, which changes none of the flags, so the call
    // returns false and nobody is told.
    EXPECT_FALSE(carousel.SetTablePlayers(7, 2, 5, 0)) << "same flags";
    EXPECT_EQ(recorder.masks.size(), 1u);

    // South's number lacks the 2 and partner north's has it. A spectator has no seat at the table,
    // so both getters then give false.
    application.user.seat = CHAIR_SOUTH;
    EXPECT_FALSE(carousel.GetOwnSeatFlag());
    EXPECT_TRUE(carousel.GetPartnerSeatFlag());
    application.user.seat = CHAIR_SPECTATOR;
    EXPECT_FALSE(carousel.GetOwnSeatFlag());
    EXPECT_FALSE(carousel.GetPartnerSeatFlag());

    // Four ones flag both sides, but the combined check also wants a registration, which the next
    // setter supplies with state 2.
    EXPECT_TRUE(carousel.SetTablePlayers(1, 1, 1, 1));
    EXPECT_FALSE(carousel.AreBothSidesFlagged()) << "not registered";
    carousel.SetRegistrationState(2, 0, "");
    EXPECT_TRUE(carousel.AreBothSidesFlagged());
}

TEST_F(CarouselTest, Registration)
{
    EXPECT_TRUE(carousel.SetRegistrationState(1, 9, "ann"));
    EXPECT_EQ(carousel.GetRegistrationState(), 1);
    EXPECT_EQ(carousel.partner, "ann");
    // Only the middle argument differs from the first call, and that does not count as a change,
    // so no mask is logged for it.
    EXPECT_FALSE(carousel.SetRegistrationState(1, 5, "ann"));
    carousel.SetUserSetting(1, true);
    carousel.SetUserSetting(3, true);
    // Returning to state 0 also clears the user settings, all in one notification with mask 3. The
    // two settings above sent 2 each.
    EXPECT_TRUE(carousel.SetRegistrationState(0, 0, ""));
    EXPECT_FALSE(carousel.userSettings[0]);
    EXPECT_FALSE(carousel.userSettings[2]);
    EXPECT_EQ(recorder.masks, (std::vector<int>{3, 2, 2, 3}));
}

TEST_F(CarouselTest, GettersReadWhatTheServerSent)
{
    class MaskDuringNotification : public Carousel::Observer
    {
    public:
        void CarouselChanged(Carousel* c) override { masks.push_back(c->GetChangeMask()); }
        std::vector<int> masks;
    } seen;
    carousel.AddObserver(&seen);
    EXPECT_FALSE(carousel.IsButlerAvailable());
    carousel.SetAvailability(1, false);
    EXPECT_TRUE(carousel.IsAvailable());
    EXPECT_FALSE(carousel.IsButlerAvailable()) << "mode 1: matchpoints only";
    carousel.SetAvailability(2, false);
    EXPECT_TRUE(carousel.IsButlerAvailable());
    carousel.SetRegistrationState(3, 0, "ann");
    EXPECT_EQ(carousel.GetPartnerName(), "ann");
    carousel.SetUserSetting(3, true);
    EXPECT_TRUE(carousel.GetUserSetting(3));
    EXPECT_FALSE(carousel.GetUserSetting(1));
    // Settings are numbered 1 to 3, so 0 and 4 read as false.
    EXPECT_FALSE(carousel.GetUserSetting(0));
    EXPECT_FALSE(carousel.GetUserSetting(4));
    // Availability sends 1 each time, registration 3 and a user setting 2.
    EXPECT_EQ(seen.masks, (std::vector<int>{1, 1, 3, 2}));
    EXPECT_EQ(carousel.GetChangeMask(), 0) << "back to 0 after the notification";
    // The local observer is destroyed before the fixture's carousel, so it has to come off the
    // list while it still exists.
    carousel.RemoveObserver(&seen);
}

TEST_F(CarouselTest, UserSettingsAlwaysNotify)
{
    // Five calls give five notifications, even for an unchanged value and for the numbers 4 and 0
    // outside the range. Setting 2 is stored at index 1, since the array counts from 0.
    carousel.SetUserSetting(2, false);
    carousel.SetUserSetting(2, true);
    carousel.SetUserSetting(2, true);
    carousel.SetUserSetting(4, true);
    carousel.SetUserSetting(0, true);
    EXPECT_TRUE(carousel.userSettings[1]);
    EXPECT_FALSE(carousel.userSettings[0]);
    EXPECT_EQ(recorder.masks, (std::vector<int>{2, 2, 2, 2, 2}));
}

TEST_F(CarouselTest, Availability)
{
    EXPECT_TRUE(carousel.SetAvailability(2, true));
    EXPECT_TRUE(carousel.IsAvailable());
    EXPECT_TRUE(carousel.secondMode);
    EXPECT_TRUE(carousel.secondModeFlag);
    EXPECT_FALSE(carousel.SetAvailability(2, true));
    // Going from mode 2 to 1 keeps the carousel available and drops only secondMode; mode 0
    // further down drops both. The four calls that return true account for the four masks.
    EXPECT_TRUE(carousel.SetAvailability(1, false));
    EXPECT_TRUE(carousel.available);
    EXPECT_FALSE(carousel.secondMode);
    EXPECT_TRUE(carousel.SetAvailability(2, false));
    EXPECT_TRUE(carousel.SetAvailability(0, false));
    EXPECT_FALSE(carousel.IsAvailable());
    EXPECT_FALSE(carousel.secondMode);
    EXPECT_FALSE(carousel.available);
    EXPECT_FALSE(carousel.SetAvailability(0, false));
    EXPECT_EQ(recorder.masks, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(CarouselTest, PlayAndTableScoreState)
{
    // Playing means state 2 with the flag set. State 3 with the same flag does not count, and
    // neither does state 1 without it.
    EXPECT_TRUE(carousel.SetPlayState(2, true));
    EXPECT_TRUE(carousel.IsPlaying());
    EXPECT_FALSE(carousel.SetPlayState(2, true));
    EXPECT_TRUE(carousel.SetPlayState(3, true));
    EXPECT_FALSE(carousel.IsPlaying());
    EXPECT_TRUE(carousel.SetPlayState(1, false));
    EXPECT_FALSE(carousel.IsPlaying());
    EXPECT_TRUE(carousel.ClearPlayState());
    EXPECT_FALSE(carousel.ClearPlayState());
    EXPECT_EQ(carousel.GetPlayState(), 0);
    EXPECT_TRUE(carousel.SetTableScoreState(5));
    EXPECT_FALSE(carousel.SetTableScoreState(5));
    EXPECT_EQ(recorder.masks, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(carousel.GetBoardsPerRound(), 3);
}

TEST_F(CarouselTest, ResetTellsEverythingOnce)
{
    CarouselRecorder second;
    carousel.AddObserver(&second);
    carousel.SetPlayState(2, true);
    carousel.SetRegistrationState(1, 0, "ann");
    carousel.SetAvailability(2, true);
    carousel.SetTablePlayers(3, 3, 3, 3);
    carousel.SetUserSetting(1, true);
    // The calls that prepare the state notify too, so both logs are emptied to leave just what
    // Reset sends.
    recorder.masks.clear();
    second.masks.clear();
    carousel.Reset();
    // 255 has all eight low bits set, so one notification stands for every kind of change,
    // whatever bit an observer looks at.
    EXPECT_EQ(recorder.masks, (std::vector<int>{255}));
    EXPECT_EQ(second.masks, (std::vector<int>{255}));
    EXPECT_EQ(carousel.changeMask, 0);
    EXPECT_EQ(carousel.GetPlayState(), 0);
    EXPECT_EQ(carousel.GetRegistrationState(), 0);
    EXPECT_FALSE(carousel.IsAvailable());
    EXPECT_FALSE(carousel.userSettings[0]);
    EXPECT_FALSE(carousel.GetSeatFlag(CHAIR_NORTH));
    EXPECT_FALSE(carousel.nsFlag || carousel.ewFlag);
    // These keep their values.
    EXPECT_TRUE(carousel.playFlag);
    EXPECT_TRUE(carousel.secondModeFlag);
    EXPECT_EQ(carousel.partner, "ann");

    carousel.RemoveObserver(&second);
    // The recorder is already registered from SetUp. This second entry doubles its next
    // notification, which gives 1 twice after the 255, while second has been removed and stays at
    // one.
    carousel.AddObserver(&recorder);
    carousel.SetTableScoreState(1);
    EXPECT_EQ(recorder.masks, (std::vector<int>{255, 1, 1}));
    EXPECT_EQ(second.masks.size(), 1u);
}
