/*
 * Builds pet records from a table and bakes a body scene for each row that names one. The command
 * separates the switch from the two paths and calls generate, which finds the content root, opens
 * the table and lets write_records drive the rows. For each row the first callback builds the
 * record, checks the cells and bakes the body; the second only counts. Problems in a row are
 * remembered in ok and do not stop the rows that follow.
 */
#include "tools/gen_pets.h"

#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;

Ref<PetData> PetGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "name").empty()) return Ref<PetData>();
    Ref<PetData> d = Ref<PetData>::make();
    d->pid = cell(row, "id");
    d->pet_name = cell(row, "name");
    d->type = cell(row, "type");
    d->description = cell(row, "description");
    if (row.has("icon")) d->icon = icon_resource_path + cell(row, "icon");
    d->pet_skin = cell(row, "pet_skin");
    d->item_id = cell(row, "item_id");
    // Left alone for a blank cell, since generate takes any text in pet_scene as a body to bake.
    if (!cell(row, "pet_scene").empty()) d->pet_scene = export_scene_path + cell(row, "pet_scene");
    d->tags = generator_common::read_cell(row, "tags", ExpressionUtils::convert_s_to_dict, 1, 1);
    // Uses the same prefix and id that write_records gets for the file name, so the record's path
    // matches its file.
    d->set_path(generate_resource_path + PetData::FILE_PREFIX + d->pid);
    return d;
}

bool PetGenerator::usable_cells(const Dictionary& row) const {
    return generator_common::usable_body_cells(row, "pet_scene_template", "pet_scene", pet_template_path,
                                               "pet template");
}

bool PetGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    const String root = generator_common::content_root(out_dir, generate_resource_path);
    // Checked before the table is opened, so a wrong folder ends the run with nothing written.
    // Without bodies to bake the root is not needed.
    if (root.empty() && !ignore_scene) {
        Logger::error("[%s] %s does not end in %s, so the pet bodies have no content root", TOOL, out_dir,
                      generate_resource_path);
        return false;
    }
    generator_common::Table table;
    if (!generator_common::open_table(table_file, out_dir, TOOL, table, {"id", "pet_scene_template"})) return false;
    bool ok = true;
    const bool rows_ok = generator_common::write_records<PetData>(
        table, out_dir, {TOOL, PetData::FILE_PREFIX, &PetData::pid, &PetData::pet_name},
        [&](const Dictionary& row) {
            Ref<PetData> d = build_record(row);
            // A row without a name leaves here, before its other cells are checked, and does not
            // count as a failure.
            if (d.is_null()) return d;
            if (!usable_cells(row)) {
                ok = false;
                return Ref<PetData>();
            }
            if (!d->pet_scene.empty() && !ignore_scene) {
                Dictionary properties;
                // A property is passed only when the table has its column. Without the column the
                // template's own value is not overridden; with a blank cell the empty text is
                // passed on.
                if (row.has("pet_skin")) properties["init_skin_name"] = d->pet_skin;
                if (row.has("item_id")) properties["item_id"] = d->item_id;
                // A failed bake makes the run fail, but the record is still returned and goes on
                // to be written.
                if (!generator_common::bake_scene(d->pet_scene, pet_template_path + cell(row, "pet_scene_template"),
                                                  properties, root))
                    ok = false;
            }
            return d;
        },
        [&](const Ref<PetData>&) {
            if (written) ++*written;
        });
    print_line("generation finished");
    // Both are needed: ok covers unusable cells and failed bakes, rows_ok what write_records
    // reports.
    return ok && rows_ok;
}

int run_gen_pets(const SubcommandArgs& args) {
    PetGenerator gen;
    SubcommandArgs paths;
    for (const String& a : args) {
        // Anything but this switch is taken as a path, so a mistyped switch beside two paths gives
        // three and the usage message.
        if (a == "--ignore-scene")
            gen.ignore_scene = true;
        else
            paths.push_back(a);
    }
    if (paths.size() != 2) {
        Logger::error("usage: contenttool gen-pets TABLE OUTDIR [--ignore-scene]");
        return 2;
    }
    int written = 0;
    const bool ok = gen.generate(paths[0], paths[1], &written);
    Logger::info("[gen-pets] %d pet records written to %s", written, paths[1]);
    return ok ? 0 : 1;
}
