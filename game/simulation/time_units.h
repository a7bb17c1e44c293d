// The unit of the game clock: game logic's clock counts time units, 15 to a game hour.
#pragma once

inline constexpr double TIME_UNITS_PER_HOUR = 15.0;
