// Translation keys of the game's common warnings and confirm questions, shown in message boxes
// and warning panels.
#pragma once

#include "engine/core/variant.h"

class WarningText {
public:
    WarningText() = delete;

    static inline const String not_enough_money_text = "INFO_NOT_ENOUGH_MONEY_TEXT";
    static inline const String job_req_consecutive_not_reached = "INFO_JOB_REQ_CONSECUTIVE_NOT_REACHED";
    static inline const String job_req_not_satisfied = "INFO_JOB_REQ_NOT_SATISFIED";
    static inline const String course_req_not_satisfied = "INFO_COURSE_REQ_NOT_SATISFIED";
    static inline const String general_req_not_statisfied = "INFO_GENERAL_REQ_NOT_STATISFIED";
    static inline const String scratch_not_completed = "INFO_SCRATCH_NOT_COMPLETED";
    static inline const String cannot_start_business = "INFO_CANNOT_START_BUSINESS";
    static inline const String not_enough_principal = "INFO_NOT_ENOUGH_PRINCIPAL";
    static inline const String confirm_seek_treatment = "INFO_CONFIRM_SEEK_TREATMENT";
    static inline const String player_busy_state = "INFO_PLAYER_BUSY_STATE";
    static inline const String player_state_disabled = "INFO_PLAYER_STATE_DISABLED";
    static inline const String player_is_dying = "INFO_PLAYER_IS_DYING";
    static inline const String player_is_dead = "INFO_PLAYER_IS_DEAD";
    static inline const String confirm_training_course = "INFO_CONFIRM_TRAINING_COURSE";
    static inline const String confirm_purchase_waybill = "INFO_CONFIRM_PURCHASE_WAYBILL";
    static inline const String no_item_selected = "INFO_NO_ITEM_SELECTED";
    static inline const String pet_food_empty = "INFO_PET_FOOD_EMPTY";
    static inline const String pet_starved = "INFO_PET_STARVED";
    static inline const String no_pet_to_walk = "INFO_NO_PET_TO_WALK";
    static inline const String confirm_date_text = "INFO_CONFIRM_DATE_TEXT";
    static inline const String no_bed_text = "INFO_NO_BED_TEXT";
    static inline const String cannot_change_skin = "INFO_CANNOT_CHANGE_SKIN";
    static inline const String player_unfaithful = "INFO_PLAYER_UNFAITHFUL";
    static inline const String npc_unfaithful = "INFO_NPC_UNFAITHFUL";
    static inline const String scratch_congradulation1 = "INFO_SCRATCH_CONGRADULATION1";
    static inline const String scratch_congradulation2 = "INFO_SCRATCH_CONGRADULATION2";
    static inline const String scratch_congradulation3 = "INFO_SCRATCH_CONGRADULATION3";
    static inline const String scratch_congradulation4 = "INFO_SCRATCH_CONGRADULATION4";
    static inline const String npc_invite1 = "INFO_NPC_INVITE1";
    static inline const String npc_invite2 = "INFO_NPC_INVITE2";
    static inline const String npc_invite3 = "INFO_NPC_INVITE3";
    static inline const String npc_invite_confirm = "INFO_NPC_INVITE_CONFIRM";
    static inline const String npc_invite_deny = "INFO_NPC_INVITE_DENY";
    static inline const String dialog_keep_note = "INFO_DIALOG_KEEP_NOTE";
    static inline const String dialog_ok = "INFO_DIALOG_OK";
    static inline const String invest_upper_limit = "INFO_INVEST_UPPER_LIMIT";
    static inline const String work_state_cannot_invest = "INFO_WORK_STATE_CANNOT_INVEST";
    static inline const String thief_stealing = "INFO_THIEF_STEALING";
};
