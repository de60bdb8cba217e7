// Small facts about the trick and the contract that the card rule lists test
// in their guards, for the player to move.
#pragma once

#include "ai/play/situation_features.h"
#include "ai/vision/play_queries.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"

inline bool IsSuitContract() { return gTrump >= 0 && gTrump <= 3; }
inline bool IsAllTrumpContract() { return gTrump == kAllTrump; }
// A plain suit is any suit but the trump suit (every suit without one).
inline bool IsPlainSuit(int suit) { return !IsSuitContract() || suit != gTrump; }
inline bool IsLedSuitPlain() { return gLedSuit >= 0 && gLedSuit <= 3 && IsPlainSuit(gLedSuit); }
inline bool WereTrumpsLed() { return IsSuitContract() && gLedSuit == gTrump; }
inline bool IsTrickWonInLedSuit() { return gMasterSuit == gLedSuit; }
inline bool IsPartnerTrickMaster() { return gTrickMaster == gCurrentPartner; }
inline bool IsOpponentTrickMaster() { return gTrickMaster >= 0 && gTrickMaster <= 3 && AreOpponents(gTrickMaster, gCurrentPlayer); }
inline bool IsOnTakingTeam() { return gCurrentTeam == gTakerTeam; }
inline bool IsDefender() { return !IsOnTakingTeam(); }
inline bool IsTakersPartner() { return gCurrentPlayer == gTakerPartner; }
inline bool HasTeamWonNoTrick() { return gTricksWon[gCurrentTeam] == 0; }
inline bool IsStrategyAtLeast(int n) { return IsCardStrategyAtLeast(n) != 0; }
// The contract value code counts only when there is one (25 means none).
inline bool IsContractValueAtLeast(int code) { return gContractValue != kNone && gContractValue >= code; }

// With two cards left and the partner winning, the next player may still hold
// a card of the led suit below the trick's master card (view 0, 70%).
int CanNextPlayerUnderplayMaster();
