// The message board ("make new friends"): shows one message another player left, lets the
// player leave one in return and keep the shown one in the diary. It reads and posts through
// FirebaseManager when that is signed in, else through CloudbaseManager; without either it says
// that it needs to be online. Per opening: one shown message, one successful post, one note.
// It registers itself as make_new_friends_panel of MenuManager and starts hidden.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/interface/board/board_text.h"

class Button;
class FirebaseReference;
class Label;
class LineEdit;
class RichTextLabel;

class MakeNewFriendsPanel : public Control {
    OBJ_CLASS(MakeNewFriendsPanel, Control)

public:
    static constexpr const char* SCENE = "scene/ui/make_new_friends_panel";
    static constexpr const char* MESSAGES_PATH = "messages";
    static constexpr double REVEAL_SECONDS = 0.6;
    static constexpr double AUTHOR_FADE_SECONDS = 1.0;
    static constexpr double SWITCH_FADE_SECONDS = 0.4;
    static constexpr double CLOSE_FADE_SECONDS = 0.6;

    enum Backend { NONE, FIREBASE, CLOUDBASE };

    MakeNewFriendsPanel();

    Backend backend = NONE;
    std::vector<board_text::Message> messages;
    // The message shown in this opening and its author ("" until one is shown).
    String shown_message;
    String shown_author;
    bool is_loading = false;
    bool can_upload_message = true;

    // The next button: the message gives way to the input area.
    void _on_next_button_pressed();
    // Sends the typed message through the chosen backend.
    void _on_upload_button_pressed();
    // Closes the input area and shows the message again.
    void _on_input_close_button_pressed();
    // Keeps the shown message in the diary, once an opening.
    void _on_record_button_pressed();
    void _on_close_button_pressed();

    // Shows the messages (or why there are none) by whether either service is usable.
    void refresh_online_view();
    // Shows the opening's message, drawn on first call.
    void show_random_message();

    Button* get_button(const String& name) const;
    LineEdit* get_message_input() const;
    LineEdit* get_name_input() const;
    RichTextLabel* get_message_label() const;
    Label* get_author_label() const;
    Control* get_input_area() const;
    Control* get_message_area() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void on_firebase_auth(bool authenticated);
    void on_cloudbase_auth(bool authenticated);
    void on_visibility_changed();
    void connect_firebase();
    void connect_cloudbase();
    void on_snapshot(const Variant& value);
    void on_once_failed();
    void on_cloudbase_messages(const Variant& list);
    void on_posted(bool ok, bool cloudbase);
    void close_input_area();
    void reveal_message();
    void fade(Control* c, double to, double seconds, double delay = 0.0);
    void set_buttons_enabled(bool enabled);

    bool has_shown_ = false;
    bool posting_ = false;
    WeakRef<FirebaseReference> push_ref_;
    WeakRef<FirebaseReference> once_ref_;
};
