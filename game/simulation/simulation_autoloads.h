// Creates the global singletons the simulation stands on, before any scene: GameSystem, and the
// interface, buff and house registries it talks to when the app has not added them itself.
#pragma once

class SceneTree;

void register_simulation_autoloads(SceneTree* tree);
