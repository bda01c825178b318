// Calls and cards typed in the chat line: what the table controller reads in both card languages,
// what it sends, and what it leaves to the chat.
#include <gtest/gtest.h>

#include <set>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "protocol/clock.h"
#include "protocol/fakes.h"
#include "protocol/messages.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"
#include "table/keyboardplay.h"
#include "table/tablecontroller.h"
#include "tablefakes.h"

namespace kestro::test {
namespace {

// Adds two things to the fake host: a debug switch that the test can turn on and a record of every
// notice shown. With both, the echo of typed input can be checked without a window.
class NoticeHost : public FakeTableHost
{
public:
    bool IsDebug() const override { return debug; }
    void DisplayNotice(const wxString& text) override { notices.push_back(text); }
    bool debug = false;
    std::vector<wxString> notices;
};

// The fields of a sent message: sequence, code, then the body.
std::vector<wxString> Fields(const wxString& message)
{
    // Character 2 separates the fields and character 6 is dropped wherever it stands. The last
    // field has no separator after it and is added after the loop, so n separators give n + 1
    // fields, empty ones included.
    std::vector<wxString> fields;
    wxString field;
    for (wxUniChar c : message) {
        if (c == wxUniChar(2)) {
            fields.push_back(field);
            field.clear();
        } else if (c != wxUniChar(6)) {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

// Card indexes: spades 1 (ace) to 13 (two), hearts 14 to 26, diamonds 27 to 39, clubs 40 to 52.
enum {
    // Within a suit the index rises as the rank falls, so the ten is 5 and the three is 12. Other
    // suits add 13, 26 or 39: the heart king is 13 + 2 = 15 and the diamond three 26 + 12 = 38.
    SA = 1,
    SK = 2,
    SQ = 3,
    ST = 5,
    S3 = 12,
    HK = 15,
    HQ = 16,
    HJ = 17,
    DA = 27,
    DK = 28,
    D3 = 38,
    CK = 41,
    CQ = 42
};

// Spades A K T 3, hearts A Q J, diamonds A 8 3, clubs K Q 7. Only hearts and clubs hold a queen,
// which makes a bare "q" ambiguous on lead but clear once a heart is led.
const std::vector<int> kSouth = {SA, SK, ST, S3, 14, HQ, HJ, DA, 33, D3, CK, CQ, 47};

enum Scenario {
    LEAD,   // east declares one no trump: south leads
    FOLLOW, // west declares one no trump: north leads `led`, the dummy (east) follows, south is to play
};

class KeyboardPlayTest : public ::testing::Test
{
protected:
    // The server command and the string table are process-wide, so the fixture swaps in its own
    // and remembers the old ones. The user is set twice, in the application's own user and in the
    // core. The host "bob" is what later appears in each message sent for this table.
    KeyboardPlayTest()
    {
        previousCommand = SetServerCommand(&command);
        previousTexts = SetStringTable(&texts);
        own.user.loginName = "anna";
        own.user.seat = CHAIR_SOUTH;
        core.user.loginName = "anna";
        core.user.seat = CHAIR_SOUTH;
        controller.SetView(&view);
        controller.SetHost(&host);
        controller.host = "bob";
        frame.table = &controller;
    }
    // Puts the old globals back before the members are destroyed, so that no global pointer
    // outlives its object.
    ~KeyboardPlayTest() override
    {
        SetStringTable(previousTexts);
        SetServerCommand(previousCommand);
    }

    // A deal with south's cards; north holds `led` when given; the rest in index order.
    static std::string Deal(const std::vector<int>& south, int led)
    {
        std::set<int> rest;
        for (int i = 1; i <= 52; ++i)
            rest.insert(i);
        for (int c : south)
            rest.erase(c);
        std::vector<int> north;
        if (led) {
            north.push_back(led);
            rest.erase(led);
        }
        std::vector<int> others(rest.begin(), rest.end());
        size_t at = 0;
        // North is filled up from the lowest free cards and east and west continue from the same
        // position, so each remaining card is dealt once. With a led card north takes 12 of the 38
        // left, which leaves 13 each for east and west.
        while (north.size() < 13)
            north.push_back(others[at++]);
        std::string deal;
        auto add = [&](int index) { deal += static_cast<char>('A' + index); };
        for (int c : north)
            add(c);
        for (int i = 0; i < 13; ++i)
            add(others[at++]);
        for (int c : south)
            add(c);
        for (int i = 0; i < 13; ++i)
            add(others[at++]);
        return deal;
    }
    void Start(const Chair& dealer, const std::vector<int>& south = kSouth, int led = 0)
    {
        const std::string deal = Deal(south, led);
        ASSERT_TRUE(game.StartBoard(11, 1, 3, dealer, 1, deal));
        game.NotifyBoardChanged();
    }
    // Each call is made for whichever seat is next, so only the dealer decides who says what. The
    // codes are level times ten plus strain, so 15 is one no trump; 81 is a pass, 82 a double and
    // 83 a redouble.
    void Calls(std::initializer_list<int> codes)
    {
        for (int code : codes)
            ASSERT_TRUE(game.AcceptBid(Bid(code), game.nextToBid)) << code;
    }
    // Finds the card in the seat's hand by its index and plays it directly in the game. Nothing is
    // sent, so these plays do not show up among the messages of the typed input.
    void Play(const Chair& seat, int index)
    {
        for (const Card& card : game.currentBoard->hands[seat.value])
            if (card.GetIndex() == index) {
                ASSERT_TRUE(game.PlayCard(card, seat)) << index;
                return;
            }
        ADD_FAILURE() << "no card " << index;
    }
    // Takes the first unplayed card in hand order that the rules allow, for seats whose card does
    // not matter. Without such a card it records a failure and returns, and the caller goes on.
    void PlayFirstLegal(const Chair& seat)
    {
        for (const Card& card : game.currentBoard->hands[seat.value])
            if (!card.played && game.IsPlayLegal(card, seat)) {
                ASSERT_TRUE(game.PlayCard(card, seat));
                return;
            }
        ADD_FAILURE() << "no legal card";
    }
    void Setup(Scenario scenario, const std::vector<int>& south, int led)
    {
        if (scenario == LEAD) {
            Start(CHAIR_EAST, south);
            // One no trump and three passes close the auction. The seat to the declarer's left
            // leads, which is south when east declares and north when west does.
            Calls({15, 81, 81, 81});
            ASSERT_EQ(game.nextToPlay, CHAIR_SOUTH);
        } else {
            Start(CHAIR_WEST, south, led);
            Calls({15, 81, 81, 81});
            Play(CHAIR_NORTH, led);
            PlayFirstLegal(CHAIR_EAST);
            ASSERT_EQ(game.nextToPlay, CHAIR_SOUTH);
        }
        // Drops anything sent while the position was built, so that Sent returns only what the
        // typed text caused.
        frame.sent.clear();
    }
    // The messages sent since the last call, as their fields.
    std::vector<std::vector<wxString>> Sent()
    {
        std::vector<std::vector<wxString>> out;
        for (const wxString& m : frame.sent)
            out.push_back(Fields(m));
        frame.sent.clear();
        return out;
    }

    ScopedConfig config;
    ManualClock clock;
    ScopedClock scopedClock{clock};
    StringTable texts{StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH};
    StringTable* previousTexts = nullptr;
    OwnUser own;
    FakeCore core;
    FakeFrame frame;
    ServerCommand command{core, frame};
    ServerCommand* previousCommand = nullptr;
    // A reference into the core, so the server command and the controller work on the same game.
    // The core must stay declared before it.
    Game& game = core.game;
    FakeTableView view;
    NoticeHost host;
    TableController controller{game};
};

struct CardCase {
    const char* typed;
    bool dutch;
    Scenario scenario;
    std::vector<int> south;
    int led;
    int played; // the card index sent; 0: refused
};

// GoogleTest finds this by argument-dependent lookup and uses it when it reports a failing case,
// in place of a dump of the struct's bytes.
void PrintTo(const CardCase& c, std::ostream* os)
{
    *os << '"' << c.typed << '"' << (c.dutch ? " Dutch" : "") << (c.scenario == LEAD ? " leading" : " following");
}

class TypedCards : public KeyboardPlayTest, public ::testing::WithParamInterface<CardCase>
{
};

TEST_P(TypedCards, ArePlayedOnlyWhenTheyNameAPlayableCard)
{
    const CardCase& c = GetParam();
    // Language 2 reads the Dutch letters and 1 the English ones. It must be set before the text is
    // executed.
    config->CardLanguage = c.dutch ? 2 : 1;
    Setup(c.scenario, c.south, c.led);
    EXPECT_EQ(controller.ExecuteTypedCommand(wxString::FromUTF8(c.typed)), c.played != 0);
    const auto sent = Sent();
    if (c.played == 0) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    // The sequence number is 1 because the setup plays its cards in the game itself, which makes
    // the typed card the first message. The 2 is south's seat number.
    ASSERT_EQ(sent.size(), 1u);
    // CMD_PLAY_CARD: the table's host, the seat to play, the card.
    EXPECT_EQ(sent[0], (std::vector<wxString>{"1", "11", "bob", "2", wxString::Format("%d", c.played)}));
    EXPECT_FALSE(controller.IsPlayPending()) << "a typed card is drawn when its echo arrives";
}

// Clubs only, so any other suit led lets south play whatever it likes.
const std::vector<int> kClubs = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52};
// Spades and hearts only. With the diamond king led, "-" has no diamond to pick and is refused,
// though each card in the hand would be legal.
const std::vector<int> kMajors = {1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 19};

// A card is a suit letter and a rank letter, with "-" for the lowest. The suit may be left out if
// the suit led or the hand settles it. Dutch has its own letters: in "kh" k is clubs and h the
// king, while v is the queen and b the jack. So "hk" and "sq" mean nothing there. The "sv" case
// brings its own hand because kSouth lacks the spade queen.
INSTANTIATE_TEST_SUITE_P(
    EnglishAndDutch, TypedCards,
    ::testing::Values(CardCase{"sa", false, LEAD, kSouth, 0, SA}, CardCase{"SA", false, LEAD, kSouth, 0, SA},
                      CardCase{"st", false, LEAD, kSouth, 0, ST}, CardCase{"s-", false, LEAD, kSouth, 0, S3},
                      CardCase{"q", false, FOLLOW, kSouth, HK, HQ},
                      CardCase{"q", false, LEAD, kSouth, 0, 0},     // two suits and nothing led
                      CardCase{"q", false, FOLLOW, kClubs, SA, CQ}, // only clubs left
                      CardCase{"-", false, FOLLOW, kSouth, DK, D3}, // the lowest of the suit led
                      CardCase{"-", false, FOLLOW, kMajors, DK, 0}, // no card of the suit led
                      CardCase{"sa", false, FOLLOW, kSouth, HK, 0}, // must follow suit
                      CardCase{"s10", false, LEAD, kSouth, 0, 0}, CardCase{"n2", false, LEAD, kSouth, 0, 0},
                      CardCase{"*", false, LEAD, kSouth, 0, 0}, CardCase{"s*", false, LEAD, kSouth, 0, 0},
                      CardCase{"s2", false, LEAD, kSouth, 0, 0}, // not in the hand
                      CardCase{"", false, LEAD, kSouth, 0, 0}, CardCase{"kh", true, LEAD, kSouth, 0, CK},
                      CardCase{"hk", true, LEAD, kSouth, 0, 0}, CardCase{"ra", true, LEAD, kSouth, 0, DA},
                      CardCase{"sv", true, LEAD, {SQ, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}, 0, SQ},
                      CardCase{"hb", true, LEAD, kSouth, 0, HJ}, CardCase{"sq", true, LEAD, kSouth, 0, 0}));

struct CallCase {
    const char* typed;
    bool dutch;
    std::vector<int> before; // the calls from the dealer (east) up to south's turn
    int wire;                // the call's wire code sent; 0: refused
    const char* explanation; // the explanation line sent first; null: none
};

void PrintTo(const CallCase& c, std::ostream* os)
{
    *os << '"' << c.typed << '"' << (c.dutch ? " Dutch" : "");
}

class TypedCalls : public KeyboardPlayTest, public ::testing::WithParamInterface<CallCase>
{
};

TEST_P(TypedCalls, AreSentWithTheirAlertForTheServerToJudge)
{
    const CallCase& c = GetParam();
    config->CardLanguage = c.dutch ? 2 : 1;
    Start(CHAIR_EAST);
    for (int code : c.before)
        ASSERT_TRUE(game.AcceptBid(Bid(code), game.nextToBid));
    frame.sent.clear();
    // The box is shown first so that both outcomes can be told apart: a call that is sent hides
    // it, a refused text leaves it open.
    host.boxShown = true;
    EXPECT_EQ(controller.ExecuteTypedCommand(wxString::FromUTF8(c.typed)), c.wire != 0);
    auto sent = Sent();
    if (c.wire == 0) {
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(host.boxShown);
        return;
    }
    EXPECT_FALSE(host.boxShown) << "the bidding box is hidden";
    if (c.explanation) {
        ASSERT_EQ(sent.size(), 2u);
        // The explanation goes first, as a chat line of kind 5.
        EXPECT_EQ(sent[0][1], "2");
        EXPECT_EQ(sent[0][2], "5");
        EXPECT_EQ(sent[0][3], wxString::FromUTF8(c.explanation));
        // With the explanation removed, the call is checked by the same lines whether or not a
        // text went ahead of it.
        sent.erase(sent.begin());
    }
    ASSERT_EQ(sent.size(), 1u);
    // The sequence number is compared with itself, since it depends on whether an explanation was
    // sent before. The game's next bidder still names the caller here, because the typed call has
    // been sent but not yet applied to the game.
    EXPECT_EQ(sent[0], (std::vector<wxString>{sent[0][0], "1", "bob", wxString::Format("%d", int(game.nextToBid)),
                                              wxString::Format("%d", c.wire)}));
}

// The wire code is ten times the call plus 1, or plus 2 when alerted: two hearts is 23, so 231
// plain and 232 with the star. "x" turns into a redouble when the last call other than a pass was
// a double, even partner's. "xx" goes out with no double at all, because legality is not checked
// here. A star must touch the call, so "2h *" is refused.
INSTANTIATE_TEST_SUITE_P(
    EnglishAndDutch, TypedCalls,
    ::testing::Values(CallCase{"1n", false, {81}, 151, nullptr}, CallCase{"7S", false, {81}, 741, nullptr},
                      CallCase{"p", false, {81}, 811, nullptr}, CallCase{"8c", false, {81}, 0, nullptr},
                      CallCase{"1x", false, {81}, 0, nullptr}, CallCase{"sa", false, {81}, 0, nullptr},
                      CallCase{"1nt", false, {81}, 0, nullptr}, CallCase{"x", false, {13}, 821, nullptr},
                      CallCase{"x", false, {13, 81, 81, 82, 81}, 831, nullptr},
                      CallCase{"xx", false, {13}, 831, nullptr}, CallCase{"2h*weak", false, {81}, 232, "weak"},
                      CallCase{"*2h weak", false, {81}, 232, "weak"}, CallCase{"2H*  weak", false, {81}, 232, "weak"},
                      CallCase{"*2h", false, {81}, 232, nullptr}, // alerted, no explanation line
                      CallCase{"p*", false, {81}, 812, nullptr}, CallCase{"2h *", false, {81}, 0, nullptr},
                      CallCase{"*2h  weak two", false, {81}, 232, "weak two"},
                      CallCase{"*2hx weak", false, {81}, 0, nullptr}, // the blank too far on
                      CallCase{"1k", true, {81}, 111, nullptr}, CallCase{"1r", true, {81}, 121, nullptr},
                      CallCase{"3n", true, {81}, 351, nullptr}, CallCase{"1c", true, {81}, 0, nullptr}));

TEST_F(KeyboardPlayTest, OnlyASeatedUserWithABoardPlays)
{
    EXPECT_FALSE(controller.ExecuteTypedCommand("p")) << "no board";
    // South deals, so it is the user's turn and only the seat can be the reason for a refusal.
    Start(CHAIR_SOUTH);
    for (const Chair& seat : {CHAIR_SPECTATOR, CHAIR_VISITOR, CHAIR_NONE}) {
        own.user.seat = seat;
        EXPECT_FALSE(controller.ExecuteTypedCommand("p")) << int(seat);
    }
    EXPECT_TRUE(Sent().empty());
    // An operator acts for the seat to act.
    own.user.isOperator = true;
    // The seat is still CHAIR_NONE from the last round of the loop, so the operator flag alone
    // makes the difference.
    EXPECT_TRUE(controller.ExecuteTypedCommand("p"));
}

TEST_F(KeyboardPlayTest, CardsWaitForTheTurnAndForAPendingClick)
{
    Setup(LEAD, kSouth, 0);
    // The turn stays with south. Only the user moves to another chair, so the refusal comes from
    // who is typing and not from the card.
    own.user.seat = CHAIR_NORTH;
    EXPECT_FALSE(controller.ExecuteTypedCommand("sa")) << "not north's turn";
    own.user.seat = CHAIR_SOUTH;
    // A card clicked with the mouse is still pending.
    const Card* click = &game.currentBoard->hands[CHAIR_SOUTH.value][1];
    controller.PlayCard(*click, CHAIR_SOUTH);
    ASSERT_TRUE(controller.IsPlayPending());
    // Discards what the click itself sent, so the check below sees only what the typed card adds.
    Sent();
    EXPECT_FALSE(controller.ExecuteTypedCommand("sa"));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(KeyboardPlayTest, TheDeclarerTypesTheDummysCards)
{
    // South declares one no trump, west leads the spade ace, the dummy (north) is to play.
    Start(CHAIR_SOUTH, kSouth, 0);
    Calls({15, 81, 81, 81});
    // West holds diamonds and clubs only, while north was dealt nothing but spades and hearts.
    // Whatever west leads, north is void and may play its whole hand.
    PlayFirstLegal(CHAIR_WEST);
    ASSERT_EQ(game.nextToPlay, CHAIR_NORTH);
    Sent();
    const Card* lowest = nullptr;
    for (const Card& card : game.currentBoard->hands[CHAIR_NORTH.value])
        if (game.IsPlayLegal(card, CHAIR_NORTH) && (!lowest || card.GetIndex() > lowest->GetIndex()))
            lowest = &card;
    ASSERT_TRUE(lowest);
    // The position in the string is the suit number: clubs 1, diamonds 2, hearts 3, spades 4. The
    // star fills place 0.
    const wxString suit = wxString("*cdhs")[lowest->suit];
    EXPECT_TRUE(controller.ExecuteTypedCommand(suit + "-"));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The user still sits south, yet the message carries seat 0, north. The seat sent is the one
    // whose turn it is, not the one of the person typing.
    EXPECT_EQ(sent[0][3], "0") << "sent for the dummy's seat";
    EXPECT_EQ(sent[0][4], wxString::Format("%d", lowest->GetIndex()));
}

TEST_F(KeyboardPlayTest, DebugModeEchoesWhatWasSent)
{
    host.debug = true;
    Start(CHAIR_SOUTH);
    EXPECT_TRUE(controller.ExecuteTypedCommand("2h*weak"));
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_TRUE(host.notices[0].StartsWith("Bid ")) << host.notices[0];
    EXPECT_TRUE(host.notices[0].EndsWith(" weak")) << host.notices[0];
    host.notices.clear();
    // Starts a new board and takes it past the auction, because the text "sa" counts as a card
    // only once play has begun.
    Setup(LEAD, kSouth, 0);
    EXPECT_TRUE(controller.ExecuteTypedCommand("sa"));
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_TRUE(host.notices[0].StartsWith("Play: ")) << host.notices[0];
    host.debug = false;
    host.notices.clear();
    // The second card is accepted although "sa" has just been sent. A typed card changes neither
    // the game nor the pending state, so south is still on lead.
    EXPECT_TRUE(controller.ExecuteTypedCommand("sk"));
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(KeyboardPlayTest, AnExplanationCannotAddFields)
{
    Start(CHAIR_SOUTH);
    frame.sent.clear();
    // The typed text holds a field separator and a character 6. Passed on unchanged, the separator
    // would split the explanation and push the recipient one field further.
    EXPECT_TRUE(controller.ExecuteTypedCommand(wxString("2h*we") + wxUniChar(2) + "ak" + wxUniChar(6) + "!"));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 5u) << "sequence, code, kind, text, recipient";
    EXPECT_EQ(sent[0][3], "weak!");
}

// Suits count from clubs 1 to no trump 5, with 0 for the star, and ranks from ace 1 to two 13. An
// unknown letter gives -1 in both tables, so 0 must not be taken for a failure. Case does not
// matter, and a letter beyond ASCII such as 0xEB has to end as -1 too.
TEST(KeyboardPlayLetters, TablesOfBothLanguages)
{
    EXPECT_EQ(KeyboardPlay::SuitFromLetter('*', false), 0);
    EXPECT_EQ(KeyboardPlay::SuitFromLetter('N', false), 5);
    EXPECT_EQ(KeyboardPlay::SuitFromLetter('k', true), 1);
    EXPECT_EQ(KeyboardPlay::SuitFromLetter('c', true), -1);
    EXPECT_EQ(KeyboardPlay::RankFromLetter('2', false), 13);
    EXPECT_EQ(KeyboardPlay::RankFromLetter('v', true), 3);
    EXPECT_EQ(KeyboardPlay::RankFromLetter('q', true), -1);
    EXPECT_EQ(KeyboardPlay::RankFromLetter('x', false), -1);
    EXPECT_EQ(KeyboardPlay::RankFromLetter(wxUniChar(0xEB), false), -1);
}

} // namespace
} // namespace kestro::test
