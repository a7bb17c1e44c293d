/*
 * Drives small developer probes directly and compares what they return, or leave on nodes, with
 * worked values. The star layer takes a time of day from 0 to 1, while the time scale probe acts
 * on the SceneTree it was added to, so its expected values depend on the steps before them. The
 * last two tests call free functions on dictionaries and a hand-built node tree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/devtools/world_probes.h"

// 1 at midnight, 0 at a sixth of the day, below 0 (held at 0 for drawing) over the middle of it.
TEST(StarsLayerProbe, OpacityFollowsTheTimeOfDay) {
    StarsLayer stars;
    // The expected opacities lie on 1 - 2 sin(pi t): t = 0.25 gives 1 - 1.414 = -0.414, which the
    // alpha holds at 0.
    const struct {
        double t, opacity, alpha;
    } cases[] = {{0, 1, 1}, {1.0 / 6, 0, 0}, {0.25, 1 - std::sqrt(2.0), 0}, {0.5, -1, 0}, {5.0 / 6, 0, 0}, {1, 1, 1}};
    for (const auto& c : cases) {
        stars.on_current_time_changed(c.t);
        EXPECT_NEAR(stars.get_opacity(), c.opacity, 1e-9) << c.t;
        EXPECT_NEAR(stars.get_modulate().a, c.alpha, 1e-9) << c.t;
    }
}

TEST(TimeScaleProbe, StepsThroughTheScalesHeldAtTheEnds) {
    SceneTree tree;
    auto* probe = new TimeScaleProbe();
    tree.get_root()->add_child(probe);
    EXPECT_EQ(tree.get_time_scale(), 1.0);
    const struct {
        int direction;
        double scale;
    } steps[] = {{-1, 0.5}, {-1, 0.25}, {-1, 0.25}, {1, 0.5}, {1, 1}, {1, 2}, {1, 4}, {1, 4}, {-1, 2}};
    // The steps build on each other from 1.0: two down reach 0.25, a third stays there, four up
    // reach 4 and a fifth stays.
    for (const auto& s : steps) {
        probe->step_time_scale(s.direction);
        EXPECT_EQ(tree.get_time_scale(), s.scale);
    }
    tree.set_time_scale(1.0);
}

TEST(SmallProbes, MergeAndCellTextLines) {
    // A key in both dictionaries keeps the first one's value: b stays 2, not 3, and c is added.
    EXPECT_EQ(Variant(world_probes::merge_reward(Dictionary{{"a", int64_t(1)}, {"b", int64_t(2)}},
                                                 Dictionary{{"b", int64_t(3)}, {"c", int64_t(4)}}))
                  .to_string(),
              Variant(Dictionary{{"a", int64_t(1)}, {"b", int64_t(2)}, {"c", int64_t(4)}}).to_string());
    EXPECT_EQ(world_probes::cell_text_line(),
              Variant(Dictionary{{"courseskill", int64_t(1)}, {"gold", int64_t(75)}, {"suvernior44", int64_t(1)}})
                  .to_string());
}

// An entry with "submenu" but no "button_text" registers nothing itself; its entries are still
// walked one level deeper.
TEST(SmallProbes, SubmenuWiringWalksEntriesWithoutButtonText) {
    SceneTree tree;
    Node* root = tree.get_root()->create_child<Node>("Menu");
    for (const char* name : {"house", "decor", "market", "shops"}) {
        root->create_child<Button>(String(name) + "_button");
        root->create_child<Node>(name);
    }
    // An empty submenu still counts: decor has no entries and is expected in the returned list.
    Dictionary decor{{"node_name", "decor"}, {"button_text", "Decor"}, {"submenu", Array()}};
    Dictionary house{{"node_name", "house"}, {"button_text", "House"}, {"submenu", Array{decor}}};
    Dictionary market{{"node_name", "market"}, {"button_text", "Market"}, {"submenu", Array()}};
    Dictionary shops{{"node_name", "shops"}, {"submenu", Array{market}}};
    Dictionary menu{{"node_name", "root"}, {"submenu", Array{house, shops}}};
    EXPECT_EQ(world_probes::wire_submenus(root, menu, "left_panel", 1), (std::vector<String>{"house", "decor", "market"}));
    // The start level 1 plus one gives house left_panel2, and decor below it left_panel3. Market
    // gets 3 as well, since shops uses up a level without joining left_panel2.
    EXPECT_TRUE(root->find_child("house")->is_in_group("left_panel2"));
    EXPECT_TRUE(root->find_child("decor")->is_in_group("left_panel3"));
    EXPECT_TRUE(root->find_child("market")->is_in_group("left_panel3"));
    EXPECT_FALSE(root->find_child("shops")->is_in_group("left_panel2"));
}
