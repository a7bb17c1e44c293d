#include "engine/scene/scene_registry.h"

#include <map>

#include "engine/core/print.h"

namespace {

struct Entry {
    SceneRegistry::Factory factory;
    bool spawnable = false;
};

std::map<String, Entry>& scenes() {
    static auto* m = new std::map<String, Entry>();  // filled during static initialisation
    return *m;
}

void set_owner_recursive(Node* root, Node* node) {
    for (Node* c : node->get_children()) {
        if (!c->get_owner()) c->set_owner(root);
        set_owner_recursive(root, c);
    }
}

}  // namespace

void SceneRegistry::register_scene(const String& path, Factory factory, bool spawnable) {
    scenes()[path] = Entry{std::move(factory), spawnable};
}

void SceneRegistry::unregister_scene(const String& path) { scenes().erase(path); }

bool SceneRegistry::exists(const String& path) { return scenes().count(path) != 0; }

bool SceneRegistry::is_spawnable(const String& path) {
    auto it = scenes().find(path);
    return it != scenes().end() && it->second.spawnable;
}

Node* SceneRegistry::instantiate(const String& path) {
    auto it = scenes().find(path);
    if (it == scenes().end() || !it->second.factory) {
        print_error("[SceneRegistry] unknown scene: " + path);
        return nullptr;
    }
    Node* root = it->second.factory();
    if (!root) {
        print_error("[SceneRegistry] scene factory failed: " + path);
        return nullptr;
    }
    root->set_scene_file_path(path);
    set_owner_recursive(root, root);
    return root;
}

std::vector<String> SceneRegistry::get_scene_list() {
    std::vector<String> out;
    for (const auto& [path, e] : scenes()) out.push_back(path);
    return out;
}
