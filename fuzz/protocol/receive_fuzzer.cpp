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
#include "settings/config.h"
#include "settings/stringtable.h"

namespace {

class SliceSource : public ByteSource
{
public:
    SliceSource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    size_t ReadBytes(char* into, size_t max) override
    {
        size_t n = m_size < max ? m_size : max;
        std::memcpy(into, m_data, n);
        m_data += n;
        m_size -= n;
        return n;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

} // namespace

// The objects live across inputs (their buffers are large); every input starts from a reset.
struct Harness {
    ManualClock clock;
    ScopedClock useClock{clock};
    FakeLog log;
    FakeCore core;
    FakeFrame frame;
    ServerCommand command{core, frame};
    ServerRequest request{core, frame, nullptr};
    // The settings and the texts, as the program has them while it runs.
    StringTable texts{StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH};
    CConfig config{"/nonexistent/kestro-fuzz/Kestrovane.conf"};
    Table table;

    Harness()
    {
        wxLog::EnableLogging(false);
        SetServerCommand(&command);
        SetSystemMessageSink(&command);
        SetStringTable(&texts);
        SetConfig(&config);
        core.cards.SetLoginNameSource([this] { return core.user.loginName; });
    }

    void Start(uint8_t flags)
    {
        request.Reset();
        command.Reset();
        log.lines.clear();
        frame = FakeFrame();
        core.user.locationState = (flags & 1) ? 1 : 2;
        core.debug = (flags & 2) != 0;
        frame.held = (flags & 4) != 0;
        // The message forms chosen by the server version and the activity type, and the user's
        // table, so that every handler is reached.
        config.ResetConnectionValues();
        config.ServerVersionNumber = (flags & 8) ? 60330 : 60329;
        static const int activityTypes[] = {1, 2, 3, 4};
        config.CurrentActivity.type = activityTypes[(flags >> 4) & 3];
        config.CurrentActivity.id = 7;
        core.game.Clear();
        core.game.EndBoard();
        core.tournaments.Reset();
        core.activities.Reset();
        core.cards.Clear();
        core.user.loginName = "anna";
        core.user.seat = (flags & 128) ? 0 : 4;
        table.Reset();
        table.host = "bob";
        table.isCarousel = (flags & 64) != 0;
        frame.table = &table;
    }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static Harness h;
    h.Start(data[0]);
    size_t pos = 1;
    while (pos < size) {
        size_t length = data[pos++];
        if (length > size - pos)
            length = size - pos;
        SliceSource source(data + pos, length);
        h.request.HandleData(&source);
        pos += length;
        h.clock.Advance(10);
        if (h.frame.held && (length & 1)) {
            h.frame.held = false;
            h.request.HandleData(nullptr);
        }
        while (h.frame.scheduled > 0) {
            --h.frame.scheduled;
            h.request.HandleData(nullptr);
        }
    }
    return 0;
}
