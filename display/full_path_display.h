// Showing the open deal file's full path (window title and message bar).
#pragma once

void RefreshFullPathDisplay();
