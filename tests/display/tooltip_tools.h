// The tools a tooltip control holds, for the tests that check what a painter
// registered.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace table_scene {

inline std::vector<TOOLINFOW> ToolsOf(HWND tooltip)
{
    std::vector<TOOLINFOW> tools;
    const LRESULT count = SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        if (SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&ti))) tools.push_back(ti);
    }
    return tools;
}

inline bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace table_scene
