// The card reader against the public JSON conformance files, and the limits it keeps on hostile
// documents: numbers, control characters, warnings and large objects.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "conventions/cardjson.h"

namespace {

std::string ReadBytes(const wxString &path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The refusal files that the reader accepts on purpose, each with the tolerance that admits it.
const std::map<std::string, std::string> kToleratedRefusals = {
    {"n_object_trailing_comment.json", "comments"},
    {"n_object_trailing_comment_slash_open.json", "comments"},
    {"n_structure_object_with_comment.json", "comments"},
    {"n_array_incomplete.json", "closing brackets missing at the end"},
    {"n_array_unclosed.json", "closing brackets missing at the end"},
    {"n_array_unclosed_with_new_lines.json", "closing brackets missing at the end"},
    {"n_array_unclosed_with_object_inside.json", "closing brackets missing at the end"},
    {"n_structure_lone-open-bracket.json", "closing brackets missing at the end"},
    {"n_structure_open_array_open_object.json", "closing brackets missing at the end"},
    {"n_structure_open_array_string.json", "closing brackets missing at the end"},
    {"n_structure_open_object.json", "closing brackets missing at the end"},
    {"n_structure_unclosed_array.json", "closing brackets missing at the end"},
    {"n_structure_unclosed_object.json", "closing brackets missing at the end"},
    {"n_structure_capitalized_True.json", "literals in any letter case"},
};

TEST(CardJsonSuite, ConformanceFilesAreAcceptedAndRefusedAsTheToleranceAllows)
{
    const wxString folder = wxString(KESTRO_TEST_DATA_DIR) + "/json-parsing";
    wxArrayString files;
    ASSERT_GT(wxDir::GetAllFiles(folder, &files, "*.json", wxDIR_FILES), 300u);
    std::map<std::string, std::string> acceptedRefusals;
    int accepted = 0;
    int refused = 0;
    for (const wxString &path : files) {
        const std::string name = wxFileName(path).GetFullName().ToStdString();
        const std::string bytes = ReadBytes(path);
        // Documents come off the wire as UTF-8 text; bytes that are not UTF-8 give no text at all.
        const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        JsonValue value;
        JsonReadReport report;
        const int errors = ReadJson(text, value, &report);
        EXPECT_LE(report.warnings.size(), 101u) << name;
        if (name[0] == 'y') {
            // A document is an object or an array: a bare value at the top is not a card.
            const size_t first = bytes.find_first_not_of(" \t\r\n");
            const bool container = first != std::string::npos && (bytes[first] == '{' || bytes[first] == '[');
            if (container) {
                EXPECT_EQ(errors, 0) << name << ": " << (report.errors.empty() ? "" : report.errors[0]);
                ++accepted;
            } else {
                EXPECT_GT(errors, 0) << name;
            }
        } else if (name[0] == 'n') {
            if (errors == 0) {
                acceptedRefusals[name] = "";
                EXPECT_TRUE(kToleratedRefusals.count(name)) << name << " accepted: " << bytes.substr(0, 80);
                EXPECT_FALSE(report.warnings.empty()) << name << " accepted without a warning";
            } else {
                ++refused;
            }
        }
    }
    // Every listed file is still accepted; a list entry that no longer applies is an error too.
    for (const auto &listed : kToleratedRefusals)
        EXPECT_TRUE(acceptedRefusals.count(listed.first)) << listed.first << " (" << listed.second << ") is refused now";
    EXPECT_GT(accepted, 80);
    EXPECT_GT(refused, 150);
}

TEST(CardJsonSuite, NumbersWithLeadingZerosAndRawControlCharactersAreRefused)
{
    const struct {
        std::string text;
        int errors;
    } cases[] = {
        {"{\"a\": 0}", 0},
        {"{\"a\": -0}", 0},
        {"{\"a\": 0.5}", 0},
        {"{\"a\": 10}", 0},
        {"{\"a\": 012}", 1},
        {"{\"a\": -012}", 1},
        {"{\"a\": 00}", 1},
        {"{\"a\": \"tab\\tescaped\"}", 0},
        {std::string("{\"a\": \"raw\ttab\"}"), 1},
        {std::string("{\"a\": \"raw nul\0\"}", 16), 1},
        {std::string("{\"a\": \"line\nfeed\"}"), 1},
        {std::string("{\"a\x01\": 1}"), 1},
    };
    for (const auto &c : cases) {
        JsonValue value;
        JsonReadReport report;
        EXPECT_EQ(ReadJson(wxString::FromUTF8(c.text.data(), c.text.size()), value, &report), c.errors) << c.text;
    }
}

TEST(CardJsonSuite, WarningsAreCappedAndLinesCountedRight)
{
    wxString text = "{\n";
    for (int i = 0; i < 5000; ++i)
        text += wxString::Format("\"k%d\": TRUE,\n", i);
    text += "\"last\": 1\n}";
    JsonValue value;
    JsonReadReport report;
    EXPECT_EQ(ReadJson(text, value, &report), 0);
    ASSERT_EQ(report.warnings.size(), 101u);
    EXPECT_EQ(report.warnings[0], "Warning: line 2, literal not in lower case");
    EXPECT_EQ(report.warnings[99], "Warning: line 101, literal not in lower case");
    EXPECT_EQ(report.warnings[100], "Warning: line 102, more warnings left out");
    EXPECT_EQ(value.Size(), 5001u);

    // Errors still name their line after many warnings.
    JsonReadReport broken;
    EXPECT_EQ(ReadJson(text.Left(text.length() - 3) + ",,}", value, &broken), 1);
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_EQ(broken.errors[0], "Error: line 5002, unexpected character");
}

TEST(CardJsonSuite, MembersAreFoundByNameInLargeObjectsAndALaterOneWins)
{
    wxString text = "{";
    for (int i = 0; i < 20000; ++i)
        text += wxString::Format("\"m%d\": %d,", i, i);
    text += "\"m7\": \"again\"}";
    JsonValue value;
    ASSERT_EQ(ReadJson(text, value), 0);
    EXPECT_EQ(value.Size(), 20000u);
    EXPECT_EQ(value["m19999"].AsInt(), 19999);
    EXPECT_EQ(value["m7"].AsString(), "again");
    EXPECT_EQ(value.Members()[7].first, "m7");
    EXPECT_TRUE(value.HasMember("m0"));
    EXPECT_FALSE(value.HasMember("m20000"));
    // A copy finds its members as the original does.
    JsonValue copy = value;
    EXPECT_EQ(copy["m123"].AsInt(), 123);
    copy.Set("m123", JsonValue("changed"));
    EXPECT_EQ(copy["m123"].AsString(), "changed");
    EXPECT_EQ(value["m123"].AsInt(), 123);
}

} // namespace
