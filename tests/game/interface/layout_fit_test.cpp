// Every panel the main interface opens, and the panels those open in turn, fits the 1280x720
// screen in every shipped language: no shown control reaches past the screen or runs under the
// edge or the scroll bar of a list that does not scroll sideways, and no label's or button's
// text runs out of a box that neither wraps nor shortens it (nor, wrapped, out of its height).
// Panels that open by themselves (a company's pages, settlement cards, gifts) are opened as the
// game opens them. The languages are a list; a language added to the translations is added here.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "engine/render/renderer.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/button.h"
#include "engine/ui/container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/text_layout.h"
#include "game/activities/battle/battle_field.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_game.h"
#include "game/activities/battle/battle_player.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/company/settlement_list.h"
#include "game/characters/player.h"
#include "game/houses/placement_ui.h"
#include "game/characters/player_state_machine.h"
#include "game/interface/game_theme.h"
#include "game/interface/main_ui/main_ui.h"
#include "game/interface/menu_manager.h"
#include "game/interface/time_event_result.h"
#include "game/onboarding/instructions.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/utils/file_utils.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

const std::vector<const char*>& shipped_locales() {
    static const std::vector<const char*> locales{"zh", "en", "de", "fr", "ja", "ko"};
    return locales;
}

const String INTERNET_COMPANY = "resource/start_company/company_data/company1";

// The nearest ancestor below the control's layer that cuts what lies outside it, or null.
Control* clipping_ancestor(const Control* c) {
    for (Node* up = c->get_parent(); up; up = up->get_parent()) {
        if (auto* scroll = dynamic_cast<ScrollContainer*>(up)) return scroll;
        if (auto* pc = dynamic_cast<Control*>(up); pc && pc->is_clipping_contents()) return pc;
        if (dynamic_cast<CanvasLayer*>(up)) return nullptr;
    }
    return nullptr;
}

String rect_text(const Rect2& r) {
    return format("(%d,%d)-(%d,%d)", int64_t(r.position.x), int64_t(r.position.y), int64_t(r.end().x),
                  int64_t(r.end().y));
}

// A list that is not meant to scroll sideways shows its content between its left edge and its
// right edge or scroll bar: what reaches past them is cut. Empty when the control is not so cut.
String cut_by_list(const Control* c, const Rect2& r) {
    for (Node* up = c->get_parent(); up; up = up->get_parent()) {
        if (dynamic_cast<CanvasLayer*>(up)) return "";
        auto* scroll = dynamic_cast<ScrollContainer*>(up);
        if (!scroll || !scroll->is_visible_in_tree()) continue;
        // A list that scrolls sideways by design (a marquee, a bar always shown) is left alone.
        const ScrollContainer::ScrollMode h = scroll->get_horizontal_scroll_mode();
        if (h != ScrollContainer::SCROLL_MODE_DISABLED && h != ScrollContainer::SCROLL_MODE_AUTO) continue;
        Rect2 view = scroll->get_global_rect();
        if (scroll->is_v_bar_visible()) {
            const VScrollBar* bar = scroll->get_v_scroll_bar();
            view.size.x -= bar ? bar->get_size().x : 0;
        }
        auto outside = [&view](const Rect2& a) { return a.position.x < view.position.x - 1 || a.end().x > view.end().x + 1; };
        // Only the outermost control that runs out is named, not everything inside it.
        auto* parent = dynamic_cast<Control*>(c->get_parent());
        if (outside(r) && !(parent && parent != scroll && outside(parent->get_global_rect())))
            return String(" runs past the side of ") + scroll->get_path().str() + " " + rect_text(view);
        return "";
    }
    return "";
}

// The size a control's anchors and offsets give it before it grows to its minimum.
Vector2 given_box(const Control* c) {
    const Vector2 parent = c->get_parent_area().size;
    return {(c->get_anchor(SIDE_RIGHT) - c->get_anchor(SIDE_LEFT)) * parent.x + c->get_offset(SIDE_RIGHT) -
                c->get_offset(SIDE_LEFT),
            (c->get_anchor(SIDE_BOTTOM) - c->get_anchor(SIDE_TOP)) * parent.y + c->get_offset(SIDE_BOTTOM) -
                c->get_offset(SIDE_TOP)};
}

// The faults of the shown interface controls under node, one line each.
void check_fit(Node* node, std::set<String>& faults) {
    if (auto* item = dynamic_cast<CanvasItem*>(node); item && !item->is_visible()) return;
    if (auto* layer = dynamic_cast<CanvasLayer*>(node); layer && !layer->is_visible()) return;
    // The world's own layers (the sky) are drawn with the camera, not as interface.
    if (auto* layer = dynamic_cast<CanvasLayer*>(node); layer && layer->is_following_viewport()) return;
    // The task strip slid aside parks its text card past the edge on purpose, and so does the
    // placement panel while a piece is being placed.
    if (auto* strip = dynamic_cast<Instructions*>(node); strip && !strip->is_expanded()) return;
    if (auto* placement = dynamic_cast<PlacementUI*>(node); placement && placement->is_ui_hidden) return;
    if (auto* c = dynamic_cast<Control*>(node); c && c->get_canvas_layer_node()) {
        const Rect2 r = c->get_global_rect();
        const Rect2 on_screen = c->get_screen_rect();  // with the scale of a panel minimised into a corner
        const Rect2 screen(0, 0, Renderer::LOGICAL_WIDTH, Renderer::LOGICAL_HEIGHT);
        const bool shows = r.size.x > 1 && r.size.y > 1 && c->get_modulate().a > 0.01;
        if (shows && !clipping_ancestor(c) &&
            (on_screen.position.x < -1 || on_screen.position.y < -1 || on_screen.end().x > screen.size.x + 1 ||
             on_screen.end().y > screen.size.y + 1))
            faults.insert(c->get_path().str() + " reaches past the screen: " + rect_text(on_screen));
        if (shows) {
            if (const String cut = cut_by_list(c, r); !cut.empty())
                faults.insert(c->get_path().str() + " " + rect_text(r) + cut);
        }
        // A text's box is the rect its anchors and offsets give (a control grows past it to fit
        // its text); a box of no width is sized by its text.
        const Vector2 box = given_box(c);
        if (auto* label = dynamic_cast<Label*>(c); label && shows && !label->get_text().empty()) {
            const Vector2 need = label->get_combined_minimum_size();
            if (label->get_autowrap_mode() == Label::AUTOWRAP_OFF &&
                label->get_text_overrun_behavior() == Label::OVERRUN_NO_TRIMMING && box.x > 1 && need.x > box.x + 2)
                faults.insert(label->get_path().str() + " \"" + tr(label->get_text()) + "\" needs " +
                              format("%d px, has %d", int64_t(need.x), int64_t(box.x)));
            if (label->get_autowrap_mode() != Label::AUTOWRAP_OFF && box.y > 1 && need.y > box.y + 2)
                faults.insert(label->get_path().str() + " \"" + tr(label->get_text()) + "\" wraps to " +
                              format("%d px, has %d", int64_t(need.y), int64_t(box.y)));
            // A caption of a few words stacked a word a line stands in a column too narrow.
            const size_t lines = label->get_lines().size();
            if (label->get_autowrap_mode() != Label::AUTOWRAP_OFF && lines > 3 && tr(label->get_text()).size() <= 40)
                faults.insert(label->get_path().str() + " \"" + tr(label->get_text()) + "\" wraps to " +
                              format("%d lines", int64_t(lines)));
        }
        // A container anchored to fill a plain control grows past that control's edge when what it
        // holds needs more room: the texts at its foot (a gift's amount) run out of their card.
        const bool fills_parent = c->get_anchor(SIDE_RIGHT) - c->get_anchor(SIDE_LEFT) >= 1 &&
                                  c->get_anchor(SIDE_BOTTOM) - c->get_anchor(SIDE_TOP) >= 1;
        if (auto* box_c = dynamic_cast<Container*>(c); box_c && shows && fills_parent &&
                                                        !dynamic_cast<ScrollContainer*>(c) &&
                                                        dynamic_cast<Control*>(c->get_parent()) &&
                                                        !dynamic_cast<Container*>(c->get_parent())) {
            const Vector2 need = box_c->get_combined_minimum_size();
            if ((box.x > 1 && need.x > box.x + 2) || (box.y > 1 && need.y > box.y + 2))
                faults.insert(box_c->get_path().str() + format(" needs %dx%d px, its place gives %dx%d",
                                                               int64_t(need.x), int64_t(need.y), int64_t(box.x),
                                                               int64_t(box.y)));
        }
        if (auto* button = dynamic_cast<Button*>(c); button && shows && !button->get_text().empty() &&
                                                     !button->is_clipping_text()) {
            const Vector2 need = button->get_combined_minimum_size();
            if (box.x > 1 && need.x > box.x + 2)
                faults.insert(button->get_path().str() + " \"" + tr(button->get_text()) + "\" needs " +
                              format("%d px, has %d", int64_t(need.x), int64_t(box.x)));
        }
    }
    for (Node* child : node->get_children()) check_fit(child, faults);
}

// The shown, enabled buttons under node.
void collect_buttons(Node* node, std::vector<BaseButton*>& out) {
    if (auto* item = dynamic_cast<CanvasItem*>(node); item && !item->is_visible()) return;
    if (auto* layer = dynamic_cast<CanvasLayer*>(node); layer && !layer->is_visible()) return;
    if (auto* b = dynamic_cast<BaseButton*>(node); b && b->is_visible_in_tree() && !b->is_disabled()) out.push_back(b);
    for (Node* child : node->get_children()) collect_buttons(child, out);
}

// Opens panels of a world in one language and gathers what does not fit.
struct Sweep {
    MenuTestWorld& w;
    std::set<String> faults;
    std::set<String> pressed_kinds;

    Node* root() const { return w.tree.get_root(); }
    Node* ui() const {
        Node* scene = w.tree.get_current_scene();
        return scene ? scene->get_node_or_null(NodePath("main_ui")) : nullptr;
    }
    // The main interface with nothing open, the player idle and no event on its way.
    void reset() {
        MenuManager* menus = MenuManager::get();
        menus->hide_all_nodes();
        menus->show_main_menu();
        GameSystem* gs = GameSystem::get();
        gs->game_logic.get()->event_queue.clear();
        if (Player* player = Player::current()) player->character_sm()->change_state("idle");
        w.tree.set_paused(false);
        w.step(3);
    }
    // Lets the panels' opening slides finish (0.7 s in large steps).
    void settle() {
        for (int i = 0; i < 7; ++i) w.tree.step(0.1);
    }
    // Presses the button at the path; false when it is gone, hidden or disabled.
    bool press(const String& path) {
        auto* b = dynamic_cast<BaseButton*>(root()->get_node_or_null(NodePath(path)));
        if (!b || !b->is_visible_in_tree() || b->is_disabled()) return false;
        b->press();
        settle();
        return true;
    }
    // A button's path with the numbers that tell instances of one panel apart taken off
    // ("confirm_panel_3" and "LoadoutUI12" are the same panels made anew); placed pieces keep
    // theirs, each has a ring of its own.
    static String kind_of(const String& path) {
        String out;
        size_t from = 0;
        while (from < path.size()) {
            size_t to = path.find('/', from);
            if (to == String::npos) to = path.size();
            String part = path.substr(from, to - from);
            if (part.rfind("GenericEntity", 0) != 0)
                while (!part.empty() && std::isdigit(static_cast<unsigned char>(part.back()))) part.pop_back();
            out += part + "/";
            from = to + 1;
        }
        return out;
    }
    // The paths of the buttons shown now that were not shown before and whose kind was not
    // pressed yet: the numbered cards of a list open like panels, so one of them is pressed.
    std::vector<String> new_buttons(const std::set<String>& before) {
        std::vector<BaseButton*> shown;
        collect_buttons(root(), shown);
        std::vector<String> out;
        for (BaseButton* b : shown) {
            const String path = b->get_path().str();
            if (before.count(path)) continue;
            if (!pressed_kinds.insert(kind_of(path)).second) continue;
            out.push_back(path);
        }
        return out;
    }
    std::set<String> shown_buttons() const {
        std::vector<BaseButton*> shown;
        collect_buttons(root(), shown);
        std::set<String> paths;
        for (BaseButton* b : shown) paths.insert(b->get_path().str());
        return paths;
    }
    // Checks the screen open() leaves, then presses each button it newly shows (after opening
    // anew) and goes on the same way, depth presses deep.
    void explore(const std::function<bool()>& open, const std::set<String>& before, int depth) {
        reset();
        if (!open()) return;
        check_fit(root(), faults);
        if (depth == 0) return;
        const std::vector<String> presses = new_buttons(before);
        std::set<String> known = before;
        for (const String& p : shown_buttons()) known.insert(p);
        for (const String& path : presses) {
            explore([&open, this, path] { return open() && ui() && press(path) && ui(); }, known, depth - 1);
            // A press that left the world (a trip, a job) is not a panel: back to the world.
            if (!ui()) w.open_world(30);
        }
    }
};

}  // namespace

TEST(LayoutFit, EveryPanelOfTheMainInterfaceAndThePanelsItOpensFitTheScreenInEveryLanguage) {
    for (const char* locale : shipped_locales()) {
        SCOPED_TRACE(locale);
        ShippedContent content;
        MenuTestWorld w;
        // The shipped texts stay with this test: later tests read keys as they are.
        struct Texts {
            ~Texts() { TranslationServer::get()->clear(); }
        } texts;
        TranslationServer::get()->load_dir(Paths::content_path("translations"));
        GameTheme::install();
        TranslationServer::get()->set_locale(locale);
        w.saving()->set_slot("1");
        w.open_world(30);
        ASSERT_NE(w.tree.get_current_scene()->get_node_or_null(NodePath("main_ui")), nullptr);
        Sweep sweep{w, {}, {}};
        sweep.reset();
        const std::set<String> idle;  // every button of the idle interface is pressed
        sweep.explore([] { return true; }, idle, 2);

        // Every tab of the placement panel, as its arrows step through them.
        auto* placement = dynamic_cast<PlacementUI*>(
            w.tree.get_current_scene()->get_node_or_null(NodePath("main_ui/CanvasLayer/furniture_panel")));
        ASSERT_NE(placement, nullptr);
        auto* next_tab = dynamic_cast<BaseButton*>(placement->get_node_or_null(NodePath("Column/Header/RightButton")));
        ASSERT_NE(next_tab, nullptr);
        sweep.reset();
        const String placement_button = sweep.ui()->get_path().str() + "/CanvasLayer/BottomRightMenu/HBoxContainer/replacement01_button";
        ASSERT_TRUE(sweep.press(placement_button));
        ASSERT_TRUE(placement->is_visible_in_tree());
        for (size_t t = 0; t < placement->tabs.size(); ++t) {
            check_fit(sweep.root(), sweep.faults);
            next_tab->press();
            w.step(2);
        }
        // The mode switch and its label stand clear of the ticker and the developer strip.
        {
            Node* ui = sweep.ui();
            std::vector<Control*> tops;
            for (const char* path : {"CanvasLayer/HUD/HUDPanel/TickerCard", "CanvasLayer/developer_strip"})
                if (auto* c = dynamic_cast<Control*>(ui->get_node_or_null(NodePath(path))); c && c->is_visible_in_tree())
                    tops.push_back(c);
            EXPECT_FALSE(tops.empty());
            for (const char* path : {"CanvasLayer/replacement_mode_change_button",
                                     "CanvasLayer/replacement_mode_change_button/PlaceModeLabel"}) {
                auto* c = dynamic_cast<Control*>(ui->get_node_or_null(NodePath(path)));
                ASSERT_NE(c, nullptr) << path;
                EXPECT_TRUE(c->is_visible_in_tree()) << path;
                for (Control* top : tops)
                    if (c->get_global_rect().intersects(top->get_global_rect()))
                        sweep.faults.insert(String(path) + " " + rect_text(c->get_global_rect()) + " lies under " +
                                            top->get_path().str() + " " + rect_text(top->get_global_rect()));
            }
        }
        w.step(30);
        // Decoration mode off again, with the copy of the button that stands in its place.
        ASSERT_TRUE(sweep.press(sweep.ui()->get_path().str() + "/CanvasLayer/" + MainUI::PLACEMENT_COPY));

        // The duel, as the console opens it over the interface: its controls on the screen and
        // both fighters inside the screen, whatever the world's camera shows.
        {
            sweep.reset();
            Node* layer = sweep.ui()->get_node_or_null(NodePath("CanvasLayer"));
            ASSERT_NE(layer, nullptr);
            auto* duel = dynamic_cast<BattleGame*>(SceneRegistry::instantiate(BattleGame::SCENE));
            ASSERT_NE(duel, nullptr);
            layer->add_child(duel);
            w.step(3);
            check_fit(sweep.root(), sweep.faults);
            BattleField* field = duel->get_field();
            ASSERT_NE(field, nullptr);
            const Rect2 screen(0, 0, Renderer::LOGICAL_WIDTH, Renderer::LOGICAL_HEIGHT);
            for (Node2D* fighter : {static_cast<Node2D*>(field->get_player()), static_cast<Node2D*>(field->get_enemy())}) {
                ASSERT_NE(fighter, nullptr);
                const Vector2 feet = fighter->get_global_transform_with_canvas().get_origin();
                const Vector2 head = fighter->get_global_transform_with_canvas().xform(Vector2(0, -104));
                for (Vector2 p : {feet, head})
                    if (!screen.has_point(p))
                        sweep.faults.insert(fighter->get_path().str() + format(" stands off the screen at (%d,%d)",
                                                                                int64_t(p.x), int64_t(p.y)));
            }
            duel->queue_free();
            w.step();
        }

        // A company with its pages, as the company house opens it.
        auto* company = object_cast<MyCompanyPanel>(MenuManager::get()->my_company_panel.get());
        ASSERT_NE(company, nullptr);
        company->register_ui(INTERNET_COMPANY, "HOUSE1");
        sweep.reset();
        const std::set<String> before_company = sweep.shown_buttons();
        sweep.explore(
            [&] {
                MenuManager::get()->toggle_node_with_animation(company, true);
                sweep.settle();
                return true;
            },
            before_company, 2);

        // A settlement card, as a cycle's end shows it.
        if (SettlementList* list = company->settlement_list()) {
            sweep.reset();
            MenuManager::get()->toggle_node_with_animation(company, true);
            Array records{Dictionary{{"id", "L1"}, {"title", "INTERNET"}, {"summary", "10"}, {"profit", 12345},
                                     {"raw_material_cost", 300}, {"salary_cost", 2000}, {"mistake_cost", 10}}};
            list->open_panel(Dictionary{{"settlements", records}, {"clear_selection", true}});
            sweep.settle();
            check_fit(sweep.root(), sweep.faults);
            list->hide();
        }

        // A gift panel offering every item of each shipped gift.
        for (int n = 1; n <= 5; ++n) {
            const Variant record = FileUtils::read_json(format("resource/time_event/time_event%d.json", n));
            Array offers;
            for (const auto& [group_key, group] : record.as_dict().get("event_result", Dictionary()).as_dict())
                for (const auto& [name, amount] : group.as_dict())
                    if (name.to_string() != "total_amount" && name.to_string() != "pick_amount" &&
                        name.to_string() != "nothing")
                        offers.push_back(Dictionary{{name, amount}});
            if (offers.empty()) continue;
            sweep.reset();
            auto* gift = dynamic_cast<TimeEventResult*>(SceneRegistry::instantiate(TimeEventResult::SCENE));
            ASSERT_NE(gift, nullptr);
            MenuManager::get()->box_parent()->add_child(gift);
            gift->register_ui(offers, 1, record.as_dict().get("event_message", "").to_string());
            sweep.settle();
            check_fit(sweep.root(), sweep.faults);
            gift->queue_free();
            w.step();
        }
        for (const String& f : sweep.faults) ADD_FAILURE() << f;
        TranslationServer::get()->set_locale("zh");
    }
}
