// Small pieces for the buff tests: a module that counts its calls (and may run an action), a
// listener that counts the handler's signals, and definitions made in memory.
#pragma once

#include <functional>

#include "game/items/buff_handler.h"

class CountingModule : public BaseBuffModule {
    OBJ_CLASS(CountingModule, BaseBuffModule)

public:
    int applies = 0;
    int events = 0;
    int64_t last_stack = 0;
    // Runs on every apply, after counting.
    std::function<void(BuffInfo*)> on_apply;
    // A configured value, saved with the buff.
    double power = 1.0;

    void apply(BuffInfo* info) override {
        ++applies;
        last_stack = info ? info->cur_stack : 0;
        if (on_apply) on_apply(info);
    }
    void apply_event(BuffInfo*, Dictionary ctx) override {
        ++events;
        ctx["seen"] = ctx.get("seen", 0).to_int() + 1;
    }
    static void bind_members(ClassBinder& b) { b.property("power", &CountingModule::power); }
};

class BuffSignalCounter : public Object {
    OBJ_CLASS(BuffSignalCounter, Object)

public:
    int added = 0, removed = 0, updated = 0;

    explicit BuffSignalCounter(BuffHandler* h = nullptr) {
        if (!h) return;
        h->connect("buff_added", Callable(this, "on_added"));
        h->connect("buff_removed", Callable(this, "on_removed"));
        h->connect("buff_updated", Callable(this, "on_updated"));
    }
    void on_added(const Variant&) { ++added; }
    void on_removed(const Variant&) { ++removed; }
    void on_updated(const Variant&) { ++updated; }
    static void bind_members(ClassBinder& b) {
        b.method("on_added", &BuffSignalCounter::on_added);
        b.method("on_removed", &BuffSignalCounter::on_removed);
        b.method("on_updated", &BuffSignalCounter::on_updated);
    }
};

inline Ref<BuffData> make_buff(const String& id, double duration = 60.0, int64_t priority = 0) {
    Ref<BuffData> d = Ref<BuffData>::make();
    d->id = id;
    d->duration = duration;
    d->priority = priority;
    return d;
}

inline std::vector<String> buff_ids(const BuffHandler& h) {
    std::vector<String> ids;
    for (const auto& b : h.buff_list) ids.push_back(b->get_id());
    return ids;
}

#include <algorithm>
#include <vector>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"

// Points the content root at a folder for the life of the object and collects every printed
// line.
class BuffContentScope {
public:
    explicit BuffContentScope(const String& root) : previous_(Paths::content_root()) {
        Paths::set_content_root(root);
        ResourceLoader::clear_cache();
        sink_ = add_print_sink([this](PrintChannel ch, const String& t) {
            lines.push_back(t);
            channels.push_back(ch);
        });
    }
    ~BuffContentScope() {
        remove_print_sink(sink_);
        ResourceLoader::clear_cache();
        Paths::set_content_root(previous_);
    }
    // Lines holding the needle; a log line that also reaches the warning or error channel counts
    // once.
    int count(const String& needle) const {
        int console = 0, channel = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(needle) != String::npos) ++(channels[i] == PrintChannel::LINE ? console : channel);
        return std::max(console, channel);
    }

    std::vector<String> lines;
    std::vector<PrintChannel> channels;

private:
    String previous_;
    int sink_ = 0;
};

inline String buff_fixtures() { return String(LIFESIM_FIXTURES_DIR) + "/buffs"; }
