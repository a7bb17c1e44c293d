// The sign-in part of our Firebase client: anonymous sign-up, which gives an ID token for the
// database. Reports "signin_succeeded" or "signin_failed" (code, message). The token is never
// logged.
#pragma once

#include "engine/scene/node.h"

class FirebaseClient;

class FirebaseAuth : public Node {
    OBJ_CLASS(FirebaseAuth, Node)

public:
    static constexpr const char* SIGN_UP_PATH = "/v1/accounts:signUp";

    // Lives under its client.
    FirebaseAuth(const String& api_key, const String& auth_url);

    // Starts an anonymous sign-up; a request that cannot be sent fails at once.
    void sign_in_anonymously();
    // Whether a user is signed in, and its token and id ("" before).
    bool has_user() const { return !id_token_.empty(); }
    const String& get_id_token() const { return id_token_; }
    const String& get_user_id() const { return local_id_; }

    static void bind_members(ClassBinder& b);

private:
    void on_completed(Node* request, int64_t result, int64_t code, const Bytes& body);
    void fail(int64_t code, const String& message);

    String api_key_;
    String auth_url_;
    String id_token_;
    String local_id_;
};
