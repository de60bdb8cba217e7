// The words a player's voice says (ids 1-31; 0 stands for all of them in the
// voices page), their file words and their labels.
#pragma once

#include <string>

constexpr int kVoiceWordCount = 32;  // 0 "all" and the 31 words
extern const wchar_t* const kProgramWords[31];

// The label of a word as the voices page lists it (at most chars - 1 characters).
std::wstring VoiceWordLabel(int word, int chars = 30);
