/*
 * Joins a seat's voice prefix, a word and the ending .wav into a path, which stays empty when word
 * or seat is out of range or the prefix is empty.
 */
#include "dialogs/voice_paths.h"

#include "files/settings_keys.h"
#include "preferences/voice_words.h"

#include <cwchar>

namespace {

// Each seat speaks with its own prefix.
constexpr int kVoiceSeats[4] = {0, 1, 2, 3};

}  // namespace

void BuildVoiceFilePath(int word, int seat, wchar_t* path)
{
    if (path == nullptr) return;
    path[0] = 0;
    // Words count from 1, the table from 0: word 31 reads entry 30.
    if (word < 1 || word > 31 || seat < 0 || seat > 3) return;
    const std::wstring& prefix = gPlayerVoicePrefixes[kVoiceSeats[seat]];
    if (prefix.empty()) return;
    std::swprintf(path, kPathChars, L"%ls%ls%ls", prefix.c_str(), kProgramWords[word - 1], L".wav");
}
