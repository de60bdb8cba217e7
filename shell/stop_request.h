// A request to stop from outside the program (SIGTERM at the end of a desktop
// session, SIGINT from a terminal's Ctrl+C, SIGHUP when the terminal goes)
// closes the main window the way the user would, so that the settings are
// saved as on an ordinary exit.
#pragma once

// Installs the signal handlers and the message hook that acts on them.
void InstallStopRequestHandlers();
// True once the main window is being closed because of such a request: the
// close then asks no question, as nobody may be there to answer it.
bool IsClosingOnStopRequest();
// What the message hook does on each message; the handler itself only raises
// a flag, since hardly anything may safely run inside a signal handler.
void ServeStopRequest();
