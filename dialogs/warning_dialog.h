// The warning on a user's coinchée bid or card: a gauge in the colour of the
// warning's gravity with its title and detail (and the card, during the
// play), the bid concerned drawn as on the table with its meaning, and the
// buttons that take the move back or confirm it. The user may switch the
// view to his partner's last bid.
#pragma once

#include <cstdint>

#include "platform/platform.h"

extern std::uint8_t gShowPartnerBid;   // the view shows the partner's last bid

// 1: change the move ("Modifier", Enter, Escape); 0: confirm it.
int ShowWarningDialog();

// The two painted controls, as the dialog paints them.
void DrawWarningArea(HWND dialog);
void DrawWarningFooter(HWND dialog);
