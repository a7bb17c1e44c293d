// A diagnostic scene: a figure asking itself a question in a speech bubble with two answers
// ("res://diagnostics/dialogue"), for screenshots of the dialogue look.
#include "engine/runtime/dialogue_runtime.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/interface/game_theme.h"

namespace {

// Plays its dialogue from a task started in _ready, on a stage that the factory below has already
// filled.
class DialogueDiagnostic : public Node2D {
    OBJ_CLASS(DialogueDiagnostic, Node2D)

public:
    void _ready() override { start_task(this, play()); }

private:
    Task play() {
        co_await next_frame();
        DialogueRuntime* r = DialogueRuntime::load_default_layout(get_tree());
        r->bubble_variation = GameTheme::BUBBLE;
        r->name_variation = GameTheme::ACCENT_TEXT;
        r->choice_variation = GameTheme::ACCENT_BUTTON;
        // The character is built in memory, not loaded. Its name, the name it is bound under and
        // the prefix of the timeline line must be the same text, because the line names its
        // speaker that way.
        Ref<DialogueCharacter> me = Ref<DialogueCharacter>::make();
        me->character_name = "dialog_character1";
        r->bind_character("dialog_character1", get_node("Figure"), me);
        // Neither answer has lines indented below it, so the choice leads to nothing further.
        r->start(DialogueTimeline::from_lines({
            "dialog_character1: 一周有几天？ How many days are in a week?",
            "- 七天 Seven",
            "- 五天 Five",
        }));
    }
};

Node* make_dialogue_diagnostic() {
    auto* root = new DialogueDiagnostic();
    root->set_name("DialogueDiagnostic");
    // play() later looks up the speaker by the path "Figure", which must exist below this root by
    // then.
    diagnostic_stage::add_backdrop(root);
    diagnostic_stage::add_figure(root);
    return root;
}

}  // namespace

REGISTER_CLASS(DialogueDiagnostic);
REGISTER_SCENE("res://diagnostics/dialogue", false, make_dialogue_diagnostic);
