#include "game/devtools/guide_visiting_smoke.h"

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "game/onboarding/guide_book_data.h"
#include "game/onboarding/guide_layout_engine.h"
#include "game/onboarding/guide_visiting.h"

REGISTER_CLASS(GuideVisitingSmoke);

namespace {

void check_book() {
    Ref<GuideBookData> book = ResourceLoader::load(GuideBookData::DEFAULT_BOOK).cast<GuideBookData>();
    if (book.is_null()) {
        print_error("[GuideSmoke] guide_book_default load failed.");
        return;
    }
    const size_t tabs = book->get_valid_tabs().size();
    if (tabs == 0)
        print_error("[GuideSmoke] guide_book_default has no valid tabs.");
    else
        print_line(format("[GuideSmoke] guide book tabs: %d", int64_t(tabs)));
}

void check_viewer_scene() {
    if (!SceneRegistry::exists(GuideVisiting::SCENE)) {
        print_error("[GuideSmoke] guide_visiting load failed.");
        return;
    }
    Node* viewer = SceneRegistry::instantiate(GuideVisiting::SCENE);
    if (!viewer) {
        print_error("[GuideSmoke] guide_visiting instantiate failed.");
        return;
    }
    viewer->queue_free();
    print_line("[GuideSmoke] guide scene instantiate success.");
}

Ref<GuideBlockData> block(GuideBlockData::BlockType type, const String& key = String()) {
    Ref<GuideBlockData> b = Ref<GuideBlockData>::make();
    b->block_type = type;
    b->text_key = key;
    return b;
}

void check_layout() {
    GuideLayoutEngine engine;
    Ref<GuideTabData> tab = Ref<GuideTabData>::make();
    const Ref<GuideBlockData> paragraph = block(GuideBlockData::PARAGRAPH, "GUIDE_STATUS_SLEEP_DESC");
    tab->blocks =
        Array{Variant(block(GuideBlockData::TITLE_TEXT, "GUIDE_STATUS_TITLE_SLEEP").ptr()), Variant(paragraph.ptr()),
              Variant(block(GuideBlockData::PAGE_BREAK).ptr()), Variant(paragraph.ptr())};
    const Array spreads = engine.build_spreads(tab->blocks, {32.0, 64.0, 0.0, 64.0}, 120.0, 4.0);
    if (spreads.empty())
        print_error("[GuideSmoke] layout engine returned empty spreads.");
    else
        print_line(format("[GuideSmoke] layout spreads: %d", int64_t(spreads.size())));
}

}  // namespace

GuideVisitingSmoke::GuideVisitingSmoke() { set_name("TestGuideVisitingSmoke"); }

void GuideVisitingSmoke::_ready() { run_checks(); }

void GuideVisitingSmoke::run_checks() {
    print_line("========== Guide Visiting Smoke Test ==========");
    check_book();
    check_viewer_scene();
    check_layout();
    print_line("========== Guide Visiting Smoke Test Finished ==========");
}

REGISTER_SCENE(GuideVisitingSmoke::SCENE_PATH, false, [] { return static_cast<Node*>(new GuideVisitingSmoke()); });
