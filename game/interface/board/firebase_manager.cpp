/*
 * Runs an anonymous sign-in at start and opens the database to callers while two flags, online and
 * authenticated, are both true. _ready makes the timer and the client and calls try_connect; the
 * outcome comes back through the sign-in signals or the timeout, whose handlers set the flags and
 * emit the change. The reference getters check both flags on each call and give null otherwise.
 * The client and the cached references are held weakly, so each use first asks whether they still
 * exist.
 */
#include "game/interface/board/firebase_manager.h"

#include "engine/core/config_file.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/timer.h"
#include "game/interface/board/board_device_id.h"
#include "game/interface/board/firebase_auth.h"
#include "game/interface/board/firebase_client.h"
#include "game/interface/board/firebase_database.h"
#include "game/interface/board/firebase_reference.h"

REGISTER_CLASS(FirebaseManager);

namespace {

// A config file that fails to load gives null, which _ready takes as having no client.
FirebaseClient* client_from_env() {
    ConfigFile config;
    if (!config.load(Paths::content_path(FirebaseManager::CONFIG_FILE))) return nullptr;
    return FirebaseClient::from_config(config);
}

}  // namespace

FirebaseManager::FirebaseManager() : GlobalSingleton(this) {
    set_name("FirebaseManager");
    set_process_mode(PROCESS_MODE_ALWAYS);
    // Set here and not in _ready, so that whoever makes the manager can replace it before _ready
    // calls it.
    make_client = client_from_env;
}

void FirebaseManager::_ready() {
    connect_timer_ = create_child<Timer>();
    connect_timer_->set_one_shot(true);
    connect_timer_->set_wait_time(CONNECT_TIMEOUT);
    connect_timer_->connect("timeout", Callable([this](const Array&) { on_connect_timeout(); }, this));
    if (FirebaseClient* client = make_client ? make_client() : nullptr) {
        add_child(client);
        client_ = WeakRef<FirebaseClient>(client);
    }
    // Comes last: try_connect starts the timer and looks for the client, so both have to be in
    // place.
    try_connect();
}

void FirebaseManager::set_online(bool online) {
    is_online = online;
    print_line(String("[FirebaseManager] 在线状态: ") + (online ? "在线" : "离线"));
    emit("online_status_changed", online);
}

void FirebaseManager::set_authenticated(bool authenticated) {
    is_authenticated = authenticated;
    print_line(String("[FirebaseManager] 认证状态: ") + (authenticated ? "已认证" : "未认证"));
    emit("auth_state_changed", authenticated);
}

void FirebaseManager::try_connect() {
    FirebaseClient* client = client_.get();
    FirebaseAuth* auth = client ? client->get_auth() : nullptr;
    if (!auth || !client->get_database()) {
        print_line("[FirebaseManager] Firebase 插件不可用，进入离线模式");
        set_online(false);
        return;
    }
    // try_connect can be called again for another attempt. The flag keeps the handlers connected
    // once; a second connection would handle each answer twice.
    if (!listening_) {
        listening_ = true;
        auth->connect("signin_succeeded", Callable([this](const Array&) { on_sign_in_succeeded(); }, this));
        auth->connect("signin_failed", Callable(
                                           [this](const Array& a) {
                                               on_sign_in_failed(a.get(0).to_int(), a.get(1).to_string());
                                           },
                                           this));
    }
    // Started before the sign-in, so that an answer arriving within the call still finds a running
    // timer to stop.
    if (connect_timer_) connect_timer_->start();
    print_line("[FirebaseManager] 正在尝试匿名登录...");
    auth->sign_in_anonymously();
}

void FirebaseManager::on_sign_in_succeeded() {
    if (connect_timer_) connect_timer_->stop();
    print_line("[FirebaseManager] 匿名登录成功");
    // Online goes first: listeners of auth_state_changed ask is_available, which needs both flags.
    // In the other order the board's panel would find the service unavailable and skip its load.
    set_online(true);
    set_authenticated(true);
}

// Leaves is_online as it was; the false auth_state_changed is what sends the board's panel to its
// other service.
void FirebaseManager::on_sign_in_failed(int64_t code, const String& message) {
    if (connect_timer_) connect_timer_->stop();
    print_line("[FirebaseManager] 登录失败: " + std::to_string(code) + " - " + message);
    set_authenticated(false);
}

// The sign-in itself is not cancelled, so a signin_succeeded that comes later still sets both
// flags.
void FirebaseManager::on_connect_timeout() {
    print_line("[FirebaseManager] 连接超时，进入离线模式");
    set_online(false);
}

FirebaseClient* FirebaseManager::get_client() const { return client_.get(); }

bool FirebaseManager::is_available() const { return is_online && is_authenticated; }

String FirebaseManager::get_user_id() const {
    FirebaseClient* client = client_.get();
    FirebaseAuth* auth = client ? client->get_auth() : nullptr;
    if (!is_available() || !auth || !auth->has_user()) return String();
    return board_device_id::get();
}

FirebaseReference* FirebaseManager::get_db_ref(const String& path, const Dictionary& filter) {
    FirebaseClient* client = client_.get();
    FirebaseDatabase* db = client ? client->get_database() : nullptr;
    if (!is_available() || !db) return nullptr;
    // The filter's hash is part of the key, so "messages" read with a filter and "messages"
    // without one get separate references.
    const String key = path + std::to_string(Variant(filter).hash());
    // An entry whose reference was freed reads as null here and is replaced below.
    if (FirebaseReference* ref = db_cache_[key].get()) return ref;
    FirebaseReference* ref = db->get_reference(path, filter);
    db_cache_[key] = WeakRef<FirebaseReference>(ref);
    return ref;
}

// Stays out of the cache, so freeing it after the read cannot affect a user of get_db_ref.
FirebaseReference* FirebaseManager::get_once_db_ref(const String& path, const Dictionary& filter) {
    FirebaseClient* client = client_.get();
    FirebaseDatabase* db = client ? client->get_database() : nullptr;
    if (!is_available() || !db) return nullptr;
    return db->get_reference(path, filter);
}

// Forgets the references without freeing them; they stay under the database, and the next
// get_db_ref makes new ones.
void FirebaseManager::clear_db_cache() { db_cache_.clear(); }

void FirebaseManager::bind_members(ClassBinder& b) {
    b.property("is_online", &FirebaseManager::is_online, PROPERTY_NONE);
    b.property("is_authenticated", &FirebaseManager::is_authenticated, PROPERTY_NONE);
    b.method("try_connect", &FirebaseManager::try_connect);
    b.method("is_available", &FirebaseManager::is_available);
    b.method("get_user_id", &FirebaseManager::get_user_id);
    b.method("clear_db_cache", &FirebaseManager::clear_db_cache);
    b.signal("online_status_changed");
    b.signal("auth_state_changed");
}
