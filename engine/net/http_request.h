// A one-shot HTTP client node (GET, or POST with a body). The transfer runs over libcurl on the worker pool; its outcome
// is handed back on the main thread as the signal "request_completed" (result, response code,
// headers, body) during the node's next process frame, so the node must be inside the tree.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

class HttpRequest : public Node {
    OBJ_CLASS(HttpRequest, Node)

public:
    // Outcome of the transfer, the first argument of "request_completed".
    enum Result {
        RESULT_SUCCESS,
        RESULT_CANT_CONNECT,
        RESULT_CANT_RESOLVE,
        RESULT_CONNECTION_ERROR,
        RESULT_TLS_ERROR,
        RESULT_BODY_SIZE_LIMIT_EXCEEDED,
        RESULT_TIMEOUT,
        RESULT_REQUEST_FAILED,
    };
    enum Method { METHOD_GET, METHOD_POST };
    // Why request() refused to start.
    enum Error {
        OK = 0,
        ERR_BUSY = 1,         // a request of this node is still running
        ERR_INVALID_URL = 2,  // not an http:// or https:// address
    };

    HttpRequest();
    ~HttpRequest() override;

    // Seconds the whole transfer may take; 0 or less waits without limit.
    double timeout = 0.0;
    // Largest body accepted, in bytes; -1 for no limit.
    int64_t body_size_limit = -1;

    // Starts a GET (or a POST of body) of url with extra header lines ("Name: value"). TLS peers
    // are verified and only http and https are followed; redirects are not. Virtual so that
    // tests can stand in a transport that answers by hand.
    virtual Error request(const String& url, const std::vector<String>& headers = {}, Method method = METHOD_GET,
                          const String& body = "");
    // Drops a running request; its outcome is never announced.
    void cancel_request();
    bool is_busy() const { return bool(transfer_); }

    void _process(double delta) override;

    static const char* result_name(Result r);
    static void bind_members(ClassBinder& b);

    // The state shared with the worker running the transfer (defined in the source file).
    struct Transfer;

private:
    std::shared_ptr<Transfer> transfer_;
};
