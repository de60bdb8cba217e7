// State of deal-file mode shared with the settings and the engine.
#pragma once

extern bool gDealFileMode;   // a deal file is open and its deals are studied
