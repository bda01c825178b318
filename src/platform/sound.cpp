/*
 * Plays a sound file through a libcanberra context and hands the program its current player. The
 * first request for an existing file looks for an output and opens the context; the outcome is
 * kept, so later calls reuse the context or return false at once. A global pointer selects the
 * player, and while it is null a function-local canberra player serves.
 */
#include "platform/sound.h"

#include <canberra.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/log.h>

SoundPlayer::~SoundPlayer() = default;

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

bool SoundOutputAvailable(const wxString& runtimeDir, const wxString& deviceDir)
{
    if (!runtimeDir.empty()) {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (wxFileName::Exists(runtimeDir + "/" + socket))
                return true;
    }
    wxDir devices;
    if (!wxDir::Exists(deviceDir + "/snd") || !devices.Open(deviceDir + "/snd"))
        return false;
    wxString name;
    // Returning from the body makes this a test for one match: pcmC0D0p counts, while the capture
    // device pcmC0D0c does not.
    for (bool more = devices.GetFirst(&name, "pcmC*D*p"); more; more = devices.GetNext(&name))
        return true;
    return false;
}

bool CanberraSoundPlayer::Play(const wxString& path)
{
    // Checked before anything is opened, so a missing file never marks the player as failed.
    if (path.empty() || !wxFileName::FileExists(path))
        return false;
    if (!m_context && !m_failed) {
        wxString runtimeDir;
        wxGetEnv("XDG_RUNTIME_DIR", &runtimeDir);
        if (!SoundOutputAvailable(runtimeDir)) {
            m_failed = true;
            wxLogInfo("No sound output on this machine: the attention sound stays silent.");
            return false;
        }
    }
    if (!m_context && !m_failed) {
        if (ca_context_create(&m_context) != CA_SUCCESS) {
            // Null tells the test below and the destructor that there is no context to use or
            // destroy.
            m_context = nullptr;
            m_failed = true;
        }
    }
    if (!m_context)
        return false;
    // ca_context_play returns at once; the sound plays on libcanberra's own thread, or not at all
    // when no audio device can be opened.
    const int rc = ca_context_play(m_context, 0, CA_PROP_MEDIA_FILENAME, static_cast<const char*>(path.utf8_str()),
                                   CA_PROP_EVENT_DESCRIPTION, "Kestrovane attention", nullptr);
    if (rc != CA_SUCCESS) {
        wxLogDebug("Attention sound not played: %s", ca_strerror(rc));
        return false;
    }
    return true;
}

namespace {

SoundPlayer* g_player = nullptr;

} // namespace

SoundPlayer& GetSoundPlayer()
{
    static CanberraSoundPlayer canberra;
    return g_player ? *g_player : canberra;
}

SoundPlayer* SetSoundPlayer(SoundPlayer* player)
{
    SoundPlayer* old = g_player;
    g_player = player;
    return old;
}
