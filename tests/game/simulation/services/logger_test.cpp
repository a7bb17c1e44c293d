/*
 * Sends one line through each Logger level and compares everything printed, in order. Warnings and
 * errors come out twice, bare on their own channel and then stamped on the line channel, so the
 * five visible calls give eight entries.
 */
#include "game/simulation/services/logger.h"

#include <gtest/gtest.h>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/print.h"

namespace {
struct Captured {
    PrintChannel channel;
    String text;
    bool operator==(const Captured& o) const { return channel == o.channel && text == o.text; }
};
}  // namespace

TEST(Logger, LevelsChannelsAndTheDebugSwitch) {
    // Fixes the time, so the stamps equal the text computed once below.
    Clock::set_override(1700000000.0);
    const String now = Clock::local_datetime_string();
    Logger::set_terminal_colour(false);
    std::vector<Captured> seen;
    const int sink = add_print_sink([&](PrintChannel c, const String& t) { seen.push_back({c, t}); });

    Logger::debug("[Probe] d");
    Logger::info(Variant(42));
    Logger::warn("[Probe] w");
    Logger::error(String("[Probe] e"));
    Logger::enable_debug = false;
    Logger::debug("hidden");
    Logger::warn("still shown");
    // The switch is static and would otherwise stay off for later tests.
    Logger::enable_debug = true;

    remove_print_sink(sink);
    Clock::clear_override();
    // With terminal colour off the lines are plain text.
    const std::vector<Captured> expected{
        {PrintChannel::LINE, "[DEBUG\t" + now + "] [Probe] d"},
        {PrintChannel::LINE, "[INFO\t" + now + "] 42"},
        {PrintChannel::WARNING, "[Probe] w"},
        {PrintChannel::LINE, "[WARN\t" + now + "] [Probe] w"},
        {PrintChannel::ERROR, "[Probe] e"},
        {PrintChannel::LINE, "[ERROR\t" + now + "] [Probe] e"},
        {PrintChannel::WARNING, "still shown"},
        {PrintChannel::LINE, "[WARN\t" + now + "] still shown"},
    };
    EXPECT_EQ(seen, expected);
    // The tag keeps its colour markup even with terminal colour off; the plain lines above have
    // lost it.
    EXPECT_EQ(Logger::tag(Logger::INFO, now), "[color=green][INFO\t" + now + "][/color]");
}
