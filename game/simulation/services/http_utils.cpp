/*
 * Fetches JSON over HTTP and passes the parsed value to a callback. Each load gets its own
 * HttpRequest child, so loads can overlap, and request_id tells their results apart. A failure to
 * start is reported at once; otherwise on_request_completed checks the transfer, the status and
 * the JSON in that order. Success and failure both end in a data_loaded signal with a flag, a
 * message and the id, and the callback runs only on success, just before the signal.
 */
#include "game/simulation/services/http_utils.h"

#include "engine/core/json.h"
#include "engine/net/http_request.h"
#include "game/simulation/services/logger.h"

HttpUtils::HttpUtils() : GlobalSingleton(this) {
    set_name("HttpUtils");
    set_process_mode(PROCESS_MODE_ALWAYS);
}

void HttpUtils::load_database_from_remote(const String& path, const Callable& callable, const String& request_id) {
    auto* request = create_child<HttpRequest>();
    request->timeout = timeout_sec;

    const HttpRequest::Error err = request->request(path);
    // A request that did not start is cleaned up here, because the completion handler is not
    // connected yet. The signal goes out before this method returns, so listeners must be
    // connected before the call.
    if (err != HttpRequest::OK) {
        Logger::error("[%s]创建请求失败: %s", request_id, int64_t(err));
        request->queue_free();
        emit("data_loaded", false, format("[%s]创建请求失败", request_id), request_id);
        return;
    }
    Logger::info("[%s]创建请求成功: %s", request_id, int64_t(err));

    // The answer comes later, when this node or the request may be gone; weak references let the
    // handler notice that.
    const WeakRef<HttpUtils> self(this);
    const WeakRef<HttpRequest> weak_request(request);
    // Connected after request() has returned, so this relies on the completion arriving later and
    // not from inside that call. The handler uses arguments 0, 1 and 3: the result, the status
    // code and the body.
    request->connect("request_completed",
                     Callable(
                         [self, weak_request, callable, request_id](const Array& args) {
                             if (HttpUtils* utils = self.get())
                                 utils->on_request_completed(weak_request.get(), callable, request_id,
                                                             args.get(0).to_int(), args.get(1).to_int(),
                                                             args.get(3).as_bytes());
                         },
                         this),
                     CONNECT_ONE_SHOT);
}

void HttpUtils::on_request_completed(HttpRequest* request, const Callable& callable, const String& request_id,
                                     int64_t result, int64_t response_code, const Bytes& body) {
    // Done first, so that no return below leaves the request node behind.
    if (request) request->queue_free();
    // The result covers the transfer only. A 404 that arrives intact passes this test and is
    // reported by the last branch.
    if (result != HttpRequest::RESULT_SUCCESS) {
        const String message = format("请求失败，result= %s", result);
        Logger::error(message);
        emit("data_loaded", false, message, request_id);
        return;
    }
    if (response_code >= 200 && response_code <= 299) {
        const String text(body.begin(), body.end());
        String error;
        const Variant data = JSON::parse(text, &error);
        // Failure is read from the error text and not from the value, since "null" is valid JSON
        // too.
        if (!error.empty()) {
            Logger::error("意外数据");
            emit("data_loaded", false, "意外数据", request_id);
            return;
        }
        // The callback is optional; without a valid one the signal still reports success.
        if (callable.is_valid()) callable.call(Array{data});
        emit("data_loaded", true, "加载成功", request_id);
        return;
    }
    const String message = format("链接无效，HTTP状态码= %s ", response_code);
    Logger::error(message);
    emit("data_loaded", false, message, request_id);
}

void HttpUtils::bind_members(ClassBinder& b) {
    b.property("timeout_sec", &HttpUtils::timeout_sec, PROPERTY_NONE);
    b.method("load_database_from_remote", &HttpUtils::load_database_from_remote);
    b.signal("data_loaded");
}

REGISTER_CLASS(HttpUtils);
