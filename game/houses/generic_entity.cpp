/*
 * Builds a placed piece and runs its life: setup fits it to its item, the pointer handlers react
 * to the player, and the physics step moves it. Setup chooses layer, gravity and draw order, then
 * adds a radial menu indoors or a store outdoors, plus feeder, lamp light or sleeping picture
 * where the item asks for them. Presses mean different things in decorate mode, where they recycle
 * or move the piece. A move is only noted by move_body and carried out in the next physics step,
 * which also lets the piece fall. Saving stores position, item id and the store's own data.
 */
#include "game/houses/generic_entity.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/collision_polygon_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/mouse_cursor.h"
#include "game/characters/hurt_box.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/feeder_component.h"
#include "game/houses/furniture_pop_up.h"
#include "game/houses/generic_blueprint.h"
#include "game/houses/generic_manager.h"
#include "game/houses/radial_menu_button.h"
#include "game/houses/ui_store/ui_store.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_manager.h"
#include "game/items/item_properties.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/zoom_manager.h"
#include "game/simulation/weather/house_lamp.h"
#include "game/simulation/world/in_room_area.h"

REGISTER_CLASS(GenericEntity);

namespace {

// Gives null without a game system or when the slot holds no DecorateManager. The callers here
// read null as decorate mode being off.
DecorateManager* decorate_manager() {
    GameSystem* gs = GameSystem::get();
    return gs ? object_cast<DecorateManager>(gs->decorate_manager.get()) : nullptr;
}

// A missing item, missing properties and a missing key all come back as nil, so callers need only
// one test or a fallback.
Variant custom(const Ref<Item>& item, const char* key) {
    if (item.is_null() || item->properties.is_null()) return Variant();
    return item->properties->custom_data.get(key, Variant());
}

// A 2D vector of the item data: a vector, [x, y], or text "x, y" (with or without
// "Vector2( )"); the fallback otherwise.
Vector2 to_vector2(const Variant& v, Vector2 fallback) {
    if (v.get_type() == Variant::VECTOR2) return v.as_vector2();
    if (v.is_array()) {
        const Array a = v.as_array();
        // Both entries must be numbers and there must be exactly two. Otherwise the whole fallback
        // is used, never one value of each.
        if (a.size() == 2 && a[0].is_num() && a[1].is_num()) return {a[0].to_float(), a[1].to_float()};
        return fallback;
    }
    if (!v.is_string()) return fallback;
    String text = v.as_string();
    for (char& c : text)
        if (c == '(' || c == ')' || c == ',') c = ' ';
    double x = 0, y = 0;
    const size_t at = text.find_first_of("-0123456789.");
    if (at == String::npos || std::sscanf(text.c_str() + at, "%lf %lf", &x, &y) != 2) return fallback;
    return {x, y};
}

// Only real numbers count. A number written as text, such as "0.5", gives the fallback.
double to_real(const Variant& v, double fallback) { return v.is_num() ? v.to_float() : fallback; }

Node* first_in_group(SceneTree* tree, const char* group) {
    if (!tree) return nullptr;
    std::vector<Node*> nodes = tree->get_nodes_in_group(group);
    return nodes.empty() ? nullptr : nodes.front();
}

// A flat button over the whole picture that shows nothing of itself and lets presses through.
void cover_sprite(Button* button, Sprite2D* sprite) {
    button->set_flat(true);
    button->set_focus_mode(Control::FOCUS_NONE);
    button->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    button->add_to_group(GenericEntity::COVER_GROUP);
    // The rectangle is in the sprite's own space, which fits because both callers make the button
    // a child of that sprite. It is read once, so a later picture of another size does not resize
    // the button.
    const Rect2 r = sprite->get_rect();
    button->set_position(r.position);
    button->set_size(r.size);
}

}  // namespace

// The child names are the keys for the getters below. The piece has no item yet at this point, so
// nothing that depends on one is built here.
GenericEntity::GenericEntity() : blueprint_res(GenericBlueprint::SCENE) {
    set_name("GenericEntity");
    auto* picture = new Sprite2D();
    picture->set_name("Sprite2D");
    add_child(picture);
    auto* shape = new CollisionPolygon2D();
    shape->set_name("CollisionPolygon2D");
    add_child(shape);
    auto* manager = new GenericManager();
    add_child(manager);
    input_pickable = true;
}

Sprite2D* GenericEntity::get_sprite() const { return get_node_as<Sprite2D>("Sprite2D"); }
CollisionPolygon2D* GenericEntity::get_collision_shape() const {
    return get_node_as<CollisionPolygon2D>("CollisionPolygon2D");
}
FeederComponent* GenericEntity::get_feeder_component() const { return feeder_component_.get(); }
FurniturePopUp* GenericEntity::get_pop_up_box() const { return pop_up_box_.get(); }
UIStore* GenericEntity::get_store_instance() const { return store_instance_.get(); }
GenericManager* GenericEntity::get_manager() const { return get_node_as<GenericManager>("GenericManager"); }

// Looked up anew on each call, so the piece holds only the id. The result is null for an empty id
// or without an item manager.
Ref<Item> GenericEntity::get_item() const {
    ItemManager* items = ItemManager::get();
    return items && !item_id_.empty() ? items->get_item_ref(item_id_) : Ref<Item>();
}

bool GenericEntity::is_outdoor() const {
    Ref<Item> item = get_item();
    return item.is_valid() && item->properties.is_valid() && item->properties->place_type == ItemProperties::OUTDOOR;
}

// Found by its meta mark rather than its name. add_lamp_light sets that mark and uses this lookup
// to avoid adding a second light.
Node* GenericEntity::get_furniture_light() const {
    Sprite2D* s = get_sprite();
    if (!s) return nullptr;
    for (Node* child : s->get_children())
        if (child->has_meta(FURNITURE_LIGHT_META)) return child;
    return nullptr;
}

void GenericEntity::_enter_tree() {
    RigidBody2D::_enter_tree();
    input_pickable = true;
    add_to_group(FURNITURE_GROUP);
    // The manager gets weak references to the piece and its children, so it does not keep them
    // alive. They are set again each time the piece enters the tree.
    if (GenericManager* manager = get_manager()) {
        manager->parent = WeakRef<Node2D>(this);
        manager->sprite = WeakRef<Sprite2D>(get_sprite());
        manager->collision_shape = WeakRef<CollisionPolygon2D>(get_collision_shape());
    }
    for (auto [signal, method] : {std::pair{"mouse_entered", "_on_mouse_entered"}, {"mouse_exited", "_on_mouse_exited"}})
        if (!is_connected(signal, Callable(this, method))) connect(signal, Callable(this, method));
}

void GenericEntity::_exit_tree() {
    // The store window hangs under another node of the tree, so it would outlive the piece if it
    // were not freed here.
    if (UIStore* store = store_instance_.get()) store->queue_free();
    RigidBody2D::_exit_tree();
}

// ---- setup ------------------------------------------------------------------------------------

void GenericEntity::setup(const Ref<Item>& item) {
    if (item.is_null()) return;
    const int64_t place = item->properties.is_valid() ? item->properties->place_type : ItemProperties::FLOOR;
    Sprite2D* s = get_sprite();
    // Wall pieces hang: zero gravity and the freeze each stop fall() on their own. The draw order
    // runs from 0 for wall pieces through 1 for floor pieces to 2 for outdoor ones.
    if (place == ItemProperties::WALL) {
        collision_layer = collision_mask = WALL_LAYER;
        gravity_scale = 0;
        freeze = true;
        set_z_index(0);
    } else {
        collision_layer = collision_mask = FLOOR_LAYER;
        gravity_scale = 1;
        freeze = false;
        set_z_index(place == ItemProperties::OUTDOOR ? 2 : 1);
    }
    if (place == ItemProperties::OUTDOOR) {
        if (s) s->light_mask = OUTDOOR_LIGHT_MASK;
        add_store_interactive_button(item);
        add_zoom_show_logic();
    } else {
        add_interactive_button();
    }
    // The presence of the key is enough; its value is not read.
    if (!custom(item, "is_feeder").is_nil() && !feeder_component_.get()) {
        auto* feeder = new FeederComponent();
        add_child(feeder);
        feeder->setup(this, s);
        feeder_component_ = WeakRef<FeederComponent>(feeder);
    }
    if (item->sub_category_id == LAMP_SUB_CATEGORY) add_lamp_light(item);
    const Variant sleeping = custom(item, SLEEPING_TEXTURE_KEY);
    if (sleeping.is_string() && !sleeping.as_string().empty() && TextureCache::exists(sleeping.as_string())) {
        sleeping_texture_ = TextureCache::load(sleeping.as_string());
        // The awake picture is whatever the sprite shows at this moment, so the item's normal
        // picture must be set before setup runs, and setup must not run while the piece shows its
        // sleeping picture.
        awake_texture_ = s ? s->get_texture() : Ref<Texture>();
    }
}

void GenericEntity::add_interactive_button() {
    Sprite2D* s = get_sprite();
    if (!s || s->get_node_or_null(NodePath("RadialMenuButton"))) return;
    auto* menu = new RadialMenuButton();
    cover_sprite(menu, s);
    // Takes the absolute scale because a mirrored sprite has a negative one. A picture 80 high at
    // scale 1.5 is shown 120 high, so the radius is the larger of 60 and the minimum, plus one
    // button height.
    const double shown_height = (s->get_texture().is_valid() ? s->get_texture()->get_height() : 0) * std::abs(s->get_scale().y);
    menu->radius = std::max(shown_height / 2, MIN_RADIAL_MENU_RADIUS) + BUTTON_SIZE_Y;
    s->add_child(menu);
    menu->connect("button_down", Callable(this, "_on_menu_button_down"));
    menu->connect("menu_toggled", Callable(this, "_on_menu_toggled"));
    // Kept as a weak reference, since the sprite owns the button. update_button_filters walks this
    // list.
    buttons_.emplace_back(menu);
}

void GenericEntity::add_store_interactive_button(const Ref<Item>& item) {
    Sprite2D* s = get_sprite();
    if (!s) return;
    const Variant type = custom(item, "store_type");
    // Set before the checks below, because the shared store also needs it when this piece has no
    // store window of its own.
    store_type_ = type.is_string() && !type.as_string().empty() ? type.as_string() : String(DEFAULT_STORE_TYPE);
    if (!s->get_node_or_null(NodePath("StoreButton"))) {
        auto* button = new Button();
        button->set_name("StoreButton");
        cover_sprite(button, s);
        button->set_meta("store_type", store_type_);
        s->add_child(button);
        button->connect("pressed", Callable(this, "_on_store_button_pressed"));
        buttons_.emplace_back(button);
    }
    // A store that is still alive is kept, so a repeated setup does not replace it.
    if (store_instance_.get()) return;
    Node* store_parent = first_in_group(get_tree(), "store_group");
    // Without this parent the piece gets no store of its own, and a press on its button falls back
    // to the shared store.
    if (!store_parent) {
        Logger::error("未找到 store_parent");
        return;
    }
    auto* store = object_cast<UIStore>(SceneRegistry::instantiate(UIStore::SCENE));
    if (!store) return;
    // The store is told its owner and type, and hidden, before it joins the tree, so it neither
    // enters half set up nor shows for a moment.
    store->is_independent_instance = true;
    store->bound_entity = WeakRef<Node>(this);
    store->store_type = store_type_;
    store->hide();
    store_parent->add_child(store);
    store_instance_ = WeakRef<UIStore>(store);
    Logger::info("[GenericEntity] 创建独立店铺 UI 实例: type=%s", store_type_);
}

void GenericEntity::add_zoom_show_logic() {
    if (!get_node_or_null(NodePath("HurtBox"))) {
        auto* box = new HurtBox();
        box->set_name("HurtBox");
        box->collision_layer = 4;
        box->collision_mask = 0;
        // A circle of radius 3 centred 3 above the origin, so its lowest point lies exactly on the
        // piece's origin.
        auto* circle = new CollisionShape2D(Ref<Shape2D>(Ref<CircleShape2D>::make(3.0)));
        circle->set_position({0, -3});
        box->add_child(circle);
        add_child(box);
        box->connect("hurt", Callable(this, "_on_hurt"));
        box->connect("hurt_exit", Callable(this, "_on_hurt_exit"));
    }
    // The zoom manager is shared and setup can repeat, so the connection is tested to avoid a
    // second one.
    if (ZoomManager* zoom = ZoomManager::get())
        if (!zoom->is_connected("show_room", Callable(this, "zoom_show")))
            zoom->connect("show_room", Callable(this, "zoom_show"));
}

void GenericEntity::add_lamp_light(const Ref<Item>& item) {
    Sprite2D* s = get_sprite();
    if (!s || get_furniture_light()) return;
    // The picture is found by the item's id. Without the file the lamp gets no light, and only the
    // log tells.
    const String path = String(LIGHT_TEXTURE_PATH_PREFIX) + item->id + "_Lighting.png";
    if (!TextureCache::exists(path)) {
        Logger::error("不存在该物品的灯光贴图: %s", path);
        return;
    }
    auto* light = new HouseLamp();
    light->set_name("FurnitureLight");
    // Starts dark. The item's brightness goes into max_energy below, not into the current energy.
    light->energy = 0.0;
    const Vector2 at = to_vector2(custom(item, "light_2d_position"), Vector2());
    // A zero vector stands for no value, so the light keeps its own position. The same holds for
    // the scale, which is (2, 2) when the item gives none and is left alone when the item gives
    // zero.
    if (at != Vector2()) light->set_position(at);
    const Vector2 scale = to_vector2(custom(item, "light_2d_scale"), Vector2(2, 2));
    if (scale != Vector2()) light->set_scale(scale);
    const Variant color = custom(item, "light_2d_color");
    light->color = Color::from_html(color.is_string() ? color.as_string().c_str() : "#ffffff");
    light->max_energy = to_real(custom(item, "light_2d_energy"), 1.0);
    light->texture = TextureCache::load(path);
    // Shifts the light picture down by half its height: a texture 64 high gets an offset of (0,
    // 32).
    light->offset = Vector2(0, light->texture->get_height() / 2.0);
    light->range_item_cull_mask = 3;
    light->shadow_enabled = true;
    light->shadow_item_cull_mask = 2;
    light->set_meta(FURNITURE_LIGHT_META, true);
    s->add_child(light);
}

// ---- bed --------------------------------------------------------------------------------------

void GenericEntity::set_sleeping_texture(bool sleeping_state) {
    Sprite2D* s = get_sprite();
    // Does nothing for a piece whose item named no sleeping picture, because setup fills both
    // textures together or neither.
    if (!s || sleeping_texture_.is_null()) return;
    s->set_texture(sleeping_state ? sleeping_texture_ : awake_texture_);
}

// ---- pointer ----------------------------------------------------------------------------------

void GenericEntity::update_button_filters(bool decor_mode) {
    // buttons_pass_ remembers the state applied last, so the call made each frame does work only
    // when the mode changes. In decorate mode the buttons ignore the pointer, so that presses
    // reach the piece itself.
    if (buttons_pass_ == !decor_mode) return;
    buttons_pass_ = !decor_mode;
    const auto filter = decor_mode ? Control::MOUSE_FILTER_IGNORE : Control::MOUSE_FILTER_PASS;
    for (const WeakRef<Button>& b : buttons_)
        if (Button* button = b.get()) button->set_mouse_filter(filter);
    // The feeder's button is not in buttons_, so it is looked up by name.
    if (Sprite2D* s = get_sprite())
        if (auto* feeder = s->get_node_as<Button>("FeederButton")) feeder->set_mouse_filter(filter);
}

void GenericEntity::_process(double) {
    DecorateManager* decor = decorate_manager();
    update_button_filters(decor && decor->get_is_decor_mode());
}

void GenericEntity::_on_mouse_entered() {
    DecorateManager* decor = decorate_manager();
    if (decor && decor->get_is_decor_mode()) {
        MouseCursor::set_shape(CURSOR_POINTING_HAND);
        return;
    }
    // At most one name box at a time, and none while the radial menu is open.
    if (is_radial_menu_open || pop_up_box_.get()) return;
    auto* pop = object_cast<FurniturePopUp>(SceneRegistry::instantiate(FurniturePopUp::SCENE));
    if (!pop) return;
    add_child(pop);
    pop->setup(this);
    pop_up_box_ = WeakRef<FurniturePopUp>(pop);
}

void GenericEntity::_on_mouse_exited() {
    DecorateManager* decor = decorate_manager();
    if (decor && decor->get_is_decor_mode()) {
        MouseCursor::set_shape(CURSOR_ARROW);
        return;
    }
    if (FurniturePopUp* pop = pop_up_box_.get()) pop->queue_free();
    // The box is freed later, not at once. The reference is dropped now so that the pointer coming
    // straight back can open a new box instead of being stopped by the dying one.
    pop_up_box_ = WeakRef<FurniturePopUp>();
}

void GenericEntity::_input_event(const InputEvent& event, int) {
    if (event.type != InputEvent::SCREEN_TOUCH || !event.pressed) return;
    DecorateManager* decor = decorate_manager();
    if (!decor || !decor->get_is_decor_mode()) return;
    Logger::info("pressed obj: %s", get_name());
    // Only these two states react. While a ghost is already out the state is another one, so a
    // second press cannot start a second move.
    if (decor->current_state == DecorateManager::RECYCLING) {
        decor->recycle_entity(this, true);
    } else if (decor->current_state == DecorateManager::IDLE) {
        start_moving(decor);
    }
}

// The piece itself stays where it is during the move; a ghost follows the pointer, and only a
// valid drop teleports the piece.
void GenericEntity::start_moving(DecorateManager* decor) {
    Ref<Item> item = get_item();
    if (item.is_null()) return;
    const bool outdoor = item->properties.is_valid() && item->properties->place_type == ItemProperties::OUTDOOR;
    Node* parent = first_in_group(get_tree(), outdoor ? "outdoor" : "room");
    auto* ghost = object_cast<GenericBlueprint>(SceneRegistry::instantiate(blueprint_res));
    if (!ghost) return;
    if (!parent) {
        // The ghost never joined the tree, so no parent owns it and it has to be deleted here.
        delete ghost;
        return;
    }
    // With move_obj set, the drop moves this piece. Without it, create_or_move_entity would create
    // a second one.
    ghost->move_obj = WeakRef<Node>(this);
    parent->add_child(ghost);
    ghost->set_global_position(get_global_position());
    if (GenericManager* manager = ghost->get_manager()) manager->init(item);
    decor->fur_bp = WeakRef<Node>(ghost);
    // Changes last, once the ghost is fully in place. From here on _input_event ignores presses
    // until the state returns to idle or recycling.
    decor->current_state = DecorateManager::MOVING_EXISTING;
}

void GenericEntity::_on_menu_button_down() {
    if (Sprite2D* s = get_sprite())
        if (auto* menu = s->get_node_as<RadialMenuButton>("RadialMenuButton")) menu->show_for_entity(this);
}

// The name box goes both when the menu opens and when it closes. While the menu is open the flag
// keeps _on_mouse_entered from bringing it back.
void GenericEntity::_on_menu_toggled(bool is_open) {
    is_radial_menu_open = is_open;
    if (FurniturePopUp* pop = pop_up_box_.get()) pop->queue_free();
    pop_up_box_ = WeakRef<FurniturePopUp>();
}

void GenericEntity::_on_store_button_pressed() {
    DecorateManager* decor = decorate_manager();
    if (decor && decor->get_is_decor_mode()) return;
    // The piece's own store comes first. Items are loaded before the window shows, so it does not
    // open with an old list.
    if (UIStore* store = store_instance_.get()) {
        store->_load_items();
        store->show();
        return;
    }
    MenuManager* menus = MenuManager::get();
    if (auto* shared = menus ? object_cast<UIStore>(menus->ui_store.get()) : nullptr) {
        // Several pieces may use this one window, so it takes on this piece's type before it
        // loads.
        shared->store_type = store_type_;
        shared->_load_items();
        shared->show();
    }
}

void GenericEntity::_on_hurt(Object* box) {
    if (dynamic_cast<InRoomArea*>(box)) is_in_room = true;
}

void GenericEntity::_on_hurt_exit(Object* box) {
    if (dynamic_cast<InRoomArea*>(box)) is_in_room = false;
}

// Hidden only when the piece is in a room and v is false; a piece outside any room stays visible.
// A change of is_in_room alone shows nothing until the next call.
void GenericEntity::zoom_show(bool v) { set_visible(!is_in_room || v); }

// ---- moving -----------------------------------------------------------------------------------

void GenericEntity::safe_teleport(Vector2 pos) { start_task(this, teleport(pos)); }

// The freeze keeps fall() out while the move is waiting. It is lifted for wall pieces as well, but
// their zero gravity still stops them from falling.
Task GenericEntity::teleport(Vector2 pos) {
    freeze = true;
    move_body(pos);
    co_await next_frame();
    freeze = false;
    emit("after_teleport", Variant(static_cast<const Object*>(this)));
    Logger::info("set %s->%s slp: %s", pos, get_global_position(), false);
}

// Only notes the target. The physics step applies it, and a second call before then replaces the
// first.
void GenericEntity::move_body(Vector2 target_pos) {
    moveVector = target_pos;
    reset_state = true;
}

void GenericEntity::_physics_process(double delta) {
    if (reset_state) {
        set_rotation(0);
        set_global_position(moveVector);
        // Speed from an earlier fall is dropped, so the piece starts from rest at its new place.
        // fall() still runs in this same step.
        linear_velocity = Vector2();
        reset_state = false;
    }
    fall(delta);
}

// Tests the piece's outline as if it stood offset away, by shifting a local copy, so the piece
// itself does not move. Without an outline nothing blocks it.
bool GenericEntity::blocked_at(Vector2 offset) const {
    std::vector<WorldShape> mine = get_world_shapes();
    if (mine.empty()) return false;
    // One rectangle around all shifted shapes weeds out distant bodies cheaply. The exact shape
    // test runs only for pairs whose own rectangles also meet.
    Rect2 bounds = mine.front().bounds();
    for (WorldShape& s : mine) {
        s.center += offset;
        for (Vector2& p : s.points) p += offset;
        bounds = bounds.merge(s.bounds());
    }
    for (CollisionObject2D* other : get_all_in_tree()) {
        // Only physics bodies that this piece's collision settings see can hold it up; the piece
        // itself and other collision objects are passed over.
        if (other == this || !dynamic_cast<PhysicsBody2D*>(other) || !sees(*other)) continue;
        for (const WorldShape& b : other->get_world_shapes()) {
            if (!bounds.intersects(b.bounds())) continue;
            for (const WorldShape& a : mine)
                if (a.bounds().intersects(b.bounds()) && shapes_overlap(a, b)) return true;
        }
    }
    return false;
}

void GenericEntity::fall(double delta) {
    if (freeze || gravity_scale == 0 || !is_inside_tree()) return;
    // Without an outline nothing can ever hold it up: it stays where it was put.
    if (get_world_shapes().empty()) {
        linear_velocity = Vector2();
        return;
    }
    // Straight down only: a piece never slides off what it stands on.
    linear_velocity.x = 0;
    linear_velocity.y += default_gravity * gravity_scale * delta;
    // Speed grows first and the step uses the new speed. If gravity came to 900 and delta were
    // 1/60, the first step would add 15 to the speed and move the piece by 0.25.
    const Vector2 motion(0, linear_velocity.y * delta);
    if (motion.y <= 0 || !blocked_at(motion)) {
        set_global_position(get_global_position() + motion);
        return;
    }
    // Cleared on every contact, so a resting piece does not gather speed and drop with a jolt when
    // its support goes away.
    linear_velocity = Vector2();
    // Resting (or stuck in something): stays where it is.
    if (motion.y <= REST_TOLERANCE || blocked_at(Vector2())) return;
    // Comes down as far as it is free.
    double free = 0, hit = 1;
    // Halves the gap between a share of the motion known to be free and one known to be blocked.
    // If 0.5 is blocked and 0.25 is free, 0.375 comes next. Eight rounds leave 1/256 of the
    // motion, or 0.0625 for a step of 16. The free end is used, so the piece stops just short of
    // the obstacle.
    for (int i = 0; i < 8; ++i) {
        const double mid = (free + hit) / 2;
        (blocked_at(motion * mid) ? hit : free) = mid;
    }
    set_global_position(get_global_position() + motion * free);
}

// ---- store and save ---------------------------------------------------------------------------

void GenericEntity::reclaim_store_items_to_inventory() {
    // Works only while the piece's own store is alive, so it has to be called before the piece is
    // removed. The shared store is not touched.
    if (UIStore* store = store_instance_.get()) store->reclaim_shelf_items_to_inventory();
}

Dictionary GenericEntity::get_save_data() const {
    const Vector2 pos = get_global_position();
    Dictionary d{{"filename", get_scene_file_path()},
                 {"parent", get_parent() ? Variant(get_parent()->get_path().str()) : Variant(String())},
                 {"pos_x", pos.x},
                 {"pos_y", pos.y},
                 {"item_id", item_id_}};
    // Written only for a piece with its own store, so a missing key means there is nothing to
    // restore.
    if (UIStore* store = store_instance_.get()) d["store_data"] = store->get_save_data();
    return d;
}

void GenericEntity::load_save_data(const Dictionary& data) {
    const String id = data.get("item_id", "").to_string();
    Logger::info("[GenericEntity.load_save_data] START, item_id=%s", id);
    // A position out of the world leaves the piece where its scene puts it, to be moved by hand.
    double x = get_global_position().x, y = get_global_position().y;
    if (SavedNumber::read_position(data, x, y, "GenericEntity " + id)) set_global_position({x, y});
    // Kept even when the item turns out to be unknown, so the next save writes the same id again.
    item_id_ = id;
    Ref<Item> item = get_item();
    if (item.is_null()) {
        Logger::warn("[GenericEntity] load_save_data: item_id '%s' not found", id);
        return;
    }
    if (GenericManager* manager = get_manager()) manager->init(item);
    const Variant store_data = data.get("store_data", Variant());
    // Started after the item has been handed to the manager and finished a frame later, when the
    // store is looked up. If there is no store by then, the saved data is not applied.
    if (store_data.is_dict()) start_task(this, load_store_later(store_data.as_dict()));
}

// The dictionary is taken by value because the task goes on after its caller has returned, when a
// reference could point to nothing.
Task GenericEntity::load_store_later(Dictionary store_data) {
    co_await next_frame();
    if (UIStore* store = store_instance_.get()) {
        store->load_save_data(store_data);
        Logger::info("[GenericEntity] 已加载店铺数据");
    }
}

// The handlers are connected by name, so a renamed one has to change both here and where its
// Callable is made.
void GenericEntity::bind_members(ClassBinder& b) {
    b.property("item_id", &GenericEntity::get_item_id, &GenericEntity::set_item_id, PROPERTY_SETTABLE);
    b.property("is_in_room", &GenericEntity::is_in_room, PROPERTY_NONE);
    b.property("is_radial_menu_open", &GenericEntity::is_radial_menu_open, PROPERTY_NONE);
    b.method("get_item", &GenericEntity::get_item);
    b.method("get_item_id", &GenericEntity::get_item_id);
    b.method("setup", &GenericEntity::setup);
    b.method("set_sleeping_texture", &GenericEntity::set_sleeping_texture);
    b.method("safe_teleport", &GenericEntity::safe_teleport);
    b.method("move_body", &GenericEntity::move_body);
    b.method("reclaim_store_items_to_inventory", &GenericEntity::reclaim_store_items_to_inventory);
    b.method("get_save_data", &GenericEntity::get_save_data);
    b.method("load_save_data", &GenericEntity::load_save_data);
    b.method("_on_mouse_entered", &GenericEntity::_on_mouse_entered);
    b.method("_on_mouse_exited", &GenericEntity::_on_mouse_exited);
    b.method("_on_menu_button_down", &GenericEntity::_on_menu_button_down);
    b.method("_on_menu_toggled", &GenericEntity::_on_menu_toggled);
    b.method("_on_store_button_pressed", &GenericEntity::_on_store_button_pressed);
    b.method("_on_hurt", &GenericEntity::_on_hurt);
    b.method("_on_hurt_exit", &GenericEntity::_on_hurt_exit);
    b.method("zoom_show", &GenericEntity::zoom_show);
    b.signal("after_teleport");
}

namespace {
// Runs during program start, so that other code can create a piece through the scene path. The new
// piece is bare until an item is set up on it.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(GenericEntity::SCENE, [] { return static_cast<Node*>(new GenericEntity()); });
    return true;
}();
}  // namespace
