/*
 * Sells a scratch card, deals random symbols and pays out once the covers are scratched. A
 * purchase takes the gold, stores the symbols in slot_result, shows their icons and resets the
 * covers. Each cover's signal marks its entry in scratch_data; when all are marked, the most
 * frequent symbol and its count choose the prize and buying is enabled again. Closing asks for
 * confirmation while a cover is still unscratched. The scene builder supplies the symbols,
 * pictures and covers that _ready collects by name.
 */
#include "game/activities/scratch_card/lucky_scratch_card_panel.h"

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/activities/scratch_card/lucky_element.h"
#include "game/activities/scratch_card/scratch_field.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/utils/random_utils.h"

using widget_layout::part;

REGISTER_CLASS(LuckyScratchCardPanel);

LuckyScratchCardPanel::LuckyScratchCardPanel() { set_theme_type_variation(GameTheme::DIALOG); }

BaseButton* LuckyScratchCardPanel::purchase_button() const {
    return widget_layout::unique<BaseButton>(this, "PurchaseButton");
}
BaseButton* LuckyScratchCardPanel::close_button() const {
    return widget_layout::unique<BaseButton>(this, "CloseButton");
}

// Collects the symbols, pictures and covers from the children of three named nodes, so the tree
// must be complete before this runs. They are held through weak references, which is why later
// uses test for null.
void LuckyScratchCardPanel::_ready() {
    if (MenuManager* menus = MenuManager::get()) menus->lucky_scratch_card_panel = WeakRef<Node>(this);
    if (Node* holder = widget_layout::unique<Node>(this, "lucky_element_parent"))
        for (Node* c : holder->get_children())
            if (auto* e = dynamic_cast<LuckyElement*>(c)) {
                element_names.push_back(e->get_name());
                element_data[e->get_name()] = WeakRef<LuckyElement>(e);
            }
    if (Node* slots = widget_layout::unique<Node>(this, "slot_parent"))
        for (Node* c : slots->get_children())
            if (auto* picture = dynamic_cast<TextureRect*>(c)) slot_data.emplace_back(picture);
    if (Node* fields = widget_layout::unique<Node>(this, "scratch_parent"))
        for (Node* c : fields->get_children())
            if (auto* field = dynamic_cast<ScratchField*>(c)) {
                // Covers start marked as scratched although no card has been bought.
                // check_scratch_complete is then true, and the panel can be closed without a
                // question before the first purchase.
                scratch_data.emplace_back(WeakRef<ScratchField>(field), true);
                field->set_disabled(true);
                field->connect("post_scratch", Callable(this, "scratch_and_check_complete"));
            }
    if (auto* buy = dynamic_cast<Button*>(purchase_button())) {
        buy->set_text(format(tr("SCRATCH_CARD_PURCHASE"), card_price));
        buy->connect("pressed", Callable(this, "on_purchase_button_pressed"));
    }
    if (BaseButton* close = close_button()) close->connect("pressed", Callable(this, "on_close_button_pressed"));
    if (!win_sfx_path.empty()) win_sfx_ = ResourceLoader::load_as<AudioStream>(win_sfx_path);
    hide();
}

void LuckyScratchCardPanel::on_purchase_button_pressed() {
    Player* player = Player::current();
    if (!player) return;
    // Having exactly the price is enough. With less, the notice is shown and neither the gold nor
    // the current card changes.
    if (player->current_gold() < card_price) {
        if (MenuManager* menus = MenuManager::get())
            menus->show_onetime_confirm_panel(WarningText::not_enough_money_text, nullptr, "", "");
        return;
    }
    player->add_gold(-card_price);
    generate_random_slot_result();
    // Buying stays off until the last cover is scratched, so a paid card can't be replaced by a
    // new one before its prize is settled.
    if (BaseButton* buy = purchase_button()) buy->set_disabled(true);
}

// Draws slot_num symbols one at a time from the full list of names, so a symbol can come up more
// than once, which the prizes depend on. slot_num should match the number of pictures: a lower
// value leaves pictures blank, and a higher one counts symbols that aren't shown.
void LuckyScratchCardPanel::generate_random_slot_result() {
    Array names;
    for (const String& n : element_names) names.push_back(n);
    Array symbols;
    for (int64_t i = 0; i < slot_num; ++i) symbols.push_back(RandomUtils::pick_one(names));
    deal(symbols);
}

// Puts a given set of symbols on the card, apart from the random draw. The same names go to
// slot_result for the reward and to the pictures for display, so both describe one card.
void LuckyScratchCardPanel::deal(const Array& symbols) {
    slot_result = symbols;
    for (size_t i = 0; i < slot_data.size(); ++i) {
        TextureRect* picture = slot_data[i].get();
        if (!picture) continue;
        // The index is tested before the symbol is read, so a short list is allowed. Pictures
        // without a symbol, or with an unknown name, lose their texture and don't show the
        // previous card's.
        auto it = i < symbols.size() ? element_data.find(symbols[i].to_string()) : element_data.end();
        LuckyElement* e = it == element_data.end() ? nullptr : it->second.get();
        picture->set_texture(e ? e->element_icon : Ref<Texture>());
    }
    for (auto& [field, scratched] : scratch_data) {
        scratched = false;
        if (ScratchField* f = field.get()) f->reset_scratch();
    }
}

// Called by a cover's signal with the cover itself as argument, which is matched by pointer to
// find its flag. The reward waits until no flag is left open.
void LuckyScratchCardPanel::scratch_and_check_complete(Object* field) {
    for (auto& [f, scratched] : scratch_data)
        if (f.get() == field) scratched = true;
    if (!check_scratch_complete()) return;
    Logger::info("scratch completed");
    scratch_complete_reward();
    // Comes after the reward, which still reads slot_result; a new purchase would overwrite it.
    if (BaseButton* buy = purchase_button()) buy->set_disabled(false);
}

bool LuckyScratchCardPanel::check_scratch_complete() const {
    for (const auto& entry : scratch_data)
        if (!entry.second) return false;
    return true;
}

// Returns the highest count and its symbol, or zero and an empty name for an empty list. For
// banana, lemon, lemon, banana both counts are 2, and the strict comparison keeps banana because
// it occurred first.
std::pair<int64_t, String> LuckyScratchCardPanel::most_frequent(const Array& symbols) {
    std::vector<std::pair<String, int64_t>> counts;  // in order of first occurrence
    for (const Variant& s : symbols) {
        const String name = s.to_string();
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
        if (it == counts.end())
            counts.emplace_back(name, 1);
        else
            ++it->second;
    }
    std::pair<int64_t, String> best{0, String()};
    for (const auto& [name, count] : counts)
        if (count > best.first) best = {count, name};
    return best;
}

// Pays by the highest count alone, so two pairs earn the prize for two once. Four different
// symbols give a count of 1 and match no branch.
void LuckyScratchCardPanel::scratch_complete_reward() {
    const auto [count, symbol] = most_frequent(slot_result);
    Player* player = Player::current();
    auto pay = [&](const String& key, int64_t gold) {
        show_prize(format(tr(key), gold));
        if (player) player->add_gold(gold);
        play_win_sound();
    };
    if (count == 2) {
        pay(WarningText::scratch_congradulation1, price_gold1);
    } else if (count == 3) {
        // This branch must precede the general one for four or more, which would also match the
        // jackpot symbol and pay gold instead of the item.
        pay(WarningText::scratch_congradulation2, price_gold2);
    } else if (count >= 4 && symbol == JACKPOT_SYMBOL) {
        ItemManager* items = ItemManager::get();
        if (items && items->add_item(jackpot_reward, 1)) {
            Ref<Item> item = items->get_item_ref(jackpot_reward);
            show_prize(format(tr(WarningText::scratch_congradulation4),
                              item.is_valid() ? item->display_name() : jackpot_reward));
        }
        play_win_sound();
    } else if (count >= 4) {
        pay(WarningText::scratch_congradulation3, price_gold3);
    }
}

void LuckyScratchCardPanel::show_prize(const String& text) {
    MenuManager* menus = MenuManager::get();
    Node* box = menus ? menus->confirm_panel2.get() : nullptr;
    // The missing box affects the message alone: the caller goes on to add the gold, and the text
    // is kept in the log.
    if (!box) {
        Logger::warn("[LuckyScratchCardPanel] 没有奖励提示框，奖励提示未显示: %s", text);
        return;
    }
    box->call("show_confirm2", Array{text, Variant(static_cast<Object*>(this)), "", "", "", "", true});
}

void LuckyScratchCardPanel::play_win_sound() {
    if (win_sfx_.is_valid())
        if (SoundManager* sounds = SoundManager::get()) sounds->play_sfx(win_sfx_);
}

void LuckyScratchCardPanel::on_close_button_pressed() {
    if (check_scratch_complete()) {
        hide();
        return;
    }
    // The answers come back through the method names given here, so both must remain registered in
    // bind_members.
    if (MenuManager* menus = MenuManager::get())
        menus->show_onetime_confirm_panel(WarningText::scratch_not_completed, this, "on_confirm_quit",
                                          "on_cancel_quit");
}

// Hides the panel without touching the card. The symbols and flags stay, so an unfinished card can
// be continued at the next showing, with buying still disabled.
void LuckyScratchCardPanel::on_confirm_quit() { hide(); }

// Cancelling needs no work because the panel was not hidden while the question was asked.
void LuckyScratchCardPanel::on_cancel_quit() {}

void LuckyScratchCardPanel::bind_members(ClassBinder& b) {
    b.property("slot_num", &LuckyScratchCardPanel::slot_num);
    b.property("card_price", &LuckyScratchCardPanel::card_price);
    b.property("price_gold1", &LuckyScratchCardPanel::price_gold1);
    b.property("price_gold2", &LuckyScratchCardPanel::price_gold2);
    b.property("price_gold3", &LuckyScratchCardPanel::price_gold3);
    b.property("jackpot_reward", &LuckyScratchCardPanel::jackpot_reward);
    b.property("slot_result", &LuckyScratchCardPanel::slot_result, PROPERTY_NONE);
    b.method("on_purchase_button_pressed", &LuckyScratchCardPanel::on_purchase_button_pressed);
    b.method("generate_random_slot_result", &LuckyScratchCardPanel::generate_random_slot_result);
    b.method("scratch_and_check_complete", &LuckyScratchCardPanel::scratch_and_check_complete);
    b.method("check_scratch_complete", &LuckyScratchCardPanel::check_scratch_complete);
    b.method("scratch_complete_reward", &LuckyScratchCardPanel::scratch_complete_reward);
    b.method("on_close_button_pressed", &LuckyScratchCardPanel::on_close_button_pressed);
    b.method("on_confirm_quit", &LuckyScratchCardPanel::on_confirm_quit);
    b.method("on_cancel_quit", &LuckyScratchCardPanel::on_cancel_quit);
}

// ---------------------------------------------------------------------------------------------
// The scene

namespace {

constexpr double SLOT_SIZE = 96;
// The panel's symbols; the jackpot one must be among them.
const char* SYMBOLS[] = {"banana", "cherry", "grape", "watermelon", "lemon"};

Node* build_panel() {
    auto* panel = new LuckyScratchCardPanel();
    panel->set_name("LuckyScratchCardPanel");
    panel->add_to_group(LuckyScratchCardPanel::GROUP);
    panel->set_anchors_and_offsets_preset(Control::PRESET_CENTER);
    // Half of the 500 width is taken from 640, which places the left edge at 390 and the centre at
    // 640.
    panel->set_position({640 - 250, 150});
    panel->set_custom_minimum_size({500, 0});
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);
    auto* title = part(column, new Label("SCRATCH_CARD_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* rules = part(column, new Label("SCRATCH_CARD_RULES"), "Rules", panel);
    rules->set_theme_type_variation(GameTheme::CAPTION);
    rules->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    rules->set_autowrap_mode(Label::AUTOWRAP_WORD);

    auto* card = part(column, new PanelContainer(), "Card", panel);
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    const double gap = 12;
    auto* face = part(card, new Control(), "CardFace", panel);
    // Four slots of 96 and three gaps of 12 make 384 + 36 = 420. Both rows fill this face with the
    // same sizes and separation, so a cover lines up with its picture.
    face->set_custom_minimum_size({SLOT_SIZE * 4 + gap * 3, SLOT_SIZE});
    auto* slots = part(face, new HBoxContainer(), "slot_parent", panel, true);
    auto* fields = part(face, new HBoxContainer(), "scratch_parent", panel, true);
    for (HBoxContainer* row : {slots, fields}) {
        row->add_theme_constant_override("separation", int(gap));
        row->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    }
    for (int i = 1; i <= 4; ++i) {
        auto* picture = part(slots, new TextureRect(), "Slot" + std::to_string(i), panel);
        picture->set_custom_minimum_size({SLOT_SIZE, SLOT_SIZE});
        picture->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
        picture->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
        // Each cover keeps its slot's size over the picture it hides: its caption is small, and
        // shortened where a language's word is still too long.
        auto* field = part(fields, new ScratchField(), "Scratch" + std::to_string(i), panel);
        field->set_custom_minimum_size({SLOT_SIZE, SLOT_SIZE});
        field->add_theme_font_size_override("font_size", GameTheme::text_size(GameTheme::TextSize::SMALL));
        field->set_clip_text(true);
    }

    auto* buttons = part(column, new HBoxContainer(), "Buttons", panel);
    buttons->add_theme_constant_override("separation", 16);
    buttons->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    auto* buy = part(buttons, new Button("SCRATCH_CARD_PURCHASE"), "PurchaseButton", panel, true);
    buy->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    buy->set_custom_minimum_size({200, 44});
    part(buttons, new Button("SCRATCH_CARD_CLOSE"), "CloseButton", panel, true)->set_custom_minimum_size({120, 44});

    auto* holder = part(panel, new Node(), "lucky_element_parent", panel, true);
    // The name serves as node name, as key in element_data and as the last part of the texture
    // path, so a new symbol needs a picture of the same name.
    for (const char* name : SYMBOLS) {
        auto* e = part(holder, new LuckyElement(), name, panel);
        e->element_icon = TextureCache::load(String("resource/lucky_scratch_card/symbol/") + name);
    }
    return panel;
}

}  // namespace

REGISTER_SCENE(LuckyScratchCardPanel::SCENE, false, [] { return build_panel(); });
