// A reference to one path of the realtime database: push adds a record under it ("push_successful"
// or "push_failed"), once reads it ("once_snapshot" with the value, or "once_failed").
#pragma once

#include "engine/core/dictionary.h"
#include "engine/scene/node.h"

class FirebaseDatabase;

class FirebaseReference : public Node {
    OBJ_CLASS(FirebaseReference, Node)

public:
    // Lives under its database.
    FirebaseReference(const String& path, const Dictionary& filter);

    const String& get_path() const { return path_; }
    // Adds record under the path with a new key.
    void push(const Dictionary& record);
    // Reads the path once with the filter.
    void once();

    static void bind_members(ClassBinder& b);

private:
    FirebaseDatabase* database() const;
    void send(bool post, const String& body, const char* ok_signal, const char* fail_signal);

    String path_;
    Dictionary filter_;
};
