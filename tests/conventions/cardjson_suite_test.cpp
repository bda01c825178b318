// The card reader against the public JSON conformance files, and the limits it keeps on hostile
// documents: numbers, characters, warnings, large objects, deep nesting and the memory a read takes.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <new>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "conventions/carddocument.h"
#include "conventions/cardjson.h"

// The allocations of the test program are counted, so that a read can be measured by the memory it
// holds at most and by the number of blocks it takes.
namespace {
std::atomic<long long> g_allocatedBytes{0};
std::atomic<long long> g_peakBytes{0};
std::atomic<long long> g_allocations{0};

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    ++g_allocations;
    const long long now = g_allocatedBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peakBytes.load();
    while (now > peak && !g_peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Release(void* p)
{
    if (!p)
        return;
    g_allocatedBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}

namespace {

std::string ReadBytes(const wxString& path)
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
    for (const wxString& path : files) {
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
    for (const auto& listed : kToleratedRefusals)
        EXPECT_TRUE(acceptedRefusals.count(listed.first))
            << listed.first << " (" << listed.second << ") is refused now";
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
    for (const auto& c : cases) {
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
    EXPECT_EQ(value.MemberName(7), "m7");
    EXPECT_EQ(value.MemberAt(7).AsString(), "again");
    EXPECT_TRUE(value.HasMember("m0"));
    EXPECT_FALSE(value.HasMember("m20000"));
    // A copy finds its members as the original does.
    JsonValue copy = value;
    EXPECT_EQ(copy["m123"].AsInt(), 123);
    copy.Set("m123", JsonValue("changed"));
    EXPECT_EQ(copy["m123"].AsString(), "changed");
    EXPECT_EQ(value["m123"].AsInt(), 123);
}

TEST(CardJsonSuite, RepeatedNamesKeepTheirFirstPlaceAndTheirLastValue)
{
    // Objects small enough to be searched in order, and larger ones with a table of their names.
    wxString many = "{";
    wxString manyWritten = "{";
    for (int i = 0; i < 20; ++i) {
        many << "\"m" << i << "\":" << i << ",";
        manyWritten << "\"m" << i << "\":" << (i == 3 ? wxString("\"y\"") : wxString::Format("%d", i)) << ",";
    }
    const struct {
        wxString read;
        wxString written;
    } cases[] = {
        {"{\"a\":1,\"b\":2,\"a\":3,\"a\":4}", "{\"a\":4,\"b\":2}"},
        {"{\"\":1,\"a\":2,\"\":3}", "{\"\":3,\"a\":2}"},
        {"{\"ab\":1,\"a\":2,\"abc\":3,\"a\":{\"a\":5,\"a\":6}}", "{\"ab\":1,\"a\":{\"a\":6},\"abc\":3}"},
        {many + "\"m3\":\"x\",\"\":1,\"m3\":\"y\",\"\":2,\"m19\":19}", manyWritten + "\"\":2}"},
        {many + "\"m0\":0,\"m1\":1}", many.Left(many.length() - 1) + "}"},
    };
    for (const auto& c : cases) {
        JsonValue value;
        ASSERT_EQ(ReadJson(c.read, value), 0) << c.read;
        EXPECT_EQ(WriteJson(value), c.written) << c.read;
        // Every member is found by its name, and a name that is not there is not.
        for (size_t i = 0; i < value.Size(); ++i)
            EXPECT_EQ(&value[value.MemberName(i)], &value.MemberAt(i)) << c.read << " " << value.MemberName(i);
        EXPECT_FALSE(value.HasMember("m20")) << c.read;
        EXPECT_FALSE(value.HasMember("b ")) << c.read;
    }
}

TEST(CardJsonSuite, AReadDocumentStaysWholeWhenCopiedChangedMovedOrDropped)
{
    const wxString text = "{\"name\":\"Sam\",\"opening\":[{\"bid\":\"1NT\",\"_\":\"15-17\"},[1,[2,[\"3\"]]]],\"x\":{}}";

    // A copy of the document and a value copied out of it outlive it.
    JsonValue document;
    ASSERT_EQ(ReadJson(text, document), 0);
    JsonValue copy = document;
    JsonValue row = document["opening"].ItemAt(0);
    JsonValue chain;
    chain = document["opening"].ItemAt(1);
    document = JsonValue();
    EXPECT_EQ(WriteJson(copy), text);
    EXPECT_EQ(row["bid"].AsString(), "1NT");
    EXPECT_EQ(WriteJson(chain), "[1,[2,[\"3\"]]]");

    // A change to the document keeps what it had.
    ASSERT_EQ(ReadJson(text, document), 0);
    document.Set("name", JsonValue("Kim"));
    document.Set("added", JsonValue(1));
    EXPECT_EQ(
        WriteJson(document),
        "{\"name\":\"Kim\",\"opening\":[{\"bid\":\"1NT\",\"_\":\"15-17\"},[1,[2,[\"3\"]]]],\"x\":{},\"added\":1}");
    JsonValue list;
    ASSERT_EQ(ReadJson("[1,\"two\"]", list), 0);
    list.Append(JsonValue(3));
    EXPECT_EQ(WriteJson(list), "[1,\"two\",3]");

    // A document moved into another value goes with it, and can be copied from there.
    JsonValue holder = JsonValue::MakeArray();
    JsonValue inner;
    ASSERT_EQ(ReadJson(text, inner), 0);
    holder.Append(std::move(inner));
    holder.Append(holder.ItemAt(0));
    JsonValue outer = JsonValue::MakeObject();
    ASSERT_EQ(ReadJson(text, inner), 0);
    outer.Set("card", std::move(inner));
    EXPECT_EQ(WriteJson(holder), "[" + text + "," + text + "]");
    EXPECT_EQ(outer["card"]["opening"].ItemAt(0)["_"].AsString(), "15-17");

    // A document read over another one replaces it, also when the reading fails half-way (the
    // element that failed reads as null).
    ASSERT_EQ(ReadJson("[\"a\", [1, 2], {\"k\": \"v\"} ,,]", document), 1);
    EXPECT_EQ(WriteJson(document), "[\"a\",[1,2],{\"k\":\"v\"},null]");
}

TEST(CardJsonSuite, NumbersAreWrittenInTheirShortestExactForm)
{
    const struct {
        const char* read;
        const char* written;
    } cases[] = {
        {"[1e-11]", "[1e-11]"},
        {"[0.1, 1.5, -2.25]", "[0.1,1.5,-2.25]"},
        {"[2.0, 2e0, -0.0]", "[2.0,2.0,-0.0]"},
        {"[12, -0, 0]", "[12,0,0]"},
        {"[1e20, 1.5e300, 5e-324]", "[1e+20,1.5e+300,5e-324]"},
        {"[123456789.123456789]", "[123456789.12345679]"},
        {"[0.30000000000000004]", "[0.30000000000000004]"},
        {"[9223372036854775807, -9223372036854775808]", "[9223372036854775807,-9223372036854775808]"},
        {"[9223372036854775808]", "[9223372036854775808.0]"},
        // Beyond a double: an infinity with its sign, or zero with its sign.
        {"[1e400, -1e400, 1e-400, -1e-400]", "[1e999,-1e999,0.0,-0.0]"},
        {"[1.8e308, -17976931348623159e292, 2e-324]", "[1e999,-1e999,0.0]"},
        {"[1e99999999999999999999, -0.000001e99999999999999999999]", "[1e999,-1e999]"},
    };
    for (const auto& c : cases) {
        JsonValue value;
        ASSERT_EQ(ReadJson(c.read, value), 0) << c.read;
        EXPECT_EQ(WriteJson(value), c.written) << c.read;
        JsonValue again;
        ASSERT_EQ(ReadJson(WriteJson(value), again), 0) << c.read;
        EXPECT_EQ(WriteJson(again), c.written) << c.read;
    }
    JsonValue huge;
    ASSERT_EQ(ReadJson("{\"up\": 1e400, \"down\": -1e400}", huge), 0);
    EXPECT_EQ(huge["up"].AsString(), "1e999");
    EXPECT_EQ(huge["up"].AsDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(huge["down"].AsDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(huge["up"].AsInt(), std::numeric_limits<long long>::max());
    EXPECT_EQ(huge["down"].AsInt(), std::numeric_limits<long long>::min());
    JsonValue small;
    ASSERT_EQ(ReadJson("{\"v\": 1e-11}", small), 0);
    EXPECT_EQ(small["v"].AsString(), "1e-11");
    EXPECT_EQ(small["v"].GetType(), JsonValue::Double);

    // Any finite double written and read again is the same double, and an integer stays one.
    std::mt19937_64 random(29);
    JsonValue numbers = JsonValue::MakeArray();
    std::vector<double> doubles;
    while (doubles.size() < 2000) {
        const std::uint64_t bits = random();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) {
            doubles.push_back(d);
            numbers.Append(JsonValue(d));
        }
    }
    numbers.Append(JsonValue(static_cast<long long>(random())));
    JsonValue again;
    ASSERT_EQ(ReadJson(WriteJson(numbers), again), 0);
    ASSERT_EQ(again.Size(), doubles.size() + 1);
    for (size_t i = 0; i < doubles.size(); ++i) {
        ASSERT_EQ(again.ItemAt(i).GetType(), JsonValue::Double) << WriteJson(numbers.ItemAt(i));
        const double back = again.ItemAt(i).AsDouble();
        EXPECT_EQ(std::memcmp(&back, &doubles[i], sizeof back), 0) << WriteJson(numbers.ItemAt(i));
    }
    EXPECT_EQ(again.ItemAt(doubles.size()).GetType(), JsonValue::Int);
    EXPECT_EQ(again.ItemAt(doubles.size()).AsInt(), numbers.ItemAt(doubles.size()).AsInt());
}

TEST(CardJsonSuite, CharactersBeyondUnicodeAreRefusedAndLoneSurrogatesReplaced)
{
    // The text comes from UTF-8 bytes that the toolkit decodes: it lets through four-byte forms
    // beyond U+10FFFF and three-byte forms of surrogates.
    const struct {
        std::string bytes;
        int errors;
        const wchar_t* text; // of the one string in the document when it reads
    } cases[] = {
        {"[\"\xF4\x90\x80\x80\"]", 1, nullptr},  {"{\"\xF4\x90\x80\x80\": 1}", 1, nullptr},
        {"[\"a\xF7\xBF\xBF\xBF\"]", 1, nullptr}, {"[\"\xF4\x8F\xBF\xBF\"]", 0, L"\U0010FFFF"},
        {"[\"\xED\xA0\x80x\"]", 0, L"\uFFFDx"},  {"[\"\\ud800x\"]", 0, L"\uFFFDx"},
        {"[\"\xED\xB0\x80\"]", 0, L"\uFFFD"},    {"[\"\\ud83d\\ude00\"]", 0, L"\U0001F600"},
    };
    for (const auto& c : cases) {
        const wxString text = wxString::FromUTF8(c.bytes.data(), c.bytes.size());
        if (text.empty())
            continue; // this toolkit refuses the bytes itself
        JsonValue value;
        JsonReadReport report;
        EXPECT_EQ(ReadJson(text, value, &report), c.errors) << c.bytes;
        if (c.errors == 0) {
            EXPECT_EQ(value.ItemAt(0).AsString(), wxString(c.text)) << c.bytes;
            EXPECT_GT(Utf8Length(WriteJson(value)), 0u) << c.bytes;
        }
    }
    // The size of a text is never 0 because one character has no UTF-8 form.
    wxString beyond = "{}";
    beyond += wxUniChar(0x110000);
    EXPECT_GE(Utf8Length(beyond), 3u);
    EXPECT_GE(Utf8Length(wxString('a', MaxCardDocumentBytes) + beyond), MaxCardDocumentBytes + 3);
}

// Peak memory and the number of allocations of one read.
struct ReadCost {
    double peakPerByte = 0;
    long long allocations = 0;
};

ReadCost MeasureRead(const wxString& text)
{
    const size_t bytes = text.utf8_str().length();
    JsonValue value;
    const long long before = g_allocatedBytes.load();
    g_peakBytes = before;
    const long long allocationsBefore = g_allocations.load();
    EXPECT_EQ(ReadJson(text, value), 0) << text.Left(60);
    ReadCost cost;
    cost.peakPerByte = static_cast<double>(g_peakBytes.load() - before) / static_cast<double>(bytes);
    cost.allocations = g_allocations.load() - allocationsBefore;
    return cost;
}

wxString Repeated(const wxString& open, const wxString& item, const wxString& close, size_t bytes)
{
    wxString text = open;
    while (text.length() < bytes)
        text << item << ",";
    text.RemoveLast();
    return text + close;
}

wxString Nested(int levels, const wxString& inner)
{
    wxString text;
    for (int i = 0; i < levels; ++i)
        text += "{\"a\":";
    return text + inner + wxString('}', static_cast<size_t>(levels));
}

TEST(CardJsonSuite, AReadHoldsAtMostASmallMultipleOfItsInput)
{
    const size_t bytes = 200000;
    const wxString rows = Repeated("[", "{\"bid\":\"1NT\",\"_\":\"15-17\"}", "]", bytes);
    wxString members = "{";
    for (int i = 0; members.length() < bytes; ++i)
        members << "\"" << i << "\":" << i % 10 << ",";
    members.RemoveLast();
    members += "}";
    const struct {
        const char* shape;
        wxString text;
    } cases[] = {
        {"numbers", Repeated("[", "0", "]", bytes)},
        {"strings", Repeated("[", "\"\"", "]", bytes)},
        {"empty arrays", Repeated("[", "[]", "]", bytes)},
        {"rows", rows},
        {"members", members},
        {"rows under 198 levels", Nested(198, rows)},
        {"deep chains", Repeated("[", wxString('[', 199) + wxString(']', 199), "]", bytes)},
    };
    // The most is taken by one value of 16 bytes for every 2 bytes of text ("0,"), with the room
    // of the list it waits in while its array is read; the text itself takes 4 bytes a character.
    // A read takes a few large blocks, not one per value: these documents hold up to 100,000 values.
    for (const auto& c : cases) {
        const ReadCost cost = MeasureRead(c.text);
        EXPECT_LT(cost.peakPerByte, 20) << c.shape;
        EXPECT_LT(cost.allocations, 100) << c.shape;
    }
    // Room is taken for what the document holds, not for the length of its text.
    EXPECT_LT(MeasureRead("[1] /*" + wxString('x', bytes) + "*/").peakPerByte, 0.5);
}

TEST(CardJsonSuite, NestedValuesAreMovedNotCopiedPerLevel)
{
    // The same rows read flat and under the deepest nesting allowed take nearly the same number of
    // allocations: only the levels themselves add some.
    const wxString rows = Repeated("[", "{\"bid\":\"1NT\",\"_\":\"15-17 points\"}", "]", 20000);
    const long long flat = MeasureRead(rows).allocations;
    const long long deep = MeasureRead(Nested(198, rows)).allocations;
    EXPECT_LE(deep, flat + 198 * 4);
}

} // namespace
