// The language taken from the system and the first-run choices that follow
// it: the supplied language file, the letters of the court cards and the
// supplied card deck.
#pragma once

extern int gLanguageIndex;   // LanguageIndex: 0 French (built in), 1 English ... 17 Chinese

// The index of a primary language identifier (0x07 German ...), 0 for others.
int LanguageIndexForPrimaryLanguage(int primaryLanguage);
// From the user's locale (LC_ALL, LC_MESSAGES, LANG).
int GetDefaultLanguageIndex();
int IsSuppliedLanguage(int index);
// Program folder + "Langages\" + the supplied file of index; true when it exists.
bool LoadLanguageFileByIndex(int index);
void ApplyLanguageDefaults();
// The letters of the court cards that the language uses (a figure style 0-4).
int GetLanguageFigureStyle();
void SetFigureStyleFromLanguage();
void ChooseDeckByScreen(int workAreaHeight);
