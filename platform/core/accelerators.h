// Accelerator tables and their translation.
#pragma once

#include "platform/core/messages.h"

enum : BYTE { FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int CopyAcceleratorTableW(HACCEL table, ACCEL* out, int count);
// The table named in the program's resources (its readable accelerator file).
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
// Matches a key message (virtual-key entries) or a character message (character
// entries) against the table, the first matching entry winning, and sends
// WM_COMMAND (high word 1) to hwnd. A command whose item in hwnd's menu is grayed
// or disabled is not sent, but the key is still taken. A translated key must
// not go through TranslateMessage, so it makes no WM_CHAR.
int TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg);
