#include "conventions/cardjson.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <string>

namespace {

const JsonValue &NullValue()
{
    static const JsonValue null;
    return null;
}

class Reader {
public:
    Reader(const wxString &text, JsonReadReport *report, int maxErrors)
        : text_(text.ToStdWstring()), report_(report), maxErrors_(maxErrors)
    {
    }

    int Read(JsonValue &value)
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
        if (!ParseValue(value, 0))
            return errors_;
        SkipSpace();
        if (!AtEnd())
            Error("text after the end of the document");
        return errors_;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    wchar_t Peek() const { return AtEnd() ? 0 : text_[pos_]; }

    // The line of the reading position; counted on from the last call, as the position only moves on.
    int Line()
    {
        const size_t end = std::min(pos_, text_.size());
        if (end < lineCountedTo_) {
            lineCountedTo_ = 0;
            line_ = 1;
        }
        for (; lineCountedTo_ < end; ++lineCountedTo_)
            if (text_[lineCountedTo_] == L'\n')
                ++line_;
        return line_;
    }

    void Error(const char *what)
    {
        ++errors_;
        if (report_ && errors_ <= maxErrors_)
            report_->errors.Add(wxString::Format("Error: line %d, %s", Line(), what));
    }
    void Warning(const char *what)
    {
        ++warnings_;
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
        for (;;) {
            while (!AtEnd() && (Peek() == L' ' || Peek() == L'\t' || Peek() == L'\n' || Peek() == L'\r'))
                ++pos_;
            if (Peek() != L'/')
                return true;
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == L'/') {
                Warning("comment");
                while (!AtEnd() && Peek() != L'\n')
                    ++pos_;
            } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == L'*') {
                Warning("comment");
                const size_t end = text_.find(L"*/", pos_ + 2);
                if (end == std::wstring::npos) {
                    pos_ = text_.size();
                    Error("unclosed comment");
                    return false;
                }
                pos_ = end + 2;
            } else {
                return true;
            }
        }
    }

    bool ParseValue(JsonValue &value, int depth)
    {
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
            return ParseContainer(value, depth, true);
        if (c == L'[')
            return ParseContainer(value, depth, false);
        if (c == L'"') {
            wxString s;
            if (!ParseStrings(s))
                return false;
            value = JsonValue(s);
            return true;
        }
        if (c == L'-' || (c >= L'0' && c <= L'9'))
            return ParseNumber(value);
        if (std::iswalpha(c))
            return ParseLiteral(value);
        Error("unexpected character");
        return false;
    }

    bool ParseContainer(JsonValue &value, int depth, bool isObject)
    {
        const wchar_t close = isObject ? L'}' : L']';
        value = isObject ? JsonValue::MakeObject() : JsonValue::MakeArray();
        ++pos_;
        bool first = true;
        for (;;) {
            if (!SkipSpace())
                return false;
            if (AtEnd()) {
                Warning(isObject ? "missing '}' at the end" : "missing ']' at the end");
                return true;
            }
            if (Peek() == close) {
                ++pos_;
                return true;
            }
            if (!first) {
                if (Peek() != L',') {
                    Error(isObject ? "',' or '}' expected" : "',' or ']' expected");
                    return false;
                }
                ++pos_;
                if (!SkipSpace())
                    return false;
            }
            first = false;
            if (isObject) {
                if (Peek() != L'"') {
                    Error("a member name is expected");
                    return false;
                }
                wxString key;
                if (!ParseStrings(key))
                    return false;
                if (!SkipSpace())
                    return false;
                if (Peek() != L':') {
                    Error("':' expected");
                    return false;
                }
                ++pos_;
                JsonValue member;
                if (!ParseValue(member, depth + 1))
                    return false;
                value.Set(key, member);
            } else {
                JsonValue item;
                if (!ParseValue(item, depth + 1))
                    return false;
                value.Append(item);
            }
        }
    }

    // One string, or several that follow each other, joined (with a warning).
    bool ParseStrings(wxString &out)
    {
        if (!ParseString(out))
            return false;
        for (;;) {
            const size_t save = pos_;
            if (!SkipSpace())
                return false;
            if (Peek() != L'"') {
                pos_ = save;
                return true;
            }
            Warning("strings joined");
            wxString more;
            if (!ParseString(more))
                return false;
            out += more;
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

    bool ReadHex4(unsigned &code)
    {
        if (pos_ + 4 > text_.size())
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = HexValue(text_[pos_ + i]);
            if (h < 0)
                return false;
            code = code * 16 + static_cast<unsigned>(h);
        }
        pos_ += 4;
        return true;
    }

    bool ParseString(wxString &out)
    {
        ++pos_; // the opening quote
        std::wstring s;
        for (;;) {
            if (AtEnd()) {
                Error("unclosed string");
                return false;
            }
            const wchar_t c = text_[pos_++];
            if (c == L'"')
                break;
            if (c < 0x20) {
                --pos_;
                Error("control character in a string");
                return false;
            }
            if (c != L'\\') {
                s += c;
                continue;
            }
            if (AtEnd()) {
                Error("unclosed string");
                return false;
            }
            const wchar_t e = text_[pos_++];
            switch (e) {
            case L'"': s += L'"'; break;
            case L'\\': s += L'\\'; break;
            case L'/': s += L'/'; break;
            case L'b': s += L'\b'; break;
            case L'f': s += L'\f'; break;
            case L'n': s += L'\n'; break;
            case L'r': s += L'\r'; break;
            case L't': s += L'\t'; break;
            case L'u': {
                unsigned code = 0;
                if (!ReadHex4(code)) {
                    Error("bad \\u escape");
                    return false;
                }
                if (code >= 0xD800 && code <= 0xDBFF && pos_ + 6 <= text_.size() && text_[pos_] == L'\\' &&
                    text_[pos_ + 1] == L'u') {
                    const size_t save = pos_;
                    pos_ += 2;
                    unsigned low = 0;
                    if (ReadHex4(low) && low >= 0xDC00 && low <= 0xDFFF)
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    else
                        pos_ = save;
                }
                if ((code >= 0xD800 && code <= 0xDFFF) || code == 0)
                    code = 0xFFFD;
                s += static_cast<wchar_t>(code);
                break;
            }
            default:
                Error("bad escape in a string");
                return false;
            }
        }
        out = wxString(s);
        return true;
    }

    bool ParseNumber(JsonValue &value)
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
        const std::string number(text_.begin() + static_cast<long>(start), text_.begin() + static_cast<long>(pos_));
        if (isInteger && digits <= 18) {
            value = JsonValue(std::strtoll(number.c_str(), nullptr, 10));
        } else {
            value = JsonValue(std::strtod(number.c_str(), nullptr));
        }
        return true;
    }

    bool ParseLiteral(JsonValue &value)
    {
        const size_t start = pos_;
        while (!AtEnd() && std::iswalpha(Peek()))
            ++pos_;
        const wxString word(text_.substr(start, pos_ - start));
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

    std::wstring text_;
    size_t pos_ = 0;
    size_t lineCountedTo_ = 0;
    int line_ = 1;
    JsonReadReport *report_;
    int maxErrors_;
    int errors_ = 0;
    int warnings_ = 0;
};

void WriteString(wxString &out, const wxString &s)
{
    out += '"';
    for (wxUniChar c : s) {
        const wxUint32 code = c.GetValue();
        switch (code) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (code < 0x20)
                out += wxString::Format("\\u%04x", static_cast<unsigned>(code));
            else
                out += c;
        }
    }
    out += '"';
}

void WriteValue(wxString &out, const JsonValue &value, bool styled, int depth)
{
    const auto newline = [&](int level) {
        if (styled) {
            out += '\n';
            out += wxString(' ', static_cast<size_t>(3 * level));
        }
    };
    switch (value.GetType()) {
    case JsonValue::String:
        WriteString(out, value.AsString());
        break;
    case JsonValue::Null:
        out += "null";
        break;
    case JsonValue::Array: {
        out += '[';
        for (size_t i = 0; i < value.Size(); ++i) {
            if (i > 0)
                out += ',';
            newline(depth + 1);
            WriteValue(out, value.ItemAt(i), styled, depth + 1);
        }
        if (value.Size() > 0)
            newline(depth);
        out += ']';
        break;
    }
    case JsonValue::Object: {
        out += '{';
        bool first = true;
        for (const auto &member : value.Members()) {
            if (!first)
                out += ',';
            first = false;
            newline(depth + 1);
            WriteString(out, member.first);
            out += styled ? " : " : ":";
            WriteValue(out, member.second, styled, depth + 1);
        }
        if (!value.Members().empty())
            newline(depth);
        out += '}';
        break;
    }
    default:
        out += value.AsString();
    }
}

} // namespace

JsonValue JsonValue::MakeArray()
{
    JsonValue v;
    v.type_ = Array;
    return v;
}

JsonValue JsonValue::MakeObject()
{
    JsonValue v;
    v.type_ = Object;
    return v;
}

wxString JsonValue::AsString() const
{
    switch (type_) {
    case Null: return wxString();
    case Bool: return bool_ ? "true" : "false";
    case Int: return wxString::Format("%lld", int_);
    case Double: {
        if (!std::isfinite(double_))
            return "0";
        wxString s = wxString::FromCDouble(double_, 10);
        if (s.Contains('.')) {
            while (s.EndsWith("0"))
                s.RemoveLast();
            if (s.EndsWith("."))
                s += "0";
        }
        return s;
    }
    case String: return string_;
    case Array: return wxString::Format("[%d]", static_cast<int>(items_.size()));
    case Object: return wxString::Format("{%d}", static_cast<int>(members_.size()));
    }
    return wxString();
}

const JsonValue &JsonValue::ItemAt(size_t index) const
{
    return type_ == Array && index < items_.size() ? items_[index] : NullValue();
}

void JsonValue::Append(const JsonValue &value)
{
    if (type_ != Array)
        *this = MakeArray();
    items_.push_back(value);
}

bool JsonValue::HasMember(const wxString &key) const
{
    return type_ == Object && index_.count(key) != 0;
}

const JsonValue &JsonValue::operator[](const wxString &key) const
{
    if (type_ == Object) {
        const auto it = index_.find(key);
        if (it != index_.end())
            return members_[it->second].second;
    }
    return NullValue();
}

void JsonValue::Set(const wxString &key, const JsonValue &value)
{
    if (type_ != Object)
        *this = MakeObject();
    const auto it = index_.find(key);
    if (it != index_.end()) {
        members_[it->second].second = value;
        return;
    }
    index_.emplace(key, members_.size());
    members_.emplace_back(key, value);
}

int ReadJson(const wxString &text, JsonValue &value, JsonReadReport *report, int maxErrors)
{
    value = JsonValue();
    Reader reader(text, report, maxErrors);
    return reader.Read(value);
}

wxString WriteJson(const JsonValue &value, bool styled)
{
    wxString out;
    WriteValue(out, value, styled, 0);
    return out;
}
