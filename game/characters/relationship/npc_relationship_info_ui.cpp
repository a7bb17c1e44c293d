/*
 * Shows one NPC's record and progress as a card, and reports when the card is chosen. register_ui
 * stores the path and record, then fills the fixed parts from the record and the changing parts
 * from the player's NPCProgress. Later progress changes need only update_progress_ui, which reads
 * the ledger again by the stored path. Choosing emits on_choose_npc, which the relationship panel
 * listens to. make_card builds the node tree whose names the update methods look up.
 */
#include "game/characters/relationship/npc_relationship_info_ui.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/npc_data.h"
#include "game/characters/npc_progress.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/cached_record.h"

using widget_layout::part;
using widget_layout::unique;

// Created on the first call and kept until the program ends. Returning the same object to each
// card is what makes their choose buttons exclude one another; a group made per card would let
// several stay pressed.
const Ref<ButtonGroup>& NPCRelationshipInfoUI::npc_button_group() {
    static const Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    return group;
}

// The levels need no sorting, as one pass keeps the best candidate so far. With Stranger 0, Friend
// 30 and Close 60, a relationship of 45 gives Friend, since 60 is skipped and 30 beats 0.
String NPCRelationshipInfoUI::level_key(const Dictionary& levels, int64_t relationship) {
    if (levels.empty()) return String();
    String best = NO_LEVEL;
    int64_t best_value = 0;
    bool found = false;
    for (const auto& [key, value] : levels) {
        const int64_t v = value.to_int();
        if (v > relationship) continue;
        // The found flag lets the first qualifying level in whatever its value. Without it a level
        // at -10 would lose to the starting best_value of 0 and the result would stay NO_LEVEL.
        if (!found || v >= best_value) {
            best = key.to_string();
            best_value = v;
            found = true;
        }
    }
    return best;
}

// The path and record are set first because both updates read them. A path without a record leaves
// the fixed parts as they were, while the progress can still be shown.
void NPCRelationshipInfoUI::register_ui(const String& npc_path) {
    bind_npc = npc_path;
    npc_data = cached_record<NPCData>(npc_path);
    update_fixed_ui();
    update_progress_ui();
}

// An empty icon path leaves the avatar's present picture in place, so a card reused for another
// NPC would keep the earlier face.
void NPCRelationshipInfoUI::update_fixed_ui() {
    if (npc_data.is_null()) return;
    if (!npc_data->icon.empty())
        if (auto* avatar = unique<TextureRect>(this, "avatar")) avatar->set_texture(TextureCache::load(npc_data->icon));
    if (auto* name = unique<Label>(this, "name_label")) name->set_text(npc_data->npc_name);
    if (auto* desc = unique<Label>(this, "description_label")) desc->set_text(npc_data->description);
}

// Without a player or ledger the card stays exactly as it is, visibility included.
void NPCRelationshipInfoUI::update_progress_ui() {
    Player* player = Player::current();
    NPCProgress* ledger = player ? player->npc_progress() : nullptr;
    if (!ledger) return;
    const int64_t relationship = ledger->get_relationship(bind_npc);
    // A negative relationship stands for never met, while 0 counts as met and shows the card. This
    // is also how a hidden card appears after the first meeting, when the panel calls this method
    // again.
    set_visible(relationship >= 0);
    if (relationship < 0) return;
    if (auto* bar = unique<ProgressBar>(this, "progress_bar")) bar->set_value(double(relationship));
    if (auto* percent = unique<Label>(this, "percentage_label")) percent->set_text(format("%d%%", relationship));
    // Without a record an empty dictionary is passed, and level_key answers with empty text rather
    // than NO_LEVEL.
    if (auto* level = unique<Label>(this, "level_label"))
        level->set_text(level_key(npc_data.is_valid() ? npc_data->relationship_level : Dictionary(), relationship));
}

// The record is sent even when it is null; RelationshipPanel::on_choose_npc ignores a null one.
void NPCRelationshipInfoUI::_on_choose_button_pressed() { emit("on_choose_npc", Variant(npc_data)); }

void NPCRelationshipInfoUI::_on_show_npc_desc_button_pressed() {
    if (npc_data.is_null()) return;
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(npc_data->description, nullptr, "", "");
}

void NPCRelationshipInfoUI::bind_members(ClassBinder& b) {
    b.property("bind_npc", &NPCRelationshipInfoUI::bind_npc, PROPERTY_NONE);
    b.method("register_ui", &NPCRelationshipInfoUI::register_ui);
    b.method("update_fixed_ui", &NPCRelationshipInfoUI::update_fixed_ui);
    b.method("update_progress_ui", &NPCRelationshipInfoUI::update_progress_ui);
    b.method("_on_choose_button_pressed", &NPCRelationshipInfoUI::_on_choose_button_pressed);
    b.method("_on_show_npc_desc_button_pressed", &NPCRelationshipInfoUI::_on_show_npc_desc_button_pressed);
    b.signal("on_choose_npc");
}

REGISTER_CLASS(NPCRelationshipInfoUI);

namespace {

// The update methods find avatar, name_label, level_label, description_label, progress_bar and
// percentage_label by these names. Each lookup is tested for null, so a renamed part fails
// silently and just keeps its initial content.
Node* make_card() {
    auto* card = new NPCRelationshipInfoUI();
    card->set_name("npc_relationship_info_ui");
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_custom_minimum_size({380, 0});
    auto* row = part(card, new HBoxContainer(), "Row", card);
    row->add_theme_constant_override("separation", 12);
    const double face = GameTheme::icon_size(GameTheme::IconSize::LARGE);
    auto* avatar = part(row, new TextureRect(), "avatar", card, true);
    avatar->set_custom_minimum_size({face, face});
    avatar->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    avatar->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    avatar->set_v_size_flags(Control::SIZE_SHRINK_CENTER);

    auto* text = part(row, new VBoxContainer(), "Text", card);
    text->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    text->add_theme_constant_override("separation", 4);
    auto* head = part(text, new HBoxContainer(), "Head", card);
    auto* name = part(head, new Label(), "name_label", card, true);
    name->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* level = part(head, new Label(), "level_label", card, true);
    level->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* desc = part(text, new Label(), "description_label", card, true);
    desc->set_theme_type_variation(GameTheme::CAPTION);
    desc->set_autowrap_mode(Label::AUTOWRAP_WORD);
    desc->set_custom_minimum_size({180, 0});
    auto* progress = part(text, new HBoxContainer(), "Progress", card);
    progress->add_theme_constant_override("separation", 8);
    auto* bar = part(progress, new ProgressBar(), "progress_bar", card, true);
    // The relationship goes into the bar unscaled, so a maximum of 100 keeps the bar in line with
    // the percentage text: 45 fills 45 percent.
    bar->set_max(100);
    // The bar's own text is off because percentage_label shows the number.
    bar->show_percentage = false;
    bar->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    bar->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    bar->set_custom_minimum_size({0, 14});
    auto* percent = part(progress, new Label("0%"), "percentage_label", card, true);
    // A fixed minimum width keeps the bar from changing length as the text grows from "5%" to
    // "100%".
    percent->set_custom_minimum_size({52, 0});

    auto* buttons = part(row, new VBoxContainer(), "Buttons", card);
    buttons->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    auto* choose = part(buttons, new Button("RELATIONSHIP_CHOOSE"), "choose_button", card, true);
    // Toggle mode lets the chosen button stay pressed, and the group releases the one pressed
    // before it.
    choose->set_toggle_mode(true);
    choose->set_button_group(NPCRelationshipInfoUI::npc_button_group());
    choose->connect("pressed", Callable(card, "_on_choose_button_pressed"));
    auto* about = part(buttons, new Button("RELATIONSHIP_DESC_BUTTON"), "desc_button", card, true);
    about->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    about->connect("pressed", Callable(card, "_on_show_npc_desc_button_pressed"));
    return card;
}

}  // namespace

REGISTER_SCENE(NPCRelationshipInfoUI::SCENE, false, make_card);
