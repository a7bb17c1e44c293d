// Translation keys of the game's common warnings and confirm questions, shown in message boxes
// and warning panels. Game code names them through these constants, never as literals; the
// content check walks all() to find a translation for each.
#pragma once

#include <span>

#include "engine/core/variant.h"

// Holds the name and key pairs in one list, which WarningText expands twice: first into a String
// constant for each pair, then into an array of their addresses that all() hands out. X stands for
// the macro applied to each pair, so a pair added here gets both its constant and its place in
// all(), in list order. Every line but the last must end in a backslash. A // comment inside the
// list would swallow the pairs after it, because lines are joined before comments are removed.
#define LIFESIM_WARNING_TEXTS(X)                                               \
    X(not_enough_money_text, "INFO_NOT_ENOUGH_MONEY_TEXT")                     \
    X(job_req_consecutive_not_reached, "INFO_JOB_REQ_CONSECUTIVE_NOT_REACHED") \
    X(job_req_not_satisfied, "INFO_JOB_REQ_NOT_SATISFIED")                     \
    X(course_req_not_satisfied, "INFO_COURSE_REQ_NOT_SATISFIED")               \
    X(general_req_not_statisfied, "INFO_GENERAL_REQ_NOT_STATISFIED")           \
    X(scratch_not_completed, "INFO_SCRATCH_NOT_COMPLETED")                     \
    X(cannot_start_business, "INFO_CANNOT_START_BUSINESS")                     \
    X(not_enough_principal, "INFO_NOT_ENOUGH_PRINCIPAL")                       \
    X(confirm_seek_treatment, "INFO_CONFIRM_SEEK_TREATMENT")                   \
    X(player_busy_state, "INFO_PLAYER_BUSY_STATE")                             \
    X(player_state_disabled, "INFO_PLAYER_STATE_DISABLED")                     \
    X(player_is_dying, "INFO_PLAYER_IS_DYING")                                 \
    X(player_is_dead, "INFO_PLAYER_IS_DEAD")                                   \
    X(confirm_training_course, "INFO_CONFIRM_TRAINING_COURSE")                 \
    X(confirm_purchase_waybill, "INFO_CONFIRM_PURCHASE_WAYBILL")               \
    X(no_item_selected, "INFO_NO_ITEM_SELECTED")                               \
    X(pet_food_empty, "INFO_PET_FOOD_EMPTY")                                   \
    X(pet_starved, "INFO_PET_STARVED")                                         \
    X(no_pet_to_walk, "INFO_NO_PET_TO_WALK")                                   \
    X(activity_cooling_down, "INFO_ACTIVITY_COOLING_DOWN")                     \
    X(confirm_date_text, "INFO_CONFIRM_DATE_TEXT")                             \
    X(no_bed_text, "INFO_NO_BED_TEXT")                                         \
    X(cannot_change_skin, "INFO_CANNOT_CHANGE_SKIN")                           \
    X(player_unfaithful, "INFO_PLAYER_UNFAITHFUL")                             \
    X(npc_unfaithful, "INFO_NPC_UNFAITHFUL")                                   \
    X(scratch_congradulation1, "INFO_SCRATCH_CONGRADULATION1")                 \
    X(scratch_congradulation2, "INFO_SCRATCH_CONGRADULATION2")                 \
    X(scratch_congradulation3, "INFO_SCRATCH_CONGRADULATION3")                 \
    X(scratch_congradulation4, "INFO_SCRATCH_CONGRADULATION4")                 \
    X(npc_invite1, "INFO_NPC_INVITE1")                                         \
    X(npc_invite2, "INFO_NPC_INVITE2")                                         \
    X(npc_invite3, "INFO_NPC_INVITE3")                                         \
    X(npc_invite_confirm, "INFO_NPC_INVITE_CONFIRM")                           \
    X(npc_invite_deny, "INFO_NPC_INVITE_DENY")                                 \
    X(dialog_keep_note, "INFO_DIALOG_KEEP_NOTE")                               \
    X(dialog_ok, "INFO_DIALOG_OK")                                             \
    X(invest_upper_limit, "INFO_INVEST_UPPER_LIMIT")                           \
    X(work_state_cannot_invest, "INFO_WORK_STATE_CANNOT_INVEST")               \
    X(thief_stealing, "INFO_THIEF_STEALING")

class WarningText {
public:
    // The class only groups static members, so no object of it can be made.
    WarningText() = delete;

// Turns X(pet_starved, "INFO_PET_STARVED") into a static constant named pet_starved that holds
// "INFO_PET_STARVED". The inline keyword lets many source files include this header and still
// share one definition of each constant, which also gives each a single address for all().
#define LIFESIM_WARNING_TEXT(name, key) static inline const String name = key;
    // The helper macro is undefined right after use because its name is defined again below with
    // another body.
    LIFESIM_WARNING_TEXTS(LIFESIM_WARNING_TEXT)
#undef LIFESIM_WARNING_TEXT

    // Every key above.
    static std::span<const String* const> all() {
// Yields the constant's address and ignores the key, so X(dialog_ok, "INFO_DIALOG_OK") becomes
// &dialog_ok followed by a comma. The comma left after the last entry is allowed in an array
// initialiser.
#define LIFESIM_WARNING_TEXT(name, key) &name,
        // Static because the returned span does not own its elements: a plain local array would be
        // gone once all() returned. The size is left to the initialiser, so it follows the list.
        static const String* const keys[] = {LIFESIM_WARNING_TEXTS(LIFESIM_WARNING_TEXT)};
#undef LIFESIM_WARNING_TEXT
        return keys;
    }
};
