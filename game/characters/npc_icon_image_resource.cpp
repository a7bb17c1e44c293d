/*
 * Binds the list of face pictures to the property name "images".
 */
#include "game/characters/npc_icon_image_resource.h"

void NPCIconImageResource::bind_members(ClassBinder& b) { b.property("images", &NPCIconImageResource::images); }

REGISTER_CLASS(NPCIconImageResource);
