#pragma once
// The small JSON kit of the convention-card documents: a value, a tolerant reader and a writer.
// The reader accepts, with a warning each, comments, the literals null/true/false in any letter
// case, a closing bracket or brace missing at the end of the text, and two strings that follow each
// other (joined into one). Anything else that is not RFC 8259 JSON is an error (leading zeros in a
// number, raw control characters in a string and characters beyond U+10FFFF among them); a lone
// surrogate, escaped or not, reads as U+FFFD. It reads in time linear in the text whatever the
// member names and the nesting, holds a small multiple of the text in memory, and records at most
// 100 warnings. Numbers are written in the shortest form that reads back as the same number; one
// too large for a double reads as an infinity with its sign (and as the nearest end of long long),
// and is written 1e999 or -1e999, one too small as zero with its sign.
//
// A document that has been read keeps all its strings, arrays and objects in a few large blocks
// that its top value owns, so that neither reading nor dropping it costs an allocation per value.
// Its inner values are only reached as const references; a copy, or a change to the top value,
// gives values of their own.

#include <cstddef>
#include <string>
#include <string_view>

#include <wx/arrstr.h>
#include <wx/string.h>

class JsonValue
{
public:
    enum Type : unsigned char { Null, Bool, Int, Double, String, Array, Object };

    JsonValue() noexcept {}
    JsonValue(bool b) : type_(Bool) { u_.boolean = b; }
    JsonValue(int i) : type_(Int) { u_.integer = i; }
    JsonValue(long long i) : type_(Int) { u_.integer = i; }
    JsonValue(double d) : type_(Double) { u_.number = d; }
    JsonValue(const wxString& s);
    JsonValue(const char* s); // UTF-8
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept : type_(other.type_), flags_(other.flags_), u_(other.u_)
    {
        other.type_ = Null;
        other.flags_ = 0;
    }
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue()
    {
        if (type_ >= String)
            Clear();
    }
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    Type GetType() const { return type_; }
    bool IsNull() const { return type_ == Null; }
    bool IsArray() const { return type_ == Array; }
    bool IsObject() const { return type_ == Object; }
    bool IsString() const { return type_ == String; }

    // The value as text: a string itself, null the empty text, numbers and literals their usual
    // forms, an array "[n]" and an object "{n}" with the number of their elements.
    wxString AsString() const;
    long long AsInt() const;
    double AsDouble() const;

    // Arrays: the elements. Size() is the number of elements or members.
    size_t Size() const;
    const JsonValue& ItemAt(size_t index) const;
    void Append(JsonValue value);

    // Objects: the members in the order they were first set; a missing member reads as null.
    bool HasMember(const wxString& key) const;
    const JsonValue& operator[](const wxString& key) const;
    void Set(const wxString& key, JsonValue value);
    wxString MemberName(size_t index) const;
    const JsonValue& MemberAt(size_t index) const;

private:
    friend class JsonReader;
    friend class JsonWriter;
    struct Text;
    struct Items;
    struct Members;
    struct Record;
    struct Store;

    // A value read from a document: its block lies in the document's store, which frees it.
    static constexpr unsigned char kStored = 1;
    // The top value of a read document: the payload is the store, which holds the value itself.
    static constexpr unsigned char kRoot = 2;
    // An array of one element of a read document: the payload is the element itself (with kStored).
    static constexpr unsigned char kSingle = 4;

    void Clear() noexcept;
    // The value itself: for the top of a read document, the one in its store.
    const JsonValue& Body() const;
    // Turns a value of a read document into one with blocks of its own, before it changes.
    void Detach();
    const JsonValue* Find(std::string_view name) const;
    // An array's elements (of the value itself, not of the store's top value).
    const JsonValue* Elements() const;

    // One allocation holds a string's bytes or an array's elements; null for none.
    Type type_ = Null;
    unsigned char flags_ = 0;
    union Payload {
        bool boolean;
        long long integer;
        double number;
        Text* text; // UTF-8
        Items* items;
        JsonValue* single; // the one element of an array of a read document
        Members* members;  // an object built by the program
        Record* record;    // an object of a read document
        Store* store;
    } u_{};
};

struct JsonReadReport {
    wxArrayString errors;
    wxArrayString warnings;
};

// Reads the text into value (which starts as null). The top level must be an object or an array.
// Returns the number of errors; at most maxErrors are recorded, and reading stops at the first.
int ReadJson(const wxString& text, JsonValue& value, JsonReadReport* report = nullptr, int maxErrors = 30);

// Writes the value compactly, or with line feeds and an indentation of 3 per level when styled.
// Texts outside ASCII are written as they are (not as \u escapes).
wxString WriteJson(const JsonValue& value, bool styled = false);
