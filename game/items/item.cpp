/*
 * Holds an item's texts as translation keys and translates them on each read, then builds search
 * matches, copies and the export map from the translated texts. The reflected text properties are
 * not symmetrical: reading gives the translation, writing takes a key, so writing back a value
 * just read replaces the key. Code that needs the raw key has to use the _key accessors.
 */
#include "game/items/item.h"

#include "engine/core/string_case.h"
#include "engine/core/translation.h"
#include "game/items/category_manager.h"

REGISTER_CLASS(Item);

String Item::display_name() const { return tr(display_name_); }
String Item::description() const { return tr(description_); }
String Item::source_place() const { return tr(source_place_); }
String Item::effect() const { return tr(effect_); }

Ref<Tab> Item::get_tab() const {
    CategoryManager* categories = CategoryManager::get();
    return categories ? categories->get_tab(category_id, sub_category_id) : Ref<Tab>();
}

// "APP" is lowered to "app" and found inside "Pineapple". The texts are translated before the
// search, so a match depends on the current language.
bool Item::matches_filter(const String& search_text) const {
    if (search_text.empty()) return true;
    const String needle = ascii_lower(search_text);
    return ascii_lower(display_name()).find(needle) != String::npos ||
           ascii_lower(description()).find(needle) != String::npos;
}

// Name, description and effect are stored already translated, fixed in the language of the moment,
// while source_place_ stays a key. The icon is shared with the original, so do not alter it
// through the copy.
Ref<Item> Item::duplicate_item() const {
    Ref<Item> copy = Ref<Item>::make();
    copy->id = id;
    copy->display_name_ = display_name();
    copy->description_ = description();
    copy->icon = icon;
    copy->image = image;
    copy->category_id = category_id;
    copy->sub_category_id = sub_category_id;
    copy->effect_ = effect();
    copy->source_place_ = source_place_;
    copy->sort_order = sort_order;
    copy->tags = tags.duplicate();
    if (properties) copy->properties = properties->duplicate().cast<ItemProperties>();
    return copy;
}

// The effect text goes out as "type_list", and image, source_place and sort_order are left out, so
// the map does not hold the full item.
Dictionary Item::to_dict() const {
    Dictionary d{{"id", id},
                 {"display_name", display_name()},
                 {"description", description()},
                 {"category_id", category_id},
                 {"sub_category_id", sub_category_id},
                 {"type_list", effect()}};
    if (icon) d["icon"] = icon->to_dict();
    if (properties) d["properties"] = properties->to_dict();
    d["tags"] = tags.duplicate();
    return d;
}

void Item::bind_members(ClassBinder& b) {
    b.property("id", &Item::id);
    b.property("display_name", &Item::display_name, &Item::set_display_name);
    b.property("description", &Item::description, &Item::set_description);
    b.property("source_place", &Item::source_place, &Item::set_source_place);
    b.property("effect", &Item::effect, &Item::set_effect);
    b.property("sort_order", &Item::sort_order);
    b.property("icon", &Item::icon);
    b.property("image", &Item::image);
    b.property("category_id", &Item::category_id);
    b.property("sub_category_id", &Item::sub_category_id);
    b.property("properties", &Item::properties);
    b.property("tags", &Item::tags);
    b.method("get_tab", &Item::get_tab);
    b.method("matches_filter", &Item::matches_filter);
    b.method("duplicate_item", &Item::duplicate_item);
    b.method("to_dict", &Item::to_dict);
}
