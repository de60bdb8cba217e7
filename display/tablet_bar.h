// The tablet button bar and its drop-down menus, as the table's click
// routing sees them. The bar is not drawn yet, so nothing on it takes a click.
#pragma once

// A left click inside the open drop-down; true when it took the click.
bool OnTabletDropDownClick(int x, int y);
// A click within the bar's height; true when it took the click.
bool OnTabletBarClickAt(int x, int y, bool right);
// The hover of the pointer over the open drop-down, and over the bar.
void OnTabletDropDownHover(int x, int y);
void OnTabletBarHover(int x, int y);
