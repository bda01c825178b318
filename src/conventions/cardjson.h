#pragma once
// The small JSON kit of the convention-card documents: a value, a tolerant reader and a writer.
// The reader accepts, with a warning each, comments, the literals null/true/false in any letter
// case, a closing bracket or brace missing at the end of the text, and two strings that follow each
// other (joined into one). Anything else that is not RFC 8259 JSON is an error (leading zeros in a
// number and raw control characters in a string among them). It reads in time linear in the text;
// at most 100 warnings are recorded.

#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/hashmap.h>
#include <wx/string.h>

class JsonValue {
public:
    enum Type { Null, Bool, Int, Double, String, Array, Object };

    JsonValue() = default;
    JsonValue(bool b) : type_(Bool), bool_(b) {}
    JsonValue(int i) : type_(Int), int_(i) {}
    JsonValue(long long i) : type_(Int), int_(i) {}
    JsonValue(double d) : type_(Double), double_(d) {}
    JsonValue(const wxString &s) : type_(String), string_(s) {}
    JsonValue(const char *s) : type_(String), string_(wxString::FromUTF8(s)) {}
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
    long long AsInt() const { return type_ == Int ? int_ : type_ == Double ? static_cast<long long>(double_) : 0; }

    // Arrays: the elements.
    size_t Size() const { return type_ == Array ? items_.size() : type_ == Object ? members_.size() : 0; }
    const JsonValue &ItemAt(size_t index) const;
    void Append(const JsonValue &value);

    // Objects: the members in the order they were first set; a missing member reads as null.
    bool HasMember(const wxString &key) const;
    const JsonValue &operator[](const wxString &key) const;
    void Set(const wxString &key, const JsonValue &value);
    const std::vector<std::pair<wxString, JsonValue>> &Members() const { return members_; }

private:
    Type type_ = Null;
    bool bool_ = false;
    long long int_ = 0;
    double double_ = 0;
    wxString string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<wxString, JsonValue>> members_;
    // Where each member name stands in members_.
    std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> index_;
};

struct JsonReadReport {
    wxArrayString errors;
    wxArrayString warnings;
};

// Reads the text into value (which starts as null). The top level must be an object or an array.
// Returns the number of errors; at most maxErrors are recorded, and reading stops at the first.
int ReadJson(const wxString &text, JsonValue &value, JsonReadReport *report = nullptr, int maxErrors = 30);

// Writes the value compactly, or with line feeds and an indentation of 3 per level when styled.
// Texts outside ASCII are written as they are (not as \u escapes).
wxString WriteJson(const JsonValue &value, bool styled = false);
