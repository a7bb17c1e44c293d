/*
 * Checks how DifficultySystem writes the entries of a difficulty table into the properties of
 * scene nodes, and how it stores the chosen difficulty per save slot. Each test builds a
 * DifficultyWorld, a running scene with the system and two target nodes beside it, and fills
 * difficulty_data by hand. It then loads a difficulty by key and reads the result from the nodes,
 * the collected warnings or the settings.
 */
#include "game/simulation/menu/difficulty_system.h"

#include <gtest/gtest.h>

#include "engine/core/print.h"
#include "engine/scene/scene_tree.h"

#include "menu_test_world.h"

namespace {

// A node whose numbers a difficulty table sets.
class DifficultyTarget : public Node {
    // The fields cover a fraction, a whole number, a flag and a text, so a test can offer each
    // kind a value that fits or does not.
    OBJ_CLASS(DifficultyTarget, Node)

public:
    double rate = 1.0;
    int64_t count = 0;
    bool flag = false;
    String label = "x";
    double secret = 0.0;  // reflected, not stored

    static void bind_members(ClassBinder& b) {
        b.property("rate", &DifficultyTarget::rate);
        b.property("count", &DifficultyTarget::count);
        b.property("flag", &DifficultyTarget::flag);
        b.property("label", &DifficultyTarget::label);
        // Bound like the others but with PROPERTY_NONE, so reflection finds it while the stored
        // flag is absent. That tells a refused property from an unknown one.
        b.property("secret", &DifficultyTarget::secret, PROPERTY_NONE);
    }
};

// Labels each value as a float, also for whole numbers and flags. With an empty list the
// possible_path key is left out altogether, which is what makes an entry end the run.
Dictionary entry(const Variant& value, const Array& paths, const String& property) {
    Dictionary e{{"v_type", "float"}, {"value", value}, {"property", property}};
    if (!paths.empty()) e["possible_path"] = paths;
    return e;
}

struct DifficultyWorld : MenuTestWorld {
    Node* scene = new Node();
    DifficultySystem* system = new DifficultySystem();
    DifficultyTarget* a = new DifficultyTarget();
    DifficultyTarget* b = new DifficultyTarget();
    std::vector<String> warnings;
    // Declared after warnings because members are initialised in order and the lambda writes to
    // that list.
    int sink = add_print_sink([this](PrintChannel c, const String& l) {
        if (c == PrintChannel::WARNING) warnings.push_back(l);
    });

    DifficultyWorld() {
        scene->set_name("World");
        a->set_name("A");
        b->set_name("B");
        system->difficulty_data_path = "";
        // All three nodes are siblings under the scene, which is why the tables reach the targets
        // with paths such as ../A, relative to the system.
        scene->add_child(system);
        scene->add_child(a);
        scene->add_child(b);
        tree.change_scene_to_node(scene);
        step();
    }
    // Runs before the members and the base are destroyed, so no warning can reach a list that is
    // already gone.
    ~DifficultyWorld() { remove_print_sink(sink); }
};

}  // namespace

TEST(DifficultySystem, AppliesEntriesInOrderUntilOneWithoutPaths) {
    DifficultyWorld w;
    Dictionary hard;
    // Keys start with a, b, c and so on to make the order of the entries plain to read.
    hard["a_rate"] = entry(2.5, Array{"../A", "../B"}, "rate");
    hard["b_count"] = entry(7.0, Array{"/root/World/B"}, "count");
    hard["c_flag"] = entry(1.0, Array{"../A", " ../B", "../Nowhere"}, "flag");  // " ../B" finds no node
    // Has no paths, so loading stops here. The entry after it would set count on A to 3, yet the
    // test finds 0.
    hard["d_stop"] = entry(9.0, Array(), "count");
    hard["e_after"] = entry(3.0, Array{"../A"}, "count");
    Dictionary easy;
    easy["a_rate"] = entry(0.5, Array{"../A"}, "rate");
    w.system->difficulty_data = Dictionary{{"hard", hard}, {"easy", easy}};

    w.system->load_difficulty("hard");
    EXPECT_DOUBLE_EQ(w.a->rate, 2.5);
    EXPECT_DOUBLE_EQ(w.b->rate, 2.5);
    EXPECT_EQ(w.b->count, 7);
    EXPECT_TRUE(w.a->flag);
    EXPECT_FALSE(w.b->flag);
    EXPECT_EQ(w.a->count, 0);  // after the entry without paths

    // Another difficulty sets its own entries over the values; nothing is undone.
    w.system->load_difficulty("easy");
    // The easy table names A alone, so B keeps the 2.5 that hard gave it.
    EXPECT_DOUBLE_EQ(w.a->rate, 0.5);
    EXPECT_DOUBLE_EQ(w.b->rate, 2.5);
    EXPECT_EQ(w.b->count, 7);
    w.system->load_difficulty("unknown");
    EXPECT_DOUBLE_EQ(w.a->rate, 0.5);
}

TEST(DifficultySystem, EntriesSetOnlyStoredNumbersOfTheirOwnKind) {
    struct Case {
        const char* property;
        Variant value;
    } refused[] = {
        {"secret", 4.0},                         // not a stored property
        {"no_such_field", 1.0}, {"label", 1.0},  // a text takes no number
        {"count", 2.5},                          // a whole number takes no fraction
        {"rate", "fast"},                        // a text value
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.property);
        // A new world for each case, so the check for exactly one warning counts that case alone.
        DifficultyWorld w;
        Dictionary normal;
        normal["v"] = entry(c.value, Array{"../A"}, c.property);
        w.system->difficulty_data = Dictionary{{"normal", normal}};
        w.system->load_difficulty("normal");
        // All four fields are checked each time, so a value that lands in the wrong property is
        // noticed too.
        EXPECT_DOUBLE_EQ(w.a->secret, 0.0);
        EXPECT_EQ(w.a->label, "x");
        EXPECT_EQ(w.a->count, 0);
        EXPECT_DOUBLE_EQ(w.a->rate, 1.0);
        EXPECT_EQ(w.warnings.size(), 1u);
    }
}

TEST(DifficultySystem, CurrentDifficultyIsStoredPerSlot) {
    DifficultyWorld w;
    Dictionary normal;
    normal["v"] = entry(4.0, Array{"../A"}, "count");
    w.system->difficulty_data = Dictionary{{"normal", normal}};

    // The slot has to be chosen first, as loading the current difficulty also stores it under that
    // slot.
    w.saving()->set_slot("2");
    w.system->current_difficulty = "normal";
    w.system->load_current_difficulty();
    EXPECT_EQ(w.a->count, 4);
    EXPECT_EQ(DifficultySystem::slot_difficulty("2"), "normal");
    ConfigUtils::reload();  // written to the file at once
    EXPECT_EQ(DifficultySystem::slot_difficulty("2"), "normal");
    EXPECT_EQ(w.system->get_save_data().get("current_difficulty"), Variant("normal"));

    // A key the table lacks applies nothing and is still stored.
    w.system->current_difficulty = "hard";
    w.system->load_current_difficulty();
    EXPECT_EQ(DifficultySystem::slot_difficulty("2"), "hard");

    // Drops what was warned so far, so the indexes below count from here.
    w.warnings.clear();
    w.system->current_difficulty = "";
    w.system->save_current_difficulty_to_config();
    ASSERT_EQ(w.warnings.size(), 1u);
    EXPECT_EQ(w.warnings[0], "[DifficultySystem] current_difficulty is empty, cannot save difficulty.");
    // Set directly on the field. The difficulty is valid this time, so the second warning can only
    // be about the slot.
    w.saving()->save_slot = "";
    w.system->current_difficulty = "easy";
    w.system->save_current_difficulty_to_config();
    ASSERT_EQ(w.warnings.size(), 2u);
    EXPECT_EQ(w.warnings[1], "[DifficultySystem] save_slot is empty, cannot save difficulty.");
    // Nothing was stored under the empty slot name by the refused save.
    EXPECT_EQ(DifficultySystem::slot_difficulty(""), "");
}
