/*
 * Lets the player search a bin for one weighted random item per cooldown. A press on the bin
 * toggles its radial menu, whose choice comes back through on_action_selected to search; that asks
 * TrashCanService about the day, rolls the pool, hands out the item, marks the day and saves. The
 * last search day lives in the service under effective_id, not in the bin. The menu anchor is
 * placed anew every frame, so it follows the view.
 */
#include "game/activities/trash_can/trash_bin.h"

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/input/input_router.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/activities/trash_can/trash_can_service.h"
#include "game/activities/trash_can/trash_radial_menu_button.h"
#include "game/interface/game_theme.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/utils/time_format_utils.h"

REGISTER_CLASS(TrashBin);

namespace {

GameLogic* game_logic() {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->game_logic.get() : nullptr;
}

TrashCanService* service() {
    GameSystem* gs = GameSystem::get();
    return gs ? dynamic_cast<TrashCanService*>(gs->trash_can_service.get()) : nullptr;
}

}  // namespace

// All bins without an id of their own share the default one, and with it one cooldown.
String TrashBin::effective_id() const { return trash_can_id.empty() ? String(DEFAULT_TRASH_CAN_ID) : trash_can_id; }

// A setting of 0 or less counts as one day.
int64_t TrashBin::effective_cooldown_days() const { return std::max<int64_t>(search_cooldown_days, 1); }

// Gives -1 without game logic; search checks for the logic first and so does not pass that value
// on.
int64_t TrashBin::current_day() {
    GameLogic* logic = game_logic();
    return logic ? TimeFormatUtils::get_days_from_sec(logic->get_last_update_time()) : -1;
}

// ---------------------------------------------------------------------------------------------
// Drops

std::vector<Ref<TrashCanDropEntry>> TrashBin::valid_entries() const {
    // Bad entries are logged and left out, so one broken row does not spoil the pool, and its
    // weight does not count in the total. The null test has to come first, since the later ones
    // use the entry. Without an ItemManager the result is empty.
    std::vector<Ref<TrashCanDropEntry>> out;
    ItemManager* items = ItemManager::get();
    for (const Ref<TrashCanDropEntry>& entry : drop_pool) {
        if (entry.is_null()) {
            Logger::error("TrashCan 掉落池存在空条目");
        } else if (!entry->is_valid_entry()) {
            Logger::error("TrashCan 掉落池条目无效: %s", entry->describe());
        } else if (!items || items->get_item_ref(entry->item_id).is_null()) {
            Logger::error("TrashCan 掉落池物品不存在: %s", entry->item_id);
        } else {
            out.push_back(entry);
        }
    }
    return out;
}

// Walks the running sum of the weights until it reaches the roll. With weights 5, 4, 3, 3, 1 a
// roll of 10 passes the sums 5 and 9 and stops at 12, the third entry. The result is null only
// when the roll exceeds the whole sum.
Ref<TrashCanDropEntry> TrashBin::entry_for_roll(const std::vector<Ref<TrashCanDropEntry>>& entries, int64_t roll) {
    int64_t sum = 0;
    for (const Ref<TrashCanDropEntry>& entry : entries) {
        sum += entry->weight;
        if (sum >= roll) return entry;
    }
    return Ref<TrashCanDropEntry>();
}

Ref<TrashCanDropEntry> TrashBin::roll_drop() const {
    const std::vector<Ref<TrashCanDropEntry>> entries = valid_entries();
    if (entries.empty()) return Ref<TrashCanDropEntry>();
    int64_t total = 0;
    for (const Ref<TrashCanDropEntry>& entry : entries) total += entry->weight;
    // The roll below needs a range of at least 1 to 1.
    if (total <= 0) {
        Logger::error("TrashCan 掉落池总权重必须大于 0");
        return Ref<TrashCanDropEntry>();
    }
    // Starts at 1, not 0: a 0 would also fall to the first entry and give it one chance too many.
    const int64_t roll = Random::randi_range(1, total);
    Logger::info("TrashCan 掉落池总权重: %d, 掷骰结果: %d", total, roll);
    return entry_for_roll(entries, roll);
}

// ---------------------------------------------------------------------------------------------
// Search

void TrashBin::on_action_selected(const String& action) {
    if (action == SEARCH_ACTION) search();
}

// Returns true only when an item was handed out. Whatever can refuse the search comes before
// mark_searched, so a failed try costs no cooldown.
bool TrashBin::search() {
    if (!game_logic()) {
        Logger::error("未找到游戏时间系统，无法搜寻垃圾桶");
        return false;
    }
    TrashCanService* cans = service();
    if (!cans) {
        Logger::error("TrashCanService 未初始化，无法访问垃圾桶冷却状态");
        return false;
    }
    const String id = effective_id();
    const int64_t day = current_day();
    const int64_t cooldown = effective_cooldown_days();
    if (!cans->can_search(id, day, cooldown)) {
        // Searched on day 10 with a cooldown of 3, on day 11 this logs 10 + 3 - 11 = 2 days.
        Logger::info("垃圾桶还需要 %d 天后才能再次搜寻",
                     std::max<int64_t>(cans->get_last_search_day(id) + cooldown - day, 0));
        if (ToastManager* toasts = ToastManager::get()) toasts->show_info("TRASH_CAN_SEARCH_TIP1");
        return false;
    }
    Ref<TrashCanDropEntry> drop = roll_drop();
    if (drop.is_null()) {
        Logger::error("垃圾桶掉落池未配置有效物品");
        return false;
    }
    ItemManager* items = ItemManager::get();
    // When the item cannot be added the day stays unmarked, and the player may search again at
    // once.
    if (!items || !items->add_item(drop->item_id, drop->quantity)) {
        Logger::error("垃圾桶奖励发放失败: %s", drop->item_id);
        return false;
    }
    // Marked before saving; the other way round the game would be saved with the item given and
    // the search not yet marked.
    cans->mark_searched(id, day);
    if (SavingManager* saving = SavingManager::get())
        saving->save_game();
    else
        Logger::error("TrashCan 搜寻成功后无法保存：SavingManager 不存在");
    // Looked up only for the message; without an item its id stands in for the name.
    Ref<Item> item = items->get_item_ref(drop->item_id);
    const String name = item.is_valid() ? item->display_name() : drop->item_id;
    if (ToastManager* toasts = ToastManager::get())
        toasts->show_success(format(tr("TRASH_CAN_SEARCH_TIP2"), name, drop->quantity), SEARCH_SUCCESS_DURATION);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Hover, taps and the menu anchor

Area2D* TrashBin::area() const { return get_node_as<Area2D>(NodePath("Area")); }
Sprite2D* TrashBin::sprite() const { return get_node_as<Sprite2D>(NodePath("Area/Sprite")); }
Control* TrashBin::menu_anchor() const { return get_node_as<Control>(NodePath("MenuAnchor")); }
TrashRadialMenuButton* TrashBin::menu() const {
    return get_node_as<TrashRadialMenuButton>(NodePath("MenuAnchor/RadialMenuButton"));
}

void TrashBin::set_hovered(bool hovered) {
    // Every mouse motion ends up here, so the picture is touched only when the state changes.
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    if (Sprite2D* s = sprite()) {
        s->set_texture_path(hovered ? HOVER_PICTURE : NORMAL_PICTURE);
        s->set_position({0, hovered ? HOVER_LIFT_Y : 0.0});
    }
}

// Tests the shapes by hand, as the area takes no part in collision. They are in world coordinates,
// so the screen point goes back through the canvas transform first. A hidden bin is never hit.
bool TrashBin::area_has_point(Vector2 screen_pos) const {
    Area2D* a = area();
    if (!a || !is_visible_in_tree()) return false;
    const Vector2 world = get_canvas_transform().affine_inverse().xform(screen_pos);
    for (const WorldShape& shape : a->get_world_shapes())
        if (shape.has_point(world)) return true;
    return false;
}

void TrashBin::_unhandled_input(const InputEvent& event) {
    if (event.is_mouse_motion()) {
        // Motion is not marked as handled, so other bins see it too and can drop their hover.
        set_hovered(area_has_point(event.position));
        return;
    }
    // A tap arrives as a left button too, unless that emulation is off.
    const bool press = (event.is_mouse_button() && event.pressed && event.button_index == MOUSE_BUTTON_LEFT) ||
                       (event.is_touch_press() && !InputRouter::is_emulating_mouse_from_touch());
    if (!press || !area_has_point(event.position)) return;
    if (TrashRadialMenuButton* m = menu()) m->toggle_menu();
    // Stops the press here, so it does not also act on something else under the pointer.
    InputRouter::set_input_as_handled();
}

void TrashBin::follow_menu_anchor() {
    Control* anchor = menu_anchor();
    if (!anchor) return;
    const Transform2D canvas = get_canvas_transform();
    // The offset is added on the screen and the sum taken back to the world, so the menu keeps its
    // distance at any zoom: at zoom 2, 100 pixels of offset become 50 world units.
    const Vector2 screen = canvas.xform(get_global_position()) + MENU_OFFSET;
    // The menu button sits at the anchor's origin: its centre goes to the point.
    Control* button = menu();
    const Vector2 half = (button ? button->get_size() : anchor->get_size()) / 2;
    anchor->set_global_position(canvas.affine_inverse().xform(screen) - half);
}

void TrashBin::_ready() {
    if (TrashRadialMenuButton* m = menu()) m->connect("action_selected", Callable(this, "_on_action_selected"));
    // Places the menu at once instead of leaving it at the origin until the first _process.
    follow_menu_anchor();
}

void TrashBin::_process(double) { follow_menu_anchor(); }

// ---------------------------------------------------------------------------------------------
// Save record

Dictionary TrashBin::get_save_data() const {
    // The search day is left out of this record, since the service holds it.
    const Vector2 pos = get_global_position();
    return Dictionary{{"filename", get_scene_file_path()},
                      {"parent", get_parent() ? Variant(get_parent()->get_path()) : Variant()},
                      {"pos_x", pos.x},
                      {"pos_y", pos.y}};
}

void TrashBin::load_save_data(const Dictionary& data) {
    const Variant x = data.get("pos_x", Variant()), y = data.get("pos_y", Variant());
    // The position is taken only when both numbers are there. If both are missing the bin stays
    // where it is without a warning; if just one is usable it stays too, but with a warning.
    if (x.is_num() && y.is_num())
        set_global_position(Vector2(x.to_float(), y.to_float()));
    else if (!x.is_nil() || !y.is_nil())
        Logger::warn("[TrashCan] 存档中的位置 pos_x/pos_y 应为两个数，存档中为 %s, %s，保留当前位置", x.stringify(),
                     y.stringify());
    // A day found in the record is handed to the service under this bin's id, so trash_can_id has
    // to be set before loading. A missing or non-numeric day is passed as INVALID_SEARCH_DAY.
    const Variant legacy = data.get("last_search_day", Variant());
    if (TrashCanService* cans = service())
        cans->import_legacy_search_day(effective_id(),
                                       legacy.is_num() ? legacy.to_int() : TrashCanService::INVALID_SEARCH_DAY);
}

void TrashBin::bind_members(ClassBinder& b) {
    b.property("search_cooldown_days", &TrashBin::search_cooldown_days);
    b.property("trash_can_id", &TrashBin::trash_can_id);
    b.method("get_save_data", &TrashBin::get_save_data);
    b.method("load_save_data", &TrashBin::load_save_data);
    b.method("search", &TrashBin::search);
    // The underscored name is the one _ready connects to the menu's signal.
    b.method("_on_action_selected", &TrashBin::on_action_selected);
}

// ---------------------------------------------------------------------------------------------
// The scene

namespace {

// The street cans' pool: item, weight, quantity.
const struct {
    const char* item;
    int64_t weight, quantity;
} STREET_POOL[] = {
    {"WP39", 5, 2},   // common bait
    {"WP193", 4, 1},  // cola
    {"WP186", 3, 1},  // bread
    {"WP326", 3, 1},  // pet food
    {"WP275", 1, 1},  // notebook
};

// The node names here are the paths the accessors look up. A mismatch raises no error there: the
// lookup gives null, and hover, press or menu simply stop working.
Node* build_trash_bin() {
    auto* can = new TrashBin();
    can->set_name("TrashBin");
    can->add_to_group(SavingManager::PERSIST_GROUP);
    // The weights add up to 16, so the first row comes up in 5 of 16 searches and the last in 1 of
    // 16. Every bin gets entries of its own.
    for (const auto& row : STREET_POOL)
        can->drop_pool.push_back(Ref<TrashCanDropEntry>(new TrashCanDropEntry(row.item, row.weight, row.quantity)));
    auto* area = can->create_child<Area2D>("Area");
    // Monitoring, layer and mask are all off: the shape serves only the test in area_has_point.
    area->monitoring = false;
    area->collision_layer = 0;
    area->collision_mask = 0;
    area->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D({80, 96}))));
    auto* sprite = area->create_child<Sprite2D>("Sprite");
    sprite->set_texture_path(TrashBin::NORMAL_PICTURE);

    auto* anchor = can->create_child<Control>("MenuAnchor");
    // The anchor only carries the menu and must not take the mouse from what lies under it.
    anchor->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    anchor->set_size({2, 2});
    auto* menu = anchor->create_child<TrashRadialMenuButton>("RadialMenuButton");
    menu->set_size({2, 2});
    // The same constant that on_action_selected compares with; any other action added here would
    // be ignored there.
    menu->menu_actions = Array{TrashBin::SEARCH_ACTION};
    auto* buttons = menu->create_child<Control>(TrashRadialMenuButton::BUTTONS_NAME);
    buttons->set_size({72, 72});
    auto* tmpl = buttons->create_child<Button>(TrashRadialMenuButton::TEMPLATE_NAME);
    tmpl->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    tmpl->set_focus_mode(Control::FOCUS_NONE);
    return can;
}

}  // namespace

REGISTER_SCENE(TrashBin::SCENE, true, [] { return build_trash_bin(); });
