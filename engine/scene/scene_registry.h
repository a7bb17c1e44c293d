// Scenes are C++ factories registered under their scene path ("res://scene/pet/pet.tscn" or any
// text). Instancing one builds the node subtree and records the path as its scene file path;
// only scenes marked spawnable may be created from save records. A path without a factory may
// name a baked scene record under the content root (BakedScene): its template's factory with
// the record's properties set on the root.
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
    // A registered factory, or a baked scene record whose template is one.
    static bool exists(const String& path);
    // A baked scene is spawnable when its template is.
    static bool is_spawnable(const String& path);
    // A new instance of the scene, or null (with an error line) when the path is unknown, a baked
    // scene's template is unknown, or the factory fails. A baked property the root cannot take is
    // skipped with a warning. The instance's root gets the scene file path; nodes the factory left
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
