// The subcommands of contenttool. Each takes its arguments (after the subcommand's name) and
// returns the process exit code; add one by declaring it here and listing it in main.cpp.
#pragma once

#include <vector>

#include "engine/core/variant.h"

using SubcommandArgs = std::vector<String>;

// gen-events TABLE OUTDIR: the event table to one event record per row.
int run_gen_events(const SubcommandArgs& args);

// gen-jobs TABLE OUTDIR: the job table to one job record per row and job_progress.json.
int run_gen_jobs(const SubcommandArgs& args);

// gen-difficulty TABLE OUTDIR: the difficulty table to difficulty_data.json.
int run_gen_difficulty(const SubcommandArgs& args);

// gen-sounds TABLE OUTDIR: the sound table's recipes (tones, noise, envelopes) to WAV files.
int run_gen_sounds(const SubcommandArgs& args);

// gen-courses TABLE OUTDIR: the course table to course records and the two course index files.
int run_gen_courses(const SubcommandArgs& args);

// gen-recipes [--content DIR] [food|item] | gen-recipes FOOD_TABLE ITEM_TABLE RECIPE_DIR: the
// recipe tables to one record per recipe, under the recipe folder's food and item sub-folders.
int run_gen_recipes(const SubcommandArgs& args);

// gen-time-events TABLE OUTDIR: the timed-event table to records and time_event_progress.json.
int run_gen_time_events(const SubcommandArgs& args);

// gen-achievements TABLE OUTDIR: the achievement table to records and init_achievement.json.
int run_gen_achievements(const SubcommandArgs& args);

// gen-npcs TABLE OUTDIR [--ignore-progress] [--ignore-scene]: the NPC table to NPC records, baked
// NPC bodies, npc_pool.json and npc_progress.json.
int run_gen_npcs(const SubcommandArgs& args);

// gen-pets TABLE OUTDIR [--ignore-scene]: the pet table to pet records and baked pet bodies.
int run_gen_pets(const SubcommandArgs& args);
// gen-dates TABLE OUTDIR [--ignore-progress]: the date table to date records and available_ds.json.
int run_gen_dates(const SubcommandArgs& args);

// gen-dialogs TABLE OUTDIR: the dialogue table to dialogue records and idle_self_talk_list.json.
int run_gen_dialogs(const SubcommandArgs& args);

// gen-investments TABLE OUTDIR [--ignore-progress]: the investment table to option records and
// available_investment.json (left alone with --ignore-progress).
int run_gen_investments(const SubcommandArgs& args);

// gen-companies TABLE OUTDIR: the company table to company records and company_pool.json.
int run_gen_companies(const SubcommandArgs& args);
// gen-incidents TABLE OUTDIR: the incident table to incident records and incident_pool.json (the
// incidents no row names as a child).
int run_gen_incidents(const SubcommandArgs& args);
// gen-travels TABLE PRICE_FILE OUTDIR: the travel table to travel records, travel_menu.json and
// travel_progress.json, and each price level's shown price into PRICE_FILE.
int run_gen_travels(const SubcommandArgs& args);

// gen-employees TABLE OUTDIR: the employee table to employee templates and employee_pool.json.
int run_gen_employees(const SubcommandArgs& args);

// atlas-convert [IN OUT]: an atlas text of the older layout to the newer one (printed and written
// to OUT). skel-convert FILE: a skeleton JSON text of the older format converted and printed.
// skel-names FILE|--record PATH [--skins-out F] [--animations-out F]: a skeleton's skin and
// animation names. npc-resave OUT [SCENE]: an NPC scene re-saved as a node tree to OUT.
int run_atlas_convert(const SubcommandArgs& args);
int run_skel_convert(const SubcommandArgs& args);
int run_skel_names(const SubcommandArgs& args);
int run_npc_resave(const SubcommandArgs& args);

// import-fix-people TABLE ROSTER NPC_DIR: the fixed-candidate table into the roster record.
int run_import_fix_people(const SubcommandArgs& args);

// save-edit: rewrites chosen keys of the records in a slot file.
int run_save_edit(const SubcommandArgs& args);

// gen-items [--content DIR] [KIND...]: the designers' item tables to item records, every kind
// without an argument (kinds: item, food, pet, clothes, indoor_background, furniture,
// customize_furniture, export_furniture, or their generators' names).
int run_gen_items(const SubcommandArgs& args);

// house-bundles [--content DIR]: the house bundle table onto the house records.
int run_house_bundles(const SubcommandArgs& args);

// gen-all [--content DIR]: every item and recipe generator in turn, with the totals.
int run_gen_all(const SubcommandArgs& args);

// buff-maintenance [--content DIR] [--edit tick|desc|tags|study-keys|work-keys]: one bulk edit of
// the buff records directly in the buff folder, the duration and tick edit by default.
int run_buff_maintenance(const SubcommandArgs& args);

// gen-npc-icons [--content DIR]: the face pictures of resource/npc_data/icon/ into the NPC icon
// list record.
int run_gen_npc_icons(const SubcommandArgs& args);

// gen-keypair [--user-dir DIR]: a new RSA key pair as private.key and public.key there.
int run_gen_keypair(const SubcommandArgs& args);

// catalog [--content DIR]: rebuilds the item and buff catalogues from their record folders.
int run_catalog(const SubcommandArgs& args);
