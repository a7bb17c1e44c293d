// Scenes are C++ factories registered under their scene path ("res://scene/pet/pet.tscn" or any
// text). Instancing one builds the node subtree and records the path as its scene file path;
// only scenes marked spawnable may be created from save records.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"

class SceneRegistry {
public:
    using Factory = std::function<Node*()>;

    // Registers (or replaces) the factory for a scene path.
    static void register_scene(const String& path, Factory factory, bool spawnable = false);
    static void unregister_scene(const String& path);
    static bool exists(const String& path);
    static bool is_spawnable(const String& path);
    // A new instance of the scene, or null (with an error line) when the path is unknown or the
    // factory fails. The instance's root gets the scene file path; nodes the factory left
    // without owner get the root as owner.
    static Node* instantiate(const String& path);
    // Every registered path, sorted.
    static std::vector<String> get_scene_list();
};

// Registers a scene at start-up from its source file:
//   REGISTER_SCENE("res://scene/pet/pet.tscn", true, [] { return make_pet_scene(); });
#define LIFESIM_SCENE_CAT2(a, b) a##b
#define LIFESIM_SCENE_CAT(a, b) LIFESIM_SCENE_CAT2(a, b)
#define REGISTER_SCENE(path, spawnable, factory)                                        \
    static const bool LIFESIM_SCENE_CAT(registered_scene_, __LINE__) [[maybe_unused]] = \
        (SceneRegistry::register_scene(path, factory, spawnable), true)
