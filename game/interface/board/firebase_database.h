// The database part of our Firebase client: references to a path of the realtime database,
// reached in its REST form with the ID token of the client's sign-in part.
#pragma once

#include "engine/core/dictionary.h"
#include "engine/scene/node.h"

class FirebaseClient;
class FirebaseReference;
class HttpRequest;

class FirebaseDatabase : public Node {
    OBJ_CLASS(FirebaseDatabase, Node)

public:
    // Lives under its client.
    explicit FirebaseDatabase(const String& database_url);

    // A new reference to path, freed with the database unless freed before. Its reads pass
    // filter as query parameters, such as {"orderBy": "\"$key\"", "limitToLast": 100}.
    FirebaseReference* get_reference(const String& path, const Dictionary& filter = Dictionary());

    // "<database>/<path>.json?auth=<token>&<filter>"; "" when no user is signed in.
    String url_of(const String& path, const Dictionary& filter) const;
    FirebaseClient* get_client() const;

    static void bind_members(ClassBinder&) {}

private:
    String database_url_;
};
