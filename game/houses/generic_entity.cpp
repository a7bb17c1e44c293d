#include "game/houses/generic_entity.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/items/item_manager.h"
#include "game/items/item_properties.h"

REGISTER_CLASS(GenericEntity);

GenericEntity::GenericEntity() {
    set_name("GenericEntity");
    auto* picture = new Sprite2D();
    picture->set_name("Sprite2D");
    add_child(picture);
}

Sprite2D* GenericEntity::sprite() const { return get_node_as<Sprite2D>("Sprite2D"); }

void GenericEntity::_ready() { add_to_group(FURNITURE_GROUP); }

Ref<Item> GenericEntity::get_item() const {
    ItemManager* items = ItemManager::get();
    return items && !item_id_.empty() ? items->get_item_ref(item_id_) : Ref<Item>();
}

bool GenericEntity::is_outdoor() const {
    Ref<Item> item = get_item();
    return item.is_valid() && item->properties.is_valid() && item->properties->place_type == ItemProperties::OUTDOOR;
}

void GenericEntity::show_picture(const String& path) {
    Sprite2D* s = sprite();
    if (!s) return;
    s->set_texture(path.empty() ? Ref<Texture>() : TextureCache::load(path));
}

void GenericEntity::set_item_id(const String& id) {
    item_id_ = id;
    Ref<Item> item = get_item();
    show_picture(item.is_valid() ? item->image : String());
}

void GenericEntity::set_sleeping_texture(bool sleeping) {
    sleeping_ = sleeping;
    Ref<Item> item = get_item();
    if (item.is_null()) return;
    String sleeping_image;
    if (item->properties.is_valid())
        sleeping_image = item->properties->custom_data.get(SLEEPING_IMAGE_KEY, "").to_string();
    Sprite2D* s = sprite();
    if (!sleeping_image.empty()) {
        show_picture(sleeping ? sleeping_image : item->image);
        if (s) s->set_modulate(Color(1, 1, 1, 1));
    } else if (s) {
        s->set_modulate(sleeping ? Color(0.7, 0.7, 0.85, 1) : Color(1, 1, 1, 1));
    }
}

Dictionary GenericEntity::get_save_data() const {
    Dictionary d;
    d["filename"] = get_scene_file_path();
    d["parent"] = get_parent() ? Variant(get_parent()->get_path()) : Variant();
    d["pos_x"] = get_position().x;
    d["pos_y"] = get_position().y;
    d["item_id"] = item_id_;
    return d;
}

void GenericEntity::bind_members(ClassBinder& b) {
    b.property("item_id", &GenericEntity::get_item_id, &GenericEntity::set_item_id, PROPERTY_SETTABLE | PROPERTY_SAVED);
    b.method("get_item", &GenericEntity::get_item);
    b.method("get_item_id", &GenericEntity::get_item_id);
    b.method("set_sleeping_texture", &GenericEntity::set_sleeping_texture);
    b.method("get_save_data", &GenericEntity::get_save_data);
}

namespace {
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(GenericEntity::SCENE, [] { return static_cast<Node*>(new GenericEntity()); });
    return true;
}();
}  // namespace
