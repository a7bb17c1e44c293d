// The message board's fallback service (autoload "CloudbaseManager"): anonymous sign-in to a
// CloudBase environment and its data model "player_messages" with list and create, over HTTPS
// and JSON. The environment comes from ".env" in the content root (section "cloudbase", keys
// "envId" and "clientId"); without both it stays offline. It signs in when the board asks and
// reports every change of its state with "online_status_changed" and "auth_state_changed".
//
// Answers are outside input: bodies above 1 MiB are refused, data requests give up after 10 s,
// and neither the token nor a body carrying one reaches the log.
#pragma once

#include <functional>
#include <map>

#include "engine/core/global_singleton.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"

class HttpRequest;
class Timer;

class CloudbaseManager : public GlobalSingleton<CloudbaseManager, Node> {
    OBJ_CLASS(CloudbaseManager, Node)

public:
    static constexpr const char* CONFIG_FILE = ".env";
    static constexpr const char* CONFIG_SECTION = "cloudbase";
    static constexpr const char* DATA_MODEL = "player_messages";
    static constexpr double CONNECT_TIMEOUT = 8.0;
    static constexpr double DATA_TIMEOUT = 10.0;
    // A token counts as expired this many seconds before its expiry.
    static constexpr int64_t TOKEN_MARGIN = 60;
    static constexpr int64_t DEFAULT_EXPIRES_IN = 7200;
    static constexpr int64_t MAX_EXPIRES_IN = 365 * 24 * 3600;

    CloudbaseManager();

    bool is_online = false;
    bool is_authenticated = false;
    String access_token;
    // Kept, never used: nothing renews the sign-in.
    String refresh_token;
    // Unix seconds.
    int64_t token_expires_at = 0;
    // Made at the first sign-in (see board_device_id).
    String device_id;
    String env_id;
    String client_id;
    // Where requests go; "" for the environment's gateway "https://<envId>.api.tcloudbasegateway.com".
    String base_url;
    // Makes the request objects; tests stand in a fake transport.
    std::function<HttpRequest*()> make_request;

    // Signs in anonymously (offline at once when the configuration is incomplete).
    void try_connect();
    // Online, authenticated and a token valid for at least TOKEN_MARGIN more seconds.
    bool is_available() const;
    // The device id when available, else "".
    String get_user_id() const;
    // Calls back with the list of records (an Array, or a Dictionary holding "records"), or
    // with null on any failure; at once when not available.
    void get_messages(const Callable& callback);
    // Adds "created_at" (now, ms) when missing and creates the record; calls back with true or
    // false (at once when not available).
    void push_message(Dictionary record, const Callable& callback);

    // Reads ".env" under the content root; logs what is missing.
    void load_config();
    String gateway_url() const;
    size_t pending_request_count() const { return pending_.size(); }

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    struct Pending {
        WeakRef<HttpRequest> request;
        Callable callback;
        bool is_list = false;
    };

    void set_online(bool online);
    void set_authenticated(bool authenticated);
    void on_connect_timeout();
    void sign_in_failed();
    void on_sign_in_completed(int64_t result, int64_t code, const Bytes& body);
    void send_data(const char* type, const String& path, bool post, const String& body, const Callable& callback,
                   bool is_list);
    void on_data_completed(const String& request_id, int64_t result, int64_t code, const Bytes& body);
    HttpRequest* new_request();

    Timer* connect_timer_ = nullptr;
    HttpRequest* sign_in_request_ = nullptr;
    std::map<String, Pending> pending_;
    int64_t request_counter_ = 0;
};
