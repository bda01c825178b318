// Cuts the next complete server message out of the receive buffer, decodes it from UTF-8 and
// hands its fields to the handler one at a time, in wire order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

class MessageTokenizer
{
public:
    enum Status : uint32_t {
        STATUS_READY = 0,           // a message is ready
        STATUS_INCOMPLETE = 1,      // no end byte yet (or the end byte stands first)
        STATUS_OUT_OF_BUFFER = 2,   // the message is longer than MAX_MESSAGE_BYTES
        STATUS_CONVERSION_ERROR = 3 // not valid UTF-8, or too long for the decode buffer; skipped
    };
    // Longest message accepted, in bytes, and size of the decode buffer in wide characters.
    static constexpr size_t MAX_MESSAGE_BYTES = 120000;
    static constexpr size_t DECODE_BUFFER_CHARS = 120000;

    MessageTokenizer();
    ~MessageTokenizer();
    MessageTokenizer(const MessageTokenizer&) = delete;
    MessageTokenizer& operator=(const MessageTokenizer&) = delete;

    // Cuts out and starts one message from the first count bytes; returns the bytes consumed.
    size_t Parse(const char* bytes, size_t count);

    wxString NextField();
    wxString GetString() { return NextField(); }
    // A field the program shows, cleaned for it (servertext.h): a member's or table's name, a text
    // of one line, a text that may have several lines.
    wxString GetName();
    wxString GetLine();
    wxString GetLines();
    int32_t GetInt();
    bool GetBool() { return GetInt() != 0; }
    bool NextList();
    bool HasMore() const { return m_rest < m_length; }
    bool AtListEnd() const { return m_rest < m_length && m_text[m_rest] == 3; }
    bool HasMoreInList() const { return m_rest < m_length && m_text[m_rest] != 3; }
    wxString GetRest() const;
    wxString GetText() const;
    void Reset();

    int32_t GetCode() const { return m_code; }
    uint32_t GetStatus() const { return m_status; }
    // True when the last field read left a non-empty rest unchanged: the rest begins with
    // character 3. A loop that reads fields while HasMore would never end there, so every reading
    // loop stops when this is set and treats it as the end of its list. NextList clears it.
    bool ReadStalled() const { return m_stalled; }

    // Reads a decimal number as GetInt does (leading white space, sign, leading digits; 0 when
    // there is no number or it does not fit in 32 bits).
    static int32_t ReadNumber(const wchar_t* begin, const wchar_t* end);

private:
    // Takes the next field off the rest as a range of the decoded text; the range is empty when
    // the rest is empty or begins with character 3.
    void NextRange(size_t& begin, size_t& end);

    int32_t m_code = -1;
    uint32_t m_status = STATUS_READY;
    wchar_t* m_text;     // decode buffer: the decoded message followed by character 6
    size_t m_length = 0; // characters of the text, end character included
    size_t m_rest = 0;   // the rest begins here; empty when it equals the length
    bool m_stalled = false;
};

// A text as an 8-bit string in the locale's multibyte encoding; empty when it cannot be converted.
std::string ToCharString(const wxString& text);

// Strict UTF-8 decoding into wide characters; false for invalid input or when more than
// capacity characters would result. Exposed for the tests and the benchmark.
bool DecodeUtf8(const unsigned char* bytes, size_t count, wchar_t* out, size_t capacity, size_t& written);
