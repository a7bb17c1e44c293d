// A transport for the board's tests: request objects that record what they were asked to send
// and answer only when the test says so.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/net/http_request.h"

class FakeHttpRequest : public HttpRequest {
public:
    String url;
    std::vector<String> headers;
    Method method = METHOD_GET;
    String body;
    bool sent = false;
    bool refuse = false;  // request() fails as if it could not be sent

    Error request(const String& u, const std::vector<String>& h, Method m, const String& b) override {
        if (refuse) return ERR_INVALID_URL;
        if (sent) return ERR_BUSY;
        url = u;
        headers = h;
        method = m;
        body = b;
        sent = true;
        return OK;
    }
    // Delivers an answer as the real node would.
    void answer(int64_t code, const String& text, Result result = RESULT_SUCCESS) {
        sent = false;
        emit("request_completed", int64_t(result), code, Array(), Bytes(text.begin(), text.end()));
    }
    bool has_header(const String& line) const {
        for (const String& h : headers)
            if (h == line) return true;
        return false;
    }
};

// Makes FakeHttpRequest objects and keeps weak handles to them in order.
struct FakeTransport {
    std::vector<WeakRef<FakeHttpRequest>> made;

    std::function<HttpRequest*()> maker() {
        return [this] {
            auto* r = new FakeHttpRequest();
            made.emplace_back(r);
            return static_cast<HttpRequest*>(r);
        };
    }
    // The live requests that were sent and not answered yet, oldest first.
    std::vector<FakeHttpRequest*> waiting() const {
        std::vector<FakeHttpRequest*> out;
        for (const auto& w : made)
            if (FakeHttpRequest* r = w.get(); r && r->sent) out.push_back(r);
        return out;
    }
    FakeHttpRequest* last_sent() const {
        auto w = waiting();
        return w.empty() ? nullptr : w.back();
    }
};
