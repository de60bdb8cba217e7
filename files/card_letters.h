// Card letters: one letter per small integer, 'A'-'Z' for 0-25 and 'a'-'z'
// for 26-51. Deal files use 0-31, and 25 ('Z') for none.
#pragma once

#include <string>

constexpr int kLetterBufferChars = 1024;
extern std::wstring gLetterBuffer;  // the letters of one key value being encoded or decoded

wchar_t CardLetter(int value);      // '?' for a value outside 0-51
int LetterValue(wchar_t letter);    // -1 for a character that is no card letter
// Writes count letters into gLetterBuffer (empty when count <= 0).
void EncodeCardsToLetters(const int* values, int count);
// Decodes at most count letters of gLetterBuffer; values past the last
// letter keep what they held. Returns the number of letters decoded.
int DecodeLettersToCards(int* values, int count);
// For each of groups groups: decodes the next lettersPerGroup letters into
// the next values, then appends fillCount copies of fillValue (an older,
// narrower record widened to the present one). values must hold
// groups * (lettersPerGroup + fillCount) entries; letters that are missing
// leave their values as they were.
void DecodeLetterGroupsPadded(int* values, int groups, int lettersPerGroup, int fillCount, int fillValue);
// For each group: decodes the first lettersPerGroup - skip letters and skips
// the next skip letters (a record written wider than the present one).
void DecodeLetterGroupsCut(int* values, int groups, int lettersPerGroup, int skip);
