/*
 * Supplies the fixed names of the deal-file format and looks up the name and default text of a
 * deal key by its number. Plain keys are answered from a table here, rule keys from
 * kRuleOptionTable. A position in either key table is the enum value in the header, so entries
 * must not be moved or dropped on one side alone.
 */
#include "files/deal_format.h"

#include <string>

#include "files/rule_options.h"

const wchar_t kDealSectionName[] = L"DONNE_DE_BELOTE";
const wchar_t kHeaderSectionName[] = L"ENTETE";
const wchar_t kDealFileFormatName[] = L"Fichier_de_donnes_de_BELOTE";
const wchar_t kDefaultPackLetters[] = L"ABCIJKQRSYZaDELMTUbcFGHNOPVWXdef";
const wchar_t kDealFileExtension[] = L"qvn";

const wchar_t* const kDealFileHeaderKeys[kHeaderKeyCount] = {
    L"Format", L"Version", L"Donne_courante", L"Sud_ordinateur", L"Tous_visibles", L"Type_affichage",
    L"Appliquer_présentation", L"Partie_préparée", L"Autoriser_avertissements"};

namespace {

// A null name marks a rule key that falls among the plain ones.
struct DealKeyInfo {
    const wchar_t* name;
    const wchar_t* defaultText;
};

// Keys 0-33; the rule keys come from the rule option table.
constexpr DealKeyInfo kDealKeys[kKeyFirstRuleOption] = {
    {L"Titre", L""},
    {L"Comparaison", L"0"},
    {L"Version", L"99"},
    {L"Quorvin", L"110"},
    {L"Sens_du_jeu", L"1"},
    {L"Donneur", L"0"},
    {L"Paquet", L"ABCIJKQRSYZaDELMTUbcFGHNOPVWXdef"},
    {nullptr, nullptr},  // 7 Type_de_belote
    {nullptr, nullptr},  // 8 Type_de_partie
    {L"Enchères_en_cours", L"1"},
    {L"Jeu_en_cours", L"0"},
    {L"Ordre_enchère", L"0"},
    {L"Enchères", L"BA"},
    {L"Ordre_annonces", L"0"},
    {L"Annonces", L""},
    {L"Ordre_jeu", L"0"},
    {L"Jeu", L"AAAA"},
    {L"Signification", L""},
    {L"Signif_Enchères", L""},
    {L"Marque_NS", L"0"},
    {L"Marque_EO", L"0"},
    {L"En_Litige", L"0"},
    {L"Type_donne", L"0"},
    {L"Donne_editée", L"0"},
    {L"Ordre_donne", L"1"},
    {L"Enchère_avertie", L"-1"},
    {L"Valeur_enchère", L"25"},
    {L"Hauteur_enchère", L"25"},
    {L"Gravité_enchère", L"0"},
    {L"Carte_avertie", L"-1"},
    {L"Couleur_carte", L"25"},
    {L"Hauteur_carte", L"25"},
    {L"Gravité_carte", L"0"},
    {L"Donne_simplifiée", L"0"},
};

// Null when no rule has the number; DealKeyName then returns an empty text.
const RuleOptionInfo* RuleOfKey(int key)
{
    for (const RuleOptionInfo& info : kRuleOptionTable)
        if (info.dealKeyNumber == key) return &info;
    return nullptr;
}

// The fixed deal defaults of the rule keys, as texts.
struct RuleDefaultTexts {
    std::wstring text[kDealKeyCount];
    RuleDefaultTexts()
    {
        // A rule whose default is the user's preference has no fixed text and stays empty. The key
        // numbers index the array directly, so they must lie within 0 to 93.
        for (const RuleOptionInfo& info : kRuleOptionTable)
            if (info.dealDefault != kRuleDefaultIsPreference) text[info.dealKeyNumber] = std::to_wstring(info.dealDefault);
    }
};

}  // namespace

const wchar_t* DealKeyName(int key)
{
    if (key < 0 || key >= kDealKeyCount) return L"";
    // Key 7 is below 34 but has a null name, so it goes on to the rule table, as key 34 does.
    if (key < kKeyFirstRuleOption && kDealKeys[key].name) return kDealKeys[key].name;
    const RuleOptionInfo* info = RuleOfKey(key);
    return info ? info->dealKey : L"";
}

const wchar_t* DealKeyDefault(int key)
{
    if (key < 0 || key >= kDealKeyCount) return L"";
    if (key < kKeyFirstRuleOption && kDealKeys[key].name) return kDealKeys[key].defaultText;
    // Built once, at the first request for a rule key, and kept until the program ends, so the
    // returned pointers stay valid.
    static const RuleDefaultTexts texts;
    return texts.text[key].c_str();
}
