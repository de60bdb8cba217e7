// Reads the command table rows into a table of entries with their handlers,
// and an index by id for the dispatcher.
#include "shell/command_table.h"

#include <array>

#include "dialogs/dialog_entries.h"
#include "display/full_path_display.h"
#include "engine/auction.h"
#include "engine/card_play.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/engine_commands.h"
#include "engine/game_lifecycle.h"
#include "engine/sound_queue.h"
#include "files/deal_clipboard_commands.h"
#include "files/deal_file_commands.h"
#include "files/deal_navigation_commands.h"
#include "files/editor/deal_editor_commands.h"
#include "files/game_file_commands.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "preferences/preference_dialogs.h"
#include "resources/card_deck_graphics.h"
#include "resources/help_commands.h"
#include "resources/host_kind.h"
#include "resources/language_commands.h"
#include "shell/full_screen.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"

namespace {

// The engine runs the play commands it owns through its own share of the dispatcher.
void ENGINE(const CommandContext& c) { RunEngineCommand(c.id); }

// Turns a row into a CommandEntry. The handler body is the variadic part, so its statements may
// contain commas, and it can use c. The lambda captures nothing, which is what lets it convert to
// the plain function pointer CommandHandler.
#define COMMAND(id, name, clears, textId, dots, ...) \
    {id, #name, clears != 0, textId, dots != 0, [](const CommandContext& c) { (void)c; __VA_ARGS__ }},

const CommandEntry kCommandTable[] = {
#include "data/shell/command_table.inc"
};

#undef COMMAND

// Ids 1 to 6099 can be looked up. A row with a higher id would still be listed by CommandTable()
// but not found by FindCommandEntry, so this limit must grow with the ids.
constexpr int kCommandIdLimit = 6100;

const std::array<short, kCommandIdLimit>& CommandIndex()
{
    // Built on the first call and kept. Row 0 is a real row, so -1 marks an id without one.
    static const std::array<short, kCommandIdLimit> index = [] {
        std::array<short, kCommandIdLimit> built{};
        built.fill(-1);
        for (int i = 0; i < static_cast<int>(std::size(kCommandTable)); ++i) {
            const int id = kCommandTable[i].id;
            // The first row of an id wins, as the table is read top-down.
            if (id > 0 && id < kCommandIdLimit && built[id] < 0) built[id] = static_cast<short>(i);
        }
        return built;
    }();
    return index;
}

void ToggleMenuCheck(int id, bool checked)
{
    CheckCommand(id, checked);
}

}  // namespace

const CommandEntry* CommandTable() { return kCommandTable; }
int CommandTableSize() { return static_cast<int>(std::size(kCommandTable)); }

const CommandEntry* FindCommandEntry(int id)
{
    // The range is tested before indexing, as ids arrive here unchecked. The pointer returned
    // leads into the constant table and stays valid for the whole run.
    if (id <= 0 || id >= kCommandIdLimit) return nullptr;
    const short row = CommandIndex()[id];
    return row < 0 ? nullptr : &kCommandTable[row];
}

void ToggleShowFullPaths()
{
    gShowFullFilePaths = !gShowFullFilePaths;
    RefreshFullPathDisplay();
}

void ToggleKeepStatistics()
{
    gKeepStatistics = !gKeepStatistics;
    ToggleMenuCheck(415, gKeepStatistics);
}

void ToggleSounds()
{
    gSoundsOn = !gSoundsOn;
    ToggleMenuCheck(116, gSoundsOn);
    // Emptied only on switching off, so that sounds already queued do not play on after the
    // change.
    if (!gSoundsOn) ClearSoundQueue();
}

void ToggleVoices()
{
    gVoicesOn = !gVoicesOn;
    ToggleMenuCheck(117, gVoicesOn);
    if (!gVoicesOn) ClearSoundQueue();
}
