// Minimal bodies until the deal clipboard is built.
#include "files/deal_clipboard_commands.h"

void CmdDeleteDeal(bool, bool) {}
void CopyDealToClipboard(bool) {}
void CmdPasteDeals() {}
void CmdInsertNewDeal() {}
void CopyDealFileToClipboard() {}
void CmdRotateDeal(bool) {}
