// The platform layer in one include: every header of platform/ that the
// program calls. Subsystem code includes this and nothing below it.
#pragma once

#include "platform/core/types.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/core/paint.h"
#include "platform/core/input.h"
#include "platform/core/menus.h"
#include "platform/core/accelerators.h"
#include "platform/core/resources.h"
#include "platform/core/rect.h"
#include "platform/core/system_metrics.h"
#include "platform/core/touch.h"
#include "platform/core/unicode.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/system/system.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialogs.h"
