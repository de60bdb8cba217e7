// Dealing the pack in packets of three, two, then three (one packet per tick
// of the dealing delay), and rebuilding the hands at once for navigation.
#pragma once

#include "platform/platform.h"

extern int gDealReceiver;
extern int gCardsDealt;

int IsInstantDealing();
void StartDealing(HDC dc);
void ShowDealerMarker();
void DealPacket();
void PlayDealSound();
void DealPacketCards();
void DealOneCard(int player);
void AfterPacketDealt();
void NextDealReceiver();
void DealNextPacketNow();
void OnDealTimerTick();
void DealRemainingCards();

void RebuildHandsForBidding();
void RebuildHandsForCardPlay();
void DealRebuildPacket(int count);
void DealRebuildTurnedCard();
