#include "display/tablet_bar.h"

bool OnTabletDropDownClick(int, int) { return false; }
bool OnTabletBarClickAt(int, int, bool) { return false; }
void OnTabletDropDownHover(int, int) {}
void OnTabletBarHover(int, int) {}
