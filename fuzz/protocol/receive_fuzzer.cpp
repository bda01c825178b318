// Arbitrary bytes in arbitrary chunks through ServerRequest, with recording fakes for the
// windows: the receive path must survive every input.
//
// Input layout: the first byte chooses flags (offline, input held, debug lines, a newer server,
// the activity type, whether the user sits at north); then repeated chunks, each a length byte
// followed by that many bytes of stream.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <wx/log.h>

#include "../../tests/protocol/fakes.h"
#include "protocol/clock.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/stringtable.h"

namespace {

class SliceSource : public ByteSource {
public:
    SliceSource(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    size_t ReadBytes(char *into, size_t max) override
    {
        size_t n = m_size < max ? m_size : max;
        std::memcpy(into, m_data, n);
        m_data += n;
        m_size -= n;
        return n;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    wxLog::EnableLogging(false);
    ManualClock clock;
    ScopedClock useClock(clock);
    FakeLog log;
    FakeCore core;
    FakeFrame frame;
    ServerCommand command(core, frame);
    ServerRequest request(core, frame, nullptr);
    g_serverCommand = &command;
    SystemMessageSink *previousSink = SetSystemMessageSink(&command);

    // The settings and the texts live for the whole run, as in the program.
    static StringTable texts(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    static CConfig *config = new CConfig("/nonexistent/kestro-fuzz/Kestrovane.conf");
    StringTable *previousTexts = SetStringTable(&texts);
    CConfig *previousConfig = SetConfig(config);

    const uint8_t flags = data[0];
    core.user.locationState = (flags & 1) ? 1 : 2;
    core.debug = (flags & 2) != 0;
    frame.held = (flags & 4) != 0;
    config->ResetConnectionValues();
    config->ServerVersionNumber = (flags & 8) ? 60330 : 60329;
    static const int activityTypes[] = {1, 2, 3, 4};
    config->CurrentActivity.type = activityTypes[(flags >> 4) & 3];
    config->CurrentActivity.id = 7;
    core.user.loginName = "anna";
    core.user.seat = (flags & 128) ? 0 : 4;
    Table table;
    table.host = "bob";
    table.isCarousel = (flags & 64) != 0;
    frame.table = &table;
    size_t pos = 1;
    while (pos < size) {
        size_t length = data[pos++];
        if (length > size - pos)
            length = size - pos;
        SliceSource source(data + pos, length);
        request.HandleData(&source);
        pos += length;
        clock.Advance(10);
        if (frame.held && (length & 1)) {
            frame.held = false;
            request.HandleData(nullptr);
        }
        while (frame.scheduled > 0) {
            --frame.scheduled;
            request.HandleData(nullptr);
        }
    }
    request.Reset();
    core.game.Clear();
    SetConfig(previousConfig);
    SetStringTable(previousTexts);
    SetSystemMessageSink(previousSink);
    g_serverCommand = nullptr;
    return 0;
}
