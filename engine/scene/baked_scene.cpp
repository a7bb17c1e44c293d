/*
 * Binds the record keys "template" and "properties" to their fields.
 */
#include "engine/scene/baked_scene.h"

void BakedScene::bind_members(ClassBinder& b) {
    b.property("template", &BakedScene::template_scene);
    b.property("properties", &BakedScene::properties);
}

REGISTER_CLASS(BakedScene);
