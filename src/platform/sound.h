#pragma once
// The attention sound: a sound file played without waiting, silent where there is no audio
// device. The program plays through libcanberra; tests install a recording player.
#include <wx/string.h>

#include <vector>

class SoundPlayer
{
public:
    virtual ~SoundPlayer();
    // Starts playing the file and returns at once; false when it cannot be played (no file, no
    // audio device). Never blocks, never shows anything.
    virtual bool Play(const wxString& path) = 0;
};

// Whether the machine has somewhere to play a sound: a sound server's socket in the runtime
// folder (PulseAudio's pulse/native, PipeWire's pipewire-0) or an ALSA playback device
// (snd/pcmC*D*p) in the device folder.
bool SoundOutputAvailable(const wxString& runtimeDir, const wxString& deviceDir = "/dev");

// libcanberra: one context for the program's life, opened on the first play. On a machine
// without a sound output nothing is tried (the sound library would print its errors at every
// play); that is noted once in the log.
class CanberraSoundPlayer : public SoundPlayer
{
public:
    CanberraSoundPlayer() = default;
    ~CanberraSoundPlayer() override;
    CanberraSoundPlayer(const CanberraSoundPlayer&) = delete;
    CanberraSoundPlayer& operator=(const CanberraSoundPlayer&) = delete;
    bool Play(const wxString& path) override;

private:
    struct ca_context* m_context = nullptr;
    bool m_failed = false;
};

// Keeps every path it was asked to play.
class RecordingSoundPlayer : public SoundPlayer
{
public:
    bool Play(const wxString& path) override
    {
        played.push_back(path);
        return true;
    }
    std::vector<wxString> played;
};

// The program's player (a CanberraSoundPlayer until another is installed).
SoundPlayer& GetSoundPlayer();
// Installs a player (null: the default one) and returns the one installed before (null for the
// default).
SoundPlayer* SetSoundPlayer(SoundPlayer* player);
