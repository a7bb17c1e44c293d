// The scratch-card panel of the main interface, opened from the booth: a card costs card_price
// gold and hides slot_num symbols, each drawn at random, under as many scratch fields. Once every
// field is scratched the most frequent symbol pays: two alike price_gold1, three price_gold2,
// four price_gold3, four "banana" the jackpot item instead. The card in progress lives as long
// as the panel (it is not saved); closing an unfinished card asks first and keeps it.
// Registers itself as lucky_scratch_card_panel of MenuManager.
#pragma once

#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/core/weak_ref.h"
#include "engine/ui/panel_container.h"

class BaseButton;
class LuckyElement;
class ScratchField;
class TextureRect;

class LuckyScratchCardPanel : public PanelContainer {
    OBJ_CLASS(LuckyScratchCardPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/lucky_scratch_card/lucky_scratch_card_panel";
    static constexpr const char* JACKPOT_SYMBOL = "banana";
    static constexpr const char* GROUP = "luck_group";

    LuckyScratchCardPanel();

    int64_t slot_num = 4;
    int64_t card_price = 30;
    int64_t price_gold1 = 15;
    int64_t price_gold2 = 50;
    int64_t price_gold3 = 80;
    String jackpot_reward = "WP36";
    String win_sfx_path = "resource/sound/ui/scratch_win.wav";

    // Symbol names in the holder's order, and their symbols.
    std::vector<String> element_names;
    std::map<String, WeakRef<LuckyElement>> element_data;
    // The card's pictures in slot order.
    std::vector<WeakRef<TextureRect>> slot_data;
    // The fields in order, with whether each is scratched.
    std::vector<std::pair<WeakRef<ScratchField>, bool>> scratch_data;
    // The current card's symbols, one per slot.
    Array slot_result;

    // Buys a card: refused with a message when the player's gold is short; nothing without player.
    void on_purchase_button_pressed();
    // Draws the symbols and deals them.
    void generate_random_slot_result();
    // Shows the symbols in the card's pictures and covers every field again.
    void deal(const Array& symbols);
    // A field finished scratching; pays out once every field is.
    void scratch_and_check_complete(Object* field);
    bool check_scratch_complete() const;
    // Pays the prize of the current card.
    void scratch_complete_reward();
    // The highest count of one symbol on the card, with the first symbol to reach it.
    static std::pair<int64_t, String> most_frequent(const Array& symbols);

    void on_close_button_pressed();
    void on_confirm_quit();
    void on_cancel_quit();

    BaseButton* purchase_button() const;
    BaseButton* close_button() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void show_prize(const String& text);
    void play_win_sound();

    Ref<AudioStream> win_sfx_;
};
