// Walks every button and menu entry of the main interface in both worlds, with the shipped
// content: each press opens a panel or message box, queues or registers an event, or changes what
// the interface shows; a button that cannot is disabled or hidden. None does nothing.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/camera_2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/base_button.h"
#include "engine/ui/scroll_container.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/interface/main_ui/main_ui.h"
#include "game/interface/menu_manager.h"
#include "game/interface/target_gate.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/states/state_machine.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

// Presses buttons of the main interface one at a time and decides from a text snapshot whether a
// press had an effect. Before each press reset() brings the interface back to a plain state, so
// that one press cannot hide or fake the result of the next. walk_menus() goes through the menu
// definitions and opens the ancestors of each entry first, while walk_buttons() takes the buttons
// found below a node. Both add the names they reach to one set, which the test compares with a
// list of expected names at the end.
class InterfaceWalk {
public:
    explicit InterfaceWalk(MenuTestWorld& w) : w_(w) {}

    MainUI* ui() const {
        Node* scene = w_.tree.get_current_scene();
        // Null when there is no scene or it has no main_ui. The other methods use the result
        // unchecked, so the test asserts it once before walking.
        return scene ? dynamic_cast<MainUI*>(scene->get_node_or_null(NodePath("main_ui"))) : nullptr;
    }

    // What a press can change, as one text.
    String fingerprint() const {
        String out;
        // Instance ids of the visible nodes stand for what is on screen, so a new box of the same
        // kind still changes the text.
        collect_visible(w_.tree.get_current_scene(), out);
        GameSystem* gs = GameSystem::get();
        GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
        out += format("|queue %d", int64_t(logic ? logic->event_queue.size() : 0));
        out += "|event " + (gs && gs->current_event.is_valid() ? gs->current_event->get_path() : String());
        Player* player = Player::current();
        StateMachine* sm = player ? player->character_sm() : nullptr;
        out += "|state " + (sm && sm->get_current_state() ? sm->get_current_state()->get_name() : String());
        // Pausing may be the only effect of a press, so it counts as one.
        out += w_.tree.is_paused() ? "|paused" : "";
        return out;
    }

    // Back to a plain interface: no menus, boxes, bags, events or activity.
    void reset() {
        MenuManager* menus = MenuManager::get();
        // Everything is hidden first and the main menu shown afterwards; the other way round the
        // menu would be hidden again.
        menus->hide_all_nodes();
        menus->show_main_menu();
        // The loop runs over a copy of the child list, so it does not depend on how the list
        // changes while children are being freed.
        for (const char* parent : {"onetime_confirm_panel_parent", "loadout_parent", "custom_preview_parent"})
            if (Node* n = ui()->get_node_or_null(NodePath(String("%") + parent)))
                for (Node* child : std::vector<Node*>(n->get_children())) child->queue_free();
        for (const char* panel :
             {"job_choice_panel", "current_job_panel", "diary_panel", "change_skin_panel", "UiFood", "FoodCrafting"})
            if (auto* c = dynamic_cast<Control*>(ui()->find_child(panel, true))) c->hide();
        // The toggle is put back without its signal, since its handler would show or hide the
        // menus once more.
        if (auto* show = dynamic_cast<BaseButton*>(ui()->get_node_or_null(NodePath("%ShowMainMenuButton"))))
            show->set_pressed_no_signal(false);
        GameSystem* gs = GameSystem::get();
        gs->current_event = Ref<EventData>();
        gs->game_logic.get()->event_queue.clear();
        if (Player* player = Player::current()) player->character_sm()->change_state("idle");
        // Unpaused before stepping, so the frames that follow run normally and the queued nodes go
        // away before the next snapshot.
        w_.tree.set_paused(false);
        w_.step(3);
    }

    // Presses the button and says what the press did, or why nothing needed to happen.
    ::testing::AssertionResult press(BaseButton* button) {
        if (!button) return ::testing::AssertionFailure() << "no such button";
        // A button the player cannot use passes, but a disabled one has to say why in its tooltip,
        // even when it is hidden as well.
        if (!button->is_visible_in_tree() || button->is_disabled()) {
            if (button->is_disabled() && button->get_tooltip_text().empty())
                return ::testing::AssertionFailure() << button->get_path().str() << " is disabled without a tooltip";
            return ::testing::AssertionSuccess() << "hidden or disabled";
        }
        const String before = fingerprint();
        button->press();
        // Effects that arrive a few frames late still count, because the second snapshot is taken
        // after these steps.
        w_.step(3);
        if (fingerprint() == before)
            return ::testing::AssertionFailure() << button->get_path().str() << ": the press did nothing";
        return ::testing::AssertionSuccess();
    }

    // Every menu entry of the definitions, reached through the buttons of its ancestors.
    void walk_menus() {
        for (const Variant& document : ui()->menu_data_list) walk_definition(document.as_dict(), {});
    }

    // Every button under the node, each pressed from a plain interface.
    void walk_buttons(Node* root) {
        // The list is complete before the first press, so buttons that appear during the walk are
        // not added to it. The collected ones must outlive the walk, since their pointers are used
        // after every reset.
        std::vector<BaseButton*> buttons;
        collect_buttons(root, buttons);
        for (BaseButton* b : buttons) {
            SCOPED_TRACE(b->get_path().str());
            reset();
            EXPECT_TRUE(press(b));
            // Recorded whatever the result was, so the name of a hidden or disabled button is in
            // the set too.
            pressed.insert(b->get_name());
        }
    }

    // Names of the buttons reached so far; reset() leaves it alone.
    std::set<String> pressed;

private:
    static void collect_visible(Node* node, String& out) {
        if (!node) return;
        if (auto* c = dynamic_cast<CanvasItem*>(node)) {
            // A hidden node ends the descent, because its children are not seen either. Nodes that
            // draw nothing themselves are passed through to their children.
            if (!c->is_visible()) return;
            out += format("%d,", int64_t(node->get_instance_id()));
        }
        // A press may just switch the camera, which leaves the visible nodes the same, so the
        // current camera is part of the text.
        if (auto* cam = dynamic_cast<Camera2D*>(node); cam && cam->is_current()) out += "cam:" + cam->get_name();
        for (Node* child : node->get_children()) collect_visible(child, out);
    }
    static void collect_buttons(Node* node, std::vector<BaseButton*>& out) {
        if (auto* b = dynamic_cast<BaseButton*>(node)) out.push_back(b);
        for (Node* child : node->get_children()) collect_buttons(child, out);
    }

    BaseButton* button_of(const Dictionary& definition) const {
        // A definition named "menu_workout" belongs to the button "menu_workout_button". The
        // result is null when no such button exists.
        return dynamic_cast<BaseButton*>(ui()->find_menu_node(definition.get("node_name", "").to_string() + "_button"));
    }

    // A shown entry lies wholly on the screen, scrolled into its panel's view where the panel
    // scrolls, and a click on its middle lands on it.
    ::testing::AssertionResult in_reach(BaseButton* button) const {
        // Hidden entries pass here, and press() deals with them.
        if (!button->is_visible_in_tree()) return ::testing::AssertionSuccess();
        // Only the nearest scrolling ancestor is moved; the loop stops there.
        for (Node* up = button->get_parent(); up; up = up->get_parent())
            if (auto* scroll = dynamic_cast<ScrollContainer*>(up)) {
                scroll->ensure_control_visible(button);
                break;
            }
        // Scrolling moves the button, so its rectangle is read after the layout has been
        // refreshed.
        Control::flush_layout();
        const Rect2 rect = button->get_global_rect();
        const Rect2 screen(0, 0, Renderer::LOGICAL_WIDTH, Renderer::LOGICAL_HEIGHT);
        const Vector2 end = rect.end();
        if (rect.position.x < 0 || rect.position.y < 0 || end.x > screen.size.x || end.y > screen.size.y)
            return ::testing::AssertionFailure() << button->get_name() << " reaches past the screen: bottom "
                                                 << end.y << ", right " << end.x;
        Control* hit = w_.router.find_control_at(rect.center());
        // A hit on a child of the button, such as its label or icon, counts as a hit on the
        // button.
        if (hit != button && !button->is_ancestor_of(hit))
            return ::testing::AssertionFailure() << button->get_name() << " is covered by "
                                                 << (hit ? hit->get_path().str() : String("nothing"));
        return ::testing::AssertionSuccess();
    }

    // The ancestors are passed by value, so each branch extends its own copy and siblings do not
    // see each other's path.
    void walk_definition(const Dictionary& definition, std::vector<Dictionary> ancestors) {
        if (BaseButton* own = button_of(definition)) {
            SCOPED_TRACE(own->get_name());
            reset();
            // Pressed from the outermost menu inwards, since each press opens the panel that holds
            // the next button.
            for (const Dictionary& a : ancestors)
                if (BaseButton* up = button_of(a)) up->press();
            w_.step(3);
            EXPECT_TRUE(in_reach(own));
            EXPECT_TRUE(press(own));
            pressed.insert(own->get_name());
        }
        // Added even when the definition has no button of its own, so its entries are still
        // walked.
        ancestors.push_back(definition);
        const Variant submenu = definition.get("submenu", Array());
        if (submenu.is_array())
            for (const Variant& entry : submenu.as_array())
                if (entry.is_dict()) walk_definition(entry.as_dict(), ancestors);
    }

    MenuTestWorld& w_;
};

struct World {
    const char* scene;
    const char* slot;
};

TEST(InterfaceWalk, EveryButtonOfTheMainInterfaceOpensQueuesOrIsDisabled) {
    ShippedContent content;
    // Each world gets its own MenuTestWorld inside the loop, so nothing pressed in the first
    // carries over to the second.
    for (const World& world : {World{MainWorldRoot::SCENE, "1"}, World{TutorialWorldRoot::SCENE, "tutorial"}}) {
        SCOPED_TRACE(world.scene);
        MenuTestWorld w;
        w.saving()->set_slot(world.slot);
        w.tree.change_scene_to_file(world.scene);
        w.step(30);
        // The new-game steps are finished before the walk, so that they do not stand in the way of
        // the presses.
        w.finish_new_game();
        w.step(2);
        InterfaceWalk walk(w);
        MainUI* ui = walk.ui();
        ASSERT_NE(ui, nullptr);
        MenuManager* menus = MenuManager::get();
        for (const WeakRef<Node>* field :
             {&menus->warning_panel, &menus->confirm_panel, &menus->confirm_panel2, &menus->confirm_panel3})
            EXPECT_NE(field->get(), nullptr) << "the global panels are placed";
        EXPECT_NE(menus->job_choice_panel.get(), nullptr);

        walk.walk_menus();
        walk.walk_buttons(ui->get_node_or_null(NodePath("CanvasLayer/HUD")));
        walk.walk_buttons(ui->get_node_or_null(NodePath("CanvasLayer/BottomRightMenu")));
        walk.walk_buttons(ui->get_node_or_null(NodePath("%ShowMainMenuButton")));
        // A walk that found no buttons would pass without a single failure; these names prove that
        // it got to menu entries, HUD buttons and nested entries.
        for (const char* reached : {"menu_job_board_button", "menu_current_job_button", "menu_workout_button",
                                    "CurrentJobButton", "craft_button", "cook_button", "eat_food_button", "WorkoutButton",
                                    "replacement01_button"})
            EXPECT_TRUE(walk.pressed.count(reached)) << reached;
    }
}

}  // namespace
