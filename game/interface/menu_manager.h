// The interface's panel registry: panels of the current world place themselves here, and it
// opens the one-time message boxes (confirm and reward). A global singleton.
#pragma once

#include "engine/scene/node.h"

class MenuManager : public Node {
    OBJ_CLASS(MenuManager, Node)

public:
    static constexpr const char* CONFIRM_PANEL_SCENE = "scene/ui/common/confirm_panel2";
    static constexpr const char* REWARD_PANEL_SCENE = "scene/ui/common/reward_confirm_panel";

    MenuManager();
    ~MenuManager() override;
    static MenuManager* get();

    WeakRef<Node> onetime_confirm_panel_parent;
    WeakRef<Node> change_skin_panel;
    WeakRef<Node> make_new_friends_panel;
    WeakRef<Node> job_choice_panel;

    // A new box under onetime_confirm_panel_parent; confirming calls confirm_action on the target.
    void show_onetime_confirm_panel(const String& confirm_text, Object* target_object,
                                    const String& confirm_action, const String& deny_action,
                                    const Dictionary& custom_data = Dictionary());
    // The same with the reward box; custom_data is reward panel data.
    void show_onetime_reward_confirm_panel(const String& confirm_text, Object* target_object,
                                           const String& confirm_action, const String& deny_action,
                                           const Dictionary& custom_data = Dictionary());
    void update_job_ui();

    static void bind_members(ClassBinder& b);

private:
    void open_box(const char* scene, bool reward, const String& text, Object* target,
                  const String& confirm, const String& deny, const Dictionary& data);
};
