/*
 * Keeps the scene factories by path and builds node trees from them. A path is first looked up as
 * a factory; failing that, it may name a baked record, whose template must itself have a factory.
 * instantiate runs the factory, applies baked properties to the root, then sets the scene path and
 * the owners.
 */
#include "engine/scene/scene_registry.h"

#include <map>

#include "engine/core/print.h"
#include "engine/scene/baked_scene.h"

namespace {

struct Entry {
    SceneRegistry::Factory factory;
    bool spawnable = false;
};

// The map is never deleted, so it also stays usable while other statics are destroyed at exit.
std::map<String, Entry>& scenes() {
    static auto* m = new std::map<String, Entry>();  // filled during static initialisation
    return *m;
}

// An existing owner is kept, but the walk still goes on below that node. When a factory nests
// another instantiated scene, the inner root has no owner yet and gets the outer root, while the
// inner nodes keep the inner root.
void set_owner_recursive(Node* root, Node* node) {
    for (Node* c : node->get_children()) {
        if (!c->get_owner()) c->set_owner(root);
        set_owner_recursive(root, c);
    }
}

// The registered entry of a path, or null.
const Entry* registered(const String& path) {
    auto it = scenes().find(path);
    return it == scenes().end() ? nullptr : &it->second;
}

// The baked scene record at a path that has no factory, or null (silently).
Ref<BakedScene> baked(const String& path) {
    // Checking first keeps load from printing an error for a path that is simply unknown.
    if (path.empty() || !ResourceLoader::exists(path)) return Ref<BakedScene>();
    return ResourceLoader::load(path).cast<BakedScene>();
}

Node* build(const String& path, const SceneRegistry::Factory& factory) {
    Node* root = factory ? factory() : nullptr;
    if (!root) print_error("[SceneRegistry] scene factory failed: " + path);
    return root;
}

}  // namespace

void SceneRegistry::register_scene(const String& path, Factory factory, bool spawnable) {
    scenes()[path] = Entry{std::move(factory), spawnable};
}

void SceneRegistry::unregister_scene(const String& path) { scenes().erase(path); }

bool SceneRegistry::exists(const String& path) {
    if (registered(path)) return true;
    Ref<BakedScene> b = baked(path);
    return b.is_valid() && registered(b->template_scene);
}

bool SceneRegistry::is_spawnable(const String& path) {
    if (const Entry* e = registered(path)) return e->spawnable;
    Ref<BakedScene> b = baked(path);
    const Entry* t = b.is_valid() ? registered(b->template_scene) : nullptr;
    return t && t->spawnable;
}

Node* SceneRegistry::instantiate(const String& path) {
    Node* root = nullptr;
    if (const Entry* e = registered(path)) {
        root = build(path, e->factory);
    } else if (Ref<BakedScene> b = baked(path); b.is_valid()) {
        const Entry* t = registered(b->template_scene);
        if (!t) {
            print_error("[SceneRegistry] baked scene " + path + ": unknown template " + b->template_scene);
            return nullptr;
        }
        root = build(b->template_scene, t->factory);
        if (root)
            for (const Object::SkippedKey& k : root->apply_settable(b->properties))
                print_warning("[SceneRegistry] baked scene " + path + ": property '" + k.name + "' not set on " +
                              root->get_class());
    } else {
        print_error("[SceneRegistry] unknown scene: " + path);
    }
    if (!root) return nullptr;
    // A baked scene gets its own path here, not its template's. Owners come last, once the factory
    // has built the whole subtree; the root itself gets none.
    root->set_scene_file_path(path);
    set_owner_recursive(root, root);
    return root;
}

std::vector<String> SceneRegistry::get_scene_list() {
    std::vector<String> out;
    // The map's key order makes the list sorted; baked scenes are not in it.
    for (const auto& [path, e] : scenes()) out.push_back(path);
    return out;
}
