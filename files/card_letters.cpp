/*
 * Translates between small integers and letters, with gLetterBuffer as the shared text: the
 * encoder replaces it, and the decoders read it from the start without changing it, so it must be
 * filled before a decoder is called.
 */
#include "files/card_letters.h"

std::wstring gLetterBuffer;

wchar_t CardLetter(int value) {
    if (value >= 0 && value <= 25) return static_cast<wchar_t>(L'A' + value);
    if (value >= 26 && value <= 51) return static_cast<wchar_t>(L'a' + value - 26);
    return L'?';
}

int LetterValue(wchar_t letter) {
    if (letter >= L'A' && letter <= L'Z') return letter - L'A';
    if (letter >= L'a' && letter <= L'z') return letter - L'a' + 26;
    return -1;
}

void EncodeCardsToLetters(const int* values, int count) {
    gLetterBuffer.clear();
    // At most 1023 letters are written; further values are dropped.
    if (count > kLetterBufferChars - 1) count = kLetterBufferChars - 1;
    for (int i = 0; i < count; ++i) gLetterBuffer.push_back(CardLetter(values[i]));
}

int DecodeLettersToCards(int* values, int count) {
    int n = 0;
    for (; n < count && n < static_cast<int>(gLetterBuffer.size()); ++n) {
        int v = LetterValue(gLetterBuffer[n]);
        // An unknown character, such as the '?' written for a value out of range, decodes as 25,
        // the value for none.
        values[n] = v < 0 ? 25 : v;
    }
    return n;
}

void DecodeLetterGroupsPadded(int* values, int groups, int lettersPerGroup, int fillCount, int fillValue) {
    if (lettersPerGroup < 0 || fillCount < 0) return;
    const int letters = static_cast<int>(gLetterBuffer.size());
    int out = 0;
    for (int g = 0; g < groups; ++g) {
        for (int i = 0; i < lettersPerGroup; ++i, ++out) {
            // With 2 groups of 3 letters and 1 fill, letters 0-2 go to values 0-2 and letters 3-5
            // to values 4-6; values 3 and 7 get the fill.
            const int at = g * lettersPerGroup + i;
            if (at < letters) {
                const int v = LetterValue(gLetterBuffer[at]);
                values[out] = v < 0 ? 25 : v;
            }
        }
        for (int i = 0; i < fillCount; ++i) values[out++] = fillValue;
    }
}

void DecodeLetterGroupsCut(int* values, int groups, int lettersPerGroup, int skip) {
    const int kept = lettersPerGroup - skip;
    if (kept < 0 || skip < 0) return;
    const int letters = static_cast<int>(gLetterBuffer.size());
    int out = 0;
    for (int g = 0; g < groups; ++g) {
        for (int i = 0; i < kept; ++i, ++out) {
            // With 4 letters per group and 1 skipped, letters 0-2 and 4-6 fill values 0-5.
            const int at = g * lettersPerGroup + i;
            if (at < letters) {
                const int v = LetterValue(gLetterBuffer[at]);
                values[out] = v < 0 ? 25 : v;
            }
        }
    }
}
