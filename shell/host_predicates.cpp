/*
 * Answers questions about the host system from gHostKind and gOsClass, so that callers need not
 * compare the numbers themselves. Kind 0 is Windows, while 1 and 2 are the two other systems. The
 * answers are BYTE values of 0 or 1, and a few are fixed whatever the host.
 */
#include "shell/host_predicates.h"

#include "files/settings_keys.h"
#include "resources/host_kind.h"
#include "resources/window_helpers.h"
#include "shell/main_window.h"

int gOsClass = kOsClass61;
BYTE gProtectExampleFiles = 1;

namespace {
BYTE B(bool value) { return value ? 1 : 0; }
bool OnWindows() { return gHostKind == 0; }
bool OnLinuxOrMac() { return gHostKind == 1 || gHostKind == 2; }
}  // namespace

int GetOsClass() { return kOsClass61; }

// Means neither 1 nor 2, which is wider than OnWindows: a kind of 3 would give 1 here and also in
// IsEmulatedHost.
BYTE IsWindowsHost() { return B(!OnLinuxOrMac()); }
BYTE IsMacHost() { return B(gHostKind == 1); }
BYTE IsMacHostForCaption() { return B(gHostKind == 1); }
BYTE IsNotMacHost() { return B(gHostKind != 1); }
BYTE IsEmulatedHost() { return B(gHostKind != 0); }
BYTE IsLinuxOrMacHost() { return B(OnLinuxOrMac()); }
BYTE UsesForwardSlashPaths() { return B(OnLinuxOrMac()); }
BYTE IsNtWindowsHost() { return B(OnWindows() && gOsClass >= kOsClassNt); }
// Other hosts pass for whatever class is asked; only on Windows does gOsClass decide.
BYTE HostHasOsClass(int osClass) { return B(!OnWindows() || gOsClass >= osClass); }
BYTE HostNeedsDialogFontCheck() { return B((OnWindows() && gOsClass >= kOsClassNt) || OnLinuxOrMac()); }
BYTE PrefersHtmlHelp() { return B(OnWindows() && gOsClass >= kOsClass60); }
BYTE CanUseMciWave() { return B(OnWindows() && gOsClass >= kOsClass60); }
BYTE IsWindows61OrLaterHost() { return B(OnWindows() && gOsClass == kOsClass61); }
BYTE NeedsSlowSoundTimer(bool wavesThroughMci)
{
    return B(!wavesThroughMci && OnWindows() && gOsClass >= kOsClass60);
}
BYTE HasWindowYOffset() { return B(gWindowYOffset > 0); }

BYTE IsMainWindowMaximised()
{
    if (!gOsBugMaximise) return B(IsZoomed(gMainWindow));
    // The host reports no maximised state: a client area at the screen's left edge counts.
    return B(IsClientAtLeftEdge(gMainWindow) != 0);
}

BYTE IsShellOpenDisabled() { return 0; }
BYTE MustResetHostWorkarounds(int) { return 0; }
BYTE HasInternetMenu() { return 1; }

HostWorkaroundDefaults GetHostWorkaroundDefaults(int hostKind)
{
    const bool mac = hostKind == 1;
    const bool other = hostKind == 1 || hostKind == 2;
    // Filled by position. Kind 1 gives 1, 0, 1, 1, 60, 1, 1; kind 2 gives 0, 1, 0, 1, 60, 1, 1;
    // other kinds give zeros.
    return {mac ? 1 : 0, hostKind == 2 ? 1 : 0, mac ? 1 : 0, other ? 1 : 0, other ? 60 : 0, other ? 1 : 0, other ? 1 : 0};
}
