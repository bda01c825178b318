// Whether the attention sound has anywhere to go: a sound server's socket or an ALSA playback
// device; without one the player tries nothing.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/ffile.h>

#include <cstdlib>
#include <string>

#include "platform/sound.h"

namespace {

// Gives each test its own temporary folder with empty "run" and "dev" folders, so the sockets and
// devices found are only those the test creates.
class SoundOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place. It returns a
        // pointer into this array, so root must take its own copy before SetUp ends.
        char pattern[] = "/tmp/kestro-sound-XXXXXX";
        root = mkdtemp(pattern);
        wxFileName::Mkdir(Path("run"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(Path("dev"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    void TearDown() override { wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE); }
    wxString Path(const wxString& relative) const { return root + "/" + relative; }
    void Touch(const wxString& relative)
    {
        // Opening a file for writing does not create its folders, so "dev/snd" has to be made
        // before the first file in it.
        wxFileName::Mkdir(wxFileName(Path(relative)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(Path(relative), "w").Close();
    }
    wxString root;
};

TEST_F(SoundOutput, FoundThroughASoundServerOrAPlaybackDevice)
{
    // The steps build on one another: files stay in place until removed, so the order matters.
    EXPECT_FALSE(SoundOutputAvailable(Path("run"), Path("dev"))) << "nothing at all";
    EXPECT_FALSE(SoundOutputAvailable(wxString(), Path("dev"))) << "no runtime folder";
    Touch("dev/snd/controlC0");
    // The last letter tells the direction: "c" is capture and "p" is playback, so this one must
    // not count as an output.
    Touch("dev/snd/pcmC0D0c");
    EXPECT_FALSE(SoundOutputAvailable(Path("run"), Path("dev"))) << "a capture device only";
    Touch("dev/snd/pcmC0D0p");
    EXPECT_TRUE(SoundOutputAvailable(Path("run"), Path("dev"))) << "a playback device";
    // The playback device still exists under "dev". Pointing at a folder that was never created
    // hides it, so the socket checks below cannot succeed because of it.
    EXPECT_FALSE(SoundOutputAvailable(Path("run"), Path("nodev"))) << "the device folder elsewhere";
    Touch("run/pipewire-0");
    EXPECT_TRUE(SoundOutputAvailable(Path("run"), Path("nodev"))) << "a PipeWire socket";
    // Without this removal the PulseAudio check would pass on the PipeWire entry alone.
    wxRemoveFile(Path("run/pipewire-0"));
    Touch("run/pulse/native");
    EXPECT_TRUE(SoundOutputAvailable(Path("run"), Path("nodev"))) << "a PulseAudio socket";
}

TEST_F(SoundOutput, APlayerWithoutOutputPlaysNothing)
{
    // The test machines have no sound device; a player started here refuses every play quietly.
    if (SoundOutputAvailable(wxGetenv("XDG_RUNTIME_DIR") ? wxString(wxGetenv("XDG_RUNTIME_DIR")) : wxString()))
        GTEST_SKIP() << "this machine has a sound output";
    // The file exists, so a refusal cannot be put down to a missing path.
    Touch("ding.wav");
    CanberraSoundPlayer player;
    EXPECT_FALSE(player.Play(Path("ding.wav")));
    // A second call shows that the first refusal leaves the player still refusing.
    EXPECT_FALSE(player.Play(Path("ding.wav")));
}

} // namespace
