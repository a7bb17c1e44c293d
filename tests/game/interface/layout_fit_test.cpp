// Every panel the main interface opens fits the 1280x720 screen in every shipped language: no
// shown control reaches past the screen, and no label's text runs out of a box that neither wraps
// nor shortens it (nor, wrapped, out of its height). The languages are a list; a language added
// to the translations is added here.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/renderer.h"
#include "engine/scene/canvas_layer.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/text_layout.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/onboarding/instructions.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

const std::vector<const char*>& shipped_locales() {
    static const std::vector<const char*> locales{"zh", "en", "de", "fr", "ja", "ko"};
    return locales;
}

// Whether something between the control and its layer clips it: what lies outside is not seen.
bool clipped_by_ancestor(const Control* c) {
    for (Node* up = c->get_parent(); up; up = up->get_parent()) {
        if (dynamic_cast<ScrollContainer*>(up)) return true;
        if (auto* pc = dynamic_cast<Control*>(up); pc && pc->is_clipping_contents()) return true;
        if (dynamic_cast<CanvasLayer*>(up)) return false;
    }
    return false;
}

// The faults of the shown interface controls under node, one line each.
void check_fit(Node* node, std::set<String>& faults) {
    if (auto* item = dynamic_cast<CanvasItem*>(node); item && !item->is_visible()) return;
    if (auto* layer = dynamic_cast<CanvasLayer*>(node); layer && !layer->is_visible()) return;
    // The task strip slid aside parks its text card past the edge on purpose.
    if (auto* strip = dynamic_cast<Instructions*>(node); strip && !strip->is_expanded()) return;
    if (auto* c = dynamic_cast<Control*>(node); c && c->get_canvas_layer_node() && !clipped_by_ancestor(c)) {
        const Rect2 r = c->get_global_rect();
        const Rect2 screen(0, 0, Renderer::LOGICAL_WIDTH, Renderer::LOGICAL_HEIGHT);
        const bool shows = r.size.x > 1 && r.size.y > 1 && c->get_modulate().a > 0.01;
        if (shows && (r.position.x < -1 || r.position.y < -1 || r.end().x > screen.size.x + 1 ||
                      r.end().y > screen.size.y + 1))
            faults.insert(c->get_path().str() + " reaches past the screen: " + format("(%d,%d)-(%d,%d)",
                int64_t(r.position.x), int64_t(r.position.y), int64_t(r.end().x), int64_t(r.end().y)));
        if (auto* label = dynamic_cast<Label*>(c); label && shows && !label->get_text().empty()) {
            const Vector2 need = label->get_minimum_size();
            if (label->get_autowrap_mode() == Label::AUTOWRAP_OFF &&
                label->get_text_overrun_behavior() == Label::OVERRUN_NO_TRIMMING && need.x > r.size.x + 2)
                faults.insert(label->get_path().str() + " \"" + tr(label->get_text()) + "\" needs " +
                              format("%d px, has %d", int64_t(need.x), int64_t(r.size.x)));
            if (label->get_autowrap_mode() != Label::AUTOWRAP_OFF && need.y > r.size.y + 2)
                faults.insert(label->get_path().str() + " \"" + tr(label->get_text()) + "\" wraps to " +
                              format("%d px, has %d", int64_t(need.y), int64_t(r.size.y)));
        }
    }
    for (Node* child : node->get_children()) check_fit(child, faults);
}

void collect_buttons(Node* node, std::vector<WeakRef<BaseButton>>& out) {
    if (auto* b = dynamic_cast<BaseButton*>(node); b && b->is_visible_in_tree() && !b->is_disabled())
        out.emplace_back(b);
    for (Node* child : node->get_children()) collect_buttons(child, out);
}

}  // namespace

TEST(LayoutFit, EveryPanelOfTheMainInterfaceFitsTheScreenInEveryLanguage) {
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
        Node* ui = w.tree.get_current_scene()->get_node_or_null(NodePath("main_ui"));
        ASSERT_NE(ui, nullptr);
        std::set<String> faults;
        auto reset = [&] {
            MenuManager* menus = MenuManager::get();
            menus->hide_all_nodes();
            menus->show_main_menu();
            GameSystem* gs = GameSystem::get();
            gs->game_logic.get()->event_queue.clear();
            if (Player* player = Player::current()) player->character_sm()->change_state("idle");
            w.tree.set_paused(false);
            w.step(3);
        };
        reset();
        check_fit(ui, faults);
        std::vector<WeakRef<BaseButton>> buttons;
        collect_buttons(ui, buttons);
        for (const WeakRef<BaseButton>& ref : buttons) {
            reset();
            BaseButton* b = ref.get();
            if (!b || !b->is_visible_in_tree() || b->is_disabled()) continue;
            b->press();
            w.step(40);  // past the panels' opening slides
            check_fit(w.tree.get_root(), faults);
        }
        for (const String& f : faults) ADD_FAILURE() << f;
        TranslationServer::get()->set_locale("zh");
    }
}
