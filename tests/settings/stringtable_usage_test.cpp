// Every text key the program's sources use exists in both built-in tables (apart from the keys that
// exist in one language only), and no call passes fewer arguments than its text has placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "settings/builtintexts.h"
#include "settings/stringtable.h"

namespace {

namespace fs = std::filesystem;

// Scans the program's source files for text keys and holds each one against the Dutch and English
// built-in texts. ScanSources turns the files into a flat list of Use records, UsageTable turns a
// language's key=text lines into a map, and the first test looks up each use in both maps. Where a
// use carries a count from CountArguments, that count must reach the HighestPlaceholder of both
// texts. The scan is textual, so a key put together at run time is not seen. The second test
// checks the counter by itself.
std::map<std::string, std::string> UsageTable(int language)
{
    std::map<std::string, std::string> table;
    for (const std::string& line : builtintexts::Lines(language)) {
        // The first equals sign ends the key, so A=b=c gives key A with text b=c; a line without
        // one is passed over.
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            table[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return table;
}

// Returns the largest number among the markers \1 to \5, or 0 without one: a text with \2 before
// \1 gives 2. The i + 1 bound keeps an empty text out of the loop, where size() - 1 would wrap
// around.
int HighestPlaceholder(const std::string& text)
{
    int highest = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\\' && text[i + 1] >= '1' && text[i + 1] <= '5')
            highest = std::max(highest, text[i + 1] - '0');
    return highest;
}

// Number of arguments after the key of a call whose text starts right after the key literal
// (",a, f(b, c))" gives 2); -1 when the call cannot be read.
int CountArguments(const std::string& source, size_t pos)
{
    int depth = 0;
    int count = 0;
    bool inString = false;
    bool inChar = false;
    for (size_t i = pos; i < source.size(); ++i) {
        const char c = source[i];
        if (inString || inChar) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // literal.
            if (c == '\\')
                ++i;
            else if ((inString && c == '"') || (inChar && c == '\''))
                inString = inChar = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '\'')
            inChar = true;
        else if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}') {
            // At depth 0 this bracket closes the call itself, not something nested in it.
            if (depth == 0)
                return count;
            --depth;
        } else if (c == ',' && depth == 0)
            ++count;
    }
    return -1;
}

struct Use {
    std::string file;
    std::string key;
    int arguments; // -1 for a plain use
};

std::vector<Use> ScanSources()
{
    // Literal keys given to the table, and literals of the text-key families anywhere.
    const std::regex call(R"re(\b(TranslateArgs|Translate)\s*\(\s*"([A-Za-z0-9_]+)")re");
    // A key of these families passed straight to a call matches both expressions and gives two
    // uses, one with its argument count and one with -1.
    const std::regex literal(
        R"re("((?:BUTTON|MSG|STR|DLG|DIALOG|VOTE|CAROUSEL|COMP|COMPETITION|CONTACT_CODE|PLAYAREA|TABLE_FILTER|TIMER_LABEL|TOURNAMENT|USER_ROLE|WARNING|MENU|QMENU|FMAIN|FDIALOG[A-Z]*|FTABLES?|FTOURNAMENT[A-Z]*|FIDENTITY|FCONTACTS|FCAROUSEL|FCC|FCOMPETITIONRESULT|FBOARDRESULT|FBRIDGECALCULATOR|FBIDDING|FBIDDINGBOX|FHINT|FTRICKS)_[A-Z0-9_]+)")re");
    std::vector<Use> uses;
    const fs::path root = fs::path(KESTRO_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string source = buffer.str();
        const std::string file = fs::relative(entry.path(), root).string();
        // The iterators point into source, so it has to be a named string that outlives both
        // loops.
        for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
            const size_t end = static_cast<size_t>(it->position(0) + it->length(0));
            // Plain Translate counts as 0 arguments, so a text with \1 fetched that way fails the
            // test.
            const int args = (*it)[1] == "TranslateArgs" ? CountArguments(source, end) : 0;
            uses.push_back({file, (*it)[2], args});
        }
        for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator(); ++it)
            uses.push_back({file, (*it)[1], -1});
    }
    return uses;
}

TEST(TextKeysInSources, ExistInBothLanguagesWithEnoughArguments)
{
    const std::set<std::string> oneLanguage = {"MSG_CAROUSEL_KEEP_PARTNER_EXPLANATION",
                                               "MSG_CAROUSEL_KEEP_TABLE_EXPLANATION", "MSG_CAROUSEL_STATUS5"};
    const auto dutch = UsageTable(StringTable::LANGUAGE_DUTCH);
    const auto english = UsageTable(StringTable::LANGUAGE_ENGLISH);
    const std::vector<Use> uses = ScanSources();
    // With no uses at all the loop below would pass without checking anything.
    EXPECT_FALSE(uses.empty()) << "the display formatters use table keys";
    for (const Use& use : uses) {
        const bool inDutch = dutch.count(use.key) > 0;
        const bool inEnglish = english.count(use.key) > 0;
        if (oneLanguage.count(use.key)) {
            EXPECT_TRUE(inDutch || inEnglish) << use.key << " in " << use.file;
            continue;
        }
        EXPECT_TRUE(inDutch) << use.key << " (used in " << use.file << ") has no Dutch text";
        EXPECT_TRUE(inEnglish) << use.key << " (used in " << use.file << ") has no English text";
        // at() throws for an absent key, so a use already reported above must not reach it.
        if (use.arguments < 0 || !inDutch || !inEnglish)
            continue;
        // One call serves both languages, so the more demanding text decides: \1 in one and \2 in
        // the other need 2 arguments.
        const int needed = std::max(HighestPlaceholder(dutch.at(use.key)), HighestPlaceholder(english.at(use.key)));
        EXPECT_GE(use.arguments, needed) << use.key << " in " << use.file;
    }
}

TEST(TextKeysInSources, ArgumentCounterReadsNestedCalls)
{
    // Four commas lie at depth 0; the one in f(b, c) is at depth 1 and the one in "x,)" is inside
    // a literal. The raw string needs its x delimiter because the text itself contains a bracket
    // followed by a quote.
    EXPECT_EQ(CountArguments(R"x(, a, f(b, c), "x,)", 'y'))x", 0), 4);
    EXPECT_EQ(CountArguments(")", 0), 0);
    EXPECT_EQ(CountArguments(", wxString::Format(\"%d\", n))", 0), 1);
    EXPECT_EQ(CountArguments(", a", 0), -1);
}

} // namespace
