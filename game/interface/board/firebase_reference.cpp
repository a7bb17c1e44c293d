/*
 * Turns push and once into HTTP requests and reports each outcome by signal. Both go through send,
 * which asks the parent database for the URL, starts a request of its own for each call and emits
 * the success or failure signal when the answer is in. A failure can be emitted before push or
 * once returns, so listeners have to be connected first.
 */
#include "game/interface/board/firebase_reference.h"

#include "engine/core/json.h"
#include "engine/core/weak_ref.h"
#include "engine/net/http_request.h"
#include "game/interface/board/firebase_client.h"
#include "game/interface/board/firebase_database.h"

REGISTER_CLASS(FirebaseReference);

FirebaseReference::FirebaseReference(const String& path, const Dictionary& filter) : path_(path), filter_(filter) {
    set_name("Reference");
}

// Null when the parent is no database; send then reports failure.
FirebaseDatabase* FirebaseReference::database() const { return dynamic_cast<FirebaseDatabase*>(get_parent()); }

void FirebaseReference::push(const Dictionary& record) {
    send(true, JSON::stringify(record), "push_successful", "push_failed");
}

void FirebaseReference::once() { send(false, "", "once_snapshot", "once_failed"); }

void FirebaseReference::send(bool post, const String& body, const char* ok_signal, const char* fail_signal) {
    FirebaseDatabase* db = database();
    FirebaseClient* client = db ? db->get_client() : nullptr;
    // The filter belongs to reads, so a post goes out with an empty one. The URL is "" when no
    // user is signed in.
    const String url = db ? db->url_of(path_, post ? Dictionary() : filter_) : String();
    if (!client || url.empty()) {
        emit(fail_signal);
        return;
    }
    HttpRequest* request = client->new_request(this);
    const HttpRequest::Error err = request->request(url, {"Content-Type: application/json"},
                                                    post ? HttpRequest::METHOD_POST : HttpRequest::METHOD_GET, body);
    // The completion handler is not connected yet at this point, so a request that fails to start
    // is reported once.
    if (err != HttpRequest::OK) {
        request->queue_free();
        emit(fail_signal);
        return;
    }
    // The handler may run after the request is gone, so it holds it weakly.
    const WeakRef<Node> weak(request);
    const String ok = ok_signal, failed = fail_signal;
    const bool read = !post;
    request->connect("request_completed",
                     Callable(
                         [this, weak, ok, failed, read](const Array& a) {
                             if (Node* r = weak.get()) r->queue_free();
                             const int64_t result = a.get(0).to_int(), code = a.get(1).to_int();
                             const Bytes body = a.get(3).as_bytes();
                             // Both must hold: a completed transfer with status 401 still counts
                             // as a failure.
                             if (result != HttpRequest::RESULT_SUCCESS || code < 200 || code > 299) {
                                 emit(failed);
                                 return;
                             }
                             String error;
                             // An empty path is answered with JSON null, which parses without
                             // error and reaches the listener as a nil value.
                             const Variant value = JSON::parse(String(body.begin(), body.end()), &error);
                             if (!error.empty()) {
                                 emit(failed);
                                 return;
                             }
                             if (read)
                                 emit(ok, value);
                             else
                                 emit(ok);
                         },
                         this),
                     CONNECT_ONE_SHOT);
}

void FirebaseReference::bind_members(ClassBinder& b) {
    b.method("push", &FirebaseReference::push);
    b.method("once", &FirebaseReference::once);
    b.signal("push_successful");
    b.signal("push_failed");
    b.signal("once_snapshot");
    b.signal("once_failed");
}
