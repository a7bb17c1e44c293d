// One placed piece of furniture: a body standing in the current house's room (or its yard for
// outdoor pieces), drawn with its item's picture and colliding along an outline traced from
// it. What the item's data asks for comes with it: the action menu or a store, a pet feeder, a
// lamp light, a bed's sleeping picture. In the group "furniture"; saved inside the decoration
// manager's record.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/rigid_body_2d.h"
#include "game/items/item.h"

class Sprite2D;
class Texture;
class CollisionPolygon2D;
class GenericManager;
class FeederComponent;
class FurniturePopUp;
class UIStore;
class Button;
class DecorateManager;

class GenericEntity : public RigidBody2D {
    OBJ_CLASS(GenericEntity, RigidBody2D)

public:
    static constexpr const char* SCENE = "scene/furniture/core/generic_entity";
    static constexpr const char* FURNITURE_GROUP = "furniture";
    // The buttons over the pieces' pictures: a press on one is the piece's, not a walk.
    static constexpr const char* COVER_GROUP = "furniture_cover";
    // Custom-data key of the picture a bed shows while slept in.
    static constexpr const char* SLEEPING_TEXTURE_KEY = "sleeping_texture";
    static constexpr const char* LAMP_SUB_CATEGORY = "灯";
    static constexpr double BUTTON_SIZE_Y = 72;
    static constexpr double MIN_RADIAL_MENU_RADIUS = 40;
    static constexpr const char* LIGHT_TEXTURE_PATH_PREFIX = "resource/物品/灯光/";
    // Meta marking the lamp light made for the piece.
    static constexpr const char* FURNITURE_LIGHT_META = "furniture_light";
    // Collision layers (bit values) by place type, and the outdoor sprite's light mask.
    static constexpr uint32_t FLOOR_LAYER = 16;
    static constexpr uint32_t WALL_LAYER = 32;
    static constexpr int64_t OUTDOOR_LIGHT_MASK = 8;
    static constexpr const char* DEFAULT_STORE_TYPE = "grocery";
    // A fall shorter than this onto something ends where it started (pixels).
    static constexpr double REST_TOLERANCE = 0.5;

    GenericEntity();

    // The placement ghost scene made when the piece is picked up.
    String blueprint_res;
    // A pending teleport and its target.
    bool reset_state = false;
    Vector2 moveVector;
    // An outdoor piece stands inside a room area.
    bool is_in_room = false;
    bool is_radial_menu_open = false;

    const String& get_item_id() const { return item_id_; }
    void set_item_id(const String& id) { item_id_ = id; }
    // The item record of item_id, or null.
    Ref<Item> get_item() const;
    bool is_outdoor() const;

    Sprite2D* get_sprite() const;
    CollisionPolygon2D* get_collision_shape() const;
    GenericManager* get_manager() const;
    FeederComponent* get_feeder_component() const;
    FurniturePopUp* get_pop_up_box() const;
    UIStore* get_store_instance() const;
    // The lamp light made for the piece, or null.
    Node* get_furniture_light() const;
    bool has_sleeping_texture() const { return sleeping_texture_.is_valid(); }

    // Physics and extras for the item (called by GenericManager::init).
    void setup(const Ref<Item>& item);
    // A bed with a sleeping picture shows it (true) or the picture it had before (false); other
    // pieces ignore the call.
    void set_sleeping_texture(bool sleeping_state);
    // Moves the piece: frozen for one frame, moved at the next physics step, then free again
    // (whatever its place type); emits after_teleport.
    void safe_teleport(Vector2 pos);
    // The transform change at the next physics step.
    void move_body(Vector2 target_pos);
    // The piece's own store hands its shelf goods back to the inventory.
    void reclaim_store_items_to_inventory();

    // "filename", "parent", "pos_x", "pos_y", "item_id", and "store_data" with a store panel.
    Dictionary get_save_data() const;
    // Puts the piece at the saved place and builds it from its item (a warning and no build for
    // an unknown item); a store's content follows one frame later.
    void load_save_data(const Dictionary& data);

    void add_interactive_button();
    void add_store_interactive_button(const Ref<Item>& item);
    void add_zoom_show_logic();

    void _enter_tree() override;
    void _exit_tree() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;
    void _input_event(const InputEvent& event, int shape_idx) override;
    static void bind_members(ClassBinder& b);

private:
    Task teleport(Vector2 pos);
    // Whether the piece moved by offset would overlap a body it collides with.
    bool blocked_at(Vector2 offset) const;
    // Gravity: falls until it rests on a body of its layer.
    void fall(double delta);
    Task load_store_later(Dictionary store_data);
    void add_lamp_light(const Ref<Item>& item);
    // Buttons over the picture pass presses on to the body in decoration mode.
    void update_button_filters(bool decor_mode);
    void start_moving(DecorateManager* decor);

    void _on_mouse_entered();
    void _on_mouse_exited();
    void _on_menu_button_down();
    void _on_menu_toggled(bool is_open);
    void _on_store_button_pressed();
    void _on_hurt(Object* box);
    void _on_hurt_exit(Object* box);
    void zoom_show(bool v);

    String item_id_;
    String store_type_ = DEFAULT_STORE_TYPE;
    WeakRef<FeederComponent> feeder_component_;
    WeakRef<FurniturePopUp> pop_up_box_;
    WeakRef<UIStore> store_instance_;
    std::vector<WeakRef<Button>> buttons_;
    Ref<Texture> sleeping_texture_;
    Ref<Texture> awake_texture_;
    bool buttons_pass_ = true;
};
