/*
 * Supplies the file part and the label of the voice words. A label is a fixed text, a suit or a
 * contract value, depending on the word's number.
 */
#include "preferences/voice_words.h"

#include "engine/scoring.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"

#include <cwchar>

// Without an entry for word 0, so word n is found at n - 1.
const wchar_t* const kProgramWords[31] = {
    L"Passe", L"JePrends", L"Trefle", L"Carreau", L"Coeur", L"Pique", L"SansAtout", L"ToutAtout", L"Contre",
    L"Surcontre", L"080", L"090", L"100", L"110", L"120", L"130", L"140", L"150", L"160", L"170", L"250", L"270",
    L"Belote", L"Rebelote", L"Tierce", L"Cinquante", L"Cent", L"Carre", L"Superieur", L"Inferieur", L"Egal"};

namespace {

// Text ids of the labels by word; 0 for the words whose label is composed.
constexpr int kLabelIds[kVoiceWordCount] = {42910, 31200, 31208, 0,     0,     0,     0,     31205,
                                            31207, 31202, 31203, 0,     0,     0,     0,     0,
                                            0,     0,     0,     0,     0,     0,     0,     31620,
                                            31621, 31600, 31601, 31602, 31603, 42930, 42931, 42932};

}  // namespace

std::wstring VoiceWordLabel(int word, int chars) {
    if (word < 0 || word >= kVoiceWordCount || chars < 1) return {};
    wchar_t text[64] = {};
    int capacity = chars < 64 ? chars : 64;
    // Words 3 to 6 are suits 0 to 3.
    if (word >= 3 && word <= 6) {
        LoadTextWithSuit(text, capacity, word - 3, 31211);
    } else if (word >= 11 && word <= 22) {
        // Words 11 to 22 take contract values 0 to 11.
        std::swprintf(text, 64, L"%d", GetContractValueTens(word - 11));
        // Applies the caller's limit: with chars 3, "100" becomes "10".
        text[capacity - 1] = 0;
    } else {
        LoadText(text, capacity, kLabelIds[word]);
    }
    return text;
}
