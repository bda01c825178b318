/*
 * Turns the byte stream from a client into frames and builds the messages that go back.
 * CutClientFrame takes one frame at a time off the front of a receive buffer and uses ParseInt and
 * SplitFields to fill in its sequence, code and fields. OutMessage works the other way, adding
 * separators as fields are appended and the end mark in Bytes(). LogText makes either kind of
 * traffic readable for the log.
 */
#include "localserver/wire.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace localserver {

// Accepts an optional sign and then digits only, with no spaces; value is written only on success.
bool ParseInt(const std::string& text, int32_t& value)
{
    if (text.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size())
        return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // Stops long input before v can overflow. 2147483648 must still pass here because it is
        // valid with a minus sign; the check after the loop refuses it without one.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL || v < -2147483648LL)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

// Empty fields are kept, so n separators give n + 1 fields and an empty body gives one empty
// field.
std::vector<std::string> SplitFields(const std::string& body)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t sep = body.find(kFieldSep, start);
        if (sep == std::string::npos) {
            fields.push_back(body.substr(start));
            return fields;
        }
        fields.push_back(body.substr(start, sep - start));
        start = sep + 1;
    }
}

// True means a frame was removed from the buffer, even a malformed one, so callers must look at
// valid too. False leaves a partial frame waiting for more bytes.
bool CutClientFrame(std::string& buffer, ReceivedFrame& frame)
{
    size_t end = buffer.find(kEnd);
    if (end == std::string::npos)
        return false;
    frame = ReceivedFrame();
    frame.bytes = buffer.substr(0, end + 1);
    buffer.erase(0, end + 1);

    std::string inner = frame.bytes.substr(0, end);
    size_t first = inner.find(kFieldSep);
    if (first == std::string::npos)
        return true;
    size_t second = inner.find(kFieldSep, first + 1);
    int32_t sequence = 0, code = 0;
    std::string codeText =
        inner.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (!ParseInt(inner.substr(0, first), sequence) || !ParseInt(codeText, code))
        return true;
    frame.sequence = sequence;
    frame.code = code;
    frame.valid = true;
    // The response-time record has no second separator in front of a body: "0|2008|code|ms".
    frame.body = second == std::string::npos ? std::string() : inner.substr(second + 1);
    frame.fields = SplitFields(frame.body);
    return true;
}

std::string LogText(const std::string& raw)
{
    std::string out;
    for (unsigned char c : raw) {
        if (c == 2)
            out += '|';
        else if (c == 3)
            out += '#';
        else if (c == 6)
            out += "**";
        else if (c < 32 || c == 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else
            out += static_cast<char>(c);
    }
    return out;
}

// Masks the second field of a login with a fixed number of stars, so its length does not show
// either.
std::string LogText(const ReceivedFrame& frame)
{
    if (!frame.valid || frame.code != CMD_LOGIN || frame.fields.size() < 2)
        return LogText(frame.bytes);
    std::string masked = std::to_string(frame.sequence) + kFieldSep + std::to_string(frame.code) + kFieldSep;
    for (size_t i = 0; i < frame.fields.size(); ++i) {
        if (i)
            masked += kFieldSep;
        masked += i == 1 ? std::string("********") : frame.fields[i];
    }
    masked += kEnd;
    return LogText(masked);
}

OutMessage::OutMessage(int code) : text_(std::to_string(code)) {}

OutMessage& OutMessage::Add(const std::string& text)
{
    if (!recordStart_)
        text_ += kFieldSep;
    recordStart_ = false;
    // Drops control bytes except tab and newline, among them the 2, 3 and 6 that LogText shows as
    // marks.
    for (unsigned char c : text)
        if (c >= 32 || c == '\t' || c == '\n')
            text_ += static_cast<char>(c);
    return *this;
}

OutMessage& OutMessage::Add(int64_t number)
{
    if (!recordStart_)
        text_ += kFieldSep;
    recordStart_ = false;
    text_ += std::to_string(number);
    return *this;
}

OutMessage& OutMessage::Add(bool flag)
{
    return Add(static_cast<int64_t>(flag ? 1 : 0));
}

OutMessage& OutMessage::Record()
{
    // The record separator takes the place of the field separator before the next field.
    text_ += kRecordSep;
    recordStart_ = true;
    return *this;
}

std::string OutMessage::Bytes() const
{
    return text_ + kEnd;
}

std::string AckFrame(int32_t sequence)
{
    return OutMessage(CMD_ACK).Add(static_cast<int64_t>(sequence)).Bytes();
}

} // namespace localserver
