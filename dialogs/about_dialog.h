// The acknowledgments, opened from the About box (ShowAboutDialog).
#pragma once

#include "platform/platform.h"

void ShowAcknowledgmentsDialog(HWND owner);
