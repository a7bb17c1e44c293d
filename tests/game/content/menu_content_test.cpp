// Checks the world's menu definitions: node names unique within the interface, captions
// translated, bag buttons naming a bag, and the tree holding the wardrobe named "left_panel".
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include "game/interface/loadout/loadout_ui.h"
#include "game/simulation/utils/file_utils.h"

#include "tests/game/content/content_check.h"

using namespace content_check;

namespace {

// Visits a definition and then its submenus, depth first. The three collections are passed by
// reference through the whole recursion and from file to file, so a name used in two files is
// caught as well as one used twice in a tree. Captions are only collected here; the caller looks
// up their translations once, at the end.
void walk(const Dictionary& def, const String& file, std::set<String>& names, std::vector<KeyUse>& captions,
          std::vector<String>& problems) {
    const String name = def.get("node_name", "").to_string();
    if (name.empty()) problems.push_back(file + ": a definition without node_name");
    // insert() reports false for a name already present. An absent name is stored as an empty one,
    // so a second nameless definition gets this message too.
    if (!names.insert(name).second) problems.push_back(file + ": node name " + name + " used twice");
    if (def.has("button_text")) captions.push_back({file + " " + name, def.get("button_text", "").to_string()});
    // Only a definition with this event needs a bag; if bag_name is absent, the lookup is made
    // with an empty name.
    if (def.has("connect_loadout_event") && !LoadoutUI::find_bag_kind(def.get("bag_name", "").to_string()))
        problems.push_back(file + ": " + name + " opens no known bag");
    // A definition without a submenu yields an empty array, which ends the recursion. Entries that
    // are not dictionaries are passed over.
    for (const Variant& entry : def.get("submenu", Array()).as_array())
        if (entry.is_dict()) walk(entry.as_dict(), file, names, captions, problems);
}

TEST(MenuContent, DefinitionsNameUniqueNodesTranslatedCaptionsAndKnownBags) {
    const std::filesystem::path dir = std::filesystem::path(LIFESIM_CONTENT_DIR) / "menus";
    // names takes the node names of all levels, while trees takes only the name at the top of each
    // file.
    std::set<String> names, trees;
    std::vector<KeyUse> captions;
    std::vector<String> problems;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        const Variant doc = FileUtils::read_json(file.path().string());
        ASSERT_TRUE(doc.is_dict()) << file.path();
        trees.insert(doc.as_dict().get("node_name", "").to_string());
        walk(doc.as_dict(), file.path().filename().string(), names, captions, problems);
    }
    EXPECT_TRUE(trees.count("left_panel"));
    // With no captions collected, the translation check would pass without having looked at
    // anything.
    EXPECT_FALSE(captions.empty());
    const std::vector<String> missing =
        untranslated(read_translation_tables(String(LIFESIM_CONTENT_DIR) + "/translations"), captions);
    problems.insert(problems.end(), missing.begin(), missing.end());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

}  // namespace
