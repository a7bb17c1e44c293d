/*
 * Hands out references to database paths and builds their authenticated REST addresses. The token
 * comes from the sibling sign-in node, reached through the parent client, and is read anew for
 * every address.
 */
#include "game/interface/board/firebase_database.h"

#include "game/interface/board/firebase_auth.h"
#include "game/interface/board/firebase_client.h"
#include "game/interface/board/firebase_reference.h"

REGISTER_CLASS(FirebaseDatabase);

FirebaseDatabase::FirebaseDatabase(const String& database_url) : database_url_(database_url) {
    set_name("Database");
    while (!database_url_.empty() && database_url_.back() == '/') database_url_.pop_back();
}

FirebaseClient* FirebaseDatabase::get_client() const { return dynamic_cast<FirebaseClient*>(get_parent()); }

FirebaseReference* FirebaseDatabase::get_reference(const String& path, const Dictionary& filter) {
    // The new reference becomes a child of this node; each call makes another, even for the same
    // path.
    auto* ref = new FirebaseReference(path, filter);
    add_child(ref);
    return ref;
}

String FirebaseDatabase::url_of(const String& path, const Dictionary& filter) const {
    FirebaseClient* client = get_client();
    FirebaseAuth* auth = client ? client->get_auth() : nullptr;
    // An empty string tells the caller that there is no signed-in user to send the request for.
    if (!auth || !auth->has_user()) return String();
    String url = database_url_ + "/" + path + ".json?auth=" + FirebaseClient::percent_encode(auth->get_id_token());
    const String q = FirebaseClient::query(filter);
    if (!q.empty()) url += "&" + q;
    return url;
}
