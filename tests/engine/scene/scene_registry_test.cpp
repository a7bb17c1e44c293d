// Baked scenes: a record naming a registered template is a scene of its own path, its root the
// template's with the record's properties; a record naming an unknown template is no scene.
#include "engine/scene/scene_registry.h"

#include <gtest/gtest.h>
#include <memory>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"

namespace {

// Root type of the template that the baked record names. Binding both strings as properties lets
// the record's values be set on them by name.
class BakedTemplateRoot : public Node {
    OBJ_CLASS(BakedTemplateRoot, Node)
public:
    String npc_res, npc_skin_name;
    static void bind_members(ClassBinder& b) {
        b.property("npc_res", &BakedTemplateRoot::npc_res).property("npc_skin_name", &BakedTemplateRoot::npc_skin_name);
    }
};
REGISTER_CLASS(BakedTemplateRoot);

class BakedSceneTest : public ::testing::Test {
protected:
    // The content root, resource cache, scene registry and print sinks outlive a single test, so
    // TearDown undoes each change made here. The cache is cleared on both sides of the switch, so
    // that nothing loaded under one root is served under the other.
    void SetUp() override {
        saved_root_ = Paths::content_root();
        Paths::set_content_root(LIFESIM_FIXTURES_DIR "/scene");
        ResourceLoader::clear_cache();
        SceneRegistry::register_scene(
            "test/baked_template", [] { return static_cast<Node*>(new BakedTemplateRoot()); }, true);
        sink_ = add_print_sink([this](PrintChannel c, const String& text) {
            if (c != PrintChannel::LINE) lines_.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        remove_print_sink(sink_);
        SceneRegistry::unregister_scene("test/baked_template");
        ResourceLoader::clear_cache();
        Paths::set_content_root(saved_root_);
    }
    // Matches a part of a line, so the tests depend on the name being mentioned and not on the
    // wording around it.
    bool logged(const String& part) const {
        for (const String& l : lines_)
            if (l.find(part) != String::npos) return true;
        return false;
    }

    String saved_root_;
    int sink_ = 0;
    std::vector<String> lines_;
};

TEST_F(BakedSceneTest, ABakedRecordInstancesItsTemplateWithItsProperties) {
    EXPECT_TRUE(SceneRegistry::exists("baked/body"));
    EXPECT_TRUE(SceneRegistry::is_spawnable("baked/body")) << "as its template";
    // The caller owns the instance. It never joins a tree here, so the unique_ptr has to free it.
    std::unique_ptr<Node> node(SceneRegistry::instantiate("baked/body"));
    auto* root = object_cast<BakedTemplateRoot>(node.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->npc_res, "resource/npc_data/npcd1");
    EXPECT_EQ(root->npc_skin_name, "NPC/Adrian");
    EXPECT_EQ(root->get_scene_file_path(), "baked/body") << "the body knows its own path";
    EXPECT_TRUE(logged("no_such")) << "a property the root lacks is named";
}

TEST_F(BakedSceneTest, AnUnknownTemplateIsAnErrorLineAndNoNode) {
    EXPECT_FALSE(SceneRegistry::exists("baked/orphan"));
    EXPECT_FALSE(SceneRegistry::is_spawnable("baked/orphan"));
    EXPECT_EQ(SceneRegistry::instantiate("baked/orphan"), nullptr);
    // The line names the template that could not be found, which is what someone mending the
    // record needs.
    EXPECT_TRUE(logged("test/no_template"));
    EXPECT_FALSE(SceneRegistry::exists("baked/missing"));
}

}  // namespace
