// Which files go through an MCI device, and what the setting "Type commandes
// MCI" makes of wave files.
#include <gtest/gtest.h>

#include "files/settings_keys.h"
#include "resources/sound_playback.h"

namespace {

TEST(SoundPlayback, MidiFilesAndTheMciSetting)
{
    struct Case {
        const wchar_t* path;
        bool midi;
    } files[] = {{L"Sons\\Air.mid", true}, {L"SONS\\AIR.MID", true}, {L"Bruit2.wav", false}, {L"mid", false},
                 {L"a.midi", false}, {L"", false}};
    for (const Case& c : files) EXPECT_EQ(IsMidiFile(c.path), c.midi);
    EXPECT_FALSE(IsMidiFile(nullptr));
    const int saved = gMciCommandMode;
    gMciCommandMode = 1;
    EXPECT_TRUE(UseMciForWave());
    gMciCommandMode = 2;
    EXPECT_FALSE(UseMciForWave());
    gMciCommandMode = saved;
    EXPECT_FALSE(PlaySoundFile(nullptr, L"", true)) << "nothing to play";
}

}  // namespace
