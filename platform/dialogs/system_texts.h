// The words of the layer's own dialogs (message boxes, the open and save
// dialogs, the colour chooser): they speak the language the program shows
// its own texts in, French or, for any other language, English.
#pragma once

enum class SystemText {
    Ok, Yes, No, Cancel,
    Open, Save, SaveAs, Folder, Up, FileName, FileType,
    FolderMissing, NameInvalid, PathMissing, FileMissing, PathTooLong, ReplaceQuestion,
    Colour, CustomColours, Red, Green, Blue,
};

enum class SystemLanguage { French, English };

void PlatformSetSystemLanguage(SystemLanguage language);
SystemLanguage PlatformSystemLanguage();
const wchar_t* SystemTextOf(SystemText text);
