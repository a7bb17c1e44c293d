// The world scene: the house and its street under a sky that follows the time of day, the
// spawn markers and parents of the world, the weather, the rain and the cameras. The main
// world's root instances it by its scene path.
#pragma once

class Node;

// Scene paths.
inline constexpr const char* WORLD_SCENE = "scene/world/world";
inline constexpr const char* DEFAULT_HOUSE_SCENE = "scene/house/Rent_house03";
inline constexpr const char* DEFAULT_BACKGROUND_SCENE = "scene/background/BK_Rent_house03";
inline constexpr const char* STUDY_SCENE = "scene/outside_world/study_scene";

Node* build_world_scene();
// The house scene and the "BK_" background scene of every room type.
void register_house_scenes();
