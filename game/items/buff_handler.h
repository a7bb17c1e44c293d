// The active buffs: starts, stacks, ticks, expires and removes them on scaled frame time, and
// walks them in priority order when a feature fires a hook slot. A global singleton.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/items/buff_info.h"

class BuffHandler : public Node {
    OBJ_CLASS(BuffHandler, Node)

public:
    static constexpr const char* INSPIRE_CHANCE_MODIFIER_BUFF_ID = "InspireChanceModifier";
    static constexpr const char* DRINK_INSPIRE_JOB_CONTEXT_KEY = "drink_inspire_buff";

    BuffHandler();
    ~BuffHandler() override;
    static BuffHandler* get();

    // Highest priority first; equal priorities in order of arrival.
    std::vector<Ref<BuffInfo>> buff_list;

    void add_buff(const Ref<BuffInfo>& buff_info);
    void remove_buff(const Ref<BuffInfo>& buff_info);
    Ref<BuffInfo> find_buff(const String& id) const;
    void clear_all_buffs();
    static void insertion_sort(std::vector<Ref<BuffInfo>>& list);
    bool is_active(const BuffInfo* buff) const;

    // The active buffs at this moment, for a walk that may change the list.
    std::vector<Ref<BuffInfo>> snapshot() const { return buff_list; }
    // Each active buff's module in the slot gets apply_event with the one shared context.
    void fire_event(const String& slot, Dictionary ctx);
    // Each active buff's module in the slot gets apply.
    void fire_apply(const String& slot);

    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    bool inspire_buff_allowed() const;
};
