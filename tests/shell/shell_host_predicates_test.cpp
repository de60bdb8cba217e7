// The host predicates over host kinds 0-3 and the version classes, and the
// defaults of the host workarounds.
#include <gtest/gtest.h>

#include "resources/host_kind.h"
#include "shell/host_predicates.h"

namespace {

// Walks a table of simulated hosts, writes each row's kind and version class into gHostKind and
// gOsClass, and compares the host predicates with the row's expected answers. A second test looks
// at the records GetHostWorkaroundDefaults returns for the four kinds, which it passes as
// arguments instead of setting the globals. The two globals are shared by the whole process, so
// the first test puts them back by hand once its loop is done.
struct HostCase {
    int kind, osClass;
    BYTE windows, mac, emulated, linuxOrMac, slashes, ntWindows, fontCheck, htmlHelp, mciWave, win61, slowSound;
};

// For kind 0 the version class decides: going from class 3 to 2 changes only the w61 column, and
// class 1 also loses mci and slow. Kind 3 counts as Windows and as emulated, yet its nt column is
// 0 even at class 3.
const HostCase kHosts[] = {
    //k  os  win mac emu l/m  /  nt  font html mci w61 slow
    {0, 3, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
    {0, 2, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1},
    {0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0},
    {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 3, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0},
    {2, 3, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0},
    {3, 3, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST(HostPredicates, AnswerByHostKindAndVersionClass)
{
    const int savedKind = gHostKind, savedClass = gOsClass;
    for (const HostCase& h : kHosts) {
        gHostKind = h.kind;
        gOsClass = h.osClass;
        SCOPED_TRACE(testing::Message() << "kind " << h.kind << " class " << h.osClass);
        EXPECT_EQ(IsWindowsHost(), h.windows);
        EXPECT_EQ(IsMacHost(), h.mac);
        EXPECT_EQ(IsNotMacHost(), !h.mac);
        EXPECT_EQ(IsEmulatedHost(), h.emulated);
        EXPECT_EQ(IsLinuxOrMacHost(), h.linuxOrMac);
        EXPECT_EQ(UsesForwardSlashPaths(), h.slashes);
        EXPECT_EQ(IsNtWindowsHost(), h.ntWindows);
        EXPECT_EQ(HostNeedsDialogFontCheck(), h.fontCheck);
        EXPECT_EQ(PrefersHtmlHelp(), h.htmlHelp);
        EXPECT_EQ(CanUseMciWave(), h.mciWave);
        EXPECT_EQ(IsWindows61OrLaterHost(), h.win61);
        EXPECT_EQ(NeedsSlowSoundTimer(false), h.slowSound);
        EXPECT_EQ(NeedsSlowSoundTimer(true), 0);
        // The condition groups as (kind != 0 || osClass >= 1) ? 1 : 0, so only the row with kind 0
        // and class 0 expects 0.
        EXPECT_EQ(HostHasOsClass(1), h.kind != 0 || h.osClass >= 1 ? 1 : 0);
    }
    // The checks after the restore rely on the values the process started with, not on those of
    // the last table row.
    gHostKind = savedKind;
    gOsClass = savedClass;
    EXPECT_EQ(GetOsClass(), kOsClass61);
    EXPECT_EQ(HasInternetMenu(), 1);
    EXPECT_EQ(MustResetHostWorkarounds(100), 0);
}

TEST(HostPredicates, WorkaroundDefaultsByHostKind)
{
    const HostWorkaroundDefaults windows = GetHostWorkaroundDefaults(0);
    EXPECT_EQ(windows.yPosition + windows.maximise + windows.tooltipBar + windows.tooltipMaxLine + windows.helpChm, 0);
    const HostWorkaroundDefaults mac = GetHostWorkaroundDefaults(1);
    EXPECT_EQ(mac.yPosition, 1);
    EXPECT_EQ(mac.maximise, 0);
    EXPECT_EQ(mac.tooltipClick, 1);
    EXPECT_EQ(mac.tooltipMaxLine, 60);
    const HostWorkaroundDefaults linuxHost = GetHostWorkaroundDefaults(2);
    EXPECT_EQ(linuxHost.maximise, 1);
    EXPECT_EQ(linuxHost.tooltipClick, 0);
    EXPECT_EQ(linuxHost.helpHlp, 1);
    const HostWorkaroundDefaults other = GetHostWorkaroundDefaults(3);
    EXPECT_EQ(other.tooltipBar + other.helpHlp + other.maximise, 0);
}

}  // namespace
