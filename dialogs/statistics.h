// The user's statistics of played games.
#pragma once

// Called once per recorded deal.
void RecordGameStatistics();
