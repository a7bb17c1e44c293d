// The guide-book diagnostic scene: its lines with the shipped book, without one, and with a book
// whose tabs lack labels. Every step runs whatever the one before found.
#include "game/devtools/guide_visiting_smoke.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"

namespace {

// run() deletes this directory with everything in it, before and after the scene, so nothing else
// may be kept under it.
const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-content-guide-smoke";

// The callback holds this object's address, so an Output must stay where it was built. The sink is
// registered after lines exists and removed in the destructor, before lines goes away.
struct Output {
    std::vector<String> lines;  // "E " before an error line
    int sink = add_print_sink([this](PrintChannel ch, const String& text) {
        if (ch == PrintChannel::LINE) lines.push_back(text);
        if (ch == PrintChannel::ERROR && text.find("[GuideSmoke]") != String::npos) lines.push_back("E " + text);
    });
    ~Output() { remove_print_sink(sink); }
};

// The scene's lines over a content root; the book file is left out when book is "".
std::vector<String> run(const String& root, const String& book = "") {
    // The content root is shared by the whole process and has to be put back for later tests.
    const String saved = Paths::content_root();
    if (root == ROOT) {
        std::filesystem::remove_all(ROOT);
        std::filesystem::create_directories(ROOT + "/resource/guide");
        if (!book.empty()) FileAccess::write_text(ROOT + "/resource/guide/guide_book_default.json", book);
    }
    Paths::set_content_root(root);
    // Without this, a book cached from an earlier root could be returned in place of the current
    // case's book or its absence.
    ResourceLoader::clear_cache();
    Output out;
    {
        // The inner block destroys the tree while the case's root is still set and the sink still
        // listens.
        SceneTree tree;
        tree.change_scene_to_node(SceneRegistry::instantiate(GuideVisitingSmoke::SCENE_PATH));
        tree.step(1.0 / 60.0);
        tree.step(1.0 / 60.0);
    }
    Paths::set_content_root(saved);
    ResourceLoader::clear_cache();
    std::filesystem::remove_all(ROOT);
    std::vector<String> smoke;
    // The header and footer carry no [GuideSmoke] tag, so they are recognised by "Smoke Test"
    // instead.
    for (const String& l : out.lines)
        if (l.find("GuideSmoke") != String::npos || l.find("Smoke Test") != String::npos) smoke.push_back(l);
    return smoke;
}

}  // namespace

TEST(GuideVisitingSmoke, PrintsItsLinesForEachBook) {
    const String header = "========== Guide Visiting Smoke Test ==========";
    const String footer = "========== Guide Visiting Smoke Test Finished ==========";
    const String viewer = "[GuideSmoke] guide scene instantiate success.";
    const String layout = "[GuideSmoke] layout spreads: 1";
    struct Case {
        const char* name;
        std::vector<String> lines;
        String root;
        String book;
    };
    // The comparison is of whole lists, so a missing, extra or reordered line fails. A failed book
    // costs only its own line: the viewer and layout lines are still expected. For the shipped
    // root the book field is ignored, since run() writes files only under ROOT.
    const Case cases[] = {
        {"shipped book", {header, "[GuideSmoke] guide book tabs: 5", viewer, layout, footer}, LIFESIM_CONTENT_DIR, ""},
        {"no book", {header, "E [GuideSmoke] guide_book_default load failed.", viewer, layout, footer}, ROOT, ""},
        {"tabs without labels",
         {header, "E [GuideSmoke] guide_book_default has no valid tabs.", viewer, layout, footer},
         ROOT,
         R"({"record_type": "GuideBookData", "tabs": [{"record_type": "GuideTabData", "tab_id": "a"}]})"},
        {"another record",
         {header, "E [GuideSmoke] guide_book_default load failed.", viewer, layout, footer},
         ROOT,
         R"({"record_type": "GuideTabData", "tab_label_key": "A"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.root, c.book), c.lines);
    }
}
