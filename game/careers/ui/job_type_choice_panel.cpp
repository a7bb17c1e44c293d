/*
 * Runs the job board: the timer's update event makes it shuffle the player's job paths, keep a
 * limited number per kind in current_job_list and hand them to the three lists. That dictionary is
 * the one source for both the lists and the save, and a load replaces it without a draw. The KINDS
 * table ties a dictionary key to its list node and tab title, so filling the lists, loading and
 * building the scene walk the same entries. The timer is connected one frame after _ready.
 */
#include "game/careers/ui/job_type_choice_panel.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/tab_container.h"
#include "game/careers/job_data.h"
#include "game/careers/ui/job_list.h"
#include "game/characters/job_progress.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_panel.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/time_units.h"
#include "game/simulation/timers/update_time_data.h"

using widget_layout::part;
using widget_layout::unique;

namespace {

struct Kind {
    const char* key;        // key of current_job_list
    const char* container;  // name of its list on the board
    const char* title;      // translation key of its tab
};
// The keys must match those update_job_list writes; a key it does not write would show as an empty
// list.
constexpr Kind KINDS[] = {{"basic", "job_choice_basic", "JOB_KIND_BASIC"},
                          {"professional", "job_choice_professional", "JOB_KIND_PROFESSIONAL"},
                          {"special", "job_choice_special", "JOB_KIND_SPECIAL"}};

// Shuffles a copy, so the caller's array keeps its order, and takes the first count entries. A
// path can appear twice only if jobs holds it twice. Five jobs with count 8 give all five; a count
// of 0 or less gives none.
Array draw_offers(Array jobs, int64_t count) {
    Array pool = jobs.duplicate();
    Random::shuffle(pool);
    Array offers;
    for (size_t i = 0; i < pool.size() && int64_t(i) < count; ++i) offers.push_back(pool[i]);
    return offers;
}

}  // namespace

void JobTypeChoicePanel::_ready() {
    add_to_group(SavingManager::PERSIST_GROUP);
    if (MenuManager* menu = MenuManager::get()) menu->job_choice_panel = WeakRef<Node>(this);
    // Held weakly, so list_named returns null for a list that was not found or has since been
    // freed, and update_job_list_ui passes over it.
    for (const Kind& kind : KINDS)
        if (Node* list = find_child(kind.container)) lists_[kind.container] = WeakRef<Node>(list);
    start_task(this, connect_timer());
}

// Looks for the game system and its timer a frame after _ready. If one is absent the coroutine
// ends without connecting anything, and the board does not try again by itself.
Task JobTypeChoicePanel::connect_timer() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    UpdateTimeData* timer = logic ? logic->get_timer(TIMER) : nullptr;
    if (!timer) co_return;
    timer->connect("update_event", Callable(this, "update_job_list"));
    timer->connect("update_time_ui", Callable(this, "update_refresh_time"));
    // Shows the time left at once instead of waiting for the timer's next signal. The factor turns
    // the timer's reading into the clock units that update_refresh_time takes.
    update_refresh_time(timer->get_current_time() * TIME_UNITS_PER_HOUR);
}

JobList* JobTypeChoicePanel::list_named(const String& name) const {
    auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : dynamic_cast<JobList*>(it->second.get());
}

void JobTypeChoicePanel::update_job_list() {
    Player* player = Player::current();
    JobProgress* ledger = player ? player->job_progress() : nullptr;
    if (!ledger) return;
    // The whole dictionary is replaced, so nothing of the last draw stays on offer. Without a
    // ledger this point is not reached and the old offers remain.
    current_job_list = Dictionary{{"basic", draw_offers(ledger->basic_job_list(), basic_job_num)},
                                  {"professional", draw_offers(ledger->professional_job_list(), professional_job_num)},
                                  {"special", draw_offers(ledger->special_job_list(), special_job_num)}};
    update_job_list_ui();
}

void JobTypeChoicePanel::update_job_list_ui() {
    for (const Kind& kind : KINDS)
        if (JobList* list = list_named(kind.container))
            list->register_buttons(current_job_list.get(kind.key, Array()).as_array());
}

// Cuts fractions off and counts a negative time as zero. 3725.9 gives 1 hour, 125.9 / 60 = 2
// minutes and 5 seconds: "01:02:05". Hours do not wrap at a day, so 90000 gives "25:00:00".
String JobTypeChoicePanel::format_refresh_time(double t) {
    t = std::max(0.0, t);
    int64_t hours = int64_t(std::floor(t / 3600.0));
    int64_t minutes = int64_t(std::floor(std::fmod(t, 3600.0) / 60.0));
    int64_t seconds = int64_t(std::floor(std::fmod(t, 60.0)));
    return format("%02d:%02d:%02d", hours, minutes, seconds);
}

void JobTypeChoicePanel::update_refresh_time(double t) {
    if (auto* label = unique<Label>(this, "refresh_time_label")) label->set_text(format_refresh_time(t));
}

Dictionary JobTypeChoicePanel::get_save_data() const {
    // A deep copy, so that later draws do not reach into a record already handed out.
    return Dictionary{{"self", get_path().str()}, {"current_job_list", current_job_list.duplicate(true)}};
}

void JobTypeChoicePanel::load_save_data(const Dictionary& record) {
    const Variant saved = record.get("current_job_list", Dictionary());
    // Only a value of another type keeps the present offers. A record without the key falls back
    // to an empty dictionary, passes this check and empties all three lists.
    if (!saved.is_dict()) return;
    Dictionary lists;
    for (const Kind& kind : KINDS) {
        Array kept;
        const Variant paths = saved.as_dict().get(kind.key, Array());
        // Filters path by path: one that is no string or names no job record is dropped while its
        // neighbours stay. A kind that is missing or no array ends up empty, yet keeps its key.
        // The type test comes first because is_job_record needs a string.
        if (paths.is_array())
            for (const Variant& path : paths.as_array())
                if (path.is_string() && JobData::is_job_record(path.as_string(), "JobTypeChoicePanel"))
                    kept.push_back(path);
        lists[kind.key] = kept;
    }
    current_job_list = lists;
    update_job_list_ui();
}

void JobTypeChoicePanel::bind_members(ClassBinder& b) {
    b.property("basic_job_num", &JobTypeChoicePanel::basic_job_num);
    b.property("professional_job_num", &JobTypeChoicePanel::professional_job_num);
    b.property("special_job_num", &JobTypeChoicePanel::special_job_num);
    b.method("update_job_list", &JobTypeChoicePanel::update_job_list);
    b.method("update_job_list_ui", &JobTypeChoicePanel::update_job_list_ui);
    b.method("update_refresh_time", &JobTypeChoicePanel::update_refresh_time);
    b.method("get_save_data", &JobTypeChoicePanel::get_save_data);
    b.method("load_save_data", &JobTypeChoicePanel::load_save_data);
}

REGISTER_CLASS(JobTypeChoicePanel);

namespace {

Node* make_job_board() {
    auto* board = new JobTypeChoicePanel();
    board->set_name("job_type_choice_panel");
    board->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    board->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* frame = widget_layout::modal_frame(board, "Frame", board);
    frame->set_custom_minimum_size({1160, 640});
    auto* column = part(frame, new VBoxContainer(), "Column", board);
    column->add_theme_constant_override("separation", 12);

    auto* header = part(column, new HBoxContainer(), "Header", board);
    header->add_theme_constant_override("separation", 8);
    auto* title = part(header, new Label(), "Title", board);
    title->set_text("JOB_BOARD_TITLE");
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* refresh = part(header, new Label(), "RefreshCaption", board);
    refresh->set_text("JOB_BOARD_REFRESH_CAPTION");
    refresh->set_theme_type_variation(GameTheme::CAPTION);
    // update_refresh_time finds this label by its name, so the two must change together.
    auto* countdown = part(header, new Label(), "refresh_time_label", board, true);
    countdown->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    countdown->set_text("--:--:--");
    auto* close = part(header, new Button(), "CloseButton", board);
    close->set_text("JOB_BOARD_CLOSE_BUTTON");
    close->connect("pressed", Callable(board, "hide"));

    auto* tabs = part(column, new TabContainer(), "JobLists", board);
    tabs->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    int index = 0;
    for (const Kind& kind : KINDS) {
        auto* scroll = part(tabs, new ScrollContainer(), String(kind.title), board);
        // fit_columns casts the list's parent to a ScrollContainer, so the list has to sit
        // directly in the scroll view; with a container between them it would stay at its starting
        // columns. The node name is the one _ready searches for.
        auto* list = part(scroll, new JobList(), kind.container, board);
        list->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        tabs->set_tab_title(index++, kind.title);
    }
    part(board, static_cast<WarningPanel*>(SceneRegistry::instantiate(WarningPanel::SCENE)), "warning_panel", board);
    board->hide();
    return board;
}

}  // namespace

REGISTER_SCENE(JobTypeChoicePanel::SCENE, false, make_job_board);
