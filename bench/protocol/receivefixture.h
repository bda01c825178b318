// What the receive-path benchmarks share: the English texts and a settings object installed as
// the program's, and the feeding of a whole byte stream through ServerRequest in socket-sized reads.
#pragma once

#include <cstddef>
#include <string>

#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/stringtable.h"

// English texts and settings on a file that is never written, installed for the object's life;
// logging is off so that the figure holds no log lines.
class BenchSettings
{
public:
    BenchSettings();
    ~BenchSettings();
    BenchSettings(const BenchSettings&) = delete;
    BenchSettings& operator=(const BenchSettings&) = delete;

private:
    StringTable m_texts;
    CConfig m_config;
    StringTable* m_previousTexts;
    CConfig* m_previousConfig;
};

// A byte source over a string that hands out at most readSize bytes a read, as the socket does.
class StreamSource : public ByteSource
{
public:
    StreamSource(const std::string& stream, size_t readSize) : m_stream(stream), m_readSize(readSize) {}
    bool AtEnd() const { return m_pos >= m_stream.size(); }
    size_t ReadBytes(char* into, size_t max) override;

private:
    const std::string& m_stream;
    size_t m_readSize;
    size_t m_pos = 0;
};

// The whole receive path for a stream: reads into the receive buffer, the tokenizer and dispatch,
// until every complete message is handled.
void ReceiveAll(ServerRequest& request, const std::string& stream, size_t readSize = 16384);
