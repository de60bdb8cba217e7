// The features of each suit the player holds: lengths, cards out, points, who
// led it and what the auction said of it, his tricks in it, the other seats'
// counts at each level, the shape of his holding, the ruff threats, and the
// features of his top and lowest cards. They are computed on the record of his
// top card of the suit and copied to his other cards of the suit.
#pragma once

void BuildSuitFeatures();
