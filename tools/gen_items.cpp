/*
 * Turns JSON item tables into item records, with one shared path for all kinds and flags that
 * switch single steps on. run_gen_items picks the kinds, opens all their tables into Run objects
 * and writes only if each could be read. write walks the rows of a Run, checks the id and calls
 * build_item, which assembles icon, picture, properties and buffs from the helpers at the top. Bad
 * values mostly become defaults with a warning, while a bad row counts as a failure and the rest
 * go on. The content root must be set before tables or buffs are read.
 */
#include "tools/gen_items.h"

#include <algorithm>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/render/texture.h"
#include "game/items/buff_catalog.h"
#include "game/items/buff_data.h"
#include "game/items/buff_modules/food_use_module.h"
#include "game/items/resource_path_index.h"
#include "game/simulation/services/logger.h"
#include "tools/house_bundles.h"
#include "tools/json_fields.h"
#include "tools/subcommands.h"

namespace {

const char* const WARN = "\u26a0\ufe0f";

const char* const TOOL = "gen-items";

// The buff records of the buff folder by id, read once per content root.
const Dictionary& buff_index() {
    // The index is kept between calls and rebuilt when the content root changes. While it is empty
    // it is built again on each call, so a buff folder without records is not remembered as such.
    static String root;
    static Dictionary index;
    if (root != Paths::content_root() || index.empty()) {
        root = Paths::content_root();
        index = ResourcePathIndex::build(BuffCatalog::SOURCE_ROOT);
    }
    return index;
}

Ref<BuffData> shared_buff(const String& id) {
    const Variant path = buff_index().get(id);
    // An id missing from the index yields a null reference, which callers test for and report. The
    // record is handed out as loaded, so a caller that needs its own copy has to duplicate it.
    return path.is_string() ? ResourceLoader::load_as<BuffData>(path.as_string()) : Ref<BuffData>();
}

// A picture path a record may name: inside the content root and naming a file or a glyph.
String picture(const JsonFields& f, const char* key) {
    const String path = f.text(key);
    // An empty path takes the default silently; the two cases below are mistakes in the table and
    // are warned about.
    if (path.empty()) return ItemGenerator::DEFAULT_PICTURE;
    if (!Paths::stays_in_content(path)) {
        f.warn(key, "\"" + path + "\" lies outside the content; the default picture is used");
        return ItemGenerator::DEFAULT_PICTURE;
    }
    // Asked only after the path is known to lie inside the content.
    if (!TextureCache::exists(path)) {
        f.warn(key, "\"" + path + "\" names no picture; the default picture is used");
        return ItemGenerator::DEFAULT_PICTURE;
    }
    return path;
}

// Accepts the listed spellings or the numbers 0 and 1. A mixed spelling such as "Local", or a
// number such as 0.5, falls through to the warning and is read as LOCAL.
int64_t icon_type(const JsonFields& f) {
    if (!f.has("type")) return UiIcon::LOCAL;
    const Variant v = f.value("type");
    if (v.is_string()) {
        const String& t = v.as_string();
        if (t == "LOCAL" || t == "local" || t == "texture" || t == "atlas") return UiIcon::LOCAL;
        if (t == "REMOTE" || t == "remote") return UiIcon::REMOTE;
    } else if (v.is_num() && (v.to_float() == 0.0 || v.to_float() == 1.0)) {
        return v.to_float() == 0.0 ? UiIcon::LOCAL : UiIcon::REMOTE;
    }
    f.warn("type", v.stringify() + " is no icon type; read as LOCAL");
    return UiIcon::LOCAL;
}

Ref<UiIcon> build_icon(const JsonFields& row) {
    Ref<UiIcon> icon = Ref<UiIcon>::make();
    const Dictionary data = row.value("icon").as_dict();
    if (!row.value("icon").is_dict()) {
        // A row without an "icon" key gets the default picture quietly; only a value of the wrong
        // kind is warned about.
        if (row.has("icon")) row.warn("icon", "expects an object, got " + JsonFields::kind_of(row.value("icon")) +
                                                  "; the default icon is used");
        icon->path = ItemGenerator::DEFAULT_PICTURE;
        return icon;
    }
    const JsonFields f(data, "icon.");
    icon->type = icon_type(f);
    icon->path = f.text("path");
    icon->fallback = f.text("fallback");
    // The content check below is for local icons. Other icons keep path and fallback as the table
    // gives them.
    if (icon->type != UiIcon::LOCAL) return icon;
    for (auto [key, value] : {std::pair{"path", &icon->path}, std::pair{"fallback", &icon->fallback}}) {
        // An empty path or fallback stays empty here, unlike in picture, where empty text is
        // replaced by the default.
        if (value->empty() || Paths::stays_in_content(*value)) continue;
        f.warn(key, "\"" + *value + "\" lies outside the content; the default picture is used");
        *value = ItemGenerator::DEFAULT_PICTURE;
    }
    return icon;
}

// Reads a name, a number or a number written as text, and ends in the range check at the bottom. 1
// gives WALL; 1.7 is cut to 1 and "1" is read as 1, both with a warning; 5 is out of range and
// becomes FLOOR.
int64_t place_type(const JsonFields& f) {
    static const char* const NAMES[] = {"FLOOR", "WALL", "OUTDOOR"};
    if (!f.has("place_type")) return ItemProperties::FLOOR;
    const Variant v = f.value("place_type");
    if (v.is_string()) {
        // The index in NAMES is the stored value, so the order of the names must follow the
        // numbering of the place types.
        for (int64_t i = 0; i < 3; ++i)
            if (v.as_string() == NAMES[i]) return i;
    }
    int64_t number = 0;
    if (v.is_num()) {
        number = v.to_int();
        if (double(number) != v.to_float()) f.warn("place_type", format("%s is cut to %d", v.to_string(), number));
    } else if (v.is_string()) {
        const String text = generator_common::trimmed(v.as_string());
        // Whole means digits with at most one minus sign, at the front: "-1" passes here and is
        // then turned down by the range check, while "3-1", "-" and empty text are read as 0.
        const bool whole = !text.empty() && text.find_first_not_of("-0123456789") == String::npos &&
                           text.find('-', 1) == String::npos && text != "-";
        number = whole ? Variant(text).to_int() : 0;
        f.warn("place_type", whole ? "the text \"" + v.as_string() + "\" is read as a number"
                                   : "\"" + v.as_string() + "\" is no place type; read as 0");
    } else {
        f.warn("place_type", JsonFields::kind_of(v) + " is no place type; read as 0");
    }
    if (number >= 0 && number <= 2) return number;
    f.warn("place_type", format("%d is no place type; read as FLOOR", number));
    return ItemProperties::FLOOR;
}

// Stricter than place_type: a name must match exactly and a number must equal its index. "RARE"
// and 2 both give 2, whereas 2.5, "rare" and the text "2" are warned about and become COMMON.
int64_t rarity(const JsonFields& f) {
    static const char* const NAMES[] = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
    if (!f.has("rarity")) return ItemProperties::COMMON;
    const Variant v = f.value("rarity");
    for (int64_t i = 0; i < 5; ++i) {
        if (v.is_string() && v.as_string() == NAMES[i]) return i;
        if (v.is_num() && v.to_float() == double(i)) return i;
    }
    f.warn("rarity", v.stringify() + " is no rarity; read as COMMON");
    return ItemProperties::COMMON;
}

// The slot is kept as text. Where the kind has wear_slot_numbers, a number is an index into SLOTS:
// 3 gives "CLOTH", and 7 gives a warning and empty text.
String wear_slot(const ItemGeneratorKind& kind, const JsonFields& f) {
    static const char* const SLOTS[] = {"HAIR", "HAT", "FACE", "CLOTH", "TROUSER", "SHOE"};
    if (!f.has("wear_slot")) return "";
    const Variant v = f.value("wear_slot");
    // Text is taken as it stands for each kind, without a comparison against SLOTS.
    if (v.is_string()) return v.as_string();
    if (!kind.wear_slot_numbers) {
        f.warn("wear_slot", "expects a text, got " + JsonFields::kind_of(v) + "; taken as \"\"");
        return "";
    }
    if (!v.is_num()) {
        f.warn("wear_slot", v.stringify() + " is stored as its text");
        return v.to_string();
    }
    const int64_t n = f.whole("wear_slot", 0);
    if (n >= 0 && n <= 5) return SLOTS[n];
    f.warn("wear_slot", format("%d names no wear slot; taken as \"\"", n));
    return "";
}

Ref<ItemProperties> build_properties(const ItemGeneratorKind& kind, const JsonFields& row) {
    const JsonFields f(row.object("properties"), "properties.");
    Ref<ItemProperties> p = Ref<ItemProperties>::make();
    // The second argument of these readers is the default for the field, so an item is stackable
    // up to 99 unless the table says otherwise.
    p->is_stackable = f.flag("is_stackable", true);
    p->max_stack = f.whole("max_stack", 99);
    p->use_consume = f.flag("use_consume", false);
    p->price = f.whole("price", 0);
    p->min_sell_price = f.whole("min_sell_price", -1);
    p->max_sell_price = f.whole("max_sell_price", -1);
    p->placeable = f.flag("placeable", false);
    p->place_type = place_type(f);
    p->wearable = f.flag("wearable", false);
    p->set_wear_slot(wear_slot(kind, f));
    p->wear_skin = f.text("wear_skin");
    p->rarity = rarity(f);
    p->expiration_days = f.whole("expiration_days", 0);
    p->created_at = f.text("created_at");
    // The deep copy separates the record from the table row; build_item may later add
    // "bundled_items" to this dictionary.
    const Dictionary custom = f.object("custom_data").duplicate(true);
    p->custom_data = kind.custom_points ? ItemGenerator::convert_points(custom).as_dict() : custom;
    return p;
}

// Builds the item's own food buff from the common template and the numbers in "buff_food". Returns
// null without a warning when the row has no such key, and null with one when the value is no
// object or the template cannot be loaded.
Ref<BuffData> food_buff(const ItemGeneratorKind& kind, const JsonFields& row) {
    if (!row.has("buff_food")) return Ref<BuffData>();
    if (!row.value("buff_food").is_dict()) {
        row.warn("buff_food", "expects an object, got " + JsonFields::kind_of(row.value("buff_food")) +
                                  "; no food buff");
        return Ref<BuffData>();
    }
    const Ref<BuffData> food = ResourceLoader::load_as<BuffData>(ItemGenerator::FOOD_BUFF_TEMPLATE);
    if (food.is_null()) {
        row.warn("buff_food", String("no food-use buff template ") + ItemGenerator::FOOD_BUFF_TEMPLATE + "; no food buff");
        return Ref<BuffData>();
    }
    const JsonFields f(row.value("buff_food").as_dict(), "buff_food.");
    // The template is duplicated before anything is changed, since the same template serves each
    // food row and must keep its own values.
    Ref<BuffData> copy = food->duplicate(true).cast<BuffData>();
    Ref<FoodUseModule> module = Ref<FoodUseModule>::make();
    module->emotion_raise = f.real("emotion_raise", 0.0);
    module->health_raise = f.real("health_raise", 0.0);
    module->sleep_raise = f.real("sleep_raise", 0.0);
    module->hunger_raise = f.real("hunger_raise", 0.0);
    // Replaces whatever on_create the template carried, so only the four raises read above count.
    copy->on_create = module;
    // Kinds without food_desc keep the template's description.
    if (kind.food_desc) copy->description = f.text("effect_desc");
    return copy;
}

}  // namespace

// These ids are compared exactly and only for a kind with beer_and_bundles set; the same id in
// another table gets no extra buff.
const std::vector<String>& ItemGenerator::BEER_POOL() {
    static const std::vector<String> pool{"WP191", "WP193", "WP203", "WP208", "WP221",
                                          "WP236", "WP276", "WP278", "WP200", "WP271"};
    return pool;
}

// The six flags of an entry are given by position, so a new field in ItemGeneratorKind must be
// added at the same place in each entry. The order here is also the order of a run without named
// kinds. find and Run keep pointers to the entries, which stay valid because the list is static
// and constant.
const std::vector<ItemGeneratorKind>& ItemGenerator::KINDS() {
    // script, kind, table, records; source_place, food_desc, buff_ids, wear_slot_numbers,
    // custom_points, beer_and_bundles
    static const std::vector<ItemGeneratorKind> kinds{
        {"create_item_tres", "item", "scene/utils/jsons/items.json", "resource/items_data/items",
         true, true, true, false, false, true},
        {"create_food_tres", "food", "scene/utils/jsons/foods.json", "resource/items_data/foods",
         true, true, false, false, false, false},
        {"create_pet_tres", "pet", "scene/utils/jsons/pets.json", "resource/items_data/pets",
         false, true, false, false, false, false},
        {"create_clothes_tres", "clothes", "scene/utils/jsons/clothes.json", "resource/items_data/clothes",
         false, false, false, true, false, false},
        {"create_indoor_background_tres", "indoor_background", "scene/utils/jsons/indoor_background.json",
         "resource/items_data/inddor_background", false, false, false, true, false, false},
        {"create_furniture_tres", "furniture", "scene/utils/jsons/furnitures.json",
         "resource/items_data/furnitures/decoration", false, false, true, false, true, false},
        {"create_customize_furniture_tres", "customize_furniture", "scene/utils/jsons/customize_furnitures.json",
         "resource/items_data/furnitures/customize", false, false, false, false, true, false},
        {"create_export_furniture_tres", "export_furniture", "scene/utils/jsons/export_furnitures.json",
         "resource/items_data/furnitures/export", false, false, false, false, true, false},
    };
    return kinds;
}

const ItemGeneratorKind* ItemGenerator::find(const String& name) {
    for (const ItemGeneratorKind& k : KINDS())
        if (name == k.kind || name == k.script) return &k;
    return nullptr;
}

// Rebuilds the value from the inside out and leaves the input untouched. {"slots": [{"x": 1, "y":
// 2}]} becomes a dictionary whose array holds Vector2(1, 2).
Variant ItemGenerator::convert_points(const Variant& value) {
    if (value.is_array()) {
        Array out;
        for (const Variant& e : value.as_array()) out.push_back(convert_points(e));
        return out;
    }
    if (!value.is_dict()) return value;
    const Dictionary d = value.as_dict();
    const auto coordinate = [&d](const char* key) { return d.get(key).to_float(); };
    // The size check keeps objects with further keys from losing them: {"x": 1, "y": 2, "w": 3}
    // stays a dictionary.
    if (d.size() == 2 && d.has("x") && d.has("y")) return Vector2(coordinate("x"), coordinate("y"));
    if (d.size() == 3 && d.has("x") && d.has("y") && d.has("z"))
        return Vector3(coordinate("x"), coordinate("y"), coordinate("z"));
    Dictionary out;
    for (const auto& [k, e] : d) out[k] = convert_points(e);
    return out;
}

// Fills the item field by field, then attaches the buffs and bundles. These last two steps write
// into item->properties, so they must follow build_properties.
Ref<Item> ItemGenerator::build_item(const ItemGeneratorKind& kind, const String& id, const Dictionary& row,
                                    const Dictionary& bundles) {
    const JsonFields f(row);
    Ref<Item> item = Ref<Item>::make();
    item->id = id;
    item->set_display_name(f.text("display_name"));
    item->set_description(f.text("description"));
    if (kind.source_place) item->set_source_place(f.text("source_place"));
    item->sort_order = f.whole("sort_order", 0);
    item->category_id = f.text("category_id");
    item->sub_category_id = f.text("sub_category_id");
    item->set_effect(f.text("effect"));
    item->tags = f.texts("tags");
    item->icon = build_icon(f);
    item->image = picture(f, "image");
    item->properties = build_properties(kind, f);

    // The order is fixed: the food buff first, then the "buff_ids" in table order, then the
    // inspiration buff. An id without a record is left out and the others keep their order.
    Array buffs;
    if (Ref<BuffData> food = food_buff(kind, f)) buffs.push_back(Variant(food.ptr()));
    if (kind.buff_ids) {
        for (const Variant& buff_id : f.texts("buff_ids")) {
            if (Ref<BuffData> shared = shared_buff(buff_id.as_string()))
                buffs.push_back(Variant(shared.ptr()));
            else
                f.warn("buff_ids", "no buff record \"" + buff_id.as_string() + "\"; left out");
        }
    }
    if (kind.beer_and_bundles && std::count(BEER_POOL().begin(), BEER_POOL().end(), id)) {
        if (Ref<BuffData> inspire = shared_buff(INSPIRE_BUFF_ID))
            buffs.push_back(Variant(inspire->duplicate(true).ptr()));
        else
            f.warn("id", String("no buff record \"") + INSPIRE_BUFF_ID + "\" for the inspiration buff");
    }
    item->properties->buffs = buffs;

    if (kind.beer_and_bundles) {
        const Array list = bundles.get(id).as_array();
        // An item without bundles gets no "bundled_items" key at all, not an empty list.
        if (!list.empty()) {
            item->properties->custom_data["bundled_items"] = list.duplicate(true);
            print_fmt("🏠 已配置配套家具: %s -> %d 个赠品", id, int64_t(list.size()));
        }
    }
    return item;
}

// Fills run for write, which relies on run.kind being set here. Only the pointer is kept, so kind
// has to outlive run, as the entries of KINDS do.
bool ItemGenerator::open(const ItemGeneratorKind& kind, Run& run) {
    run.kind = &kind;
    const String file = Paths::content_path(kind.table);
    print_line("📖 开始读取 JSON 文件: " + file);
    switch (generator_common::read_json_table(file, TOOL, "items", run.table)) {
        case generator_common::JsonTableRead::OK:
            break;
        case generator_common::JsonTableRead::UNREADABLE:
            Logger::error("❌ 无法打开 JSON 文件: %s", file);
            return false;
        case generator_common::JsonTableRead::MALFORMED:
            Logger::error("❌ JSON 数据格式错误，应为数组或包含 items 字段的对象。");
            return false;
    }
    // Kinds that do not use the bundles succeed at this point; for the others the bundle table
    // must be readable too.
    return !kind.beer_and_bundles || HouseBundles::read(run.bundles);
}

// Handles each row on its own: a bad row or a failed save is counted and the loop goes on, so
// records may have been written even when the result is false. An empty table counts as success.
bool ItemGenerator::write(const Run& run) {
    const ItemGeneratorKind& kind = *run.kind;
    const String dir = Paths::content_path(kind.out_dir);
    if (!FileAccess::dir_exists(dir)) {
        FileAccess::make_dirs(dir);
        print_line("📁 已创建目录: " + dir);
    }
    int64_t successes = 0, failures = 0;
    for (size_t i = 0; i < run.table.rows.size(); ++i) {
        // Opened before anything in the row can be warned about, because build_item has to run
        // inside the row's scope.
        generator_common::RowScope scope(run.table, i);
        const Variant row = run.table.rows[i];
        if (!row.is_dict()) {
            Logger::warn("%s 跳过无效的物品数据", WARN);
            generator_common::warn_cell("id", JsonFields::kind_of(row) + " is no item row; skipped");
            ++failures;
            continue;
        }
        const Dictionary data = row.as_dict();
        if (!data.has("id")) {
            Logger::warn("%s 跳过缺少 id 的物品数据", WARN);
            ++failures;
            continue;
        }
        const Variant id = data.get("id");
        // The id becomes a file name, so it is checked before a path is made from it. It must be
        // text: a JSON number such as 12 is reported and its row fails.
        if (!id.is_string() || !generator_common::usable_id(id.as_string())) {
            generator_common::report_unusable_id(TOOL, "", id.is_string() ? id.as_string() : id.stringify());
            ++failures;
            continue;
        }
        Ref<Item> item = build_item(kind, id.as_string(), data, run.bundles);
        // The record's own path is relative to the content and has no extension, while the file
        // below is the place on disk. For "WP191" in the item table the path is
        // "resource/items_data/items/WP191".
        item->set_path(String(kind.out_dir) + "/" + id.as_string());
        const String file = dir + "/" + id.as_string() + ".json";
        String error;
        if (generator_common::write_record(*item, file, &error)) {
            print_line("✅ 已生成资源: " + file);
            ++successes;
        } else {
            Logger::warn("%s 保存失败: %s (错误码: %s)", WARN, file, error);
            ++failures;
        }
    }
    print_fmt("🎉 资源生成完毕！成功: %d, 失败: %d", successes, failures);
    return failures == 0;
}

bool ItemGenerator::run(const ItemGeneratorKind& kind) {
    Run run;
    return open(kind, run) && write(run);
}

// Returns 0 on success, 1 when a table or record failed and 2 for an argument that is no option or
// kind. A kind named twice is also run twice.
int run_gen_items(const SubcommandArgs& args) {
    std::vector<const ItemGeneratorKind*> kinds;
    for (size_t i = 0; i < args.size(); ++i) {
        // Tables are opened after this loop, so the folder applies to all kinds wherever the
        // option stands. A final "--content" without a folder falls through to the usage error.
        if (args[i] == "--content" && i + 1 < args.size()) {
            Paths::set_content_root(args[++i]);
        } else if (const ItemGeneratorKind* k = ItemGenerator::find(args[i])) {
            kinds.push_back(k);
        } else {
            Logger::error("usage: contenttool gen-items [--content DIR] [KIND...]; unknown argument '%s'", args[i]);
            return 2;
        }
    }
    if (kinds.empty())
        for (const ItemGeneratorKind& k : ItemGenerator::KINDS()) kinds.push_back(&k);
    // Every table is read before any record is written.
    std::vector<ItemGenerator::Run> runs(kinds.size());
    bool ok = true;
    // open stands to the left of && so that it runs for each kind even after a failure, and one
    // run reports all unreadable tables.
    for (size_t i = 0; i < kinds.size(); ++i) ok = ItemGenerator::open(*kinds[i], runs[i]) && ok;
    if (!ok) {
        Logger::error("[%s] a table could not be read; nothing written", TOOL);
        return 1;
    }
    // Again the call comes first, so a kind with failed rows does not stop the kinds after it.
    for (const ItemGenerator::Run& run : runs) ok = ItemGenerator::write(run) && ok;
    return ok ? 0 : 1;
}
