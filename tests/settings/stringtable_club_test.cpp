// Display texts of the club in both languages: scores, numbers, weekdays, activities, levels and
// times.
#include <gtest/gtest.h>

#include "model/cboard.h"
#include "settings/stringtable.h"

namespace {

// Each test gets a new fixture object, so both tables start from their built-in texts and nothing
// one test does can reach the next. CarouselTexts further down extends this class and reuses the
// same two tables.
class ClubTexts : public ::testing::Test
{
protected:
    // The first argument sets the language of the texts, the second that of the card letters. Here
    // they agree; the mixed pairs are covered by the game tests.
    StringTable english{StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH};
    StringTable dutch{StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH};
};

// These lookups turn a numeric code into words and answer an empty string for a code without a
// text. Scoring type 0 and 5 sit just below and just above the accepted codes, so the pair pins
// both ends of the range.
TEST_F(ClubTexts, CodesInWords)
{
    EXPECT_EQ(english.ScoringTypeText(1), "Pairs");
    EXPECT_EQ(dutch.ScoringTypeText(3), "Viertallen");
    EXPECT_EQ(english.ScoringTypeText(0), "");
    EXPECT_EQ(english.ScoringTypeText(5), "");
    EXPECT_EQ(english.ClubText(3), "Pellquist pilot");
    EXPECT_EQ(dutch.ClubText(1), "Australische club");
    EXPECT_EQ(dutch.ClubText(4), "");
    EXPECT_EQ(english.TableColourText(1), "Free");
    EXPECT_EQ(dutch.TableColourText(4), "Rood");
    EXPECT_EQ(dutch.TableColourText(5), "");
    EXPECT_EQ(english.CompetitionTypeText(1), "Individual");
    EXPECT_EQ(dutch.CompetitionTypeText(2), "Paren");
    EXPECT_EQ(english.CompetitionTypeText(4), "Teams");
    // Code 3 is a gap between 2 and 4, so accepting everything from 1 to 4 would not be enough.
    EXPECT_EQ(english.CompetitionTypeText(3), "");
    // The flag asks for the short form: status 3 reads "Arbitrale Score" in full but "A.S." when
    // short. Status 1 has no words, which matters to callers that append the text to a result.
    EXPECT_EQ(english.ScoreStatusText(0, false), "Board is being played");
    EXPECT_EQ(dutch.ScoreStatusText(0, true), "In gang");
    EXPECT_EQ(english.ScoreStatusText(2, true), "Cancelled");
    EXPECT_EQ(dutch.ScoreStatusText(3, false), "Arbitrale Score");
    EXPECT_EQ(english.ScoreStatusText(3, true), "A.S.");
    EXPECT_EQ(english.ScoreStatusText(1, false), "");
    EXPECT_EQ(english.ScoreStatusText(4, true), "");
}

// The long label is the scoring type in words, a space and the board number. The short label keeps
// one letter and joins it with a hyphen, so scoring 1 and number 12 give "Pairs 12" and "P-12".
// The letter follows the text language: scoring 3 is "Viertallen" in Dutch, hence "V-12".
TEST_F(ClubTexts, BoardLabels)
{
    CBoard board(nullptr);
    board.scoring = 1;
    board.number = 12;
    EXPECT_EQ(english.BoardLabelText(board), "Pairs 12");
    EXPECT_EQ(english.BoardShortLabelText(board), "P-12");
    EXPECT_EQ(dutch.BoardLabelText(board), "Paren 12");
    board.scoring = 3;
    EXPECT_EQ(dutch.BoardShortLabelText(board), "V-12");
}

// Codes 0 to 9 are written as their own digit and 101 has a worded text per language. The values
// 10, 200 and -1 check that numbers outside these codes give an empty text and are not simply
// printed.
TEST_F(ClubTexts, ContactCodes)
{
    EXPECT_EQ(english.ContactCodeText(0), "0");
    EXPECT_EQ(english.ContactCodeText(9), "9");
    EXPECT_EQ(english.ContactCodeText(101), "X - Don't seat");
    EXPECT_EQ(dutch.ContactCodeText(101), "X - Niet Indelen");
    EXPECT_EQ(english.ContactCodeText(200), "");
    EXPECT_EQ(english.ContactCodeText(10), "");
    EXPECT_EQ(english.ContactCodeText(-1), "");
}

// Type 1 is shown as a percentage, types 2, 3 and 4 as IMPs. A percentage is stored in hundredths,
// so 5261 becomes 52.61%. IMPs carry an explicit plus when positive and no sign at zero, and Dutch
// differs only in the decimal comma.
TEST_F(ClubTexts, ScoresAndDecimals)
{
    struct Case {
        int type;
        int value;
        // For IMPs this flag changes the meaning of the value: 3 without it is "+3 IMP", while 350
        // with it is counted in hundredths and reads "+3.50 IMP". For type 1 two decimals appear
        // either way, as 5000 without the flag gives "50.00%".
        bool decimals;
        const char* english;
        const char* dutch;
    };
    const Case cases[] = {
        {1, 5000, false, "50.00%", "50,00%"},      {1, 5432, true, "54.32%", "54,32%"},
        {1, 5261, false, "52.61%", "52,61%"},      {2, 0, false, "0 IMP", "0 IMP"},
        {2, 3, false, "+3 IMP", "+3 IMP"},         {4, -2, false, "-2 IMP", "-2 IMP"},
        {2, 350, true, "+3.50 IMP", "+3,50 IMP"},  {3, -125, true, "-1.25 IMP", "-1,25 IMP"},
        {2, -350, true, "-3.50 IMP", "-3,50 IMP"}, {2, 0, true, "0.00 IMP", "0,00 IMP"},
    };
    for (const Case& c : cases) {
        // The expected text is streamed into the message so that a failure names the row of the
        // table that caused it.
        EXPECT_EQ(english.ImpText(c.type, c.value, c.decimals), c.english) << c.english;
        EXPECT_EQ(dutch.ImpText(c.type, c.value, c.decimals), c.dutch) << c.dutch;
    }
    // The whole part of -0.5 is zero, so a sign taken from the whole part alone would be lost.
    // This pins that the minus survives.
    EXPECT_EQ(dutch.DecimalText(-0.5f, 2), "-0,50");
    EXPECT_EQ(english.DecimalText(-0.5f, 2), "-0.50");
    // 55.23 has no exact float value; rounding to two decimals has to bring it back, where cutting
    // off digits could show 55.22.
    EXPECT_EQ(english.DecimalText(55.23f, 2), "55.23");
    // 1.25 is held exactly in a float, which makes this a true tie between 1.2 and 1.3;
    // round-half-to-even picks 1.2.
    EXPECT_EQ(dutch.DecimalText(1.25f, 1), "1,2"); // printf rounding of the exact value
    EXPECT_EQ(dutch.DecimalSeparator(), ",");
    EXPECT_EQ(english.DecimalSeparator(), ".");
}

// No decimals means none, not printf's default six.
TEST_F(ClubTexts, DecimalTextWithoutDecimals)
{
    // The separator goes together with the decimals: 1234.0 becomes "1234", without a trailing
    // point.
    EXPECT_EQ(english.DecimalText(1234.0f, 0), "1234");
    EXPECT_EQ(dutch.DecimalText(-7.0f, 0), "-7");
}

// Dutch swaps an English three-letter day name for the two-letter Dutch one and leaves the rest of
// the text alone. A text without a day name comes back unchanged, and so does any text tested with
// the English table.
TEST_F(ClubTexts, Weekdays)
{
    // One call translates one day name. Sat becomes Za here, while the different day at the end
    // stays Sun.
    EXPECT_EQ(dutch.WeekdayText("Sat 12-05 Sun"), "Za 12-05 Sun");
    EXPECT_EQ(dutch.WeekdayText("Mon 12-05-2014 om 20:00"), "Ma 12-05-2014 om 20:00");
    // Repeats of that same day are replaced too, so both become Zo.
    EXPECT_EQ(dutch.WeekdayText("Sun Sun"), "Zo Zo");
    // The match is a plain substring without a check for word ends: "Mon" in "Month" turns into
    // "Ma" and the "th" stays, giving "Math". Texts passed in should therefore be dates, not free
    // prose.
    EXPECT_EQ(dutch.WeekdayText("Month"), "Math");
    EXPECT_EQ(dutch.WeekdayText("12-05"), "12-05");
    EXPECT_EQ(english.WeekdayText("Sat 12-05 Sun"), "Sat 12-05 Sun");
    // The two arrays are paired by index, so a day must hold the same position in both.
    const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const char* const dutchDays[] = {"Ma", "Di", "Wo", "Do", "Vr", "Za", "Zo"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dutch.WeekdayText(days[i]), dutchDays[i]);
}

// The flag selects the short name, such as "Vg" for type 4. Type 0 is a greeting and keeps its
// full wording in the short form. A title is the type name followed by a blank and the activity
// name.
TEST_F(ClubTexts, Activities)
{
    EXPECT_EQ(english.ActivityTypeText(0, false), "Welcome to Kestrovane");
    EXPECT_EQ(dutch.ActivityTypeText(0, true), "Welkom bij Kestrovane");
    EXPECT_EQ(english.ActivityTypeText(3, false), "Tourney");
    EXPECT_EQ(dutch.ActivityTypeText(3, false), "Toernooi");
    EXPECT_EQ(english.ActivityTypeText(4, true), "Vg");
    EXPECT_EQ(dutch.ActivityTypeText(2, false), "Viertallen");
    EXPECT_EQ(english.ActivityTypeText(5, false), "Course");
    EXPECT_EQ(english.ActivityTypeText(9, false), "??");
    // With an empty name the joining blank must go as well, otherwise the result would be "Tn"
    // plus a trailing space.
    EXPECT_EQ(english.ActivityTitle(3, "", true), "Tn");
    // Blanks at the end of the name are trimmed: "Spring" with two spaces behind it ends right
    // after the g.
    EXPECT_EQ(english.ActivityTitle(1, "Spring  ", false), "Competition Spring");
    EXPECT_EQ(dutch.ActivityTitle(4, "Finale", true), "Vg Finale");
    EXPECT_EQ(english.ActivityTitle(-1, "x", false), "?? x");
}

// Modes 1, 3 and 4 have a text of their own; 0, 2 and 5 read "C". Only 3 and 4 depend on the
// language, N1 and N2 against S1 and S2.
TEST_F(ClubTexts, TableLevels)
{
    // The mode is the index into both arrays, so they need an entry for each value the loop
    // visits, 0 up to and including 5.
    const char* const englishLevels[] = {"C", "R", "C", "N1", "N2", "C"};
    const char* const dutchLevels[] = {"C", "R", "C", "S1", "S2", "C"};
    for (int mode = 0; mode <= 5; ++mode) {
        EXPECT_EQ(english.LevelText(mode), englishLevels[mode]) << mode;
        EXPECT_EQ(dutch.LevelText(mode), dutchLevels[mode]) << mode;
    }
}

// Parts that are zero are left out, the last two are joined by "and" or "en", and earlier ones by
// commas. Seconds appear only below five minutes: 299 gives "4 minutes and 59 seconds", but 301
// gives "5 minutes". For 90061 = 86400 + 3600 + 60 + 1 the last second is dropped for that reason.
// Zero leaves no parts and gives an empty text.
TEST_F(ClubTexts, TimeSpansInWords)
{
    struct Case {
        // The span is signed. A negative one is worded by its size with "minus" in front, so -125
        // reads as 125 does, seconds included.
        long seconds;
        const char* english;
        const char* dutch;
    };
    const Case cases[] = {
        {90061, "1 day, 1 hour and 1 minute", "1 dag, 1 uur en 1 minuut"},
        {7200, "2 hours", "2 uur"},
        {125, "2 minutes and 5 seconds", "2 minuten en 5 seconden"},
        {61, "1 minute and 1 seconds", "1 minuut en 1 seconde"},
        {45, "45 seconds", "45 seconden"},
        {1, "1 seconds", "1 seconde"},
        {330, "5 minutes", "5 minuten"},
        {300, "5 minutes", "5 minuten"},
        {301, "5 minutes", "5 minuten"},
        {299, "4 minutes and 59 seconds", "4 minuten en 59 seconden"},
        {-125, "minus 2 minutes and 5 seconds", "minus 2 minuten en 5 seconden"},
        {3660, "1 hour and 1 minute", "1 uur en 1 minuut"},
        {180000, "2 days and 2 hours", "2 dagen en 2 uur"},
        {266461, "3 days, 2 hours and 1 minute", "3 dagen, 2 uur en 1 minuut"},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(english.TimeSpanText(c.seconds), c.english) << c.seconds;
        EXPECT_EQ(dutch.TimeSpanText(c.seconds), c.dutch) << c.seconds;
    }
}

// The clock has minutes and seconds, gains hours once there are any, and puts whole days in words
// in front. So 3599 is "59:59" and 3600 is "1:00:00". 172859 is two days of 86400 plus 59 seconds,
// hence "2 days 0:59". Minutes get a leading zero only behind an hour, and a negative value
// carries one minus at the front.
TEST_F(ClubTexts, DurationsAsAClock)
{
    struct Case {
        long seconds;
        const char* english;
        const char* dutch;
    };
    const Case cases[] = {
        {0, "0:00", "0:00"},
        {59, "0:59", "0:59"},
        {3599, "59:59", "59:59"},
        {3600, "1:00:00", "1:00:00"},
        {86400, "1 day 0:00", "1 dag 0:00"},
        {90061, "1 day 1:01:01", "1 dag 1:01:01"},
        {172859, "2 days 0:59", "2 dagen 0:59"},
        {-65, "-1:05", "-1:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(english.DurationText(c.seconds), c.english) << c.seconds;
        EXPECT_EQ(dutch.DurationText(c.seconds), c.dutch) << c.seconds;
    }
}

// Seconds are cut down to whole minutes, not rounded: 119 gives 1 and 150 gives 2. The singular
// belongs to exactly 1, so both 0 and -1 take the plural in English.
TEST_F(ClubTexts, WholeMinutes)
{
    EXPECT_EQ(english.MinutesText(30), "0 minutes");
    EXPECT_EQ(english.MinutesText(60), "1 minute");
    EXPECT_EQ(english.MinutesText(119), "1 minute");
    EXPECT_EQ(english.MinutesText(150), "2 minutes");
    EXPECT_EQ(english.MinutesText(-60), "-1 minutes");
    EXPECT_EQ(dutch.MinutesText(60), "1 minuut");
    EXPECT_EQ(dutch.MinutesText(600), "10 minuten");
}

} // namespace

#include "model/activity.h"
#include "model/carousel.h"
#include "model/modelapplication.h"
#include "model/table.h"
#include "model/user.h"

namespace {

// Gives the tests an own user they can edit, by overriding the one query the carousel texts need.
class OwnUserApplication : public ModelApplication
{
public:
    // Hands out the address of the member, not a copy, so a seat set after the object is installed
    // is seen by the next text call. The pointer is good for as long as this object lives.
    const User* GetOwnUser() const override { return &own; }
    User own;
};

// The quick-match texts read the own user's seat through the application object.
class CarouselTexts : public ClubTexts
{
protected:
    // Keeps the application object that was installed before, so that TearDown can put it back.
    void SetUp() override { previous = SetModelApplication(&application); }
    // GoogleTest calls this before the fixture is destroyed. The global pointer is thus moved away
    // from the application member while that member still exists.
    void TearDown() override { SetModelApplication(previous); }

    OwnUserApplication application;
    ModelApplication* previous = nullptr;
    Carousel carousel;
};

// The play state selects the sentence: 2 and 3 have a fixed one, 1 needs the registration state
// and the partner's seat flag as well, and 7 has none and gives an empty text.
TEST_F(CarouselTexts, PlayStateInWords)
{
    // The own seat decides which flag counts as the partner's. East sits opposite west, so the
    // cases below set the flag at CHAIR_WEST.
    application.own.seat = CHAIR_EAST;
    EXPECT_EQ(english.CarouselStateText(carousel), "");
    carousel.playState = 2;
    EXPECT_EQ(english.CarouselStateText(carousel), "Searching for new arrangement.");
    carousel.playState = 3;
    EXPECT_EQ(english.CarouselStateText(carousel), "De Pellquist round is in play.");
    EXPECT_EQ(dutch.CarouselStateText(carousel), "De Pellquist ronde is bezig.");
    carousel.playState = 7;
    EXPECT_EQ(english.CarouselStateText(carousel), "");

    // End of the round: whose choice is awaited depends on the partner's seat flag (west).
    carousel.playState = 1;
    struct Case {
        int registration;
        bool partnerFlag;
        const char* english;
    };
    // The partner is awaited when the flag is false and the registration state is 1, 3 or 4. With
    // state 2, the individual registration, or 0 the choice is the player's own even though the
    // flag is false. Setting the flag in state 1 also moves the wait to the player.
    const Case cases[] = {
        {1, false, "Waiting for your partner's choice."}, {3, false, "Waiting for your partner's choice."},
        {4, false, "Waiting for your partner's choice."}, {1, true, "Waiting for your choice."},
        {2, false, "Waiting for your choice."},           {2, true, "Waiting for your choice."},
        {0, false, "Waiting for your choice."},
    };
    for (const Case& c : cases) {
        carousel.registrationState = c.registration;
        carousel.seatFlags[CHAIR_WEST] = c.partnerFlag;
        EXPECT_EQ(english.CarouselStateText(carousel), c.english) << c.registration << " " << c.partnerFlag;
    }
    // The loop ends on registration state 0, so a state that waits for the partner is set again
    // before the Dutch sentence is checked.
    carousel.registrationState = 3;
    carousel.seatFlags[CHAIR_WEST] = false;
    EXPECT_EQ(dutch.CarouselStateText(carousel), "We wachten op keuze van uw partner.");
}

// States 1 and 3 insert the partner's name, state 2 is the individual registration and ignores it.
// States 0 and 4 have no sentence, although a partner is set during the whole test.
TEST_F(CarouselTexts, Registration)
{
    carousel.partner = "anna";
    const char* const englishTexts[] = {"", "You have subscribed with partner anna.", "You registered individually.",
                                        "You registered with anna as your partner.", ""};
    const char* const dutchTexts[] = {"", "U heeft zich ingeschreven met anna.", "U bent individueel ingeschreven.",
                                      "U bent ingeschreven met anna als uw partner.", ""};
    for (int state = 0; state <= 4; ++state) {
        carousel.registrationState = state;
        EXPECT_EQ(english.CarouselRegistrationText(carousel), englishTexts[state]) << state;
        EXPECT_EQ(dutch.CarouselRegistrationText(carousel), dutchTexts[state]) << state;
    }
}

// The second argument picks the part to show: 1 takes levels[0] and 2 takes levels[1], one higher
// than the array index. 0 and 5 show both parts with a slash between them. Each star adds one
// asterisk, so level 3 with 2 stars is "3**".
TEST_F(ClubTexts, UserLevels)
{
    User user;
    user.levels[0] = 3;
    user.stars[0] = 2;
    user.levels[1] = 2;
    EXPECT_EQ(english.UserLevelText(user, 1), "Pairs 3**");
    EXPECT_EQ(english.UserLevelText(user, 2), "Butler 2");
    EXPECT_EQ(english.UserLevelText(user, 0), "Pairs 3** / Butler 2");
    EXPECT_EQ(dutch.UserLevelText(user, 5), "Paren 3** / Butler 2");
}

// The summary reads scoring letter, level range, then one letter for the mode, all in square
// brackets. Modes 3 and 4 lose their digit here: LevelText gives N1 and S2, the summary N and S. A
// null table is accepted and gives an empty text.
TEST_F(ClubTexts, TableSummaries)
{
    EXPECT_EQ(english.TableSummaryText(nullptr), "");
    Table table;
    table.scoring = 1;
    table.levelFrom = 1;
    table.levelTo = 5;
    table.mode = 1;
    EXPECT_EQ(english.TableSummaryText(&table), "[P 1-5 R]");
    table.scoring = 2;
    table.levelFrom = 3;
    table.levelTo = 8;
    table.mode = 2;
    EXPECT_EQ(english.TableSummaryText(&table), "[B 3-8 C]");
    table.mode = 3;
    EXPECT_EQ(english.TableSummaryText(&table), "[B 3-8 N]");
    table.scoring = 1;
    table.mode = 4;
    EXPECT_EQ(dutch.TableSummaryText(&table), "[P 3-8 S]");
}

// This overload takes type and name from the record and follows the same rules as the one with
// separate arguments. The cleared name again checks that no blank is left behind the type.
TEST_F(ClubTexts, ActivityRecordTitles)
{
    Activity activity;
    activity.type = ACTIVITY_TOURNAMENT;
    activity.name = "Spring Cup";
    EXPECT_EQ(english.ActivityTitle(activity, false), "Tourney Spring Cup");
    EXPECT_EQ(dutch.ActivityTitle(activity, true), "Tn Spring Cup");
    activity.name.clear();
    EXPECT_EQ(english.ActivityTitle(activity, true), "Tn");
}

} // namespace
