// Moving among the deals of the open deal file.
#pragma once

void GoToPreviousDeal();
void GoToNextDeal();
void GoToFirstDeal();
void GoToLastDeal();
void GoBackTenDeals();
void GoForwardTenDeals();
