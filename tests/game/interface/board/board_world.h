// A headless world for the message board: both cloud managers on fake transports, the global
// singletons, a diary and the board panel, in a user folder of its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/characters/diary_manager.h"
#include "game/interface/board/cloudbase_manager.h"
#include "game/interface/board/firebase_client.h"
#include "game/interface/board/firebase_manager.h"
#include "game/interface/board/make_new_friends_panel.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/simulation_autoloads.h"
#include "tests/game/interface/board/fake_http.h"

struct BoardWorld {
    String dir;
    SceneTree tree;
    FakeTransport firebase_net;
    FakeTransport cloudbase_net;
    FirebaseManager* firebase = nullptr;
    CloudbaseManager* cloudbase = nullptr;
    DiaryManager* diary = nullptr;
    MakeNewFriendsPanel* panel = nullptr;

    // with_firebase: the Firebase client exists (its sign-up then waits for an answer). With a
    // server, both services talk to it over real HTTP instead of the fake transports.
    explicit BoardWorld(bool with_firebase = true, const String& server = "") {
        char pattern[] = "/tmp/lifesim-board-XXXXXX";
        dir = mkdtemp(pattern);
        Paths::set_user_dir(dir);
        ConfigUtils::unload();
        firebase = new FirebaseManager();
        firebase->make_client = [this, with_firebase, server]() -> FirebaseClient* {
            if (!with_firebase) return nullptr;
            if (!server.empty()) return new FirebaseClient("key-1", server, server);
            auto* client = new FirebaseClient("key-1", "https://db.test", "https://auth.test");
            client->make_request = firebase_net.maker();
            return client;
        };
        tree.add_autoload("FirebaseManager", firebase);
        cloudbase = new CloudbaseManager();
        if (server.empty()) cloudbase->make_request = cloudbase_net.maker();
        tree.add_autoload("CloudbaseManager", cloudbase);
        cloudbase->env_id = "env-1";
        cloudbase->client_id = "client-1";
        cloudbase->base_url = server.empty() ? String("https://cb.test") : server;
        register_simulation_autoloads(&tree);
    }
    ~BoardWorld() {
        ConfigUtils::unload();
        std::filesystem::remove_all(dir);
    }

    // Adds the diary and the board, as the world does.
    void start_board() {
        diary = new DiaryManager();
        tree.get_root()->add_child(diary);
        panel = dynamic_cast<MakeNewFriendsPanel*>(SceneRegistry::instantiate(MakeNewFriendsPanel::SCENE));
        tree.get_root()->add_child(panel);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
    }
    // Steps until done() holds, for at most ten seconds of real time (answers of real requests).
    template <typename F>
    bool step_until(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The first waiting request of a transport whose address contains part, or null.
    static FakeHttpRequest* waiting(const FakeTransport& net, const String& part) {
        for (FakeHttpRequest* r : net.waiting())
            if (r->url.find(part) != String::npos) return r;
        return nullptr;
    }
    bool firebase_answer_sign_in(bool ok) {
        FakeHttpRequest* r = waiting(firebase_net, "accounts:signUp");
        if (!r) return false;
        if (ok)
            r->answer(200, R"({"idToken":"fb-token","localId":"u1","expiresIn":"3600"})");
        else
            r->answer(400, R"({"error":{"code":400,"message":"OPERATION_NOT_ALLOWED"}})");
        return true;
    }
    bool cloudbase_answer_sign_in(bool ok) {
        FakeHttpRequest* r = waiting(cloudbase_net, "/signin/");
        if (!r) return false;
        r->answer(ok ? 200 : 500, ok ? R"({"access_token":"cb-token","expires_in":7200})" : "{}");
        return true;
    }
    // Answers the waiting Firebase read with a snapshot.
    bool firebase_answer_read(const String& json) {
        FakeHttpRequest* r = waiting(firebase_net, "/messages.json");
        if (!r || r->method != HttpRequest::METHOD_GET) return false;
        r->answer(200, json);
        return true;
    }
    bool cloudbase_answer_list(const String& json) {
        FakeHttpRequest* r = waiting(cloudbase_net, "/list");
        if (!r) return false;
        r->answer(200, json);
        return true;
    }
    String message_text() const { return panel->get_message_label()->get_text(); }
    String author_text() const { return panel->get_author_label()->get_text(); }
};
