// The catalogue runner res://tools/generate_catalogs: started with `lifesim --headless --scene`,
// it rebuilds the item and buff catalogues once and quits, with exit status 0 when both were
// written and 1 otherwise.
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/items/catalog_generator.h"

class CatalogRunner : public Node {
    OBJ_CLASS(CatalogRunner, Node)

public:
    void _ready() override {
        const bool ok = CatalogGenerator::generate_all();
        if (SceneTree* tree = get_tree()) tree->quit(ok ? 0 : 1);
    }
    static void bind_members(ClassBinder&) {}
};

REGISTER_CLASS(CatalogRunner);

REGISTER_SCENE("res://tools/generate_catalogs", false, [] {
    auto* runner = new CatalogRunner();
    runner->set_name("GenerateCatalogs");
    return runner;
});
