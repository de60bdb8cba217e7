// The start-up position test of hosts that shift windows vertically, and the
// main window's placement when no user settings exist.
#pragma once

// Measures gWindowYOffset when the "Y position" workaround is on; a host that
// turns out not to shift windows gets the workaround turned off.
void RunWindowPositionTest();
// Without a user settings file and unless maximised, the main window takes
// the whole work area of its monitor.
void SetDefaultWindowPlacement();
