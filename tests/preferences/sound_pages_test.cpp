// The sound and voice pages: the words' files and labels, a file per sound
// event, a voice prefix taken from a chosen file (or refused with a message),
// the chooser's folder kept for the next time, and the switches.
#include "dialogs/message_boxes.h"
#include "dialogs/voice_paths.h"
#include "platform/dialogs/file_dialogs.h"
#include "preferences/voice_words.h"
#include "resources/sound_playback.h"
#include "resources/sound_support.h"
#include "tests/preferences/preferences_support.h"

#include <algorithm>
#include <fstream>

namespace {

using namespace prefs_test;

// A path is the seat's stored prefix, then the word's file name, then ".wav": with C:\Voix\nord_
// for seat 2, word 31 gives C:\Voix\nord_Egal.wav. The prefix goes in as it stands, so it has to
// carry its own folder and underscore.
TEST(VoiceWords, FilePathsAndLabels) {
    gPlayerVoicePrefixes[2] = L"C:\\Voix\\nord_";
    wchar_t path[kPathChars] = {};
    BuildVoiceFilePath(31, 2, path);
    EXPECT_STREQ(path, L"C:\\Voix\\nord_Egal.wav");
    BuildVoiceFilePath(2, 2, path);
    EXPECT_STREQ(path, L"C:\\Voix\\nord_JePrends.wav");
    // Words 1 to 31 have files, and these two numbers lie just outside. When 0 is tried the buffer
    // still holds the JePrends path, so the check also shows that a refused word empties it.
    for (int word : {0, 32}) {
        BuildVoiceFilePath(word, 2, path);
        EXPECT_STREQ(path, L"") << word;
    }
    gPlayerVoicePrefixes[1].clear();
    BuildVoiceFilePath(1, 1, path);
    EXPECT_STREQ(path, L"");  // no voice for that seat
    struct Case { int word; const wchar_t* label; };
    // Word 0 has a label although it has no file, so a label does not mean that there is a sound
    // to play.
    const Case cases[] = {{0, L"TOUT"}, {1, L"Passe"}, {2, L"Prend"}, {11, L"80"}, {29, L"Supérieur"}, {31, L"Egal"}};
    for (const Case& c : cases) EXPECT_EQ(VoiceWordLabel(c.word), c.label) << c.word;
    EXPECT_FALSE(VoiceWordLabel(3).empty());
}

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// a dialog looks for it. The folder must exist already, since the stream does not create one.
void Touch(const fs::path& path) { std::ofstream(path) << "RIFF"; }

// The file dialog opened by Modify: the name typed and confirmed.
Step ChooseFile(const std::wstring& name) {
    // The name is copied into the step, because the step runs after this function has returned.
    return [name](HWND chooser) {
        SetDlgItemTextW(chooser, kFileDialogNameField, name.c_str());
        Press(chooser, IDOK);
    };
}

TEST_F(PreferencesTest, SoundFilesRemovedChosenAndReset) {
    fs::create_directories(folder / "sons");
    Touch(folder / "sons" / "clac.wav");
    gSoundFolder = DecodeUtf8((folder / "sons").string());
    gSoundFiles[1] = L"ancien.wav";
    gSoundFiles[2] = L"autre.wav";
    gGeneralPrefsPage = 19;
    bool applyAfterRemove = false;
    // Steps run in order, each on the window then open. Remove empties row 1, Modify on row 2
    // opens the file dialog, so the next step gets that dialog, and the last one is back on the
    // settings.
    RunGeneralPreferences({
        [](HWND d) { SendDlgItemMessageW(d, 6950, LB_SETCURSEL, 1, 0); Press(d, 6952); },
        [&](HWND d) {
            // Read before Modify is pressed, so that Remove alone can have enabled the button.
            applyAfterRemove = DriverEnabled(d, kGeneralApplyId);
            SendDlgItemMessageW(d, 6950, LB_SETCURSEL, 2, 0);
            Press(d, 6951);
        },
        ChooseFile(L"clac.wav"),
        [](HWND d) { Press(d, IDOK); },
    });
    EXPECT_TRUE(applyAfterRemove);
    EXPECT_TRUE(gSoundFiles[1].empty());
    EXPECT_EQ(gSoundFiles[2], gSoundFolder + L"\\clac.wav");

    gGeneralPrefsPage = 19;
    RunGeneralPreferences({[](HWND d) { Press(d, 6955); }, [](HWND d) { Press(d, IDOK); }});
    // Comparing with DefaultSoundFile would also pass if both sides were wrong in the same way, so
    // the two checks after the loop pin real values: slot 0 has no sound and slot 1 has
    // Bruit2.wav.
    for (int slot = 0; slot < kSoundSlotCount; ++slot) EXPECT_EQ(gSoundFiles[slot], DefaultSoundFile(slot)) << slot;
    EXPECT_TRUE(gSoundFiles[0].empty());
    EXPECT_NE(gSoundFiles[1].find(L"Bruit2.wav"), std::wstring::npos);
}

TEST_F(PreferencesTest, AVoicePrefixComesFromAChosenFileNamedPrefixUnderscoreWord) {
    fs::path voices = folder / "voix";
    fs::create_directories(voices);
    for (const char* name : {"voix_Passe.wav", "voix.wav", "autre_Passe.WAV"}) Touch(voices / name);
    std::wstring voiceFolder = DecodeUtf8(voices.string());
    gVoiceFolder = voiceFolder;
    // Changed after gVoiceFolder was set, so the last check shows that the program itself stored
    // the folder with backslashes.
    std::replace(voiceFolder.begin(), voiceFolder.end(), L'/', L'\\');  // the program's form of paths
    gPlayerVoicePrefixes[0] = L"ancien_";
    gGeneralPrefsPage = 20;
    std::vector<int> messages;
    // The text number is noted before the box is closed. Settings then stay open, so the next step
    // can press 7001 again.
    auto answerBox = [&](HWND box) {
        messages.push_back(gLastMessageBoxTextId);
        SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
    };
    // voix.wav has no underscore and autre_Passe.WAV has its extension in capitals; both are
    // refused with text 30520. voix_Passe.wav is taken and leaves the prefix up to and including
    // the underscore.
    RunGeneralPreferences({
        [](HWND d) { Press(d, 7001); }, ChooseFile(L"voix.wav"), answerBox,
        [](HWND d) { Press(d, 7001); }, ChooseFile(L"autre_Passe.WAV"), answerBox,
        [](HWND d) { Press(d, 7001); }, ChooseFile(L"voix_Passe.wav"),
        [](HWND d) { Press(d, IDOK); },
    });
    EXPECT_EQ(messages, (std::vector<int>{30520, 30520}));
    EXPECT_EQ(gPlayerVoicePrefixes[0], voiceFolder + L"\\voix_");
    EXPECT_EQ(gVoiceFolder, voiceFolder);
}

TEST_F(PreferencesTest, SwitchesFollowTheDeviceAndTheMenu) {
    gGeneralPrefsPage = 18;
    gSoundsOn = false;
    gHasWaveOut = true;
    RunGeneralPreferences({[](HWND d) { ToggleCheck(d, 6900); ChooseItem(d, 6902, 2); Press(d, IDOK); }});
    EXPECT_TRUE(gSoundsOn);
    EXPECT_EQ(gMciCommandMode, 2);
    gHasWaveOut = false;
    // Starts as true so that the test fails if the step does not run.
    bool enabled = true;
    RunGeneralPreferences({[&](HWND d) { enabled = DriverEnabled(d, 6900) || DriverEnabled(d, 6901); Press(d, IDCANCEL); }});
    EXPECT_FALSE(enabled);
}

}  // namespace

namespace {

using namespace prefs_test;

// The wheel over the sound page scrolls its list, which takes the focus.
TEST_F(PreferencesTest, TheWheelScrollsTheSoundList) {
    gGeneralPrefsPage = 19;
    HWND focused = nullptr, list = nullptr;
    LRESULT topBefore = -1, topAfter = -1;
    RunGeneralPreferences({
        [&](HWND d) {
            list = GetDlgItem(d, 6950);
            // The focus starts on the tree, so finding it on the list afterwards proves that the
            // wheel moved it.
            SetFocus(GetDlgItem(d, kGeneralTreeId));
            topBefore = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
            // The wheel distance is the signed high word: -240 is two notches of 120 towards the
            // user, stored as 0xFF10. The message goes to the dialog, not to the list, so the
            // dialog has to pass it on.
            SendMessageW(d, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
            focused = GetFocus();
            topAfter = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
            Press(d, IDCANCEL);
        },
    });
    EXPECT_EQ(focused, list);
    EXPECT_EQ(topBefore, 0);
    EXPECT_GT(topAfter, topBefore);
}

}  // namespace
