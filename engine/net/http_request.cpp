/*
 * Runs one HTTP transfer at a time for a node on a worker thread and hands the outcome back
 * through the node's process step. request() copies its input into a shared Transfer and queues
 * run_transfer, where libcurl calls on_header, on_body and on_progress with that same object. The
 * worker ends by setting done with release order and _process polls it with acquire order, so the
 * plain result fields need no lock. Cancelling sets a flag and drops the node's reference, while
 * the task's reference keeps the Transfer alive until curl returns.
 */
#include "engine/net/http_request.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <curl/curl.h>
#include <mutex>

#include "engine/core/worker_pool.h"

// Owned jointly by the node and the queued task. The fields from url to body_size_limit are filled
// before the task is queued and only read afterwards; the response fields belong to the worker
// until done is true.
struct HttpRequest::Transfer {
    String url;
    std::vector<String> headers;
    HttpRequest::Method method = HttpRequest::METHOD_GET;
    String request_body;
    double timeout = 0.0;
    int64_t body_size_limit = -1;

    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    // Written by the worker before done is set, read by the main thread after.
    Result result = RESULT_REQUEST_FAILED;
    long response_code = 0;
    Array response_headers;
    Bytes body;
    bool over_limit = false;
};

namespace {
// Called from request() before the task is queued, so libcurl's global setup is complete before a
// worker creates a handle.
void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// prefix must be in lower case, because only the characters of s are folded.
bool starts_with_nocase(const String& s, const char* prefix) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The limit is tested before the chunk is stored, so body never grows past it: with a limit of 10
// and 8 bytes held, a chunk of 3 is refused and the 8 stay. The short count makes curl fail with
// CURLE_WRITE_ERROR, and over_limit lets map_result tell this case from other write errors.
size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpRequest::Transfer*>(user);
    const size_t n = size * count;
    if (t->body_size_limit >= 0 && int64_t(t->body.size() + n) > t->body_size_limit) {
        t->over_limit = true;
        return 0;  // aborts the transfer
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpRequest::Transfer*>(user);
    const size_t n = size * count;
    String line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // A new status line (after a 100 Continue) starts a fresh header list.
    if (line.compare(0, 5, "HTTP/") == 0)
        t->response_headers.clear();
    else if (!line.empty())
        t->response_headers.push_back(line);
    // curl expects the full length it passed in, not the trimmed one; any other number would end
    // the transfer.
    return n;
}

// A nonzero answer makes curl give up the transfer. Relaxed order is enough because the flag
// publishes no other data.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<HttpRequest::Transfer*>(user);
    return t->cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

// Judges the transfer, not the HTTP status: a complete 404 answer is RESULT_SUCCESS, so receivers
// must also look at the response code.
HttpRequest::Result map_result(CURLcode code, bool over_limit) {
    switch (code) {
        case CURLE_OK:
            return HttpRequest::RESULT_SUCCESS;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpRequest::RESULT_TIMEOUT;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpRequest::RESULT_CANT_RESOLVE;
        case CURLE_COULDNT_CONNECT:
            return HttpRequest::RESULT_CANT_CONNECT;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
            return HttpRequest::RESULT_TLS_ERROR;
        case CURLE_WRITE_ERROR:
            return over_limit ? HttpRequest::RESULT_BODY_SIZE_LIMIT_EXCEEDED : HttpRequest::RESULT_REQUEST_FAILED;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return HttpRequest::RESULT_CONNECTION_ERROR;
        default:
            return HttpRequest::RESULT_REQUEST_FAILED;
    }
}

void run_transfer(const std::shared_ptr<HttpRequest::Transfer>& t) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        t->result = HttpRequest::RESULT_REQUEST_FAILED;
        // This early way out must set done too, or the node would stay busy until cancelled.
        t->done.store(true, std::memory_order_release);
        return;
    }
    curl_slist* header_list = nullptr;
    for (const String& h : t->headers) header_list = curl_slist_append(header_list, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, t->url.c_str());
    if (t->method == HttpRequest::METHOD_POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->request_body.size()));
        // curl keeps this pointer without copying, so request_body must stay unchanged until the
        // transfer ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t->request_body.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    // Stops curl from using signals for its timeouts, which do not suit transfers on worker
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (t->timeout > 0.0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(t->timeout * 1000.0));
    if (header_list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, header_list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, t.get());
    // Progress callbacks are off by default; without this line on_progress would not run and
    // cancelling could not stop the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, t.get());

    const CURLcode code = curl_easy_perform(curl);
    // Stays 0 when no HTTP response was received.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    t->response_code = status;
    t->result = map_result(code, t->over_limit);
    // curl reads the list during the transfer without copying it, so it can be freed only after
    // curl_easy_perform.
    curl_slist_free_all(header_list);
    curl_easy_cleanup(curl);
    // Must remain the last write: once done is visible, the main thread reads the results and
    // moves the body out.
    t->done.store(true, std::memory_order_release);
}
}  // namespace

HttpRequest::HttpRequest() {
    // Answers arrive whether or not the game is paused.
    set_process_mode(PROCESS_MODE_ALWAYS);
}

HttpRequest::~HttpRequest() { cancel_request(); }

HttpRequest::Error HttpRequest::request(const String& url, const std::vector<String>& headers, Method method,
                                        const String& body) {
    if (transfer_) return ERR_BUSY;
    if (!starts_with_nocase(url, "http://") && !starts_with_nocase(url, "https://")) return ERR_INVALID_URL;
    for (const String& h : headers)
        if (h.find_first_of("\r\n") != String::npos) return ERR_INVALID_URL;
    init_curl_once();
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->headers = headers;
    t->method = method;
    t->request_body = body;
    // Both limits are copied here, so changing the node's properties affects the next request and
    // not the running one.
    t->timeout = timeout;
    t->body_size_limit = body_size_limit;
    transfer_ = t;
    // The task holds its own reference, so the transfer outlives a node freed meanwhile.
    // The task's name may reach the log: the query, which can carry a token, stays out of it.
    WorkerThreadPool::add_task([t] { run_transfer(t); }, "HttpRequest " + url.substr(0, url.find('?')));
    return OK;
}

void HttpRequest::cancel_request() {
    if (!transfer_) return;
    // The flag goes up before the reference is dropped, since afterwards the node can no longer
    // reach the transfer. The node is free for a new request at once, even while the old one is
    // still winding down.
    transfer_->cancelled.store(true, std::memory_order_relaxed);
    transfer_.reset();
}

void HttpRequest::_process(double) {
    if (!transfer_ || !transfer_->done.load(std::memory_order_acquire)) return;
    // The node is made idle before the signal goes out, so a handler may call request() again
    // without getting ERR_BUSY. The local reference keeps the results alive during the emit.
    std::shared_ptr<Transfer> t = std::move(transfer_);
    transfer_.reset();
    emit("request_completed", int64_t(t->result), int64_t(t->response_code), t->response_headers, std::move(t->body));
}

const char* HttpRequest::result_name(Result r) {
    switch (r) {
        case RESULT_SUCCESS:
            return "SUCCESS";
        case RESULT_CANT_CONNECT:
            return "CANT_CONNECT";
        case RESULT_CANT_RESOLVE:
            return "CANT_RESOLVE";
        case RESULT_CONNECTION_ERROR:
            return "CONNECTION_ERROR";
        case RESULT_TLS_ERROR:
            return "TLS_ERROR";
        case RESULT_BODY_SIZE_LIMIT_EXCEEDED:
            return "BODY_SIZE_LIMIT_EXCEEDED";
        case RESULT_TIMEOUT:
            return "TIMEOUT";
        case RESULT_REQUEST_FAILED:
            return "REQUEST_FAILED";
    }
    return "REQUEST_FAILED";
}

void HttpRequest::bind_members(ClassBinder& b) {
    b.property("timeout", &HttpRequest::timeout, PROPERTY_NONE);
    b.property("body_size_limit", &HttpRequest::body_size_limit, PROPERTY_NONE);
    // Through this binding only the URL is passed, so the call is a GET without extra headers.
    b.method_v("request", [](Object* o, const Array& args) {
        return Variant(int64_t(static_cast<HttpRequest*>(o)->request(args.get(0).to_string())));
    });
    b.method("cancel_request", &HttpRequest::cancel_request);
    b.signal("request_completed");
}

REGISTER_CLASS(HttpRequest);
