// The data editor's forms and exporter over a content root of the test's own: what a save
// writes and where, the messages and their colours, and the export file.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/tab_container.h"
#include "engine/ui/text_edit.h"
#include "game/items/item_db.h"
#include "game/tools/game_data_editor/batch_exporter.h"
#include "game/tools/game_data_editor/data_editor.h"
#include "game/tools/game_data_editor/item_editor.h"
#include "game/tools/game_data_editor/recipe_editor.h"

namespace {

namespace fs = std::filesystem;

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-data-editor";

// Puts a file under the test's content root, making its parent folders first. The assertion ends
// this helper only; the calling test runs on with a failure recorded.
void write(const String& rel, const String& text) {
    fs::create_directories(fs::path(ROOT + "/" + rel).parent_path());
    ASSERT_TRUE(FileAccess::write_text(ROOT + "/" + rel, text));
}

// Gives each test an empty content root and a DataEditor inside a live scene tree. Tests fill the
// forms through the tab pointers, call save() or export_all(), then look at the message line, the
// collected messages_ and the files under ROOT.
class DataEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Files left by an earlier test would spoil the file counts and the export walk, so the
        // root is rebuilt. items_data is made empty because files_under() needs "resource" to
        // exist.
        fs::remove_all(ROOT);
        fs::create_directories(ROOT + "/resource/items_data");
        saved_root_ = Paths::content_root();
        Paths::set_content_root(ROOT);
        // Tests reuse ids such as WP1 and WP2, so a record cached under the same path must not
        // answer for the file this test writes. TearDown clears the cache again for the tests that
        // follow.
        ResourceLoader::clear_cache();
        editor_ = new DataEditor();
        tree_.get_root()->add_child(editor_);
        // Tabs are fetched by position: 0 items, 1 recipes, 2 export. If the order changes, the
        // dynamic_cast gives null and the assertion below stops the test before a null pointer is
        // used.
        item_ = dynamic_cast<ItemEditor*>(editor_->tabs()->get_tab_control(0));
        recipe_ = dynamic_cast<RecipeEditor*>(editor_->tabs()->get_tab_control(1));
        exporter_ = dynamic_cast<BatchExporter*>(editor_->tabs()->get_tab_control(2));
        ASSERT_TRUE(item_ && recipe_ && exporter_);
        for (BaseEditor* tab : {static_cast<BaseEditor*>(item_), static_cast<BaseEditor*>(recipe_),
                                static_cast<BaseEditor*>(exporter_)})
            tab->connect("message_requested", Callable(
                                                  [this](const Array& a) {
                                                      // Each signal carries the text and then its kind;
                                                      // they are kept as "text | kind" in order of
                                                      // arrival, so a test can check messages that a later
                                                      // one has already replaced on the message line.
                                                      messages_.push_back(a[0].to_string() + " | " + a[1].to_string());
                                                  },
                                                  nullptr));
    }
    void TearDown() override {
        ResourceLoader::clear_cache();
        Paths::set_content_root(saved_root_);
    }

    String message() const { return editor_->message_label()->get_text(); }
    Color message_color() const { return editor_->message_label()->get_theme_color("font_color"); }
    // Counts regular files at any depth; folders are not counted. The folder must exist, as the
    // iterator throws on a missing one.
    size_t files_under(const String& rel) const {
        size_t n = 0;
        for (const auto& entry : fs::recursive_directory_iterator(ROOT + "/" + rel))
            if (entry.is_regular_file()) ++n;
        return n;
    }

    SceneTree tree_;
    DataEditor* editor_ = nullptr;
    ItemEditor* item_ = nullptr;
    RecipeEditor* recipe_ = nullptr;
    BatchExporter* exporter_ = nullptr;
    std::vector<String> messages_;
    // The content root is process-wide, so the previous one is kept here and put back in TearDown.
    String saved_root_;
};

}  // namespace

TEST_F(DataEditorTest, TabsCarryTheirTitlesInOrder) {
    const char* titles[] = {"物品编辑器", "配方编辑器", "批量导出"};
    ASSERT_EQ(editor_->tabs()->get_tab_count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(editor_->tabs()->get_tab_title(i), titles[i]);
}

TEST_F(DataEditorTest, PicturePathsFollowTheFolderRule) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"WP1", ItemEditor::ICON_FOLDER, "res://resource/pictureRes/item/64/WP1.png"},
        {"food/WP2.png", ItemEditor::ICON_FOLDER, "res://resource/pictureRes/item/64/food/WP2.png"},
        {"res://resource/art/x", ItemEditor::ICON_FOLDER, "res://resource/art/x"},
        {"WP3", ItemEditor::IMAGE_FOLDER, "res://resource/pictureRes/item/128/WP3.png"},
    };
    for (const auto& [text, folder, expected] : cases) EXPECT_EQ(ItemEditor::picture_path(text, folder), expected);
}

TEST_F(DataEditorTest, RefusedFormsWriteNothing) {
    // id, icon text -> the error on the message line
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "", "ID不能为空"},
        {"../WP1", "", "ID只能由字母、数字、'_' 和 '-' 组成: ../WP1"},
        {"WP1", "res://../../outside.png", "图标路径不在内容目录内: res://../../outside.png"},
    };
    // The third case has a valid id, so that the save gets as far as the icon check; its path
    // climbs out of the content root with "..". Both fields are set in every pass, so nothing
    // carries over from the case before.
    for (const auto& [id, icon, error] : cases) {
        SCOPED_TRACE(id);
        item_->id_edit()->set_text(id);
        item_->icon_edit()->set_text(icon);
        EXPECT_FALSE(item_->save());
        EXPECT_EQ(message(), error);
        EXPECT_EQ(message_color(), Color(0.95, 0.3, 0.3, 1));
    }
    recipe_->id_edit()->set_text("");
    EXPECT_FALSE(recipe_->save());
    EXPECT_EQ(message(), "ID不能为空");
    // Counted once after all four refusals. SetUp makes only folders, so a single file here means
    // that some refused save wrote.
    EXPECT_EQ(files_under("resource"), 0u);
}

TEST_F(DataEditorTest, SavedItemLiesInTheItemFolderAndTheDatabaseFindsIt) {
    // Only the 128 picture is put on disk. The 64 icon has no file, yet the record below still
    // holds its path.
    write("resource/pictureRes/item/128/WP9.png", "picture");
    item_->id_edit()->set_text("WP9");
    item_->name_edit()->set_text("Lamp");
    item_->description_edit()->set_text("A lamp\nfor reading");
    item_->max_stack_box()->set_value(12.0);
    item_->price_box()->set_value(250.0);
    item_->icon_edit()->set_text("WP9");
    item_->image_edit()->set_text("WP9");
    ASSERT_TRUE(item_->save());
    // Looks at the last message only, so a warning sent before the success does not matter here.
    EXPECT_EQ(messages_.back(), "物品保存成功: res://resource/items_data/WP9.json | success");
    EXPECT_EQ(message_color(), Color(0.35, 0.85, 0.4, 1));
    ASSERT_TRUE(FileAccess::exists(ROOT + "/resource/items_data/WP9.json"));

    // A fresh database has to find the record by its id alone, which ties the editor's folder and
    // file name to the place where the game looks.
    ItemDB db;
    Ref<Item> item = db.get_item("WP9");
    ASSERT_TRUE(item.is_valid());
    EXPECT_EQ(item->display_name_key(), "Lamp");
    EXPECT_EQ(item->description_key(), "A lamp\nfor reading");
    EXPECT_EQ(item->properties->max_stack, 12);
    EXPECT_EQ(item->properties->price, 250);
    EXPECT_EQ(item->icon->path, "res://resource/pictureRes/item/64/WP9.png");
    EXPECT_EQ(item->icon->type, UiIcon::LOCAL);
    EXPECT_EQ(item->image, "res://resource/pictureRes/item/128/WP9.png");

    // A missing picture is warned, then the save goes on without it; the form keeps its texts.
    messages_.clear();
    // Only the id and the two picture fields change; name, description, stack and price stay from
    // the first save, which shows that saving does not clear the form.
    item_->id_edit()->set_text("WP10");
    item_->icon_edit()->set_text("");
    item_->image_edit()->set_text("nowhere");
    ASSERT_TRUE(item_->save());
    // An exact count: the empty icon field gives no warning, the missing image gives one, and the
    // success follows it.
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[0], "警告: 找不到图片 res://resource/pictureRes/item/128/nowhere.png | error");
    EXPECT_EQ(messages_[1], "物品保存成功: res://resource/items_data/WP10.json | success");
    EXPECT_EQ(item_->name_edit()->get_text(), "Lamp");
    // Reads the file itself and not a loaded record, so that defaults filled in on loading cannot
    // hide what was written.
    const Dictionary saved = JSON::parse([] {
                                 String t;
                                 FileAccess::read_text(ROOT + "/resource/items_data/WP10.json", t);
                                 return t;
                             }()).as_dict();
    EXPECT_EQ(saved.get("image").to_string(), "");
    EXPECT_TRUE(saved.get("icon").is_nil());
}

TEST_F(DataEditorTest, AFailedSaveShowsTheWritersReason) {
    // A plain file takes the place of the folder, so the record cannot be created inside it,
    // whatever the permissions of the user running the test.
    fs::remove_all(ROOT + "/resource/items_data");
    write("resource/items_data", "a file where the folder should be");
    item_->id_edit()->set_text("WP1");
    EXPECT_FALSE(item_->save());
    // rfind with position 0 matches only at the start, so this is a prefix test. The next line
    // asks for some text after the prefix without fixing its wording, which may differ between
    // platforms.
    EXPECT_EQ(message().rfind("保存失败: ", 0), 0u) << message();
    EXPECT_GT(message().size(), String("保存失败: ").size());
}

TEST_F(DataEditorTest, IngredientLinesOfExactlyOneColon) {
    // From the first text only "WP1: 2" survives: "WP7" has no colon, "WP2:3:4" has two, and the
    // blank lines have none. Id and quantity are trimmed. A quantity that is empty or no number
    // becomes 0 and the line is kept, as "WP3:" and " WP4 : x " show.
    const std::pair<const char*, Array> cases[] = {
        {"WP1: 2\nWP7\nWP2:3:4\n\n", Array{Dictionary{{"item_id", "WP1"}, {"quantity", 2}}}},
        {"WP3:", Array{Dictionary{{"item_id", "WP3"}, {"quantity", 0}}}},
        {" WP4 : x \nWP5:1", Array{Dictionary{{"item_id", "WP4"}, {"quantity", 0}},
                                   Dictionary{{"item_id", "WP5"}, {"quantity", 1}}}},
        {"", Array{}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Variant(RecipeEditor::parse_ingredients(text)), Variant(expected)) << text;
}

TEST_F(DataEditorTest, SavedRecipeLiesInTheRecipeFolder) {
    // Craft type, consume on fail and proficiency gain are left alone, so the FOOD, true and 1
    // expected below are what an untouched form saves.
    recipe_->id_edit()->set_text("SP90");
    recipe_->name_edit()->set_text("Soup");
    recipe_->output_edit()->set_text("WP1");
    recipe_->ingredients_edit()->set_text("WP2:2\nWP3:1");
    recipe_->duration_box()->set_value(7.5);
    recipe_->success_rate_box()->set_value(0.8);
    ASSERT_TRUE(recipe_->save());
    EXPECT_EQ(message(), "配方保存成功: res://resource/items_data/recipes/SP90.json");
    Ref<CraftingRecipe> recipe = ResourceLoader::load_as<CraftingRecipe>("resource/items_data/recipes/SP90");
    ASSERT_TRUE(recipe.is_valid());
    EXPECT_EQ(recipe->craft_type, CraftingEnums::FOOD);
    EXPECT_EQ(recipe->crafting_output, "WP1");
    EXPECT_EQ(recipe->get_ingredients().size(), 2u);
    EXPECT_DOUBLE_EQ(recipe->get_duration(), 7.5);
    EXPECT_DOUBLE_EQ(recipe->get_base_success_rate(), 0.8);
    EXPECT_TRUE(recipe->is_consume_on_fail());
    EXPECT_EQ(recipe->get_proficiency_gain(), 1);

    // Duration and success rate were saved as 7.5 and 0.8, so reading 5.0 and 1.0 proves a reset
    // to the form's defaults.
    recipe_->clear_form();
    EXPECT_EQ(recipe_->id_edit()->get_text(), "");
    EXPECT_DOUBLE_EQ(recipe_->duration_box()->get_value(), 5.0);
    EXPECT_DOUBLE_EQ(recipe_->success_rate_box()->get_value(), 1.0);
}

TEST_F(DataEditorTest, AMessageStaysThreeSecondsAfterTheLatest) {
    // Calls the handler directly, so no form or file takes part and only the timing is tested.
    editor_->_on_message_requested("first", "info");
    EXPECT_EQ(message_color(), Color(1, 1, 1, 1));
    tree_.step_frames(20, 0.1);  // 2 s
    editor_->_on_message_requested("second", "info");
    EXPECT_EQ(message(), "second");
    tree_.step_frames(20, 0.1);  // 4 s: the first message's time is up, the second's is not
    EXPECT_EQ(message(), "second");
    // The second message is 2 s old here, and 11 more frames make 3.1 s. The extra frame keeps the
    // rounding of summed 0.1 steps from leaving the timer just short of 3 s.
    tree_.step_frames(11, 0.1);
    EXPECT_EQ(message(), "");
}

TEST_F(DataEditorTest, ExportWalksDepthFirstAndSkipsWhatIsNoItemOrRecipe) {
    // Written out of order on purpose: the log must come out as a.json, b/, c/, d/, not in order
    // of creation.
    write("resource/items_data/b/WP2.json", R"({"record_type": "Item", "id": "WP2"})");
    write("resource/items_data/a.json", R"({"record_type": "Item", "id": "WP1"})");
    write("resource/items_data/c/SP1.json", R"({"record_type": "CraftingRecipe", "id": "SP1"})");
    write("resource/items_data/d/BUFF1.json", R"({"record_type": "BuffData", "id": "BUFF1"})");
    write("resource/items_data/.hidden/WP3.json", R"({"record_type": "Item", "id": "WP3"})");
    write("resource/items_data/broken.json", "{");
    write("resource/items_data/notes.txt", "not a record");
    exporter_->folder_edit()->set_text("res://resource/items_data");
    ASSERT_TRUE(exporter_->export_all());
    const String d = "res://resource/items_data";
    // The whole log is compared, so what it leaves out counts too: the hidden folder, the
    // unparsable broken.json and notes.txt get no line at all, while the BuffData record is named
    // as skipped.
    EXPECT_EQ(exporter_->log_edit()->get_text(),
              "开始扫描: " + d + "\n已处理: " + d + "/a.json (Item)\n已处理: " + d + "/b/WP2.json (Item)\n已处理: " + d +
                  "/c/SP1.json (CraftingRecipe)\n跳过 (未知类型或无to_dict): " + d +
                  "/d/BUFF1.json\n\n导出成功! 文件保存至: res://data_export.json");
    EXPECT_EQ(message(), "导出成功");
    String text;
    ASSERT_TRUE(FileAccess::read_text(ROOT + "/data_export.json", text));
    const Array forms = JSON::parse(text).as_array();
    // Two items and one recipe, in the order of the log, so the recipe comes last at index 2.
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[2].as_dict().get("id").to_string(), "SP1");
    EXPECT_NE(text.find("\n\t{\n\t\t\""), String::npos) << "tab-indented";
}

TEST_F(DataEditorTest, ExportOfNothingQualifyingWritesAnEmptyArray) {
    write("resource/buffs/BUFF1.json", R"({"record_type": "BuffData", "id": "BUFF1"})");
    // folder -> the log line it must hold
    const std::pair<const char*, const char*> cases[] = {
        {"res://resource/buffs", "跳过 (未知类型或无to_dict): res://resource/buffs/BUFF1.json\n"},
        {"res://resource/missing", "无法打开目录: res://resource/missing\n"},
        {"res://../", "无法打开目录: res://../\n"},
    };
    // A folder with nothing to export, a missing one, and one above the content root. The last
    // exists on disk and is still reported as one that cannot be opened. In each case export_all()
    // succeeds.
    for (const auto& [folder, line] : cases) {
        SCOPED_TRACE(folder);
        // The file of the previous case is removed, so the empty array read below must come from
        // this pass.
        fs::remove(ROOT + "/data_export.json");
        exporter_->folder_edit()->set_text(folder);
        ASSERT_TRUE(exporter_->export_all());
        EXPECT_NE(exporter_->log_edit()->get_text().find(line), String::npos) << exporter_->log_edit()->get_text();
        String text;
        ASSERT_TRUE(FileAccess::read_text(ROOT + "/data_export.json", text));
        EXPECT_EQ(JSON::parse(text), Variant(Array{}));
    }
}
