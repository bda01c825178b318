// The string table: parsing of key=text lines, lookup, argument substitution and the small text
// utilities.
#include <gtest/gtest.h>

#include <vector>

#include <wx/filefn.h>

#include "settings/stringtable.h"

namespace {

// Expected texts with bytes outside ASCII have to be decoded explicitly. A plain conversion from
// char* would go by the current locale and could make the comparison fail on another system.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// A new table per test keeps the X_ keys added by one test out of the others.
class StringTableCore : public ::testing::Test
{
protected:
    StringTable table{StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH};

    // Takes the lines by value so that data() yields a pointer to modifiable elements, matching
    // the char pointer array that other callers pass in. The vector lives until the call returns.
    void Parse(std::vector<const char*> lines)
    {
        // True does not mean that each line was stored: a batch with malformed lines succeeds as
        // well, and those lines are just skipped.
        EXPECT_TRUE(table.ParseLines(lines.data(), static_cast<int>(lines.size())));
    }
};

// Only the first equals sign splits, so "C = Code" survives as a text. The doubled backslashes are
// C++ escapes: the parser receives a backslash and a letter, and turns \n and \t into a newline
// and a tab. Other pairs keep their backslash, which lets placeholders such as \1 reach the
// argument substitution intact.
TEST_F(StringTableCore, ParsesLinesByTheFirstEqualsSign)
{
    Parse({"X_EQUALS=C = Code", "X_BREAK=a\\nb\\tc", "X_OTHER_ESCAPE=a\\qb\\1",
           "X_UTF8=Bi\xC3\xABn \xE2\x80\x9Cquoted\xE2\x80\x9D"});
    EXPECT_EQ(table.Translate("X_EQUALS"), "C = Code");
    EXPECT_EQ(table.Translate("X_BREAK"), "a\nb\tc");
    EXPECT_EQ(table.Translate("X_OTHER_ESCAPE"), "a\\qb\\1");
    EXPECT_EQ(table.Translate("X_UTF8"), U("Bi\xC3\xABn \xE2\x80\x9Cquoted\xE2\x80\x9D"));
}

// An unknown key translates to itself, so getting the key back proves that the line was not
// stored.
TEST_F(StringTableCore, SkipsMalformedLinesAndKeepsOldTexts)
{
    // Neither "X_KEEP=" nor a bare "X_KEEP" may wipe the text set by the first line. In X_BAD the
    // byte C3 opens a two-byte UTF-8 sequence, but 28 is no continuation byte, so the text cannot
    // be decoded and the line is dropped.
    Parse({"X_KEEP=old", "X_KEEP=", "=text", "X_NO_EQUALS", "#X_COMMENT=text", "", "X_BAD=\xC3\x28", "X_KEEP"});
    EXPECT_EQ(table.Translate("X_KEEP"), "old");
    // Both spellings are looked up because a comment line must not be stored with its # nor
    // without it.
    EXPECT_EQ(table.Translate("X_COMMENT"), "X_COMMENT");
    EXPECT_EQ(table.Translate("#X_COMMENT"), "#X_COMMENT");
    EXPECT_EQ(table.Translate("X_NO_EQUALS"), "X_NO_EQUALS");
    EXPECT_EQ(table.Translate("X_BAD"), "X_BAD");
    EXPECT_EQ(table.Translate(""), "");

    Parse({"X_KEEP=new"});
    EXPECT_EQ(table.Translate("X_KEEP"), "new");
    // With a count of zero or less there is nothing to read, so a null array is accepted.
    EXPECT_TRUE(table.ParseLines(nullptr, 0));
    EXPECT_TRUE(table.ParseLines(nullptr, -3));
}

// Keys are compared as they are, without case folding or trimming. A leading blank is already
// enough to miss, and the fallback returns the key including that blank.
TEST_F(StringTableCore, LookupIsExactAndFallsBackToTheKey)
{
    Parse({"X_CASE=upper"});
    EXPECT_EQ(table.Translate("X_CASE"), "upper");
    EXPECT_EQ(table.Translate("x_case"), "x_case");
    EXPECT_EQ(table.Translate(" X_CASE"), " X_CASE");
    EXPECT_EQ(table.Translate("NO_SUCH_KEY_ANYWHERE"), "NO_SUCH_KEY_ANYWHERE");
    StringTable dutch(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH);
    EXPECT_EQ(dutch.Translate("NO_SUCH_KEY_ANYWHERE"), "NO_SUCH_KEY_ANYWHERE");
}

// Arguments fill \1, \2 and so on in order. The first message also has a place for a third
// argument; it is not given, so nothing is left between "for" and the full stop.
TEST_F(StringTableCore, TranslateArgsFillsInOrderAndEmptiesMissingArguments)
{
    EXPECT_EQ(table.TranslateArgs("MSG_CLAIM_MULTIPLE_TRICKS", "2", "5"),
              "Declarer claims 2 of 5 remaining tricks for .");
    EXPECT_EQ(table.TranslateArgs("MSG_TEAMS_RESULT_HALFWAY", "30", "12", "18", "8"),
              "The running score after 8 boards is 30 - 12 = 18 IMPs from NS perspective.");
    // One argument may be used at several places in the text; "ann" is passed once and appears
    // twice.
    EXPECT_EQ(table.TranslateArgs("MSG_FOLLOW_PLAYER_NOT_POSSIBLE", "ann"),
              "You can't follow ann, because ann is not an active player.");
    // The key returned for an unknown text has no placeholder, so the argument simply has no
    // effect.
    EXPECT_EQ(table.TranslateArgs("NO_SUCH_KEY_ANYWHERE", "x"), "NO_SUCH_KEY_ANYWHERE");
}

TEST(ReplaceArgs, ReplacesEveryPlaceholderInOnePass)
{
    struct Case {
        const char* text;
        // At most five entries, since they are copied into an array of five below.
        std::vector<const char*> args;
        const char* expected;
    };
    // Only \1 to \5 are placeholders; \0, \6, \a and a lone backslash at the end are copied as
    // they stand. A backslash cannot be escaped either: in two backslashes and a 1, the first is
    // copied and the rest is read as \1, giving \x.
    const Case cases[] = {
        {"\\1 and \\2", {"x", "y"}, "x and y"},
        // Inserted text is not scanned again (a name holding "\2" stays as typed).
        {"\\1 and \\2", {"x\\2", "y"}, "x\\2 and y"},
        {"\\2\\1\\2", {"a", "b"}, "bab"},
        {"\\1\\2\\3\\4\\5", {"1", "2", "3", "4", "5"}, "12345"},
        {"[\\3]", {}, "[]"},
        {"\\0 \\6 \\a \\", {"x"}, "\\0 \\6 \\a \\"},
        {"\\\\1", {"x"}, "\\x"},
        {"", {"x"}, ""},
    };
    for (const Case& c : cases) {
        // Arguments a row leaves out stay empty strings, which is how "[\3]" becomes "[]".
        wxString a[5];
        for (size_t i = 0; i < c.args.size(); ++i)
            a[i] = c.args[i];
        wxString text(c.text);
        // The text is changed in place and also returned, so both are checked. A caller that still
        // needs the pattern has to pass a copy.
        const wxString result = ReplaceArgs(text, a[0], a[1], a[2], a[3], a[4]);
        EXPECT_EQ(result, c.expected) << c.text;
        EXPECT_EQ(text, c.expected) << "the text itself is replaced: " << c.text;
    }
}

// Covers the choice between two given texts, keys that exist in one language only, and what a
// reload does to the entries already in the map.
TEST(StringTableLanguage, ChooseTextAndOneLanguageKeys)
{
    StringTable english(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    // 7 is no known language. ChooseText picks Dutch for the Dutch language alone, so this table
    // answers in English.
    StringTable other(7, 1);
    StringTable dutch(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH);
    EXPECT_EQ(english.ChooseText("Close", "Sluiten"), "Close");
    EXPECT_EQ(other.ChooseText("Close", "Sluiten"), "Close");
    EXPECT_EQ(dutch.ChooseText("Close", "Bi\xC3\xABn"), U("Bi\xC3\xABn"));

    // A key defined in one language does not borrow the text of the other; the missing side falls
    // back to the key.
    EXPECT_EQ(english.Translate("MSG_CAROUSEL_KEEP_TABLE_EXPLANATION"), "MSG_CAROUSEL_KEEP_TABLE_EXPLANATION");
    EXPECT_EQ(dutch.Translate("MSG_CAROUSEL_STATUS5"), "MSG_CAROUSEL_STATUS5");
    EXPECT_NE(dutch.Translate("MSG_CAROUSEL_KEEP_TABLE_EXPLANATION"), "MSG_CAROUSEL_KEEP_TABLE_EXPLANATION");

    // A reload writes the new language over the map; a key of the old language alone stays.
    const wxString status5 = english.Translate("MSG_CAROUSEL_STATUS5");
    english.LoadBuiltIn(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH);
    EXPECT_EQ(english.GetLanguage(), StringTable::LANGUAGE_DUTCH);
    EXPECT_EQ(english.Translate("MSG_CAROUSEL_STATUS5"), status5);
    EXPECT_EQ(english.Translate("STR_CHAIR_SOUTH"), "Zuid");
    // The ampersand marks the keyboard mnemonic and belongs to the stored text. StripMnemonics is
    // there for places that show it as plain text.
    EXPECT_EQ(english.Translate("BUTTON_CANCEL"), "&Annuleren");

    // A reload of the language the table holds brings back a built-in text changed since, and
    // keeps the card letters it is given.
    const char* changed[] = {"STR_CHAIR_SOUTH=changed", "X_ADDED=added"};
    english.ParseLines(changed, 2);
    english.LoadBuiltIn(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_ENGLISH);
    EXPECT_EQ(english.Translate("STR_CHAIR_SOUTH"), "Zuid");
    // The reload overwrites built-in keys without clearing the map, so a key added by hand
    // survives it.
    EXPECT_EQ(english.Translate("X_ADDED"), "added");
    EXPECT_EQ(english.GetCardLanguage(), StringTable::LANGUAGE_ENGLISH);
    english.LoadBuiltIn(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH);
    EXPECT_EQ(english.Translate("STR_CHAIR_SOUTH"), "Zuid");
    EXPECT_EQ(english.GetCardLanguage(), StringTable::LANGUAGE_DUTCH);
}

// The setter returns the table it replaces, so installing and restoring use the same call. The old
// pointer must go back before the local table is destroyed, or the global would point at a dead
// object.
TEST(StringTableGlobal, SetStringTableSwapsAndReturnsThePrevious)
{
    StringTable table(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    StringTable* old = SetStringTable(&table);
    EXPECT_EQ(g_stringTable, &table);
    EXPECT_EQ(SetStringTable(old), &table);
    EXPECT_EQ(g_stringTable, old);
}

// CollapseBlanks shrinks runs of spaces to one, also at the ends, but leaves tabs and newlines
// alone. StripMnemonics removes each ampersand, a doubled one included, so the blanks on either
// side of "&&" end up next to each other. NewlinesToBreaks also converts a newline at the very
// end.
TEST(TextUtilities, CollapseStripBreaksAndSuits)
{
    EXPECT_EQ(CollapseBlanks("  a   b "), " a b ");
    EXPECT_EQ(CollapseBlanks("a\t\t b\n\nc"), "a\t\t b\n\nc");
    EXPECT_EQ(CollapseBlanks(""), "");
    EXPECT_EQ(StripMnemonics("&Vraag && Antwoord"), "Vraag  Antwoord");
    EXPECT_EQ(StripMnemonics("Re&d"), "Red");
    EXPECT_EQ(NewlinesToBreaks("a\nb\n"), "a<br>b<br>");

    for (const wchar_t c : {L'\u2663', L'\u2666', L'\u2665', L'\u2660'})
        EXPECT_TRUE(IsSuitSymbol(c)) << static_cast<int>(c);
    // The outlined heart and spade are other characters than the filled ones used for suits, and
    // the letters S and H are no symbols either.
    for (const wchar_t c : {L'\u00A9', L'\u2661', L'\u2664', L'S', L'H', L' '})
        EXPECT_FALSE(IsSuitSymbol(c)) << static_cast<int>(c);
}

} // namespace

#include "settings/config.h"

namespace {

// The default constructor and LoadBuiltIn() without arguments read both languages from the
// installed settings object. The inner block ends the life of the settings object before its file
// is removed at the end.
TEST(StringTableSettings, TakesBothLanguagesFromTheSettingsObject)
{
    const wxString path = wxString::FromUTF8(::testing::TempDir()) + "stringtable_settings.conf";
    // A file left by an earlier run could bring in other values, so the test starts without one.
    wxRemoveFile(path);
    {
        CConfig config(path);
        config.Language = StringTable::LANGUAGE_DUTCH;
        config.CardLanguage = StringTable::LANGUAGE_ENGLISH;
        CConfig* old = SetConfig(&config);
        StringTable table;
        EXPECT_EQ(table.GetLanguage(), StringTable::LANGUAGE_DUTCH);
        EXPECT_EQ(table.GetCardLanguage(), StringTable::LANGUAGE_ENGLISH);
        EXPECT_EQ(table.Translate("STR_CHAIR_EAST"), "Oost");
        config.Language = StringTable::LANGUAGE_ENGLISH;
        // Changing the setting alone does not touch the map; the texts follow when the table is
        // loaded again.
        table.LoadBuiltIn();
        EXPECT_EQ(table.Translate("STR_CHAIR_EAST"), "East");
        // Has to happen inside the block, while config still exists, so that the global never
        // keeps a dangling pointer.
        SetConfig(old);
    }
    // Without a settings object the table falls back to English.
    CConfig* old = SetConfig(nullptr);
    StringTable fallback;
    EXPECT_EQ(fallback.GetLanguage(), StringTable::LANGUAGE_ENGLISH);
    SetConfig(old);
    wxRemoveFile(path);
}

} // namespace
