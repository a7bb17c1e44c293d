// The data editor's serialisation self-check passes over the records' own forms and names the
// first expectation a broken form misses.
#include <gtest/gtest.h>

#include "engine/core/print.h"
#include "game/devtools/data_backend_verification.h"

TEST(DataBackendVerification, PassesOnTheRecordsAndNamesWhatABrokenFormMisses) {
    std::vector<String> errors;
    const int sink = add_print_sink([&](PrintChannel ch, const String& t) {
        if (ch == PrintChannel::ERROR) errors.push_back(t);
    });
    EXPECT_TRUE(DataBackendVerification::run());
    EXPECT_TRUE(errors.empty());

    // Builds a broken to_dict for check_item: the record's real form with one key gone. max_stack
    // lies one level down, in "properties", so that dictionary is duplicated, edited and put back,
    // while the other keys are erased at the top level.
    const auto without = [](const char* key) {
        return [key](const Item& item) {
            Dictionary d = item.to_dict();
            if (String(key) == "max_stack") {
                Dictionary p = d.get("properties").as_dict().duplicate();
                p.erase("max_stack");
                d["properties"] = p;
            } else {
                d.erase(key);
            }
            return d;
        };
    };
    const std::pair<const char*, const char*> cases[] = {
        {"id", "Item ID mismatch"}, {"display_name", "Item Name mismatch"}, {"max_stack", "Item Max Stack mismatch"},
        {"tags", "Item Tags size mismatch"}, {"icon", "Item Icon Path mismatch"}};
    for (const auto& [key, message] : cases) {
        SCOPED_TRACE(key);
        errors.clear();
        EXPECT_FALSE(DataBackendVerification::check_item(without(key)));
        // Exactly one error, so the check has to stop at the first expectation missed. The
        // assertion also guards the errors[0] below against an empty vector.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(message), String::npos) << errors[0];
    }
    errors.clear();
    EXPECT_FALSE(DataBackendVerification::check_recipe([](const CraftingRecipe& r) {
        Dictionary d = r.to_dict();
        // The value is changed and the key kept, so this covers a wrong value where the item cases
        // cover an absent one.
        d["craft_type"] = 0;
        return d;
    }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Recipe Type mismatch"), String::npos);
    remove_print_sink(sink);
}
