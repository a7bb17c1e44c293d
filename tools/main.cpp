// contenttool: the designers' generators and editors, one subcommand each.
//   contenttool <subcommand> args...
#include <cstdio>
#include <cstring>

#include "engine/core/print.h"
#include "tools/subcommands.h"

namespace {

// Ties a name on the command line to the function that serves it. The usage text is only printed,
// so each run function checks its own arguments and the two must be kept in step by hand.
struct Subcommand {
    const char* name;
    const char* usage;
    // Receives the arguments after the subcommand's name; its result becomes the exit code of the
    // process.
    int (*run)(const SubcommandArgs& args);
};

// One line per subcommand.
const Subcommand SUBCOMMANDS[] = {
    {"gen-events", "TABLE OUTDIR", &run_gen_events},
    {"catalog", "[--content DIR]", &run_catalog},
    {"gen-items", "[--content DIR] [KIND...]", &run_gen_items},
    {"house-bundles", "[--content DIR]", &run_house_bundles},
    {"gen-difficulty", "TABLE OUTDIR", &run_gen_difficulty},
    {"gen-jobs", "TABLE OUTDIR", &run_gen_jobs},
    {"gen-sounds", "TABLE OUTDIR", &run_gen_sounds},
    {"gen-courses", "TABLE OUTDIR", &run_gen_courses},
    {"gen-dialogs", "TABLE OUTDIR", &run_gen_dialogs},
    {"atlas-convert", "[--user-dir DIR] [IN OUT]", &run_atlas_convert},
    {"skel-convert", "FILE", &run_skel_convert},
    {"skel-names", "FILE|--record PATH [--skins-out F] [--animations-out F]", &run_skel_names},
    {"npc-resave", "[--user-dir DIR] OUT [SCENE]", &run_npc_resave},
    {"gen-npcs", "TABLE OUTDIR [--ignore-progress] [--ignore-scene]", &run_gen_npcs},
    {"gen-pets", "TABLE OUTDIR [--ignore-scene]", &run_gen_pets},
    {"gen-dates", "TABLE OUTDIR [--ignore-progress]", &run_gen_dates},
    {"gen-investments", "TABLE OUTDIR [--ignore-progress]", &run_gen_investments},
    {"gen-companies", "TABLE OUTDIR", &run_gen_companies},
    {"gen-incidents", "TABLE OUTDIR", &run_gen_incidents},
    {"gen-travels", "TABLE PRICE_FILE OUTDIR", &run_gen_travels},
    {"gen-employees", "TABLE OUTDIR", &run_gen_employees},
    {"import-fix-people", "TABLE ROSTER NPC_DIR", &run_import_fix_people},
    {"gen-recipes", "[--content DIR] [food|item] | FOOD_TABLE ITEM_TABLE RECIPE_DIR", &run_gen_recipes},
    {"gen-all", "[--content DIR]", &run_gen_all},
    {"buff-maintenance", "[--content DIR] [--edit tick|desc|tags|study-keys|work-keys]", &run_buff_maintenance},
    {"gen-npc-icons", "[--content DIR]", &run_gen_npc_icons},
    {"gen-keypair", "[--user-dir DIR]", &run_gen_keypair},
    {"gen-time-events", "TABLE OUTDIR [--ignore-progress]", &run_gen_time_events},
    {"gen-achievements", "TABLE OUTDIR", &run_gen_achievements},
    {"save-edit", "[--user-dir DIR] minus_hour [--m-hour H] | set KEY=VALUE... [--where KEY=VALUE...]", &run_save_edit},
};

// Goes to stderr when it follows a mistake and to stdout when help was asked for, so requested
// help can be piped.
void print_usage(std::FILE* to = stderr) {
    std::fprintf(to, "usage: contenttool <subcommand> args...\n");
    for (const Subcommand& s : SUBCOMMANDS) std::fprintf(to, "  %s %s\n", s.name, s.usage);
}

}  // namespace

// Returns 2 when the subcommand is missing or unknown, 0 for help, and otherwise whatever the
// subcommand returns.
int main(int argc, char** argv) {
    if (argc < 2) {
        print_usage();
        return 2;
    }
    // Tested before the table is searched, and only as the first argument: after a subcommand's
    // name, --help is passed on to that subcommand.
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        print_usage(stdout);
        return 0;
    }
    // The first entry with an exactly equal name runs, so a second entry of the same name would
    // never be reached.
    for (const Subcommand& s : SUBCOMMANDS) {
        if (std::strcmp(argv[1], s.name) != 0) continue;
        // Skips the program and subcommand names: "contenttool gen-jobs jobs.csv out" has argc 4
        // and passes {"jobs.csv", "out"}. With argc 2 the range is empty, which is valid.
        SubcommandArgs args(argv + 2, argv + argc);
        return s.run(args);
    }
    std::fprintf(stderr, "contenttool: unknown subcommand '%s'\n", argv[1]);
    print_usage();
    return 2;
}
