/*
 * Checks how the menu manager opens and closes submenus, shows message boxes and answers back
 * requests inside a simulated world. A probe node is the target of the boxes: a test emits a
 * button's signal and then reads from the probe which method was called and with what arguments.
 * Most rules are held in tables whose rows run through the same steps. The back request tests also
 * redirect the user directory to a temporary one, so that a save can be looked for on disk. Time
 * is stepped by hand, which lets tests stop just before and just after a box or a warning ends.
 */
#include <filesystem>

#include "engine/render/texture.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/hide_first_confirm_panel.h"
#include "game/interface/onetime_confirm_panel.h"
#include "game/interface/picture_confirm_panel.h"
#include "game/interface/reward_confirm_panel.h"
#include "game/interface/show_item_panel.h"
#include "game/simulation/game_logic_world.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/toast_manager.h"

namespace {

// Records what a box's buttons called.
class CallProbe : public Node {
    OBJ_CLASS(CallProbe, Node)

public:
    // calls and args grow together, so the same index in both belongs to the same call. Tests that
    // reuse the probe clear both.
    std::vector<String> calls;
    std::vector<Array> args;
    // Boxes get their callbacks as method names, so the methods must be bound under the names that
    // the tests pass in.
    static void bind_members(ClassBinder& b) {
        b.method_v("yes", [](Object* o, const Array& a) { static_cast<CallProbe*>(o)->record("yes", a); });
        b.method_v("no", [](Object* o, const Array& a) { static_cast<CallProbe*>(o)->record("no", a); });
        b.method_v("ask_again", [](Object* o, const Array& a) {
            auto* self = static_cast<CallProbe*>(o);
            self->record("ask_again", a);
            // Shows the same panel again while its button press is still being handled. The final
            // state then tells whether the panel hides before or after it calls. Without a panel
            // the call is just recorded.
            if (self->panel) self->panel->show_confirm("AGAIN", self, "yes", "no");
        });
    }
    void record(const String& name, const Array& a) {
        calls.push_back(name);
        args.push_back(a);
    }
    // Set by the test and not owned by the probe.
    ConfirmPanel* panel = nullptr;
};

}  // namespace

// Stands outside the unnamed namespace, which is closed before it and opened again after it.
REGISTER_CLASS(CallProbe);

namespace {

class MenuManagerTest : public SimWorld {
protected:
    // The probe is made anew on each call, which matters because the submenu test runs TearDown
    // and SetUp again for each of its rows.
    void SetUp() override {
        SimWorld::SetUp();
        menu = MenuManager::get();
        probe = new CallProbe();
        world->add_child(probe);
    }
    // New boxes are added at the end, so the last is the newest. Null when no box is open.
    ConfirmPanel* newest_box() { return boxes().empty() ? nullptr : boxes().back(); }

    MenuManager* menu = nullptr;
    CallProbe* probe = nullptr;
};

// --- Submenus and click-away ----------------------------------------------------------------

struct Submenu {
    const char* name;
    const char* group;
    bool is_default;
};
struct SubmenuCase {
    const char* title;
    std::vector<Submenu> submenus;
    // "unfocus" and "event" are taken as commands, so a submenu must not have one of these names.
    std::vector<const char*> presses;  // submenu names whose button is pressed, "unfocus", "event"
    std::vector<const char*> shown;    // submenus visible at the end
    bool unfocus_shown;
};

TEST_F(MenuManagerTest, SubmenusOpenInGroupsAndCloseOnClickAway) {
    const SubmenuCase cases[] = {
        {"a second submenu of a group closes the first; its button keeps it open",
         {{"A", "g", false}, {"B", "g", false}},
         {"A", "B", "B"},
         {"B"},
         true},
        {"submenus of two groups stay open together; one click-away closes both",
         {{"A", "g1", false}, {"B", "g2", false}},
         {"A", "B"},
         {"A", "B"},
         true},
        {"", {{"A", "g1", false}, {"B", "g2", false}}, {"A", "B", "unfocus"}, {}, false},
        {"a default submenu starts open", {{"D", "g", true}, {"E", "g", false}}, {}, {"D"}, false},
        {"a group holding a default submenu ignores the click-away, also what the player opened",
         {{"D", "g", true}, {"E", "g", false}, {"F", "h", false}},
         {"E", "F", "unfocus"},
         {"E"},
         false},
        {"an event button closes everything even when the event is refused",
         {{"A", "g", false}},
         {"A", "event"},
         {},
         false},
    };
    for (const SubmenuCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Each row gets a fresh world, so open submenus and groups do not carry over. TearDown
        // comes first because the test framework has already run SetUp; the last row's world is
        // left for its closing TearDown.
        TearDown();
        SetUp();
        set_state("sleep");  // the player is busy: events are refused
        auto* unfocus = new Button();
        world->add_child(unfocus);
        menu->register_unfocus_button(unfocus);
        std::map<String, Button*> buttons;
        std::map<String, Control*> submenus;
        for (const Submenu& s : c.submenus) {
            auto* panel = new Panel();
            panel->set_name(s.name);
            panel->add_to_group(s.group);
            world->add_child(panel);
            auto* button = new Button();
            world->add_child(button);
            // The panel joined its group by name above, and the same name is passed here as the
            // list of groups in which opening it closes the others. In the first row pressing B
            // twice leaves it open: the button opens, it does not toggle.
            menu->register_submenu_button(button, panel, Array{s.group}, s.is_default);
            buttons[s.name] = button;
            submenus[s.name] = panel;
        }
        auto* event_button = new Button();
        world->add_child(event_button);
        // Refused in all rows that press it, because the player is asleep. The submenus must close
        // all the same, so closing cannot depend on the event being accepted.
        menu->register_event_button(event_button, event("chore", "1"));
        for (const char* press : c.presses) {
            if (String(press) == "unfocus")
                unfocus->emit_signal("pressed");
            else if (String(press) == "event")
                event_button->emit_signal("pressed");
            else
                buttons[press]->emit_signal("pressed");
        }
        for (const auto& [name, panel] : submenus) {
            bool expected =
                std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) { return name == s; }) != c.shown.end();
            // Checks both directions: a submenu not listed as shown must be hidden.
            EXPECT_EQ(panel->is_visible(), expected) << name;
        }
        // Traced for the row with D, E and F: E closes D, F opens in its own group, and the
        // click-away closes F alone, since group g holds a default. E is still open, but nothing
        // is left for a click-away to close, so the button is hidden.
        EXPECT_EQ(unfocus->is_visible(), c.unfocus_shown);
        // The test for an empty list must come first, as back() on an empty vector is undefined
        // and one row has no presses.
        if (!c.presses.empty() && String(c.presses.back()) == "event") EXPECT_TRUE(logic->event_queue.empty());
    }
}

TEST_F(MenuManagerTest, RegistryFieldsLeftByAnOlderWorldReadEmpty) {
    auto* panel = new Panel();
    world->add_child(panel);
    // Stored through the property system by name and read back below as a typed field, so both
    // ways must reach the same reference.
    menu->set("job_choice_panel", Variant(static_cast<Object*>(panel)));
    menu->register_main_menu(panel);
    EXPECT_EQ(menu->job_choice_panel.get(), panel);
    // Deleted at once and without telling the manager. Its references have to notice by themselves
    // and read as null.
    panel->free();
    EXPECT_EQ(menu->job_choice_panel.get(), nullptr);
    // The qualified call is needed because MenuManager has its own get(), which hides the
    // inherited one. A dead reference may read as nil or as a null object; both count as empty.
    EXPECT_TRUE(menu->Object::get("job_choice_panel").is_nil() ||
                menu->Object::get("job_choice_panel").as_object() == nullptr);
    menu->show_main_menu();  // a menu of the old world is skipped, not touched
    menu->update_job_ui();
    menu->open_house_rental_panel();
}

// --- Message boxes ---------------------------------------------------------------------------

TEST_F(MenuManagerTest, DenyButtonFollowsMethodNamesAndForceConfirm) {
    struct Case {
        const char* confirm;
        const char* deny;
        Dictionary options;
        // True when at least one method name is given and force_confirm is not true. A box with
        // just a confirm method can therefore still be turned down, while one with no methods is a
        // plain notice.
        bool deny_shown;
    };
    const Case cases[] = {
        {"", "", {}, false},
        {"yes", "", {}, true},
        {"", "no", {}, true},
        {"yes", "no", {{"force_confirm", true}}, false},
        {"yes", "no", {{"force_confirm", false}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.confirm) + "/" + c.deny);
        menu->show_onetime_confirm_panel("Q", probe, c.confirm, c.deny, c.options);
        // Boxes from earlier rows are not dismissed, so the newest is the one this row asked for.
        ConfirmPanel* box = newest_box();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->is_visible());
        EXPECT_EQ(box->is_deny_visible(), c.deny_shown);
        EXPECT_TRUE(box->confirm_button()->is_visible());
    }
}

TEST_F(MenuManagerTest, CacheParamIsPassedOnlyWhenSetAndNotEmpty) {
    struct Case {
        const char* title;
        Dictionary options;
        // Zero, an empty text and an empty dictionary count as not set, so a callback cannot tell
        // them from a missing option. Anything it has to tell apart needs a value that is not
        // empty.
        bool passed;
    };
    const Case cases[] = {
        {"absent", {}, false},
        {"zero", {{"cache_param", 0}}, false},
        {"empty text", {{"cache_param", ""}}, false},
        {"empty dictionary", {{"cache_param", Dictionary()}}, false},
        {"a dictionary", {{"cache_param", Dictionary{{"slot", 2}}}}, true},
        {"a number", {{"cache_param", 7}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Cleared per row, so index 0 below is the call of this row.
        probe->calls.clear();
        probe->args.clear();
        menu->show_onetime_confirm_panel("Q", probe, "yes", "no", c.options);
        newest_box()->confirm_button()->emit_signal("pressed");
        // An ASSERT, because the next line reads args[0] and needs the call to have happened.
        ASSERT_EQ(probe->calls, std::vector<String>{"yes"});
        ASSERT_EQ(probe->args[0].size(), c.passed ? 1u : 0u);
        if (c.passed) EXPECT_EQ(probe->args[0][0], c.options.get("cache_param"));
    }
    // The reward box never passes an argument; deny never does either.
    probe->calls.clear();
    probe->args.clear();
    menu->show_onetime_reward_confirm_panel("", probe, "yes", "no", {{"cache_param", 7}});
    newest_box()->confirm_button()->emit_signal("pressed");
    menu->show_onetime_confirm_panel("Q", probe, "yes", "no", {{"cache_param", 7}});
    newest_box()->deny_button()->emit_signal("pressed");
    EXPECT_EQ(probe->calls, (std::vector<String>{"yes", "no"}));
    EXPECT_EQ(probe->args[0].size(), 0u);
    EXPECT_EQ(probe->args[1].size(), 0u);
}

TEST_F(MenuManagerTest, RewardBoxShowsItemRowsOrElseOnePicture) {
    // The second item has no icon and gives its amount as 3.0; the row must still appear and show
    // "3" without decimals.
    Array items{Dictionary{{"icon", "resource/menu/gold_icon"}, {"name", "GOLD_TEXT"}, {"amount", 50}},
                Dictionary{{"name", "Apple"}, {"amount", 3.0}}};
    menu->show_onetime_reward_confirm_panel(
        "", nullptr, "", "", {{"title", "NEW_ITEM_TITLE"}, {"show_item", items}, {"show_pic", "resource/menu/photo"}});
    ConfirmPanel* box = newest_box();
    auto* scroll = dynamic_cast<ScrollContainer*>(box->get_node_or_null("%item_scroll_container"));
    auto* grid = box->get_node_or_null("%item_parent");
    auto* picture = dynamic_cast<TextureRect*>(box->get_node_or_null("%one_picture"));
    ASSERT_TRUE(scroll && grid && picture);
    EXPECT_TRUE(scroll->is_visible());
    // Both a list and a picture were given: the list wins.
    EXPECT_FALSE(picture->is_visible());
    ASSERT_EQ(grid->get_child_count(), 2);
    // The rows use the same label names, so the lookup starts at the row and not at the box.
    auto label = [](Node* row, const char* name) {
        return dynamic_cast<Label*>(row->get_node_or_null(String("%") + name))->get_text();
    };
    EXPECT_EQ(label(grid->get_child(0), "item_name_label"), "GOLD_TEXT");
    EXPECT_EQ(label(grid->get_child(0), "item_amount_label"), "50");
    EXPECT_EQ(label(grid->get_child(1), "item_amount_label"), "3");
    EXPECT_EQ(dynamic_cast<Label*>(box->get_node_or_null("%title_label"))->get_text(), "NEW_ITEM_TITLE");
    EXPECT_FALSE(box->is_deny_visible());
    EXPECT_FALSE(box->confirm_label()->is_visible());  // no "show_text"

    // Without a list the picture takes its place. The confirm method brings the deny button back,
    // by the same rule as in the plain box.
    menu->show_onetime_reward_confirm_panel("", probe, "yes", "",
                                            {{"show_pic", "resource/menu/photo"}, {"show_text", "PHOTO_SHOW_TEXT"}});
    box = newest_box();
    EXPECT_TRUE(dynamic_cast<TextureRect*>(box->get_node_or_null("%one_picture"))->is_visible());
    EXPECT_FALSE(dynamic_cast<Control*>(box->get_node_or_null("%item_scroll_container"))->is_visible());
    EXPECT_TRUE(box->confirm_label()->is_visible());
    EXPECT_EQ(box->confirm_label()->get_text(), "PHOTO_SHOW_TEXT");
    EXPECT_TRUE(box->is_deny_visible());

    // An empty list shows the empty scroll area and no picture.
    menu->show_onetime_reward_confirm_panel("", nullptr, "", "",
                                            {{"show_item", Array()}, {"show_pic", "resource/menu/photo"}});
    box = newest_box();
    // The presence of "show_item" decides, not its length, so a caller who wants the picture must
    // leave the key out.
    EXPECT_TRUE(dynamic_cast<Control*>(box->get_node_or_null("%item_scroll_container"))->is_visible());
    EXPECT_EQ(box->get_node_or_null("%item_parent")->get_child_count(), 0);
    EXPECT_FALSE(dynamic_cast<Control*>(box->get_node_or_null("%one_picture"))->is_visible());
}

TEST_F(MenuManagerTest, StackedBoxesEachFreeThemselvesASecondAfterTheirOwnChoice) {
    menu->show_onetime_confirm_panel("FIRST", probe, "yes", "no");
    menu->show_onetime_reward_confirm_panel("", probe, "yes", "");
    ASSERT_EQ(boxes().size(), 2u);
    ConfirmPanel* first = boxes()[0];
    ConfirmPanel* second = boxes()[1];
    EXPECT_LT(first->get_index(), second->get_index());  // the later box lies above
    // The boxes delete themselves, so weak references tell whether they are still there. first and
    // second must not be used once theirs reads null.
    WeakRef<Node> first_ref(first), second_ref(second);

    second->confirm_button()->emit_signal("pressed");
    EXPECT_FALSE(second->is_visible());
    second->confirm_button()->emit_signal("pressed");  // a second press chooses nothing new
    // Frames are 1/60 s. The second box is confirmed at 0 s and the first denied after 30 frames,
    // at 0.5 s. After 66 frames, 1.1 s, the second is gone while the first has waited 0.6 s. After
    // 96 frames the first has waited 1.1 s and is gone too.
    tree->step_frames(30, 1.0 / 60);                   // half a second
    first->deny_button()->emit_signal("pressed");
    EXPECT_TRUE(second_ref.get() != nullptr);
    tree->step_frames(36, 1.0 / 60);
    EXPECT_EQ(second_ref.get(), nullptr);
    EXPECT_NE(first_ref.get(), nullptr);
    tree->step_frames(30, 1.0 / 60);
    EXPECT_EQ(first_ref.get(), nullptr);
    // Two entries although three presses were made: a box that has had its answer ignores further
    // ones.
    EXPECT_EQ(probe->calls, (std::vector<String>{"yes", "no"}));
}

TEST_F(MenuManagerTest, BoxesAskedForBeforeTheInterfaceGoOnATopLayerOfTheScene) {
    // An empty parent is the state before an interface has handed one over. The box must still
    // appear, on a layer the manager makes for it below the world.
    menu->onetime_confirm_panel_parent.reset();
    menu->show_onetime_confirm_panel("EARLY", nullptr, "", "");
    Node* layer = world->find_child(MenuManager::FALLBACK_BOX_LAYER, false);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->get_child_count(), 1);
    auto* box = dynamic_cast<ConfirmPanel*>(layer->get_child(0));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->is_visible());
    EXPECT_EQ(box->confirm_text, "EARLY");
}

TEST_F(MenuManagerTest, ThirdGlobalPanelHidesBeforeItCalls) {
    auto* panel = dynamic_cast<HideFirstConfirmPanel*>(SceneRegistry::instantiate(HideFirstConfirmPanel::SCENE));
    ASSERT_NE(panel, nullptr);
    world->add_child(panel);
    // Nobody registers the panel here; entering the world is enough for the manager to know it.
    EXPECT_EQ(menu->confirm_panel3.get(), panel);
    EXPECT_FALSE(panel->is_visible());
    // The callback asks again on the panel that is calling it. Hiding after the call would wipe
    // out the new question, as it does with the base panel further down.
    probe->panel = panel;
    panel->show_confirm("Q", probe, "ask_again", "", {{"confirm_button_text", "OK_TEXT"}});
    EXPECT_FALSE(panel->is_deny_visible());  // only a deny method shows it
    EXPECT_EQ(panel->confirm_button()->get_text(), "OK_TEXT");
    panel->confirm_button()->emit_signal("pressed");
    EXPECT_TRUE(panel->is_visible());  // asked again from the callback: stays shown
    EXPECT_EQ(panel->confirm_text, "AGAIN");
    // The second question names a deny method, so the button hidden for the first one has to come
    // back.
    EXPECT_TRUE(panel->is_deny_visible());
    // The first global panel calls first and hides afterwards: the same callback leaves it hidden.
    auto* base = dynamic_cast<ConfirmPanel*>(SceneRegistry::instantiate(ConfirmPanel::GLOBAL_SCENE));
    world->add_child(base);
    EXPECT_EQ(menu->confirm_panel.get(), base);
    probe->panel = base;
    base->show_confirm("Q", probe, "ask_again", "");
    base->confirm_button()->emit_signal("pressed");
    EXPECT_FALSE(base->is_visible());
}

// --- Back request ----------------------------------------------------------------------------

class BackRequestTest : public MenuManagerTest {
protected:
    void SetUp() override {
        MenuManagerTest::SetUp();
        // The process id keeps test runs that go on at the same time apart. A directory left by an
        // earlier process with the same id is removed first.
        user_dir = std::filesystem::temp_directory_path() / ("lifesim_back_" + std::to_string(::getpid()));
        std::filesystem::remove_all(user_dir);
        std::filesystem::create_directories(user_dir);
        saved_user_dir = Paths::user_dir();
        // Redirected before the game is loaded, so the slot is looked for and later written in the
        // temporary directory.
        Paths::set_user_dir(user_dir.string());
        SavingManager::get()->load_game();  // the world's slot, as its root loads it
    }
    void TearDown() override {
        // The world ends while the redirection still holds, so a file written on the way out lands
        // in the temporary directory. Then the old path comes back and the directory is removed.
        MenuManagerTest::TearDown();
        Paths::set_user_dir(saved_user_dir);
        std::filesystem::remove_all(user_dir);
    }
    void seconds(double s) {
        // Runs in steps of 0.25 s and rounds up: 9.25 s takes 37 steps, 0.3 s would take two. The
        // small margin keeps a rounding error from adding a step.
        for (double t = 0; t < s - 1e-9; t += 0.25) tree->step(0.25);
    }
    bool slot_written() {
        // Writes may still be waiting, so they are carried out first. A false answer then means
        // that no save was asked for, not that it was late.
        SavingManager::get()->flush_pending_writes();
        return std::filesystem::exists(SavingManager::slot_file_path(SavingManager::get()->save_slot));
    }

    std::filesystem::path user_dir;
    String saved_user_dir;
    // The texts of the toasts on screen.
    std::vector<String> toast_texts() {
        std::vector<String> out;
        // Without a container there are no toasts, and the list stays empty.
        if (Control* c = ToastManager::get()->get_container())
            for (Node* n : c->find_children_of_class("Label")) out.push_back(static_cast<Label*>(n)->get_text());
        return out;
    }
};

TEST_F(BackRequestTest, WarnsThenQuitsWithASaveWithinTheWindowAndWarnsAgainAfterIt) {
    // 0.25 + 9.25 = 9.5 s is still inside the window, and 10.5 s is past it. Counted at the speed
    // of 4, the same 9.5 s would be 38 s and the window long closed.
    tree->set_time_scale(4.0);  // asleep: the window still counts real seconds
    tree->request_go_back();
    tree->step(0.25);
    EXPECT_EQ(toast_texts(), std::vector<String>{"MOBILE_QUIT_WARNING"});
    EXPECT_TRUE(menu->ready_to_quit);
    seconds(9.25);
    EXPECT_EQ(ToastManager::get()->get_active_count(), 1);  // shown for the whole window
    EXPECT_TRUE(menu->ready_to_quit);
    seconds(1.0);
    EXPECT_FALSE(menu->ready_to_quit);
    EXPECT_FALSE(tree->is_quitting());

    tree->request_go_back();  // after the window: a new warning, no quit
    EXPECT_EQ(ToastManager::get()->get_active_count(), 1);
    EXPECT_TRUE(menu->ready_to_quit);
    EXPECT_FALSE(tree->is_quitting());
    seconds(3);
    // Checked just before the second request, so the file found after it must come from quitting.
    EXPECT_FALSE(slot_written());
    tree->request_go_back();
    EXPECT_TRUE(tree->is_quitting());
    EXPECT_TRUE(slot_written());
}

TEST_F(BackRequestTest, OutsideAWorldWithASaveSlotTheSecondRequestQuitsWithoutSaving) {
    // Changed after SetUp has loaded the usual slot. The two requests follow without a step in
    // between, so the second lies inside the window and the missing save is down to the slot
    // alone.
    SavingManager::get()->save_slot = "tutorial";
    tree->request_go_back();
    tree->request_go_back();
    EXPECT_TRUE(tree->is_quitting());
    EXPECT_FALSE(slot_written());
}

}  // namespace

namespace {

TEST_F(MenuManagerTest, PictureBoxShowsItsPictureOrTheDefaultAndTheEffectOnlyForGifts) {
    auto* panel = dynamic_cast<PictureConfirmPanel*>(SceneRegistry::instantiate(PictureConfirmPanel::SCENE));
    ASSERT_NE(panel, nullptr);
    world->add_child(panel);
    EXPECT_EQ(menu->confirm_panel2.get(), panel);
    auto* picture = dynamic_cast<TextureRect*>(panel->get_node_or_null("%confirm_picture"));
    auto* effect = dynamic_cast<AnimatedSprite2D*>(panel->get_node_or_null("%gift_effect"));
    ASSERT_TRUE(picture && effect);

    // An empty picture path stands for the default picture, and the last argument turns the effect
    // on. With no method names there is no deny button.
    panel->show_confirm2("PRIZE", nullptr, "", "", "", "", true);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_TRUE(picture->is_visible());
    EXPECT_EQ(picture->get_texture()->get_path(), TextureCache::load(panel->default_pic_res)->get_path());
    EXPECT_FALSE(panel->is_deny_visible());
    EXPECT_TRUE(effect->is_visible());
    EXPECT_TRUE(effect->is_playing());
    // Two frames let the layout settle before positions are compared.
    tree->step_frames(2, 1.0 / 60);
    const Rect2 shown = picture->get_global_rect();
    EXPECT_NEAR(effect->get_global_position().x, shown.center().x, 1.0) << "the sparkles ring the picture";
    EXPECT_NEAR(effect->get_global_position().y, shown.center().y, 1.0);

    // The same panel is used again without the last argument, so the effect left running by the
    // first call must be switched off.
    panel->show_confirm2("PRIZE", probe, "yes", "", "", "resource/menu/gold_icon");
    EXPECT_EQ(picture->get_texture()->get_path(), TextureCache::load("resource/menu/gold_icon")->get_path());
    EXPECT_TRUE(panel->is_deny_visible());
    EXPECT_FALSE(effect->is_visible());
    panel->confirm_button()->emit_signal("pressed");
    EXPECT_EQ(probe->calls, std::vector<String>{"yes"});
    EXPECT_FALSE(panel->is_visible());
    // 90 frames are 1.5 s, longer than the second after which a one-time box frees itself.
    tree->step_frames(90, 1.0 / 60);
    EXPECT_NE(WeakRef<Node>(panel).get(), nullptr);  // a global panel only hides
}

}  // namespace
