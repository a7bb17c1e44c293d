// A company the player can open in one of its houses: its kind, the size class of house it
// needs, what opening it costs, the scenes that show it and the raw materials it runs on. Records
// live in resource/start_company/company_data/ as "company" followed by the id; the index
// "company_pool.json" beside them lists them in table order, by type and by size class.
#pragma once

#include <vector>

#include "engine/scene/resource.h"

class CompanyData : public Resource {
    OBJ_CLASS(CompanyData, Resource)

public:
    static constexpr const char* FOLDER = "resource/start_company/company_data/";
    static constexpr const char* FILE_PREFIX = "company";
    static constexpr const char* POOL_FILE = "company_pool.json";
    // Folder of the company scenes and desk-seat views named by scene_path and emp_scene_path.
    static constexpr const char* SCENE_FOLDER = "scene/start_company/inner_scene/";
    // The company types: a record's type, an employee talent, a key of the company's type mask.
    static constexpr const char* TYPES[8] = {"ARCHITECTURAL_DESIGN", "CLOTHING_COMPANY", "HOSPITAL",
                                             "INTERNET",             "MANUFACTURING",    "MEDIA_COMPANY",
                                             "RESTAURANT",           "TECHNOLOGY_COMPANY"};
    // The item tags of raw materials a company can take.
    static constexpr const char* MATERIAL_TAGS[8] = {
        "materials_hospital", "materials_technology",    "materials_restaurant", "materials_clothing",
        "materials_media",    "materials_manufacturing", "materials_building",   "materials_internet"};
    // The item-slot custom property of a house key in company use.
    static constexpr const char* IS_UFRC = "is_ufrc";

    static bool is_company_type(const String& type);
    static bool is_material_tag(const String& tag);
    // "SMALL_KEY", "MEDIUM_KEY" or "LARGE_KEY".
    static bool is_size_class(const String& key_type);

    String cid;
    String company_name;      // translation key
    String type;              // one of TYPES; shown translated
    String require_key_type;  // size class of the house it needs
    String description;       // translation key
    int64_t cost = 0;         // gold to open it, or to move an open company into it
    String scene_path;        // company scene path; "" for none
    String emp_scene_path;    // desk-seat view path
    String material_tag;      // one of MATERIAL_TAGS
    double max_material_value = 0.0;

    // What is wrong with the record, in words; empty when it is sound.
    std::vector<String> validate() const;

    static void bind_members(ClassBinder& b);
};
