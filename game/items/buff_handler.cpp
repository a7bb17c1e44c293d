#include "game/items/buff_handler.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

namespace {
BuffHandler* g_buffs = nullptr;

void run_apply(const Ref<BuffData>& data, const char* slot, BuffInfo* info) {
    if (data.is_null()) return;
    if (Ref<BaseBuffModule> m = data->get_module(slot)) m->apply(info);
}
}  // namespace

BuffHandler::BuffHandler() {
    set_name("BuffHandler");
    if (!g_buffs) g_buffs = this;
}

BuffHandler::~BuffHandler() {
    if (g_buffs == this) g_buffs = nullptr;
}

BuffHandler* BuffHandler::get() { return g_buffs; }

bool BuffHandler::inspire_buff_allowed() const {
    GameSystem* gs = GameSystem::get();
    Player* p = gs ? gs->player.get() : nullptr;
    CurrentJob* job = p ? p->current_job() : nullptr;
    return job && job->current_job_data.is_valid() &&
           job->current_job_data->job_context.has(DRINK_INSPIRE_JOB_CONTEXT_KEY);
}

void BuffHandler::add_buff(const Ref<BuffInfo>& info) {
    if (info.is_null() || info->buff_data.is_null()) {
        Logger::error("BuffHandler: buff_info 或 buff_data 为空，无法添加");
        return;
    }
    const String& id = info->buff_data->id;
    if (id == INSPIRE_CHANCE_MODIFIER_BUFF_ID && !inspire_buff_allowed()) {
        Logger::info(format("BuffHandler: 当前非可触发饮酒灵感的工作状态，跳过添加 Buff [%s]", id));
        return;
    }
    Ref<BuffInfo> kept = find_buff(id);
    if (kept.is_null()) {
        info->duration_timer = info->buff_data->duration;
        info->tick_timer = -1.0;
        run_apply(info->buff_data, "on_create", info.ptr());
        buff_list.push_back(info);
        insertion_sort(buff_list);
        emit("buff_added", info);
        return;
    }
    const Ref<BuffData>& kd = kept->buff_data;
    if (kept->cur_stack < kd->max_stack) {
        kept->cur_stack += 1;
        if (kd->buff_update_time == BuffData::Add) kept->duration_timer += kd->duration;
        else if (kd->buff_update_time == BuffData::Replace) kept->duration_timer = kd->duration;
    } else {
        kept->buff_data = info->buff_data;
        kept->creator = info->creator;
        kept->target = info->target;
        kept->duration_timer = kept->buff_data->duration;
        kept->tick_timer = kept->buff_data->tick_time;
    }
    run_apply(kept->buff_data, "on_create", kept.ptr());
    emit("buff_updated", kept);
}

void BuffHandler::remove_buff(const Ref<BuffInfo>& info) {
    if (info.is_null() || info->buff_data.is_null()) return;
    auto drop = [this, &info]() {
        auto it = std::find(buff_list.begin(), buff_list.end(), info);
        if (it != buff_list.end()) buff_list.erase(it);
        emit("buff_removed", info);
    };
    if (info->buff_data->buff_remove_stack_update == BuffData::Reduce) {
        info->cur_stack -= 1;
        run_apply(info->buff_data, "on_remove", info.ptr());
        if (info->cur_stack <= 0) {
            drop();
        } else {
            info->duration_timer = info->buff_data->duration;
            emit("buff_updated", info);
        }
        return;
    }
    run_apply(info->buff_data, "on_remove", info.ptr());
    drop();
}

Ref<BuffInfo> BuffHandler::find_buff(const String& id) const {
    for (const auto& b : buff_list)
        if (b->buff_data.is_valid() && b->buff_data->id == id) return b;
    return Ref<BuffInfo>();
}

void BuffHandler::clear_all_buffs() {
    for (const auto& b : snapshot()) {
        run_apply(b->buff_data, "on_remove", b.ptr());
        emit("buff_removed", b);
    }
    buff_list.clear();
    Logger::info("BuffHandler: 已清除所有Buff");
}

void BuffHandler::insertion_sort(std::vector<Ref<BuffInfo>>& list) {
    auto prio = [](const Ref<BuffInfo>& b) { return b->buff_data.is_valid() ? b->buff_data->priority : 0; };
    for (size_t i = 1; i < list.size(); ++i) {
        Ref<BuffInfo> cur = list[i];
        size_t j = i;
        while (j > 0 && prio(list[j - 1]) < prio(cur)) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = cur;
    }
}

bool BuffHandler::is_active(const BuffInfo* buff) const {
    for (const auto& b : buff_list)
        if (b.ptr() == buff) return true;
    return false;
}

void BuffHandler::fire_event(const String& slot, Dictionary ctx) {
    for (const auto& b : snapshot()) {
        if (!is_active(b.ptr()) || b->buff_data.is_null()) continue;
        if (Ref<BaseBuffModule> m = b->buff_data->get_module(slot)) m->apply_event(b.ptr(), ctx);
    }
}

void BuffHandler::fire_apply(const String& slot) {
    for (const auto& b : snapshot()) {
        if (!is_active(b.ptr()) || b->buff_data.is_null()) continue;
        if (Ref<BaseBuffModule> m = b->buff_data->get_module(slot)) m->apply(b.ptr());
    }
}

void BuffHandler::_process(double) {
    SceneTree* tree = get_tree();
    double delta = tree ? tree->get_unscaled_delta() * tree->get_time_scale() : 0.0;
    std::vector<Ref<BuffInfo>> expired;
    for (const auto& b : snapshot()) {
        if (!is_active(b.ptr()) || b->buff_data.is_null()) continue;
        if (Ref<BaseBuffModule> tick = b->buff_data->get_module("on_tick")) {
            if (b->tick_timer <= 0.0) {
                tick->apply(b.ptr());
                b->tick_timer = b->buff_data->tick_time;
            } else {
                b->tick_timer -= delta;
            }
        }
        if (!b->buff_data->is_forever) {
            b->duration_timer -= delta;
            if (b->duration_timer <= 0.0) expired.push_back(b);
        }
    }
    for (const auto& b : expired)
        if (is_active(b.ptr())) remove_buff(b);
}

void BuffHandler::bind_members(ClassBinder& b) {
    b.property_fn(
        "buff_list", Variant::ARRAY,
        [](const Object* o) {
            Array a;
            for (const auto& info : static_cast<const BuffHandler*>(o)->buff_list) a.push_back(info);
            return Variant(a);
        },
        nullptr);
    b.method("add_buff", &BuffHandler::add_buff);
    b.method("remove_buff", &BuffHandler::remove_buff);
    b.method("find_buff", &BuffHandler::find_buff);
    b.method("clear_all_buffs", &BuffHandler::clear_all_buffs);
    b.signal("buff_added");
    b.signal("buff_removed");
    b.signal("buff_updated");
}

REGISTER_CLASS(BuffHandler);
