// The serve-table dialog: proposed levels by activity, method and own level; the controls each
// activity type shows; the command OK sends.
#include "lobbyfixture.h"

#include "lobby/servetabledialog.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

namespace {

using kestro::test::ModalAnswerer;

// Runs the serve-table dialog and keeps what it left behind. The dialog lives only inside Run, so
// its modal result and a copy of its table are stored here for checks after it is gone; each Run
// overwrites both.
class ServeTableTest : public LobbyTest
{
protected:
    // Runs the dialog modally; inside, check() sees it after initialisation and then it ends.
    void Run(const std::function<void(ServeTableDialog*)>& check, int end = ServeTableDialog::ID_OK)
    {
        ModalAnswerer answers;
        // Queued before the dialog exists, since ShowModal blocks until the dialog ends. The check
        // therefore runs inside ShowModal, on controls that have been filled in, and may change
        // them before OK reads them.
        answers.Then([&](wxDialog* dialog) {
            check(static_cast<ServeTableDialog*>(dialog));
            // wxID_CLOSE stands for closing the window itself, which takes another path than
            // pressing a button.
            if (end == wxID_CLOSE)
                dialog->Close();
            else
                kestro::test::PressButton(dialog, end);
        });
        ServeTableDialog dialog(nullptr);
        result = dialog.ShowModal();
        table = dialog.m_table;
        EXPECT_TRUE(answers.WaitDone());
    }

    static std::pair<int, int> Levels(ServeTableDialog* d)
    {
        return {d->m_levelFrom->GetValue(), d->m_levelTo->GetValue()};
    }

    int result = 0;
    Table table;
};

// For a competition the proposal reaches 3 levels to either side of the own level, cut off at 1
// and the maximum: 7 of 8 gives 4 to 10, cut to 4 to 8. Otherwise it is the whole range. The own
// level is first brought into 1 to the maximum, so 0 counts as 1 and 12 of 8 as 8, and a maximum
// of 0 counts as 1. That level is both the highest "from" and the lowest "to", so a table always
// admits its host.
TEST(ServeLevels, ProposedRangesAreNeverInverted)
{
    struct Case {
        int own, max;
        bool competition;
        int from, to, fromMax, toMin;
    };
    const Case cases[] = {
        {2, 8, true, 1, 5, 2, 2},  {7, 8, true, 4, 8, 7, 7},   {4, 8, true, 1, 7, 4, 4},
        {4, 8, false, 1, 8, 4, 4}, {8, 8, true, 5, 8, 8, 8},  // own level at the maximum: to can only be 8
        {0, 8, true, 1, 4, 1, 1},  {0, 8, false, 1, 8, 1, 1}, // a new member
        {3, 0, false, 1, 1, 1, 1}, {12, 8, false, 1, 8, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.own << " max " << c.max << " competition " << c.competition);
        const ServeLevels l = ProposeServeLevels(c.own, c.max, c.competition);
        EXPECT_EQ(l.from, c.from);
        EXPECT_EQ(l.to, c.to);
        EXPECT_EQ(l.fromMax, c.fromMax);
        EXPECT_EQ(l.toMin, c.toMin);
        // These hold for every row: neither spin control gets an empty range, and the proposal is
        // never upside down.
        EXPECT_LE(l.fromMin, l.fromMax);
        EXPECT_LE(l.toMin, l.toMax);
        EXPECT_LE(l.from, l.to);
    }
}

TEST_F(ServeTableTest, CompetitionActivityProposesAroundTheOwnLevelAndHidesBoards)
{
    // The two entries are the own levels for the two scoring methods, match points and butler.
    // They lie far apart, so a proposal made from the wrong one would show.
    host.own.levels[0] = 2;
    host.own.levels[1] = 9;
    Run([&](ServeTableDialog* d) {
        EXPECT_EQ(Levels(d), (std::pair<int, int>{1, 5}));
        EXPECT_EQ(d->m_levelFrom->GetMax(), 2);
        EXPECT_EQ(d->m_levelTo->GetMin(), 2);
        EXPECT_TRUE(d->m_matchPoints->IsShown());
        EXPECT_FALSE(d->m_boards->IsShown());
        EXPECT_FALSE(d->m_twoHalves->IsShown());
        kestro::test::Pump(100);
        kestro::test::SaveScreenshot(d, "serve_table_dialog");

        // Butler: the level and maximum of method 2, proposed again.
        d->m_butler->SetValue(true);
        wxCommandEvent butler(wxEVT_RADIOBUTTON, ServeTableDialog::ID_BUTLER);
        d->OnRadioSelected(butler);
        // Level 9 with a maximum of 10: 9 - 3 = 6, and 9 + 3 = 12 is cut to 10.
        EXPECT_EQ(Levels(d), (std::pair<int, int>{6, 10}));
        // Recreational: the whole range.
        d->m_recreational->SetValue(true);
        wxCommandEvent recreational(wxEVT_RADIOBUTTON, ServeTableDialog::ID_RECREATIONAL);
        d->OnRadioSelected(recreational);
        EXPECT_EQ(Levels(d), (std::pair<int, int>{1, 10}));
        // Levels the dialog sets itself do not count as edited. If they did, the first proposal
        // would block the later ones.
        EXPECT_FALSE(d->m_levelsEdited);
    });
    // A result of 4 is what OK gives; the cancel test relies on any other value.
    EXPECT_EQ(result, 4);
    EXPECT_EQ(table.scoring, 2);
    EXPECT_EQ(table.mode, 1);
    // The boards control was hidden, yet the table still carries a number of boards.
    EXPECT_EQ(table.boards, 6);
    EXPECT_FALSE(table.twoHalves);
    EXPECT_EQ(table.label, "");
}

TEST_F(ServeTableTest, LevelsTheUserChangedStayWithinTheNewRanges)
{
    host.own.levels[0] = 6;
    host.own.levels[1] = 2;
    Run([&](ServeTableDialog* d) {
        // The proposal for level 6 of 8 was 3 to 8. The user raises "from" to 5; the handler is
        // called by hand because SetValue sends no event, and it is this call that marks the
        // levels as edited. An unedited dialog would go to 1 to 5 when Butler is chosen.
        d->m_levelFrom->SetValue(5);
        wxSpinEvent changed(wxEVT_SPINCTRL, ServeTableDialog::ID_LEVEL_FROM);
        d->OnLevelChanged(changed);
        EXPECT_TRUE(d->m_levelsEdited);
        d->m_butler->SetValue(true);
        wxCommandEvent butler(wxEVT_RADIOBUTTON, ServeTableDialog::ID_BUTLER);
        d->OnRadioSelected(butler);
        // Butler level 2: from lies in 1..2, so 5 moves to 2; to keeps 8 within 2..10.
        EXPECT_EQ(Levels(d), (std::pair<int, int>{2, 8}));
    });
    EXPECT_EQ(table.levelFrom, 2);
    EXPECT_EQ(table.levelTo, 8);
}

TEST_F(ServeTableTest, TeamsActivityHidesScoringAndModeAndSendsTheirCreationValues)
{
    config->CurrentActivity.type = ACTIVITY_TEAMS;
    host.own.levels[0] = 5;
    Run([&](ServeTableDialog* d) {
        EXPECT_FALSE(d->m_matchPoints->IsShown());
        EXPECT_FALSE(d->m_novice2->IsShown());
        EXPECT_TRUE(d->m_boards->IsShown());
        EXPECT_TRUE(d->m_twoHalves->IsShown());
        // A competition would propose 2 to 8 for level 5; for teams the whole range is offered.
        EXPECT_EQ(Levels(d), (std::pair<int, int>{1, 8}));
        d->m_boards->SetValue(16);
        d->m_twoHalves->SetValue(true);
        d->m_reservedSeating->SetValue(true);
        d->m_undo->SetValue(false);
        d->m_blue->SetValue(true);
    });
    // The hidden scoring and mode controls still supply values, 1 and 2, which go out with the
    // table.
    EXPECT_EQ(table.scoring, 1);
    EXPECT_EQ(table.mode, 2);
    EXPECT_EQ(table.ccClass, 3);
    EXPECT_EQ(table.boards, 16);
    EXPECT_TRUE(table.twoHalves);
    EXPECT_TRUE(table.reservedSeating);
    EXPECT_FALSE(table.undoAllowed);
    ASSERT_TRUE(command.ServeTable(table));
    // In the command, 3|1|8|16|0 are the class, both levels, the boards and the undo setting as
    // checked above. The empty label keeps its place between two bars, so the fields after it do
    // not shift.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"12|2|1|2|3|1|8|16|0|1||1"}));
}

TEST_F(ServeTableTest, OtherActivitiesShowEveryControlAndCancelOrCloseGiveNoTable)
{
    // Type 0 ends through the window's close and the others through Cancel, so both ways out are
    // covered.
    for (int type : {0, 3, 4, 5}) {
        config->CurrentActivity.type = type;
        Run(
            [&](ServeTableDialog* d) {
                EXPECT_TRUE(d->m_matchPoints->IsShown());
                EXPECT_TRUE(d->m_boards->IsShown());
                EXPECT_TRUE(d->m_twoHalves->IsShown());
                EXPECT_EQ(Levels(d), (std::pair<int, int>{1, 8}));
            },
            type == 0 ? int(wxID_CLOSE) : int(ServeTableDialog::ID_CANCEL));
        EXPECT_NE(result, 4);
        // OK gave a scoring of 1 or 2 in the tests above, so 0 means the table was never filled
        // in. Run copies it from a new dialog each time, so nothing is left from an earlier type.
        EXPECT_EQ(table.scoring, 0);
    }
}

} // namespace
