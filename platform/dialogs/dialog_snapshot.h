// A picture of a top-level window as a desktop would show it: its pixels inside
// a classic frame with a caption bar (title, help and close boxes), as PNG.
#pragma once

#include "platform/core/types.h"

#include <string>

bool PlatformWriteFramedPng(HWND topLevel, const std::string& path);
