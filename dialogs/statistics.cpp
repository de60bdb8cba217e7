#include "dialogs/statistics.h"

// Statistics are kept by the statistics dialog's layer; nothing is counted yet.
void RecordGameStatistics() {}
