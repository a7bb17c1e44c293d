// The pet generator: turns the designers' pet table (one pet per row) into pet records and baked
// pet bodies (a pet template with the pet's skin and item filled in). It writes no index file.
#pragma once

#include "engine/core/variant.h"
#include "game/characters/pet_data.h"

class PetGenerator {
public:
    static constexpr const char* TOOL = "gen-pets";

    String generate_resource_path = PetData::FOLDER;
    String pet_template_path = "scene/pet/";
    String export_scene_path = "scene/pet/";
    String icon_resource_path = "resource/pet/icon/";
    bool ignore_scene = false;

    // The record of one row; null when its name is missing or empty.
    Ref<PetData> build_record(const Dictionary& row) const;
    // Reads the table and writes out_dir/p<id>.json per named row and, unless ignore_scene, each
    // row's body under the content root that out_dir lies in (out_dir is <root>/resource/pet).
    // A table that cannot be read writes nothing and fails; a row whose id, template or scene
    // cell is unusable is skipped with a line naming its row and column, and makes the run fail.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;

private:
    bool usable_cells(const Dictionary& row) const;
};
