/*
 * Looks up dialog words in a constant table by identifier and picks the French or the English
 * column from one language setting shared by the whole program. The setter only stores the
 * language and each lookup reads it afresh. Set it before a dialog fetches its texts, because a
 * pointer already handed out keeps pointing at the old language's words.
 */
#include "platform/dialogs/system_texts.h"

namespace {

// French applies until PlatformSetSystemLanguage is called.
SystemLanguage gLanguage = SystemLanguage::French;

struct Words {
    SystemText text;
    const wchar_t* french;
    const wchar_t* english;
};

// The replace question follows the path it is about.
constexpr Words kWords[] = {
    {SystemText::Ok, L"OK", L"OK"},
    {SystemText::Yes, L"&Oui", L"&Yes"},
    {SystemText::No, L"&Non", L"&No"},
    {SystemText::Cancel, L"Annuler", L"Cancel"},
    {SystemText::Open, L"Ouvrir", L"Open"},
    {SystemText::Save, L"Enregistrer", L"Save"},
    {SystemText::SaveAs, L"Enregistrer sous", L"Save as"},
    {SystemText::Folder, L"&Dossier :", L"&Folder:"},
    {SystemText::Up, L"&Monter", L"&Up"},
    {SystemText::FileName, L"&Nom du fichier :", L"File &name:"},
    {SystemText::FileType, L"&Type :", L"&Type:"},
    {SystemText::FolderMissing, L"Ce dossier n'existe pas.", L"This folder does not exist."},
    {SystemText::NameInvalid, L"Ce nom de fichier n'est pas valide.", L"This file name is not valid."},
    {SystemText::PathMissing, L"Ce chemin n'existe pas. Vérifiez le nom du dossier.",
     L"This path does not exist. Check the folder's name."},
    {SystemText::FileMissing, L"Ce fichier est introuvable. Vérifiez le nom du fichier.",
     L"This file cannot be found. Check the file's name."},
    {SystemText::PathTooLong, L"Ce chemin est trop long.", L"This path is too long."},
    {SystemText::ReplaceQuestion, L" existe déjà.\nVoulez-vous le remplacer ?", L" already exists.\nDo you want to replace it?"},
    {SystemText::Colour, L"Couleur", L"Colour"},
    {SystemText::CustomColours, L"&Couleurs personnalisées :", L"&Custom colours:"},
    {SystemText::Red, L"&Rouge :", L"&Red:"},
    {SystemText::Green, L"&Vert :", L"&Green:"},
    {SystemText::Blue, L"&Bleu :", L"&Blue:"},
};

}  // namespace

void PlatformSetSystemLanguage(SystemLanguage language) { gLanguage = language; }
SystemLanguage PlatformSystemLanguage() { return gLanguage; }

// The result points at a string literal, so it stays valid for the whole run and the caller must
// not free it.
const wchar_t* SystemTextOf(SystemText text)
{
    // Rows are matched by value, so their order need not follow the enum.
    for (const Words& w : kWords)
        if (w.text == text) return gLanguage == SystemLanguage::French ? w.french : w.english;
    // An identifier without a row gives an empty string, not null.
    return L"";
}
