// The built-in Dutch and English tables: their keys and counts, the texts other windows depend on
// word for word, and the placeholders.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/builtintexts.h"
#include "settings/stringtable.h"

namespace {

const char* const kDutchOnly[] = {"MSG_CAROUSEL_KEEP_PARTNER_EXPLANATION", "MSG_CAROUSEL_KEEP_TABLE_EXPLANATION"};
const char* const kEnglishOnly[] = {"MSG_CAROUSEL_STATUS5"};
// Keys whose texts are ours, in both languages: the notice that a substitute was declined for a
// tournament; the score editor's refusals of an unreadable score and of a trick count outside 0..13,
// and its notice of a correction that could not be sent; the convention-card edit dialog's notice on a
// stored card it cannot read, and its Replace choice; the restore's word that the server addresses,
// the update key and automatic log-in were kept; the notice that the settings cannot be saved.
const char* const kAddedKeys[] = {"MSG_TOURNAMENT_PARTICIPATE_NO_REPLACE", "DLG_SCOREEDIT_BAD_RESULT",
                                  "DLG_SCOREEDIT_BAD_SCORE", "DLG_SCOREEDIT_NOT_SENT", "FCC_NOT_READ",
                                  "FCC_REPLACE_CARD", "FDIALOGOPTIONS_RESTORE_KEPT", "MSG_SETTINGS_NOT_WRITABLE",
                                  "MSG_SETTINGS_SET_ASIDE", "MSG_SETTINGS_TOO_LARGE",
                                  // What became of a settings file that is not a file, or a damaged one.
                                  "MSG_SETTINGS_NOT_A_FILE_SET_ASIDE", "MSG_SETTINGS_NOT_A_FILE",
                                  "MSG_SETTINGS_DAMAGED_COPIED", "MSG_SETTINGS_DAMAGED",
                                  // The director window's notice on entries of more than two players.
                                  "MSG_TOURNAMENT_ADD_PARTICIPANT_KIND",
                                  // The notice of a server message that could not be read or handled,
                                  // in the chosen language.
                                  "MSG_RECEIVE_FAULT"};

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

std::string DataFile(const char* name)
{
    return std::string(KESTRO_SOURCE_DIR) + "/tests/settings/data/" + name;
}

// key -> raw text (escapes as stored) of one built-in table
std::map<std::string, std::string> CatalogueTable(int language)
{
    std::map<std::string, std::string> table;
    for (const std::string& line : builtintexts::Lines(language)) {
        const size_t equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << line;
        if (equals == std::string::npos)
            continue;
        const bool fresh = table.emplace(line.substr(0, equals), line.substr(equals + 1)).second;
        EXPECT_TRUE(fresh) << "key twice: " << line;
    }
    return table;
}

std::set<std::string> Placeholders(const std::string& text)
{
    std::set<std::string> found;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\\' && text[i + 1] >= '1' && text[i + 1] <= '5')
            found.insert(std::string(1, text[i + 1]));
    return found;
}

TEST(BuiltInCatalogue, HoldsExactlyTheCatalogueKeys)
{
    const std::vector<std::string> catalogue = ReadLines(DataFile("catalogue_keys.txt"));
    ASSERT_EQ(catalogue.size(), 963u);
    std::set<std::string> dutchExpected(catalogue.begin(), catalogue.end());
    std::set<std::string> englishExpected = dutchExpected;
    for (const char* key : kDutchOnly)
        englishExpected.erase(key);
    for (const char* key : kEnglishOnly)
        dutchExpected.erase(key);
    dutchExpected.insert(std::begin(kAddedKeys), std::end(kAddedKeys));
    englishExpected.insert(std::begin(kAddedKeys), std::end(kAddedKeys));

    const auto dutch = CatalogueTable(StringTable::LANGUAGE_DUTCH);
    const auto english = CatalogueTable(StringTable::LANGUAGE_ENGLISH);
    // 962 and 961 lines, plus the keys of our own added to both.
    EXPECT_EQ(builtintexts::Lines(StringTable::LANGUAGE_DUTCH).size(), 962u + std::size(kAddedKeys));
    EXPECT_EQ(builtintexts::Lines(StringTable::LANGUAGE_ENGLISH).size(), 961u + std::size(kAddedKeys));

    std::set<std::string> dutchKeys, englishKeys;
    for (const auto& entry : dutch)
        dutchKeys.insert(entry.first);
    for (const auto& entry : english)
        englishKeys.insert(entry.first);
    EXPECT_EQ(dutchKeys, dutchExpected);
    EXPECT_EQ(englishKeys, englishExpected);
}

TEST(BuiltInCatalogue, SortedWithoutRegardToCaseAndEveryTextSet)
{
    for (int language : {StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_ENGLISH}) {
        const std::vector<std::string> lines = builtintexts::Lines(language);
        std::string previous;
        for (const std::string& line : lines) {
            const std::string key = line.substr(0, line.find('='));
            std::string lower = key;
            for (char& c : lower)
                c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
            EXPECT_LT(previous, lower) << "out of order: " << key;
            previous = lower;
            const std::string text = line.substr(key.size() + 1);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_TRUE(wxString::FromUTF8(text.c_str()).length() > 0) << "not UTF-8: " << key;
            EXPECT_EQ(text.find("%s"), std::string::npos) << key;
            EXPECT_EQ(text.find("%d"), std::string::npos) << key;
        }
    }
}

TEST(BuiltInCatalogue, PlaceholdersAreTheCatalogueOnesInBothLanguages)
{
    std::map<std::string, std::set<std::string>> expected;
    for (const std::string& line : ReadLines(DataFile("catalogue_placeholders.txt"))) {
        const size_t equals = line.find('=');
        std::set<std::string> digits;
        for (char c : line.substr(equals + 1))
            digits.insert(std::string(1, c));
        expected[line.substr(0, equals)] = digits;
    }
    ASSERT_EQ(expected.size(), 151u);
    expected["DLG_SCOREEDIT_BAD_SCORE"] = {"1"};   // the name of the box, one of our keys
    expected["MSG_SETTINGS_NOT_WRITABLE"] = {"1"}; // the settings folder, one of our keys
    expected["MSG_SETTINGS_SET_ASIDE"] = {"1"};    // the file's new name, one of our keys
    expected["MSG_SETTINGS_TOO_LARGE"] = {"1"};    // the settings file, one of our keys
    for (const char* key : {"MSG_SETTINGS_NOT_A_FILE_SET_ASIDE", "MSG_SETTINGS_NOT_A_FILE",
                            "MSG_SETTINGS_DAMAGED_COPIED", "MSG_SETTINGS_DAMAGED"})
        expected[key] = {"1"}; // the file or its new name, our keys
    for (int language : {StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_ENGLISH}) {
        for (const auto& entry : CatalogueTable(language)) {
            const auto wanted = expected.find(entry.first);
            const std::set<std::string> none;
            EXPECT_EQ(Placeholders(entry.second), wanted == expected.end() ? none : wanted->second)
                << entry.first << " in language " << language;
        }
    }
}

TEST(BuiltInCatalogue, DutchKeepsTheOrderOfTheEnglishPlaceholders)
{
    const auto dutch = CatalogueTable(StringTable::LANGUAGE_DUTCH);
    for (const auto& entry : CatalogueTable(StringTable::LANGUAGE_ENGLISH)) {
        const auto other = dutch.find(entry.first);
        if (other == dutch.end())
            continue;
        auto order = [](const std::string& text) {
            std::string seen;
            for (size_t i = 0; i + 1 < text.size(); ++i)
                if (text[i] == '\\' && text[i + 1] >= '1' && text[i + 1] <= '5' &&
                    seen.find(text[i + 1]) == std::string::npos)
                    seen += text[i + 1];
            return seen;
        };
        EXPECT_EQ(order(entry.second), order(other->second)) << entry.first;
    }
}

TEST(BuiltInCatalogue, CaptionsHaveMnemonicsInBothLanguagesOrInNeither)
{
    const auto dutch = CatalogueTable(StringTable::LANGUAGE_DUTCH);
    for (const auto& entry : CatalogueTable(StringTable::LANGUAGE_ENGLISH)) {
        const auto other = dutch.find(entry.first);
        if (other != dutch.end()) {
            EXPECT_EQ(entry.second.find('&') != std::string::npos, other->second.find('&') != std::string::npos)
                << entry.first;
        }
    }
}

struct Quoted {
    const char* key;
    const char* english;
    const char* dutch; // null: not fixed for Dutch
};

// Texts other windows and tests rely on word for word, quirks included.
// clang-format off
const Quoted kQuoted[] = {
    {"AKQJT98765432", "AKQJT98765432", "AHVBT98765432"},
    {"FCONTACTS_CODE", "C = Code", "C = Code"},
    {"FMAIN_MENU_HELP_FAQ", "Frequently Asked &Questions", "&Vraag && Antwoord"},
    {"MSG_DIALOG_OPTIONS_LANGUAGE_CHANGE", "To change the language the program has to be restarted.", "Voor het veranderen van de taal dient het programma opnieuw gestart te worden."},
    {"MSG_TOURNAMENT_PARTICIPATE", "\\1\n\\2\n\\3\n\\4", "\\1\n\\2\n\\3\n\\4"},
    {"FCOMPETITIONRESULT_HELP_URL", "\\1competitie.php", "\\1competitie.php"},
    {"FDIALOGOPTIONS_SIZE_REGULAR", "Normaal", "Normaal"},
    {"STR_SECOND", "Seconds", "Seconde"},
    {"CAROUSEL_IN_PLAY", "De Pellquist round is in play.", "De Pellquist ronde is bezig."},
    {"MSG_CAROUSEL_REGISTRATION_BAN", " You need to wait for \\1 before you can participate in Pellquist.", nullptr},
    {"USER_ROLE_TOURNAMENT_DIRECTOR_POSTFIX", " [TD]", " [WL]"},
    {"USER_ROLE_TEACHER_POSTFIX", " [TE]", " [DO]"},
    {"USER_ROLE_COMMENTATOR_POSTFIX", " [VG]", " [VG]"},
    {"BUTTON_OK", "&OK", "&OK"},
    {"BUTTON_CANCEL", "&Cancel", "&Annuleren"},
    {"STR_FREE", "Free", "Vrij"},
    {"CONTACT_CODE_101", "X - Don't seat", "X - Niet Indelen"},
    {"DLG_TOO_MANY_CC", "You already have \\1 convention cards at your disposel. You cannot copy or create any " "more.\n\nPlease select a different convention card to edit, or delete some.", nullptr},
    {"MSG_BOARD_ALREADY_PLAYED_3RD", "\\1 has requested to become a player at this table, but already played the board that's " "currently in progress. Finish or skipthis board to allow \\1 to join the game.", nullptr},
    {"MSG_LOGIN_EXPIRED_ACCOUNT", "You membership has expired. Go to \\1 to renew your membership.", nullptr},
    {"STR_SCORING_FULL", "\\1 Scoring", "\\1telling"},
    {"BUTTON_REGISTER_WITH_PARTNER", "Register\n&with partner", "&Inschrijven\nmet partner"},
};
// clang-format on

TEST(BuiltInCatalogue, QuotedTextsAreExact)
{
    StringTable english(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    StringTable dutch(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH);
    for (const Quoted& q : kQuoted) {
        EXPECT_EQ(english.Translate(q.key), wxString::FromUTF8(q.english)) << q.key;
        if (q.dutch) {
            EXPECT_EQ(dutch.Translate(q.key), wxString::FromUTF8(q.dutch)) << q.key;
        }
    }
    EXPECT_TRUE(dutch.Translate("DLG_CC_COPY_TO_OWN").Contains("'\\1'"));
    EXPECT_EQ(dutch.Translate(kAddedKeys[0]).Find('\\'), wxNOT_FOUND);
}

} // namespace
