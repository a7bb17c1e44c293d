/*
 * Builds one labelled slider row for each entry of a table and later ties each slider to its sound
 * bus. build creates the parts under unique names and start finds them again by those names, so
 * build must have run for the same owner first. From then on the label and the bus volume follow
 * the slider's value_changed signal.
 */
#include "game/interface/volume_rows.h"

#include <cmath>

#include "engine/ui/box_container.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/services/sound_manager.h"

using widget_layout::part;
using widget_layout::unique;

namespace volume_rows {

namespace {

struct Row {
    const char* row;
    const char* caption;
    const char* slider;
    const char* value;
    SoundManager::Bus bus;
};
// Both build and start walk this table, so a new entry gets its row and its wiring together.
// Slider and value names must differ between entries, since they are looked up as unique names of
// one owner.
const Row ROWS[] = {
    {"MusicRow", "SETTING_MUSIC_VOLUME", "VolumeSlider", "VolumeValue", SoundManager::MUSIC},
    {"SoundEffectRow", "SETTING_SOUND_EFFECT_VOLUME", "SoundEffectSlider", "SoundEffectValue", SoundManager::SFX},
};

}  // namespace

// Cuts rather than rounds: 0.999 becomes 99.9 and shows as 99, so 100 appears only with the slider
// at its end.
String percent_text(double v) {
    // The small epsilon keeps 0.29 from showing as 28 through binary rounding.
    return std::to_string(SavedNumber::to_whole(std::floor(v * 100.0 + 1e-9), 0, 100));
}

void build(Node* column, Node* owner) {
    for (const Row& r : ROWS) {
        auto* row = part(column, new HBoxContainer(), r.row, owner);
        row->add_theme_constant_override("separation", 12);
        auto* caption = part(row, new Label(r.caption), "Caption", owner);
        caption->set_custom_minimum_size({150, 0});
        caption->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
        auto* slider = part(row, new HSlider(), r.slider, owner, true);
        slider->set_min(0.0);
        slider->set_max(1.0);
        // Finer than the label shows: the ten steps from 0.450 to 0.459 all read 45.
        slider->set_step(0.001);
        slider->set_custom_minimum_size({240, 36});
        slider->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        auto* value = part(row, new Label("0"), r.value, owner, true);
        // The text is a number, not a translation key like the caption.
        value->set_auto_translate(false);
        value->set_custom_minimum_size({48, 0});
        value->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
        value->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    }
}

void start(Node* owner) {
    SoundManager* sound = SoundManager::get();
    for (const Row& r : ROWS) {
        auto* slider = unique<HSlider>(owner, r.slider);
        auto* value = unique<Label>(owner, r.value);
        // A row with a missing part is skipped alone; the other is still wired.
        if (!slider || !value) continue;
        // Set without a signal, so showing the kept volume does not write it back as a change.
        // Without a SoundManager the slider keeps its value, and the label below shows that.
        if (sound) slider->set_value_no_signal(sound->get_volume(r.bus));
        value->set_text(percent_text(slider->get_value()));
        // Held weakly because the label may be freed before the slider; the handler checks it at
        // each change.
        const WeakRef<Label> label(value);
        const SoundManager::Bus bus = r.bus;
        slider->connect("value_changed", Callable(
                                             [label, bus](const Array& args) {
                                                 const double v = args.get(0).to_float();
                                                 if (Label* l = label.get()) l->set_text(percent_text(v));
                                                 if (SoundManager* s = SoundManager::get()) s->set_volume(bus, v);
                                             },
                                             slider));
    }
}

}  // namespace volume_rows
