/*
 * Reads tolerant JSON text into JsonValue trees, gives access to them and writes them back.
 * ReadJson runs one JsonReader over the text, which builds the blocks in a Store and hands that
 * store to the caller's value as its root. A value made by the program has heap blocks of its own
 * instead; the flags tell the two kinds apart, and Body() leads from a root to the value inside
 * its store. Append and Set first Detach a read value, which copies it whole out of its store, so
 * that stored blocks stay as they were read. JsonWriter takes either kind.
 */
#include "conventions/cardjson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <string_view>
#include <type_traits>
#include <vector>

// The reader walks the toolkit's own characters in place.
static_assert(std::is_same<wxStringCharType, wchar_t>::value && sizeof(wchar_t) == 4,
              "the reader expects strings of UTF-32 characters");

// A string's UTF-8 bytes, after the length in the same block.
struct JsonValue::Text {
    // The bytes have no closing zero, so this length is the only mark of their end.
    size_t length;

    std::string_view View() const { return {reinterpret_cast<const char*>(this + 1), length}; }
    static std::string_view ViewOf(const Text* text) { return text ? text->View() : std::string_view(); }

    // Null stands for the empty text, here and in Store::MakeText, so readers go through ViewOf or
    // test the pointer first. A block made here has to end in Free; one made by a store must not,
    // as it is part of a chunk.
    static Text* Make(std::string_view bytes)
    {
        if (bytes.empty())
            return nullptr;
        Text* text = new (::operator new(sizeof(Text) + bytes.size())) Text{bytes.size()};
        std::memcpy(text + 1, bytes.data(), bytes.size());
        return text;
    }
    static void Free(Text* text) { ::operator delete(text); }
};

// An array's elements, after their number and the room in the same block (a head of 8 bytes, so
// that an array of one element fits in 24 bytes: a chain of nested arrays takes little room).
struct JsonValue::Items {
    std::uint32_t size;
    // Only the first size places hold living values. Free destroys just those, and Append builds
    // the next one at Begin() + size.
    std::uint32_t capacity;

    JsonValue* Begin() { return reinterpret_cast<JsonValue*>(this + 1); }
    const JsonValue* Begin() const { return reinterpret_cast<const JsonValue*>(this + 1); }

    static constexpr size_t kMaxSize = std::numeric_limits<std::uint32_t>::max();

    // Gives room for capacity elements but holds none yet: the caller builds each one in place and
    // then raises size. The limit keeps both numbers within their 32 bits.
    static Items* Make(size_t capacity)
    {
        static_assert(sizeof(Items) % alignof(JsonValue) == 0, "the elements follow the head");
        if (capacity > kMaxSize)
            throw std::bad_alloc();
        return new (::operator new(sizeof(Items) + capacity * sizeof(JsonValue)))
            Items{0, static_cast<std::uint32_t>(capacity)};
    }
    static void Free(Items* items) noexcept
    {
        if (!items)
            return;
        for (size_t i = 0; i < items->size; ++i)
            items->Begin()[i].~JsonValue();
        ::operator delete(items);
    }
};

static_assert(sizeof(JsonValue) == 16, "a value is a type and one word");

// Objects of up to this many members are searched in order.
constexpr size_t kLinearMembers = 8;

// An object's members. Small objects are searched in order; larger ones keep an index by name,
// so that no choice of names makes a lookup slow.
struct JsonValue::Members {
    static constexpr size_t kLinear = kLinearMembers;

    std::vector<std::pair<std::string, JsonValue>> list; // in the order they were first set
    std::vector<size_t> byName;                          // places in list sorted by name; empty while the list is small

    // Builds the index from nothing: the places 0, 1, 2 and so on are put in the order of the
    // names they stand for. The names b, a, c give 1, 0, 2. The list keeps its own order, which is
    // the one members are written in.
    void SortByName()
    {
        byName.resize(list.size());
        std::iota(byName.begin(), byName.end(), size_t(0));
        // The names are all different.
        std::sort(byName.begin(), byName.end(), [this](size_t a, size_t b) { return list[a].first < list[b].first; });
    }

    // The first index entry whose name is not less than the given one: where the name stands, or
    // where it has to go to keep the order. Set uses the second meaning for a name that is in list
    // but not yet in byName.
    std::vector<size_t>::iterator LowerBound(std::string_view name)
    {
        return std::lower_bound(byName.begin(), byName.end(), name, [this](size_t place, std::string_view n) {
            return std::string_view(list[place].first) < n;
        });
    }

    // The place of a name in the list, or the list's size.
    size_t Place(std::string_view name)
    {
        // Without an index the names are compared one by one. An index that exists has to cover
        // the whole list, as a member left out of it would not be found.
        if (byName.empty()) {
            size_t i = 0;
            while (i < list.size() && list[i].first != name)
                ++i;
            return i;
        }
        const auto it = LowerBound(name);
        return it != byName.end() && list[*it].first == name ? *it : list.size();
    }
};

// The blocks of a read document, cut from a few large chunks in turn. A chunk is a quarter of the
// text (within bounds), so that an ordinary document takes a handful and little room is left
// unused at the end. A block larger than half a chunk gets a chunk of its own. Nothing in the
// store owns anything outside it, so that dropping it frees the chunks only.
struct JsonValue::Store {
    // The size stays between 256 bytes and 1 MiB: a text of 15360 characters gives chunks of 3840
    // bytes, one of 400 characters gives the minimum. No chunk is taken until the first block is
    // asked for.
    explicit Store(size_t textLength) : chunk_(std::clamp(textLength / 4, kMinChunk, kMaxChunk)) {}
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // No destructor runs for the values in the chunks, so a value with a heap block of its own
    // must not be put into a store: that block would be lost.
    ~Store()
    {
        while (chunks_) {
            Chunk* next = chunks_->next;
            ::operator delete(chunks_);
            chunks_ = next;
        }
    }

    // Still true after reading [] or {}, which need no block. Read then moves the value out and
    // lets the store go.
    bool Empty() const { return chunks_ == nullptr; }

    void* Allocate(size_t bytes)
    {
        // Rounded up to a multiple of the alignment, so that next_ suits whatever block comes
        // next: with an alignment of 8, 13 bytes take 16. Before the first chunk next_ and end_
        // are both null, which leaves no room and leads to Grow.
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        if (static_cast<size_t>(end_ - next_) < bytes)
            return Grow(bytes);
        void* block = next_;
        next_ += bytes;
        return block;
    }

    Text* MakeText(std::string_view bytes)
    {
        if (bytes.empty())
            return nullptr;
        Text* text = new (Allocate(sizeof(Text) + bytes.size())) Text{bytes.size()};
        std::memcpy(text + 1, bytes.data(), bytes.size());
        return text;
    }

    // A block of exactly the given values, moved in; null for none.
    Items* MakeItems(JsonValue* values, size_t count)
    {
        if (count == 0)
            return nullptr;
        if (count > Items::kMaxSize)
            throw std::bad_alloc();
        // Size and capacity are both count: a stored array is exactly full and does not grow,
        // since Append copies it out of the store first.
        Items* items = new (Allocate(sizeof(Items) + count * sizeof(JsonValue)))
            Items{static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(count)};
        for (size_t i = 0; i < count; ++i)
            new (items->Begin() + i) JsonValue(std::move(values[i]));
        return items;
    }

    // The document's outermost value. The caller's value cannot hold it itself, because its one
    // word is taken by the pointer to this store; Body() follows that pointer. The stored flag of
    // this value keeps Clear from freeing a block that lies in a chunk.
    JsonValue root;

private:
    struct Chunk {
        Chunk* next;
    };
    static constexpr size_t kAlign = alignof(JsonValue);
    static constexpr size_t kMinChunk = 256;
    static constexpr size_t kMaxChunk = size_t(1) << 20;
    static_assert(sizeof(Chunk) % kAlign == 0, "blocks follow the chunk's head");

    char* NewChunk(size_t bytes)
    {
        auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + bytes));
        chunk->next = chunks_;
        chunks_ = chunk;
        return reinterpret_cast<char*>(chunk + 1);
    }

    // A block over half a chunk goes apart while next_ and end_ stay, so that the room left in the
    // current chunk is still used. Otherwise a fresh chunk replaces the current one, and the rest
    // given up is less than half a chunk, as the block did not fit there. With chunks of 256
    // bytes, a block of 136 goes apart and one of 128 opens a new chunk.
    void* Grow(size_t bytes)
    {
        if (bytes > chunk_ / 2)
            return NewChunk(bytes);
        next_ = NewChunk(chunk_);
        end_ = next_ + chunk_;
        void* block = next_;
        next_ += bytes;
        return block;
    }

    size_t chunk_;
    Chunk* chunks_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// The hash of a member name, keyed with a secret drawn once per run (SipHash-1-3), so that no
// document can choose names that fall on the same places of a table.
static std::uint64_t NameHash(std::string_view name)
{
    // Drawn at the first call and then kept, as MakeRecord and Place must get the same hash for
    // the same name. A hash means nothing in another run, so it must not be written out. Where the
    // random source throws, the clock and an address take its place.
    static const std::array<std::uint64_t, 2> key = [] {
        std::array<std::uint64_t, 2> k{};
        try {
            std::random_device random;
            for (auto& word : k)
                word = (std::uint64_t(random()) << 32) ^ random();
        } catch (...) { // no source of randomness
            const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
            k = {std::uint64_t(now) * 0x9E3779B97F4A7C15u, reinterpret_cast<std::uintptr_t>(&k)};
        }
        return k;
    }();
    std::uint64_t v0 = key[0] ^ 0x736f6d6570736575u;
    std::uint64_t v1 = key[1] ^ 0x646f72616e646f6du;
    std::uint64_t v2 = key[0] ^ 0x6c7967656e657261u;
    std::uint64_t v3 = key[1] ^ 0x7465646279746573u;
    const auto rotl = [](std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); };
    const auto round = [&] {
        v0 += v1;
        v1 = rotl(v1, 13);
        v1 ^= v0;
        v0 = rotl(v0, 32);
        v2 += v3;
        v3 = rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotl(v1, 17);
        v1 ^= v2;
        v2 = rotl(v2, 32);
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    const size_t whole = name.size() / 8 * 8;
    // Words of eight bytes are put together with the first byte lowest, whatever the byte order of
    // the machine, and each is mixed in by one round.
    for (size_t i = 0; i < whole; i += 8) {
        std::uint64_t word = 0;
        for (int k = 7; k >= 0; --k)
            word = word << 8 | bytes[i + static_cast<size_t>(k)];
        v3 ^= word;
        round();
        v0 ^= word;
    }
    // The last word holds the bytes left over, seven at most, below the low eight bits of the
    // length: "abc" gives 0x0300000000636261. A name that fills its words exactly still gets this
    // one, with nothing but the length in it.
    std::uint64_t last = std::uint64_t(name.size()) << 56;
    for (size_t k = 0; whole + k < name.size(); ++k)
        last |= std::uint64_t(bytes[whole + k]) << (8 * k);
    v3 ^= last;
    round();
    v0 ^= last;
    v2 ^= 0xff;
    round();
    round();
    round();
    return v0 ^ v1 ^ v2 ^ v3;
}

// An object of a read document, in one block of its store: the members in the order they were
// first set and, for more than a few, a table of their places by the hash of their names (open,
// with linear probing, at most half full).
struct JsonValue::Record {
    struct Entry {
        Text* name; // null for the empty name
        JsonValue value;
    };

    static constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();

    // Has to be right before Table() is used, as the table begins behind the last entry. With
    // 8-byte pointers an entry takes 24 bytes, so nine members with 18 buckets take 8 + 216 + 72 =
    // 296 bytes.
    std::uint32_t size;
    std::uint32_t buckets; // 0 without a table

    Entry* Begin() { return reinterpret_cast<Entry*>(this + 1); }
    const Entry* Begin() const { return reinterpret_cast<const Entry*>(this + 1); }
    std::uint32_t* Table() { return reinterpret_cast<std::uint32_t*>(Begin() + size); }
    const std::uint32_t* Table() const { return reinterpret_cast<const std::uint32_t*>(Begin() + size); }

    std::string_view Name(size_t place) const { return Text::ViewOf(Begin()[place].name); }

    // The first bucket of a hash in a table of the given size.
    static size_t Bucket(std::uint64_t hash, size_t buckets)
    {
        // The upper half of the hash, a number below 2^32, is scaled to the table without a
        // division: an upper half of 0x80000000 with 18 buckets gives bucket 9. The result is
        // always below buckets, and the product fits in 64 bits because MakeRecord limits the
        // count.
        return static_cast<size_t>(((hash >> 32) * buckets) >> 32);
    }

    // The place of a name, or the size.
    size_t Place(std::string_view name) const
    {
        if (buckets == 0) {
            size_t i = 0;
            while (i < size && Name(i) != name)
                ++i;
            return i;
        }
        const std::uint32_t* table = Table();
        // Goes on from the name's own bucket, round the end of the table, until the name or a free
        // bucket turns up. The search for an absent name ends because at least half of the buckets
        // are free. It has to start and step exactly as MakeRecord does when it fills the table.
        for (size_t b = Bucket(NameHash(name), buckets);; b = b + 1 == buckets ? 0 : b + 1) {
            if (table[b] == kFree)
                return size;
            if (Name(table[b]) == name)
                return table[b];
        }
    }
};

namespace {

// One shared null for lookups that find nothing, so that a chain such as document["a"]["b"] needs
// no test on the way. It is static because it is handed out by reference.
const JsonValue& NullValue()
{
    static const JsonValue null;
    return null;
}

constexpr char32_t kReplacement = 0xFFFD;

// Writes one to four bytes, each after the first carrying six bits: U+00E9 becomes C3 A9.
// Surrogates and codes above 0x10FFFF have no such form, so a caller has to replace or refuse them
// beforehand, as ToUtf8 and ParseString do.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The UTF-8 form of a text from the program; a character that has none becomes U+FFFD.
std::string ToUtf8(const wxString& s)
{
    std::string out;
    out.reserve(s.length());
    for (wxUniChar c : s) {
        char32_t code = c.GetValue();
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = kReplacement;
        AppendUtf8(out, code);
    }
    return out;
}

// The shortest text that reads back as the same number; a number with no fraction and no exponent
// gets ".0" so that it reads back as a fraction again. JSON has no infinities: a number too large
// for a double, which reads as one, is written 1e999 with its sign, which reads back as the same
// infinity; not-a-number, which no document gives, is written 0.
void AppendDouble(std::string& out, double d)
{
    if (std::isinf(d)) {
        out += d < 0 ? "-1e999" : "1e999";
        return;
    }
    if (std::isnan(d)) {
        out += '0';
        return;
    }
    // The shortest form of a double has at most 24 characters, so the conversion cannot run out of
    // room. 3 is written as 3.0, while 0.5 and 1e+30 stay as they are.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    const std::string_view written(buffer, static_cast<size_t>(result.ptr - buffer));
    out += written;
    if (written.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void AppendInteger(std::string& out, long long i)
{
    // The longest value, -9223372036854775808, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, i);
    out.append(buffer, result.ptr);
}

} // namespace

// Reads a document in one pass over the text, building each value once where it ends up: in the
// document's store.
class JsonReader
{
public:
    // The text is read in place and the report is written through its pointer, so both must
    // outlive the reader. The report may be null. A reader serves one Read, which may give its
    // store away.
    JsonReader(const wxString& text, JsonReadReport* report, int maxErrors)
        : text_(text.wx_str()), size_(text.length()), store_(std::make_unique<JsonValue::Store>(size_)),
          report_(report), maxErrors_(maxErrors)
    {
    }

    // Returns the number of errors. Only an object or an array passes as a document, which is why
    // AsString, AsInt and AsDouble can take a string, a truth value or a number from their own
    // word without going through Body(). On the two early returns value is left alone; ReadJson
    // has made it null before.
    int Read(JsonValue& value)
    {
        SkipSpace();
        if (AtEnd()) {
            Error("the document is empty");
            return errors_;
        }
        if (Peek() != L'{' && Peek() != L'[') {
            Error("the document is not an object or an array");
            return errors_;
        }
        JsonValue read;
        if (ParseValue(read, 0) && SkipSpace() && !AtEnd())
            Error("text after the end of the document");
        // Also after an error, so that what was read stays readable.
        if (store_->Empty()) {
            value = std::move(read);
        } else {
            value.Clear();
            // The type is taken before the move, which leaves read null. With it, a test of the
            // root's type needs no look into the store. After release() the caller's value owns
            // the store, and Clear deletes it on seeing kRoot.
            value.type_ = read.type_;
            store_->root = std::move(read);
            value.flags_ = JsonValue::kRoot;
            value.u_.store = store_.release();
        }
        return errors_;
    }

private:
    bool AtEnd() const { return pos_ >= size_; }
    wchar_t Peek() const { return AtEnd() ? 0 : text_[pos_]; }

    // The line of the reading position; counted on from the last call, as the position only moves on.
    int Line()
    {
        const size_t end = std::min(pos_, size_);
        // The position can also be set back, as ParseStrings does when no further string follows.
        // If lines were counted beyond it by then, the count starts over from the top.
        if (end < lineCountedTo_) {
            lineCountedTo_ = 0;
            line_ = 1;
        }
        for (; lineCountedTo_ < end; ++lineCountedTo_)
            if (text_[lineCountedTo_] == L'\n')
                ++line_;
        return line_;
    }

    void Error(const char* what)
    {
        // Counted also without a report and beyond maxErrors_, since a count of zero is what tells
        // the caller that the document is well-formed.
        ++errors_;
        if (report_ && errors_ <= maxErrors_)
            report_->errors.Add(wxString::Format("Error: line %d, %s", Line(), what));
    }
    void Warning(const char* what)
    {
        ++warnings_;
        // The warning after the hundredth is replaced by a note, and later ones are only counted:
        // 150 warnings leave 101 lines in the report.
        if (!report_ || warnings_ > kMaxWarnings + 1)
            return;
        if (warnings_ == kMaxWarnings + 1)
            report_->warnings.Add(wxString::Format("Warning: line %d, more warnings left out", Line()));
        else
            report_->warnings.Add(wxString::Format("Warning: line %d, %s", Line(), what));
    }

    // White space and comments; a comment gives a warning. False on an unclosed comment.
    bool SkipSpace()
    {
        // The common case: a character above the blank, other than a slash, starts neither white
        // space nor a comment, so there is nothing to skip.
        if (pos_ < size_ && text_[pos_] > L' ' && text_[pos_] != L'/')
            return true;
        return SkipSpaceAndComments();
    }

    bool SkipSpaceAndComments()
    {
        for (;;) {
            while (!AtEnd() && (Peek() == L' ' || Peek() == L'\t' || Peek() == L'\n' || Peek() == L'\r'))
                ++pos_;
            if (Peek() != L'/')
                return true;
            if (pos_ + 1 < size_ && text_[pos_ + 1] == L'/') {
                Warning("comment");
                while (!AtEnd() && Peek() != L'\n')
                    ++pos_;
            } else if (pos_ + 1 < size_ && text_[pos_ + 1] == L'*') {
                Warning("comment");
                // The search starts behind the two opening characters, so that a slash, a star and
                // a slash in a row do not count as a closed comment.
                const size_t end = std::wstring_view(text_, size_).find(L"*/", pos_ + 2);
                if (end == std::wstring_view::npos) {
                    pos_ = size_;
                    Error("unclosed comment");
                    return false;
                }
                pos_ = end + 2;
            } else {
                // A lone slash is left where it is, for the caller to report: ParseValue, for one,
                // calls it an unexpected character.
                return true;
            }
        }
    }

    bool ParseValue(JsonValue& value, int depth)
    {
        // Bounds the recursion and so the use of the stack. The outermost value has depth 0, so
        // 201 levels are read and the next one is an error. Copying, clearing and writing a read
        // document go down these levels again, so the limit serves them too.
        if (depth > 200) {
            Error("too deeply nested");
            return false;
        }
        if (!SkipSpace())
            return false;
        if (AtEnd()) {
            Error("a value is missing");
            return false;
        }
        const wchar_t c = Peek();
        if (c == L'{')
            return ParseObject(value, depth);
        if (c == L'[')
            return ParseArray(value, depth);
        if (c == L'"') {
            // One buffer serves the strings and the member names in turn. The finished text is
            // copied into the store at its exact size.
            text_buffer_.clear();
            if (!ParseStrings(text_buffer_))
                return false;
            value.Clear();
            value.type_ = JsonValue::String;
            value.flags_ = JsonValue::kStored;
            value.u_.text = store_->MakeText(text_buffer_);
            return true;
        }
        if (c == L'-' || (c >= L'0' && c <= L'9'))
            return ParseNumber(value);
        if (std::iswalpha(static_cast<wint_t>(c)))
            return ParseLiteral(value);
        Error("unexpected character");
        return false;
    }

    // After an element: true with more to read, false at the end of the container (done is then
    // whether it ended well). The first element has no comma before it.
    bool NextElement(bool isObject, bool first, bool& done)
    {
        const wchar_t close = isObject ? L'}' : L']';
        done = false;
        if (!SkipSpace())
            return false;
        // A document cut off between elements is accepted: [1,[2,3 keeps its numbers and gives one
        // warning for each of the two open arrays.
        if (AtEnd()) {
            Warning(isObject ? "missing '}' at the end" : "missing ']' at the end");
            done = true;
            return false;
        }
        if (Peek() == close) {
            ++pos_;
            done = true;
            return false;
        }
        // After a comma another element has to come, as the closing bracket is not tried again:
        // [1,] ends in ParseValue with an unexpected character, and {"a":1,} in ParseObject with a
        // missing member name.
        if (!first) {
            if (Peek() != L',') {
                Error(isObject ? "',' or '}' expected" : "',' or ']' expected");
                return false;
            }
            ++pos_;
            if (!SkipSpace())
                return false;
        }
        return true;
    }

    // The elements and members of the open containers wait on one stack each; a container that
    // ends takes its own in one block of their exact size.
    bool ParseArray(JsonValue& value, int depth)
    {
        ++pos_;
        // Where this array's part of the stack begins. Inner arrays push above it and take their
        // elements off before they return. In [1,[2,3],4] the inner array starts at base 1, moves
        // 2 and 3 into one block and leaves only the outer 1 on the stack; then it is pushed
        // itself, followed by 4.
        const size_t base = pendingItems_.size();
        // The first element waits apart: an array of one element, as in a chain of nested
        // arrays, then points at it in the store without a head of sizes.
        JsonValue first;
        size_t count = 0;
        bool done = false;
        bool ok = true;
        for (; ok && NextElement(false, count == 0, done); ++count) {
            if (count == 0) {
                ok = ParseValue(first, depth + 1);
                continue;
            }
            // A second element shows that this is no array of one, so the first goes onto the
            // stack ahead of it.
            if (count == 1)
                pendingItems_.push_back(std::move(first));
            // Read into a local and not into the vector: an inner array pushes onto the same
            // stack, which could move the element while it is being filled. It is pushed even when
            // reading failed, with whatever it holds by then.
            JsonValue item;
            ok = ParseValue(item, depth + 1);
            pendingItems_.push_back(std::move(item));
        }
        // Also after an error, so that what was read stays readable.
        value.Clear();
        value.type_ = JsonValue::Array;
        value.flags_ = JsonValue::kStored;
        // The count takes in an element whose reading failed, so a broken array of one also keeps
        // what came of it.
        if (count == 1) {
            value.flags_ |= JsonValue::kSingle;
            value.u_.single = new (store_->Allocate(sizeof(JsonValue))) JsonValue(std::move(first));
        } else {
            value.u_.items = store_->MakeItems(pendingItems_.data() + base, pendingItems_.size() - base);
            pendingItems_.resize(base);
        }
        return ok && done;
    }

    bool ParseObject(JsonValue& value, int depth)
    {
        ++pos_;
        // Works as in ParseArray: the members of this object are those from base on, and an inner
        // object has removed its own before the next one is pushed here.
        const size_t base = pendingMembers_.size();
        bool done = false;
        bool ok = true;
        for (bool first = true; ok && NextElement(true, first, done); first = false) {
            // Stays false through the breaks below, so that a missing name or colon makes the
            // whole object fail; only a value read well sets it to true again. Such a member is
            // dropped, while one whose value failed is still kept.
            ok = false;
            if (Peek() != L'"') {
                Error("a member name is expected");
                break;
            }
            text_buffer_.clear();
            if (!ParseStrings(text_buffer_))
                break;
            // The name goes to the store at once, because reading the member's value uses
            // text_buffer_ again.
            JsonValue::Text* name = store_->MakeText(text_buffer_);
            if (!SkipSpace())
                break;
            if (Peek() != L':') {
                Error("':' expected");
                break;
            }
            ++pos_;
            JsonValue member;
            ok = ParseValue(member, depth + 1);
            pendingMembers_.push_back({name, std::move(member)});
        }
        value.Clear();
        value.type_ = JsonValue::Object;
        value.flags_ = JsonValue::kStored;
        value.u_.record = MakeRecord(pendingMembers_.data() + base, pendingMembers_.size() - base);
        pendingMembers_.erase(pendingMembers_.begin() + static_cast<long>(base), pendingMembers_.end());
        return ok && done;
    }

    using Entry = JsonValue::Record::Entry;

    static std::string_view NameOf(const Entry& entry) { return JsonValue::Text::ViewOf(entry.name); }

    // The members as read, repeated names included, in one block of the store: a repeated name
    // keeps its first place and takes its last value. The entries are left moved from.
    JsonValue::Record* MakeRecord(Entry* read, size_t count)
    {
        using Record = JsonValue::Record;
        if (count == 0)
            return nullptr;
        // The table needs twice the count, which has to fit in 32 bits. The limit also keeps each
        // place below kFree, the mark of an empty bucket.
        if (count > Items::kMaxSize / 2)
            throw std::bad_alloc();
        // The places of the names, in a table built as they come; kept entries move to the front.
        const size_t buckets = count > kLinearMembers ? 2 * count : 0;
        // The same vector serves one object after another. Inner objects are finished before the
        // outer one gets here, so no table in use is overwritten.
        table_.assign(buckets, Record::kFree);
        size_t kept = 0;
        for (size_t i = 0; i < count; ++i) {
            // Points at the bytes in the store and not into the entry, so it holds while entries
            // are moved about.
            const std::string_view name = NameOf(read[i]);
            size_t place = kept;
            if (buckets == 0) {
                place = 0;
                while (place < kept && NameOf(read[place]) != name)
                    ++place;
            } else {
                size_t b = Record::Bucket(NameHash(name), buckets);
                while (table_[b] != Record::kFree && NameOf(read[table_[b]]) != name)
                    b = b + 1 == buckets ? 0 : b + 1;
                if (table_[b] == Record::kFree)
                    table_[b] = static_cast<std::uint32_t>(kept);
                else
                    place = table_[b];
            }
            // In {"a":1,"b":2,"a":3} the third member finds place 0 and puts its value there: two
            // entries are kept, with a as 3 and still ahead of b. Later new names move down over
            // the gap, and comparing kept with i avoids moving an entry onto itself.
            if (place < kept) {
                read[place].value = std::move(read[i].value);
            } else {
                if (kept != i)
                    read[kept] = std::move(read[i]);
                ++kept;
            }
        }
        const size_t bytes = sizeof(Record) + kept * sizeof(Entry) + buckets * sizeof(std::uint32_t);
        // The block is sized by the entries kept, but the table by the members read: one name
        // repeated ten times leaves one entry and 20 buckets, which Place searches like others.
        // The table already holds the places of the kept entries, so it is copied as it stands.
        auto* record =
            new (store_->Allocate(bytes)) Record{static_cast<std::uint32_t>(kept), static_cast<std::uint32_t>(buckets)};
        for (size_t i = 0; i < kept; ++i)
            new (record->Begin() + i) Entry{read[i].name, std::move(read[i].value)};
        std::copy(table_.begin(), table_.end(), record->Table());
        return record;
    }

    // One string, or several that follow each other, joined (with a warning).
    bool ParseStrings(std::string& out)
    {
        if (!ParseString(out))
            return false;
        for (;;) {
            // Looks past space for another string, so that "a" "b" reads as ab. When something
            // else follows, the position goes back to the end of the last string.
            const size_t save = pos_;
            if (!SkipSpace())
                return false;
            if (Peek() != L'"') {
                pos_ = save;
                return true;
            }
            Warning("strings joined");
            if (!ParseString(out))
                return false;
        }
    }

    static int HexValue(wchar_t c)
    {
        if (c >= L'0' && c <= L'9')
            return c - L'0';
        if (c >= L'a' && c <= L'f')
            return c - L'a' + 10;
        if (c >= L'A' && c <= L'F')
            return c - L'A' + 10;
        return -1;
    }

    // Moves on only when four hex digits are there. On failure the position stays, and code must
    // not be used.
    bool ReadHex4(char32_t& code)
    {
        if (pos_ + 4 > size_)
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = HexValue(text_[pos_ + i]);
            if (h < 0)
                return false;
            code = code * 16 + static_cast<char32_t>(h);
        }
        pos_ += 4;
        return true;
    }

    static bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
    static bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
    // Each half of a pair carries ten bits, counted from 0x10000: D83D and DE00 give 0x10000 +
    // 0xF400 + 0x200 = 0x1F600.
    static char32_t Joined(char32_t high, char32_t low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }

    // Appends one string's text to out, in UTF-8.
    bool ParseString(std::string& out)
    {
        ++pos_; // the opening quote
        for (;;) {
            if (AtEnd()) {
                Error("unclosed string");
                return false;
            }
            char32_t c = static_cast<char32_t>(text_[pos_++]);
            if (c == U'"')
                return true;
            if (c < 0x20) {
                // Set back so that Line() counts up to this character only: a line break in a
                // string is then reported on the line it ends and not on the next one.
                --pos_;
                Error("control character in a string");
                return false;
            }
            if (c > 0x10FFFF) {
                --pos_;
                Error("character beyond U+10FFFF in a string");
                return false;
            }
            if (c == U'\\') {
                if (!ParseEscape(c))
                    return false;
            } else if (IsHighSurrogate(c) && !AtEnd() && IsLowSurrogate(static_cast<char32_t>(Peek()))) {
                // The text itself may hold a pair as two characters; they are joined here as
                // ParseEscape joins the escaped form.
                c = Joined(c, static_cast<char32_t>(text_[pos_++]));
            }
            // Half a pair on its own has no UTF-8 form. A zero can come only from an escape, since
            // a plain one was refused above as a control character, and is replaced as well.
            if ((c >= 0xD800 && c <= 0xDFFF) || c == 0)
                c = kReplacement;
            AppendUtf8(out, c);
        }
    }

    // The character of the escape after a backslash.
    bool ParseEscape(char32_t& c)
    {
        if (AtEnd()) {
            Error("unclosed string");
            return false;
        }
        switch (text_[pos_++]) {
        case L'"':
            c = U'"';
            return true;
        case L'\\':
            c = U'\\';
            return true;
        case L'/':
            c = U'/';
            return true;
        case L'b':
            c = U'\b';
            return true;
        case L'f':
            c = U'\f';
            return true;
        case L'n':
            c = U'\n';
            return true;
        case L'r':
            c = U'\r';
            return true;
        case L't':
            c = U'\t';
            return true;
        case L'u': {
            if (!ReadHex4(c)) {
                Error("bad \\u escape");
                return false;
            }
            // A high half looks ahead for a second escape. If that is not a low half, the position
            // returns to its backslash, so that it is read in its own turn and any mistake in it
            // is reported then. The high half left alone becomes U+FFFD in ParseString.
            if (IsHighSurrogate(c) && pos_ + 6 <= size_ && text_[pos_] == L'\\' && text_[pos_ + 1] == L'u') {
                const size_t save = pos_;
                pos_ += 2;
                char32_t low = 0;
                if (ReadHex4(low) && IsLowSurrogate(low))
                    c = Joined(c, low);
                else
                    pos_ = save;
            }
            return true;
        }
        default:
            Error("bad escape in a string");
            return false;
        }
    }

    bool ParseNumber(JsonValue& value)
    {
        const size_t start = pos_;
        if (Peek() == L'-')
            ++pos_;
        bool isInteger = true;
        size_t digits = 0;
        while (!AtEnd() && Peek() >= L'0' && Peek() <= L'9') {
            ++pos_;
            ++digits;
        }
        // The place pos_ - digits is the first digit: 0 and 0.5 pass, while 007 and a minus
        // without a digit do not.
        if (digits == 0 || (digits > 1 && text_[pos_ - digits] == L'0')) {
            Error(digits == 0 ? "bad number" : "leading zero in a number");
            return false;
        }
        if (Peek() == L'.') {
            isInteger = false;
            ++pos_;
            size_t fraction = 0;
            while (!AtEnd() && Peek() >= L'0' && Peek() <= L'9') {
                ++pos_;
                ++fraction;
            }
            if (fraction == 0) {
                Error("bad number");
                return false;
            }
        }
        if (Peek() == L'e' || Peek() == L'E') {
            isInteger = false;
            ++pos_;
            if (Peek() == L'+' || Peek() == L'-')
                ++pos_;
            size_t exponent = 0;
            while (!AtEnd() && Peek() >= L'0' && Peek() <= L'9') {
                ++pos_;
                ++exponent;
            }
            if (exponent == 0) {
                Error("bad number");
                return false;
            }
        }
        // The number is ASCII by now; the conversions below do not depend on the locale.
        const std::string number(text_ + start, text_ + pos_);
        const char* first = number.c_str();
        const char* last = first + number.size();
        if (isInteger) {
            long long i = 0;
            // An integer too large for long long, such as 9223372036854775808, falls through and
            // is read as a double, with a double's precision.
            if (std::from_chars(first, last, i).ec == std::errc()) {
                value = JsonValue(i);
                return true;
            }
        }
        double d = 0;
        // The conversion leaves d unchanged for a number out of range and does not tell too large
        // from too small, so that is worked out from the text.
        if (std::from_chars(first, last, d).ec != std::errc())
            d = OutOfRange(number);
        value = JsonValue(d);
        return true;
    }

    // A number too large or too small for a double: infinity or zero with its sign.
    static double OutOfRange(const std::string& number)
    {
        const bool negative = number[0] == '-';
        // Digits before the point raise it and zeros right behind the point lower it. 0.001e400
        // gives -2 + 400 = 398, so infinity; 5e-400 gives 1 - 400 = -399, so zero. The sign alone
        // decides, since a number that gets here is far from 1 in either direction.
        long long scale = 0; // the power of ten of the first significant digit, plus one
        bool seenPoint = false;
        bool seenDigit = false;
        size_t i = negative ? 1 : 0;
        for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
            if (number[i] == '.') {
                seenPoint = true;
            } else if (number[i] != '0' || seenDigit) {
                if (!seenPoint)
                    ++scale;
                seenDigit = true;
            } else if (seenPoint) {
                --scale;
            }
        }
        if (!seenDigit)
            return negative ? -0.0 : 0.0;
        long long exponent = 0;
        bool negativeExponent = false;
        if (i < number.size()) {
            ++i;
            if (number[i] == '+' || number[i] == '-')
                negativeExponent = number[i++] == '-';
            // Held at 2^40, so that an exponent with any number of digits does not overflow.
            for (; i < number.size(); ++i)
                exponent = std::min(exponent * 10 + (number[i] - '0'), 1LL << 40);
        }
        scale += negativeExponent ? -exponent : exponent;
        const double magnitude = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }

    bool ParseLiteral(JsonValue& value)
    {
        const size_t start = pos_;
        // Takes the whole run of letters, so that nullx is one unknown word and not null with
        // something behind it.
        while (!AtEnd() && std::iswalpha(static_cast<wint_t>(Peek())))
            ++pos_;
        const wxString word(text_ + start, pos_ - start);
        const wxString lower = word.Lower();
        if (lower == "null")
            value = JsonValue();
        else if (lower == "true")
            value = JsonValue(true);
        else if (lower == "false")
            value = JsonValue(false);
        else {
            pos_ = start;
            Error("unknown literal");
            return false;
        }
        if (word != lower)
            Warning("literal not in lower case");
        return true;
    }

    static constexpr int kMaxWarnings = 100;

    using Items = JsonValue::Items;

    const wchar_t* text_;
    // Has to stay ahead of store_: members are initialized in the order of their declaration, and
    // the store's chunk size is taken from this one.
    size_t size_;
    std::unique_ptr<JsonValue::Store> store_;
    std::string text_buffer_;
    std::vector<JsonValue> pendingItems_;
    std::vector<Entry> pendingMembers_;
    std::vector<std::uint32_t> table_;
    size_t pos_ = 0;
    size_t lineCountedTo_ = 0;
    int line_ = 1;
    JsonReadReport* report_;
    int maxErrors_;
    int errors_ = 0;
    int warnings_ = 0;
};

// Gathers the text as UTF-8 in out_ and converts it once, in Result(). Write goes through Body()
// first, so a root, a stored value and one built by the program come out alike. Members are
// written by place, so a document that was read keeps its order.
class JsonWriter
{
public:
    explicit JsonWriter(bool styled) : styled_(styled) {}

    void Write(const JsonValue& written, int depth)
    {
        const JsonValue& value = written.Body();
        switch (value.type_) {
        case JsonValue::Null:
            out_ += "null";
            break;
        case JsonValue::Bool:
            out_ += value.u_.boolean ? "true" : "false";
            break;
        case JsonValue::Int:
            AppendInteger(out_, value.u_.integer);
            break;
        case JsonValue::Double:
            AppendDouble(out_, value.u_.number);
            break;
        case JsonValue::String:
            WriteString(value.u_.text ? value.u_.text->View() : std::string_view());
            break;
        case JsonValue::Array: {
            out_ += '[';
            const size_t size = value.Size();
            for (size_t i = 0; i < size; ++i) {
                if (i > 0)
                    out_ += ',';
                // Styled, {"a":[1]} takes five lines, indented by 0, 3, 6, 3 and 0 blanks. An
                // empty array stays [] because the break before the closing bracket is left out
                // when there are no elements; objects work the same way.
                Newline(depth + 1);
                Write(value.Elements()[i], depth + 1);
            }
            if (size > 0)
                Newline(depth);
            out_ += ']';
            break;
        }
        case JsonValue::Object: {
            out_ += '{';
            const size_t size = value.Size();
            for (size_t i = 0; i < size; ++i) {
                if (i > 0)
                    out_ += ',';
                Newline(depth + 1);
                if (value.flags_ & JsonValue::kStored)
                    WriteString(value.u_.record->Name(i));
                else
                    WriteString(value.u_.members->list[i].first);
                out_ += styled_ ? " : " : ":";
                Write(value.MemberAt(i), depth + 1);
            }
            if (size > 0)
                Newline(depth);
            out_ += '}';
            break;
        }
        }
    }

    wxString Result() const { return wxString::FromUTF8(out_.data(), out_.size()); }

private:
    void Newline(int level)
    {
        if (styled_) {
            out_ += '\n';
            out_.append(static_cast<size_t>(3 * level), ' ');
        }
    }

    void WriteString(std::string_view s)
    {
        out_ += '"';
        for (char c : s) {
            switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out_ += "\\u00";
                    out_ += hex[(c >> 4) & 0xF];
                    out_ += hex[c & 0xF];
                } else {
                    out_ += c;
                }
            }
        }
        out_ += '"';
    }

    bool styled_;
    std::string out_;
};

JsonValue::JsonValue(const wxString& s) : type_(String)
{
    u_.text = Text::Make(ToUtf8(s));
}

JsonValue::JsonValue(const char* s) : JsonValue(wxString::FromUTF8(s)) {}

// A copy has blocks of its own, also of a value of a read document.
JsonValue::JsonValue(const JsonValue& copied) : type_(copied.type_)
{
    const JsonValue& other = copied.Body();
    switch (type_) {
    case String:
        u_.text = Text::Make(Text::ViewOf(other.u_.text));
        break;
    case Array: {
        u_.items = nullptr;
        const size_t size = other.Size();
        if (size == 0)
            break;
        u_.items = Items::Make(size);
        // The size rises only after an element is built, so it also serves as the index of the
        // next one. The capacity is exactly the number of elements.
        for (const JsonValue* element = other.Elements(); u_.items->size < size; ++u_.items->size)
            new (u_.items->Begin() + u_.items->size) JsonValue(element[u_.items->size]);
        break;
    }
    case Object:
        u_.members = nullptr;
        if (!(other.flags_ & kStored)) {
            if (other.u_.members)
                u_.members = new Members(*other.u_.members);
        } else if (other.u_.record) {
            const Record& record = *other.u_.record;
            u_.members = new Members;
            u_.members->list.reserve(record.size);
            // Each value is copied by this same constructor, down to the last level, so nothing in
            // the copy points into the store.
            for (size_t i = 0; i < record.size; ++i)
                u_.members->list.emplace_back(std::string(record.Name(i)), record.Begin()[i].value);
            // The record's hash table is not taken over; a larger object made by the program has
            // its index sorted by name instead.
            if (record.size > Members::kLinear)
                u_.members->SortByName();
        }
        break;
    default:
        u_ = other.u_;
    }
}

JsonValue& JsonValue::operator=(const JsonValue& other)
{
    // The copy is finished before the old value goes, so a value can be given a part of itself,
    // and a copy that throws leaves it as it was.
    if (this != &other)
        *this = JsonValue(other);
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept
{
    // Taken before the old value goes, which may hold the other one.
    const Type type = other.type_;
    // The other value is made null before Clear runs, so the block has one owner at any time. For
    // the same reason a value moved onto itself comes through unchanged.
    const unsigned char flags = other.flags_;
    const Payload payload = other.u_;
    other.type_ = Null;
    other.flags_ = 0;
    Clear();
    type_ = type;
    flags_ = flags;
    u_ = payload;
    return *this;
}

void JsonValue::Clear() noexcept
{
    // A root is tested first, as its word points to a store and not to a block of its type.
    // Deleting the store frees the whole document at once, and references into it end there.
    if (flags_ & kRoot) {
        delete u_.store;
    } else if (!(flags_ & kStored)) { // a stored block goes with its store
        switch (type_) {
        case String:
            Text::Free(u_.text);
            break;
        case Array:
            Items::Free(u_.items);
            break;
        case Object:
            delete u_.members;
            break;
        default:
            break;
        }
    }
    type_ = Null;
    flags_ = 0;
}

const JsonValue& JsonValue::Body() const
{
    // A root's own word is the store's pointer, so code that looks into an array or an object has
    // to start from here. Other values are their own body.
    return flags_ & kRoot ? u_.store->root : *this;
}

void JsonValue::Detach()
{
    // Any flag means that the blocks belong to a store. The value is replaced by a full copy with
    // blocks of its own, after which u_.items or u_.members may be changed. For a root this also
    // deletes the store, so references taken from it before no longer hold.
    if (flags_)
        *this = JsonValue(*this);
}

JsonValue JsonValue::MakeArray()
{
    JsonValue v;
    v.type_ = Array;
    v.u_.items = nullptr;
    return v;
}

JsonValue JsonValue::MakeObject()
{
    JsonValue v;
    v.type_ = Object;
    v.u_.members = nullptr;
    return v;
}

wxString JsonValue::AsString() const
{
    switch (type_) {
    case Null:
        return wxString();
    case Bool:
        return u_.boolean ? "true" : "false";
    case Int:
    case Double: {
        std::string s;
        if (type_ == Int)
            AppendInteger(s, u_.integer);
        else
            AppendDouble(s, u_.number);
        return wxString::FromAscii(s.c_str());
    }
    case String: {
        const std::string_view bytes = Text::ViewOf(u_.text);
        return wxString::FromUTF8(bytes.data(), bytes.size());
    }
    case Array:
        // A container gives only its number of elements: an array of three reads as [3], an object
        // with two members as {2}.
        return wxString::Format("[%d]", static_cast<int>(Size()));
    case Object:
        return wxString::Format("{%d}", static_cast<int>(Size()));
    }
    return wxString();
}

long long JsonValue::AsInt() const
{
    if (type_ == Int)
        return u_.integer;
    if (type_ != Double || std::isnan(u_.number))
        return 0;
    // Outside the range of long long the conversion would be undefined: the nearest end instead.
    const double limit = 9223372036854775808.0;
    // The limit is 2^63, which a double holds exactly though long long does not, hence the >=
    // here. Its negative is a valid long long, hence the < below. Within the range the fraction is
    // cut off: -2.7 gives -2.
    if (u_.number >= limit)
        return std::numeric_limits<long long>::max();
    if (u_.number < -limit)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(u_.number);
}

double JsonValue::AsDouble() const
{
    return type_ == Double ? u_.number : type_ == Int ? static_cast<double>(u_.integer) : 0;
}

size_t JsonValue::Size() const
{
    const JsonValue& v = Body();
    // The single flag has to be tested before u_.items is used, as the word then points at the
    // element itself and there is no head to read a size from. A null pointer stands for an empty
    // container.
    if (v.type_ == Array)
        return v.flags_ & kSingle ? 1 : v.u_.items ? v.u_.items->size : 0;
    if (v.type_ != Object)
        return 0;
    if (v.flags_ & kStored)
        return v.u_.record ? v.u_.record->size : 0;
    return v.u_.members ? v.u_.members->list.size() : 0;
}

const JsonValue& JsonValue::ItemAt(size_t index) const
{
    const JsonValue& v = Body();
    // An index past the end and a value that is no array both give the shared null.
    return v.type_ == Array && index < v.Size() ? v.Elements()[index] : NullValue();
}

const JsonValue* JsonValue::Elements() const
{
    // To be called on the body of an array only: it reads the word as it is, and a root's word
    // points to its store. Null for an empty array.
    return flags_ & kSingle ? u_.single : u_.items ? u_.items->Begin() : nullptr;
}

void JsonValue::Append(JsonValue value)
{
    // A value of another type is dropped and becomes an empty array. The new element came by
    // value, so it stays intact even if it was copied from this very value.
    if (type_ != Array)
        *this = MakeArray();
    Detach();
    Items* items = u_.items;
    if (!items || items->size == items->capacity) {
        const size_t size = items ? items->size : 0;
        if (size == Items::kMaxSize)
            throw std::bad_alloc();
        // Room doubles, with at least four places: 4, 8, 16. An array copied from a document is
        // exactly full, so one of three elements grows to six at the first Append. The elements
        // move, so references to them end here.
        Items* grown = Items::Make(std::max<size_t>(4, std::min(2 * size, Items::kMaxSize)));
        for (; grown->size < size; ++grown->size)
            new (grown->Begin() + grown->size) JsonValue(std::move(items->Begin()[grown->size]));
        Items::Free(items);
        u_.items = items = grown;
    }
    new (items->Begin() + items->size) JsonValue(std::move(value));
    ++items->size;
}

const JsonValue* JsonValue::Find(std::string_view name) const
{
    const JsonValue& v = Body();
    // The empty object leaves early because its record or member list may be null, which the code
    // below does not test.
    if (v.type_ != Object || v.Size() == 0)
        return nullptr;
    if (v.flags_ & kStored) {
        const size_t place = v.u_.record->Place(name);
        return place < v.u_.record->size ? &v.u_.record->Begin()[place].value : nullptr;
    }
    const size_t place = v.u_.members->Place(name);
    return place < v.u_.members->list.size() ? &v.u_.members->list[place].second : nullptr;
}

bool JsonValue::HasMember(const wxString& key) const
{
    // A member whose value is null counts as present; operator[] gives null both for that and for
    // an absent name.
    return Find(ToUtf8(key)) != nullptr;
}

const JsonValue& JsonValue::operator[](const wxString& key) const
{
    const JsonValue* found = Find(ToUtf8(key));
    return found ? *found : NullValue();
}

void JsonValue::Set(const wxString& key, JsonValue value)
{
    if (type_ != Object)
        *this = MakeObject();
    Detach();
    if (!u_.members)
        u_.members = new Members;
    Members& members = *u_.members;
    std::string name = ToUtf8(key);
    // A known name keeps its place and takes the new value, as a repeated name does in the reader.
    // For a new one this is the old size of the list, which is the place it gets below.
    const size_t place = members.Place(name);
    if (place < members.list.size()) {
        members.list[place].second = std::move(value);
        return;
    }
    members.list.emplace_back(std::move(name), std::move(value));
    // An existing index takes the new place where the name belongs in the order. The name is read
    // from the list, as the local string has been moved away. The ninth member is the one that
    // builds the index; after that it is kept up one by one.
    if (!members.byName.empty())
        members.byName.insert(members.LowerBound(members.list.back().first), place);
    else if (members.list.size() > Members::kLinear)
        members.SortByName();
}

wxString JsonValue::MemberName(size_t index) const
{
    const JsonValue& v = Body();
    // An index past the end gives an empty name, the same as a member that really has the empty
    // name; Size() tells them apart.
    if (v.type_ != Object || index >= v.Size())
        return wxString();
    const std::string_view name =
        v.flags_ & kStored ? v.u_.record->Name(index) : std::string_view(v.u_.members->list[index].first);
    return wxString::FromUTF8(name.data(), name.size());
}

const JsonValue& JsonValue::MemberAt(size_t index) const
{
    const JsonValue& v = Body();
    if (v.type_ != Object || index >= v.Size())
        return NullValue();
    return v.flags_ & kStored ? v.u_.record->Begin()[index].value : v.u_.members->list[index].second;
}

int ReadJson(const wxString& text, JsonValue& value, JsonReadReport* report, int maxErrors)
{
    // Cleared first, so that a text refused at once does not leave the values of an earlier
    // reading behind.
    value = JsonValue();
    JsonReader reader(text, report, maxErrors);
    return reader.Read(value);
}

wxString WriteJson(const JsonValue& value, bool styled)
{
    JsonWriter writer(styled);
    writer.Write(value, 0);
    return writer.Result();
}
