/*
 * Assembles the Firebase client from its settings and provides what its parts share: request
 * creation and URL encoding. The constructor adds a sign-in node and a database node as children,
 * each only when its setting is present, and the getters find them again by name.
 */
#include "game/interface/board/firebase_client.h"

#include "engine/core/config_file.h"
#include "engine/net/http_request.h"
#include "game/interface/board/board_text.h"
#include "game/interface/board/firebase_auth.h"
#include "game/interface/board/firebase_database.h"

REGISTER_CLASS(FirebaseClient);

FirebaseClient* FirebaseClient::from_config(const ConfigFile& config) {
    // A missing section gives null, but a section with empty values still gives a client, just
    // without the matching parts.
    if (!config.has_section(CONFIG_SECTION)) return nullptr;
    return new FirebaseClient(config.get_value(CONFIG_SECTION, "apiKey", "").to_string(),
                              config.get_value(CONFIG_SECTION, "databaseURL", "").to_string(),
                              config.get_value(CONFIG_SECTION, "authURL", DEFAULT_AUTH_URL).to_string());
}

FirebaseClient::FirebaseClient(const String& api_key, const String& database_url, const String& auth_url) {
    set_name("FirebaseClient");
    set_process_mode(PROCESS_MODE_ALWAYS);
    make_request = [] { return new HttpRequest(); };
    if (!api_key.empty()) add_child(new FirebaseAuth(api_key, auth_url));
    if (!database_url.empty()) add_child(new FirebaseDatabase(database_url));
}

FirebaseAuth* FirebaseClient::get_auth() const { return get_node_as<FirebaseAuth>("Auth"); }
FirebaseDatabase* FirebaseClient::get_database() const { return get_node_as<FirebaseDatabase>("Database"); }

HttpRequest* FirebaseClient::new_request(Node* parent) const {
    // The factory is read at each call, so replacing make_request after construction affects all
    // later requests of the parts.
    HttpRequest* request = make_request ? make_request() : new HttpRequest();
    request->body_size_limit = board_text::MAX_BODY_BYTES;
    parent->add_child(request);
    return request;
}

String FirebaseClient::percent_encode(const String& s) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    String out;
    // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15 for non-ASCII text. A space
    // (0x20) becomes %20, and é, two bytes in UTF-8, becomes %C3%A9.
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(DIGITS[c >> 4]);
            out.push_back(DIGITS[c & 0x0f]);
        }
    }
    return out;
}

String FirebaseClient::query(const Dictionary& params) {
    String out;
    // {"orderBy":"\"$key\"","limitToLast":100} gives orderBy=%22%24key%22&limitToLast=100. Keys
    // are encoded as well as values, and an empty dictionary gives an empty string.
    for (const auto& [key, value] : params) {
        if (!out.empty()) out += "&";
        out += percent_encode(key.to_string()) + "=" + percent_encode(value.to_string());
    }
    return out;
}
