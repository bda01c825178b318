// Display texts of the game in both languages and both card-letter rows.
#include <gtest/gtest.h>

#include "model/bid.h"
#include "model/card.h"
#include "model/cboard.h"
#include "model/history.h"
#include "settings/stringtable.h"

namespace {

// The suit symbols are written as UTF-8 bytes in the expected texts. Decoding them explicitly
// keeps the result independent of the locale.
wxString Utf8(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// Ranks count down from the ace: 1 is the ace, 2 the king, 3 the queen, 4 the jack, 5 the ten and
// 13 the two. From 5 on the pips are 15 minus the rank. Nothing is checked here, so the tests can
// also build cards that do not exist.
Card MakeCard(int rank, int suit)
{
    Card card;
    card.rank = rank;
    card.suit = suit;
    return card;
}

// An unscoped enum, so that both names convert to the int parameters and can be compared with
// plain numbers.
enum { EN = StringTable::LANGUAGE_ENGLISH, NL = StringTable::LANGUAGE_DUTCH };

// One table per combination of text language and card letters.
class Tables
{
public:
    // The comparisons yield 0 or 1 and serve as indexes: the row is the text language, the column
    // the card letters. Get(EN, NL) is therefore tables[0][1].
    const StringTable& Get(int language, int cards) const { return tables[language == NL][cards == NL]; }

private:
    StringTable tables[2][2] = {{StringTable(EN, EN), StringTable(EN, NL)}, {StringTable(NL, EN), StringTable(NL, NL)}};
};

// Built on first use and shared by the tests, which saves loading four tables for each of them.
// The reference is const, so no test can change the texts another one reads.
const Tables& All()
{
    static const Tables tables;
    return tables;
}

// The loop starts at chair -1, so the arrays are shifted by one: index 0 belongs to -1, index 1 to
// north. The empty entries at both ends show that -1 and 6 are rejected.
TEST(GameTexts, Chairs)
{
    const char* const english[] = {"", "North", "East", "South", "West", "Spectator", "Visitor", ""};
    const char* const dutch[] = {"", "Noord", "Oost", "Zuid", "West", "Toeschouwer", "Bezoeker", ""};
    for (int chair = -1; chair <= 6; ++chair) {
        EXPECT_EQ(All().Get(EN, EN).ChairText(chair), english[chair + 1]) << chair;
        EXPECT_EQ(All().Get(NL, NL).ChairText(chair), dutch[chair + 1]) << chair;
    }
}

// Strain 5, no trump, has no symbol and reads the same with either flag. The values 0 and 6 lie
// just outside the range and give an empty text.
TEST(GameTexts, Suits)
{
    struct Case {
        int suit;
        bool letters;
        const char* english;
        const char* dutch;
    };
    const Case cases[] = {
        {1, false, "\xE2\x99\xA3", "\xE2\x99\xA3"},
        {2, false, "\xE2\x99\xA6", "\xE2\x99\xA6"},
        {3, false, "\xE2\x99\xA5", "\xE2\x99\xA5"},
        {4, false, "\xE2\x99\xA0", "\xE2\x99\xA0"},
        {5, false, "NT", "SA"},
        {1, true, "C", "K"},
        {2, true, "D", "R"},
        {3, true, "H", "H"},
        {4, true, "S", "S"},
        {5, true, "NT", "SA"},
        {0, false, "", ""},
        {6, true, "", ""},
    };
    for (const Case& c : cases) {
        // The mixed tables are used on purpose: suits follow the text language and not the card
        // letters. English with Dutch card letters still says C for clubs, and Dutch with English
        // letters says K.
        EXPECT_EQ(All().Get(EN, NL).SuitText(c.suit, c.letters), Utf8(c.english)) << c.suit;
        EXPECT_EQ(All().Get(NL, EN).SuitText(c.suit, c.letters), Utf8(c.dutch)) << c.suit;
    }
}

// A card text mixes two settings. The suit letter follows the text language and the rank letter
// follows the card letters, so the queen of diamonds has four spellings: DQ, DV, RQ and RV.
TEST(GameTexts, CardsInEveryLanguageAndLetterRow)
{
    struct Case {
        Card card;
        bool letters;
        const char* texts[2][2]; // [language Dutch][card letters Dutch]
    };
    // The literals for the ace of spades are split because a hex escape takes all hex digits
    // behind it, and the A would be swallowed. The last three rows are an empty card, a rank above
    // 13 and a suit above 4; each gives an empty text, not half a card.
    const Case cases[] = {
        {MakeCard(5, Card::CLUBS), false, {{"\xE2\x99\xA3T", "\xE2\x99\xA3T"}, {"\xE2\x99\xA3T", "\xE2\x99\xA3T"}}},
        {MakeCard(3, Card::DIAMONDS), false, {{"\xE2\x99\xA6Q", "\xE2\x99\xA6V"}, {"\xE2\x99\xA6Q", "\xE2\x99\xA6V"}}},
        {MakeCard(3, Card::DIAMONDS), true, {{"DQ", "DV"}, {"RQ", "RV"}}},
        {MakeCard(2, Card::SPADES), true, {{"SK", "SH"}, {"SK", "SH"}}},
        {MakeCard(1, Card::SPADES),
         false,
         {{"\xE2\x99\xA0"
           "A",
           "\xE2\x99\xA0"
           "A"},
          {"\xE2\x99\xA0"
           "A",
           "\xE2\x99\xA0"
           "A"}}},
        {MakeCard(4, Card::HEARTS), true, {{"HJ", "HB"}, {"HJ", "HB"}}},
        {MakeCard(13, Card::CLUBS), true, {{"C2", "C2"}, {"K2", "K2"}}},
        {Card(), false, {{"", ""}, {"", ""}}},
        {MakeCard(14, Card::CLUBS), true, {{"", ""}, {"", ""}}},
        {MakeCard(1, 5), true, {{"", ""}, {"", ""}}},
    };
    // Each row runs through all four tables, picking its expected text with the same indexes that
    // Get uses.
    for (const Case& c : cases)
        for (int language : {EN, NL})
            for (int cards : {EN, NL}) {
                const StringTable& table = All().Get(language, cards);
                EXPECT_EQ(table.CardText(c.card, c.letters), Utf8(c.texts[language == NL][cards == NL]))
                    << c.card.rank << "/" << c.card.suit << " language " << language << " cards " << cards;
            }
    // The H is the Dutch letter for the king, not the suit: the rank text leaves the suit out. The
    // next check swaps the settings to show that only the card letters matter.
    EXPECT_EQ(All().Get(EN, NL).CardRankText(MakeCard(2, Card::HEARTS)), "H");
    EXPECT_EQ(All().Get(NL, EN).CardRankText(MakeCard(2, Card::HEARTS)), "K");
}

// Pass can be written as Bid(0, 0) or as code 81, and both read the same; 82 is double and 83
// redouble. In a contract bid the strain is 5 for no trump and otherwise the suit number. The flag
// for letters affects only the suit symbols.
TEST(GameTexts, Calls)
{
    struct Case {
        Bid call;
        bool letters;
        const char* english;
        const char* dutch;
    };
    const Case cases[] = {
        {Bid(0, 0), false, "pass", "pas"}, {Bid(81), false, "pass", "pas"},
        {Bid(82), true, "dbl", "dbl"},     {Bid(83), false, "rdbl", "rdbl"},
        {Bid(7, 5), false, "7NT", "7SA"},  {Bid(3, 3), false, "3\xE2\x99\xA5", "3\xE2\x99\xA5"},
        {Bid(3, 5), true, "3NT", "3SA"},   {Bid(1, 1), true, "1C", "1K"},
        {Bid(2, 2), true, "2D", "2R"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(All().Get(EN, EN).BidText(c.call, c.letters), Utf8(c.english)) << c.english;
        EXPECT_EQ(All().Get(NL, NL).BidText(c.call, c.letters), Utf8(c.dutch)) << c.dutch;
    }
}

// A contract needs six tricks plus its level. 3NT needs 9, so 9 is " C", 11 is " +2" and 6 is "
// -3". The leading blank lets callers append the result straight behind the contract. A pass has
// no target and reads " C" whatever the tricks.
TEST(GameTexts, TricksResults)
{
    const StringTable& table = All().Get(EN, EN);
    EXPECT_EQ(table.TricksResultText(Bid(3, 5), 9), " C");
    EXPECT_EQ(table.TricksResultText(Bid(3, 5), 11), " +2");
    EXPECT_EQ(table.TricksResultText(Bid(3, 5), 6), " -3");
    EXPECT_EQ(table.TricksResultText(Bid(81), 0), " C");
    EXPECT_EQ(table.TricksResultText(Bid(0, 0), 7), " C");
    EXPECT_EQ(All().Get(NL, NL).TricksResultText(Bid(7, 4), 13), " C");
}

// The vulnerability is the index into both arrays; 0 and 5 are out of range and empty. The short
// form differs from the long one only at 1, where a dash replaces the word.
TEST(GameTexts, VulnerabilityAndNoTrump)
{
    const StringTable& english = All().Get(EN, EN);
    const StringTable& dutch = All().Get(NL, NL);
    const char* const longEnglish[] = {"", "None", "NS", "EW", "Both", ""};
    const char* const longDutch[] = {"", "Niemand", "NZ", "OW", "Allen", ""};
    for (int v = 0; v <= 5; ++v) {
        EXPECT_EQ(english.VulnerabilityText(v), longEnglish[v]);
        EXPECT_EQ(dutch.VulnerabilityText(v), longDutch[v]);
        const wxString shortEnglish = v == 1 ? wxString("-") : wxString(longEnglish[v]);
        EXPECT_EQ(english.VulnerabilityShortText(v), shortEnglish);
    }
    EXPECT_EQ(dutch.VulnerabilityShortText(1), "-");
    // Both occurrences in the text are replaced, not just the first one.
    EXPECT_EQ(dutch.LocaliseNoTrump("1NT-2NT"), "1SA-2SA");
    EXPECT_EQ(english.LocaliseNoTrump("1NT-2NT"), "1NT-2NT");
}

// A board with one history; the contract, declarer and tricks are set by each test.
class HistoryTexts : public ::testing::Test
{
protected:
    CBoard board{nullptr};
    // Takes the address of the board, so the board has to be declared before it: members are built
    // in order of declaration and destroyed in reverse.
    History history{&board};

    // Tricks are given from the declarer's point of view and stored by side. Play(4, 4,
    // PENALTY_NONE, 2, 11, 2) has south as declarer, so tricksNS becomes 11 and tricksEW 2. The
    // two need not add up to 13; a smaller sum is a hand still in play. The score and its status
    // are not set here.
    void Play(int level, int strain, int penalty, int declarer, int declarerTricks, int defenceTricks)
    {
        history.contract = Bid(level, strain);
        history.penalty = penalty;
        history.declarer = declarer;
        const bool ns = declarer == 0 || declarer == 2;
        history.tricksNS = ns ? declarerTricks : defenceTricks;
        history.tricksEW = ns ? defenceTricks : declarerTricks;
    }
};

// Adds the score to contract and result. Not vulnerable, four spades with 11 tricks scores 4 x 30
// for the bid, 300 for the game and 30 for the overtrick, which is 450.
TEST_F(HistoryTexts, ContractsAndTheirResults)
{
    board.vulnerability = 1;
    Play(4, 4, PENALTY_NONE, 2, 11, 2);
    EXPECT_EQ(All().Get(EN, EN).ContractText(history, false), Utf8("4\xE2\x99\xA0"));
    EXPECT_EQ(All().Get(EN, EN).ContractResultText(history, 11, false), Utf8("4\xE2\x99\xA0 +1 = +450"));
    EXPECT_EQ(All().Get(NL, NL).ContractResultText(history, 11, true), Utf8("4S +1 = +450"));
    // The number of tricks comes from the argument and not from the history, which still holds 11.
    // Eight tricks are two short of ten, at 50 each.
    EXPECT_EQ(All().Get(EN, EN).ContractResultText(history, 8, true), Utf8("4S -2 = -100"));

    history.penalty = PENALTY_DOUBLE;
    EXPECT_EQ(All().Get(EN, EN).ContractText(history, true), "4SX");
    history.penalty = PENALTY_REDOUBLE;
    EXPECT_EQ(All().Get(NL, NL).ContractText(history, true), "4SXX");

    // Level and strain 0 make this a passed-out board: the text has no trick result and the score
    // is 0.
    Play(0, 0, PENALTY_NONE, 0, 0, 0);
    EXPECT_EQ(All().Get(EN, EN).ContractResultText(history, 0, false), "Pass out = 0");
    EXPECT_EQ(All().Get(NL, NL).ContractResultText(history, 0, false), "Rondpas = 0");
}

// The second argument is the declarer's total after the claim, not the number of tricks claimed.
// With 8 and 1 tricks played, 13 - 9 = 4 remain. A total of 10 claims 10 - 8 = 2 of them, 12
// claims all four, and 8 adds nothing and so concedes the rest. Making ten tricks scores 120 + 300
// = 420.
TEST_F(HistoryTexts, Claims)
{
    board.vulnerability = 1;
    Play(4, 3, PENALTY_NONE, 0, 8, 1); // four tricks left
    const wxString heart = Utf8("4\xE2\x99\xA5");
    EXPECT_EQ(All().Get(EN, EN).ClaimText(&history, 10),
              "Declarer claims 2 of 4 remaining tricks for " + heart + " C = +420.");
    EXPECT_EQ(All().Get(NL, NL).ClaimText(&history, 10),
              "De leider claimt 2 van de 4 overige slagen voor " + heart + " C = +420.");
    EXPECT_EQ(All().Get(EN, EN).ClaimText(&history, 12),
              "Declarer claims all remaining tricks for " + heart + " +2 = +480.");
    EXPECT_EQ(All().Get(EN, EN).ClaimText(&history, 8),
              "Declarer concedes all remaining tricks for " + heart + " -2 = -100.");
    EXPECT_EQ(All().Get(NL, NL).ClaimText(&history, 8),
              "De leider geeft alle overige slagen af voor " + heart + " -2 = -100.");
    // A null history is accepted and gives an empty text.
    EXPECT_EQ(All().Get(EN, EN).ClaimText(nullptr, 10), "");
}

// The line is built from contract, penalty mark, trick result and declarer's letter, all passed as
// arguments. Declarers 0 to 3 are north, east, south and west, with the letter in the text
// language, so south is S or Z.
TEST_F(HistoryTexts, ResultLines)
{
    const StringTable& english = All().Get(EN, EN);
    const StringTable& dutch = All().Get(NL, NL);
    const wxString spade = Utf8("4\xE2\x99\xA0");
    EXPECT_EQ(english.ContractLineText(Bid(4, 4), PENALTY_DOUBLE, 8, 0), spade + "X -2 N");
    EXPECT_EQ(dutch.ContractLineText(Bid(4, 4), PENALTY_DOUBLE, 8, 2), spade + "X -2 Z");
    EXPECT_EQ(english.ContractLineText(Bid(3, 5), PENALTY_REDOUBLE, 9, 1), "3NTXX C E");
    EXPECT_EQ(dutch.ContractLineText(Bid(3, 5), PENALTY_NONE, 10, 3), "3SA +1 W");
    // A passed-out board stops after the words; there is no declarer to show, even though 0 is
    // passed.
    EXPECT_EQ(english.ContractLineText(Bid(81), PENALTY_NONE, 0, 0), "Pass out");
    EXPECT_EQ(dutch.ContractLineText(Bid(0, 0), PENALTY_NONE, 0, 0), "Rondpas");
    // Level 9 is no contract and the empty call is none either. Both give an empty line, not a
    // passed-out board.
    EXPECT_EQ(english.ContractLineText(Bid(9, 1), PENALTY_NONE, 0, 0), "");
    EXPECT_EQ(english.ContractLineText(Bid(), PENALTY_NONE, 0, 0), "");
}

// history.score counts from the north-south side. The second argument is the viewer's chair: 0
// sees -200, while east and west, 1 and 3, see +200. A spectator, chair 4, gets the north-south
// view.
TEST_F(HistoryTexts, BoardResults)
{
    Play(4, 4, PENALTY_DOUBLE, 2, 9, 4);
    // The opening lead appears in brackets behind the declarer, suit first.
    history.SetOpeningLead(MakeCard(2, Card::HEARTS));
    history.score = -200;
    // Status 1 adds nothing behind the score, so the first checks see the bare line. The loop
    // below covers the statuses that append words in brackets.
    history.scoreStatus = 1;
    const wxString spade = Utf8("4\xE2\x99\xA0");
    const wxString lead = Utf8(" [\xE2\x99\xA5K]");
    EXPECT_EQ(All().Get(EN, EN).BoardResultText(history, 0, false), spade + "X -1 by S" + lead + " = -200");
    EXPECT_EQ(All().Get(EN, EN).BoardResultText(history, 1, false), spade + "X -1 by S" + lead + " = +200");
    EXPECT_EQ(All().Get(EN, EN).BoardResultText(history, 4, true), "4SX -1 by S" + lead + " = -200");
    // The lead keeps its symbol; the card letters follow the letter row.
    EXPECT_EQ(All().Get(NL, NL).BoardResultText(history, 3, true),
              "4SX -1 door Z" + Utf8(" [\xE2\x99\xA5H]") + " = +200");

    struct State {
        int state;
        const char* suffix;
    };
    const State states[] = {
        {0, " (Board is being played)"}, {2, " (Board is cancelled)"}, {3, " (Artificial Score)"}, {4, ""}, {7, " ()"}};
    for (const State& s : states) {
        history.scoreStatus = s.state;
        EXPECT_EQ(All().Get(EN, EN).BoardResultText(history, 0, false),
                  spade + "X -1 by S" + lead + " = -200" + s.suffix)
            << s.state;
    }
    // The suffix follows the text language, and the score stays in front of it.
    history.scoreStatus = 3;
    EXPECT_EQ(All().Get(NL, NL).BoardResultText(history, 0, true),
              "4SX -1 door Z" + Utf8(" [\xE2\x99\xA5H]") + " = -200 (Arbitrale Score)");
}

// Bid(8, 1) reads as pass, like the single code 81 in the Calls test, so the board counts as
// passed out and shows no trick result. Unlike ContractLineText, this line still names the
// declarer.
TEST_F(HistoryTexts, PassedOutAndEmptyBoards)
{
    Play(8, 1, PENALTY_NONE, 0, 0, 0);
    history.score = 0;
    history.scoreStatus = 1;
    EXPECT_EQ(All().Get(EN, EN).BoardResultText(history, 0, false), "Pass out by N = 0");
    EXPECT_EQ(All().Get(NL, NL).BoardResultText(history, 0, false), "Rondpas door N = 0");
    // Without a declarer the chair letter is empty while the word "by" stays, which leaves two
    // blanks in a row.
    history.declarer = -1;
    EXPECT_EQ(All().Get(EN, EN).BoardResultText(history, 0, false), "Pass out by  = 0");

    // No contract at all (the empty call): no score part.
    history.contract = Bid();
    // Checks only that the score part is missing; the rest of the line is left open.
    EXPECT_FALSE(All().Get(EN, EN).BoardResultText(history, 0, false).Contains(" = "));
}

} // namespace
