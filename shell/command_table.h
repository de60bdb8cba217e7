// The one table of the main window's command ids: name, whether the sound
// queue is emptied before the handler, the menu text and the handler. The
// rows live in data/shell/command_table.inc.
#pragma once

#include "platform/platform.h"

struct CommandContext {
    int id;
    bool fromAccelerator;   // high word of wParam was 1
    bool ctrlHeld;          // the Ctrl key was down when the command arrived
};

using CommandHandler = void (*)(const CommandContext& c);

struct CommandEntry {
    int id;
    const char* name;
    bool emptiesSoundQueue;
    int menuTextId;         // 0: no menu item
    bool ellipsis;          // "..." follows the menu text
    CommandHandler handler;
};

// The rows in table order, and their number.
const CommandEntry* CommandTable();
int CommandTableSize();
// The row of a command id, or null for an id the dispatcher ignores.
const CommandEntry* FindCommandEntry(int id);

// Shell-owned commands of the table.
void ToggleShowFullPaths();
void ToggleKeepStatistics();
void ToggleSounds();
void ToggleVoices();
