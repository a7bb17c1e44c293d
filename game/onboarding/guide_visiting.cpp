/*
 * Shows a guide book as two-page spreads with tabs, and remembers per save slot which tabs were
 * opened and whether the player ever turned forward. The first _ready starts a chain of
 * coroutines: start wires the named scene nodes and takes the page size, load_book binds buttons
 * to the valid tabs, and build_all_spreads measures block views and hands their heights to the
 * layout engine. choose_tab and turn_to then pick a position in the built spreads, and
 * render_current_spread rebuilds both pages from it. Showing the viewer again repeats labels, red
 * points and measuring through refresh. A current tab of -1 means there is nothing to turn or
 * refresh.
 */
#include "game/onboarding/guide_visiting.h"

#include <algorithm>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/translation.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/label.h"
#include "engine/ui/utf8_text.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/guide_block_factory.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(GuideVisiting);

namespace {

// A new paragraph block of "GUIDE_EMPTY".
Ref<GuideBlockData> empty_hint_block() {
    Ref<GuideBlockData> block = Ref<GuideBlockData>::make();
    block->block_type = GuideBlockData::PARAGRAPH;
    block->text_key = GuideVisiting::EMPTY_KEY;
    return block;
}

}  // namespace

// One group is made per viewer and shared by the fixed buttons and the copies, so they act as a
// single set of exclusive tabs.
GuideVisiting::GuideVisiting() { tab_group_ = Ref<ButtonGroup>::make(); }

// --- Helpers everyone may call -------------------------------------------------------------------

bool GuideVisiting::has_pages() {
    // The existence check comes first, so a missing book gives false without a load being tried.
    if (!ResourceLoader::exists(GuideBookData::DEFAULT_BOOK)) return false;
    Ref<GuideBookData> book = ResourceLoader::load_as<GuideBookData>(GuideBookData::DEFAULT_BOOK);
    return book.is_valid() && !book->get_valid_tabs().empty();
}

String GuideVisiting::settings_section() {
    SavingManager* saving = SavingManager::get();
    // Without a SavingManager the slot falls back to "1", which gives the section "Guide_1".
    return String(SECTION_PREFIX) + (saving ? saving->save_slot : String("1"));
}

String GuideVisiting::vertical_label(const String& text) {
    if (text.empty()) return text;
    // Spaces win over the other rules: "New Game" becomes two lines, "New" and "Game", and its
    // words are not split further.
    if (text.find(' ') != String::npos) {
        String out = text;
        std::replace(out.begin(), out.end(), ' ', '\n');
        return out;
    }
    // Decoding to code points keeps a multi-byte character whole; splitting the raw bytes would
    // break it apart.
    const std::u32string chars = utf8::decode(text);
    const bool has_ascii = std::any_of(chars.begin(), chars.end(), [](char32_t c) { return c < 128; });
    // "Crafting" has 8 characters and is stacked one letter per line, while "Buildings" with 9 is
    // returned unchanged. A text with no character below 128 is stacked at any length.
    if (has_ascii && chars.size() > 8) return text;
    String out;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i > 0) out += '\n';
        out += utf8::encode(chars[i]);
    }
    return out;
}

String GuideVisiting::page_number(int spread, int spreads, bool right) {
    // Spread 1 of 3 gives "3/6" on the left and "4/6" on the right. With 0 spreads the total is
    // still 2, so the numbers never read "1/0".
    const int total = std::max(2 * spreads, 2);
    return format("%d/%d", int64_t(2 * spread + (right ? 2 : 1)), int64_t(total));
}

Array GuideVisiting::get_spreads(int tab) const {
    auto it = spreads_.find(tab);
    return it == spreads_.end() ? Array() : it->second;
}

// Buttons that no longer exist are left out, so a position in this result need not equal the tab
// index. Code that needs the index walks tab_buttons_ itself.
std::vector<BaseButton*> GuideVisiting::get_tab_buttons() const {
    std::vector<BaseButton*> out;
    for (const WeakRef<BaseButton>& b : tab_buttons_)
        if (BaseButton* button = b.get()) out.push_back(button);
    return out;
}

// Null when no node has this name or it is not a Control; callers test the result, so a scene may
// lack a part.
Control* GuideVisiting::part(const char* name) const { return dynamic_cast<Control*>(find_child(name)); }

BoxContainer* GuideVisiting::page(bool right) const {
    return dynamic_cast<BoxContainer*>(find_child(right ? "right_page" : "left_page"));
}

// The red point is looked up beside the button, as a child of the same parent, not inside it. The
// result is null for a null button, a button without a parent, or a parent that has no such child.
Control* GuideVisiting::red_point_of(const BaseButton* button) {
    Node* parent = button ? button->get_parent() : nullptr;
    return parent ? dynamic_cast<Control*>(parent->get_node_or_null(NodePath("RedPoint"))) : nullptr;
}

bool GuideVisiting::is_flip() const { return ConfigUtils::get_setting(settings_section(), FLIP_KEY, false).to_bool(); }

// --- Start and loading ---------------------------------------------------------------------------

void GuideVisiting::_ready() {
    set_process_mode(PROCESS_MODE_WHEN_PAUSED);
    // Wiring must happen once: a second run would connect the signals again and create another
    // measuring list.
    if (started_) return;
    started_ = true;
    start_task(this, start());
}

Task GuideVisiting::start() {
    if (auto* left = dynamic_cast<Button*>(part("left_button")))
        left->connect("pressed", Callable(this, "_on_left_button_pressed"));
    if (auto* right = dynamic_cast<Button*>(part("right_button")))
        right->connect("pressed", Callable(this, "_on_right_button_pressed"));
    if (auto* close = dynamic_cast<Button*>(part("CloseButton")))
        close->connect("pressed", Callable(this, "_on_close_button_pressed"));
    connect("visibility_changed", Callable(this, "_on_visibility_changed"));
    for (const char* name : FIXED_TABS)
        if (auto* button = dynamic_cast<BaseButton*>(part(name))) button->set_button_group(tab_group_);
    if (auto* sprite = dynamic_cast<AnimatedSprite2D*>(find_child("diary_animation"))) sprite->hide();
    if (auto* hint = dynamic_cast<CanvasItem*>(find_child("ClickTooltip"))) hint->set_visible(!is_flip());

    // The containers have their real sizes only after a layout pass, so the page is measured after
    // a frame and a forced flush. Reading earlier could give a width of 0, and every block would
    // be measured against it.
    co_await next_frame();
    Control::flush_layout();

    if (BoxContainer* left = page(false)) {
        // The left page stands for both: its size is used to measure and paginate the blocks of
        // either side. The larger of actual and minimum size is taken for width and height.
        page_width_ = std::max(left->get_size().x, left->get_combined_minimum_size().x);
        page_height_ = std::max(left->get_size().y, left->get_combined_minimum_size().y);
        page_spacing_ = std::max(0, left->get_theme_constant("separation"));
    }
    // Blocks are measured in a hidden list of their own, so measuring never disturbs the pages on
    // show. The list takes the page's width and separation, because wrapped text gets its height
    // from the width.
    auto* holder = create_child<Control>("MeasureHolder");
    holder->hide();
    holder->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* list = holder->create_child<VBoxContainer>("MeasureList");
    list->set_mouse_filter(MOUSE_FILTER_IGNORE);
    list->set_custom_minimum_size({page_width_, 0});
    if (BoxContainer* left = page(false))
        list->add_theme_constant_override("separation", left->get_theme_constant("separation"));
    measure_list_ = WeakRef<BoxContainer>(list);

    co_await load_book();
}

Task GuideVisiting::load_book() {
    // Copies made by an earlier load are taken out of the row at once and freed later by the
    // queue. The fixed buttons belong to the scene and are only collected again below.
    for (const WeakRef<BaseButton>& b : extra_buttons_)
        if (BaseButton* button = b.get()) {
            button->get_parent()->remove_child(button);
            button->queue_free();
        }
    extra_buttons_.clear();
    tab_buttons_.clear();
    for (const char* name : FIXED_TABS)
        if (auto* button = dynamic_cast<BaseButton*>(part(name))) tab_buttons_.emplace_back(button);
    spreads_.clear();
    valid_tabs_.clear();

    if (guide_book.is_null()) {
        Logger::warn("[GuideVisiting] Missing guide book resource.");
        enter_empty_state();
        co_return;
    }
    // Problems are only logged. Loading goes on with whatever tabs the book still reports as
    // valid.
    for (const String& problem : guide_book->validate())
        Logger::warn("[GuideVisiting] %s: %s", guide_book->get_path(), problem);
    valid_tabs_ = guide_book->get_valid_tabs();
    if (valid_tabs_.empty()) {
        Logger::warn("[GuideVisiting] No valid tabs found in guide book.");
        enter_empty_state();
        co_return;
    }
    bind_tab_buttons();
    set_tab_labels();
    set_red_points();
    // The first tab is chosen only if this build finished as the newest one; otherwise the newer
    // build's caller chooses.
    if (co_await build_all_spreads()) choose_tab(0);
}

// Gives each valid tab the button at the same index. With 2 tabs the third fixed button stays
// hidden and disabled; with 5, tabs 3 and 4 get copies named GuideTabButton_3 and
// GuideTabButton_4.
void GuideVisiting::bind_tab_buttons() {
    for (BaseButton* button : get_tab_buttons()) {
        button->hide();
        button->set_disabled(true);
        button->set_pressed_no_signal(false);
    }
    auto* row = part("ButtonsV");
    auto* model = dynamic_cast<BaseButton*>(part(FIXED_TABS[2]));
    for (size_t i = 0; i < valid_tabs_.size(); ++i) {
        const int index = int(i);
        if (i < tab_buttons_.size()) {
            prepare_button(tab_buttons_[i].get(), index);
            continue;
        }
        // Without the row or the model button no copy can be made, so the remaining tabs get no
        // button.
        if (!row || !model) break;
        std::unique_ptr<Node> copy = model->duplicate();
        auto* button = dynamic_cast<BaseButton*>(copy.get());
        if (!button) break;
        // The unique_ptr lets go only after the cast has succeeded, so a copy of the wrong type is
        // still freed by it. From here the row takes over the button.
        copy.release();
        button->set_name(format("GuideTabButton_%d", int64_t(index)));
        row->add_child(button);
        tab_buttons_.emplace_back(button);
        extra_buttons_.emplace_back(button);
        prepare_button(button, index);
    }
}

void GuideVisiting::prepare_button(BaseButton* button, int index) {
    if (!button) return;
    button->show();
    button->set_disabled(false);
    button->set_button_group(tab_group_);
    button->set_pressed_no_signal(false);
    // Old handlers go first, so a button bound again, or a copy that brought connections along,
    // reports one index and not several.
    button->disconnect_all("pressed");
    button->connect("pressed", Callable([this, index](const Array&) { _on_tab_pressed(index); }, this));
}

void GuideVisiting::set_tab_labels() {
    for (size_t i = 0; i < valid_tabs_.size() && i < tab_buttons_.size(); ++i) {
        BaseButton* button = tab_buttons_[i].get();
        if (!button) continue;
        // Only the first Label child is written. Automatic translation is switched off because the
        // text is already translated and broken into lines, and no longer matches a key.
        for (Node* child : button->get_children())
            if (auto* label = dynamic_cast<Label*>(child)) {
                label->set_auto_translate(false);
                const String& key = valid_tabs_[i]->tab_label_key;
                label->set_text(vertical_label(key.empty() ? key : tr(key)));
                break;
            }
    }
}

void GuideVisiting::set_red_points() {
    const String section = settings_section();
    // The settings key is the tab's position among the valid tabs, such as "0" or "2". Changing
    // the order of tabs in the book therefore moves the opened marks to other tabs.
    for (size_t i = 0; i < valid_tabs_.size() && i < tab_buttons_.size(); ++i)
        if (Control* point = red_point_of(tab_buttons_[i].get()))
            point->set_visible(!ConfigUtils::get_setting(section, std::to_string(i), false).to_bool());
}

// Each call takes a new generation number and compares it after every wait. If build 1 is waiting
// when build 2 starts, build 1 finds 2 in the counter and returns false before it writes to
// spreads_.
TaskT<bool> GuideVisiting::build_all_spreads() {
    const uint64_t generation = ++build_generation_;
    spreads_.clear();
    // The list is copied because valid_tabs_ can be refilled while this coroutine waits, which
    // would invalidate the loop.
    const std::vector<Ref<GuideTabData>> tabs = valid_tabs_;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const std::vector<double> heights = co_await measure_tab(tabs[i]);
        if (generation != build_generation_) co_return false;
        Array spreads = layout_.build_spreads(tabs[i]->blocks, heights, page_height_, page_spacing_);
        // A valid tab whose blocks yield no spread gets one blank spread, so it renders as two
        // empty pages rather than as the empty hint.
        if (spreads.empty())
            spreads.push_back(
                Dictionary{{GuideLayoutEngine::LEFT_BLOCKS, Array()}, {GuideLayoutEngine::RIGHT_BLOCKS, Array()}});
        spreads_[int(i)] = spreads;
    }
    co_return true;
}

// Puts real views of the blocks into the hidden list, lets one layout pass size them and reads
// their heights. The tab is passed by value, so the reference stays held while the coroutine is
// suspended.
TaskT<std::vector<double>> GuideVisiting::measure_tab(Ref<GuideTabData> tab) {
    std::vector<double> heights(tab->blocks.size(), 0.0);
    // Each view keeps its block index because blocks without a view are skipped. With paragraph,
    // page break, paragraph, the views carry 0 and 2 and heights[1] stays 0. The references are
    // weak since views may be destroyed during the wait.
    std::vector<std::pair<size_t, WeakRef<Control>>> views;
    BoxContainer* list = measure_list_.get();
    for (size_t i = 0; i < tab->blocks.size() && list; ++i) {
        const Ref<GuideBlockData> block = tab->block_at(i);
        if (block.is_null() || block->block_type == GuideBlockData::PAGE_BREAK) continue;
        if (!block->has_known_type())
            Logger::warn("[GuideVisiting] Tab \"%s\" block %d has an unknown block_type %d; skipped.",
                         tab->tab_label_key, int64_t(i), block->block_type);
        std::unique_ptr<Control> view = GuideBlockFactory::create_block_view(block);
        if (!view) continue;
        GuideBlockFactory::apply_layout_width(view.get(), page_width_);
        views.emplace_back(i, WeakRef<Control>(view.get()));
        list->add_child(std::move(view));
    }
    co_await next_frame();
    Control::flush_layout();
    // A block that has a view counts as at least 1 high, which keeps it apart from the 0 of blocks
    // without one.
    for (const auto& [i, ref] : views)
        if (const Control* view = ref.get())
            heights[i] = std::max(std::max(view->get_size().y, view->get_combined_minimum_size().y), 1.0);
    for (const auto& [i, ref] : views)
        if (Control* view = ref.get()) {
            // Taking the views out now keeps the list empty for the next tab; queue_free alone
            // would leave them in it for a while.
            if (view->get_parent()) view->get_parent()->remove_child(view);
            view->queue_free();
        }
    co_return heights;
}

// --- Tabs and spreads ---------------------------------------------------------------------------

void GuideVisiting::choose_tab(int index) {
    if (valid_tabs_.empty()) {
        enter_empty_state();
        return;
    }
    // An index out of range is pulled to the nearest tab: 5 with 3 tabs selects tab 2. A newly
    // chosen tab starts at its first spread.
    current_tab_ = std::clamp(index, 0, int(valid_tabs_.size()) - 1);
    current_spread_ = 0;
    const String section = settings_section();
    for (size_t i = 0; i < tab_buttons_.size(); ++i) {
        BaseButton* button = tab_buttons_[i].get();
        if (!button) continue;
        const bool chosen = int(i) == current_tab_;
        if (chosen) {
            // Choosing a tab marks it as opened: the red point goes and the flag is stored. The
            // setting is written only if it is not yet true, so later visits cause no write.
            if (Control* point = red_point_of(button); point && point->is_visible()) point->hide();
            const String key = std::to_string(i);
            if (!ConfigUtils::get_setting(section, key, false).to_bool()) ConfigUtils::set_setting(section, key, true);
        }
        // The pressed state is set without a signal; emitting one here would lead through
        // _on_tab_pressed back into this method.
        button->set_pressed_no_signal(chosen);
    }
    render_current_spread();
}

void GuideVisiting::render_current_spread() {
    BoxContainer* left = page(false);
    BoxContainer* right = page(true);
    // Both pages are emptied before anything is added, also on the path without spreads, so no
    // block of the previous spread can remain.
    widget_layout::free_children(left);
    widget_layout::free_children(right);
    const Array spreads = get_spreads(current_tab_);
    if (spreads.empty()) {
        put_empty_hint();
        set_page_numbers_and_arrows(1);
        return;
    }
    // The position is limited again here, so a rebuilt tab with fewer spreads cannot be read past
    // its end.
    current_spread_ = std::clamp(current_spread_, 0, int(spreads.size()) - 1);
    const Dictionary spread = spreads[size_t(current_spread_)].as_dict();
    fill_page(left, spread.get(GuideLayoutEngine::LEFT_BLOCKS, Array()).as_array());
    fill_page(right, spread.get(GuideLayoutEngine::RIGHT_BLOCKS, Array()).as_array());
    set_page_numbers_and_arrows(int(spreads.size()));
}

// New views are created on every render and handed over to the page, which keeps them until the
// next render frees them. Blocks for which the factory makes no view are skipped.
void GuideVisiting::fill_page(BoxContainer* page, const Array& blocks) {
    if (!page || blocks.empty()) return;
    const double width = std::max(page->get_size().x, page_width_);
    for (const Variant& entry : blocks) {
        std::unique_ptr<Control> view = GuideBlockFactory::create_block_view(Ref<GuideBlockData>(entry));
        if (!view) continue;
        GuideBlockFactory::apply_layout_width(view.get(), width);
        page->add_child(std::move(view));
    }
}

void GuideVisiting::put_empty_hint() {
    BoxContainer* left = page(false);
    if (!left) return;
    std::unique_ptr<Control> view = GuideBlockFactory::create_block_view(empty_hint_block());
    if (!view) return;
    GuideBlockFactory::apply_layout_width(view.get(), page_width_);
    left->add_child(std::move(view));
}

void GuideVisiting::set_page_numbers_and_arrows(int spreads) {
    if (auto* label = dynamic_cast<Label*>(part("left_page_num_label")))
        label->set_text(page_number(current_spread_, spreads, false));
    if (auto* label = dynamic_cast<Label*>(part("right_page_num_label")))
        label->set_text(page_number(current_spread_, spreads, true));
    // This also switches the arrows back on after a turn disabled them. At spread 2 of 3 the right
    // arrow is off since 2 >= 2; with a single spread both are off.
    if (auto* left = dynamic_cast<BaseButton*>(part("left_button"))) left->set_disabled(current_spread_ <= 0);
    if (auto* right = dynamic_cast<BaseButton*>(part("right_button")))
        right->set_disabled(current_spread_ >= spreads - 1);
}

void GuideVisiting::enter_empty_state() {
    // The -1 makes both arrow handlers and refresh return early until a book is loaded. The pages
    // then show the hint on the left and the numbers "1/2" and "2/2".
    current_tab_ = -1;
    current_spread_ = 0;
    widget_layout::free_children(page(false));
    widget_layout::free_children(page(true));
    put_empty_hint();
    set_page_numbers_and_arrows(1);
    for (BaseButton* button : get_tab_buttons()) {
        button->set_disabled(true);
        button->set_pressed_no_signal(false);
    }
}

// --- Input and page turns -----------------------------------------------------------------------

void GuideVisiting::_on_tab_pressed(int index) {
    if (turning_ || index < 0 || index >= int(valid_tabs_.size())) return;
    choose_tab(index);
}

void GuideVisiting::_on_left_button_pressed() {
    if (turning_ || current_tab_ < 0 || current_spread_ <= 0) return;
    start_task(this, turn_to(current_spread_ - 1, false));
}

void GuideVisiting::_on_right_button_pressed() {
    if (turning_ || current_tab_ < 0) return;
    if (current_spread_ >= int(get_spreads(current_tab_).size()) - 1) return;
    // The first forward turn stores the flag and hides the hint. It comes after the range test, so
    // a press that turns nothing does not use up the hint.
    if (!is_flip()) {
        ConfigUtils::set_setting(settings_section(), FLIP_KEY, true);
        if (auto* hint = dynamic_cast<CanvasItem*>(find_child("ClickTooltip"))) hint->hide();
    }
    start_task(this, turn_to(current_spread_ + 1, true));
}

void GuideVisiting::_on_close_button_pressed() {
    hide();
    emit("closed");
}

// Hides the pages, plays the animation, waits, then renders the new spread. turning_ is set before
// the wait and cleared last, so tab and arrow presses cannot start a second change in between.
Task GuideVisiting::turn_to(int target, bool forward) {
    const Array spreads = get_spreads(current_tab_);
    if (current_tab_ < 0 || spreads.empty()) co_return;
    target = std::clamp(target, 0, int(spreads.size()) - 1);
    if (target == current_spread_) co_return;
    turning_ = true;
    for (const char* name : {"left_button", "right_button"})
        if (auto* arrow = dynamic_cast<BaseButton*>(part(name))) arrow->set_disabled(true);
    for (const char* name : {"left_page", "right_page", "left_page_num_label", "right_page_num_label"})
        if (Control* c = part(name)) c->hide();
    play_page_animation(forward);

    co_await seconds(TURN_SECONDS, false, false);

    // The position changes only after the wait. Rendering comes before showing, so the old spread
    // does not flash up, and it also sets the arrows to match the new spread.
    current_spread_ = target;
    render_current_spread();
    for (const char* name : {"left_page", "right_page", "left_page_num_label", "right_page_num_label"})
        if (Control* c = part(name)) c->show();
    turning_ = false;
}

void GuideVisiting::play_page_animation(bool forward) {
    if (auto* sprite = dynamic_cast<AnimatedSprite2D*>(find_child("diary_animation"))) {
        // The last fade may have left the sprite transparent, so full opacity is restored before
        // it is shown.
        sprite->set_modulate(Color(1, 1, 1, 1));
        sprite->show();
        if (forward)
            sprite->play(PAGE_ANIMATION);
        else
            sprite->play_backwards(PAGE_ANIMATION);
        Ref<Tween> fade = create_tween(this);
        // The viewer works while the game is paused, so the fade must run then too, and at normal
        // speed whatever the time scale. Its 0.25 s end just before the 0.27 s of the turn.
        fade->set_pause_mode(Tween::TWEEN_PAUSE_PROCESS);
        fade->set_ignore_time_scale(true);
        fade->tween_property(sprite, "modulate:a", 0.0, FADE_SECONDS);
        // The callback holds a weak reference because the sprite may be gone when the fade ends.
        const WeakRef<AnimatedSprite2D> ref(sprite);
        fade->tween_callback(Callable(
            [ref](const Array&) {
                if (AnimatedSprite2D* s = ref.get()) {
                    s->hide();
                    s->set_modulate(Color(1, 1, 1, 1));
                }
            },
            this));
    }
    const Ref<AudioStream>& sound = forward ? turn_the_page_right_audio : turn_the_page_left_audio;
    if (sound.is_valid())
        if (SoundManager* sounds = SoundManager::get()) sounds->play_sfx(sound, true);
    if (auto* player = dynamic_cast<AudioStreamPlayer*>(find_child("AudioStreamPlayer"));
        player && player->get_stream().is_valid())
        player->play();
}

// --- Shown again ---------------------------------------------------------------------------------

void GuideVisiting::on_visibility_changed() {
    if (is_visible()) start_task(this, refresh());
}

Task GuideVisiting::refresh() {
    // Settings are read again first, because the hint and red points below depend on them and the
    // save slot may have changed since the last showing.
    ConfigUtils::reload();
    if (auto* hint = dynamic_cast<CanvasItem*>(find_child("ClickTooltip"))) hint->set_visible(!is_flip());
    // This covers the empty state and also a first load still under way, which chooses its own tab
    // when it is done.
    if (current_tab_ < 0) co_return;
    set_tab_labels();
    set_red_points();
    // Everything is measured anew and the same tab is chosen again, so the reader returns to its
    // first spread.
    if (co_await build_all_spreads()) choose_tab(current_tab_);
}

// The method names must match the strings given to Callable in start. The visibility handler is
// registered with a leading underscore that its C++ name lacks.
void GuideVisiting::bind_members(ClassBinder& b) {
    b.property("guide_book", &GuideVisiting::guide_book);
    b.property("turn_the_page_left_audio", &GuideVisiting::turn_the_page_left_audio);
    b.property("turn_the_page_right_audio", &GuideVisiting::turn_the_page_right_audio);
    b.method("_on_tab_pressed", &GuideVisiting::_on_tab_pressed);
    b.method("_on_left_button_pressed", &GuideVisiting::_on_left_button_pressed);
    b.method("_on_right_button_pressed", &GuideVisiting::_on_right_button_pressed);
    b.method("_on_close_button_pressed", &GuideVisiting::_on_close_button_pressed);
    b.method("_on_visibility_changed", &GuideVisiting::on_visibility_changed);
    b.signal("closed");
}
