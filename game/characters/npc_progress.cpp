/*
 * Keeps the ledger of the player's relationships: for each NPC path the points, whether the gift
 * was given and whether the NPC is a lover. Readers and writers go through npc_progress(), which
 * brings the numbers into shape once, while set_npc_progress() replaces the whole ledger. Point
 * changes run through add_relationship_progress(), which limits them, hands out a due gift, moves
 * the player's emotion, shows a prompt and then emits "update_ui". The player is the parent node;
 * without one the points still change, but gold, course points, job points and emotion are
 * skipped.
 */
#include "game/characters/npc_progress.h"

#include <algorithm>

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "game/careers/course_data.h"
#include "game/careers/job_data.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/job_progress.h"
#include "game/characters/npc_data.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"

namespace {

// These strings are also the keys in saved entries. If one were renamed, the field would read as
// missing in existing saves and normalised() would fill in its fallback.
const Variant RELATIONSHIP = "relationship";
const Variant GIFT_TIME = "gift_time";
const Variant IS_LOVER = "is_lover";

// A missing key and a value that is not a number both give the fallback.
int64_t whole(const Dictionary& entry, const Variant& key, int64_t fallback) {
    const Variant* v = entry.getptr(key);
    return v && v->is_num() ? v->to_int() : fallback;
}

// An entry with whole-number fields in their ranges.
Dictionary normalised(const Dictionary& entry) {
    // The entry is rebuilt from these three keys, so any other field is dropped. A gift_time of -2
    // becomes 0 and an is_lover of 5 becomes 1.
    return Dictionary{
        {RELATIONSHIP, std::clamp<int64_t>(whole(entry, RELATIONSHIP, NPCProgress::NEVER_MET), NPCProgress::NEVER_MET,
                                           NPCProgress::LOVER_CAP)},
        {GIFT_TIME, std::max<int64_t>(whole(entry, GIFT_TIME, 0), 0)},
        {IS_LOVER, whole(entry, IS_LOVER, 0) != 0 ? 1 : 0}};
}

Dictionary never_met() { return Dictionary{{RELATIONSHIP, NPCProgress::NEVER_MET}, {GIFT_TIME, 0}, {IS_LOVER, 0}}; }

}  // namespace

NPCProgress::NPCProgress() { join_save_group(this, SCENE); }

// Normalising happens on the first access that finds entries; an empty ledger leaves the flag
// unset, so one filled later is still treated. Entries that are not dictionaries stay as they are,
// which is why the other methods test is_dict() before reading one.
Dictionary& NPCProgress::npc_progress() const {
    Dictionary& ledger = progress_.get(npc_res);
    // The index may hold the numbers as reals; the ledger keeps whole numbers.
    if (!normalised_ && !ledger.empty()) {
        normalised_ = true;
        for (const Variant& npc : ledger.keys())
            if (Variant* entry = ledger.getptr(npc); entry->is_dict()) *entry = normalised(entry->as_dict());
    }
    return ledger;
}

// The new ledger is built completely before it replaces the current one. Saved NPCs that the index
// does not list are kept.
void NPCProgress::set_npc_progress(const Dictionary& d) {
    Dictionary ledger;
    for (const auto& [npc, entry] : checked_dictionary_ledger(d, "npc_progress"))
        ledger[npc] = normalised(entry.as_dict());
    // A save older than an NPC lacks it: it counts as never met.
    for (const auto& [npc, entry] : read_ledger_index(npc_res))
        if (!ledger.has(npc)) ledger[npc] = never_met();
    progress_.set(ledger);
    // The entries were normalised above, so npc_progress() need not do it again. For an empty
    // ledger the flag stays false.
    normalised_ = !ledger.empty();
    emit("update_ui", ledger);
}

// The changes map NPC paths to points, and an empty one does nothing, not even a prompt. NPCs
// without a ledger entry are logged and not added.
void NPCProgress::add_relationship_progress(const Dictionary& changes, bool emotion_effect, bool show_bubble) {
    if (changes.empty()) return;
    Dictionary& ledger = npc_progress();
    Dictionary changed;
    int64_t last_change = 0;
    for (const auto& [npc, points] : changes) {
        const int64_t change = points.to_int();
        last_change = change;
        if (Variant* entry = ledger.getptr(npc); entry && entry->is_dict()) {
            Dictionary e = entry->as_dict();
            // The cap depends on the lover flag as it stands before the change, so set_lover()
            // must come first if the points are to rise above FRIEND_CAP.
            const int64_t cap = whole(e, IS_LOVER, 0) == 1 ? LOVER_CAP : FRIEND_CAP;
            const int64_t now = std::clamp<int64_t>(add_points(whole(e, RELATIONSHIP, NEVER_MET), change), 0, cap);
            e[RELATIONSHIP] = now;
            // A lover whose points end at or below FRIEND_CAP stops being one, even if the change
            // was a gain.
            if (now <= FRIEND_CAP) e[IS_LOVER] = 0;
            Ref<NPCData> record = cached_record<NPCData>(npc.to_string());
            // Reaching the threshold is enough, and gift_time keeps the gift from coming twice.
            // With a threshold of 5, going from 3 to 7 gives the gift and sets gift_time to 1; a
            // later rise to 9 gives nothing.
            if (record.is_valid() && now >= record->npc_gift_rthres && whole(e, GIFT_TIME, 0) < 1) {
                give_gift(npc.to_string(), *record);
                e[GIFT_TIME] = whole(e, GIFT_TIME, 0) + 1;
            }
            changed[npc] = change;
        } else {
            Logger::info("[NPCProgress] relationship with unknown NPC %s not changed", npc);
        }
        // This runs once per listed NPC, so a call with three gains raises the emotion by three
        // steps.
        if (emotion_effect) change_emotion(change);
    }
    // The prompt has room for one number, the change of the last NPC in the dictionary: +5 and
    // then -2 shows "-2".
    if (show_bubble)
        if (auto* player = dynamic_cast<Player*>(get_parent()))
            player->show_hud_prompt(format("%+d[img=20x20]%s[/img]", last_change, RELATIONSHIP_ICON));
    // Listeners get the points that were asked for, before any limit. set_npc_progress() emits the
    // same signal with whole ledger entries as values, so a listener can rely only on the keys
    // being NPC paths.
    if (!changed.empty()) emit("update_ui", changed);
}

// Only the sign matters: +1 and +50 both add one EMOTION_EFFECT, and 0 changes nothing.
void NPCProgress::change_emotion(int64_t change) const {
    if (change == 0) return;
    auto* player = dynamic_cast<Player*>(get_parent());
    CharacterStatus* status = player ? player->character_status() : nullptr;
    if (!status) return;
    status->set_current_emotion(status->current_emotion() + (change > 0 ? EMOTION_EFFECT : -EMOTION_EFFECT));
}

// Hands out each part of the gift and collects what to show, then opens one panel for all of it.
// It does not check whether the gift is due; the caller does that and counts it in gift_time.
void NPCProgress::give_gift(const String& npc_path, const NPCData& npc) {
    auto* player = dynamic_cast<Player*>(get_parent());
    const String npc_name = tr(npc.npc_name);
    String text = format(tr("RECEIVE_GIFT_TEXT"), npc_name);
    Array shown;
    for (const auto& [key_variant, amount_variant] : npc.npc_gift) {
        const String key = key_variant.to_string();
        const int64_t amount = amount_variant.to_int();
        // The key decides the kind: exactly "gold", then a name starting with "course" or "job",
        // and anything else is an item id. An item id must therefore not start with either prefix.
        if (key == "gold") {
            if (player) player->add_gold(amount);
            shown.push_back(Dictionary{{"icon", GOLD_ICON}, {"name", "GOLD_TEXT"}, {"amount", amount}});
        } else if (key.rfind("course", 0) == 0) {
            // The gift holds the bare id while the progress ledger is addressed by path, so
            // "course_x" becomes "resource/course/course_x". Jobs work the same way below.
            const String path = String("resource/course/") + key;
            if (CourseProgress* courses = player ? player->course_progress() : nullptr)
                courses->add_course_point(Dictionary{{path, amount}});
            Ref<CourseData> course = cached_record<CourseData>(path);
            const String name = course.is_valid() ? tr(course->course_name) : key;
            shown.push_back(Dictionary{{"icon", course.is_valid() ? course->icon : String()}, {"name", name},
                                       {"amount", amount}});
            // A course or job replaces the general text with one that names it. If a gift holds
            // several, the last one is named.
            text = format(tr("RECEIVE_GIFT_TEXT2"), npc_name, name);
        } else if (key.rfind("job", 0) == 0) {
            const String path = String("resource/job/") + key;
            if (JobProgress* jobs = player ? player->job_progress() : nullptr) jobs->add_point(Dictionary{{path, amount}});
            Ref<JobData> job = cached_record<JobData>(path);
            const String name = job.is_valid() ? tr(job->job_name) : key;
            shown.push_back(
                Dictionary{{"icon", job.is_valid() ? job->icon : String()}, {"name", name}, {"amount", amount}});
            text = format(tr("RECEIVE_GIFT_TEXT2"), npc_name, name);
        } else if (Object* items = GameSystem::find_singleton("ItemManager");
                   items && items->call("add_item", Array{key, amount}).to_bool()) {
            // This is reached only once the inventory has accepted the item. Without an item
            // object the panel shows the bare id and no icon.
            const Variant record = items->call("get_item_ref", Array{key});
            Object* item = record.as_object();
            shown.push_back(Dictionary{{"icon", item ? item->get("image").to_string() : String()},
                                       {"name", item ? item->get("display_name").to_string() : key},
                                       {"amount", amount}});
        } else {
            Logger::warn("[NPCProgress] gift %s of %s not taken by the inventory", key, npc_path);
        }
    }
    // With nothing to show, no panel opens. A missing menu manager skips only the panel, as the
    // gift has been handed out by then.
    if (shown.empty()) return;
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_reward_confirm_panel(
            "", nullptr, "", "", Dictionary{{"title", "RECEIVE_GIFT_TITLE"}, {"show_item", shown}, {"show_text", text}});
}

// An NPC missing from the ledger and one never met give the same answer, NEVER_MET.
int64_t NPCProgress::get_relationship(const String& npc_path) const {
    const Variant* entry = npc_progress().getptr(npc_path);
    if (!entry || !entry->is_dict()) return NEVER_MET;
    return whole(entry->as_dict(), RELATIONSHIP, NEVER_MET);
}

bool NPCProgress::is_lover(const String& npc_path) const {
    const Variant* entry = npc_progress().getptr(npc_path);
    return entry && entry->is_dict() && whole(entry->as_dict(), IS_LOVER, 0) == 1;
}

// Returns false for an NPC without an entry and adds none. The points stay as they are and no
// "update_ui" is emitted.
bool NPCProgress::set_lover(const String& npc_path, bool lover) {
    Variant* entry = npc_progress().getptr(npc_path);
    if (!entry || !entry->is_dict()) return false;
    entry->as_dict()[IS_LOVER] = lover ? 1 : 0;
    return true;
}

// Lovers are marked first because the cap is read when the points are added; the 200 is then cut
// to each NPC's cap. Using one call for all NPCs gives a single prompt and a single "update_ui",
// and gifts that fall due are handed out.
void NPCProgress::cheat_full_npc_progress() {
    Dictionary all;
    for (const auto& [npc, entry] : npc_progress()) {
        Ref<NPCData> record = cached_record<NPCData>(npc.to_string());
        if (record.is_valid() && record->npc_gift_rthres > 90) set_lover(npc.to_string(), true);
        all[npc] = 200;
    }
    add_relationship_progress(all);
}

Dictionary NPCProgress::get_save_data() const {
    Dictionary record = ledger_save_record(PROXY_PROP);
    // The deep copy keeps later changes to the ledger out of a save record already taken.
    record["npc_progress"] = npc_progress().duplicate(true);
    return record;
}

void NPCProgress::bind_members(ClassBinder& b) {
    b.property("npc_res", &NPCProgress::npc_res);
    b.property("npc_progress", &NPCProgress::npc_progress, &NPCProgress::set_npc_progress);
    // Called by name with the flags left out, they default to true.
    b.method_v("add_relationship_progress", [](Object* o, const Array& args) {
        // A first argument that is not a dictionary becomes an empty one, which makes the call do
        // nothing.
        static_cast<NPCProgress*>(o)->add_relationship_progress(args.get(0).is_dict() ? args.get(0).as_dict() : Dictionary(),
                                                                args.size() > 1 ? args.get(1).to_bool() : true,
                                                                args.size() > 2 ? args.get(2).to_bool() : true);
    });
    b.method("get_relationship", &NPCProgress::get_relationship);
    b.method("is_lover", &NPCProgress::is_lover);
    b.method("set_lover", &NPCProgress::set_lover);
    b.method("cheat_full_npc_progress", &NPCProgress::cheat_full_npc_progress);
    b.method("get_save_data", &NPCProgress::get_save_data);
    b.signal("update_ui");
}

REGISTER_CLASS(NPCProgress);
// The scene is this single node. It has to be a direct child of the player for gifts, emotion and
// prompts to reach them.
REGISTER_SCENE(NPCProgress::SCENE, false, [] { return static_cast<Node*>(new NPCProgress()); });
