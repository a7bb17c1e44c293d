#include "game/houses/furniture_requirement_service.h"

#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sprite_2d.h"
#include "game/characters/player.h"
#include "game/items/item.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(FurnitureRequirementService);
using ValidationResult = FurnitureRequirementService::ValidationResult;
REGISTER_CLASS(ValidationResult);

namespace {

const FurnitureRequirementService::Rule RULES[] = {
    {"cooking", "enable_cooking", "FURNITURE_REQUIREMENT_COOKING", 100, "FURNITURE_PROXIMITY_COOKING"},
    {"tea", "enable_tea", "FURNITURE_REQUIREMENT_TEA", 100, "FURNITURE_PROXIMITY_TEA"},
    {"coffee", "enable_coffee", "FURNITURE_REQUIREMENT_COFFEE", 100, "FURNITURE_PROXIMITY_COFFEE"},
    {"change_clothes", "enable_wardrobe", "FURNITURE_REQUIREMENT_CHANGE_CLOTHES", 100,
     "FURNITURE_PROXIMITY_CHANGE_CLOTHES"},
    {"game_play", "enable_game_play", "FURNITURE_REQUIREMENT_GAME_PLAY", 100, "FURNITURE_PROXIMITY_GAME_PLAY"},
    {"watch_tv", "enable_tv", "FURNITURE_REQUIREMENT_WATCH_TV", 100, "FURNITURE_PROXIMITY_WATCH_TV"},
    {"bathe", "enable_bathtub", "FURNITURE_REQUIREMENT_BATHE", 62, "FURNITURE_PROXIMITY_BATHE"},
    {"bookshelf", "enable_bookshelf", "FURNITURE_REQUIREMENT_BOOKSHELF", 80, "FURNITURE_PROXIMITY_BOOKSHELF"},
};

// A placed piece with its item, for pieces whose item carries the rule's tag.
std::vector<Node2D*> qualifying_pieces(const FurnitureRequirementService::Rule& rule) {
    std::vector<Node2D*> out;
    SceneTree* tree = SceneTree::get_or_null();
    ItemManager* items = ItemManager::get();
    if (!tree || !items) return out;
    for (Node* piece : tree->get_nodes_in_group("furniture")) {
        const String id = piece->get("item_id").to_string();
        if (id.empty() || piece->get("item_id").is_nil()) continue;
        Ref<Item> item = items->get_item_ref(id);
        if (item.is_null() || !item->has_tag(rule.required_tag)) continue;
        if (auto* at = dynamic_cast<Node2D*>(piece)) out.push_back(at);
    }
    return out;
}

// The global position moved down by half the sprite's shown height.
Vector2 foot_point(Node2D* piece) {
    Vector2 foot = piece->get_global_position();
    for (Node* c : piece->get_children())
        if (auto* sprite = dynamic_cast<Sprite2D*>(c)) {
            if (sprite->get_texture().is_valid())
                foot.y += sprite->get_texture()->get_height() * sprite->get_scale().y / 2.0;
            break;
        }
    return foot;
}

}  // namespace

void ValidationResult::bind_members(ClassBinder& b) {
    b.property("is_allowed", &ValidationResult::is_allowed);
    b.property("error_message", &ValidationResult::error_message);
    b.property("missing_tags", &ValidationResult::missing_tags);
}

const FurnitureRequirementService::Rule* FurnitureRequirementService::find_rule(const String& activity_id) {
    for (const Rule& r : RULES)
        if (activity_id == r.activity) return &r;
    return nullptr;
}

Ref<ValidationResult> FurnitureRequirementService::can_perform_activity(const String& activity_id) const {
    return can_perform_activity_with_hysteresis(activity_id, false);
}

Ref<ValidationResult> FurnitureRequirementService::can_perform_activity_with_hysteresis(const String& activity_id,
                                                                                        bool was_allowed) const {
    Ref<ValidationResult> result = Ref<ValidationResult>::make();
    const Rule* rule = find_rule(activity_id);
    if (!rule) {
        result->is_allowed = true;
        return result;
    }
    const std::vector<Node2D*> pieces = qualifying_pieces(*rule);
    if (pieces.empty()) {
        result->error_message = rule->error_message;
        result->missing_tags = Array{rule->required_tag};
        return result;
    }
    if (rule->proximity_radius > 0) {
        const double radius = rule->proximity_radius + (was_allowed ? PROXIMITY_RELEASE_BUFFER : 0.0);
        Player* player = Player::current();
        bool near = false;
        for (Node2D* piece : pieces)
            near = near || (player && player->get_global_position().distance_to(foot_point(piece)) <= radius);
        if (!near) {
            result->error_message = rule->proximity_error;
            return result;
        }
    }
    result->is_allowed = true;
    return result;
}

Array FurnitureRequirementService::get_required_tags(const String& activity_id) const {
    const Rule* rule = find_rule(activity_id);
    return rule ? Array{rule->required_tag} : Array();
}

Array FurnitureRequirementService::get_all_activity_ids() const {
    Array ids;
    for (const Rule& r : RULES) ids.push_back(r.activity);
    return ids;
}

bool FurnitureRequirementService::item_satisfies_activity(const Ref<Item>& item, const String& activity_id) const {
    const Rule* rule = find_rule(activity_id);
    return rule && item.is_valid() && item->has_tag(rule->required_tag);
}

Ref<ValidationResult> FurnitureRequirementService::check(const String& activity_id) {
    return Ref<FurnitureRequirementService>::make()->can_perform_activity(activity_id);
}

void FurnitureRequirementService::bind_members(ClassBinder& b) {
    b.method("can_perform_activity", &FurnitureRequirementService::can_perform_activity);
    b.method("can_perform_activity_with_hysteresis",
             &FurnitureRequirementService::can_perform_activity_with_hysteresis);
    b.method("get_required_tags", &FurnitureRequirementService::get_required_tags);
    b.method("get_all_activity_ids", &FurnitureRequirementService::get_all_activity_ids);
    b.method_v("item_satisfies_activity", [](Object* o, const Array& args) {
        auto* self = static_cast<FurnitureRequirementService*>(o);
        return Variant(
            self->item_satisfies_activity(Ref<Item>(variant_as<Item>(args.get(0))), args.get(1).to_string()));
    });
}
