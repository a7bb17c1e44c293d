/*
 * Signs in anonymously to the cloud gateway and then carries list and create requests for the
 * message board. One reusable request and a timer serve the sign-in, whose outcome sets the token,
 * the expiry and the two state flags that is_available reads. Each data call gets its own request
 * and an entry in pending_, found again by id when the answer arrives. Callers learn the outcome
 * through their callback, and state changes through signals. The node must be ready before
 * try_connect, since _ready makes the timer and the sign-in request and loads the configuration.
 */
#include "game/interface/board/cloudbase_manager.h"

#include "engine/core/clock.h"
#include "engine/core/config_file.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/net/http_request.h"
#include "engine/scene/timer.h"
#include "game/interface/board/board_device_id.h"
#include "game/interface/board/board_text.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(CloudbaseManager);

namespace {

const char* SIGN_IN_PATH = "/auth/v1/signin/anonymously";
const char* LIST_PATH = "/v1/model/prod/player_messages/list";
const char* CREATE_PATH = "/v1/model/prod/player_messages/create";

// Both layers must succeed: the transfer itself and an HTTP status from 200 to 299.
bool is_ok(int64_t result, int64_t code) { return result == HttpRequest::RESULT_SUCCESS && code >= 200 && code <= 299; }

String text_of(const Bytes& body) { return String(body.begin(), body.end()); }

}  // namespace

CloudbaseManager::CloudbaseManager() : GlobalSingleton(this) {
    set_name("CloudbaseManager");
    // Keeps the timer and the requests running while the scene tree is paused.
    set_process_mode(PROCESS_MODE_ALWAYS);
    make_request = [] { return new HttpRequest(); };
}

// Every request is made here, so the body limit also holds for objects that a replaced
// make_request returns.
HttpRequest* CloudbaseManager::new_request() {
    HttpRequest* request = make_request ? make_request() : new HttpRequest();
    request->body_size_limit = board_text::MAX_BODY_BYTES;
    add_child(request);
    return request;
}

void CloudbaseManager::_ready() {
    connect_timer_ = create_child<Timer>();
    connect_timer_->set_one_shot(true);
    connect_timer_->set_wait_time(CONNECT_TIMEOUT);
    connect_timer_->connect("timeout", Callable([this](const Array&) { on_connect_timeout(); }, this));
    sign_in_request_ = new_request();
    // The sign-in request is reused, so its handler is connected once and stays connected, unlike
    // the one-shot handlers of data requests. Arguments 0, 1 and 3 are the result, the HTTP status
    // and the body.
    sign_in_request_->connect("request_completed", Callable(
                                                       [this](const Array& a) {
                                                           on_sign_in_completed(a.get(0).to_int(), a.get(1).to_int(),
                                                                                a.get(3).as_bytes());
                                                       },
                                                       this));
    load_config();
}

void CloudbaseManager::load_config() {
    // Cleared first, so that a failed load leaves no settings from an earlier one and try_connect
    // refuses to run.
    env_id.clear();
    client_id.clear();
    ConfigFile config;
    String error;
    if (!config.load(Paths::content_path(CONFIG_FILE), &error)) {
        Logger::error("[CloudbaseManager] 无法加载配置文件: %s", error);
        return;
    }
    env_id = config.get_value(CONFIG_SECTION, "envId", "").to_string();
    client_id = config.get_value(CONFIG_SECTION, "clientId", "").to_string();
    if (env_id.empty())
        Logger::error("[CloudbaseManager] 未配置云开发环境 ID");
    else
        Logger::info("[CloudbaseManager] 加载配置成功，环境: %s", env_id);
}

String CloudbaseManager::gateway_url() const {
    if (!base_url.empty()) return base_url;
    return "https://" + env_id + ".api.tcloudbasegateway.com";
}

void CloudbaseManager::set_online(bool online) {
    // The flag changes before the signal goes out, so listeners read the new value. The signal is
    // sent on every call, even when the value stays the same.
    is_online = online;
    Logger::info("[CloudbaseManager] 在线状态: %s", online ? "在线" : "离线");
    emit("online_status_changed", online);
}

void CloudbaseManager::set_authenticated(bool authenticated) {
    is_authenticated = authenticated;
    Logger::info("[CloudbaseManager] 认证状态: %s", authenticated ? "已认证" : "未认证");
    emit("auth_state_changed", authenticated);
}

void CloudbaseManager::try_connect() {
    if (env_id.empty() || client_id.empty()) {
        Logger::error("[CloudbaseManager] 配置不完整，无法连接");
        set_online(false);
        return;
    }
    // Made on first use, so that a run that never goes online writes nothing.
    if (device_id.empty()) device_id = board_device_id::get();
    // Started before the request, so the wait is already bounded when sending begins; a request
    // that cannot start stops it again through on_connect_timeout.
    if (connect_timer_) connect_timer_->start();
    Logger::info("[CloudbaseManager] 正在尝试匿名登录...");
    const HttpRequest::Error err =
        sign_in_request_ ? sign_in_request_->request(gateway_url() + SIGN_IN_PATH,
                                                     {"Content-Type: application/json", "x-device-id: " + device_id},
                                                     HttpRequest::METHOD_POST, "{}")
                         : HttpRequest::ERR_BUSY;
    if (err != HttpRequest::OK) {
        Logger::error("[CloudbaseManager] 请求失败: %s", int64_t(err));
        on_connect_timeout();
    }
}

// Also the path for a sign-in request that could not be started. The running request is not
// cancelled here, so a successful answer that comes later can still bring the manager online.
void CloudbaseManager::on_connect_timeout() {
    if (connect_timer_) connect_timer_->stop();
    Logger::warn("[CloudbaseManager] 连接超时，进入离线模式");
    set_online(false);
    set_authenticated(false);
}

void CloudbaseManager::sign_in_failed() {
    Logger::error("[CloudbaseManager] 匿名登录失败");
    set_online(false);
    set_authenticated(false);
}

void CloudbaseManager::on_sign_in_completed(int64_t result, int64_t code, const Bytes& body) {
    // Any answer, even a late one, ends the wait.
    if (connect_timer_) connect_timer_->stop();
    const String text = text_of(body);
    if (!is_ok(result, code)) {
        Logger::error("[CloudbaseManager] HTTP 请求失败 - result: %s, code: %s",
                      HttpRequest::result_name(HttpRequest::Result(result)), code);
        if (!text.empty()) Logger::error("[CloudbaseManager] 响应: %s", board_text::loggable_body(text));
        sign_in_failed();
        return;
    }
    String error;
    const Variant parsed = JSON::parse(text, &error);
    if (!error.empty()) {
        Logger::error("[CloudbaseManager] JSON 解析失败");
        sign_in_failed();
        return;
    }
    // Valid JSON that is not an object, such as a list, becomes an empty dictionary and so fails
    // the token check below.
    const Dictionary answer = parsed.get_type() == Variant::DICTIONARY ? parsed.as_dict() : Dictionary();
    const Variant token = answer.get("access_token", Variant());
    if (!token.is_string() || token.as_string().empty()) {
        Logger::error("[CloudbaseManager] 登录响应格式错误: %s", board_text::loggable_body(text));
        set_online(false);
        set_authenticated(false);
        return;
    }
    // The token and its expiry are stored before the signals below, so that a listener asking
    // is_available gets an answer based on the new token.
    access_token = token.as_string();
    refresh_token = answer.get("refresh_token", "").to_string();
    // A lifetime that is no number of seconds up to a year (negative, NaN, huge) counts as the default.
    const Variant expires = answer.get("expires_in", DEFAULT_EXPIRES_IN);
    // A comparison with NaN is false, so NaN fails here too. The range check comes before to_int,
    // which keeps values too large for an integer away from the conversion.
    const bool usable = expires.is_num() && expires.to_float() >= 0.0 && expires.to_float() <= MAX_EXPIRES_IN;
    if (!usable) Logger::warn("[CloudbaseManager] 登录响应的 expires_in 无效: %s", expires.stringify());
    const int64_t expires_in = usable ? expires.to_int() : DEFAULT_EXPIRES_IN;
    // With 7200 seconds granted at time 1000000 the expiry is 1007200, and is_available holds up
    // to and including 1007140, TOKEN_MARGIN earlier.
    token_expires_at = Clock::unix_time() + expires_in;
    Logger::info("[CloudbaseManager] 匿名登录成功，Token 有效期: %s  秒", expires_in);
    // Online is reported before authenticated. On a first sign-in is_available is therefore still
    // false during "online_status_changed" and turns true by the time "auth_state_changed" is
    // sent, which makes the second signal the one to wait for before sending data.
    set_online(true);
    set_authenticated(true);
}

bool CloudbaseManager::is_available() const {
    return is_online && is_authenticated && !access_token.empty() &&
           token_expires_at - TOKEN_MARGIN >= Clock::unix_time();
}

String CloudbaseManager::get_user_id() const { return is_available() ? device_id : String(); }

void CloudbaseManager::get_messages(const Callable& callback) {
    if (!is_available()) {
        // The callback runs before get_messages returns, so callers must be ready for an answer
        // inside the call.
        if (callback.is_valid()) callback.call(Array{Variant()});
        return;
    }
    send_data("GET_MESSAGES", LIST_PATH, false, "", callback, true);
}

void CloudbaseManager::push_message(Dictionary record, const Callable& callback) {
    if (!is_available()) {
        if (callback.is_valid()) callback.call(Array{false});
        return;
    }
    // A time the caller has already set is kept.
    if (!record.has("created_at")) record["created_at"] = Clock::unix_time_msec();
    // The record is wrapped under "data", as in
    // {"data":{"text":"hi","nickname":"Ann","created_at":1700000000000}}.
    send_data("PUSH_MESSAGE", CREATE_PATH, true, JSON::stringify(Dictionary{{"data", record}}), callback, false);
}

void CloudbaseManager::send_data(const char* type, const String& path, bool post, const String& body,
                                 const Callable& callback, bool is_list) {
    // The counter is shared by both kinds of request, so ids do not repeat: GET_MESSAGES_1 may be
    // followed by PUSH_MESSAGE_2.
    const String request_id = String(type) + "_" + std::to_string(++request_counter_);
    // Null marks a failed list and false a failed push; on_data_completed uses the same pair.
    const Variant failure = is_list ? Variant() : Variant(false);
    HttpRequest* request = new_request();
    request->timeout = DATA_TIMEOUT;
    const HttpRequest::Error err =
        request->request(gateway_url() + path, {"Content-Type: application/json", "Authorization: Bearer " + access_token},
                         post ? HttpRequest::METHOD_POST : HttpRequest::METHOD_GET, body);
    if (err != HttpRequest::OK) {
        Logger::error("[CloudbaseManager] 数据库请求失败: %s", int64_t(err));
        // No completion handler is connected yet on this path, so the request is released and the
        // caller answered right here.
        request->queue_free();
        if (callback.is_valid()) callback.call(Array{failure});
        return;
    }
    // The entry is stored before the handler is connected, so the handler can find it. The request
    // is held weakly because it lives as a child node, and the callback is kept until the answer
    // comes.
    pending_[request_id] = Pending{WeakRef<HttpRequest>(request), callback, is_list};
    request->connect("request_completed",
                     Callable(
                         [this, request_id](const Array& a) {
                             on_data_completed(request_id, a.get(0).to_int(), a.get(1).to_int(), a.get(3).as_bytes());
                         },
                         this),
                     CONNECT_ONE_SHOT);
}

void CloudbaseManager::on_data_completed(const String& request_id, int64_t result, int64_t code, const Bytes& body) {
    auto it = pending_.find(request_id);
    // An unknown id means the request has already been answered, so a callback is not run twice.
    if (it == pending_.end()) return;
    // Copied out and erased before the callback runs: the erase ends the iterator's validity, and
    // the callback may itself start a request that changes pending_.
    Pending pending = it->second;
    pending_.erase(it);
    // Freeing is queued, not immediate, because this code runs inside the request's own signal.
    if (HttpRequest* request = pending.request.get()) request->queue_free();
    const Variant failure = pending.is_list ? Variant() : Variant(false);
    auto answer = [&pending](const Variant& v) {
        if (pending.callback.is_valid()) pending.callback.call(Array{v});
    };
    const String text = text_of(body);
    if (!is_ok(result, code)) {
        Logger::error("[CloudbaseManager] 请求失败 - result: %s , code: %s",
                      HttpRequest::result_name(HttpRequest::Result(result)), code);
        if (!text.empty()) Logger::error("[CloudbaseManager] 响应: %s", board_text::loggable_body(text));
        answer(failure);
        return;
    }
    String error;
    const Variant parsed = JSON::parse(text, &error);
    if (!error.empty()) {
        Logger::error("[CloudbaseManager] JSON 解析失败");
        answer(failure);
        return;
    }
    const Dictionary reply = parsed.get_type() == Variant::DICTIONARY ? parsed.as_dict() : Dictionary();
    if (pending.is_list) {
        // "data" wins over "records" and is passed on as it stands, whatever its type. An answer
        // with neither gives an empty array, which callers can tell from the null of a failure.
        if (reply.has("data"))
            answer(reply.get("data", Variant()));
        else if (reply.has("records"))
            answer(reply.get("records", Variant()));
        else
            answer(Array());
        return;
    }
    const Variant data = reply.get("data", Variant());
    const bool has_id = data.get_type() == Variant::DICTIONARY && data.as_dict().has("id");
    const Variant status = reply.get("code", Variant());
    // The type is checked first, so a missing code or the text "0" does not count as zero.
    const bool code_zero = (status.get_type() == Variant::INT || status.get_type() == Variant::FLOAT) &&
                           status.to_float() == 0.0;
    // The key "data" is required in either case: {"data":{"id":"x"}} and {"data":null,"code":0}
    // count as success, {"code":0} alone does not.
    answer(reply.has("data") && (has_id || code_zero));
}

void CloudbaseManager::bind_members(ClassBinder& b) {
    b.property("is_online", &CloudbaseManager::is_online, PROPERTY_NONE);
    b.property("is_authenticated", &CloudbaseManager::is_authenticated, PROPERTY_NONE);
    b.property("base_url", &CloudbaseManager::base_url, PROPERTY_NONE);
    b.method("try_connect", &CloudbaseManager::try_connect);
    b.method("is_available", &CloudbaseManager::is_available);
    b.method("get_user_id", &CloudbaseManager::get_user_id);
    b.signal("online_status_changed");
    b.signal("auth_state_changed");
}
