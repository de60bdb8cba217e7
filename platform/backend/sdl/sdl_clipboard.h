// The desktop's clipboard (SDL's, UTF-8) as the layer's clipboard device.
#pragma once

#include "platform/system/clipboard.h"

const ClipboardDevice* SdlClipboardDevice();
