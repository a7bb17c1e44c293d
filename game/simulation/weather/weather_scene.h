// The weather system's scene: the sunlight with the daylight tint, one weather state per row
// of the weather table with its visual layer, and the weather timer.
#pragma once

#include "engine/core/variant.h"

class WeatherSystem;

// Scene path of the world's weather system.
inline constexpr const char* WEATHER_SCENE = "scene/weather/weather_system";
// The weather table: the initial weather and one row per weather (name, layer, duration in
// clock units, chance).
inline constexpr const char* WEATHER_TABLE = "tables/weather_table.json";

// Builds the weather system from the weather table; rows that cannot be read are skipped with
// a log line. The layers cover the world rectangle area.
WeatherSystem* build_weather_system(const Rect2& area);
