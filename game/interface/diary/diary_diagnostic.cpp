// A diagnostic scene: the diary panel over a diary of five notes of all three kinds
// ("res://diagnostics/diary"), for screenshots of a spread.
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "game/characters/diary_manager.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/interface/diary/diary_panel.h"

namespace {

Node* make_diary_diagnostic() {
    auto* root = new Control();
    root->set_name("DiaryDiagnostic");
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    diagnostic_stage::add_backdrop(root);
    auto* diary = static_cast<DiaryManager*>(SceneRegistry::instantiate(DiaryManager::SCENE));
    diary->keep_note("resource/dialog_data/dialog3", "");
    diary->keep_note("", "resource/world/glyph/bicycle", "DIARY_TITLE");
    diary->keep_note("", "", "周末一起去公园吧！[b]不要加粗[/b]", "小林");
    diary->keep_note("resource/dialog_data/dialog7", "");
    diary->keep_note("resource/dialog_data/dialog1", "");
    root->add_child(diary);
    auto* panel = static_cast<DiaryPanel*>(SceneRegistry::instantiate(DiaryPanel::SCENE));
    panel->show();
    root->add_child(panel);
    return root;
}

}  // namespace

REGISTER_SCENE("res://diagnostics/diary", false, make_diary_diagnostic);
