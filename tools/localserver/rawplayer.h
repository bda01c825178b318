// A user of the stand-in server over a raw socket: sends readable bodies, reads one message at a
// time. In readable text "|" stands for byte 2 and "#" for byte 3.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "localserver/rawclient.h"
#include "localserver/wire.h"

struct ServerMessage {
    int code = -1;
    std::vector<std::string> fields;
    std::string text; // readable, without the end byte
};

class RawPlayer
{
public:
    static std::string Bytes(const std::string& readable)
    {
        std::string out = readable;
        std::replace(out.begin(), out.end(), '|', '\x02');
        std::replace(out.begin(), out.end(), '#', '\x03');
        return out;
    }

    bool LogIn(uint16_t port, const std::string& name)
    {
        name_ = name;
        if (!client_.Connect(port))
            return false;
        Send(9, name + "|pw|600020062|1|x|");
        for (int i = 0; i < 7; ++i)
            Next();
        return true;
    }
    // Sends one message with the next sequence number; returns that number.
    int Send(int code, const std::string& readableBody)
    {
        int sequence = sequence_++;
        client_.Write(std::to_string(sequence) + '\x02' + std::to_string(code) + '\x02' + Bytes(readableBody) + '\x06');
        return sequence;
    }
    // The next message, or code -1 when none came within 10 s.
    ServerMessage Next()
    {
        std::string raw = client_.ReadMessages(1);
        ServerMessage m;
        if (raw.empty() || raw.back() != '\x06')
            return m;
        raw.pop_back();
        m.text = localserver::LogText(raw);
        m.fields = localserver::SplitFields(raw);
        // A message whose body starts with a record has the record mark right after its code.
        const size_t record = m.fields[0].find('\x03');
        int32_t code = -1;
        localserver::ParseInt(m.fields[0].substr(0, record), code);
        m.code = code;
        if (record == std::string::npos)
            m.fields.erase(m.fields.begin());
        else
            m.fields[0].erase(0, record);
        return m;
    }
    // Reads up to the next message of `code`; the messages passed over are kept in Skipped().
    ServerMessage Until(int code)
    {
        skipped_.clear();
        for (;;) {
            ServerMessage m = Next();
            if (m.code == code || m.code == -1)
                return m;
            skipped_.push_back(m.text);
        }
    }
    // The next message that is not an ACK.
    ServerMessage NextReply()
    {
        for (;;) {
            ServerMessage m = Next();
            if (m.code != 0)
                return m;
        }
    }
    // Readable texts of the next `count` messages.
    std::vector<std::string> Texts(int count)
    {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Next().text);
        return out;
    }
    const std::vector<std::string>& Skipped() const { return skipped_; }
    int LastSequence() const { return sequence_ - 1; }
    RawClient& Client() { return client_; }

private:
    RawClient client_;
    std::string name_;
    int sequence_ = 1;
    std::vector<std::string> skipped_;
};
