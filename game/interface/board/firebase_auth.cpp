/*
 * Performs the anonymous sign-up and holds the resulting ID token and user id. Each attempt makes
 * a fresh request through the parent FirebaseClient, and on_completed either stores the
 * credentials and emits success or reports through fail. Stored credentials change only on
 * success, so a failed later attempt leaves earlier ones in place.
 */
#include "game/interface/board/firebase_auth.h"

#include "engine/core/json.h"
#include "engine/core/weak_ref.h"
#include "engine/net/http_request.h"
#include "game/interface/board/firebase_client.h"

REGISTER_CLASS(FirebaseAuth);

FirebaseAuth::FirebaseAuth(const String& api_key, const String& auth_url) : api_key_(api_key), auth_url_(auth_url) {
    // FirebaseClient::get_auth looks the node up by this name, so the two must match.
    set_name("Auth");
}

void FirebaseAuth::sign_in_anonymously() {
    // The client is found through the tree, so the node must be a child of a FirebaseClient before
    // signing in.
    auto* client = dynamic_cast<FirebaseClient*>(get_parent());
    if (!client) {
        fail(-1, "no client");
        return;
    }
    HttpRequest* request = client->new_request(this);
    const String url = auth_url_ + SIGN_UP_PATH + "?key=" + FirebaseClient::percent_encode(api_key_);
    const HttpRequest::Error err =
        request->request(url, {"Content-Type: application/json"}, HttpRequest::METHOD_POST, R"({"returnSecureToken":true})");
    if (err != HttpRequest::OK) {
        request->queue_free();
        fail(int64_t(err), "request not sent");
        return;
    }
    // A weak reference lets the handler cope with a request node that is gone by then;
    // on_completed skips the release when it gets null.
    const WeakRef<Node> weak(request);
    request->connect("request_completed",
                     Callable(
                         [this, weak](const Array& a) {
                             on_completed(weak.get(), a.get(0).to_int(), a.get(1).to_int(), a.get(3).as_bytes());
                         },
                         this),
                     CONNECT_ONE_SHOT);
}

void FirebaseAuth::fail(int64_t code, const String& message) { emit("signin_failed", code, message); }

void FirebaseAuth::on_completed(Node* request, int64_t result, int64_t code, const Bytes& body) {
    if (request) request->queue_free();
    if (result != HttpRequest::RESULT_SUCCESS) {
        // Transport failures are negated, which keeps them apart from the positive HTTP statuses
        // passed on below.
        fail(-result, HttpRequest::result_name(HttpRequest::Result(result)));
        return;
    }
    String error;
    const Variant parsed = JSON::parse(String(body.begin(), body.end()), &error);
    // Unparsable or non-object bodies become an empty dictionary, so the code below needs no
    // separate case: an error status falls back to its defaults and a good status ends at the
    // missing token.
    const Dictionary answer = error.empty() && parsed.get_type() == Variant::DICTIONARY ? parsed.as_dict() : Dictionary();
    if (code < 200 || code > 299) {
        // The service's own error: {"error": {"code": 400, "message": "..."}}.
        const Dictionary e = answer.get("error", Dictionary()).as_dict();
        // The HTTP status stands in when the service gives no code of its own.
        fail(e.get("code", code).to_int(), e.get("message", "HTTP error").to_string());
        return;
    }
    const Variant token = answer.get("idToken", Variant());
    if (!token.is_string() || token.as_string().empty()) {
        fail(code, "no ID token in the answer");
        return;
    }
    // Both values are set before the signal, so listeners can use the token at once.
    id_token_ = token.as_string();
    local_id_ = answer.get("localId", "").to_string();
    emit("signin_succeeded");
}

void FirebaseAuth::bind_members(ClassBinder& b) {
    b.method("sign_in_anonymously", &FirebaseAuth::sign_in_anonymously);
    b.signal("signin_succeeded");
    b.signal("signin_failed");
}
