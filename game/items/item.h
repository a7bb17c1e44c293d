// Something the player can own: goods, food, medicine, furniture, wallpapers, clothes, pets and
// houses. One record per file under the item folder; the file name is the id. Shared read-only
// through the item database: copy before changing anything.
#pragma once

#include "game/items/item_properties.h"
#include "game/items/tab.h"
#include "game/items/ui_icon.h"

class Item : public Resource {
    OBJ_CLASS(Item, Resource)

public:
    String id;
    int64_t sort_order = 0;
    Ref<UiIcon> icon;
    // Path of the large picture (placed sprite, pop-ups, reward panels).
    String image;
    String category_id;
    String sub_category_id;
    Ref<ItemProperties> properties;
    Array tags;

    // The texts are translation keys; the plain accessors and the reflected fields translate.
    String display_name() const;
    String description() const;
    String source_place() const;
    String effect() const;
    const String& display_name_key() const { return display_name_; }
    const String& description_key() const { return description_; }
    const String& source_place_key() const { return source_place_; }
    const String& effect_key() const { return effect_; }
    void set_display_name(const String& key) { display_name_ = key; }
    void set_description(const String& key) { description_ = key; }
    void set_source_place(const String& keys) { source_place_ = keys; }
    void set_effect(const String& key) { effect_ = key; }

    bool has_tag(const String& tag) const { return tags.has(tag); }
    // The tab of the item's category and sub-category, or null.
    Ref<Tab> get_tab() const;
    // True for an empty text, or when it occurs (lower-cased) in the translated name or description.
    bool matches_filter(const String& search_text = "") const;
    // A copy with the translated texts, the same icon, a copy of the tags and of the properties.
    Ref<Item> duplicate_item() const;
    // The data editor's export form.
    Dictionary to_dict() const;

    static void bind_members(ClassBinder& b);

private:
    String display_name_;
    String description_;
    String source_place_;
    String effect_;
};
