// The headless street of the trash-can and scratch-card tests: the item world with two items
// (A1, A2) and the jackpot item, a temporary user folder whose slot 1 was loaded (so saves are
// written), and every log line captured.
#pragma once

#include <filesystem>
#include <mutex>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "game/simulation/saving/saving_manager.h"

#include "tests/game/items/item_world.h"

class StreetWorld : public ItemWorld {
protected:
    StreetWorld() : ItemWorld("street_world") {}

    void SetUp() override {
        root.item("resource/items_data/items/A1", "A1", R"("display_name": "A1_NAME")");
        root.item("resource/items_data/items/A2", "A2");
        root.item("resource/items_data/items/WP36", "WP36", R"("display_name": "WP36_NAME")");
        user_dir_ = std::filesystem::path(LIFESIM_BINARY_DIR) / "street_world_user";
        std::filesystem::remove_all(user_dir_);
        std::filesystem::create_directories(user_dir_);
        Paths::set_user_dir(user_dir_.string());
        // Console lines only: an error or warning also goes to its channel.
        sink_ = add_print_sink([this](PrintChannel ch, const String& text) {
            if (ch != PrintChannel::LINE) return;
            std::lock_guard lock(log_mutex_);  // the save writer prints from its own thread
            log.push_back(text);
        });
        start_world();
        saving = SavingManager::get();
        saving->set_slot("1");
        saving->load_game();
        step(3);
    }
    void TearDown() override {
        ItemWorld::TearDown();
        remove_print_sink(sink_);
        std::error_code ec;
        std::filesystem::remove_all(user_dir_, ec);
    }

    void step(int frames = 1) { tree->step_frames(frames, 1.0 / 60); }
    void step_seconds(double s) { tree->step_frames(int(s * 60 + 0.5), 1.0 / 60); }
    int logged(const String& part) const {
        std::lock_guard lock(log_mutex_);
        int n = 0;
        for (const String& l : log)
            if (l.find(part) != String::npos) ++n;
        return n;
    }

    SavingManager* saving = nullptr;
    std::vector<String> log;

private:
    std::filesystem::path user_dir_;
    int sink_ = 0;
    mutable std::mutex log_mutex_;
};
