// The strings and item data shared by the list box and the combo box, and their
// common messages (LB_* and CB_* differ only in value).
#pragma once

#include "platform/controls/controls.h"

#include <string>
#include <vector>

namespace qctl {

struct ListItem {
    std::wstring text;
    ULONG_PTR data = 0;
};

struct ListModel {
    std::vector<ListItem> items;
    int current = -1;
    int Count() const { return static_cast<int>(items.size()); }
};

// The message values of one control kind, by operation.
struct ListMessages {
    UINT add, insert, remove, reset, count, getCurrent, setCurrent, getText, getTextLength, getData, setData, findExact;
};
extern const ListMessages kListBoxMessages;
extern const ListMessages kComboBoxMessages;

// Handles a common message; true when message was one of them (result in *result).
bool HandleListMessage(ListModel& model, bool sorted, UINT message, WPARAM wParam, LPARAM lParam,
                       const ListMessages& values, LRESULT* result);

}  // namespace qctl
