// The message board's first service (autoload "FirebaseManager"): signs in anonymously once
// when the game starts, through our Firebase client made from ".env" (section "firebase"), and
// hands out database references while signed in. Without the client it stays offline. Every
// change of its state is reported with "online_status_changed" and "auth_state_changed".
#pragma once

#include <functional>
#include <map>

#include "engine/core/dictionary.h"
#include "engine/core/global_singleton.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"

class FirebaseClient;
class FirebaseReference;
class Timer;

class FirebaseManager : public GlobalSingleton<FirebaseManager, Node> {
    OBJ_CLASS(FirebaseManager, Node)

public:
    static constexpr const char* CONFIG_FILE = ".env";
    static constexpr double CONNECT_TIMEOUT = 5.0;

    FirebaseManager();

    bool is_online = false;
    bool is_authenticated = false;
    // Makes the client when the manager starts; tests stand in their own. Null: no client.
    std::function<FirebaseClient*()> make_client;

    // Signs in anonymously; offline at once without a client with both parts.
    void try_connect();
    bool is_available() const;
    // "" unless available with a signed-in user; else the device id.
    String get_user_id() const;
    // Null when not available; else the reference kept for path and filter, made on first use.
    FirebaseReference* get_db_ref(const String& path, const Dictionary& filter = Dictionary());
    // Null when not available; else a new reference for one read (the caller frees it).
    FirebaseReference* get_once_db_ref(const String& path, const Dictionary& filter = Dictionary());
    void clear_db_cache();
    FirebaseClient* get_client() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void set_online(bool online);
    void set_authenticated(bool authenticated);
    void on_sign_in_succeeded();
    void on_sign_in_failed(int64_t code, const String& message);
    void on_connect_timeout();

    Timer* connect_timer_ = nullptr;
    WeakRef<FirebaseClient> client_;
    bool listening_ = false;
    std::map<String, WeakRef<FirebaseReference>> db_cache_;
};
