// The dialog manager's records. Internal to platform/dialogs.
#pragma once

#include "platform/core/resource_formats.h"
#include "platform/dialogs/dialogs.h"

namespace qdlg {

struct DialogData {
    HFONT font = nullptr;
    int baseX = 6, baseY = 13;   // dialog base units of the template's font
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HWND savedFocus = nullptr;
    int defaultId = 0;
};

// Window word of the record, after DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER.
constexpr int kDialogDataWord = 3 * static_cast<int>(sizeof(LONG_PTR));
// Templates handed over without a size are read within the classic limit of 64 KiB.
constexpr std::size_t kTemplateSizeUnknown = 0x10000;

DialogData* DialogDataOf(HWND dialog);
void RegisterDialogClass();
bool LoadDialogTemplate(HINSTANCE instance, LPCWSTR name, qres::DialogTemplate& spec);
HWND CreateDialogFromTemplate(HINSTANCE instance, const qres::DialogTemplate& spec, HWND owner, DLGPROC proc, LPARAM param, bool modal);
INT_PTR RunModal(HINSTANCE instance, const qres::DialogTemplate& spec, HWND owner, DLGPROC proc, LPARAM param);

}  // namespace qdlg
