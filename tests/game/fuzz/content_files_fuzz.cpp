// Content and user files read by the game: the glyph table, dialogue timelines, and (picked by
// the first byte) a menu document, the skin library, a ledger index, the weather table, the slot
// list and the timed-event index. Each reads any bytes without a fault; what it keeps is well formed.
#include <filesystem>
#include <set>
#include <stdlib.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/render/glyph_table.h"
#include "engine/runtime/dialogue_timeline.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/characters/change_skin_panel.h"
#include "game/characters/ledger_index.h"
#include "game/interface/main_ui/menu_layout_builder.h"
#include "game/simulation/services/time_event_system.h"
#include "game/simulation/weather/weather_scene.h"
#include "game/simulation/weather/weather_system.h"

#include "fuzz_entries.h"
#include "tests/game/simulation/menu/menu_test_world.h"

using fuzz::require;

namespace {

String text_of(const uint8_t* data, size_t size) { return String(reinterpret_cast<const char*>(data), size); }

// A content root of its own for one input, the shipped one restored after.
struct ScratchContent {
    // Initialised before the constructor body runs, so it holds the root that was set before this
    // object changed it.
    String saved = Paths::content_root();
    String dir;
    ScratchContent() {
        // A writable array, because mkdtemp replaces the X characters in place and returns the
        // same buffer.
        char pattern[] = "/tmp/lifesim-fuzz-content-XXXXXX";
        dir = mkdtemp(pattern);
        Paths::set_content_root(dir);
    }
    ~ScratchContent() {
        Paths::set_content_root(saved);
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write(const String& rel, const String& text) const {
        // rel has to be relative: joining an absolute path would replace dir and write outside the
        // scratch folder.
        const std::filesystem::path file = std::filesystem::path(dir) / rel;
        std::filesystem::create_directories(file.parent_path());
        FileAccess::write_text(file.string(), text);
    }
};

void check_events(const std::vector<DialogueEvent>& events) {
    for (const DialogueEvent& e : events) {
        // Only a choice may hold nested events, and the same rules apply to those through the
        // recursion below.
        require(e.kind == DialogueEvent::CHOICE || e.children.empty());
        if (e.kind == DialogueEvent::CALL) require(!e.target.empty() && !e.method.empty());
        if (e.kind == DialogueEvent::TEXT) require(!e.character.empty());
        check_events(e.children);
    }
}

void menu_document(const String& text) {
    const Variant top = JSON::parse(text);
    if (!top.is_dict()) return;
    SceneTree tree;
    auto* root = new Control();
    root->set_name("Root");
    const Variant name = top.as_dict().get("node_name", "");
    // The holder gives the builder a node of the document's own name. A name with a slash gets
    // none, since slashes separate the parts of a node path; the builder then runs without that
    // node.
    if (name.is_string() && !name.as_string().empty() && name.as_string().find('/') == String::npos) {
        auto* holder = new Control();
        holder->set_name(name.as_string());
        root->add_child(holder);
    }
    auto* level2 = new Control();
    auto* level3 = new Control();
    root->add_child(level2);
    root->add_child(level3);
    tree.change_scene_to_node(root);
    MenuLayoutBuilder::build(root, top.as_dict(), {level2, level3});
    tree.step(1.0 / 60.0);
}

void skin_library(const String& text) {
    ScratchContent content;
    content.write("resource/change_skin/skin_lib.json", text);
    auto* panel = new ChangeSkinPanel();
    // The empty part name is asked for as well as the four named ones, and to_string walks through
    // whatever each skin entry holds.
    for (const char* part : {"torso", "hair", "face", "legs", ""})
        for (const Variant& skin : panel->part_skins(part)) (void)skin.to_string();
    // The panel was not added to a tree, so it is deleted by hand, while the scratch content is
    // still in place.
    delete panel;
}

void ledger_index(const String& text) {
    ScratchContent content;
    content.write("resource/fuzz/index.json", text);
    read_ledger_index("resource/fuzz/index");
    // Whatever types the file holds, the values that come through must be ints. The first reader's
    // result is dropped: it just has to return.
    for (const auto& [key, value] : read_whole_number_index("resource/fuzz/index"))
        require(value.get_type() == Variant::INT);
}

void weather_table(const String& text) {
    ScratchContent content;
    content.write(WEATHER_TABLE, text);
    // Declared after content, so the tree and its weather nodes are destroyed first, while the
    // scratch root is still set.
    SceneTree tree;
    auto* root = new Node();
    tree.change_scene_to_node(root);
    root->add_child(build_weather_system(Rect2(0, 0, 640, 360)));
    for (int i = 0; i < 3; ++i) tree.step(1.0 / 60.0);
}

void time_event_index(const String& text) {
    ScratchContent content;
    content.write("resource/fuzz/time_event_progress.json", text);
    auto* events = new TimeEventSystem();
    events->cp_res = "resource/fuzz/time_event_progress.json";
    events->event_time_scale = 1.0;
    // The same far-off time is given three times, so the second and third calls meet the state
    // left by the first.
    for (int i = 0; i < 3; ++i) events->on_game_time_changed(1e9);
    delete events;
}

void slot_list(const String& text) {
    ShippedContent content;
    MenuTestWorld w;
    // Written after the world is built and before the slots are read or the menu opens, so both
    // work from the fuzzed file.
    FileAccess::write_text(Paths::user_path(SavingManager::METADATA_FILE), text);
    // The slot count must not depend on the file: broken or surplus entries still give MAX_SLOTS
    // slots.
    require(w.saving()->get_all_slots().size() == size_t(SavingManager::MAX_SLOTS));
    w.open_menu();
    w.step(2);
}

}  // namespace

void glyph_table_fuzz_one(const uint8_t* data, size_t size) {
    std::set<String> paths;
    for (const GlyphEntry& e : GlyphTable::parse(text_of(data, size), "fuzz")) {
        require(!e.path.empty() && !e.emoji.empty());
        require(e.size >= 8 && e.size <= 1024);
        // insert reports false for a path already seen, so a duplicate that parse let through
        // fails here.
        require(paths.insert(e.path).second);  // the first row of a path wins
    }
}

void dialogue_timeline_fuzz_one(const uint8_t* data, size_t size) {
    Ref<DialogueTimeline> timeline = DialogueTimeline::from_text(text_of(data, size));
    // Even empty or malformed text must give a timeline object, since the next line reads its
    // events.
    require(timeline.is_valid());
    check_events(timeline->events);
}

void content_file_fuzz_one(const uint8_t* data, size_t size) {
    if (size < 1) return;
    const String text = text_of(data + 1, size - 1);
    // The remainder picks the reader: a first byte of 8 gives 2, the ledger index, and a remainder
    // of 5 falls to the default.
    switch (data[0] % 6) {
        case 0: menu_document(text); break;
        case 1: skin_library(text); break;
        case 2: ledger_index(text); break;
        case 3: weather_table(text); break;
        case 4: slot_list(text); break;
        default: time_event_index(text); break;
    }
}
