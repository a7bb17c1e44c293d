/*
 * Judges an activity by looking up its rule and testing it against the live scene. The constant
 * table is parsed once into Rule values, and find_rule serves as the lookup for the checks and the
 * tag queries. A check first gathers the placed pieces whose item fits, then measures the player's
 * distance to them, and stops at the first test that fails. Results are fresh objects, so callers
 * may keep or change them without touching the rules.
 */
#include "game/houses/furniture_requirement_service.h"

#include <utility>

#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sprite_2d.h"
#include "game/characters/player.h"
#include "game/items/item.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(FurnitureRequirementService);
using ValidationResult = FurnitureRequirementService::ValidationResult;
using Rule = FurnitureRequirementService::Rule;
REGISTER_CLASS(ValidationResult);

namespace {

// The keys must match those read by Rule::from_dictionary. All four are filled in here, so the
// defaults in Rule matter only for entries built elsewhere.
Dictionary requirement(const char* tag, const char* missing, double radius, const char* too_far) {
    return Dictionary{{"required_tags", Array{tag}},
                      {"error_message", missing},
                      {"proximity_radius", radius},
                      {"proximity_error", too_far}};
}

// The list is built on the first call and then kept for the whole run. find_rule hands out
// pointers into it, so it must stay unchanged after that: growing it could move the rules and
// leave those pointers dangling.
const std::vector<std::pair<String, Rule>>& parsed_rules() {
    static const std::vector<std::pair<String, Rule>> rules = [] {
        std::vector<std::pair<String, Rule>> out;
        const Dictionary& table = FurnitureRequirementService::activity_requirements();
        for (const Variant& id : table.keys()) out.emplace_back(id.to_string(), Rule::from_dictionary(table.get(id).as_dict()));
        return out;
    }();
    return rules;
}

// Placed pieces (group "furniture", with a non-empty item id) whose item qualifies, in group order.
std::vector<Node2D*> qualifying_pieces(const Rule& rule) {
    std::vector<Node2D*> out;
    // Without a scene tree or an item manager no piece can qualify. evaluate then reports the same
    // refusal as for furniture that is not placed.
    SceneTree* tree = SceneTree::get_or_null();
    ItemManager* items = ItemManager::get();
    if (!tree || !items) return out;
    for (Node* piece : tree->get_nodes_in_group("furniture")) {
        const Variant id = piece->get("item_id");
        if (id.is_nil() || id.to_string().empty()) continue;
        Ref<Item> item = items->get_item_ref(id.to_string());
        if (item.is_null() || !rule.satisfied_by(*item)) continue;
        // A piece that is no Node2D has no position to measure from, so it does not count even
        // when its item fits.
        if (auto* at = dynamic_cast<Node2D*>(piece)) out.push_back(at);
    }
    return out;
}

// Where the piece meets the floor: below its global position by the lower edge of its picture
// (half the shown height for a picture drawn centred on the piece, none for one standing on it).
Vector2 foot_point(Node2D* piece) {
    // For example, a piece at y 200 with its sprite at y 0, a picture rectangle ending at 20 and a
    // scale of 2 has its foot at 200 + 0 + 20 * 2 = 240. If the rectangle ends at 0, the foot
    // stays at 200.
    Vector2 foot = piece->get_global_position();
    for (Node* c : piece->get_children())
        if (auto* sprite = dynamic_cast<Sprite2D*>(c)) {
            if (sprite->get_texture().is_valid())
                foot.y += sprite->get_position().y + sprite->get_rect().end().y * sprite->get_scale().y;
            // The first Sprite2D child decides, even one without a texture, in which case the foot
            // is the piece's own position. Later sprites are not looked at.
            break;
        }
    return foot;
}

}  // namespace

// Starts from the defaults and overwrites only the keys that are present. An entry without
// "required_tags" gives an empty list, which makes evaluate skip the placement test.
Rule Rule::from_dictionary(const Dictionary& entry) {
    Rule rule;
    for (const Variant& tag : entry.get("required_tags", Array()).as_array()) rule.required_tags.push_back(tag.to_string());
    if (entry.has("error_message")) rule.error_message = entry.get("error_message").to_string();
    if (entry.has("proximity_radius")) rule.proximity_radius = entry.get("proximity_radius").to_float();
    if (entry.has("proximity_error")) rule.proximity_error = entry.get("proximity_error").to_string();
    return rule;
}

// One shared tag is enough. A rule without tags is satisfied by no item here, although evaluate
// treats such a rule as having no placement test.
bool Rule::satisfied_by(const Item& item) const {
    if (item.tags.empty()) return false;
    for (const String& tag : required_tags)
        if (item.has_tag(tag)) return true;
    return false;
}

void ValidationResult::bind_members(ClassBinder& b) {
    b.property("is_allowed", &ValidationResult::is_allowed);
    b.property("error_message", &ValidationResult::error_message);
    b.property("missing_tags", &ValidationResult::missing_tags);
}

// The radii are measured from the foot of a piece, not from its centre: 62 for bathing, 80 for the
// bookshelf and 100 for the others. The messages are keys, not finished text.
const Dictionary& FurnitureRequirementService::activity_requirements() {
    static const Dictionary table{
        {"cooking", requirement("enable_cooking", "FURNITURE_REQUIREMENT_COOKING", 100, "FURNITURE_PROXIMITY_COOKING")},
        {"tea", requirement("enable_tea", "FURNITURE_REQUIREMENT_TEA", 100, "FURNITURE_PROXIMITY_TEA")},
        {"coffee", requirement("enable_coffee", "FURNITURE_REQUIREMENT_COFFEE", 100, "FURNITURE_PROXIMITY_COFFEE")},
        {"change_clothes", requirement("enable_wardrobe", "FURNITURE_REQUIREMENT_CHANGE_CLOTHES", 100,
                                       "FURNITURE_PROXIMITY_CHANGE_CLOTHES")},
        {"game_play",
         requirement("enable_game_play", "FURNITURE_REQUIREMENT_GAME_PLAY", 100, "FURNITURE_PROXIMITY_GAME_PLAY")},
        {"watch_tv", requirement("enable_tv", "FURNITURE_REQUIREMENT_WATCH_TV", 100, "FURNITURE_PROXIMITY_WATCH_TV")},
        {"bathe", requirement("enable_bathtub", "FURNITURE_REQUIREMENT_BATHE", 62, "FURNITURE_PROXIMITY_BATHE")},
        {"bookshelf",
         requirement("enable_bookshelf", "FURNITURE_REQUIREMENT_BOOKSHELF", 80, "FURNITURE_PROXIMITY_BOOKSHELF")},
    };
    return table;
}

// Returns a pointer into the parsed list, which outlives every caller, so nobody has to free or
// copy it.
const Rule* FurnitureRequirementService::find_rule(const String& activity_id) {
    for (const auto& [id, rule] : parsed_rules())
        if (id == activity_id) return &rule;
    return nullptr;
}

Ref<ValidationResult> FurnitureRequirementService::can_perform_activity(const String& activity_id) const {
    return can_perform_activity_with_hysteresis(activity_id, false);
}

// The caller passes its previous answer so that a player standing on the edge does not make the
// activity flicker. With a radius of 100, a player 105 away is refused when was_allowed is false
// but still accepted when it is true, up to 108.
Ref<ValidationResult> FurnitureRequirementService::can_perform_activity_with_hysteresis(const String& activity_id,
                                                                                        bool was_allowed) const {
    const Rule* rule = find_rule(activity_id);
    if (!rule) {
        Ref<ValidationResult> result = Ref<ValidationResult>::make();
        result->is_allowed = true;
        return result;
    }
    return evaluate(*rule, was_allowed);
}

// The result starts out refused, so each early return is a refusal and only the last lines allow.
// Placement is tested before distance, so the message names missing furniture first.
Ref<ValidationResult> FurnitureRequirementService::evaluate(const Rule& rule, bool was_allowed) const {
    Ref<ValidationResult> result = Ref<ValidationResult>::make();
    std::vector<Node2D*> pieces;
    if (!rule.required_tags.empty()) {
        pieces = qualifying_pieces(rule);
        if (pieces.empty()) {
            result->error_message = rule.error_message;
            for (const String& tag : rule.required_tags) result->missing_tags.push_back(tag);
            return result;
        }
    }
    // Only the pieces found above are measured, so a radius needs tags beside it: with none, the
    // list is empty and nothing is near. The limit itself still counts as near, and without a
    // player the answer is too far.
    if (rule.proximity_radius > 0) {
        const double radius = rule.proximity_radius + (was_allowed ? PROXIMITY_RELEASE_BUFFER : 0.0);
        Player* player = Player::current();
        bool near = false;
        for (Node2D* piece : pieces)
            near = near || (player && player->get_global_position().distance_to(foot_point(piece)) <= radius);
        if (!near) {
            result->error_message = rule.proximity_error;
            return result;
        }
    }
    result->is_allowed = true;
    return result;
}

Array FurnitureRequirementService::get_required_tags(const String& activity_id) const {
    Array tags;
    if (const Rule* rule = find_rule(activity_id))
        for (const String& tag : rule->required_tags) tags.push_back(tag);
    return tags;
}

Array FurnitureRequirementService::get_all_activity_ids() const { return activity_requirements().keys(); }

// An unknown activity gives false here, whereas can_perform_activity allows it. The two must not
// be swapped for one another.
bool FurnitureRequirementService::item_satisfies_activity(const Ref<Item>& item, const String& activity_id) const {
    const Rule* rule = find_rule(activity_id);
    return rule && item.is_valid() && rule->satisfied_by(*item);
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
    // This binding unpacks its arguments by hand, the item first and then the activity id, and
    // wraps the item in a Ref before the call.
    b.method_v("item_satisfies_activity", [](Object* o, const Array& args) {
        auto* self = static_cast<FurnitureRequirementService*>(o);
        return Variant(
            self->item_satisfies_activity(Ref<Item>(variant_as<Item>(args.get(0))), args.get(1).to_string()));
    });
}
