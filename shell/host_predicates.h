// Questions about the host the program runs on. Every host decision goes
// through one of these, never through a version test of its own.
#pragma once

#include "platform/platform.h"

// Windows version class: 0 Win32s/9x, 1 NT before 6, 2 version 6.0, 3 6.1 or later.
enum OsClass : int { kOsClass9x = 0, kOsClassNt = 1, kOsClass60 = 2, kOsClass61 = 3 };

extern int gOsClass;
extern BYTE gProtectExampleFiles;   // the example deal files are treated as write-protected

// The hosts served are of class 3.
int GetOsClass();

BYTE IsWindowsHost();
BYTE IsMacHost();
BYTE IsMacHostForCaption();
BYTE IsNotMacHost();
BYTE IsEmulatedHost();
BYTE IsLinuxOrMacHost();
BYTE UsesForwardSlashPaths();
BYTE IsNtWindowsHost();
BYTE HostHasOsClass(int osClass);
BYTE HostNeedsDialogFontCheck();
BYTE PrefersHtmlHelp();
BYTE CanUseMciWave();
BYTE IsWindows61OrLaterHost();
// Wave sounds that don't go through MCI need the slow first sound-timer period.
BYTE NeedsSlowSoundTimer(bool wavesThroughMci);
BYTE HasWindowYOffset();
BYTE IsMainWindowMaximised();
BYTE IsShellOpenDisabled();
BYTE MustResetHostWorkarounds(int settingsVersion);
BYTE HasInternetMenu();

// The defaults of the host workarounds of the global settings file.
struct HostWorkaroundDefaults {
    int yPosition;
    int maximise;
    int tooltipClick;
    int tooltipBar;
    int tooltipMaxLine;
    int helpHlp;
    int helpChm;
};
HostWorkaroundDefaults GetHostWorkaroundDefaults(int hostKind);
