// The view and editor panels of a convention card: what the view shows of a document, and how the
// editor loads, orders, writes and reports changes.
#include "cardsfixture.h"

#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/textctrl.h"
#include "conventionsui/conventioncardeditpanel.h"
#include "conventionsui/conventioncardviewpanel.h"
#include "widgets/labelctrl.h"

namespace {

using kestro::test::Pump;
using kestro::test::SaveScreenshot;

// The suit signs as wide strings, so an expected label is built by joining: "1" + C + "/" + D is
// the text of the 1♣/♦ bid.
const wxString C(L"\u2663"), D(L"\u2666"), H(L"\u2665"), S(L"\u2660");

// The suit signs are UTF-8 bytes here, so tests convert the text with wxString::FromUTF8. Inside
// the raw string "\n" stays a JSON escape and becomes a line break when the document is read. The
// third opening has an empty "_", which the spanning check in the first test relies on.
const char* const FullCard = R"({"metaversion":2,"description":"Five-card majors, strong no trump",
 "opening":[{"bid":"1♣/♦","_":"3+ cards","answer":"1♥/♠ 4+ cards\n1NT 6-10"},
            {"bid":"1♥/♠","_":"5+ cards, 12-19","answer":"2NT game force"},
            {"bid":"1NT","_":"","answer":"Stayman and transfers"},
            {"bid":"2X","_":"weak two","answer":"2NT asks"}],
 "overcalls":"Negative doubles up to 3♠","responder":"Inverted minors",
 "slem":"Roman key card 1430","other":"Fourth suit forcing","leads":"Third and fifth","signals":"Upside down"})";

class ViewPanelTest : public CardsTest
{
protected:
    ViewPanelTest()
    {
        // The frame owns the view and destroys it with itself, so the tests never delete it.
        view = new ConventionCardViewPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        // The base fixture has already shown the frame, so the layout is done here to give the
        // view its size before a test looks at it.
        frame->Layout();
    }
    // The label in the opening table at the cell, or null.
    LabelCtrl* Cell(int row, int col)
    {
        // Null covers both a cell without an item and an item that is no LabelCtrl, so tests can
        // also ask for cells that must not exist.
        wxGBSizerItem* item = view->GetOpeningGrid()->FindItemAtPosition(wxGBPosition(row, col));
        return item ? dynamic_cast<LabelCtrl*>(item->GetWindow()) : nullptr;
    }
    ConventionCardViewPanel* view = nullptr;
};

TEST_F(ViewPanelTest, ShowsTheWholeDocument)
{
    view->SetCard(Own(3, "Majors", wxString::FromUTF8(FullCard)));
    Pump();
    EXPECT_EQ(view->GetCard().name, "Majors");
    EXPECT_TRUE(view->GetDescriptionLabel()->IsShown());
    EXPECT_EQ(view->GetDescriptionLabel()->GetLabel(), "Five-card majors, strong no trump");
    ASSERT_NE(Cell(0, 0), nullptr);
    // Row 0 holds the two headings, so the openings count from row 1: 1NT, third in the document,
    // stands in row 3. The "\b" marks are part of the label text.
    EXPECT_EQ(Cell(0, 0)->GetLabel(), "\bOpening");
    EXPECT_EQ(Cell(0, 2)->GetLabel(), "\bAnswer");
    EXPECT_EQ(Cell(1, 0)->GetLabel(), "1" + C + "/" + D);
    EXPECT_EQ(Cell(1, 1)->GetLabel(), "3+ cards");
    EXPECT_EQ(Cell(1, 2)->GetLabel(), "1" + H + "/" + S + " 4+ cards\n1NT 6-10");
    // An opening without meaning: the bid spans both columns.
    EXPECT_EQ(Cell(3, 0)->GetLabel(), "1NT");
    // The bid takes the place of the missing meaning, columns 0 and 1, so the answer stays in
    // column 2 under its heading.
    EXPECT_EQ(view->GetOpeningGrid()->FindItemAtPosition(wxGBPosition(3, 0))->GetSpan().GetColspan(), 2);
    EXPECT_EQ(Cell(3, 2)->GetLabel(), "Stayman and transfers");
    // A section label is its heading, a line break and the text. The sections have an order of
    // their own: responder is 0 and overcalls 1, although the document names them the other way
    // round.
    EXPECT_EQ(view->GetSectionLabel(0)->GetLabel(), "\bResponder bids\b\nInverted minors");
    EXPECT_EQ(view->GetSectionLabel(1)->GetLabel(), "\bOvercalls\b\nNegative doubles up to 3" + S);
    EXPECT_EQ(view->GetSectionLabel(5)->GetLabel(), "\bSignals\b\nUpside down");
    // The raw text label is for documents that cannot be read; a document that was read leaves it
    // empty.
    EXPECT_EQ(view->GetRawTextLabel()->GetLabel(), "");
    EXPECT_FALSE(view->GetHelpLabel()->IsShown());
    SaveScreenshot(frame, "conventioncard_view");
}

TEST_F(ViewPanelTest, PartialAndBrokenDocuments)
{
    struct Case {
        const char* json;
        bool description;
        // The two headings count as items. Without "opening" there are 0, with an empty list 2,
        // and with one opening 2 + 3 = 5, since the missing answer gets a label too.
        int openingItems; // labels in the opening table
        const char* raw;
    } cases[] = {
        {"", false, 0, ""},
        {"{\"description\":\"Only this\"}", true, 0, ""},
        {"{\"opening\":[]}", false, 2, ""},
        {"{\"opening\":[{\"bid\":\"2NT\",\"_\":\"20-21\"}]}", false, 5, ""},
        {"not a card {", false, 0, "not a card {"},
    };
    // One view takes all the cases in turn, so each also proves that the card before it was
    // cleared: the unreadable text must bring the table from 5 items back to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        view->SetCard(Own(3, "X", wxString::FromUTF8(c.json)));
        EXPECT_EQ(view->GetDescriptionLabel()->IsShown(), c.description);
        EXPECT_EQ(static_cast<int>(view->GetOpeningGrid()->GetItemCount()), c.openingItems);
        EXPECT_EQ(view->GetRawTextLabel()->GetLabel(), wxString::FromUTF8(c.raw));
    }
}

// A card from another member with far more opening rows than there are opening bids.
wxString ManyRows(int rows)
{
    // A comma goes before each row but the first, and rows count from 0. ManyRows(2) gives "row 0"
    // and "row 1"; ManyRows(0) gives an empty list.
    wxString json = "{\"opening\":[";
    for (int i = 0; i < rows; ++i)
        json += wxString::Format("%s{\"bid\":\"1NT\",\"_\":\"row %d\",\"answer\":\"a\"}", i ? "," : "", i);
    return json + "]}";
}

TEST_F(ViewPanelTest, OpeningRowsStopAtTheFortyFiveBids)
{
    view->SetCard(Own(3, "Many", ManyRows(400)));
    Pump();
    // The headings take grid row 0 while the texts count from 0, so the last row shown is grid row
    // MaxOpeningRows with the text of one less. With a limit of 45, row 45 shows "row 44" and row
    // 46 is empty.
    ASSERT_NE(Cell(MaxOpeningRows, 1), nullptr);
    EXPECT_EQ(Cell(MaxOpeningRows, 1)->GetLabel(), wxString::Format("row %zu", MaxOpeningRows - 1));
    EXPECT_EQ(Cell(MaxOpeningRows + 1, 0), nullptr);
    // An upper bound: two headings and at most three labels for an opening, as a bid spanning two
    // columns needs one label fewer.
    EXPECT_LE(view->GetOpeningGrid()->GetItemCount(), 2 + 3 * MaxOpeningRows);
}

TEST_F(ViewPanelTest, EmptySectionsKeepTheirCells)
{
    view->SetDocument("{\"responder\":\"\",\"overcalls\":\"x\",\"slem\":[1,2,3],\"leads\":12}");
    // An empty text drops the heading as well, so the label is wholly empty.
    EXPECT_EQ(view->GetSectionLabel(0)->GetLabel(), "");
    EXPECT_EQ(view->GetSectionLabel(1)->GetLabel(), "\bOvercalls\b\nx");
    // Values that are not texts still show: the list of three appears as its length, "[3]", and
    // the number 12 as its digits.
    EXPECT_EQ(view->GetSectionLabel(2)->GetLabel(), "\b" + english.Text("STR_SLEMCONVENTIONS") + "\b\n[3]");
    EXPECT_EQ(view->GetSectionLabel(4)->GetLabel(), "\bLeads\b\n12");
    // The emptied label remains in its sizer, so the sections after it keep their places.
    EXPECT_TRUE(view->GetSectionLabel(0)->GetContainingSizer() != nullptr);
}

TEST_F(ViewPanelTest, HelpReplacesTheCardUntilTheNextCard)
{
    view->SetCard(Own(3, "Majors", wxString::FromUTF8(FullCard)));
    view->ShowHelp();
    EXPECT_TRUE(view->GetHelpLabel()->IsShown());
    EXPECT_EQ(view->GetHelpLabel()->GetLabel(),
              "You can start with a new convention card\nby choosing a standard defined one\nand then edit it to "
              "your likings.");
    // Help empties the table and the sections but not the card itself, which GetCard still returns
    // below.
    EXPECT_EQ(view->GetOpeningGrid()->GetItemCount(), 0u);
    EXPECT_EQ(view->GetSectionLabel(0)->GetLabel(), "");
    EXPECT_EQ(view->GetCard().name, "Majors");
    // The same card again must end the help, so SetCard may not skip a card equal to the one it
    // holds.
    view->SetCard(Own(3, "Majors", wxString::FromUTF8(FullCard)));
    EXPECT_FALSE(view->GetHelpLabel()->IsShown());
    EXPECT_GT(view->GetOpeningGrid()->GetItemCount(), 0u);
}

TEST_F(CardsTest, ViewShowsNoTrumpInDutch)
{
    // The language is switched before the view is made and filled, and holds until the end of the
    // test body.
    kestro::test::ScopedLanguage dutch{2};
    auto* view = new ConventionCardViewPanel(frame);
    view->SetDocument(
        wxString::FromUTF8("{\"opening\":[{\"bid\":\"1NT\",\"_\":\"15-17\"},{\"bid\":\"2♥/♠\",\"_\":\"zwak\"}]}"));
    // The row must hold a label in column 0, as the item is used unchecked. Two openings fill rows
    // 1 and 2 below the headings.
    auto cell = [&](int row) {
        return static_cast<LabelCtrl*>(view->GetOpeningGrid()->FindItemAtPosition(wxGBPosition(row, 0))->GetWindow());
    };
    // The document says 1NT in any language; the view turns it into 1SA when showing it.
    EXPECT_EQ(cell(1)->GetLabel(), "1SA");
    EXPECT_EQ(cell(2)->GetLabel(), "2" + H + "/" + S);
}

// ---- Editor ----

class RecordingOwner : public ConventionCardEditPanel::Interface
{
public:
    void OnModified() override { events.push_back("modified"); }
    void OnNameChanged(const wxString& name) override { events.push_back("name:" + name); }
    // Both kinds of event go into one list, so a test can check their order as well as their
    // number.
    std::vector<wxString> events;
};

class EditPanelTest : public CardsTest
{
protected:
    EditPanelTest()
    {
        // Made in two steps: the default constructor first, then Create with the parent and the
        // id.
        editor = new ConventionCardEditPanel;
        editor->Create(frame, 10002);
        // The owner is set before any card is loaded, so the events of loading are recorded too.
        editor->SetOwner(&owner);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(editor, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
    }
    std::vector<wxString> Bids()
    {
        std::vector<wxString> bids;
        // A row without a chosen bid counts as "-", so the list has one entry for each row and its
        // indexes match the rows.
        for (OpeningRowPanel* row : editor->GetOpeningRows())
            bids.push_back(row->GetChoice().IsValid() ? row->GetChoice().GetText() : wxString("-"));
        return bids;
    }
    // Chooses the item with the text in the row, as the user would.
    void Choose(OpeningRowPanel* row, const wxString& text)
    {
        wxChoice* choice = row->GetBidChoice();
        const int index = choice->FindString(text, true);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_NE(index, wxNOT_FOUND) << text;
        choice->SetSelection(index);
        // SetSelection sends no event, so the one a user's choice would bring is made by hand.
        // Pumping afterwards runs what the handler has queued before the caller looks at the rows.
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
        Pump();
    }
    RecordingOwner owner;
    ConventionCardEditPanel* editor = nullptr;
};

TEST_F(EditPanelTest, NewPanelHasOneEmptyRowWithEighteenChoices)
{
    ASSERT_EQ(editor->GetOpeningRows().size(), 1u);
    wxChoice* choice = editor->GetOpeningRows()[0]->GetBidChoice();
    // The eighteen bids come after the "---" entry, so bid n is at index n and 2NT, the last, at
    // 18.
    ASSERT_EQ(choice->GetCount(), 19u);
    EXPECT_EQ(choice->GetString(0), "---");
    EXPECT_EQ(choice->GetString(1), "1" + C);
    EXPECT_EQ(choice->GetString(18), "2NT");
    // Nothing is selected, which is not the same as "---" at index 0: choosing that entry clears
    // or deletes a row.
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->GetField(ConventionCardEditPanel::ID_NAME)->GetName(), "text");
}

TEST_F(EditPanelTest, LoadsRowsInBidOrderAndWritesTheDocumentBack)
{
    // The openings out of order; the last one's bid matches no choice.
    const wxString json = wxString::FromUTF8(R"({"opening":[{"bid":"1NT","_":"15-17","answer":"Stayman"},
        {"bid":"1♣","_":"  3+ cards \n","answer":""},{"bid":"6♣","_":"lost","answer":""}],
        "description":"  Acol  ","leads":"Top of nothing\n\n"})");
    editor->SetCard(Own(4, "  Acol  ", json));
    ASSERT_TRUE(kestro::test::RunQueued());
    // 1♣ moves before 1NT. The 6♣ row is kept but has no choice, hence the first "-"; the second
    // is the empty row for a new opening.
    EXPECT_EQ(Bids(), (std::vector<wxString>{"1" + C, "1NT", "-", "-"}));
    // Loading fills the fields and so raises events itself, with the name still untrimmed, but the
    // editor counts as unmodified afterwards.
    EXPECT_EQ(owner.events, (std::vector<wxString>{"modified", "name:  Acol  "}));
    EXPECT_FALSE(editor->IsModified());
    EXPECT_TRUE(editor->IsDocumentRead());

    const ConventionCard card = editor->GetCard();
    // The name loses the spaces at both ends, unlike the texts in the document, which are trimmed
    // at the end alone.
    EXPECT_EQ(card.name, "Acol");
    EXPECT_EQ(card.id, 4);
    EXPECT_EQ(card.serverKey, 104);
    // The description keeps its leading spaces and loses its trailing ones, and the leads lose
    // both line breaks. The 6♣ row, having no choice, is not written. Sections missing from the
    // input are written as empty texts, and the keys come in a fixed order.
    EXPECT_EQ(card.json,
              wxString::FromUTF8(R"({"metaversion":2,"description":"  Acol","opening":[{"bid":"1♣","_":"  3+ cards",)"
                                 R"("answer":""},{"bid":"1NT","_":"15-17","answer":"Stayman"}],"overcalls":"",)"
                                 R"("responder":"","slem":"","other":"","leads":"Top of nothing","signals":""})"));
    SaveScreenshot(frame, "conventioncard_editor");
}

TEST_F(EditPanelTest, OpeningRowsStopAtTheFortyFiveBids)
{
    editor->SetCard(Own(4, "Many", ManyRows(400)));
    Pump();
    // The rows read, and the empty row for a new opening.
    EXPECT_EQ(editor->GetOpeningRows().size(), MaxOpeningRows + 1);
}

TEST_F(EditPanelTest, WithoutChosenBidsNoOpeningIsWritten)
{
    editor->GetOpeningRows()[0]->GetMeaningField()->SetValue("a meaning without a bid");
    // The key is left out altogether rather than written as an empty list, and the meaning typed
    // into the row goes with it.
    EXPECT_FALSE(editor->ToJson().Contains("opening"));
}

TEST_F(EditPanelTest, ChoosingAndDeletingRows)
{
    // A choice in the last row adds a new empty row below it and puts the focus on the meaning
    // field of the chosen row.
    Choose(editor->GetOpeningRows()[0], "1" + C);
    ASSERT_EQ(Bids(), (std::vector<wxString>{"1" + C, "-"}));
    EXPECT_EQ(wxWindow::FindFocus(), editor->GetOpeningRows()[0]->GetMeaningField());
    EXPECT_EQ(owner.events, (std::vector<wxString>{"modified"}));
    // The new row offers the free choices up to 2NT: not 1♣/♦ nor 1X, which overlap 1♣.
    wxChoice* second = editor->GetOpeningRows()[1]->GetBidChoice();
    // Of the eighteen bids 1♣ itself and the two overlapping it are gone, which leaves 15, and
    // "---" makes 16.
    EXPECT_EQ(second->GetCount(), 1u + 6u + 9u);
    EXPECT_EQ(second->FindString("1X"), wxNOT_FOUND);

    Choose(editor->GetOpeningRows()[1], "1" + H);
    ASSERT_EQ(Bids(), (std::vector<wxString>{"1" + C, "1" + H, "-"}));
    // The 1♣ row reaches at most up to 1♦ now.
    wxChoice* first = editor->GetOpeningRows()[0]->GetBidChoice();
    // A choice in one row also rebuilds the list of the row above: it now ends before 1♥, with 1♦
    // at index 3 as the last of four entries.
    EXPECT_EQ(first->GetCount(), 4u);
    EXPECT_EQ(first->GetString(3), "1" + D);

    // The delete entry in a row that is not the last removes it; in the last one it clears it.
    Choose(editor->GetOpeningRows()[0], "---");
    Pump(100);
    EXPECT_EQ(Bids(), (std::vector<wxString>{"1" + H, "-"}));
    // Rows come and go with each choice, so they are fetched anew by index. This choice adds the
    // row 2 used next.
    Choose(editor->GetOpeningRows()[1], "1" + S);
    Choose(editor->GetOpeningRows()[2], "---");
    EXPECT_EQ(Bids(), (std::vector<wxString>{"1" + H, "1" + S, "-"}));
}

TEST_F(EditPanelTest, NotWellFormedDocumentKeepsTheFields)
{
    editor->SetCard(Own(4, "Acol", "{\"leads\":\"Fourth best\"}"));
    // The name is taken from the second card although its document fails, so the fields then mix
    // two cards. IsDocumentRead is what tells a caller so.
    editor->SetCard(Own(5, "Broken", "{\"leads\": nope}"));
    EXPECT_FALSE(editor->IsDocumentRead());
    EXPECT_EQ(editor->GetField(ConventionCardEditPanel::ID_LEADS)->GetValue(), "Fourth best");
    EXPECT_EQ(editor->GetField(ConventionCardEditPanel::ID_NAME)->GetValue(), "Broken");
    ASSERT_FALSE(log.LinesStartingWith("ERROR: the JSON document is not well-formed").empty());
}

TEST_F(EditPanelTest, ModifiedIsReportedOnceAfterEachLoad)
{
    editor->SetCard(Own(4, "Acol", "{}"));
    // Loading has raised events of its own; they are dropped so that those of the edits alone
    // remain.
    owner.events.clear();
    editor->GetField(ConventionCardEditPanel::ID_SLAM)->SetValue("Gerber");
    editor->GetField(ConventionCardEditPanel::ID_NAME)->SetValue("Acol 2");
    editor->GetField(ConventionCardEditPanel::ID_SIGNALS)->SetValue("Lavinthal");
    // Three edits give one "modified", from the first of them. The name event is separate and
    // comes even when the change has already been reported.
    EXPECT_EQ(owner.events, (std::vector<wxString>{"modified", "name:Acol 2"}));
    // The description field is connected to no handler.
    editor->SetCard(Own(4, "Acol", "{}"));
    owner.events.clear();
    editor->GetField(ConventionCardEditPanel::ID_DESCRIPTION)->SetValue("changed");
    EXPECT_TRUE(owner.events.empty());
    // ToJson reads the field itself, so the text is written although no event told of it.
    EXPECT_TRUE(editor->ToJson().Contains("\"description\":\"changed\""));
}

TEST_F(EditPanelTest, LimitsAndSuitTyping)
{
    EXPECT_NE(dynamic_cast<TextCtrl*>(editor->GetField(ConventionCardEditPanel::ID_LEADS)), nullptr);
    EXPECT_EQ(dynamic_cast<TextCtrl*>(editor->GetField(ConventionCardEditPanel::ID_SIGNALS)), nullptr);
    wxTextCtrl* name = editor->GetField(ConventionCardEditPanel::ID_NAME);
    name->SetFocus();
    // ChangeValue clears the field without an event. The 50 characters then go in through
    // WriteText, like typed text, and must be held to 45.
    name->ChangeValue(wxString());
    name->WriteText(wxString('n', 50));
    EXPECT_LE(name->GetValue().length(), 45u);
}

TEST_F(EditPanelTest, RowsGrowUpToFourLines)
{
    OpeningRowPanel* row = editor->GetOpeningRows()[0];
    row->GetMeaningField()->SetValue("1\n2");
    const int two = row->GetMinSize().GetHeight();
    EXPECT_EQ(row->GetLineCount(), 2);
    row->GetMeaningField()->SetValue("1\n2\n3\n4\n5\n6");
    // Six lines of text count as four, the most a row grows to.
    EXPECT_EQ(row->GetLineCount(), 4);
    // A row is 6 pixels plus its lines, so four lines take twice what two take once the 6 is off.
    // With lines of 15 pixels: two give 36, four give 66, and 66 - 6 = (36 - 6) * 2.
    EXPECT_EQ(row->GetMinSize().GetHeight() - 6, (two - 6) * 2);
}

} // namespace
