// libFuzzer target for the readers of outside files: the first byte picks
// the reader (sectioned text, settings file, language file), the rest is the
// file's content.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/profile_file.h"
#include "files/sectioned_text.h"
#include "files/settings_storage.h"
#include "resources/text_encoding.h"
#include "resources/text_lookup.h"

// Drives one of three text readers with arbitrary content held in memory and checks no result, so
// a failure shows only as a crash or a sanitizer report. The settings and language readers keep
// their text between calls, so their branches close or free it before returning and the next input
// starts afresh.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const unsigned char* bytes = data + 1;
    std::size_t length = size - 1;
    switch (data[0] % 3) {
    case 0: {
        std::wstring text = DecodeTextFileBytes(bytes, length);
        SectionedSource source = MemorySource(text);
        GetSectionInt(L"Donne", 1, L"N", 0, source);
        GetSectionString(L"Donne", 2, L"Titre", L"", source);
        CountSections(L"Donne", source);
        // Runs after the reads because it edits text itself; the deletion that follows then works
        // on the edited text.
        SetSectionString(L"Donne", 2, L"Titre", L"x", source);
        DeleteSection(L"Donne", 1, source);
        break;
    }
    case 1: {
        OpenProfileText(DecodeTextFileBytes(bytes, length));
        SelectProfileSection(L"[JEU]");
        ReadSettingsIntValue(L"Avantage Nord-Sud", 0);
        std::wstring value;
        ReadSettingsText(&value, 520, L"Fichier", 3, nullptr, true);
        CloseProfileFile();
        break;
    }
    default: {
        LoadLanguageFileFromBytes(bytes, length);
        SelectTextSection(L"[Dialog]");
        // A small buffer makes longer texts reach the cut. AppendText gets the same total size,
        // not the room left.
        wchar_t buf[16];
        LoadSectionText(buf, 16, 41000);
        AppendText(buf, 16, 30004);
        FormatWithIntInt(TextOf(31172), 1, 2);
        ReadLanguageDirection();
        FreeLanguageFile();
        break;
    }
    }
    return 0;
}
