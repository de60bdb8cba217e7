#include "ai/play/feature_groups.h"

// The groups are filled in one by one; until a group exists its fields keep the
// zero the records are built with.
void BuildDiscardSignals() {}
