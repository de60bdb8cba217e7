// The deal-file format: the header keys, the 94 keys of a deal section with
// their defaults, the deal types and the fixed values the writer puts in.
#pragma once

constexpr int kDealKeyCount = 94;
constexpr int kMaxDealsPerFile = 999;
constexpr int kDealFormatVersion = 105;       // "Version" written
constexpr int kDealTooNewVersion = 106;       // a file from this version on is refused
constexpr int kDealProgramVersion = 661;      // "Quorvin" written
constexpr int kDealNoVersion = 99;            // "Version" of a deal that lacks the key
constexpr int kDealTitleMaxChars = 999;

extern const wchar_t kDealSectionName[];      // "DONNE_DE_BELOTE"
extern const wchar_t kHeaderSectionName[];    // "ENTETE"
extern const wchar_t kDealFileFormatName[];   // "Fichier_de_donnes_de_BELOTE"
extern const wchar_t kDefaultPackLetters[];   // the suit-per-seat pack
extern const wchar_t kDealFileExtension[];    // "qvn"

// DealFileHeader keys, in their write order.
enum DealFileHeaderKey {
    kHeaderFormat, kHeaderVersion, kHeaderCurrentDeal, kHeaderSouthComputer, kHeaderAllHandsVisible,
    kHeaderDisplayType, kHeaderApplyPresentation, kHeaderPreparedGame, kHeaderAllowWarnings, kHeaderKeyCount
};
extern const wchar_t* const kDealFileHeaderKeys[kHeaderKeyCount];

// DealKey: the keys of a deal section. 7, 8 and 34-93 are the rule options.
enum DealKey {
    kKeyTitle = 0, kKeyComparison = 1, kKeyVersion = 2, kKeyProgramVersion = 3, kKeyDirection = 4,
    kKeyDealer = 5, kKeyPack = 6, kKeyBeloteType = 7, kKeyGameType = 8, kKeyBiddingPhase = 9,
    kKeyCardPlayPhase = 10, kKeyBidPosition = 11, kKeyBids = 12, kKeyDealingAdvantage = 13, kKeyMelds = 14,
    kKeyPlayPosition = 15, kKeyPlay = 16, kKeyPlayMeanings = 17, kKeyBidMeanings = 18, kKeyScoreNS = 19,
    kKeyScoreEW = 20, kKeyLitige = 21, kKeyDealType = 22, kKeyEditState = 23, kKeyDealNumber = 24,
    kKeyWarnedBidIndex = 25, kKeyWarnedBidCode = 26, kKeyWarnedBidLevel = 27, kKeyWarnedBidGravity = 28,
    kKeyWarnedCardStep = 29, kKeyWarnedCardSuit = 30, kKeyWarnedCardSlot = 31, kKeyWarnedCardGravity = 32,
    kKeySimplified = 33, kKeyFirstRuleOption = 34
};

// DealType ("Type_donne").
enum DealType {
    kDealUnfinished = 0, kDealFinished = 1, kDealFinishedComparison = 2, kDealDecidedGame = 3,
    kDealDecidedGameComparison = 4
};

// The name of a deal key ("Titre"); empty for a number outside 0-93.
const wchar_t* DealKeyName(int key);
// Its default text; for the rule keys, their fixed deal default.
const wchar_t* DealKeyDefault(int key);
