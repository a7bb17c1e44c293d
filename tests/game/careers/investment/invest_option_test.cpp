/*
 * Builds a small scene tree around the investment system and its option panel, fed by option
 * records written to a scratch content folder. InvestWorld writes the records, points the content
 * root at them, assembles the scene and steps a few frames, after which a test presses buttons,
 * edits trend fields or loads save records and reads the result from the system and the labels.
 * The content root and the resource cache are shared by the whole process, so two worlds must not
 * overlap: the destructor puts the old root back and empties the cache.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "game/careers/investment/invest_option_button.h"
#include "game/careers/investment/invest_option_panel.h"
#include "game/careers/investment_system.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-content-invest";

// The parent folders are created first because the record paths are nested. ASSERT_TRUE returns
// from this helper alone, so after a failed write the test is marked failed but the caller carries
// on.
void write_file(const String& path, const String& text) {
    const String file = ROOT + "/" + path;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(FileAccess::write_text(file, text));
}

// Option records 1..count and a list of them.
void write_options(int count) {
    String list;
    for (int i = 1; i <= count; ++i) {
        write_file(
            format("resource/investment/investment%d.json", i),
            format(
                R"({"record_type": "InvestmentData", "iid": "%d", "investment_name": "OPT_%d", "icon": "resource/investment/icon/x"})",
                i, i));
        // The separator goes before each entry except the first, which keeps the JSON array valid:
        // a count of 2 gives two quoted paths with one comma between them. The paths carry no
        // .json, unlike the files written above.
        list += String(i > 1 ? ", " : "") + format("\"resource/investment/investment%d\"", i);
    }
    write_file("resource/investment/available_investment.json", "{\"available_investment\": [" + list + "]}");
}

// The path of record i as the list names it, without the file extension. Numbering starts at 1,
// while button() counts from 0, so button(0) holds option(1).
String option(int i) { return format("resource/investment/investment%d", i); }

// saved_root is initialized before the constructor body changes the content root, so it holds the
// value to go back to. The raw pointers are not deleted here, as the nodes are handed to the tree.
struct InvestWorld {
    String saved_root = Paths::content_root();
    SceneTree tree;
    GameSystem* gs = new GameSystem();
    InvestmentSystem* invest = nullptr;
    InvestOptionPanel* panel = nullptr;

    explicit InvestWorld(int options = 4) {
        // All worlds share one folder, so it is emptied first; otherwise a world with 2 options
        // would still have the records of an earlier one with 6 on disk.
        std::filesystem::remove_all(ROOT);
        write_options(options);
        Paths::set_content_root(ROOT);
        // Cleared after the root changes, so that a resource loaded earlier under the same path is
        // not taken for one of these records.
        ResourceLoader::clear_cache();
        tree.add_autoload("GameSystem", gs);
        auto* world = new Node2D();
        world->set_name("World");
        // The system joins the world before the panel. The reload test relies on this order when
        // it reads records[0] as the system's record.
        invest = static_cast<InvestmentSystem*>(SceneRegistry::instantiate(InvestmentSystem::SCENE));
        world->add_child(invest);
        panel = static_cast<InvestOptionPanel*>(SceneRegistry::instantiate(InvestOptionPanel::SCENE));
        world->add_child(panel);
        tree.change_scene_to_node(world);
        // A few frames let the panel bind its buttons and select the first option, which tests
        // expect to find done as soon as the constructor returns.
        for (int i = 0; i < 3; ++i) tree.step(1.0 / 60.0);
    }
    ~InvestWorld() {
        // This body runs before the members are destroyed, so the tree is still alive while the
        // root and the cache are reset.
        Paths::set_content_root(saved_root);
        ResourceLoader::clear_cache();
    }
    InvestOptionButton* button(size_t i) const { return panel->get_buttons().at(i); }
};

}  // namespace

TEST(InvestmentSystem, ATipCountsOnlyWhenThePickedOptionIsTheTippedOne) {
    InvestWorld w;
    EXPECT_EQ(w.gs->investment_system.get(), w.invest);
    struct Case {
        const char* name;
        int tip;  // 0: none
        int pick;
        bool correct;
    };
    // The cases share one world and run in order. The third presses the button that the second
    // left pressed, so a repeated press has to keep the option picked instead of releasing it.
    for (const Case& c : {Case{"tip 2, pick 2", 2, 2, true}, Case{"tip 2, pick 1", 2, 1, false},
                          Case{"no tip, pick 1", 0, 1, false}, Case{"no tip, pick 2", 0, 2, false}}) {
        SCOPED_TRACE(c.name);
        // A nil Variant means no tip was heard. It must give false whatever is picked, not just
        // when the two paths differ.
        w.invest->mentioned_invest_option = c.tip ? Variant(option(c.tip)) : Variant();
        w.button(size_t(c.pick - 1))->press();
        EXPECT_EQ(w.invest->picked_invest_option, Variant(option(c.pick)));
        EXPECT_EQ(w.invest->get_invest_context().get("correct_invest"), Variant(c.correct));
    }
    // The option buttons form one exclusive group.
    int pressed = 0;
    // Two different buttons were pressed in the loop above, so without exclusivity the sum would
    // be 2.
    for (InvestOptionButton* b : w.panel->get_buttons()) pressed += b->is_pressed();
    EXPECT_EQ(pressed, 1);

    w.invest->watched_finance_channel = true;
    EXPECT_EQ(w.invest->get_invest_context().get("watched_finance_channel"), Variant(true));
    w.invest->clear_invest_facts();  // the end of the investment activity
    EXPECT_TRUE(w.invest->mentioned_invest_option.is_nil());
    EXPECT_FALSE(w.invest->watched_finance_channel);
}

// The third option is picked before saving, yet the first is expected after loading, since the
// pick is not part of the record. The first world lives in its own block so that it has restored
// the content root before the second one saves and replaces it.
TEST(InvestmentSystem, AReloadSelectsTheFirstOptionAndKeepsSavedTrendsAndTip) {
    Array records;
    {
        InvestWorld w;
        EXPECT_EQ(w.invest->picked_invest_option, Variant(option(1)));  // selected at start
        w.button(2)->press();
        w.invest->mentioned_invest_option = option(3);
        w.invest->watched_finance_channel = true;
        w.button(1)->trend_sign = 2;
        w.button(1)->trend_value = 12.5;
        for (Node* n : w.tree.get_nodes_in_group(SavingManager::PERSIST_GROUP)) {
            Dictionary record;
            ASSERT_TRUE(SavingManager::save_record(n, record));
            records.push_back(record);
        }
    }
    ASSERT_EQ(records.size(), 5u);  // the system and four buttons
    EXPECT_FALSE(records[0].as_dict().has("picked_invest_option"));
    InvestWorld w;
    for (const Variant& r : records) {
        // A record finds its node through the path under "self". Both worlds are built the same
        // way with the same names, so a path saved in the first resolves in the second.
        Node* target = w.tree.get_root()->get_node_or_null(NodePath(r.as_dict().get("self").to_string()));
        ASSERT_NE(target, nullptr) << r.as_dict().get("self").to_string();
        target->call("load_save_data", Array{r});
    }
    // One frame passes before the checks, which leaves room for work that loading puts off.
    w.tree.step(1.0 / 60.0);
    EXPECT_EQ(w.invest->picked_invest_option, Variant(option(1)));
    EXPECT_TRUE(w.button(0)->is_pressed());
    EXPECT_EQ(w.invest->mentioned_invest_option, Variant(option(3)));
    EXPECT_TRUE(w.invest->watched_finance_channel);
    EXPECT_EQ(w.button(1)->trend_sign, 2);
    // The stored 12.5 is shown as a whole number with the fraction dropped.
    EXPECT_EQ(w.button(1)->get_node_as<Label>("Column/Trend/Value")->get_text(), "12%");
}

// A save record of an option button sets its trend only: the picture list and the range stay
// as the scene made them, and the trend stays within the range.
TEST(InvestOptionButton, ASavedRecordSetsOnlyTheTrendAndHoldsItToItsRange) {
    InvestWorld w;
    InvestOptionButton* b = w.button(0);
    b->trend_max = 30.0;
    const Array pictures = b->trend_pic_list.duplicate();
    std::vector<String> lines;
    // The sink holds a reference to lines, so it has to be removed before lines goes out of scope.
    const int sink = add_print_sink([&](PrintChannel ch, const String& l) {
        if (ch == PrintChannel::WARNING) lines.push_back(l);
    });
    // With a limit of 30, 1e300 is held to 30 and -4 to 0, while 20 passes unchanged. NaN has no
    // place in the range, so the value from before the load, 12, stays.
    const struct {
        Variant value;
        double expected;
    } cases[] = {{1e300, 30.0}, {-4.0, 0.0}, {std::nan(""), 12.0}, {20.0, 20.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.stringify());
        // Reset for each case so that the NaN case has a known value to keep, not the 0 left by
        // the case before it.
        b->trend_value = 12.0;
        Dictionary record = b->get_save_data();
        record["trend_value"] = c.value;
        record["trend_pic_list"] = Array{"/etc/passwd", "../../outside"};
        // Were this limit loaded, 1e300 would count as within range and the first case would pass
        // it through.
        record["trend_max"] = 1e300;
        record["bind_investment"] = "resource/investment/investment4";
        b->load_save_data(record);
        EXPECT_EQ(b->trend_pic_list, pictures);
        EXPECT_DOUBLE_EQ(b->trend_max, 30.0);
        EXPECT_EQ(b->bind_investment, option(1));
        EXPECT_DOUBLE_EQ(b->trend_value, c.expected);
        EXPECT_EQ(b->get_node_as<Label>("Column/Trend/Value")->get_text(), format("%d%%", int64_t(c.expected)));
    }
    remove_print_sink(sink);
    auto logged = [&lines](const String& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const String& l) { return l.find(part) != String::npos; });
    };
    EXPECT_EQ(logged("trend_pic_list is not a field InvestOptionButton saves"), 4);
    // Four loads log two such lines, fewer than the three values that are not taken as given.
    EXPECT_EQ(logged("is out of range"), 2);
}

TEST(InvestOptionButton, TrendsRollWithinTheirRangeAndShowAWholePercentage) {
    InvestWorld w;
    InvestOptionButton* b = w.button(0);
    b->trend_value = 37.9;
    EXPECT_EQ(b->trend_text(), "37%");

    struct Case {
        const char* name;
        Array pictures;
        double trend_max;
        int64_t max_sign;
        double low, high;
    };
    // A fixed seed gives the same sequence of rolls on each run.
    Random::seed(7);
    // The sign is an index into the picture list, so three pictures allow 0 to 2, and an empty
    // list gives 0, not -1. Rolled values start at 1, so a trend_max of 0 or 0.5 lies below that
    // floor and each roll comes out as exactly 1.
    for (const Case& c :
         {Case{"three pictures", Array{"a", "b", "c"}, 30.0, 2, 1.0, 30.0},
          Case{"no pictures", Array(), 30.0, 0, 1.0, 30.0}, Case{"trend_max 0", Array{"a"}, 0.0, 0, 1.0, 1.0},
          Case{"trend_max below 1", Array{"a", "b"}, 0.5, 1, 1.0, 1.0}}) {
        SCOPED_TRACE(c.name);
        b->trend_pic_list = c.pictures;
        b->trend_max = c.trend_max;
        for (int i = 0; i < 50; ++i) {
            b->update_ui();
            EXPECT_GE(b->trend_sign, 0);
            EXPECT_LE(b->trend_sign, c.max_sign);
            EXPECT_GE(b->trend_value, c.low);
            EXPECT_LE(b->trend_value, c.high);
        }
    }
}

// Six options fill the four buttons in list order and the last two are dropped; two options leave
// the last two buttons hidden. The block ends the first world before the second reuses the folder.
TEST(InvestOptionPanel, OptionsBeyondTheButtonsAreLeftOutAndSpareButtonsHidden) {
    {
        InvestWorld w(6);
        ASSERT_EQ(w.panel->get_buttons().size(), 4u);
        EXPECT_EQ(w.button(3)->bind_investment, option(4));
        for (InvestOptionButton* b : w.panel->get_buttons()) EXPECT_TRUE(b->is_visible());
    }
    InvestWorld w(2);
    EXPECT_EQ(w.button(1)->bind_investment, option(2));
    EXPECT_FALSE(w.button(2)->is_visible());
    EXPECT_FALSE(w.button(3)->is_visible());
    EXPECT_EQ(w.invest->picked_invest_option, Variant(option(1)));
}

TEST(InvestOptionPanel, TheInvestmentTimerReRollsEveryTrend) {
    InvestWorld w;
    auto* logic = SceneRegistry::instantiate(GAME_LOGIC_SCENE);
    logic->set("auto_start", false);
    w.tree.get_current_scene()->add_child(logic);
    // InvestWorld's own panel entered the tree before the timer existed, so a second one is added
    // after the logic scene.
    auto* panel = static_cast<InvestOptionPanel*>(SceneRegistry::instantiate(InvestOptionPanel::SCENE));
    panel->set_name("SecondPanel");
    w.tree.get_current_scene()->add_child(panel);
    w.tree.step(1.0 / 60.0);
    w.tree.step(1.0 / 60.0);
    Node* timer = logic->get_node_or_null(NodePath(InvestOptionPanel::TIMER));
    ASSERT_NE(timer, nullptr);
    // Rolls start at 1, so any button still below 1 after the signal was not rolled again.
    for (InvestOptionButton* b : panel->get_buttons()) b->trend_value = 0.5;  // outside every roll
    timer->emit_signal("update_event");
    for (InvestOptionButton* b : panel->get_buttons()) EXPECT_GE(b->trend_value, 1.0);
}
