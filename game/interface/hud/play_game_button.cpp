/*
 * Opens the battle minigame over the interface and ends the activity when the minigame reports
 * that it closed. The closing signal is connected before the node is added to the tree.
 */
#include "game/interface/hud/play_game_button.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

void PlayGameButton::_ready() {
    FurnitureActivityButton::_ready();
    if (MenuManager* menu = MenuManager::get()) menu->play_game_button = this;
}

void PlayGameButton::_open_battle_game() {
    // The registry is asked once per button and the answer kept, so after a failed check later
    // calls only log the error.
    if (!scene_checked_) {
        scene_checked_ = true;
        scene_found_ = SceneRegistry::exists(BATTLE_GAME_SCENE);
    }
    if (!scene_found_) {
        Logger::error("无法加载对战游戏场景");
        return;
    }
    Node* game = SceneRegistry::instantiate(BATTLE_GAME_SCENE);
    if (!game) {
        Logger::error("无法加载对战游戏场景");
        return;
    }
    game->connect("game_closed", Callable(this, "on_game_closed"));
    SceneTree* tree = get_tree();
    Node* root = tree ? tree->get_root() : nullptr;
    Node* layer = root ? root->get_node_or_null(NodePath(CANVAS_LAYER_PATH)) : nullptr;
    // Without the interface's layer the minigame goes directly under the tree's root.
    if (!layer) {
        if (root) root->add_child(game);
        return;
    }
    layer->add_child(game);
    // The new child starts out last: with 6 children, moving it to index 3 leaves two above it.
    // The lower bound of 0 covers a layer with fewer than three.
    layer->move_child(game, std::max(0, layer->get_child_count() - 3));
}

void PlayGameButton::on_game_closed() {
    GameSystem* gs = GameSystem::get();
    Player* player = Player::current();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    // The state check keeps a late close from clearing the events of another activity.
    if (player && logic && player->is_player_in_given_state(Array{"play_game"})) logic->clear_events();
}

void PlayGameButton::bind_members(ClassBinder& b) {
    b.property("play_game_event", &PlayGameButton::play_game_event);
    b.method("checkdo_playgame", &PlayGameButton::checkdo_playgame);
    b.method("_open_battle_game", &PlayGameButton::_open_battle_game);
    b.method("on_game_closed", &PlayGameButton::on_game_closed);
}

REGISTER_CLASS(PlayGameButton);
