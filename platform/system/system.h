// The system services of the platform layer: files and folders under
// Windows-style names, memory blocks, calendar time, the locale, the
// clipboard, the desktop's opener, sound, messages between instances and the
// libraries looked up by name.
#pragma once

#include "platform/system/clipboard.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/find_files.h"
#include "platform/system/folders.h"
#include "platform/system/global_memory.h"
#include "platform/system/instance_link.h"
#include "platform/system/last_error.h"
#include "platform/system/locale.h"
#include "platform/system/path_resolver.h"
#include "platform/system/shell.h"
#include "platform/system/sound.h"
#include "platform/system/system_libraries.h"
