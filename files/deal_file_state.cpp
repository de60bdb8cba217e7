#include "files/deal_file_state.h"

bool gDealFileMode = false;
