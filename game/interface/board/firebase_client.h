// Our client of the Firebase services the message board uses: anonymous sign-up with the
// identity service (its "accounts:signUp" call with an API key) and the realtime database in its
// REST form ("<path>.json", read and push with the signed-in ID token). Made from ".env" in the
// content root, section "firebase": "apiKey" and "databaseURL" (and "authURL", the identity
// service's address, for tests). A part whose setting is missing is not made.
#pragma once

#include <functional>

#include "engine/core/dictionary.h"
#include "engine/scene/node.h"

class ConfigFile;
class FirebaseAuth;
class FirebaseDatabase;
class HttpRequest;

class FirebaseClient : public Node {
    OBJ_CLASS(FirebaseClient, Node)

public:
    static constexpr const char* CONFIG_SECTION = "firebase";
    static constexpr const char* DEFAULT_AUTH_URL = "https://identitytoolkit.googleapis.com";

    // The client of config's "firebase" section, or null when the section is missing.
    static FirebaseClient* from_config(const ConfigFile& config);
    FirebaseClient(const String& api_key, const String& database_url, const String& auth_url);

    // Makes the request objects of every part; tests stand in a fake transport.
    std::function<HttpRequest*()> make_request;

    // The sign-in part, null without an API key; the database part, null without its address.
    FirebaseAuth* get_auth() const;
    FirebaseDatabase* get_database() const;
    // A request object under parent, with the body limit of the board.
    HttpRequest* new_request(Node* parent) const;

    // "a=b&c=d" with each value percent-encoded.
    static String query(const Dictionary& params);
    static String percent_encode(const String& s);

    static void bind_members(ClassBinder&) {}
};
