/*
 * Runs the television panel: the player steps through a channel list, and confirming a channel
 * hands its event to the game logic. Playing the channel is a separate call that shows the panel
 * and starts the matching animation. A news text is picked at random whenever the news timer
 * fires, and a countdown follows the player's watch_tv state. The builder at the end creates the
 * node tree, whose names the methods and animation tracks use as lookup keys, so both sides must
 * change together.
 */
#include "game/activities/watch_tv_panel.h"

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/activities/toggle_shrink_button.h"
#include "game/characters/character_state.h"
#include "game/characters/character_state_machine.h"
#include "game/characters/dialog_data.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/utils/file_utils.h"
#include "game/simulation/utils/time_format_utils.h"

using widget_layout::part;

REGISTER_CLASS(WatchTvPanel);

namespace {

// One row of the channel table. ani_name must match an animation added in build_tv_panel, and
// on_confirm must be a method name registered in bind_members, because confirm_channel calls it by
// that string.
struct Channel {
    const char* id;
    const char* display_name;
    const char* ani_name;
    const char* on_confirm;
};
// The ids here are matched against the entries of channel_list. A channel appears on the remote
// only through that list, so a new row alone does not make it selectable.
const Channel CHANNELS[] = {
    {"finance_channel", "CHANNEL_FINANCE_LABEL", "play_finance_channel", "checkdo_finance"},
    {"entertainment_channel", "CHANNEL_ENTERTAINMENT_LABEL", "play_entertainment_channel", "checkdo_entertainment"},
};

// The remainder with the sign of the dividend, as the remote control counts.
int64_t truncated_mod(int64_t a, int64_t n) { return n == 0 ? 0 : a % n; }

// False without a player, so closing the panel then leaves the event queue alone.
bool watching() {
    Player* p = Player::current();
    return p && p->is_player_in_given_state(Array{"watch_tv"});
}

}  // namespace

WatchTvPanel::WatchTvPanel() { set_theme_type_variation(GameTheme::DIALOG); }

Dictionary WatchTvPanel::channel_data(const String& channel_id) {
    for (const Channel& c : CHANNELS)
        if (channel_id == c.id)
            return Dictionary{{"display_name", c.display_name}, {"ani_name", c.ani_name}, {"on_confirm", c.on_confirm}};
    // An unknown id gives an empty dictionary. Callers read it with "" as the default, so the name
    // label goes blank and neither an action nor an animation starts.
    return Dictionary();
}

String WatchTvPanel::current_channel() const {
    const int64_t n = int64_t(channel_list.size());
    if (n == 0) return String();
    int64_t i = truncated_mod(current_channel_id, n);
    // The stored index may be negative after stepping back, so it is wrapped here and not where it
    // is changed. With two channels, -1 stays -1 after the remainder and becomes 1, the last
    // channel.
    if (i < 0) i += n;
    return channel_list[size_t(i)].to_string();
}

Array WatchTvPanel::finance_news() const {
    if (news_loaded_) return news_cache_;
    // Set before reading, so a missing or malformed list is tried and warned about once, and later
    // calls return the empty cache.
    news_loaded_ = true;
    news_cache_ = Array();
    if (finance_content_list.empty()) return news_cache_;
    const Variant doc = FileUtils::read_json(finance_content_list);
    // A document that is not a dictionary becomes an empty Variant, so it fails the same array
    // test as a missing key and gets the same warning.
    const Variant list = doc.is_dict() ? doc.as_dict().get("finance_content_list", Variant()) : Variant();
    if (!list.is_array()) {
        Logger::warn("[WatchTvPanel] 财经新闻列表无法读取: %s", finance_content_list);
        return news_cache_;
    }
    for (const Variant& path : list.as_array()) {
        // Entries that fail to load are dropped, so current_fc_index counts positions in the
        // filtered list and not in the file. With paths A, B, C and B unloadable, index 1 means C.
        if (cached_record<DialogData>(path.to_string()).is_valid())
            news_cache_.push_back(path);
        else
            Logger::warn("[WatchTvPanel] 跳过无法加载的财经新闻: %s", path.to_string());
    }
    return news_cache_;
}

Label* WatchTvPanel::label(const char* name) const {
    // Finds a part by its unique name. The result is null when the part is missing or is not a
    // Label, so callers test it.
    return dynamic_cast<Label*>(get_node_or_null(NodePath(String("%") + name)));
}

void WatchTvPanel::_ready() {
    // Starts hidden, and the two updates then fill in the texts. The finance update makes the
    // first read of the news list unless something asked for it earlier.
    hide();
    update_ui();
    update_finance_ui();
    if (MenuManager* menus = MenuManager::get()) menus->watch_tv_panel = WeakRef<Node>(this);
    const std::pair<const char*, const char*> buttons[] = {{"PreviousButton", "previous_channel"},
                                                           {"NextButton", "next_channel"},
                                                           {"ConfirmButton", "confirm_channel"},
                                                           {"CloseButton", "on_close_button"}};
    // The handlers are given as strings, so each one needs a matching entry in bind_members. A
    // button missing from the tree is skipped.
    for (const auto& [name, method] : buttons)
        if (auto* b = dynamic_cast<BaseButton*>(get_node_or_null(NodePath(String("%") + name))))
            b->connect("pressed", Callable(this, method));
    call_deferred("connect_world");
}

// The player and the news timer have registered themselves by the next frame.
void WatchTvPanel::connect_world() {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (UpdateTimeData* news = logic ? logic->get_timer("investment_update_time1") : nullptr) {
        Callable pick(this, "update_finance_content");
        // The check keeps a repeated connect_world from adding a second connection, which would
        // draw the news twice for one timer event.
        if (!news->is_connected("update_event", pick)) news->connect("update_event", pick);
    }
    if (Player* p = Player::current()) {
        Callable follow(this, "update_tv_countdown_ui");
        if (!p->is_connected("update_status_ui", follow)) p->connect("update_status_ui", follow);
    }
}

void WatchTvPanel::update_ui() {
    if (Label* name = label("channel_name_label"))
        name->set_text(channel_data(current_channel()).get("display_name", "").to_string());
}

void WatchTvPanel::update_finance_content() {
    const Array news = finance_news();
    if (news.empty()) return;
    // The upper bound is the last index: with four items the draw runs from 0 to 3. The same item
    // may come up twice in a row.
    current_fc_index = Random::randi_range(0, int64_t(news.size()) - 1);
    update_finance_ui();
}

void WatchTvPanel::update_finance_ui() {
    const Array news = finance_news();
    // The index can come from a save made when the list was longer, so it is checked against the
    // current one. Out of range, the label keeps the text it had.
    if (current_fc_index < 0 || current_fc_index >= int64_t(news.size())) return;
    Ref<DialogData> item = cached_record<DialogData>(news[size_t(current_fc_index)].to_string());
    auto* text = dynamic_cast<RichTextLabel*>(get_node_or_null(NodePath("%finance_content_label")));
    if (item.is_valid() && text) text->set_text(tr(item->content));
}

void WatchTvPanel::update_tv_countdown_ui(Object* state_machine, Object*) {
    Label* countdown = label("tv_countdown_label");
    if (!countdown) return;
    auto* sm = dynamic_cast<CharacterStateMachine*>(state_machine);
    CharacterState* state = sm ? sm->current_character_state() : nullptr;
    // Any other state, or no state machine at all, resets the display to zero, so the countdown
    // does not freeze at its last value when watching ends.
    if (!state || state->get_name() != "watch_tv") {
        countdown->set_text("00:00:00");
        return;
    }
    // The small tolerance lets a timer that has just slipped under zero, such as -0.005, still be
    // written. A clearly negative value such as -1 leaves the label as it is.
    if (state->state_time_left > -0.01) countdown->set_text(TimeFormatUtils::convert_to_countdown(state->state_time_left));
}

void WatchTvPanel::previous_channel() {
    // The result keeps the sign of the dividend. With two channels, stepping back from 0 stores
    // -1, which current_channel reads as index 1, and the next step back gives -2 % 2 = 0. An
    // empty list yields 0 instead of dividing by zero.
    current_channel_id = truncated_mod(current_channel_id - 1, int64_t(channel_list.size()));
    update_ui();
}

void WatchTvPanel::next_channel() {
    current_channel_id = truncated_mod(current_channel_id + 1, int64_t(channel_list.size()));
    update_ui();
}

void WatchTvPanel::confirm_channel() {
    const String action = channel_data(current_channel()).get("on_confirm", "").to_string();
    // Dispatches by name to one of the checkdo methods, so the channel table decides what
    // confirming does.
    if (!action.empty()) call(action);
}

void WatchTvPanel::checkdo_finance() { checkdo(watch_finance_event); }

void WatchTvPanel::checkdo_entertainment() { checkdo(watch_entertainment_event); }

void WatchTvPanel::checkdo(const String& event_path) {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    Ref<EventData> event = cached_record<EventData>(event_path);
    // Both the game logic and a loadable event record are required. A bad event path ends in a log
    // line, with no message to the player.
    if (!logic || event.is_null()) {
        Logger::warn("[WatchTvPanel] 无法播放频道: %s", event_path);
        return;
    }
    // A result of 1 is the one case that opens the notice about unmet requirements.
    if (logic->button_add_event(event, Dictionary()) == 1)
        if (MenuManager* menus = MenuManager::get())
            menus->show_onetime_confirm_panel("INFO_GENERAL_REQ_NOT_STATISFIED", nullptr, "", "");
}

void WatchTvPanel::play_current_channel() {
    show();
    auto* player = dynamic_cast<AnimationPlayer*>(get_node_or_null(NodePath("%watch_tv_animation")));
    const String animation = channel_data(current_channel()).get("ani_name", "").to_string();
    // The panel is already shown at this point, so a channel without an animation still leaves it
    // open, with the pictures as they were.
    if (!player || animation.empty()) return;
    player->play(animation);
    player->queue(RESET_ANIMATION);
}

void WatchTvPanel::on_close_button() {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    // Events are cleared only while the player is in the watch_tv state. Closing the panel during
    // another activity must not cancel that activity's events.
    if (logic && watching()) logic->clear_events();
    on_close_tv();
}

void WatchTvPanel::on_close_tv() {
    // Requests the reset before hiding, so that the idle picture replaces the channel's frames and
    // a half-finished pulse does not remain for the next opening.
    if (auto* player = dynamic_cast<AnimationPlayer*>(get_node_or_null(NodePath("%watch_tv_animation"))))
        player->play(RESET_ANIMATION);
    hide();
}

void WatchTvPanel::play_global_music(const String& name) {
    SoundManager* sound = SoundManager::get();
    // The name is a key into global_ui_sound, not a path. An unknown key leaves the current music
    // playing.
    if (sound && global_ui_sound.has(name)) sound->play_music_at(global_ui_sound.get(name).to_string());
}

void WatchTvPanel::stop_global_music() {
    if (SoundManager* sound = SoundManager::get()) sound->stop_music();
}

Dictionary WatchTvPanel::get_save_data() const {
    return Dictionary{
        {"self", get_path().str()}, {"current_channel_id", current_channel_id}, {"current_fc_index", current_fc_index}};
}

// Only the two indexes come from a save: the event paths and lists stay the panel's own.
void WatchTvPanel::load_save_data(const Dictionary& data) {
    static constexpr std::string_view OWN[] = {"self"};
    SavingManager::apply_saved_record(this, data, get_save_data(), OWN);
    // Loading changes the indexes without going through the channel buttons or the news timer, so
    // both texts are refreshed here.
    update_ui();
    update_finance_ui();
}

// These strings are what Callable, call and the channel table refer to. Renaming one here means
// renaming it in those places too, since the C++ compiler does not check them.
void WatchTvPanel::bind_members(ClassBinder& b) {
    b.property("channel_list", &WatchTvPanel::channel_list, PROPERTY_NONE);
    b.property("watch_finance_event", &WatchTvPanel::watch_finance_event, PROPERTY_NONE);
    b.property("watch_entertainment_event", &WatchTvPanel::watch_entertainment_event, PROPERTY_NONE);
    b.property("finance_content_list", &WatchTvPanel::finance_content_list, PROPERTY_NONE);
    b.property("global_ui_sound", &WatchTvPanel::global_ui_sound, PROPERTY_NONE);
    b.property("current_channel_id", &WatchTvPanel::current_channel_id);
    b.property("current_fc_index", &WatchTvPanel::current_fc_index);
    b.method("update_ui", &WatchTvPanel::update_ui);
    b.method("update_finance_content", &WatchTvPanel::update_finance_content);
    b.method("update_finance_ui", &WatchTvPanel::update_finance_ui);
    b.method("update_tv_countdown_ui", &WatchTvPanel::update_tv_countdown_ui);
    b.method("previous_channel", &WatchTvPanel::previous_channel);
    b.method("next_channel", &WatchTvPanel::next_channel);
    b.method("confirm_channel", &WatchTvPanel::confirm_channel);
    b.method("checkdo_finance", &WatchTvPanel::checkdo_finance);
    b.method("checkdo_entertainment", &WatchTvPanel::checkdo_entertainment);
    b.method("play_current_channel", &WatchTvPanel::play_current_channel);
    b.method("on_close_button", &WatchTvPanel::on_close_button);
    b.method("on_close_tv", &WatchTvPanel::on_close_tv);
    b.method("play_global_music", &WatchTvPanel::play_global_music);
    b.method("stop_global_music", &WatchTvPanel::stop_global_music);
    b.method("get_save_data", &WatchTvPanel::get_save_data);
    b.method("load_save_data", &WatchTvPanel::load_save_data);
    b.method("connect_world", &WatchTvPanel::connect_world);
}

namespace {

constexpr double PANEL_W = 480, PANEL_H = 470;
// The screen is as wide as the column inside the panel: 480 minus a margin of 20 on each side.
constexpr double SCREEN_W = 440, SCREEN_H = 220;
// The glyph pictures of the screen and the channels' frames.
const char* const TV_PICTURE = "resource/world/glyph/tv";
const char* const FINANCE_PICTURES[] = {"resource/watch_tv/finance_01", "resource/watch_tv/finance_02"};
const char* const SHOW_PICTURES[] = {"resource/watch_tv/entertainment_01", "resource/watch_tv/entertainment_02"};

TextureRect* picture(Node* parent, const String& name, const char* path, Vector2 at, double size, Node* owner) {
    auto* p = part(parent, new TextureRect(), name, owner);
    p->set_texture(TextureCache::load(path));
    p->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    p->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    p->set_position(at);
    p->set_size({size, size});
    // The pivot is the centre, so the scale tracks make the picture pulse in place instead of
    // growing from its top left corner.
    p->set_pivot_offset({size / 2, size / 2});
    p->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return p;
}

// A looping channel: two pictures take turns, bobbing and pulsing, while the idle TV hides.
Ref<Animation> channel_animation(const char* first, const char* second) {
    Ref<Animation> a = Ref<Animation>::make();
    a->set_length(1.6);
    a->set_loop_mode(Animation::LOOP_LINEAR);
    // The paths are written from the panel, so they depend on the node names Column, ScreenFrame
    // and Screen given in build_tv_panel.
    const String base = "Column/ScreenFrame/Screen/";
    auto step = [&](const String& track, std::initializer_list<std::pair<double, Variant>> keys, bool nearest) {
        const int t = a->add_track(Animation::TYPE_VALUE, NodePath(base + track));
        if (nearest) a->track_set_interpolation_type(t, Animation::INTERPOLATION_NEAREST);
        for (const auto& [time, v] : keys) a->track_insert_key(t, time, v);
    };
    step("Idle:visible", {{0.0, false}}, true);
    // The first picture has the stage from 0 to 0.8 seconds and the second from 0.8 to 1.6.
    // Visibility uses nearest interpolation because a boolean has no values in between.
    step(String(first) + ":visible", {{0.0, true}, {0.8, false}}, true);
    step(String(second) + ":visible", {{0.0, false}, {0.8, true}}, true);
    step(String(first) + ":scale", {{0.0, Vector2(0.9, 0.9)}, {0.4, Vector2(1.1, 1.1)}, {0.8, Vector2(0.9, 0.9)}},
         false);
    // Each pulse starts and ends at 0.9 and peaks at 1.1 halfway through that picture's turn, so
    // the size does not jump when the loop restarts.
    step(String(second) + ":scale", {{0.8, Vector2(0.9, 0.9)}, {1.2, Vector2(1.1, 1.1)}, {1.6, Vector2(0.9, 0.9)}},
         false);
    return a;
}

Ref<Animation> reset_animation() {
    Ref<Animation> a = Ref<Animation>::make();
    a->set_length(0.01);
    const String base = "Column/ScreenFrame/Screen/";
    // Covers the pictures of both channels, since a reset may follow either one. If Finance1 was
    // stopped at 0.4 seconds with scale 1.1, it returns to 1 and is hidden. A new picture needs
    // its name in this list.
    for (const char* name : {"Idle", "Finance1", "Finance2", "Show1", "Show2"}) {
        const int v = a->add_track(Animation::TYPE_VALUE, NodePath(base + name + ":visible"));
        a->track_set_interpolation_type(v, Animation::INTERPOLATION_NEAREST);
        a->track_insert_key(v, 0.0, String(name) == "Idle");
        const int s = a->add_track(Animation::TYPE_VALUE, NodePath(base + name + ":scale"));
        a->track_insert_key(s, 0.0, Vector2(1, 1));
    }
    return a;
}

// Assembles the panel in code. The parts that the methods fetch with a % name are created with
// true as the last argument to part, and the panel is passed as their owner.
Node* build_tv_panel() {
    auto* panel = new WatchTvPanel();
    panel->set_name("WatchTvPanel");
    panel->set_size({PANEL_W, PANEL_H});
    panel->set_custom_minimum_size({PANEL_W, PANEL_H});
    panel->set_position({640 - PANEL_W / 2, 130});  // centred, clear of the left menus and the HUD bar
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->set_position({20, 18});
    column->set_size({PANEL_W - 40, PANEL_H - 36});
    column->add_theme_constant_override("separation", 8);
    auto* name = part(column, new Label(""), "channel_name_label", panel, true);
    name->set_theme_type_variation(GameTheme::TITLE);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);

    // A plain Control, so the column places only this frame, while the card and the screen inside
    // it can overlap. The card is added first and therefore lies behind the pictures.
    auto* frame = part(column, new Control(), "ScreenFrame", panel);
    frame->set_custom_minimum_size({SCREEN_W, SCREEN_H});
    frame->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* card = part(frame, new PanelContainer(), "ScreenCard", panel);
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_size({SCREEN_W, SCREEN_H});
    card->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* screen = part(frame, new Control(), "Screen", panel);
    screen->set_size({SCREEN_W, SCREEN_H});
    screen->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Subtracting half the size centres the picture: 220 - 60 = 160 across and 110 - 60 = 50 down.
    picture(screen, "Idle", TV_PICTURE, {SCREEN_W / 2 - 60, SCREEN_H / 2 - 60}, 120, panel);
    const char* names[] = {"Finance1", "Finance2", "Show1", "Show2"};
    const char* paths[] = {FINANCE_PICTURES[0], FINANCE_PICTURES[1], SHOW_PICTURES[0], SHOW_PICTURES[1]};
    // The four channel pictures share one centred spot and start hidden, leaving the idle picture
    // alone until an animation plays.
    for (int i = 0; i < 4; ++i)
        picture(screen, names[i], paths[i], {SCREEN_W / 2 - 64, SCREEN_H / 2 - 64}, 128, panel)->hide();

    auto* news = part(column, new RichTextLabel(), "finance_content_label", panel, true);
    news->set_fit_content(true);
    // The minimum height keeps room for the text while it is empty. With fit_content on, longer
    // news can make the label taller.
    news->set_custom_minimum_size({SCREEN_W, 48});
    news->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* countdown = part(column, new Label("00:00:00"), "tv_countdown_label", panel, true);
    countdown->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    countdown->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);

    // Two by two: four captions of the longer languages in one row are wider than the panel.
    auto* row = part(column, new GridContainer(), "Buttons", panel);
    row->set_columns(2);
    row->add_theme_constant_override("h_separation", 10);
    row->add_theme_constant_override("v_separation", 8);
    auto* previous = part(row, new Button("TV_PREVIOUS_CHANNEL"), "PreviousButton", panel, true);
    auto* next = part(row, new Button("TV_NEXT_CHANNEL"), "NextButton", panel, true);
    auto* confirm = part(row, new Button("TV_CONFIRM_CHANNEL"), "ConfirmButton", panel, true);
    confirm->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    auto* close = part(row, new Button("TV_CLOSE"), "CloseButton", panel, true);
    for (Button* b : {previous, next, confirm, close}) {
        b->set_custom_minimum_size({96, 44});
        // Expanding shares the row equally: 440 less the gap of 10 gives about 215 for each of the
        // two columns, well above the minimum of 96.
        b->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    }

    auto* animations = part(panel, new AnimationPlayer(), "watch_tv_animation", panel, true);
    // The animation names repeat the ani_name values of the channel table, and the picture names
    // must be those created on the screen above.
    animations->add_animation("play_finance_channel", channel_animation("Finance1", "Finance2"));
    animations->add_animation("play_entertainment_channel", channel_animation("Show1", "Show2"));
    animations->add_animation(WatchTvPanel::RESET_ANIMATION, reset_animation());

    // Last, so that it lies over the panel when it covers it.
    auto* shrink = part(panel, new ToggleShrinkButton(), "toggle_shrink_button", panel, true);
    shrink->set_text("TV_SHRINK");
    shrink->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    // Room for the longer languages' word ("Réduire").
    shrink->set_position({PANEL_W - 132, 12});
    // The button spans x 348 to 468, which leaves 12 pixels on the right, the same as at the top.
    shrink->set_size({120, 36});
    panel->add_to_group("persist");
    return panel;
}

}  // namespace

REGISTER_SCENE(WatchTvPanel::SCENE, false, [] { return build_tv_panel(); });
