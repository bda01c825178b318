// The activity and table lists: cell texts of a row and the sort orders.
#include "lobbyfixture.h"

#include "lobby/tablelists.h"

#include <wx/dcclient.h>
#include <wx/frame.h>

namespace {

// Builds a table with plain values for all that a test does not name: class 1, levels 1 to 9, no
// undo, no label. Tests change just the fields they are about, so differences between rows come
// from those.
Table MakeTable(int id, const wxString& host, int scoring = 1, int mode = 1, int players = 0, int members = 0)
{
    Table t;
    t.id = id;
    t.host = host;
    t.scoring = scoring;
    t.mode = mode;
    t.ccClass = 1;
    t.levelFrom = 1;
    t.levelTo = 9;
    t.playerCount = players;
    t.members = members;
    return t;
}

// Puts both lists in a frame that is never shown and reads them back as text. Column gives one
// column from top to bottom, which is how the sort tests see the order; Row gives all cells of one
// row.
class TableListTest : public LobbyTest
{
protected:
    TableListTest()
    {
        frameWindow = new wxFrame(nullptr, wxID_ANY, "lists");
        // The lists are children of the frame and belong to it, so they are not deleted
        // separately; destroying the frame takes them along.
        tables = new TableListCtrl(frameWindow, 10037);
        activities = new ActivityListCtrl(frameWindow, 10036);
    }
    ~TableListTest() override { kestro::test::DestroyNow(frameWindow); }

    std::vector<wxString> Column(int column) const
    {
        std::vector<wxString> texts;
        for (long row = 0; row < tables->GetItemCount(); ++row)
            texts.push_back(tables->GetItemText(row, column));
        return texts;
    }
    std::vector<wxString> Row(long row) const
    {
        std::vector<wxString> texts;
        for (int column = 0; column < TableListCtrl::COLUMN_COUNT; ++column)
            texts.push_back(tables->GetItemText(row, column));
        return texts;
    }

    wxFrame* frameWindow = nullptr;
    TableListCtrl* tables = nullptr;
    ActivityListCtrl* activities = nullptr;
};

TEST_F(TableListTest, CellTextsOfARow)
{
    Table vugraph = MakeTable(5, "anna", 1, 3, 4, 6);
    vugraph.isVugraph = true;
    vugraph.ccClass = 2;
    vugraph.levelFrom = 2;
    vugraph.levelTo = 7;
    vugraph.undoAllowed = true;
    vugraph.label = "gezellig";
    tables->InsertTable(0, vugraph, false);
    // Traced from the fields: scoring 1 is "Pairs", with "-VG" added for a vugraph; mode 3 is "N1"
    // and class 2 is "G"; the lower level carries the dash, "2-", and the upper stands alone; then
    // 4 players, 6 members, "+" for undo and the label.
    EXPECT_EQ(Row(0), (std::vector<wxString>{"anna", "Pairs-VG", "N1", "G", "2-", "7", "4", "6", "+", "gezellig"}));

    Table carousel = MakeTable(6, "bob", 2, 2);
    carousel.isCarousel = true;
    carousel.label = "whatever";
    // The last argument puts the host in square brackets.
    tables->InsertTable(1, carousel, true);
    EXPECT_EQ(Row(1)[0], "[bob]");
    EXPECT_EQ(Row(1)[1], "Butler");
    EXPECT_EQ(Row(1)[2], "C");
    // A carousel table shows a fixed text in place of its own label, so "whatever" does not
    // appear.
    EXPECT_EQ(Row(1)[9], english.Text("STR_CAROUSEL_TABLE"));

    Table lobbyRow = MakeTable(1, "#LOBBY#", 1, 1, 30, 0);
    lobbyRow.label = "ignored";
    tables->InsertTable(2, lobbyRow, false);
    // The host name "#LOBBY#" turns the row into the lobby's: the name is replaced, and mode,
    // class, levels, undo and label stay blank although the table has values for them. Just the
    // scoring text and the two counts are shown.
    EXPECT_EQ(Row(2), (std::vector<wxString>{"Lobby", "Pairs", "", "", "", "", "30", "0", "", ""}));
}

TEST_F(TableListTest, LinkedNumberedAndLobbyRowsKeepTheirPlacesInEveryOrder)
{
    // The same table name on both makes anna and bob a linked pair. Their player counts differ, 4
    // and 1, so a sort that looked at the counts first would part them or turn them round.
    Table anna = MakeTable(20, "anna", 1, 1, 4, 4);
    anna.tableName = "anna-bob";
    Table bob = MakeTable(21, "bob", 1, 1, 1, 1);
    bob.tableName = "anna-bob";
    // The rows go in out of order on purpose: bob before anna, "12" before "3", and the lobby in
    // the middle. No expected position can then be owed to the order of insertion.
    const std::vector<Table> rows = {
        MakeTable(30, "12", 1, 1, 2, 2),  bob,  MakeTable(1, "#LOBBY#", 1, 1, 9, 9), MakeTable(31, "3", 1, 1, 3, 3),
        MakeTable(40, "zoe", 2, 2, 0, 0), anna, MakeTable(41, "carl", 1, 2, 3, 3)};
    for (size_t i = 0; i < rows.size(); ++i)
        tables->InsertTable(static_cast<int>(i), rows[i], i == 5);
    // A host that is a number gets a table name of "T" and the number padded on the left with
    // spaces. Compared as text, "3" then comes before "12", because a space sorts before '1';
    // unpadded, "12" would come first.
    EXPECT_EQ(tables->GetTable(0)->tableName, "T    12");
    // Bob's copy has a "1" added to the shared name. This settles his place behind anna within the
    // pair, whichever of the two was inserted first.
    EXPECT_EQ(tables->GetTable(1)->tableName, "anna-bob1");

    // Sort keys count columns from 1, so key 7 is column 6. That leaves the sign free for the
    // direction, which a 0 could not carry.
    for (int key = 1; key <= 10; ++key) {
        for (int click = 0; click < 2; ++click) { // ascending, then descending
            tables->SortByColumn(key);
            SCOPED_TRACE(testing::Message() << "key " << tables->GetSortKey());
            const std::vector<wxString> hosts = Column(0);
            ASSERT_EQ(hosts.size(), 7u);
            // Every key and direction must give the same frame: the lobby at 0, the two unlinked
            // named hosts at 1 and 2, the pair at 3 and 4, the numbered tables at 5 and 6. Rows 1
            // and 2 are not checked here, because they may change places.
            EXPECT_EQ(hosts[0], "Lobby");
            // carl and zoe are unlinked with names: their order follows the column; then the pair.
            EXPECT_EQ(hosts[3], "[/anna]");
            EXPECT_EQ(hosts[4], "\\bob");
            EXPECT_EQ(hosts[5], "3");
            EXPECT_EQ(hosts[6], "12");
        }
    }
    // The loop ended on another column, so this first click on column 1 sorts ascending and the
    // next one turns it round.
    tables->SortByColumn(1);
    EXPECT_EQ(Column(0)[1], "carl");
    tables->SortByColumn(1);
    EXPECT_EQ(Column(0)[1], "zoe");
}

TEST_F(TableListTest, PlayersHeaderTwiceSortsDescendingAndTheOrderSurvivesARefill)
{
    auto fill = [&] {
        tables->DeleteAllItems();
        tables->InsertTable(0, MakeTable(2, "anna", 1, 1, 1, 1), false);
        tables->InsertTable(1, MakeTable(3, "bob", 1, 1, 4, 4), false);
        tables->InsertTable(2, MakeTable(4, "carl", 1, 1, 2, 2), false);
        // Key 0 is no column: it applies the current order again to the rows just inserted.
        // Without this call a refilled list would stay in the order of insertion.
        tables->SortByColumn(0);
    };
    fill();
    tables->SortByColumn(7);
    // The player counts are 1, 2 and 4 for anna, carl and bob. The names alone would give another
    // order, with bob in the middle, so the column must have decided.
    EXPECT_EQ(Column(0), (std::vector<wxString>{"anna", "carl", "bob"}));
    tables->SortByColumn(7);
    // The second click on the same header keeps the key and changes its sign.
    EXPECT_EQ(tables->GetSortKey(), -7);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"bob", "carl", "anna"}));
    fill();
    EXPECT_EQ(Column(0), (std::vector<wxString>{"bob", "carl", "anna"}));
    // The refill must not count as a click: from -7 the next click goes back to 7.
    tables->SortByColumn(7);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"anna", "carl", "bob"}));
}

TEST_F(TableListTest, UndoFirstWhenAscendingAndTieBreaksIgnoreTheDirection)
{
    Table a = MakeTable(2, "anna");
    Table b = MakeTable(3, "bob");
    b.undoAllowed = true;
    // A positive result puts the second table first, so bob, who allows undo, leads in ascending
    // order. This is the reverse of comparing false with true as numbers.
    EXPECT_GT(TableListCtrl::Compare(a, b, 9), 0);
    EXPECT_LT(TableListCtrl::Compare(a, b, -9), 0);
    // Equal undo: the common tail (host ascending) in both directions.
    b.undoAllowed = false;
    // The direction applies to the chosen column alone. Were the tail reversed too, tied rows
    // would swap with each click on the header.
    EXPECT_LT(TableListCtrl::Compare(a, b, 9), 0);
    EXPECT_LT(TableListCtrl::Compare(a, b, -9), 0);
}

TEST_F(TableListTest, SelectionAndCountsFollowTheRowsCopy)
{
    tables->InsertTable(0, MakeTable(2, "anna", 1, 1, 1, 1), false);
    tables->InsertTable(1, MakeTable(3, "bob", 1, 1, 4, 4), false);
    // With no row selected the id is -1.
    EXPECT_EQ(tables->GetSelectedId(), -1);
    EXPECT_TRUE(tables->SelectId(3));
    // An unknown id is reported and leaves the selection alone; the next line still finds bob.
    EXPECT_FALSE(tables->SelectId(99));
    // The pointer leads to the list's own row data and not to the tables passed to InsertTable.
    // Changing it does not touch the screen: UpdateCounts has to follow to rewrite the two count
    // cells.
    Table* copy = tables->GetSelectedTable();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->host, "bob");
    copy->playerCount = 2;
    copy->members = 5;
    tables->UpdateCounts(copy);
    EXPECT_EQ(tables->GetItemText(1, 6), "2");
    EXPECT_EQ(tables->GetItemText(1, 7), "5");
    EXPECT_TRUE(tables->DeleteItem(0));
    // Bob has moved up from row 1 to row 0 and is still the selected one, so the selection belongs
    // to the table and not to the row number.
    EXPECT_EQ(tables->GetSelectedId(), 3);
}

// A column is as wide as its widest text plus room, measured again when a refill or the font
// changes the texts' widths.
TEST_F(TableListTest, ColumnWidthsFollowTheWidestTextAndTheFont)
{
    // Ids start at 2 and the row is id - 2, so rows are added at the end. The widths are set once,
    // after the last row, and that call is what the test is about.
    const auto fill = [&](const std::vector<wxString>& labels) {
        tables->DeleteAllItems();
        int id = 2;
        for (const wxString& label : labels) {
            Table t = MakeTable(id, wxString::Format("host%d", id));
            t.label = label;
            tables->InsertTable(id - 2, t, false);
            ++id;
        }
        tables->SetColumnWidths();
    };
    // Measures with a device context of its own in the list's font, so the expected width does not
    // depend on how the list arrives at its result.
    const auto textWidth = [&](const wxString& text) {
        wxClientDC dc(tables);
        dc.SetFont(tables->GetFont());
        return dc.GetTextExtent(text).x;
    };
    const wxString longLabel(wxString('W', 120));
    fill({"short", longLabel, "mid length"});
    // The room beside the text is 10 device-independent pixels, scaled by FromDIP to the display's
    // resolution.
    EXPECT_EQ(tables->GetColumnWidth(9), textWidth(longLabel) + tables->FromDIP(10));
    const int longWidth = tables->GetColumnWidth(9);
    // Narrower texts after a refill: back to the column's least width.
    fill({"short", "mid length"});
    // The long text is gone, so the column must shrink again, but not below 400 scaled pixels,
    // which both short labels fit into.
    EXPECT_EQ(tables->GetColumnWidth(9), tables->FromDIP(400));
    fill({"short", longLabel});
    // Exactly the earlier width comes back, so a shorter list in between leaves no trace.
    EXPECT_EQ(tables->GetColumnWidth(9), longWidth);
    // A larger font widens the column to the text in that font.
    wxFont larger = tables->GetFont();
    // Only the copy of the font is enlarged; the list changes with SetFont, after which textWidth
    // measures in the new font too.
    larger.SetPointSize(larger.GetPointSize() * 2);
    tables->SetFont(larger);
    fill({"short", longLabel});
    EXPECT_EQ(tables->GetColumnWidth(9), textWidth(longLabel) + tables->FromDIP(10));
    EXPECT_GT(tables->GetColumnWidth(9), longWidth);
}

// A column is as wide as its widest text plus room, whatever the widest is made of: letters that
// kern closer ("AV", "To") or lie apart, a ligature ("ffi"), accented letters, letters with combining
// marks, a right-to-left script, a soft hyphen, a tab, beside near-equals of plain letters; ten texts
// that kerning or combining marks make narrower than a plain one beside them. A long
// host arriving with a later list among a thousand that were shown widens its column to fit it.
TEST_F(TableListTest, ColumnsFitTheirWidestTextOfAnyKind)
{
    const auto textWidth = [&](const wxString& text) {
        wxClientDC dc(tables);
        dc.SetFont(tables->GetFont());
        return dc.GetTextExtent(text).x;
    };
    // Makes as many rows as the longer of the two lists has. A missing host becomes "h" and the
    // row number and a missing label stays empty, so a test can fill just the column it looks at.
    const auto fill = [&](const std::vector<wxString>& hosts, const std::vector<wxString>& labels) {
        tables->DeleteAllItems();
        for (size_t i = 0; i < std::max(hosts.size(), labels.size()); ++i) {
            Table t = MakeTable(static_cast<int>(i) + 2, i < hosts.size() ? hosts[i] : wxString::Format("h%zu", i));
            t.label = i < labels.size() ? labels[i] : wxString();
            tables->InsertTable(static_cast<int>(i), t, false);
        }
        tables->SetColumnWidths();
    };
    // The expected width: the widest text measured as a whole, plus the room, but never less than
    // the column's minimum. Measuring every text is slow but leaves nothing to estimate.
    const auto widestPlusRoom = [&](const std::vector<wxString>& texts, int least) {
        int widest = 0;
        for (const wxString& text : texts)
            widest = std::max(widest, textWidth(text));
        return std::max(tables->FromDIP(least), widest + tables->FromDIP(10));
    };
    // A long common start, so the labels differ just at their ends and their widths lie close
    // together.
    const wxString base(wxString('n', 70));
    // Texts outside ASCII are given as UTF-8 bytes, so they do not depend on the encoding of the
    // source. Some literals are split because a following letter such as e or a is a hex digit and
    // would be read as part of the escape before it.
    const std::vector<wxString> kinds = {
        "AVAVAVAVAV To To Ty",
        "WWWWWWW",
        "iiiiiiiiiiiiiiiiiiii",
        "office affix baffle",
        wxString::FromUTF8("\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xB1\xC3\xB8\xC5\x81\xC8\x98"),
        wxString::FromUTF8("e\xCC\x81"
                           "e\xCC\x81"
                           "a\xCC\x8A"
                           "o\xCC\x88"),
        wxString::FromUTF8("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"),
        wxString::FromUTF8("soft\xC2\xADhyphen\xC2\xADhere"),
        "tab\there",
    };
    // Each kind takes its turn with four extra m's to push it ahead of the others, so no single
    // kind decides for all rounds. The expectation still measures all labels, so it holds
    // whichever turns out widest.
    for (size_t widest = 0; widest < kinds.size(); ++widest) {
        std::vector<wxString> labels;
        for (size_t k = 0; k < kinds.size(); ++k)
            labels.push_back(base + kinds[k] + (k == widest ? wxString('m', 4) : wxString()));
        // Plain near-equals of the widest, a letter short of it or as wide.
        for (int i = 0; i < 40; ++i)
            labels.push_back(base + wxString('x', static_cast<size_t>(i % 20)));
        // The list holds 49 labels by now: the 9 kinds and 40 plain ones ending in 0 to 19 x's,
        // each length twice.
        fill({}, labels);
        EXPECT_EQ(tables->GetColumnWidth(9), widestPlusRoom(labels, 400)) << kinds[widest].utf8_string();
    }
    // Ten texts that kerning, or marks put on the letter before them, make narrower than a plain one,
    // which their characters apart would be wider than.
    for (const wxString& piece : {wxString("AV"), wxString::FromUTF8("e\xCC\x81\xCC\x88")}) {
        std::vector<wxString> texts;
        int narrowerWidest = 0;
        int apartWidest = 0;
        for (int i = 0; i < 10; ++i) {
            wxString text;
            for (int k = 0; k < 30; ++k)
                text += piece;
            // The number makes the ten texts differ, so a width remembered for one text cannot
            // serve for all of them.
            text << i;
            texts.push_back(text);
            narrowerWidest = std::max(narrowerWidest, textWidth(text));
            int apart = 0;
            // Adds up the widths of the characters measured one at a time. The loop goes by code
            // point, so a combining mark is measured apart from its letter; the sum misses both
            // kerning and the stacking of marks.
            for (const wxUniChar c : text)
                apart += textWidth(wxString(c));
            apartWidest = std::max(apartWidest, apart);
        }
        wxString plain;
        // Grows one n at a time and stops at the first width above the widest of the ten, so the
        // plain text wins by at most the width added by one n.
        while (textWidth(plain) <= narrowerWidest)
            plain += 'n';
        // Makes sure the case is worth testing: by the sum of single characters one of the ten
        // would look wider than the plain text, though it is narrower when drawn. If the font did
        // not behave so, the check below would prove nothing.
        ASSERT_LT(textWidth(plain), apartWidest) << piece.utf8_string();
        texts.push_back(plain);
        fill({}, texts);
        EXPECT_EQ(tables->GetColumnWidth(9), widestPlusRoom(texts, 400)) << piece.utf8_string();
    }

    std::vector<wxString> hosts;
    for (int i = 0; i < 1000; ++i)
        hosts.push_back(wxString::Format("host%d", i));
    fill(hosts, {});
    // Column 0 has a smaller minimum, 80 scaled pixels.
    EXPECT_EQ(tables->GetColumnWidth(0), widestPlusRoom(hosts, 80));
    const int before = tables->GetColumnWidth(0);
    // One long host is added at the end of a thousand already measured; the refill has to notice
    // it among all the known ones.
    hosts.push_back("host1000 AVATAR Wolff office");
    fill(hosts, {});
    EXPECT_EQ(tables->GetColumnWidth(0), widestPlusRoom(hosts, 80));
    EXPECT_GT(tables->GetColumnWidth(0), before);
}

TEST_F(TableListTest, ActivityRowsAndOrder)
{
    const Activity current{7, 0, 3, "Spring Cup", 2};
    activities->AddActivity(0, current, true);
    activities->AddActivity(1, Activity{8, 0, ACTIVITY_TOURNAMENT, "Autumn", 1}, false);
    activities->AddActivity(2, Activity{3, 0, ACTIVITY_COMPETITION, "zeta", 0}, false);
    activities->AddActivity(3, Activity{4, 0, ACTIVITY_COMPETITION, "Alpha", 0}, false);
    EXPECT_EQ(activities->GetItemText(0), "[Tn Spring Cup]");
    // The activity added with true is shown in brackets, and its id, 7, is the one the list
    // remembers.
    EXPECT_EQ(activities->GetRememberedId(), 7);
    // Rows stay where they were inserted until this call sorts them by the list's current key.
    activities->SortByColumn(0);
    std::vector<wxString> texts;
    for (long row = 0; row < activities->GetItemCount(); ++row)
        texts.push_back(activities->GetItemText(row));
    // The competitions come first, in order of name since their order values are both 0. Autumn,
    // with order value 1, comes before Spring Cup with 2. The brackets play no part, or the last
    // row would not stand among the "Tn" ones by its value.
    EXPECT_EQ(texts, (std::vector<wxString>{"Competition Alpha", "Competition zeta", "Tn Autumn", "[Tn Spring Cup]"}));
    // A negative key reverses the type, order value and name.
    const Activity first{1, 0, ACTIVITY_TOURNAMENT, "a", 1};
    // Same type, order values 1 and 2: ascending would put the first one ahead, and the negative
    // key turns that into a positive result.
    EXPECT_GT(ActivityListCtrl::Compare(first, Activity{2, 0, ACTIVITY_TOURNAMENT, "b", 2}, -1), 0);
    // An order value of -1 is not taken as the smallest: a plain comparison of 1 with -1 would
    // give a positive result, yet the first activity still comes ahead.
    EXPECT_LT(ActivityListCtrl::Compare(first, Activity{2, 0, ACTIVITY_TOURNAMENT, "b", -1}, 1), 0);
}

} // namespace
