/*
 * Builds the in-game overlay in code and opens its pop-up panels. The registered scene factory
 * calls make_hud(), which puts an info bar, a scrolling ticker, the needs card, the activity
 * buttons and a centred group of hidden panels under one Hud node. Small helpers make the repeated
 * parts. Nodes are found again later by the names given here, so a name must change together with
 * its lookups. Buttons for the pop-ups call toggle_panel(), which finds a panel by name and goes
 * through the menu manager when there is one. After starting, the Hud waits for the menu wiring
 * and then has TargetGate go over its buttons.
 */
#include "game/interface/hud/hud.h"

#include <tuple>

#include "engine/render/texture.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/ui/course_choice_panel.h"
#include "game/careers/ui/course_progress_panel.h"
#include "game/careers/ui/training_course_panel.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/hud/camera_switch_button.h"
#include "game/interface/hud/craft_button.h"
#include "game/interface/hud/current_job_button.h"
#include "game/interface/hud/fishing_button.h"
#include "game/interface/hud/hide_main_menu_button.h"
#include "game/interface/hud/house_rental_button.h"
#include "game/interface/hud/hud_clock.h"
#include "game/interface/hud/hud_gold.h"
#include "game/interface/hud/hud_reputation.h"
#include "game/interface/hud/invest_panel.h"
#include "game/interface/hud/marquee_scroll_container.h"
#include "game/interface/hud/play_game_button.h"
#include "game/interface/hud/reading_button.h"
#include "game/interface/hud/sleep_button.h"
#include "game/interface/hud/start_company_button.h"
#include "game/interface/hud/state_widget.h"
#include "game/interface/hud/status_panel.h"
#include "game/interface/hud/status_widget.h"
#include "game/interface/hud/take_shower_button.h"
#include "game/interface/hud/treatment_button.h"
#include "game/interface/hud/walk_pet_button.h"
#include "game/interface/hud/watch_tv_button.h"
#include "game/interface/hud/cook_button.h"
#include "game/interface/hud/eat_food_button.h"
#include "game/interface/hud/workout_button.h"
#include "game/interface/main_ui/main_ui.h"
#include "game/interface/menu_manager.h"
#include "game/interface/target_gate.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

// The node covers the whole screen but ignores the mouse, so clicks between the cards still reach
// what lies behind.
Hud::Hud() {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    set_mouse_filter(MOUSE_FILTER_IGNORE);
}

// Opens a closed panel and closes an open one. A name that matches no Control does nothing, which
// is the case when the panel's scene could not be built.
void Hud::toggle_panel(const String& panel_name) {
    auto* panel = dynamic_cast<Control*>(find_child(panel_name));
    if (!panel) return;
    MenuManager* menu = MenuManager::get();
    if (!menu) {
        // Without a menu manager the panel just flips its visibility, with no animation and no
        // closing of its neighbours.
        panel->set_visible(!panel->is_visible());
    } else if (panel->is_visible()) {
        menu->toggle_node_with_animation(panel, false);
    } else {
        // The group is the one make_hud() puts the pop-ups in, so the menu manager can treat them
        // as a set in which one replaces another.
        menu->open_submenu_ingroup(panel, Array{PANEL_GROUP});
    }
}

// Joining the group is what lets top_card_rects() find this node from the tree alone.
void Hud::_ready() {
    add_to_group(GROUP);
    start_task(this, gate_buttons());
}

// Gives the global rectangles of the cards along the top that can be seen now. The result is empty
// without a tree or a Hud, so callers need no check of their own.
std::vector<Rect2> Hud::top_card_rects(SceneTree* tree) {
    std::vector<Rect2> out;
    Node* hud = tree ? tree->get_first_node_in_group(GROUP) : nullptr;
    if (!hud) return out;
    // These are the names make_hud() gives to direct children; a card renamed there would silently
    // drop out. The test covers the parents too, so a hidden Hud yields no rectangles.
    for (const char* name : {"InfoBar", "TickerCard", "StatusCard"})
        if (auto* card = hud->get_node_as<Control>(name); card && card->is_visible_in_tree())
            out.push_back(card->get_global_rect());
    return out;
}

Task Hud::gate_buttons() {
    // The panels register themselves as they start and the rental feature is set up with the
    // menu wiring; the buttons' targets are known after that.
    co_await seconds(MainUI::MENU_WIRING_DELAY, false);
    co_await next_frame();
    // Runs once per start, so a target that turns up after this moment is not noticed from here.
    TargetGate::apply_under(this);
}

// The pop-up buttons connect to toggle_panel by name, so it has to be bound.
void Hud::bind_members(ClassBinder& b) {
    b.method("toggle_panel", &Hud::toggle_panel);
    b.method("toggle_invest_panel", &Hud::toggle_invest_panel);
}

REGISTER_CLASS(Hud);

namespace {

constexpr double GEAR_ROOM = 72;  // the settings gear's width and gap in the top-right corner
// Worked out once while the program's statics are set up and used as the default size in icon().
const double ICON_SMALL = GameTheme::icon_size(GameTheme::IconSize::SMALL);

// Adds a square picture that keeps its proportions inside the given size and lets the mouse
// through to its parent. An empty path gives a rectangle without a texture, as need_widget() uses
// for its "Picture" part.
TextureRect* icon(Node* parent, const String& name, const String& picture, Node* owner, double size = ICON_SMALL) {
    auto* rect = part(parent, new TextureRect(), name, owner);
    rect->set_custom_minimum_size({size, size});
    // Without this the texture's own size would set the minimum, and a large picture would stretch
    // the row.
    rect->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    rect->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    rect->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    if (!picture.empty()) rect->set_texture(TextureCache::load(picture));
    return rect;
}

// Adds a vertically centred label; a null variation keeps the plain label look.
Label* label(Node* parent, const String& name, const String& text, Node* owner, const char* variation = nullptr) {
    auto* l = part(parent, new Label(text), name, owner);
    if (variation) l->set_theme_type_variation(variation);
    l->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    return l;
}

// An effect sprite with a gain and a loss animation of two frames each, hidden until played.
AnimatedSprite2D* gold_effect(Node* parent, const String& name, const String& gain, const String& lose, Node* owner,
                              Vector2 at) {
    auto* sprite = part(parent, new AnimatedSprite2D(), name, owner);
    Ref<SpriteFrames> frames = Ref<SpriteFrames>::make();
    for (const String& anim : {gain, lose}) {
        frames->add_animation(anim);
        // At six frames a second the three frames added below last half a second: the picture
        // stands for two of them, about 0.33 s, and the empty one takes the rest.
        frames->set_animation_speed(anim, 6.0);
        frames->set_animation_loop(anim, false);
        const String picture = "resource/hud/effect/" + anim;
        frames->add_frame(anim, TextureCache::load(picture));
        frames->add_frame(anim, TextureCache::load(picture));
        // Without looping the animation stops on its last frame, so an empty one makes the picture
        // vanish by itself when the effect ends.
        frames->add_frame(anim, Ref<Texture>());
    }
    sprite->set_sprite_frames(frames);
    sprite->set_position(at);
    sprite->hide();
    return sprite;
}

// Builds the card with clock, gold and reputation. The card is returned unattached and without a
// name; make_hud() gives it both.
Control* info_bar(Node* owner) {
    auto* card = new PanelContainer();
    card->set_theme_type_variation(GameTheme::CARD);
    auto* row = part(card, new HBoxContainer(), "Row", owner);
    row->add_theme_constant_override("separation", 16);

    // Day and hour each stand as a number under its own caption, so that neither language
    // reads them as one run of words and numbers.
    auto* clock = part(row, new HudClock(), "Clock", owner);
    clock->add_theme_constant_override("separation", 14);
    icon(clock, "ClockIcon", "resource/hud/icon/clock", owner);
    for (auto [box_name, caption_name, caption, number_name] :
         {std::tuple{"Day", "DayCaption", "HUD_DAY_CAPTION", "DayLabel"},
          std::tuple{"Hour", "HourCaption", "HUD_HOUR_CAPTION", "HourLabel"}}) {
        auto* box = part(clock, new VBoxContainer(), box_name, owner);
        box->add_theme_constant_override("separation", 0);
        label(box, caption_name, caption, owner, GameTheme::CAPTION)->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        // The "0" texts are placeholders until the number is set.
        label(box, number_name, "0", owner, GameTheme::ACCENT_TEXT)->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    }

    auto* gold = part(row, new HudGold(), "Gold", owner);
    icon(gold, "GoldIcon", Player::GOLD_ICON, owner);
    auto* gold_label = label(gold, "GoldLabel", "0", owner, GameTheme::ACCENT_TEXT);
    // A fixed minimum keeps the reputation beside it from shifting as the amount gains or loses
    // digits, as long as it fits in 90.
    gold_label->set_custom_minimum_size({90, 0});
    gold_effect(gold_label, "GoldEffect", "gain_gold_effect", "lose_gold_effect", owner, {70, 6});
    // The second effect sits 14 to the right of and 16 below the first, so that both can be seen
    // when they play together. Being children of the label, they move with it.
    gold_effect(gold_label, "GoldEffect01", "gain_gold_effect_01", "lose_gold_effect_01", owner, {84, 22});

    auto* reputation = part(row, new HudReputation(), "Reputation", owner);
    icon(reputation, "ReputationIcon", "resource/hud/icon/reputation", owner);
    label(reputation, "ReputationLabel", "0", owner, GameTheme::ACCENT_TEXT);
    return card;
}

// Makes one row of icon, bar, number and a spare picture. The need's name picks both the icon file
// and the bar's colour variation, so "hunger" loads resource/hud/need/hunger and uses
// NeedBar_hunger.
StatusWidget* need_widget(Node* parent, const char* need, const String& name, Node* owner) {
    auto* w = part(parent, new StatusWidget(), name, owner);
    w->add_theme_constant_override("separation", 8);
    icon(w, "NeedIcon", String("resource/hud/need/") + need, owner);
    auto* bar = part(w, new ProgressBar(), "Bar", owner);
    bar->set_theme_type_variation(GameTheme::need_bar_variation(need));
    bar->set_custom_minimum_size({150, 18});
    bar->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    // The number has its own label beside the bar, so the bar's built-in percentage would show it
    // twice.
    bar->show_percentage = false;
    auto* value = label(w, "ValueLabel", "100", owner);
    // Room for three digits, so the row does not move when 100 becomes 99.
    value->set_custom_minimum_size({36, 0});
    icon(w, "Picture", "", owner);
    return w;
}

// Builds the needs card, with one row for each entry of StatusPanel::NEEDS and the state line
// below. Need and widget name come from that shared table, so a need added there gets its row
// here.
Control* status_panel(Node* owner) {
    auto* card = new PanelContainer();
    card->set_theme_type_variation(GameTheme::CARD);
    auto* panel = part(card, new StatusPanel(), "StatusPanel", owner);
    panel->add_theme_constant_override("separation", 4);
    for (const auto& [need, widget] : StatusPanel::NEEDS) need_widget(panel, need, widget, owner);
    auto* state = part(panel, new StateWidget(), "StateWidget", owner);
    state->add_theme_constant_override("separation", 8);
    icon(state, "StateIcon", "resource/hud/icon/state", owner);
    label(state, "StateLabel", "", owner);
    label(state, "CountdownLabel", "", owner, GameTheme::ACCENT_TEXT);
    auto* timer = part(state, new Timer(), "CountdownTimer", owner);
    timer->set_wait_time(1.0);
    // The timer starts by itself on entering the tree and fires at one-second steps for the
    // countdown beside it.
    timer->set_autostart(true);
    return card;
}

// Makes a bar button of the given class with a picture, a tooltip and a size of 48 by 48, and
// returns it with its own type so that the caller can set fields of that class.
template <typename T>
T* activity(Node* row, const String& name, const String& picture, const String& tip, Node* owner) {
    auto* b = part(row, new T(), name, owner);
    b->set_icon(TextureCache::load(picture));
    b->set_tooltip_text(tip);
    b->set_custom_minimum_size({48, 48});
    // Tapped, never focused: a focused bar button would act again on the next Space or Enter.
    b->set_focus_mode(Control::FOCUS_NONE);
    return b;
}

// A button of the bar that opens one of the HUD's panels.
void panel_button(Node* row, const String& name, const String& picture, const String& tip, Hud* owner,
                  const char* panel) {
    auto* b = activity<Button>(row, name, picture, tip, owner);
    // The panel name is bound as the argument of toggle_panel(), so one method serves all these
    // buttons. It must equal the name the panel gets in make_hud().
    b->connect("pressed", Callable(owner, "toggle_panel").bind(Array{panel}));
}

// Fills the activity bar in reading order, so the order of the calls is the order on screen.
// Activities have classes of their own that handle the press, while the pop-up buttons are plain
// ones wired by panel_button().
Control* activity_row(Hud* owner) {
    auto* card = new PanelContainer();
    card->set_theme_type_variation(GameTheme::CARD);
    auto* row = part(card, new GridContainer(), "Buttons", owner);
    // The 21 buttons below wrap into a row of twelve and a row of nine; a 25th would start a third
    // row and make the card taller.
    row->set_columns(12);
    row->add_theme_constant_override("h_separation", 4);
    row->add_theme_constant_override("v_separation", 4);
    const String pic = "resource/hud/button/";
    auto* sleep = activity<SleepButton>(row, "SleepButton", pic + "sleep", "HUD_SLEEP", owner);
    // The other caption of the same button, for waking up; the tooltip above is the one for going
    // to sleep.
    sleep->wakeup_text = "HUD_WAKE_UP";
    activity<TakeShowerButton>(row, "TakeShowerButton", pic + "shower", "HUD_TAKE_SHOWER", owner);
    activity<ReadingButton>(row, "ReadingButton", pic + "reading", "HUD_READING", owner);
    activity<PlayGameButton>(row, "PlayGameButton", pic + "play_game", "HUD_PLAY_GAME", owner);
    activity<WatchTvButton>(row, "WatchTvButton", pic + "watch_tv", "HUD_WATCH_TV", owner);
    activity<WalkPetButton>(row, "WalkPetButton", pic + "walk_pet", "HUD_WALK_PET", owner);
    activity<WorkoutButton>(row, "WorkoutButton", pic + "workout", "HUD_WORKOUT", owner);
    activity<FishingButton>(row, "FishingButton", pic + "fishing", "HUD_FISHING", owner);
    activity<CookButton>(row, "cook_button", pic + "cook", "HUD_COOK", owner);
    activity<EatFoodButton>(row, "eat_food_button", pic + "eat_food", "HUD_EAT_FOOD", owner);
    activity<CraftButton>(row, "craft_button", pic + "craft", "HUD_CRAFT", owner);
    activity<TreatmentButton>(row, "TreatmentButton", pic + "treatment", "HUD_TREATMENT", owner);
    activity<CurrentJobButton>(row, "CurrentJobButton", pic + "current_job", "HUD_CURRENT_JOB", owner);
    panel_button(row, "CourseBoardButton", pic + "course_board", "HUD_COURSE_BOARD", owner, "CourseChoicePanel");
    panel_button(row, "TrainingButton", pic + "training", "HUD_TRAINING", owner, "TrainingCoursePanel");
    panel_button(row, "CourseProgressButton", pic + "course_progress", "HUD_COURSE_PROGRESS", owner,
                 "CourseProgressPanel");
    panel_button(row, "InvestButton", pic + "invest", "HUD_INVEST", owner, "InvestPanel");
    activity<HouseRentalButton>(row, "HouseRentalButton", pic + "house_rental", "HUD_HOUSE_RENTAL", owner);
    activity<StartCompanyButton>(row, "StartCompanyButton", pic + "company", "HUD_COMPANY", owner);
    activity<CameraSwitchButton>(row, "CameraSwitchButton", pic + "camera", "HUD_CAMERA_SWITCH", owner);
    activity<HideMainMenuButton>(row, "HideMainMenuButton", pic + "hide", "HUD_HIDE_MENUS", owner);
    return card;
}

// Builds each card with its contents before placing it, because the presets in minimum-size mode
// take the size the card needs at that moment. The Hud is passed as owner throughout.
Node* make_hud() {
    auto* hud = new Hud();
    hud->set_name("Hud");

    Control* info = part(hud, info_bar(hud), "InfoBar", hud);
    info->set_position({16, 12});

    auto* ticker_card = part(hud, new PanelContainer(), "TickerCard", hud);
    ticker_card->set_theme_type_variation(GameTheme::CARD);
    ticker_card->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* ticker = part(ticker_card, new MarqueeScrollContainer(), "MarqueeScrollContainer", hud);
    ticker->set_custom_minimum_size({540, 28});
    label(ticker, "MarqueeLabel", "", hud);
    ticker_card->set_anchors_and_offsets_preset(Control::PRESET_TOP_RIGHT, Control::PRESET_MODE_MINSIZE, 12);
    // Left of the settings gear in the top-right corner.
    ticker_card->set_offset(SIDE_LEFT, ticker_card->get_offset(SIDE_LEFT) - GEAR_ROOM);
    // Both sides move by the same amount, so the width stays. With the margin of 12 the right edge
    // ends 84 from the screen's edge.
    ticker_card->set_offset(SIDE_RIGHT, ticker_card->get_offset(SIDE_RIGHT) - GEAR_ROOM);

    Control* status = part(hud, status_panel(hud), "StatusCard", hud);
    // The needs panel is a main menu: its card frame comes and goes with it.
    if (auto* needs = status->get_node_as<CanvasItem>(NodePath("StatusPanel")))
        needs->connect("visibility_changed", Callable([status, needs](const Array&) {
                           // This reads the needs panel's own flag, not whether it can be seen on
                           // screen. Hiding the card therefore does not count as hiding the panel,
                           // and the card returns when the panel is shown again.
                           status->set_visible(needs->is_visible());
                       }, status));
    status->set_anchors_and_offsets_preset(Control::PRESET_TOP_RIGHT, Control::PRESET_MODE_MINSIZE, 12);
    status->set_offset(SIDE_TOP, 84);  // below the gear

    Control* buttons = part(hud, activity_row(hud), "ActivityBar", hud);
    // Right of the main interface's buff icons and left of its bottom-right menu.
    buttons->set_anchors_and_offsets_preset(Control::PRESET_BOTTOM_RIGHT, Control::PRESET_MODE_MINSIZE, 12);
    buttons->set_offset(SIDE_LEFT, buttons->get_offset(SIDE_LEFT) - 140);
    // As with the ticker, left and right shift together: 12 plus 140 puts the right edge 152 from
    // the screen's edge.
    buttons->set_offset(SIDE_RIGHT, buttons->get_offset(SIDE_RIGHT) - 140);

    auto* center = part(hud, new CenterContainer(), "PanelCenter", hud);
    center->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The container spans the screen to centre the pop-ups, so it must let the mouse through or it
    // would block the whole game view.
    center->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Matched by position with Hud::PANEL_NAMES: scene i is added under name i. Reordering one
    // list without the other would make buttons open the wrong panel.
    static const char* const PANEL_SCENES[4] = {InvestPanel::SCENE, CourseChoicePanel::SCENE,
                                                TrainingCoursePanel::SCENE, CourseProgressPanel::SCENE};
    // A scene that gives no Control is skipped and the rest of the HUD is still built.
    for (int i = 0; i < 4; ++i)
        if (auto* panel = dynamic_cast<Control*>(SceneRegistry::instantiate(PANEL_SCENES[i]))) {
            part(center, panel, Hud::PANEL_NAMES[i], hud);
            panel->add_to_group(Hud::PANEL_GROUP);
            // Pop-ups start closed; toggle_panel() takes a visible panel as one to close, so the
            // first press would otherwise hide it.
            panel->hide();
        }
    return hud;
}

}  // namespace

// Wraps make_hud() as the factory for this scene name, so the tree is built anew for each
// instance.
REGISTER_SCENE(Hud::SCENE, false, [] { return make_hud(); });
