/*
 * Checks company records against the fixed lists of types, raw-material tags and size classes, and
 * binds their fields as properties by name. The three static tests work on bare strings, so they
 * also serve callers that hold no record; validate runs them on a record's own fields.
 */
#include "game/careers/company_data.h"

#include <algorithm>
#include <iterator>

#include "game/items/item_manager.h"

namespace {

// Compares the text itself, not pointers, and exactly: a different case or an empty string is not
// found.
bool listed(const char* const* begin, const char* const* end, const String& text) {
    return std::any_of(begin, end, [&](const char* entry) { return text == entry; });
}

}  // namespace

bool CompanyData::is_company_type(const String& t) { return listed(std::begin(TYPES), std::end(TYPES), t); }

bool CompanyData::is_material_tag(const String& tag) {
    return listed(std::begin(MATERIAL_TAGS), std::end(MATERIAL_TAGS), tag);
}

bool CompanyData::is_size_class(const String& key_type) {
    return key_type == ItemManager::SMALL_KEY || key_type == ItemManager::MEDIUM_KEY ||
           key_type == ItemManager::LARGE_KEY;
}

// Goes through each check instead of stopping at the first failure, so one call reports all it
// finds. With a valid size class and tag, type "BANK" and cost -5 give two entries, the type
// first. A cost of 0 passes, while an empty material_tag is reported.
std::vector<String> CompanyData::validate() const {
    std::vector<String> problems;
    if (!is_company_type(type)) problems.push_back("unknown company type \"" + type + "\"");
    if (!is_size_class(require_key_type)) problems.push_back("unknown size class \"" + require_key_type + "\"");
    if (!is_material_tag(material_tag)) problems.push_back("unknown raw-material tag \"" + material_tag + "\"");
    if (cost < 0) problems.push_back("negative cost");
    if (max_material_value < 0) problems.push_back("negative max_material_value");
    return problems;
}

void CompanyData::bind_members(ClassBinder& b) {
    b.property("cid", &CompanyData::cid);
    b.property("company_name", &CompanyData::company_name);
    b.property("type", &CompanyData::type);
    b.property("require_key_type", &CompanyData::require_key_type);
    b.property("description", &CompanyData::description);
    b.property("cost", &CompanyData::cost);
    b.property("scene_path", &CompanyData::scene_path);
    b.property("emp_scene_path", &CompanyData::emp_scene_path);
    b.property("material_tag", &CompanyData::material_tag);
    b.property("max_material_value", &CompanyData::max_material_value);
}

REGISTER_CLASS(CompanyData);
