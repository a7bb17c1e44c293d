// The outside scenes the activity states show: the self-employed office, the gym, the park, the
// bank and the street of incidents.
#pragma once

inline constexpr const char* WORK_SCENE = "scene/outside_world/work_scene";
inline constexpr const char* GYM_SCENE = "scene/outside_world/gym_scene";
inline constexpr const char* PARK_SCENE = "scene/outside_world/park_scene";
inline constexpr const char* BANK_SCENE = "scene/outside_world/bank_scene";
inline constexpr const char* STREET_SCENE = "scene/outside_world/street_scene";
