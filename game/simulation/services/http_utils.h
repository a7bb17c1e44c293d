// The global fetcher of remote JSON documents (autoload "HttpUtils"): a GET with a time-out,
// the parsed data handed to a callback and the outcome announced with "data_loaded"
// (result: bool, message: text, request_id: text) on the main thread.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/scene/node.h"

class HttpRequest;

class HttpUtils : public GlobalSingleton<HttpUtils, Node> {
    OBJ_CLASS(HttpUtils, Node)

public:
    HttpUtils();

    // Seconds a fetch may take in all.
    double timeout_sec = 10.0;

    // Fetches the document at the address path; valid JSON goes to callable (one argument),
    // then "data_loaded" tells success or failure. Every failure is logged.
    void load_database_from_remote(const String& path, const Callable& callable, const String& request_id);

    static void bind_members(ClassBinder& b);

private:
    void on_request_completed(HttpRequest* request, const Callable& callable, const String& request_id, int64_t result,
                              int64_t response_code, const Bytes& body);
};
