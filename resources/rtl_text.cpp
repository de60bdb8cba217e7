// Right-to-left test of a text, by the direction classes the system gives
// its first characters.
#include "platform/platform.h"
#include "platform/system/system.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"

BYTE gRightToLeft = 0;

int IsRtlText(const wchar_t* text) {
    if (!gRightToLeft) return 0;
    int n = StringLength(text);
    if (n > 29) n = 29;
    WORD types[29] = {};
    if (n > 0 && !GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE2, text, n, types)) return 1;
    int rtl = 0, ltr = 0;
    for (int i = 0; i < n; ++i) {
        if (types[i] == C2_RIGHTTOLEFT) ++rtl;
        else if (types[i] == C2_LEFTTORIGHT) ++ltr;
    }
    return ltr <= rtl ? 1 : 0;
}
