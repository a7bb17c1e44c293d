/*
 * Builds the board in code and runs each opening of it. Sign-in changes and openings lead to
 * connect_firebase or connect_cloudbase, which load the messages; the answer fills the list and
 * show_random_message draws one and reveals it. Uploads go to the backend chosen by the last
 * connect and end in on_posted, whichever service answered. has_shown_, can_upload_message and the
 * disabled buttons hold what was used up in this opening, and on_visibility_changed resets them
 * when the panel is shown again.
 */
#include "game/interface/board/make_new_friends_panel.h"

#include "engine/core/clock.h"
#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "game/characters/diary_manager.h"
#include "game/interface/board/cloudbase_manager.h"
#include "game/interface/board/firebase_manager.h"
#include "game/interface/board/firebase_reference.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(MakeNewFriendsPanel);

namespace {

// The buttons the opening resets.
const char* OPENING_BUTTONS[] = {"RecordButton", "UploadButton", "NextButton"};

// A missing manager counts as unavailable, so callers need no null check of their own.
bool firebase_available() {
    FirebaseManager* f = FirebaseManager::get();
    return f && f->is_available();
}

bool cloudbase_available() {
    CloudbaseManager* c = CloudbaseManager::get();
    return c && c->is_available();
}

// The newest messages first in the read ask for only the last hundred by key (push keys grow
// with time).
Dictionary newest_messages_filter() {
    // The inner quotes are part of the value, since the REST interface takes orderBy as a JSON
    // string.
    return Dictionary{{"orderBy", "\"$key\""}, {"limitToLast", int64_t(board_text::MAX_MESSAGES)}};
}

// Does nothing without a ToastManager; a type other than SUCCESS or ERROR is shown as info.
void toast(ToastManager::ToastType type, const String& key) {
    ToastManager* toasts = ToastManager::get();
    if (!toasts) return;
    switch (type) {
        case ToastManager::SUCCESS:
            toasts->show_success(key);
            break;
        case ToastManager::ERROR:
            toasts->show_error(key);
            break;
        default:
            toasts->show_info(key);
            break;
    }
}

}  // namespace

// The parts made with a final true are those that get_button and the other getters find by name. A
// renamed part therefore needs the same change in its getter, in the lists of button names and in
// _ready.
MakeNewFriendsPanel::MakeNewFriendsPanel() {
    set_name("make_new_friends_panel");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* box = widget_layout::modal_frame(this, "Box", this);
    auto* column = part(box, new VBoxContainer(), "Column", this);
    column->add_theme_constant_override("separation", 14);
    column->set_custom_minimum_size({620, 0});
    auto* title = part(column, new Label("MAKE_FRIENDS_TITLE"), "Title", this);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);

    auto* message_area = part(column, new VBoxContainer(), "MessageArea", this, true);
    message_area->set_custom_minimum_size({0, 180});
    message_area->add_theme_constant_override("separation", 10);
    // Other players' words: plain text, never markup nor a translation key.
    auto* message = part(message_area, new RichTextLabel(), "MessageLabel", this, true);
    message->set_bbcode_enabled(false);
    message->set_fit_content(true);
    message->set_autowrap(true);
    message->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* author = part(message_area, new Label(), "AuthorLabel", this, true);
    author->set_auto_translate(false);
    author->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    author->set_theme_type_variation(GameTheme::ACCENT_TEXT);

    auto* input_area = part(column, new VBoxContainer(), "InputArea", this, true);
    // As tall as the message area, so that the board keeps its size when one gives way to the other.
    input_area->set_custom_minimum_size({0, 180});
    input_area->add_theme_constant_override("separation", 10);
    auto* text_input = part(input_area, new LineEdit(), "MessageInput", this, true);
    text_input->set_placeholder("MAKE_FRIENDS_MESSAGE_HINT");
    text_input->set_max_length(int(board_text::MAX_TEXT_CHARS));
    text_input->set_custom_minimum_size({0, 44});
    auto* name_input = part(input_area, new LineEdit(), "NameInput", this, true);
    name_input->set_placeholder("MAKE_FRIENDS_NAME_HINT");
    name_input->set_max_length(int(board_text::MAX_NICKNAME_CHARS));
    name_input->set_custom_minimum_size({0, 44});
    auto* input_row = part(input_area, new HBoxContainer(), "InputButtons", this);
    input_row->add_theme_constant_override("separation", 10);
    auto* upload = part(input_row, new Button("MAKE_FRIENDS_UPLOAD"), "UploadButton", this, true);
    upload->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    part(input_row, new Button("MAKE_FRIENDS_INPUT_CLOSE"), "InputCloseButton", this, true);
    // The message area is the one in view at first; the two areas then trade places through fade.
    input_area->hide();

    auto* row = part(column, new HBoxContainer(), "Buttons", this);
    row->add_theme_constant_override("separation", 10);
    part(row, new Button("MAKE_FRIENDS_NEXT"), "NextButton", this, true);
    part(row, new Button("MAKE_FRIENDS_RECORD"), "RecordButton", this, true);
    part(row, new Button("MAKE_FRIENDS_CLOSE"), "CloseButton", this, true);
    for (const char* name : {"UploadButton", "InputCloseButton", "NextButton", "RecordButton", "CloseButton"})
        if (Button* b = unique<Button>(this, name)) {
            b->set_custom_minimum_size({150, 46});
            b->set_default_cursor_shape(CURSOR_POINTING_HAND);
        }
}

Button* MakeNewFriendsPanel::get_button(const String& name) const { return unique<Button>(this, name); }
LineEdit* MakeNewFriendsPanel::get_message_input() const { return unique<LineEdit>(this, "MessageInput"); }
LineEdit* MakeNewFriendsPanel::get_name_input() const { return unique<LineEdit>(this, "NameInput"); }
RichTextLabel* MakeNewFriendsPanel::get_message_label() const { return unique<RichTextLabel>(this, "MessageLabel"); }
Label* MakeNewFriendsPanel::get_author_label() const { return unique<Label>(this, "AuthorLabel"); }
Control* MakeNewFriendsPanel::get_input_area() const { return unique<Control>(this, "InputArea"); }
Control* MakeNewFriendsPanel::get_message_area() const { return unique<Control>(this, "MessageArea"); }

// Connects to both managers first and then applies their present state by hand, because a sign-in
// may have ended before this panel existed and its signal does not come again.
void MakeNewFriendsPanel::_ready() {
    if (MenuManager* menus = MenuManager::get()) menus->make_new_friends_panel = WeakRef<Node>(this);
    const std::pair<const char*, const char*> buttons[] = {
        {"NextButton", "_on_next_button_pressed"},     {"UploadButton", "_on_upload_button_pressed"},
        {"InputCloseButton", "_on_input_close_button_pressed"}, {"RecordButton", "_on_record_button_pressed"},
        {"CloseButton", "_on_close_button_pressed"},
    };
    for (const auto& [name, method] : buttons)
        if (Button* b = get_button(name)) b->connect("pressed", Callable(this, method));

    FirebaseManager* firebase = FirebaseManager::get();
    CloudbaseManager* cloudbase = CloudbaseManager::get();
    const Callable refresh([this](const Array&) { refresh_online_view(); }, this);
    if (firebase) {
        firebase->connect("auth_state_changed",
                          Callable([this](const Array& a) { on_firebase_auth(a.get(0).to_bool()); }, this));
        firebase->connect("online_status_changed", refresh);
    }
    if (cloudbase) {
        cloudbase->connect("auth_state_changed",
                           Callable([this](const Array& a) { on_cloudbase_auth(a.get(0).to_bool()); }, this));
        cloudbase->connect("online_status_changed", refresh);
    }
    // With false this also starts the Cloudbase sign-in, even while Firebase is still waiting for
    // its answer. Whichever is ready first serves the board, and Firebase can take over from
    // Cloudbase later.
    on_firebase_auth(firebase && firebase->is_authenticated);
    // Covers a Cloudbase sign-in that was finished earlier. The check for NONE leaves the board
    // alone if Firebase was just chosen.
    if (cloudbase && cloudbase->is_authenticated && backend == NONE) connect_cloudbase();
    refresh_online_view();
    connect("visibility_changed", Callable([this](const Array&) { on_visibility_changed(); }, this));
    hide();
}

// Firebase is the first choice: its sign-in loads the board from it, and its failure starts the
// sign-in of the other service.
void MakeNewFriendsPanel::on_firebase_auth(bool authenticated) {
    if (authenticated)
        connect_firebase();
    else if (CloudbaseManager* cloudbase = CloudbaseManager::get())
        cloudbase->try_connect();
    refresh_online_view();
}

// Loads when no backend is chosen yet. A repeated sign-in does not reload a board that is already
// served; the next opening does that.
void MakeNewFriendsPanel::on_cloudbase_auth(bool authenticated) {
    if (authenticated && backend == NONE) connect_cloudbase();
    refresh_online_view();
}

// Runs on hiding too, where it has nothing to do. On showing it starts a fresh load and resets
// what the last opening used up. posting_ is left as it is, so a post still waiting for its answer
// keeps blocking another.
void MakeNewFriendsPanel::on_visibility_changed() {
    if (!is_visible()) return;
    if (firebase_available()) {
        connect_firebase();
    } else if (cloudbase_available()) {
        connect_cloudbase();
    } else if (CloudbaseManager* cloudbase = CloudbaseManager::get();
               cloudbase && cloudbase->is_authenticated && !cloudbase->is_available()) {
        // The token ran out: sign in again (the answer connects the board).
        cloudbase->try_connect();
    }
    can_upload_message = true;
    set_buttons_enabled(true);
    shown_message.clear();
    shown_author.clear();
    // Must be cleared before refresh_online_view, which draws a new message when this is false.
    // Messages of an earlier load are still in the list, so the draw need not wait for the new
    // one.
    has_shown_ = false;
    refresh_online_view();
}

// The two close buttons are not in the list, so they stay usable whatever was used up.
void MakeNewFriendsPanel::set_buttons_enabled(bool enabled) {
    for (const char* name : OPENING_BUTTONS)
        if (Button* b = get_button(name)) b->set_disabled(!enabled);
}

// Uses two references to the same path: a lasting one for posts and a new one for each read, since
// the filter belongs to the read. A load already under way, from either service, makes this
// return; the next opening tries again.
void MakeNewFriendsPanel::connect_firebase() {
    FirebaseManager* firebase = FirebaseManager::get();
    if (is_loading || !firebase || !firebase->is_available()) return;
    backend = FIREBASE;
    // get_db_ref gives the same reference each time, so connecting again while it lives would call
    // on_posted twice for one post.
    if (!push_ref_.get()) {
        if (FirebaseReference* ref = firebase->get_db_ref(MESSAGES_PATH)) {
            push_ref_ = WeakRef<FirebaseReference>(ref);
            print_line("[DovaVizizaz] Push database connected");
            ref->connect("push_successful", Callable([this](const Array&) { on_posted(true, false); }, this));
            ref->connect("push_failed", Callable([this](const Array&) { on_posted(false, false); }, this));
        }
    }
    // A read reference that is still held means a read without an answer yet.
    if (once_ref_.get()) return;
    FirebaseReference* once = firebase->get_once_db_ref(MESSAGES_PATH, newest_messages_filter());
    if (!once) return;
    once_ref_ = WeakRef<FirebaseReference>(once);
    // Set before once(), which can emit once_failed within the call, for example when no user is
    // signed in. Set afterwards, it would undo the handler's reset and block later loads.
    is_loading = true;
    once->connect("once_snapshot", Callable([this](const Array& a) { on_snapshot(a.get(0)); }, this), CONNECT_ONE_SHOT);
    once->connect("once_failed", Callable([this](const Array&) { on_once_failed(); }, this), CONNECT_ONE_SHOT);
    once->once();
}

// The database answers with an object that maps push keys to records. The keys are dropped and the
// records go to messages_from; a value of another type, such as nil for an empty path, leaves the
// board empty.
void MakeNewFriendsPanel::on_snapshot(const Variant& value) {
    is_loading = false;
    if (FirebaseReference* ref = once_ref_.get()) ref->queue_free();
    // Dropped at once instead of waiting for the queued free, so that connect_firebase does not
    // take the finished read for one under way.
    once_ref_ = WeakRef<FirebaseReference>();
    if (value.get_type() == Variant::DICTIONARY) {
        Array records;
        for (const auto& [key, record] : value.as_dict()) records.push_back(record);
        messages = board_text::messages_from(records);
        print_line("[DovaVizizaz] Loaded " + std::to_string(messages.size()) + " messages");
    } else {
        messages.clear();
    }
    // Draws a message if this opening has none yet. One that was already drawn from the earlier
    // list stays, even though the list was just replaced, and its reveal starts over.
    show_random_message();
}

// Keeps the messages of an earlier load, and frees the reference so that the next opening can read
// again.
void MakeNewFriendsPanel::on_once_failed() {
    is_loading = false;
    print_line("[DovaVizizaz] Once request failed");
    if (FirebaseReference* ref = once_ref_.get()) ref->queue_free();
    once_ref_ = WeakRef<FirebaseReference>();
}

void MakeNewFriendsPanel::connect_cloudbase() {
    CloudbaseManager* cloudbase = CloudbaseManager::get();
    // Once Firebase serves the board, it keeps it.
    if (is_loading || backend == FIREBASE || !cloudbase || !cloudbase->is_available()) return;
    // Choosing Cloudbase again is allowed, which is how each opening served by it gets a new list.
    backend = CLOUDBASE;
    print_line("[DovaVizizaz] 使用 Cloudbase 备用方案");
    // Set before the call, so that an answer given within it can still clear the flag.
    is_loading = true;
    cloudbase->get_messages(Callable([this](const Array& a) { on_cloudbase_messages(a.get(0)); }, this));
}

// Nil stands for a failed load and empties the list; an empty list from the service is a valid
// answer and goes on to the "no message" text.
void MakeNewFriendsPanel::on_cloudbase_messages(const Variant& list) {
    is_loading = false;
    if (list.is_nil()) {
        print_line("[DovaVizizaz] Cloudbase 加载留言失败");
        messages.clear();
        return;
    }
    // Takes the records bare or wrapped: [a, b] and {"records": [a, b]} both give two. An object
    // without "records", or a value of another type, gives none.
    const Array records = list.get_type() == Variant::DICTIONARY ? list.as_dict().get("records", Array()).as_array()
                          : list.get_type() == Variant::ARRAY    ? list.as_array()
                                                                 : Array();
    messages = board_text::messages_from(records);
    print_line("[DovaVizizaz] 从 Cloudbase 加载了 " + std::to_string(messages.size()) + " 条留言");
    show_random_message();
}

// Runs after each change of either service. Going offline replaces the text on the label but not
// shown_message, so coming back within the same opening shows the same message again.
void MakeNewFriendsPanel::refresh_online_view() {
    const bool online = firebase_available() || cloudbase_available();
    for (const char* name : {"NextButton", "RecordButton"})
        if (Button* b = get_button(name)) b->set_visible(online);
    if (online) {
        if (Control* area = get_message_area()) area->show();
        show_random_message();
        return;
    }
    if (RichTextLabel* label = get_message_label()) {
        label->set_text(tr("MAKE_FRIENDS_NEED_ONLINE"));
        // Lifts the limit on visible characters; reveal_message sets it to 0, which would leave
        // the notice invisible.
        label->set_visible_characters(-1);
    }
    if (Label* author = get_author_label()) author->set_text("");
}

void MakeNewFriendsPanel::show_random_message() {
    RichTextLabel* label = get_message_label();
    Label* author = get_author_label();
    if (messages.empty()) {
        // Nothing shown, so nothing to keep.
        shown_message.clear();
        shown_author.clear();
        has_shown_ = false;
        if (label) {
            label->set_text(tr("MAKE_FRIENDS_NO_MESSAGE"));
            label->set_visible_characters(-1);
        }
        if (author) author->set_text("");
        return;
    }
    // Later calls in the same opening skip the draw and reveal the same message again. The text
    // and author are copied out, so a reload may replace the list meanwhile.
    if (!has_shown_) {
        // The upper bound is the last index: 100 messages give 0 to 99, and a single one gives 0
        // to 0. The empty list was handled above, where this range would end at -1.
        const board_text::Message& m = messages[size_t(Random::randi_range(0, int64_t(messages.size()) - 1))];
        shown_message = m.text;
        shown_author = m.nickname;
        has_shown_ = true;
    }
    reveal_message();
}

// Types the text out and then fades the author in. The steps of the tween follow one another, so
// the author starts to appear after 0.6 seconds and is fully there after 1.6.
void MakeNewFriendsPanel::reveal_message() {
    RichTextLabel* label = get_message_label();
    Label* author = get_author_label();
    if (!label || !author) return;
    label->set_text(shown_message);
    label->set_visible_characters(0);
    author->set_text("——" + shown_author);
    // Made transparent instead of hidden, so that the line keeps its place and the layout does not
    // jump when it appears.
    author->set_modulate(Color(1, 1, 1, 0));
    Ref<Tween> tween = create_tween(this);
    // The character count has to be read after set_text, as it is the end value for this message.
    tween->tween_property(label, "visible_characters", int64_t(label->get_total_character_count()), REVEAL_SECONDS);
    tween->tween_property(author, "modulate:a", 1.0, AUTHOR_FADE_SECONDS);
}

// Fades the control to the given opacity. Fading in shows it at opacity 0 once the delay is over,
// so it takes no room before that; fading out hides it after the last step, so that it gives up
// its room. The callbacks hold the control weakly because it may be freed while the tween runs.
void MakeNewFriendsPanel::fade(Control* c, double to, double seconds, double delay) {
    if (!c) return;
    Ref<Tween> tween = create_tween(this);
    if (delay > 0) tween->tween_interval(delay);
    if (to > 0)
        tween->tween_callback(Callable(
            [c = WeakRef<Control>(c)](const Array&) {
                if (Control* ctl = c.get()) {
                    ctl->set_modulate(Color(1, 1, 1, 0));
                    ctl->show();
                }
            },
            this));
    tween->tween_property(c, "modulate:a", to, seconds);
    if (to <= 0)
        tween->tween_callback(Callable(
            [c = WeakRef<Control>(c)](const Array&) {
                if (Control* ctl = c.get()) ctl->hide();
            },
            this));
}

void MakeNewFriendsPanel::_on_next_button_pressed() {
    fade(get_message_area(), 0.0, SWITCH_FADE_SECONDS);
    // Waits as long as the message takes to fade: the message is gone after 0.4 seconds, and the
    // input area then appears from 0.4 to 0.8.
    fade(get_input_area(), 1.0, SWITCH_FADE_SECONDS, SWITCH_FADE_SECONDS);
}

// Both fades start together here. The message is still the one of this opening, since
// show_random_message does not draw again.
void MakeNewFriendsPanel::close_input_area() {
    fade(get_input_area(), 0.0, CLOSE_FADE_SECONDS);
    fade(get_message_area(), 1.0, CLOSE_FADE_SECONDS);
    show_random_message();
}

void MakeNewFriendsPanel::_on_input_close_button_pressed() { close_input_area(); }

// Checks in order that a post is allowed, that both fields are filled and that the chosen backend
// is usable. Each refusal returns before the fields are cleared, so the typed text stays for
// another try.
void MakeNewFriendsPanel::_on_upload_button_pressed() {
    // posting_ blocks while an answer is awaited; can_upload_message blocks after a success until
    // the next opening.
    if (!can_upload_message || posting_) {
        Logger::warn("同时只能上传一次");
        return;
    }
    LineEdit* text_input = get_message_input();
    LineEdit* name_input = get_name_input();
    const String text = text_input ? board_text::clean(text_input->get_text(), board_text::MAX_TEXT_CHARS) : String();
    const String name =
        name_input ? board_text::clean(name_input->get_text(), board_text::MAX_NICKNAME_CHARS) : String();
    // Judged after board_text::clean, so input that it reduces to nothing is refused as well.
    if (text.empty() || name.empty()) {
        toast(ToastManager::INFO, "MAKE_FRIENDS_NO_FILL_MESSAGE");
        return;
    }
    // The time is this device's clock, in milliseconds.
    Dictionary record{{"nickname", name}, {"text", text}, {"created_at", Clock::unix_time_msec()}};
    FirebaseReference* push = push_ref_.get();
    CloudbaseManager* cloudbase = CloudbaseManager::get();
    // Goes by the backend that was chosen for loading, so a message is posted to the board the
    // player is reading.
    if (backend == FIREBASE && push) {
        FirebaseManager* firebase = FirebaseManager::get();
        record["user_id"] = firebase ? firebase->get_user_id() : String();
        // Set before push, which can emit push_failed within the call; set afterwards, the flag
        // would stay true and block each later upload.
        posting_ = true;
        push->push(record);
    } else if (backend == CLOUDBASE && cloudbase && cloudbase->is_available()) {
        record["user_id"] = cloudbase->get_user_id();
        posting_ = true;
        cloudbase->push_message(record, Callable([this](const Array& a) { on_posted(a.get(0).to_bool(), true); }, this));
    } else {
        toast(ToastManager::ERROR, "MAKE_FRIENDS_OFFLINE");
        return;
    }
    if (text_input) text_input->clear();
    if (name_input) name_input->clear();
    close_input_area();
}

// The common end of a post for both services; cloudbase selects the log text. A failure leaves
// can_upload_message true, so the player may try again in the same opening.
void MakeNewFriendsPanel::on_posted(bool ok, bool cloudbase) {
    posting_ = false;
    if (!ok) {
        print_line(cloudbase ? "[DovaVizizaz] Cloudbase 留言上传失败" : "[DovaVizizaz] 留言上传失败");
        toast(ToastManager::ERROR, "MAKE_FRIENDS_SEND_FAIL");
        return;
    }
    print_line(cloudbase ? "[DovaVizizaz] Cloudbase 留言上传成功" : "[DovaVizizaz] 留言上传成功");
    toast(ToastManager::SUCCESS, "MAKE_FRIENDS_SEND_SUCCESS");
    can_upload_message = false;
    // With the next button off too, the input area cannot be opened again in this opening. The
    // record button is untouched, as keeping a note does not depend on posting.
    for (const char* name : {"UploadButton", "NextButton"})
        if (Button* b = get_button(name)) b->set_disabled(true);
}

// Without a diary it returns silently and leaves the button on. After a note the button stays off
// until the next opening enables it, which is what limits it to one.
void MakeNewFriendsPanel::_on_record_button_pressed() {
    GameSystem* gs = GameSystem::get();
    DiaryManager* diary = gs ? gs->diary_manager.get() : nullptr;
    if (!diary) return;
    diary->keep_note("", "", shown_message, shown_author);
    toast(ToastManager::SUCCESS, "MAKE_FRIENDS_RECORD_SUCCESS");
    if (Button* b = get_button("RecordButton")) b->set_disabled(true);
}

// Resets nothing: the state of the opening is renewed when the panel is next shown.
void MakeNewFriendsPanel::_on_close_button_pressed() { hide(); }

// _ready connects the buttons by these names, so a handler's name must be the same in both places.
void MakeNewFriendsPanel::bind_members(ClassBinder& b) {
    b.method("_on_next_button_pressed", &MakeNewFriendsPanel::_on_next_button_pressed);
    b.method("_on_upload_button_pressed", &MakeNewFriendsPanel::_on_upload_button_pressed);
    b.method("_on_input_close_button_pressed", &MakeNewFriendsPanel::_on_input_close_button_pressed);
    b.method("_on_record_button_pressed", &MakeNewFriendsPanel::_on_record_button_pressed);
    b.method("_on_close_button_pressed", &MakeNewFriendsPanel::_on_close_button_pressed);
    b.method("refresh_online_view", &MakeNewFriendsPanel::refresh_online_view);
}

REGISTER_SCENE(MakeNewFriendsPanel::SCENE, false, [] { return static_cast<Node*>(new MakeNewFriendsPanel()); });
