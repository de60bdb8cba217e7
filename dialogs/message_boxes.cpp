// The boxes answer at once until their dialogs exist: a question is answered
// yes, any other box is acknowledged.
#include "dialogs/message_boxes.h"

int gLastMessageBoxTextId = 0;

namespace {
int AnswerOf(int style) { return (style & 0x0F) == 0x04 ? 6 : 1; }
}  // namespace

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, int style, bool adapted)
{
    (void)owner;
    (void)text;
    (void)caption;
    (void)adapted;
    return AnswerOf(style);
}

int ShowMessageBoxId(HWND owner, int textId, const wchar_t* caption, int style, bool adapted)
{
    gLastMessageBoxTextId = textId;
    return ShowMessageBox(owner, nullptr, caption, style, adapted);
}

void ShowPlainMessageBoxId(HWND owner, int textId, const wchar_t* caption, int style)
{
    (void)owner;
    (void)caption;
    (void)style;
    gLastMessageBoxTextId = textId;
}

void ShowWarningBox(int textId, int helpTopic)
{
    (void)helpTopic;
    gLastMessageBoxTextId = textId;
}

int ShowConfirmationBox(int textId, int checkTextId, std::uint8_t* check)
{
    (void)checkTextId;
    gLastMessageBoxTextId = textId;
    if (check) *check = 0;
    return 6;
}
