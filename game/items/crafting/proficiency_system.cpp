/*
 * Keeps one live record per crafted recipe, raises its level with the units made and draws a
 * dish's quality from the odds of that level. Look-ups go through get_proficiency, which makes up
 * a NOVICE record for an unknown recipe without storing it; add_proficiency and import_data fill
 * the store. determine_quality uses the level held at the time of the call, so a draw made after
 * add_proficiency may already have the higher level's odds.
 */
#include "game/items/crafting/proficiency_system.h"

#include "engine/core/random.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(ProficiencySystem);

using E = CraftingEnums;

// Compared with the total count, not the count within the level: 8 units for SKILLED, then 10 more
// for EXPERT, as 8 + 10 = 18. The same 8 and 10 are held as next_level_requirement, so change both
// together.
const Dictionary& ProficiencySystem::LEVEL_REQUIREMENTS() {
    static const Dictionary d{{int64_t(E::NOVICE), 0}, {int64_t(E::SKILLED), 8}, {int64_t(E::EXPERT), 18}};
    return d;
}

// Each row must sum to 1, because determine_quality adds the odds up until they pass a random
// number.
const Dictionary& ProficiencySystem::QUALITY_PROBABILITIES() {
    auto row = [](double poor, double normal, double delicious) {
        return Dictionary{{int64_t(E::POOR), poor}, {int64_t(E::NORMAL), normal}, {int64_t(E::DELICIOUS), delicious}};
    };
    static const Dictionary d{{int64_t(E::NOVICE), row(0.7, 0.3, 0.0)},
                              {int64_t(E::SKILLED), row(0.1, 0.8, 0.1)},
                              {int64_t(E::EXPERT), row(0.0, 0.5, 0.5)}};
    return d;
}

// POOR and DELICIOUS hold integers, NORMAL holds floats; convert a value before relying on its
// type.
const Dictionary& ProficiencySystem::QUALITY_MODIFIERS() {
    static const Dictionary d{{int64_t(E::POOR), Dictionary{{"health", 0}, {"mood", 1}}},
                              {int64_t(E::NORMAL), Dictionary{{"health", 1.0}, {"mood", 2.0}}},
                              {int64_t(E::DELICIOUS), Dictionary{{"health", 2}, {"mood", 3}}}};
    return d;
}

// A stored record is handed out itself, not as a copy, so a change made through the reference
// changes the store.
Ref<ProficiencyData> ProficiencySystem::get_proficiency(const String& recipe_id) const {
    if (Ref<ProficiencyData> stored{player_proficiency.get(recipe_id)}) return stored;
    Ref<ProficiencyData> fresh = Ref<ProficiencyData>::make();
    fresh->recipe_id = recipe_id;
    return fresh;
}

Dictionary ProficiencySystem::add_proficiency(const String& recipe_id, int64_t count) {
    Ref<ProficiencyData> data = get_proficiency(recipe_id);
    // Storing before counting works because the map and data refer to the same record.
    if (!player_proficiency.has(recipe_id)) player_proficiency[recipe_id] = data;
    data->crafting_count += count;
    data->level_crafting_count += count;
    bool level_up = false;
    const int64_t level = data->proficiency_level;
    // The bounds keep level + 1 inside the table; an EXPERT recipe goes on counting without a
    // further level. With units added one by one, the 8th gives SKILLED with a requirement of 10
    // and the 18th gives EXPERT with 0.
    if (level >= E::NOVICE && level < E::EXPERT &&
        data->crafting_count >= LEVEL_REQUIREMENTS().get(level + 1).to_int()) {
        data->proficiency_level = level + 1;
        data->level_crafting_count = 0;
        data->next_level_requirement = data->proficiency_level == E::SKILLED ? 10 : 0;
        level_up = true;
        Logger::info("配方 %s 熟练度提升到 %d 级", recipe_id, data->proficiency_level);
    }
    Dictionary result{{"level_up", level_up}, {"new_level", data->proficiency_level}, {"data", data}};
    Logger::info("%s",
                 Dictionary{{"level_up", level_up}, {"new_level", data->proficiency_level}, {"data", data->to_dict()}});
    return result;
}

int64_t ProficiencySystem::determine_quality(const String& recipe_id) const {
    const int64_t level = get_proficiency(recipe_id)->proficiency_level;
    const Variant row = QUALITY_PROBABILITIES().get(level);
    if (!row.is_dict()) {
        Logger::warn("未定义的熟练度等级: %d", level);
        return E::NORMAL;
    }
    const Dictionary odds = row.as_dict();
    const double r = Random::randf();
    double sum = 0.0;
    // Walks the cumulative odds. At SKILLED they reach 0.1, 0.9 and 1.0, so r = 0.85 passes POOR
    // and stops at NORMAL. Odds of 0 leave the sum unchanged, so that quality cannot be drawn,
    // such as DELICIOUS at NOVICE.
    for (int64_t quality : {int64_t(E::POOR), int64_t(E::NORMAL), int64_t(E::DELICIOUS)}) {
        sum += odds.get(quality, 0.0).to_float();
        if (r < sum) {
            Logger::info("品质判断：随机数：%f, 配方 %s 的品质判定为 %s", r, recipe_id, quality);
            return quality;
        }
    }
    return E::NORMAL;
}

// Below EXPERT "current" is the count within the level, at EXPERT the total count. A recipe 4
// units into SKILLED gives 4 of 10 and a progress of 0.4.
Dictionary ProficiencySystem::get_upgrade_progress(const String& recipe_id) const {
    Ref<ProficiencyData> data = get_proficiency(recipe_id);
    if (data->proficiency_level >= E::EXPERT)
        return Dictionary{
            {"is_max_level", true}, {"current", data->crafting_count}, {"required", 0}, {"progress", 1.0}};
    // A restored record can carry a requirement of 0 below EXPERT; progress is then 0 instead of a
    // division by zero.
    const int64_t required = data->next_level_requirement;
    return Dictionary{{"is_max_level", false},
                      {"current", data->level_crafting_count},
                      {"required", required},
                      {"progress", required == 0 ? 0.0 : double(data->level_crafting_count) / double(required)}};
}

Dictionary ProficiencySystem::get_quality_distribution(const String& recipe_id) const {
    return QUALITY_PROBABILITIES().get(get_proficiency(recipe_id)->proficiency_level).as_dict().duplicate();
}

Dictionary ProficiencySystem::get_quality_modifier(int64_t quality) {
    const Variant entry = QUALITY_MODIFIERS().get(quality);
    return entry.is_dict() ? entry.as_dict() : QUALITY_MODIFIERS().get(int64_t(E::NORMAL)).as_dict();
}

Dictionary ProficiencySystem::export_data() const {
    Dictionary out;
    for (const auto& [id, record] : player_proficiency)
        if (Ref<ProficiencyData> data{record}) out[id] = data->to_dict();
    return out;
}

// The map's key, not the recipe_id inside the record, decides under which id a record is found.
// Values that are not maps are skipped, and records handed out earlier no longer belong to the
// store.
void ProficiencySystem::import_data(const Dictionary& data) {
    player_proficiency.clear();
    for (const auto& [id, value] : data)
        if (value.is_dict()) player_proficiency[id] = ProficiencyData::from_dict(value.as_dict());
    Logger::info("加载了 %d 个配方的熟练度数据", int64_t(player_proficiency.size()));
}

void ProficiencySystem::reset_proficiency(const String& recipe_id) {
    if (!player_proficiency.has(recipe_id)) return;
    player_proficiency.erase(recipe_id);
    Logger::info("重置配方 %s 的熟练度", recipe_id);
}

void ProficiencySystem::reset_all() {
    player_proficiency.clear();
    Logger::info("重置所有配方熟练度");
}

void ProficiencySystem::bind_members(ClassBinder& b) {
    b.property("player_proficiency", &ProficiencySystem::player_proficiency, PROPERTY_READ_ONLY);
    b.method("get_proficiency", &ProficiencySystem::get_proficiency);
    b.method("add_proficiency", &ProficiencySystem::add_proficiency);
    b.method("determine_quality", &ProficiencySystem::determine_quality);
    b.method("get_upgrade_progress", &ProficiencySystem::get_upgrade_progress);
    b.method("get_quality_distribution", &ProficiencySystem::get_quality_distribution);
    b.method("export_data", &ProficiencySystem::export_data);
    b.method("import_data", &ProficiencySystem::import_data);
    b.method("reset_proficiency", &ProficiencySystem::reset_proficiency);
    b.method("reset_all", &ProficiencySystem::reset_all);
}
