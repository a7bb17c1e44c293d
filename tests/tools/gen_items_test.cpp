// The item-record generators and the house bundle run: rows to records with a warning for every
// value a rule drops or changes, whole-run failures that write nothing, and the committed tables
// rewriting the committed records byte for byte.
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

namespace fs = std::filesystem;

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-items";
const String FIXTURE = String(LIFESIM_FIXTURES_DIR) + "/tools/items";
// The eight record folders below resource/items_data. The last test empties and compares exactly
// these, so a folder left out of the list would go unchecked.
const char* const ITEM_DIRS[] = {"items", "foods", "pets", "clothes", "inddor_background", "furnitures/decoration",
                                 "furnitures/customize", "furnitures/export"};

// The ASSERT ends only this helper when the write fails. The failure is recorded, but the calling
// test goes on.
void write(const String& file, const String& text) {
    fs::create_directories(fs::path(file).parent_path());
    ASSERT_TRUE(FileAccess::write_text(file, text)) << file;
}

// A fresh copy of the fixture content root with these tables (file name -> JSON text).
String fresh_root(const String& name, const std::vector<std::pair<String, String>>& tables) {
    const String root = ROOT + "/" + name;
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(FIXTURE, root, fs::copy_options::recursive);
    // Written after the copy, so that a table given by the test replaces one of the same name from
    // the fixture.
    for (const auto& [file, text] : tables) write(root + "/scene/utils/jsons/" + file, text);
    return root;
}

// Reads the record of one id from one of the folders in ITEM_DIRS below the given content root.
Dictionary record(const String& root, const String& dir, const String& id) {
    return read_json_file(root + "/resource/items_data/" + dir + "/" + id + ".json").as_dict();
}

Dictionary props(const Dictionary& item) { return item.get("properties").as_dict(); }

// The warning lines the run logged about one row (each also goes to the warning channel, which
// is not counted).
std::vector<String> warnings_of(const String& output, const String& table, const String& row) {
    std::vector<String> out;
    // The word after the row id closes the match, so a search for BUFFS does not also find the
    // lines about BUFFS2.
    const String place = table + " row " + row + " column ";
    size_t at = 0;
    while ((at = output.find(place, at)) != String::npos) {
        // Steps back from the match to the start of its line, which is 0 when no line break comes
        // before it.
        const size_t start = output.rfind('\n', at) == String::npos ? 0 : output.rfind('\n', at) + 1;
        // If the last line has no line break, end is npos: the substr length is then cut at the
        // end of the text, and the next find from npos ends the loop.
        const size_t end = output.find('\n', at);
        // Lines that carry the same place but do not start with the warning mark are passed over,
        // so a warning is counted once. From "[WARN] items.json row TAGS column tags: ..." the
        // part from "tags" onwards is kept.
        if (output.compare(start, 5, "[WARN") == 0)
            out.push_back(output.substr(at + place.size(), end - at - place.size()));
        at = end;
    }
    return out;
}

// A folder that does not exist counts as 0. The check is needed because constructing a
// directory_iterator on such a path throws.
size_t files_in(const String& dir) {
    return fs::exists(dir) ? size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())) : 0;
}

}  // namespace

// Each row of the tables as the record it gives and the warnings it must give (none for a clean
// row): the key whose value was dropped or changed, in order.
TEST(GenItems, RowsBecomeRecordsWithAWarningForEachDroppedOrChangedValue) {
    // Gives the run a table for each of the eight kinds, some of them empty, because a table that
    // is absent would stop the run. Clothes and indoor backgrounds use the object form with an
    // items list and the others a plain array, so both accepted shapes are read.
    const String root = fresh_root("rows", {
        {"items.json", R"([
            {"id": "CLEAN", "display_name": "N", "tags": ["a", "b"], "image": "resource/pictureRes/item/128/A.png",
             "icon": {"type": "remote", "path": "https://example.org/a.png"},
             "properties": {"rarity": "EPIC", "place_type": "WALL", "price": 5}},
            {"id": "DUP", "display_name": "first"},
            {"id": "DUP", "display_name": "second"},
            7,
            {"display_name": "no id"},
            {"id": "TAGS", "tags": ["a", 3]},
            {"id": "TAG_TEXT", "tags": "a"},
            {"id": "RARE3", "properties": {"rarity": 3}},
            {"id": "RARE_LOW", "properties": {"rarity": "epic"}},
            {"id": "RARE7", "properties": {"rarity": 7}},
            {"id": "PLACE1", "properties": {"place_type": 1}},
            {"id": "PLACE16", "properties": {"place_type": 1.6}},
            {"id": "PLACE_TEXT", "properties": {"place_type": "1"}},
            {"id": "PLACE5", "properties": {"place_type": 5}},
            {"id": "PLACE_LOW", "properties": {"place_type": "wall"}},
            {"id": "NUMBERS", "sort_order": 2.9, "properties": {"max_stack": "3", "price": "abc", "is_stackable": 0}},
            {"id": "ICON_TEXT", "icon": "resource/pictureRes/item/64/A.png"},
            {"id": "ICON_ODD", "icon": {"type": "sprite", "path": "../../outside.png"}},
            {"id": "NO_PICTURE", "image": "resource/nowhere/x.png"},
            {"id": "BUFFS", "buff_ids": ["BUFF1", "NOPE", 4]},
            {"id": "BUFFS2", "buff_ids": ["BUFF1"]},
            {"id": "WP191"},
            {"id": "WP193", "buff_food": {"hunger_raise": "2"}, "buff_ids": ["BUFF1"]},
            {"id": "WP403", "properties": {"custom_data": {"keep": 1, "bundled_items": [{"item_id": "X"}]}}},
            {"id": "H_EMPTY", "properties": {"custom_data": {"keep": 1}}}
        ])"},
        {"foods.json", R"([
            {"id": "F_ONLY"},
            {"id": "F_BUFF", "buff_food": {}, "buff_ids": ["BUFF1"], "source_place": "SHOP"},
            {"id": "F_POINT", "properties": {"custom_data": {"light_2d_position": {"x": 10, "y": -4}}}}
        ])"},
        {"clothes.json", R"({"items": [
            {"id": "C3", "properties": {"wear_slot": 3}},
            {"id": "C6", "properties": {"wear_slot": 6}},
            {"id": "CHAT", "properties": {"wear_slot": "HAT"}},
            {"id": "C_BUFF", "buff_food": {}}
        ]})"},
        {"furnitures.json", R"([
            {"id": "J_POINT", "properties": {"custom_data": {"light_2d_position": {"x": 10, "y": -4}, "scale": 1.5,
             "odd": {"x": 1, "y": 2, "w": 3}, "list": [{"x": 1, "y": 2, "z": 3}]}}}
        ])"},
        {"pets.json", "[]"}, {"indoor_background.json", R"({"items": []})"}, {"customize_furnitures.json", "[]"},
        {"export_furnitures.json", "[]"},
    });
    String out;
    // The returned status carries the exit code above its low eight bits, so exit code 1 appears
    // as 256.
    ASSERT_EQ(run_contenttool("gen-items --content " + root, &out), 256) << out;  // two rows failed: exit 1
    EXPECT_NE(out.find("\u26a0\ufe0f 跳过无效的物品数据"), String::npos) << out;
    EXPECT_NE(out.find("\u26a0\ufe0f 跳过缺少 id 的物品数据"), String::npos);
    // These totals belong to items.json alone: it has 25 entries, of which the bare 7 and the one
    // without an id fail. Both DUP rows count as successes although they end up in the same
    // record.
    EXPECT_NE(out.find("🎉 资源生成完毕！成功: 23, 失败: 2"), String::npos);
    EXPECT_NE(out.find("🏠 已配置配套家具: WP403 -> 2 个赠品"), String::npos);
    // The house bundle line must not appear for an item that has no bundle.
    EXPECT_EQ(out.find("H_EMPTY ->"), String::npos);

    // Ties one table row to its record. The table and id select the warning lines, the dir and id
    // select the record file, and check looks at the values that matter for that row.
    struct Case {
        const char* table;
        const char* dir;
        const char* id;
        std::vector<String> warned;  // the keys warned, in order
        std::function<void(const Dictionary&)> check;
    };
    // The warned lists follow the order of the log, which need not be that of the row: NUMBERS
    // gives is_stackable last but is warned about it before max_stack and price. A key appears
    // once per problem, so BUFFS, with an unknown buff and a number, lists buff_ids twice.
    const Case cases[] = {
        {"items.json", "items", "CLEAN", {}, [](const Dictionary& r) {
             EXPECT_EQ(r.get("tags"), Variant(Array{"a", "b"}));
             EXPECT_EQ(r.get("image"), Variant("resource/pictureRes/item/128/A.png"));
             const Dictionary icon = r.get("icon").as_dict();
             // The type name "remote" is stored as the number 1, just as the names EPIC and WALL
             // below become 3 and 1. Names have to match in case: "epic" and "wall" are warned
             // about and give 0.
             EXPECT_EQ(icon.get("type"), Variant(1));
             EXPECT_EQ(icon.get("fallback"), Variant(""));  // not the icon type's default
             EXPECT_EQ(props(r).get("rarity"), Variant(3));
             EXPECT_EQ(props(r).get("place_type"), Variant(1));
         }},
        {"items.json", "items", "DUP", {}, [](const Dictionary& r) { EXPECT_EQ(r.get("display_name"), Variant("second")); }},
        {"items.json", "items", "TAGS", {"tags"}, [](const Dictionary& r) { EXPECT_EQ(r.get("tags"), Variant(Array{"a"})); }},
        {"items.json", "items", "TAG_TEXT", {"tags"}, [](const Dictionary& r) { EXPECT_EQ(r.get("tags"), Variant(Array{})); }},
        {"items.json", "items", "RARE3", {}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("rarity"), Variant(3)); }},
        {"items.json", "items", "RARE_LOW", {"properties.rarity"}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("rarity"), Variant(0)); }},
        {"items.json", "items", "RARE7", {"properties.rarity"}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("rarity"), Variant(0)); }},
        {"items.json", "items", "PLACE1", {}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("place_type"), Variant(1)); }},
        {"items.json", "items", "PLACE16", {"properties.place_type"}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("place_type"), Variant(1)); }},
        {"items.json", "items", "PLACE_TEXT", {"properties.place_type"}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("place_type"), Variant(1)); }},
        {"items.json", "items", "PLACE5", {"properties.place_type"}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("place_type"), Variant(0)); }},
        {"items.json", "items", "PLACE_LOW", {"properties.place_type"}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("place_type"), Variant(0)); }},
        {"items.json", "items", "NUMBERS", {"sort_order", "properties.is_stackable", "properties.max_stack", "properties.price"},
         [](const Dictionary& r) {
             // Fractions are cut off, not rounded: 2.9 becomes 2, as 1.6 becomes 1 in PLACE16.
             EXPECT_EQ(r.get("sort_order"), Variant(2));
             // Text that holds a number is still used, with a warning, whereas "abc" in price
             // falls to 0.
             EXPECT_EQ(props(r).get("max_stack"), Variant(3));
             EXPECT_EQ(props(r).get("price"), Variant(0));
             EXPECT_EQ(props(r).get("is_stackable"), Variant(false));
         }},
        {"items.json", "items", "ICON_TEXT", {"icon"}, [](const Dictionary& r) {
             // An icon given as plain text is not taken as a path. The whole default icon replaces
             // it, including the default fallback that a row with an icon object does not get.
             EXPECT_EQ(r.get("icon").as_dict().get("path"), Variant("resource/pictureRes/default.png"));
             EXPECT_EQ(r.get("icon").as_dict().get("fallback"), Variant("resource/pictureRes/default"));
         }},
        {"items.json", "items", "ICON_ODD", {"icon.type", "icon.path"}, [](const Dictionary& r) {
             // The two parts are judged separately: the unknown type falls to 0 and the path that
             // leaves the content folder is replaced by the default picture, each with its own
             // warning.
             EXPECT_EQ(r.get("icon").as_dict().get("type"), Variant(0));
             EXPECT_EQ(r.get("icon").as_dict().get("path"), Variant("resource/pictureRes/default.png"));
         }},
        {"items.json", "items", "NO_PICTURE", {"image"}, [](const Dictionary& r) {
             EXPECT_EQ(r.get("image"), Variant("resource/pictureRes/default.png"));
         }},
        {"items.json", "items", "BUFFS", {"buff_ids", "buff_ids"}, [](const Dictionary& r) {
             // A known buff is stored as a path to its resource and not as a copy. The two
             // unusable entries are dropped without losing the good one.
             EXPECT_EQ(props(r).get("buffs"), Variant(Array{"scene/scripts/data/buff/buff_datas/BUFF1"}));
         }},
        {"items.json", "items", "BUFFS2", {}, [](const Dictionary& r) {
             EXPECT_EQ(props(r).get("buffs"), Variant(Array{"scene/scripts/data/buff/buff_datas/BUFF1"}));
         }},
        {"items.json", "items", "WP191", {}, [](const Dictionary& r) {
             const Array buffs = props(r).get("buffs").as_array();
             // The row itself names no buff, so this one comes from the generator's handling of
             // this id. The size is asserted because the next line indexes the array.
             ASSERT_EQ(buffs.size(), 1u);
             EXPECT_EQ(buffs[0].as_dict().get("id"), Variant("InspireChanceModifier"));  // a copy, stored inline
         }},
        {"items.json", "items", "WP193", {"buff_food.hunger_raise"}, [](const Dictionary& r) {
             const Array buffs = props(r).get("buffs").as_array();
             // Three sources add up in a fixed order: the buff built from buff_food, then the one
             // named in buff_ids, then the one added for this id.
             ASSERT_EQ(buffs.size(), 3u);
             // The text "2" is accepted as the number 2.0, at the price of the one warning
             // expected for this row.
             EXPECT_EQ(buffs[0].as_dict().get("on_create").as_dict().get("hunger_raise"), Variant(2.0));
             EXPECT_EQ(buffs[0].as_dict().get("description"), Variant(""));
             EXPECT_EQ(buffs[1], Variant("scene/scripts/data/buff/buff_datas/BUFF1"));
             EXPECT_EQ(buffs[2].as_dict().get("id"), Variant("InspireChanceModifier"));
         }},
        {"items.json", "items", "WP403", {}, [](const Dictionary& r) {
             const Dictionary custom = props(r).get("custom_data").as_dict();
             EXPECT_EQ(custom.get("keep"), Variant(1));
             // The bundle replaces the row's own bundled_items, so the entry X is gone, while
             // other keys of custom_data such as keep are left alone.
             EXPECT_EQ(custom.get("bundled_items"),
                       Variant(Array{Dictionary{{"item_id", "JJ874"}, {"quantity", 1}},
                                     Dictionary{{"item_id", "JJ875"}, {"quantity", 1}}}));
         }},
        {"items.json", "items", "H_EMPTY", {}, [](const Dictionary& r) {
             // Compared as a whole, so that an added empty bundled_items key would also fail.
             EXPECT_EQ(props(r).get("custom_data"), Variant(Dictionary{{"keep", 1}}));
         }},
        {"foods.json", "foods", "F_ONLY", {}, [](const Dictionary& r) {
             // A row with nothing but an id shows the default of every field checked here, and
             // gives no warnings, since absent keys are not treated as mistakes.
             EXPECT_EQ(r.get("display_name"), Variant(""));
             EXPECT_EQ(r.get("sort_order"), Variant(0));
             EXPECT_EQ(r.get("tags"), Variant(Array{}));
             EXPECT_EQ(r.get("image"), Variant("resource/pictureRes/default.png"));
             const Dictionary p = props(r);
             EXPECT_EQ(p.get("is_stackable"), Variant(true));
             EXPECT_EQ(p.get("max_stack"), Variant(99));
             EXPECT_EQ(p.get("min_sell_price"), Variant(-1));
             EXPECT_EQ(p.get("wear_slot"), Variant(""));
             EXPECT_EQ(p.get("custom_data"), Variant(Dictionary{}));
             EXPECT_EQ(p.get("buffs"), Variant(Array{}));
         }},
        {"foods.json", "foods", "F_BUFF", {}, [](const Dictionary& r) {
             // buff_ids is not the food generator's key; source_place is, as food records carry one.
             EXPECT_EQ(r.get("source_place"), Variant("SHOP"));
             const Array buffs = props(r).get("buffs").as_array();
             // An empty buff_food object is enough to create the food buff, with its values at 0.
             // The BUFF1 in this row's buff_ids adds nothing and is not warned about, hence one
             // buff and not two.
             ASSERT_EQ(buffs.size(), 1u);
             EXPECT_EQ(buffs[0].as_dict().get("description"), Variant(""));
             EXPECT_EQ(buffs[0].as_dict().get("on_create").as_dict().get("emotion_raise"), Variant(0.0));
         }},
        {"foods.json", "foods", "F_POINT", {}, [](const Dictionary& r) {
             // Foods keep a point as an object with x and y. The furniture case below turns the
             // same input into a list.
             EXPECT_EQ(props(r).get("custom_data").as_dict().get("light_2d_position"),
                       Variant(Dictionary{{"x", 10}, {"y", -4}}));
         }},
        {"clothes.json", "clothes", "C3", {}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("wear_slot"), Variant("CLOTH")); }},
        {"clothes.json", "clothes", "C6", {"properties.wear_slot"}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("wear_slot"), Variant("")); }},
        {"clothes.json", "clothes", "CHAT", {}, [](const Dictionary& r) { EXPECT_EQ(props(r).get("wear_slot"), Variant("HAT")); }},
        {"clothes.json", "clothes", "C_BUFF", {}, [](const Dictionary& r) {
             // The clothes generator keeps the template's description.
             EXPECT_EQ(props(r).get("buffs").as_array()[0].as_dict().get("description"), Variant("FOOD_BUFF_DESC"));
         }},
        {"furnitures.json", "furnitures/decoration", "J_POINT", {}, [](const Dictionary& r) {
             const Dictionary custom = props(r).get("custom_data").as_dict();
             // An object with exactly the keys x and y becomes a list of floats, and one with x, y
             // and z becomes a list of three, also inside another list. The extra key w in "odd"
             // stops the conversion, so that object stays as it is.
             EXPECT_EQ(custom.get("light_2d_position"), Variant(Array{10.0, -4.0}));
             EXPECT_EQ(custom.get("scale"), Variant(1.5));
             EXPECT_EQ(custom.get("odd"), Variant(Dictionary{{"x", 1}, {"y", 2}, {"w", 3}}));
             EXPECT_EQ(custom.get("list"), Variant(Array{Array{1.0, 2.0, 3.0}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Dictionary r = record(root, c.dir, c.id);
        // Ends the test here if there is no record, since the checks below index into its arrays.
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.get("id"), Variant(c.id));
        c.check(r);
        std::vector<String> warned;
        // Keeps the key in front of the colon and drops the wording, so that the warning texts can
        // change without touching the cases.
        for (const String& line : warnings_of(out, c.table, c.id)) warned.push_back(line.substr(0, line.find(':')));
        EXPECT_EQ(warned, c.warned) << out;
    }

    // A key removed from a row takes its default again.
    write(root + "/scene/utils/jsons/items.json", R"([{"id": "CLEAN"}])");
    // Naming a kind limits the run to its table. The record written before still holds the name N
    // and two tags, so the empty values below show that it is rebuilt from the row and not merged
    // with the old file.
    ASSERT_EQ(run_contenttool("gen-items item --content " + root, &out), 0) << out;
    const Dictionary again = record(root, "items", "CLEAN");
    EXPECT_EQ(again.get("display_name"), Variant(""));
    EXPECT_EQ(again.get("tags"), Variant(Array{}));
}

// A table that cannot be read stops the whole run before any record is written.
TEST(GenItems, UnreadableTablesWriteNothingAndUnusableIdsStayInTheFolder) {
    // A usable items table that stands before the bad foods table in every case, so a generator
    // that wrote as it read would leave G1 behind.
    const char* const GOOD = R"([{"id": "G1"}])";
    struct Case {
        const char* name;
        // The "missing" case depends on the difference between a null pointer and a text: null
        // leaves foods.json out, while any text, even an invalid one, is written as the table.
        const char* food_table;  // nullptr: no table
        const char* message;
    };
    // The last three cases share one message: text that is no JSON, an object without an items
    // key, and an items value that is not a list are all reported as the wrong shape.
    const Case cases[] = {
        {"missing", nullptr, "No CSV found: "},
        {"not_json", "{oops", "❌ JSON 数据格式错误，应为数组或包含 items 字段的对象。"},
        {"no_items", R"({"rows": []})", "❌ JSON 数据格式错误，应为数组或包含 items 字段的对象。"},
        {"items_not_list", R"({"items": {}})", "❌ JSON 数据格式错误，应为数组或包含 items 字段的对象。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<String, String>> tables{{"items.json", GOOD}};
        if (c.food_table) tables.push_back({"foods.json", c.food_table});
        const String root = fresh_root(c.name, tables);
        String out;
        EXPECT_EQ(run_contenttool("gen-items item food --content " + root, &out), 256) << out;
        EXPECT_NE(out.find(c.message), String::npos) << out;
        // Checks the folder of the good table, not the bad one. Both an absent and an empty folder
        // give 0.
        EXPECT_EQ(files_in(root + "/resource/items_data/items"), 0u);
    }

    // One usable id between two that are not: a path that leaves the folder, and a number in place
    // of text.
    const String root = fresh_root("ids", {{"pets.json", R"({"items": [{"id": "../x"}, {"id": "P1"}, {"id": 5}]})"}});
    String out;
    EXPECT_EQ(run_contenttool("gen-items pet --content " + root, &out), 256) << out;
    EXPECT_NE(out.find("unusable id \"../x\""), String::npos) << out;
    // From the pets folder the id ../x would lead to this path, one level up.
    EXPECT_FALSE(fs::exists(root + "/resource/items_data/x.json"));
    // Only P1 is written. Rows with unusable ids fail by themselves and do not stop the rows
    // around them, unlike an unreadable table.
    EXPECT_EQ(files_in(root + "/resource/items_data/pets"), 1u);
    // A kind the tool does not know gives exit code 2, seen here as 2 * 256 = 512, apart from the
    // 256 of a run with failed rows.
    EXPECT_EQ(run_contenttool("gen-items sideboard --content " + root), 512);
}

// The committed tables make exactly the committed records of the eight folders.
TEST(GenItems, CommittedTablesRewriteTheCommittedRecordsByteForByte) {
    const String root = ROOT + "/content";
    fs::remove_all(root);
    fs::create_directories(root);
    // The run works on a copy, because the generator writes into the content root it is given and
    // the committed records are what the result is compared with.
    fs::copy(LIFESIM_CONTENT_DIR, root, fs::copy_options::recursive);
    // The copied records are removed before the run. Otherwise a record that the generator no
    // longer writes would still be there and match its own original.
    for (const char* dir : ITEM_DIRS) fs::remove_all((root + "/resource/items_data/" + dir).c_str());
    String out;
    ASSERT_EQ(run_contenttool("gen-items --content " + root, &out), 0) << out;
    // The committed tables must pass without a single dropped or changed value, which exit status
    // 0 alone does not prove.
    EXPECT_EQ(out.find("WARN"), String::npos) << out;
    for (const char* dir : ITEM_DIRS) {
        SCOPED_TRACE(dir);
        const String committed = String(LIFESIM_CONTENT_DIR) + "/resource/items_data/" + dir;
        const String made = root + "/resource/items_data/" + dir;
        // The loop below walks the committed files only, so an extra generated record is caught by
        // this count.
        EXPECT_EQ(files_in(made), files_in(committed)) << "regenerate with contenttool gen-items";
        // A kind with no committed folder has been settled by the count, and iterating over the
        // absent folder would throw.
        if (!fs::exists(committed)) continue;
        for (const auto& e : fs::directory_iterator(committed)) {
            String want, got;
            ASSERT_TRUE(FileAccess::read_text(e.path().string(), want));
            // A record that was not generated is noted without ending the test, so one run lists
            // every difference. The committed side is asserted instead, as without it there is
            // nothing to compare.
            EXPECT_TRUE(FileAccess::read_text(made + "/" + e.path().filename().string(), got)) << e.path();
            // Compares text and not parsed values, so a change in key order, spacing or number
            // form, such as 3 against 3.0, also fails.
            EXPECT_EQ(got, want) << e.path() << ": regenerate with contenttool gen-items";
        }
    }
}
