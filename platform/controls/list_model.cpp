// The list model of the list box and the combo box.
#include "platform/controls/list_model.h"

#include "platform/core/unicode.h"

#include <cwchar>

namespace qctl {

// Keeps the strings, item data and current index of a list and answers the messages the list box
// and the combo box share. The caller passes the table of message numbers for its kind, so one
// chain of comparisons serves both. A recognised message writes *result and returns true; any
// other returns false and leaves *result alone. Inserting and removing also adjust the current
// index, so it stays on the same item. Drawing and notifying are left to the caller.
const ListMessages kListBoxMessages{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT,
                                    LB_GETCURSEL, LB_SETCURSEL, LB_GETTEXT, LB_GETTEXTLEN, LB_GETITEMDATA,
                                    LB_SETITEMDATA, LB_FINDSTRINGEXACT};
// The values stand in the field order of ListMessages. All fields are UINT, so two swapped values
// would compile and quietly exchange two operations.
const ListMessages kComboBoxMessages{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,
                                     CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_GETITEMDATA,
                                     CB_SETITEMDATA, CB_FINDSTRINGEXACT};

namespace {
// WPARAM is unsigned, so an index of -1 arrives as a huge value and fails this one comparison.
bool Valid(const ListModel& m, WPARAM index) { return index < m.items.size(); }
}  // namespace

bool HandleListMessage(ListModel& m, bool sorted, UINT message, WPARAM wParam, LPARAM lParam,
                       const ListMessages& v, LRESULT* result) {
    const LRESULT err = -1;
    if (message == v.add || message == v.insert) {
        std::wstring text = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        std::size_t at = m.items.size();
        // A negative index means append. An index equal to the size is accepted too and also
        // appends.
        if (message == v.insert && static_cast<int>(wParam) >= 0) {
            if (wParam > m.items.size()) { *result = err; return true; }
            at = wParam;
        } else if (message == v.add && sorted) {
            // The scan stops at the first text not less than the new one: b added to a, b, c gets
            // index 1, before the old b.
            at = 0;
            while (at < m.items.size() && m.items[at].text < text) ++at;
        }
        m.items.insert(m.items.begin() + static_cast<std::ptrdiff_t>(at), ListItem{text, 0});
        // With item 2 current, an insert at 1 makes it 3. No selection (-1) is below every
        // position and stays.
        if (m.current >= static_cast<int>(at)) ++m.current;
        *result = static_cast<LRESULT>(at);
        return true;
    }
    if (message == v.remove) {
        if (!Valid(m, wParam)) { *result = err; return true; }
        m.items.erase(m.items.begin() + static_cast<std::ptrdiff_t>(wParam));
        if (m.current == static_cast<int>(wParam)) m.current = -1;
        else if (m.current > static_cast<int>(wParam)) --m.current;
        *result = m.Count();
        return true;
    }
    if (message == v.reset) { m.items.clear(); m.current = -1; *result = 0; return true; }
    if (message == v.count) { *result = m.Count(); return true; }
    if (message == v.getCurrent) { *result = m.current; return true; }
    if (message == v.setCurrent) {
        int i = static_cast<int>(wParam);
        // An index out of range, -1 included, clears the selection and answers -1.
        m.current = (i >= 0 && i < m.Count()) ? i : -1;
        *result = (i >= 0 && i < m.Count()) ? i : err;
        return true;
    }
    if (message == v.getText) {
        if (!Valid(m, wParam) || lParam == 0) { *result = err; return true; }
        const std::wstring& t = m.items[wParam].text;
        // The caller's buffer holds the whole text (ask its length first).
        std::wmemcpy(reinterpret_cast<LPWSTR>(lParam), t.c_str(), t.size() + 1);
        *result = static_cast<LRESULT>(t.size());
        return true;
    }
    if (message == v.getTextLength) { *result = Valid(m, wParam) ? static_cast<LRESULT>(m.items[wParam].text.size()) : err; return true; }
    if (message == v.getData) { *result = Valid(m, wParam) ? static_cast<LRESULT>(m.items[wParam].data) : err; return true; }
    if (message == v.setData) {
        if (!Valid(m, wParam)) { *result = err; return true; }
        m.items[wParam].data = static_cast<ULONG_PTR>(lParam);
        *result = 0;
        return true;
    }
    if (message == v.findExact) {
        std::wstring wanted = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        int start = static_cast<int>(wParam);
        for (int k = 0; k < m.Count(); ++k) {
            // The search starts after start and wraps round to end on it: with 4 items and start 2
            // the order is 3, 0, 1, 2. A negative start searches from item 0.
            int i = (start + 1 + k) % m.Count();
            if (start < 0) i = k;
            if (EqualsNoCase(m.items[static_cast<std::size_t>(i)].text, wanted)) { *result = i; return true; }
        }
        *result = err;
        return true;
    }
    return false;
}

}  // namespace qctl
