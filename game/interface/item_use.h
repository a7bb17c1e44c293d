// What the item panels (food panel, item pop-up, medicine panel) share when the player consumes
// an item: the tea and coffee furniture rule, the eating or drinking animation, and starting the
// item's buffs as deep copies, so that whatever a buff's module writes belongs to that buff and
// never to the item record.
#pragma once

#include "engine/scene/node.h"
#include "game/items/item.h"

namespace item_use {

// The activity a consumed item needs: "tea" for an item tagged "tea", else "coffee" for one
// tagged "coffee", else "".
String required_activity(const Ref<Item>& item);
// The furniture rule's message key when the item's activity is not allowed now, else "".
String furniture_refusal(const Ref<Item>& item);
// The player drinks an item tagged "potable" and eats anything else; nothing without a player.
void play_consume_animation(const Ref<Item>& item);
// Starts a deep copy of each of the item's buff records on target, the item as creator; a copy
// whose on_create module is a food module gets food_modifier added to its hunger and emotion.
// Returns how many buffs were handed over.
int64_t start_item_buffs(const Ref<Item>& item, Object* target, int64_t food_modifier = 0);
// The node a panel's buffs act on: the owner of the panel in its scene, else the panel.
Node* buff_target(Node* panel);

}  // namespace item_use
