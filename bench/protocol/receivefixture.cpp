/*
 * Feeds a byte string through ServerRequest in bounded reads, and swaps the benchmark's texts and
 * settings in for the program's until destruction puts the earlier ones back.
 */
#include "receivefixture.h"

#include <algorithm>
#include <cstring>

#include <wx/log.h>

BenchSettings::BenchSettings()
    : m_texts(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH),
      m_config("/nonexistent/kestro-bench/Kestrovane.conf")
{
    wxLog::EnableLogging(false);
    m_previousTexts = SetStringTable(&m_texts);
    m_previousConfig = SetConfig(&m_config);
}

BenchSettings::~BenchSettings()
{
    SetConfig(m_previousConfig);
    SetStringTable(m_previousTexts);
}

size_t StreamSource::ReadBytes(char* into, size_t max)
{
    const size_t n = std::min({max, m_readSize, m_stream.size() - m_pos});
    std::memcpy(into, m_stream.data() + m_pos, n);
    m_pos += n;
    return n;
}

void ReceiveAll(ServerRequest& request, const std::string& stream, size_t readSize)
{
    StreamSource source(stream, readSize);
    while (!source.AtEnd())
        request.HandleData(&source);
    // The source can run out while complete messages still wait in the request, so these calls
    // pass no source and go on until none is left.
    while (request.HasCompleteMessage())
        request.HandleData(nullptr);
}
