// The deal clipboard, deletion, insertion and rotation of deals.
#pragma once

void CmdDeleteDeal(bool cut, bool ctrlVariant);
void CopyDealToClipboard(bool ctrlVariant);
void CmdPasteDeals();
void CmdInsertNewDeal();
void CopyDealFileToClipboard();
void CmdRotateDeal(bool forward);
