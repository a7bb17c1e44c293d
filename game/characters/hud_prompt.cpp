/*
 * Builds a label and its animation in the constructor, so an instance needs only update_ui to show
 * its text; the end of the animation then frees the node.
 */
#include "game/characters/hud_prompt.h"

#include "engine/scene/animation_player.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/rich_text_label.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"

REGISTER_CLASS(HudPrompt);
REGISTER_SCENE(Player::HUD_PROMPT_SCENE, false, [] { return static_cast<Node*>(new HudPrompt()); });

HudPrompt::HudPrompt() {
    set_name("HudPrompt");
    // Both this control and the label ignore the mouse, so a prompt floating over the scene does
    // not take clicks meant for what lies under it.
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* text = create_child<RichTextLabel>("RichTextLabel");
    text->set_bbcode_enabled(true);
    text->set_fit_content(true);
    text->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    text->set_mouse_filter(MOUSE_FILTER_IGNORE);
    text->set_size({160, 30});
    text->set_position({-20, -15});

    // Rises 40 px and fades out over the last half.
    Ref<Animation> show(new Animation());
    show->set_length(DURATION);
    // Track paths start at the child's name, so renaming the label means changing both tracks and
    // label().
    int rise = show->add_track(Animation::TYPE_VALUE, NodePath("RichTextLabel:position"));
    show->track_insert_key(rise, 0.0, Vector2(-20, -15));
    show->track_insert_key(rise, DURATION, Vector2(-20, -55));
    int fade = show->add_track(Animation::TYPE_VALUE, NodePath("RichTextLabel:modulate"));
    show->track_insert_key(fade, 0.0, Color(1, 1, 1, 1));
    // The second key at full opacity holds the text solid for the first 0.8 s of 1.6; without it
    // the fade would start at once.
    show->track_insert_key(fade, DURATION * 0.5, Color(1, 1, 1, 1));
    show->track_insert_key(fade, DURATION, Color(1, 1, 1, 0));
    auto* player = create_child<AnimationPlayer>("AnimationPlayer");
    player->add_animation(ANIMATION, show);
    player->connect("animation_finished", Callable(this, "_on_animation_finished"));
}

RichTextLabel* HudPrompt::label() const { return get_node_as<RichTextLabel>("RichTextLabel"); }

void HudPrompt::update_ui(const String& text) {
    // The text is set before the animation starts, so the first frame already shows it.
    if (RichTextLabel* l = label()) l->set_text(text);
    if (auto* player = get_node_as<AnimationPlayer>("AnimationPlayer")) player->play(ANIMATION);
}

void HudPrompt::_on_animation_finished(const String& name) {
    // The name check keeps the end of another animation from freeing the prompt.
    if (name == ANIMATION) queue_free();
}

void HudPrompt::bind_members(ClassBinder& b) {
    b.method("update_ui", &HudPrompt::update_ui);
    b.method("_on_animation_finished", &HudPrompt::_on_animation_finished);
}
