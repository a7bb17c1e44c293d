// A long session of the real world keeps its textures flat: the clock runs, the HUD's panels open
// and close, and the renderer's live textures (cached texts, uploaded pictures) and the pictures
// alive in the game stop growing once the first round of panels has been seen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/ui/base_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/main_ui/main_ui.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

struct Counts {
    int64_t renderer = 0;  // textures the renderer holds
    int64_t pictures = 0;  // textures alive in the game
    int64_t bytes = 0;     // their pixels
    int64_t made = 0;      // textures made so far
};

void collect_buttons(Node* node, std::vector<WeakRef<BaseButton>>& out) {
    if (auto* b = dynamic_cast<BaseButton*>(node); b && b->is_visible_in_tree()) out.emplace_back(b);
    for (Node* child : node->get_children()) collect_buttons(child, out);
}

}  // namespace

TEST(WorldMemory, TexturesStayFlatOverALongSessionWithPanelsOpeningAndClosing) {
    // A window renderer (SDL's dummy driver draws it in memory) uploads textures as play does.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ShippedContent content;
    MenuTestWorld w;
    // The shipped texts stay with this test: later tests read keys as they are.
    struct Texts {
        ~Texts() { TranslationServer::get()->clear(); }
    } texts;
    TranslationServer::get()->load_dir(Paths::content_path("translations"));
    GameTheme::install();
    String error;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::create_window("memory", &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_FALSE(renderer->is_offscreen());
    Renderer::set_active(renderer.get());
    struct Inactive {
        ~Inactive() { Renderer::set_active(nullptr); }
    } inactive;
    w.saving()->set_slot("1");
    w.open_world(30);
    GameSystem* gs = GameSystem::get();
    ASSERT_TRUE(gs && gs->game_logic.get());
    Node* ui = w.tree.get_current_scene()->get_node_or_null(NodePath("main_ui"));
    ASSERT_NE(ui, nullptr);
    std::vector<WeakRef<BaseButton>> hud;
    collect_buttons(ui, hud);
    ASSERT_FALSE(hud.empty());

    auto frame = [&] {
        w.tree.step(1.0 / 60.0);
        CanvasRenderer::draw_frame(w.tree.get_root(), *renderer);
    };
    // One round: each HUD button pressed, shown for a moment, then every panel closed; the clock
    // runs fast meanwhile so the day turns.
    auto round = [&] {
        w.tree.set_time_scale(8.0);
        for (const WeakRef<BaseButton>& ref : hud) {
            BaseButton* b = ref.get();
            if (!b || !b->is_visible_in_tree() || b->is_disabled()) continue;
            b->press();
            for (int i = 0; i < 6; ++i) frame();
            if (MenuManager* menus = MenuManager::get()) {
                menus->hide_all_nodes();
                menus->show_main_menu();
            }
            frame();
        }
        for (int i = 0; i < 300; ++i) frame();
        w.tree.set_time_scale(1.0);
    };
    auto counts = [&] {
        return Counts{renderer->live_texture_count(), Texture::live_count(), Texture::live_bytes(),
                      Texture::created_count()};
    };

    round();
    round();
    const Counts warm = counts();
    Counts last = warm;
    for (int r = 0; r < 3; ++r) {
        round();
        last = counts();
        std::printf("[WorldMemory] round %d: renderer textures %lld, pictures %lld (%lld KB), made %lld\n", r + 1,
                    static_cast<long long>(last.renderer), static_cast<long long>(last.pictures),
                    static_cast<long long>(last.bytes / 1024), static_cast<long long>(last.made));
    }
    EXPECT_LE(last.renderer, warm.renderer + warm.renderer / 10)
        << "renderer textures grow: " << warm.renderer << " -> " << last.renderer;
    EXPECT_LE(last.pictures, warm.pictures + warm.pictures / 10)
        << "pictures grow: " << warm.pictures << " -> " << last.pictures;
    EXPECT_LE(last.bytes, warm.bytes + warm.bytes / 10) << "picture memory grows: " << warm.bytes / 1024 << " KB -> "
                                                        << last.bytes / 1024 << " KB";
    // Once every panel has been seen, a round makes few pictures: nothing keyed by what changes.
    EXPECT_LE(last.made - warm.made, 3 * 20) << "textures made over three rounds";
}
