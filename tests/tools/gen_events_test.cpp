/*
 * Generates event records from a fixture table, then loads one back through the game's own
 * ResourceLoader and EventData, so the test covers what the game reads and not just the JSON text.
 * The output folder has to end in resource/event, because the content root is later set to the
 * folder above it and the records are addressed by paths relative to that root.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/event_data.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String OUT = String(LIFESIM_BINARY_DIR) + "/test-gen-events/resource/event";

TEST(GenEvents, TableRowsBecomeRecordsTheGameLoads) {
    // Removed beforehand so that the load below can succeed only with a record written by this
    // run.
    FileAccess::remove(OUT + "/event7.json");
    String table = String(LIFESIM_FIXTURES_DIR) + "/gamelogic/event_table.csv";
    int rc = run_contenttool("gen-events " + table + " " + OUT);
    ASSERT_NE(rc, -1) << "contenttool not built";
    EXPECT_NE(rc, 0) << "the row with an unusable id is reported";
    EXPECT_TRUE(FileAccess::exists(OUT + "/event8.json"));
    // An id that climbs out of the output folder would put its record here.
    EXPECT_FALSE(FileAccess::exists(OUT + "/../x.json"));

    // Must come before the load, which resolves resource/event/event7 against this root.
    Paths::set_content_root(String(LIFESIM_BINARY_DIR) + "/test-gen-events");
    Ref<EventData> e = ResourceLoader::load_as<EventData>("resource/event/event7");
    ASSERT_TRUE(e.is_valid());
    EXPECT_EQ(e->eid, "7");
    EXPECT_EQ(e->event_name, "study");
    EXPECT_EQ(e->event_time, "2");
    EXPECT_EQ(e->prerequisite, "health >= 10");
    EXPECT_EQ(e->end_state, "walk");
    EXPECT_EQ(e->chance, (Dictionary{{"default", 5.0}, {"hunger < 30", 40.0}}));
    EXPECT_EQ(e->reward.get("course_progress"), Variant(2));
    EXPECT_TRUE(e->reward.get("group1").as_dict().has("WP1"));
    EXPECT_TRUE(e->tags.has("repeatable"));
    EXPECT_EQ(e->end_state_context, (Dictionary{{"end_state", "study"}}));
    EXPECT_EQ(e->child_events, (Array{"resource/event/event8", "resource/event/event9"}));
    EXPECT_EQ(e->dialog_list, (Array{"resource/dialog_data/dialog3"}));
    EXPECT_EQ(e->event_sound, "resource/event/sound/ding.ogg");
}

TEST(GenEvents, MissingTableOrIdColumnFails) {
    EXPECT_EQ(run_contenttool("gen-events /nonexistent/table.csv " + OUT) == 0, false);
    String table = String(LIFESIM_BINARY_DIR) + "/test-gen-events/no_id.csv";
    FileAccess::make_dirs(String(LIFESIM_BINARY_DIR) + "/test-gen-events");
    // The table has a valid row but no id column, so there is nothing to name a record after.
    FileAccess::write_text(table, "event_name,event_time\nx,1\n");
    EXPECT_NE(run_contenttool("gen-events " + table + " " + OUT), 0);
    EXPECT_NE(run_contenttool("no-such-subcommand"), 0);
}

}  // namespace
