// The belote switch beside each hand: the zone of the player to move shows
// whether his card will carry its announcement; the zones of the others are
// blank. The zones are the seat markers of the layout.
#pragma once

#include "platform/platform.h"

void DrawBeloteZones(HDC dc);
void EraseBeloteZones(HDC dc);
// The same on the main window.
void RedrawBeloteZones();
void EraseBeloteZonesNow();
// The zone of the player to move is shown now (and takes clicks).
int IsBeloteZoneShown();
