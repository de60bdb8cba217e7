// The platform layer in one include: every header of platform/ that the
// program calls. Subsystem code includes this and nothing below it.
#pragma once

#include "platform/core/types.h"
