/*
 * Runs fishing as a state machine: change_state stores the state, announces it and runs its entry
 * action, while timers, clicks and the bar's signal move it on. A manual round goes from CASTING
 * through WAITING_BITE, FISH_HOOKED and QTE_ACTIVE to SHOWING_RESULT and back to IDLE, and a
 * failure returns to IDLE early. An automatic session goes through none of these states; its
 * catches are worked out in one go when it ends. initialize opens a visit and reset_session closes
 * it, with sessions started in between. round_serial_ rises whenever a round starts or is cut off,
 * so a delayed cast can tell that it is out of date.
 */
#include "game/activities/fishing_manager.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/control.h"
#include "game/activities/fishing/fish_fly_animation.h"
#include "game/activities/fishing/fishing_animation_controller.h"
#include "game/activities/fishing/fishing_reward_calculator.h"
#include "game/activities/fishing/fishing_result_ui.h"
#include "game/activities/fishing/qte_bar.h"
#include "game/interface/menu_manager.h"
#include "game/items/buff_handler.h"
#include "game/items/buff_modules/fishing_module.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/world_roots.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/world/camera_group.h"

REGISTER_CLASS(FishingManager);

namespace {

const char* mode_name(int64_t mode) { return mode == FishingManager::AUTO ? "自动" : "手动"; }

const char* state_name(int64_t state) {
    // The state number indexes this table directly, so the names must stay in the order of the
    // state constants. A number outside the table prints as "?".
    static const char* const NAMES[] = {"IDLE", "CASTING", "WAITING_BITE", "FISH_HOOKED", "QTE_ACTIVE", "SHOWING_RESULT"};
    return state >= 0 && state < 6 ? NAMES[state] : "?";
}

bool fishing_flag() {
    GameSystem* gs = GameSystem::get();
    return gs && gs->fishing_tscn_is_active;
}

Timer* make_timer(Node* owner, const char* name) {
    auto* t = new Timer();
    t->set_name(name);
    t->set_one_shot(true);
    owner->add_child(t);
    return t;
}

// Raises the wait to MIN_TIMER_WAIT, so a zero or negative time never reaches the timer.
void start_timer(Timer* t, double seconds) {
    if (t) t->start(std::max(seconds, FishingManager::MIN_TIMER_WAIT));
}

// queue_free deletes later, but the reference is emptied now, so the manager treats the panel as
// gone from this call on.
void free_node(WeakRef<Node>& ref) {
    if (Node* n = ref.get()) n->queue_free();
    ref = WeakRef<Node>();
}

}  // namespace

// Looks in the group that _ready joins, then at a fixed path under the current scene. Returns null
// if neither holds a manager.
FishingManager* FishingManager::find(SceneTree* tree) {
    if (!tree) return nullptr;
    if (auto* m = dynamic_cast<FishingManager*>(tree->get_first_node_in_group(GROUP))) return m;
    Node* scene = tree->get_current_scene();
    return scene ? dynamic_cast<FishingManager*>(scene->get_node_or_null(NodePath("FishingUI/FishingManager")))
                 : nullptr;
}

void FishingManager::_ready() {
    add_to_group(GROUP);
    bite_timer_ = make_timer(this, "BiteTimer");
    hook_timer_ = make_timer(this, "HookResponseTimer");
    mode_timer_ = make_timer(this, "ModeTimer");
    bite_timer_->connect("timeout", Callable([this](const Array&) { on_bite(); }, this));
    hook_timer_->connect("timeout", Callable([this](const Array&) { on_hook_timeout(); }, this));
    // Game speed can run the mode timer out before the record's wall-clock time: an automatic
    // session still running is settled rather than dropped.
    mode_timer_->connect("timeout", Callable([this](const Array&) {
                             if (session_ && session_->is_active && current_mode == AUTO)
                                 complete_auto_session();
                             else
                                 end_session();
                         }, this));
    // A path that leads nowhere is logged and leaves ui_container as it was; spawn_parent then has
    // its own fallbacks.
    if (!ui_parent_path.is_empty()) {
        if (Node* ui = get_node_or_null(ui_parent_path))
            ui_container = WeakRef<Node>(ui);
        else
            Logger::warn("FishingManager: ui_parent_path 未找到节点 %s", ui_parent_path.str());
    }
    // Loads the folder just when the list is still empty, so a list that was filled beforehand is
    // kept.
    if (fish_database.empty()) load_fish_database();
}

// Takes each fish that loads, has an id and is known as an item, since a catch is handed over as
// an item with that id. Without an ItemManager the item test is skipped and the fish is kept.
void FishingManager::load_fish_database() {
    ItemManager* items = ItemManager::get();
    for (const String& path : ResourceLoader::list_dir(FISH_FOLDER, false)) {
        Ref<FishData> fish = ResourceLoader::load_as<FishData>(path);
        if (fish.is_null()) continue;
        if (fish->fish_id.empty()) {
            Logger::warn("FishingManager: %s 没有 fish_id，已跳过", path);
            continue;
        }
        if (items && items->get_item_ref(fish->fish_id).is_null()) {
            Logger::warn("FishingManager: %s 的 fish_id %s 不是物品，已跳过", path, fish->fish_id);
            continue;
        }
        fish_database.push_back(fish);
    }
}

void FishingManager::_process(double) {
    // The session's own time check and the mode timer can each end an automatic session. Whichever
    // comes first settles it, and end_session then stops the timer.
    if (session_ && session_->is_active && current_mode == AUTO && session_->check_timeout()) complete_auto_session();
}

void FishingManager::_input(const InputEvent& event) {
    // A click answers the bite just in manual mode, with a fish on the hook and the fishing scene
    // active. In any other case the event is left alone.
    if (current_mode == MANUAL && current_state == FISH_HOOKED && fishing_flag() && event.is_action_pressed("leftClick"))
        respond_to_hook();
}

// --- Visit and session -----------------------------------------------------------------------------

void FishingManager::make_companions() {
    // Removes the previous helpers first, so repeated calls don't pile up calculators and
    // animation controllers under this node.
    release_companions();
    session_ = std::make_unique<FishingSessionManager>();
    chance_calculator_ = std::make_shared<FishingChanceCalculator>();
    auto* rewards = new FishingRewardCalculator();
    rewards->set_name("FishingRewardCalculator");
    // The chance calculator is shared: the manager and the reward calculator hold the same object.
    rewards->chance_calculator = chance_calculator_;
    rewards->set_fish_database(fish_database);
    add_child(rewards);
    // The helper nodes are children of this node and are held through weak references, which read
    // as empty once the nodes are freed. Code that uses them has to test for that.
    reward_calculator_ = WeakRef<FishingRewardCalculator>(rewards);
    auto* animation = new FishingAnimationController();
    animation->set_name("FishingAnimationController");
    // The player and the catch point are handed over here, so they have to be set on the manager
    // before the helpers are made.
    animation->player = player_character;
    animation->catch_point = catch_point;
    add_child(animation);
    animation_controller_ = WeakRef<FishingAnimationController>(animation);
}

void FishingManager::release_companions() {
    if (FishingRewardCalculator* r = reward_calculator_.get()) r->queue_free();
    if (FishingAnimationController* a = animation_controller_.get()) {
        // The animation is stopped by hand because queue_free leaves the node alive for a while.
        a->stop_animation();
        a->queue_free();
    }
    reward_calculator_ = WeakRef<FishingRewardCalculator>();
    animation_controller_ = WeakRef<FishingAnimationController>();
}

// Does its work once per visit: a second call returns early until reset_session clears
// is_initialized.
void FishingManager::initialize() {
    if (is_initialized) {
        Logger::debug("[FishingManager] 钓鱼系统已初始化，跳过重复初始化");
        return;
    }
    // The state is set directly and not through change_state, so opening a visit sends no
    // state_changed signal.
    current_state = IDLE;
    current_mode = MANUAL;
    current_fish = Ref<FishData>();
    attempt_count = 0;
    bite_schedule.clear();
    current_attempt_index = 0;
    if (SoundManager* sounds = SoundManager::get(); sounds && fishing_BGM.is_valid()) sounds->play_music(fishing_BGM);
    make_companions();
    (void)session_->restore_session();  // no automatic session survives a visit
    is_initialized = true;
}

// Ends a visit from any state. A running automatic session is settled and announced first, while
// its session data and the reward calculator are still there; after that the round, the timers,
// the panels and the results are cleared.
void FishingManager::reset_session() {
    if (session_ && session_->is_active && current_mode == AUTO) {
        Logger::debug("[FishingManager] 自动钓鱼会话被外部中断，提前结算奖励");
        settle_auto_candidates(true);
        session_->end_session();
        remove_fishing_buffs();
        emit("session_completed", current_mode, session_->get_results());
    }
    restore_menu();
    // initialize is what starts the fishing music, so the music is handed back just when it has
    // run.
    if (is_initialized) WorldRoot::give_music_back();
    // Makes a cast that is still waiting in a delayed callback out of date.
    ++round_serial_;
    current_state = IDLE;
    current_mode = MANUAL;
    current_fish = Ref<FishData>();
    current_fish_size = 0.0;
    last_caught_fish = Ref<FishData>();
    last_fish_size = 0.0;
    attempt_count = 0;
    bite_schedule.clear();
    current_attempt_index = 0;
    for (Timer* t : {bite_timer_, hook_timer_, mode_timer_})
        if (t) t->stop();
    free_round_panels();
    if (session_) {
        session_->end_session();
        // Empties the results after they were announced, so the next visit doesn't begin with the
        // old catches.
        session_->session_results = Array();
    }
    stop_animation_loop();
    stop_catch_point();
    // Finds the controller by name beside this node and not through the stored reference, and
    // tells it to stop just when it reports that it is fishing.
    if (Node* parent = get_parent())
        if (Node* controller = parent->get_node_or_null(NodePath("FishingController")))
            if (controller->get("is_fishing").to_bool()) controller->call("stop_fishing", Array{false});
    fishing_controller = WeakRef<Node>();
    is_initialized = false;
}

// Spreads the bites over the session, in seconds from its start and in rising order. The time left
// after reserving MIN_CYCLE_TIME per attempt is cut into equal segments with one bite in the
// middle 60% of each. With 60 usable seconds and 3 attempts, the bites fall within 4 to 16, 24 to
// 36 and 44 to 56.
std::vector<double> FishingManager::build_bite_schedule(int64_t attempts, double duration) {
    std::vector<double> schedule;
    // No attempts or no time gives an empty schedule, which also keeps n above zero in the
    // division below.
    if (attempts <= 0 || duration <= 0) return schedule;
    int64_t n = attempts;
    double usable = duration - MIN_CYCLE_TIME * double(n);
    if (usable < 0) {
        // Too many attempts for the time: keeps as many as fit, but at least one. If even one
        // cycle doesn't fit, 30% of the time is used, so a session of 10 seconds puts its bite
        // between 0.6 and 2.4.
        n = std::max<int64_t>(1, int64_t(duration / MIN_CYCLE_TIME));
        usable = duration - MIN_CYCLE_TIME * double(n);
        if (usable < 0) usable = 0.3 * duration;
    }
    const double segment = usable / double(n);
    for (int64_t i = 0; i < n; ++i) schedule.push_back(double(i) * segment + Random::randf_range(0.2, 0.8) * segment);
    return schedule;
}

// Returns false and changes nothing if the fishing scene isn't active or a round is under way. Any
// mode other than AUTO counts as MANUAL.
bool FishingManager::start_fishing_session(double duration, int64_t mode) {
    if (!fishing_flag()) {
        Logger::debug("[FishingManager] 会话中或者钓鱼场景未激活,无法开始新会话");
        return false;
    }
    if (current_state != IDLE) {
        Logger::debug("[FishingManager] 钓鱼流程已在进行中");
        return false;
    }
    current_mode = mode == AUTO ? AUTO : MANUAL;
    // The helpers are made again if one is missing, for instance because its node was freed. The
    // next line uses the reward calculator without a test and relies on this.
    if (!session_ || !reward_calculator_.get() || !animation_controller_.get()) make_companions();
    attempt_count = reward_calculator_.get()->_calculate_attempt_count();
    // The schedule can hold fewer entries than attempt_count when the session is short.
    bite_schedule = build_bite_schedule(attempt_count, duration);
    current_attempt_index = 0;
    // Uses the same lower limit as start_timer, so session_elapsed starts from zero for very short
    // durations too.
    session_duration_ = std::max(duration, MIN_TIMER_WAIT);
    start_timer(mode_timer_, duration);
    ++round_serial_;
    // An automatic session starts its own clock and the animation but leaves current_state at
    // IDLE, so no bite timer or bar is involved.
    if (current_mode == AUTO) {
        session_->start_session();
        if (FishingAnimationController* a = animation_controller_.get()) a->start_animation();
    } else {
        change_state(CASTING);
    }
    Logger::debug("[FishingManager] 开始会话 - 模式: %s, 时长: %.0f秒, 可钓: %d次", mode_name(current_mode), duration,
                  attempt_count);
    return true;
}

// The order matters: the catches are worked out from the session's times and added to its results
// before end_session announces those results.
void FishingManager::complete_auto_session() {
    stop_animation_loop();
    settle_auto_candidates(false);
    stop_catch_point();
    session_->end_session();
    end_session();
}

// Ends either kind of session and also cuts off a manual round that is still running when the mode
// timer runs out: its panels are freed and its timers stopped.
void FishingManager::end_session() {
    if (mode_timer_) mode_timer_->stop();
    stop_animation_loop();
    free_round_panels();
    restore_menu();
    remove_fishing_buffs();
    ++round_serial_;
    if (session_) session_->end_session();
    const Array results = session_ ? session_->get_results() : Array();
    // Listeners are told before the controller stops and before the state returns to IDLE, so they
    // still see the state in which the session ended.
    emit("session_completed", current_mode, results);
    if (Node* controller = fishing_controller.get()) controller->call("stop_fishing", Array{false});
    fishing_controller = WeakRef<Node>();
    current_fish = Ref<FishData>();
    for (Timer* t : {bite_timer_, hook_timer_})
        if (t) t->stop();
    change_state(IDLE);
    Logger::debug("[FishingManager] 会话结束 - 模式: %s, 捕获: %d条", mode_name(current_mode), results.size());
    Logger::debug("[FishingManager] 模式已解锁,可以开始新会话");
}

// Rolls once for each candidate and keeps it when the roll is below AUTO_KEEP_CHANCE. A catch
// enters the results after its item was added, so the results match the items handed out. The
// early flag changes the log text and nothing else.
void FishingManager::settle_auto_candidates(bool early) {
    FishingRewardCalculator* rewards = reward_calculator_.get();
    if (!rewards || !session_) return;
    ItemManager* items = ItemManager::get();
    const Array candidates = rewards->calculate_auto_rewards(session_->session_duration, session_->session_start_time);
    for (const Variant& v : candidates) {
        const Dictionary record = v.as_dict();
        const String id = record.get("fish_id", "").to_string();
        const double r = Random::randf();
        if (!id.empty() && r < AUTO_KEEP_CHANCE) {
            if (!items || !items->add_item(id, 1)) {
                Logger::error("添加失败");
                continue;
            }
            session_->add_result(record);
            Logger::info(early ? "自动钓鱼成功(提前结算) - %s, 随机概率：%.2f" : "自动钓鱼成功 - %s, 本次随机概率：%.2f", id, r);
        } else {
            Logger::info(early ? "自动钓鱼失败(提前结算) - 随机概率：%.2f" : "自动钓鱼失败 - 本次随机概率：%.2f", r);
        }
    }
}

void FishingManager::remove_fishing_buffs() {
    BuffHandler* buffs = BuffHandler::get();
    if (!buffs) return;
    // The buffs are collected first and removed in a second loop, so buff_list isn't changed while
    // it is being walked.
    std::vector<Ref<BuffInfo>> fishing;
    for (const Ref<BuffInfo>& buff : buffs->buff_list) {
        if (buff.is_null() || buff->buff_data.is_null()) continue;
        for (BuffSlot slot : {BuffSlot::on_fishing_qte_setup, BuffSlot::on_fishing_bite, BuffSlot::on_fishing_attempts})
            if (buff->buff_data->module(slot).cast<FishingModule>().is_valid()) {
                fishing.push_back(buff);
                // One fishing module is enough. Stopping here keeps a buff with several of them
                // from being listed and removed twice.
                break;
            }
    }
    for (const Ref<BuffInfo>& buff : fishing) {
        Logger::debug("[FishingManager] 移除钓鱼 Buff: %s", buff->buff_data->buff_name);
        buffs->remove_buff(buff);
    }
}

void FishingManager::restore_menu() {
    MenuManager* menus = MenuManager::get();
    // restore_main_menu is set by on_bite. It is cleared after the menu is shown, so further calls
    // do nothing, and it stays set while the menu isn't available, so a later call can still
    // restore it.
    if (!restore_main_menu || !menus || !menus->show_main_menu_button.get()) return;
    menus->show_main_menu();
    restore_main_menu = false;
}

// --- A manual round ----------------------------------------------------------------------------------

void FishingManager::start_fishing(bool ignore_lock) {
    // ignore_lock skips the scene check but not the IDLE check, so it can't start a second round
    // on top of a running one.
    if (!ignore_lock && !fishing_flag()) {
        Logger::debug("[FishingManager] 会话中或者钓鱼场景未激活,无法开始新会话");
        return;
    }
    if (current_state != IDLE) {
        Logger::debug("[FishingManager] 钓鱼流程已在进行中");
        return;
    }
    change_state(CASTING);
}

// Accepts any transition; the callers check the current state themselves. The new state is stored
// first, so listeners and the entry action already see it. An entry action can change the state
// again, so current_state may differ from new_state on return.
void FishingManager::change_state(int64_t new_state) {
    const int64_t old = current_state;
    current_state = new_state;
    Logger::debug("[FishingManager] 状态切换: %s -> %s", state_name(old), state_name(new_state));
    emit("state_changed", old, new_state);
    enter_state(new_state);
}

void FishingManager::enter_state(int64_t state) {
    switch (state) {
        case CASTING: {
            play_player_animation("Fishing_start");
            play_sfx(paogan_sfx);
            ++round_serial_;
            const int64_t round = round_serial_;
            // The round may have been reset during the delay, or a new one begun. The serial and
            // the state must both still match before the line counts as cast.
            after(CAST_DELAY, [this, round] {
                if (round == round_serial_ && current_state == CASTING) change_state(WAITING_BITE);
            });
            break;
        }
        case WAITING_BITE: {
            play_player_animation("Fishing");
            FishingRewardCalculator* rewards = reward_calculator_.get();
            // The fish and its size are drawn now, before the bite, and stay fixed for the rest of
            // the round.
            current_fish = rewards ? rewards->generate_random_fish() : Ref<FishData>();
            if (current_fish.is_null()) {
                on_fishing_failed("未找到可钓鱼类");
                // on_fishing_failed has already brought the state back to IDLE, so no bite timer
                // may be started after it.
                return;
            }
            current_fish_size = FishingRewardCalculator::random_size(current_fish);
            // Schedule times count from the session's start, so the elapsed time is taken off: a
            // bite due at 24 with 10 seconds gone waits 14. If it is overdue, MIN_BITE_WAIT
            // applies, and attempts beyond the schedule wait NO_BITE_WAIT.
            const double wait = current_attempt_index < int64_t(bite_schedule.size())
                                    ? std::max(MIN_BITE_WAIT, bite_schedule[current_attempt_index] - session_elapsed())
                                    : NO_BITE_WAIT;
            start_timer(bite_timer_, wait);
            break;
        }
        case FISH_HOOKED:
            play_player_animation("Fishing_Continuous");
            play_sfx(fish_bite_sfx);
            if (ToastManager* toasts = ToastManager::get()) toasts->show_warning(tr("FISHING_BIT"));
            break;
        case QTE_ACTIVE:
            start_qte_game();
            break;
        case SHOWING_RESULT: {
            // Holds a weak copy, because the sprite may be freed during the delay; the cast then
            // gives null and nothing plays.
            const WeakRef<Node> splash = splash_animation;
            after(SPLASH_DELAY, [splash] {
                if (auto* sprite = dynamic_cast<AnimatedSprite2D*>(splash.get())) sprite->play("splash");
            });
            break;
        }
        default:
            break;
    }
}

// Works back from the timer: 60 seconds with 45 left gives 15. A stopped timer counts as a session
// that is fully over.
double FishingManager::session_elapsed() const {
    if (!mode_timer_ || mode_timer_->is_stopped()) return session_duration_;
    return session_duration_ - mode_timer_->get_time_left();
}

// A bite counts just while the fish scene's camera is the current one. Otherwise the round fails
// and the attempt is used up.
void FishingManager::on_bite() {
    if (current_state != WAITING_BITE) return;
    auto* group = GameSystem::get() ? dynamic_cast<CameraGroup*>(GameSystem::get()->camera_group.get()) : nullptr;
    Object* fish_cam = group ? group->cam_dict.get("fish_scene_cam").as_object() : nullptr;
    if (!group || !fish_cam || group->get_current_camera() != fish_cam) {
        on_fishing_failed("不在钓鱼场景");
        return;
    }
    change_state(FISH_HOOKED);
    if (MenuManager* menus = MenuManager::get(); menus && menus->unfocus_button.get() && menus->show_main_menu_button.get()) {
        // The button being hidden is noted before the menus are closed, so restore_menu knows that
        // it has to bring the main menu back after the round.
        if (auto* button = dynamic_cast<CanvasItem*>(menus->show_main_menu_button.get()); button && !button->is_visible())
            restore_main_menu = true;
        menus->hide_main_menu_and_all();
    }
    start_timer(hook_timer_, hook_response_timeout);
}

void FishingManager::respond_to_hook() {
    if (current_state != FISH_HOOKED) return;
    // Stops the response timer, so the round can't time out once the player has answered.
    // on_hook_timeout tests the state as well.
    if (hook_timer_) hook_timer_->stop();
    change_state(QTE_ACTIVE);
}

void FishingManager::on_hook_timeout() {
    if (current_state != FISH_HOOKED) return;
    if (ToastManager* toasts = ToastManager::get()) toasts->show_warning(tr("FISHING_TIME_OUT"));
    on_fishing_failed("未及时响应");
}

// Tries the container that was set, then the configured path, then the current scene. The result
// can be null, so callers must test it.
Node* FishingManager::spawn_parent() const {
    if (Node* ui = ui_container.get()) return ui;
    if (!ui_parent_path.is_empty())
        if (Node* n = const_cast<FishingManager*>(this)->get_node_or_null(ui_parent_path)) return n;
    SceneTree* tree = get_tree();
    return tree ? tree->get_current_scene() : nullptr;
}

void FishingManager::start_qte_game() {
    if (current_fish.is_null()) {
        Logger::error("FishingManager: 当前没有鱼类数据");
        return;
    }
    if (qte_scene.empty() || !SceneRegistry::exists(qte_scene)) {
        Logger::error("FishingManager: 未配置 qte_scene 依赖");
        on_fishing_failed("QTE场景未配置");
        return;
    }
    Node* parent = spawn_parent();
    auto* bar = dynamic_cast<QTEBar*>(SceneRegistry::instantiate(qte_scene));
    if (!parent || !bar) {
        // Either pointer may be the missing one. The bar was never added to a parent, so it is
        // deleted directly; deleting null does nothing.
        delete bar;
        Logger::error("FishingManager: 无法实例化 %s 场景", "QTE");
        return;
    }
    // Removes a bar left from before, so that no more than one is on screen.
    free_node(qte_bar);
    bar->set_z_index(12);
    bar->set_position({1096, 21});
    parent->add_child(bar);
    qte_bar = WeakRef<Node>(bar);
    // Connected before the bar is started below, so its result can't be announced with nobody
    // listening.
    bar->connect("game_overed", Callable([this](const Array& a) {
                     // The bar frees itself after this signal, so the reference is just dropped
                     // here and not freed.
                     qte_bar = WeakRef<Node>();
                     on_qte_result(a.get(0).to_bool());
                 }, this));
    // The fishing bar takes its speeds from the hooked fish; a plain QTEBar runs with its own
    // settings.
    if (auto* fishing = dynamic_cast<FishingQTE*>(bar)) {
        fishing->init_fishing_qte(current_fish);
    } else {
        Logger::debug("[FishingManager] 警告: QTE场景不是FishingQTE类型，将使用基础QTEBar");
        bar->start_qte();
    }
    emit("qte_started", current_fish);
}

void FishingManager::on_qte_result(bool won) {
    // Ignores a result that arrives after the round was ended in another way.
    if (current_state != QTE_ACTIVE) return;
    if (won)
        on_fishing_success();
    else
        on_fishing_failed("QTE失败");
}

void FishingManager::on_fishing_success() {
    // A catch uses up an attempt, so the next WAITING_BITE reads the next schedule entry.
    ++current_attempt_index;
    // The catch is kept apart from current_fish, which later resets clear; the result panel and
    // get_last_catch_data read these copies.
    last_caught_fish = current_fish;
    last_fish_size = current_fish_size;
    if (session_ && current_fish.is_valid())
        session_->add_result(
            FishingRewardCalculator::make_catch_record(current_fish, current_fish_size, int64_t(Clock::ticks_msec())));
    if (enable_fly_animation) start_fly_animation();
    change_state(SHOWING_RESULT);
    const Ref<FishData> fish = current_fish;
    const double size = current_fish_size;
    ItemManager* items = ItemManager::get();
    if (!items || fish.is_null() || !items->add_item(fish->fish_id, 1)) {
        Logger::error("添加失败");
        emit("fishing_completed", false, fish, size);
    }
    emit("fishing_completed", true, fish, size);
    after(RESULT_DELAY, [this] { display_result_ui(); });
}

// A failure uses up an attempt just like a catch. It shows no result panel and goes straight to
// the reset, passing true so that the controller is told a restart is allowed.
void FishingManager::on_fishing_failed(const String& reason) {
    ++current_attempt_index;
    Logger::debug("[FishingManager] 钓鱼失败: %s (已完成 %d / %d 次)", reason, current_attempt_index, attempt_count);
    emit("fishing_completed", false, Variant(), 0.0);
    reset_fishing(true);
}

void FishingManager::display_result_ui() {
    play_sfx(show_fishing_result);
    if (result_ui_scene.empty() || !SceneRegistry::exists(result_ui_scene)) {
        Logger::error("FishingManager: 未配置 result_ui_scene 依赖");
        // Without a panel nobody can confirm the result, so a timer closes the round in the
        // player's place.
        after(NO_RESULT_SCENE_CLOSE, [this] { close_result_ui(); });
        return;
    }
    Node* parent = spawn_parent();
    auto* panel = dynamic_cast<FishingResultUI*>(SceneRegistry::instantiate(result_ui_scene));
    if (!parent || !panel) {
        delete panel;
        Logger::error("FishingManager: 无法实例化 %s 场景", "结果UI");
        after(RESULT_SCENE_FAILED_CLOSE, [this] { close_result_ui(); });
        return;
    }
    free_node(result_ui);
    parent->add_child(panel);
    result_ui = WeakRef<Node>(panel);
    // Both buttons are connected before show_result fills the panel.
    panel->connect("confirmed", Callable([this](const Array&) { close_result_ui(); }, this));
    panel->connect("fish_again", Callable(
                                     [this](const Array&) {
                                         free_node(result_ui);
                                         // The mode timer is the session's clock. Once it has
                                         // stopped there is no time for another cast, and the
                                         // round ends as if it had been confirmed.
                                         if (!mode_timer_ || mode_timer_->is_stopped()) {
                                             Logger::debug("[FishingManager] 钓鱼时间已结束，无法继续");
                                             reset_fishing();
                                             return;
                                         }
                                         if (!fishing_controller.get()) {
                                             reset_fishing();
                                             return;
                                         }
                                         // Unlike reset_fishing, this path doesn't call
                                         // stop_fishing, so the controller stays in its fishing
                                         // state between the two casts.
                                         current_fish = Ref<FishData>();
                                         // start_fishing refuses to run in any state but IDLE, so
                                         // the state has to be reset before the delayed cast.
                                         change_state(IDLE);
                                         // A cast due after the session ended or the visit was
                                         // reset would start outside any session.
                                         const int64_t round = round_serial_;
                                         after(FISH_AGAIN_DELAY, [this, round] {
                                             if (round == round_serial_) start_fishing(true);
                                         });
                                     },
                                     this));
    panel->show_result(true, last_caught_fish, last_fish_size);
}

void FishingManager::close_result_ui() {
    free_node(result_ui);
    reset_fishing(false);
}

// Ends one round, not the session: the bite and hook timers stop while the mode timer runs on.
// allow_auto_restart is passed to the controller's stop_fishing, and the reference to the
// controller is then dropped.
void FishingManager::reset_fishing(bool allow_auto_restart) {
    current_fish = Ref<FishData>();
    restore_menu();
    if (Node* controller = fishing_controller.get()) controller->call("stop_fishing", Array{allow_auto_restart});
    fishing_controller = WeakRef<Node>();
    free_round_panels();
    for (Timer* t : {bite_timer_, hook_timer_})
        if (t) t->stop();
    ++round_serial_;
    change_state(IDLE);
}

Ref<ItemSlot> FishingManager::get_last_catch_data() const {
    // last_caught_fish outlives a round and is cleared by reset_session, so this is empty until
    // something has been caught in the visit.
    if (last_caught_fish.is_null()) return Ref<ItemSlot>();
    return FishingRewardCalculator::convert_to_item_data(last_caught_fish, last_fish_size);
}

// --- Pieces of the scene ---------------------------------------------------------------------------

void FishingManager::free_round_panels() {
    free_node(qte_bar);
    free_node(result_ui);
}

void FishingManager::stop_animation_loop() {
    if (FishingAnimationController* a = animation_controller_.get()) a->stop_animation();
}

void FishingManager::stop_catch_point() {
    // The point is held as a plain Node and called by name, so a node without this method is
    // skipped.
    if (Node* point = catch_point.get(); point && point->has_method("_stop_move")) point->call("_stop_move");
}

void FishingManager::play_player_animation(const String& name) {
    if (Node* body = player_character.get(); body && body->has_method("play_animation"))
        body->call("play_animation", Array{name, true, int64_t(0)});
}

void FishingManager::play_sfx(const Ref<AudioStream>& sound) {
    if (SoundManager* sounds = SoundManager::get(); sounds && sound.is_valid()) sounds->play_sfx(sound);
}

// The flight is decoration: if the picture or a parent is missing it is left out, and the catch
// still counts.
void FishingManager::start_fly_animation() {
    if (current_fish.is_null() || current_fish->image.empty() || !TextureCache::exists(current_fish->image)) {
        Logger::debug("[FishingManager] 警告: 无法播放飞行动画,鱼类数据或图片缺失");
        return;
    }
    const Rect2 view = get_viewport_rect_or_screen();
    auto* point = dynamic_cast<Node2D*>(catch_point.get());
    auto* final = dynamic_cast<Node2D*>(final_point.get());
    if (!point) Logger::debug("[FishingManager] 警告: 未配置%s,使用默认位置", "catch_point");
    if (!final) Logger::debug("[FishingManager] 警告: 未配置%s,使用默认位置", "final_point");
    // Without the two points the fish flies up the middle of the view: on a plain 1280 by 720
    // screen, from (640, 504) to (640, 216).
    const Vector2 start = point ? point->get_global_position() : view.position + view.size * Vector2(0.5, 0.7);
    const Vector2 end = final ? final->get_global_position() : view.position + view.size * Vector2(0.5, 0.3);
    // The flight is placed beside the catch point if that has a parent, else in the current scene.
    Node* parent = point && point->get_parent() ? point->get_parent() : (get_tree() ? get_tree()->get_current_scene() : nullptr);
    if (!parent) return;
    auto* flight = new FishFlyAnimation();
    flight->set_name("FishFlyAnimation");
    flight->flight_duration = fly_animation_duration;
    flight->arc_height = fly_arc_height;
    parent->add_child(flight);
    flight->play_fly_animation(current_fish, current_fish_size, start, end);
}

Rect2 FishingManager::get_viewport_rect_or_screen() const {
    // The visible area in world coordinates: the current camera's view, else the screen.
    GameSystem* gs = GameSystem::get();
    auto* group = gs ? dynamic_cast<CameraGroup*>(gs->camera_group.get()) : nullptr;
    if (Camera2D* cam = group ? group->get_current_camera() : nullptr) {
        const Vector2 zoom = cam->get_zoom();
        // A zoom of 2 halves the visible area to 640 by 360. The lower limit of 0.01 prevents a
        // division by zero. With the camera centred on (1000, 500), the view then starts at (680,
        // 320).
        const Vector2 size(1280 / std::max(zoom.x, 0.01), 720 / std::max(zoom.y, 0.01));
        return Rect2(cam->get_screen_center_position() - size / 2.0, size);
    }
    return Rect2(0, 0, 1280, 720);
}

// Runs fn once after the delay, or not at all if this node is outside the tree. The timer isn't
// kept, so it can't be stopped later; a callback tied to one round has to compare round_serial_
// itself.
void FishingManager::after(double seconds, std::function<void()> fn) {
    if (SceneTree* tree = get_tree())
        tree->create_timer(seconds)->connect("timeout", Callable([fn = std::move(fn)](const Array&) { fn(); }, this));
}

void FishingManager::bind_members(ClassBinder& b) {
    b.property("fish_database", &FishingManager::fish_database);
    b.property("hook_response_timeout", &FishingManager::hook_response_timeout);
    b.property("qte_scene", &FishingManager::qte_scene);
    b.property("result_ui_scene", &FishingManager::result_ui_scene);
    b.property("ui_parent_path", &FishingManager::ui_parent_path);
    b.property("enable_fly_animation", &FishingManager::enable_fly_animation);
    b.property("fly_animation_duration", &FishingManager::fly_animation_duration);
    b.property("fly_arc_height", &FishingManager::fly_arc_height);
    b.property("paogan_sfx", &FishingManager::paogan_sfx);
    b.property("fish_bite_sfx", &FishingManager::fish_bite_sfx);
    b.property("show_fishing_result", &FishingManager::show_fishing_result);
    b.property("fishing_BGM", &FishingManager::fishing_BGM);
    // These three hold running state and are registered with PROPERTY_NONE, unlike the settings
    // above.
    b.property("current_state", &FishingManager::current_state, PROPERTY_NONE);
    b.property("current_mode", &FishingManager::current_mode, PROPERTY_NONE);
    b.property("is_initialized", &FishingManager::is_initialized, PROPERTY_NONE);
    b.method("initialize", &FishingManager::initialize);
    b.method("reset_session", &FishingManager::reset_session);
    b.method("start_fishing_session", &FishingManager::start_fishing_session);
    b.method("start_fishing", &FishingManager::start_fishing);
    b.method("change_state", &FishingManager::change_state);
    b.method("respond_to_hook", &FishingManager::respond_to_hook);
    b.method("reset_fishing", &FishingManager::reset_fishing);
    b.method("on_fishing_success", &FishingManager::on_fishing_success);
    b.method("on_fishing_failed", &FishingManager::on_fishing_failed);
    b.method("display_result_ui", &FishingManager::display_result_ui);
    b.method("close_result_ui", &FishingManager::close_result_ui);
    // These names have to match the strings passed to emit and connect.
    b.signal("state_changed");
    b.signal("qte_started");
    b.signal("fishing_completed");
    b.signal("session_completed");
}
