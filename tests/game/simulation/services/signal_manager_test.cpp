/*
 * Checks that the sender methods of SignalManager log a line and then emit their signal with the
 * right arguments, and that the registered singleton declares the signals of the bus. The first
 * test runs a table of cases on a bus of its own, with a print sink and a listener attached for
 * one case at a time. The second looks the bus up through the autoloads and emits without
 * listeners.
 */
#include "game/simulation/services/signal_manager.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "engine/core/print.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/simulation_autoloads.h"

namespace {
// Every sender: the call, the signal it emits with what arguments, and the log line's text (empty:
// the sender logs nothing).
struct SenderCase {
    // Used in the trace, so a failure inside the shared loop names its case.
    const char* name;
    std::function<void(SignalManager&)> send;
    const char* signal;
    Array args;
    String log;
};
}  // namespace

TEST(SignalManager, SendersLogThenEmitTheirArguments) {
    Logger::set_terminal_colour(false);
    // The lambdas below capture these by reference, so they must stay alive until the loop has
    // run.
    const Dictionary failed{{"recipe_id", "SP1"}, {"quantity", 2}};
    const Dictionary done{{"recipe_id", "SP2"}};
    const std::vector<SenderCase> cases{
        {"visibility", [](SignalManager& s) { s.send_changed_inventory_visibility(); },
         SignalManager::CHANGED_INVENTORY_VISIBILITY, Array{}, "[信号-发送]\t\t\t\t changed_inventory_visibility"},
        {"category", [](SignalManager& s) { s.send_changed_category("food"); }, SignalManager::CHANGED_CATEGORY,
         Array{"food"}, "[信号-发送]changed_category，参数：food"},
        {"tab", [](SignalManager& s) { s.send_changed_category_tab("food", "fruit"); },
         SignalManager::CHANGED_CATEGORY_TAB, Array{"food", "fruit"},
         "[信号-发送]\t\t\t\t changed_category_tab，参数：food, fruit"},
        {"recipe", [](SignalManager& s) { s.send_show_recipe_detail(Variant("SP9")); },
         SignalManager::SHOW_RECIPE_DETAIL, Array{"SP9"}, "[信号-发送]\t\t\t\tshow_recipe_detail，参数：SP9"},
        {"completed", [&](SignalManager& s) { s.send_crafting_completed(done); }, SignalManager::CRAFTING_COMPLETED,
         Array{done}, ""},
        {"failed", [&](SignalManager& s) { s.send_crafting_failed(failed); }, SignalManager::CRAFTING_FAILED,
         Array{failed}, "[信号-发送]\t\t\t\tcrafting_failed，参数：" + Variant(failed).to_string()},
    };
    // Created without a tree or autoloads, which connecting and emitting do not need.
    SignalManager bus;
    for (const SenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<String> lines;
        std::vector<Array> heard;
        // Order is checked from inside the listener: when it runs, the log line must already have
        // been caught. A sender that logs nothing passes this by definition, and the empty list is
        // checked afterwards.
        bool logged_before_emit = false;
        const int sink = add_print_sink([&](PrintChannel ch, const String& t) {
            if (ch == PrintChannel::LINE) lines.push_back(t);
        });
        const Callable listener([&](const Array& a) {
            heard.push_back(a);
            logged_before_emit = c.log.empty() || !lines.empty();
        });
        bus.connect(c.signal, listener);
        c.send(bus);
        // Listener and sink refer to variables of this pass of the loop, so both are removed
        // before the pass ends.
        bus.disconnect(c.signal, listener);
        remove_print_sink(sink);

        // Asserted before heard[0] is read, and it also catches a signal emitted twice.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], c.args);
        EXPECT_TRUE(logged_before_emit);
        if (c.log.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            // The time in the stamp changes from run to run, so just the start and the end of the
            // line are compared. The "] " before the text ensures that nothing stands between
            // stamp and message.
            EXPECT_TRUE(lines[0].starts_with("[INFO\t")) << lines[0];
            EXPECT_TRUE(lines[0].ends_with("] " + c.log)) << lines[0];
        }
    }
}

TEST(SignalManager, IsAGlobalSingletonThatDeclaresEveryBusSignal) {
    SceneTree tree;
    register_simulation_autoloads(&tree);
    SignalManager* bus = SignalManager::get();
    ASSERT_NE(bus, nullptr);
    // get() and the lookup by name must lead to the same object, or senders and listeners could
    // end up on different buses.
    EXPECT_EQ(tree.get_autoload("SignalManager"), bus);
    for (const char* s : {"changed_inventory_visibility", "changed_category", "changed_category_tab",
                          "changed_inventory", "inventory_item_pressed", "shop_item_pressed", "show_recipe_detail",
                          "crafting_completed", "crafting_failed", "buy_item", "house_purchased", "shop_stock_changed",
                          "fishing_start", "placement_mode_changed", "task_text_updated"})
        EXPECT_TRUE(bus->has_signal(s)) << s;
    // A signal nobody listens to is simply nothing.
    bus->emit(SignalManager::BUY_ITEM, Variant());
    bus->emit(SignalManager::TASK_TEXT_UPDATED, "TASK_TEXT_DESC_2");
}
