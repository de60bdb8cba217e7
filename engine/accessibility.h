// Accessibility predicates: the selection that scans the choices by itself.
#pragma once

int IsAccessibilitySelectionOn();
int IsAccessibilitySelectionType(int type);
int AreAutoMeldSelectionsProtected();
