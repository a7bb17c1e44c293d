/*
 * Forwards interface events to whoever is connected to the bus; nothing is kept between calls.
 * Each send method takes typed arguments and emits the matching signal, while bind_members
 * declares the signals and exposes the senders to calls by name. Signals without a sender here are
 * only declared.
 */
#include "game/simulation/services/signal_manager.h"

#include "game/simulation/services/logger.h"

SignalManager::SignalManager() : GlobalSingleton(this) {
    set_name("SignalManager");
    // The bus keeps processing while the game is paused.
    set_process_mode(PROCESS_MODE_ALWAYS);
}

void SignalManager::send_changed_inventory_visibility() {
    Logger::info("[信号-发送]\t\t\t\t changed_inventory_visibility");
    emit(CHANGED_INVENTORY_VISIBILITY);
}

void SignalManager::send_changed_category(const String& category_id) {
    Logger::info("[信号-发送]changed_category，参数：%s", category_id);
    emit(CHANGED_CATEGORY, category_id);
}

void SignalManager::send_changed_category_tab(const String& category_id, const String& tab_id) {
    Logger::info("[信号-发送]\t\t\t\t changed_category_tab，参数：%s, %s", category_id, tab_id);
    emit(CHANGED_CATEGORY_TAB, category_id, tab_id);
}

void SignalManager::send_show_recipe_detail(const Variant& recipe) {
    Logger::info("[信号-发送]\t\t\t\tshow_recipe_detail，参数：%s", recipe);
    emit(SHOW_RECIPE_DETAIL, recipe);
}

// The one sender that emits without writing a log line first.
void SignalManager::send_crafting_completed(const Dictionary& context) { emit(CRAFTING_COMPLETED, context); }

void SignalManager::send_crafting_failed(const Dictionary& context) {
    Logger::info("[信号-发送]\t\t\t\tcrafting_failed，参数：%s", context);
    emit(CRAFTING_FAILED, context);
}

void SignalManager::bind_members(ClassBinder& b) {
    // A signal name added to the header has to join this list to be declared on the class; its
    // sender, if it gets one, needs a line of its own below.
    for (const char* s :
         {CHANGED_INVENTORY_VISIBILITY, CHANGED_CATEGORY, CHANGED_CATEGORY_TAB, CHANGED_INVENTORY,
          INVENTORY_ITEM_PRESSED, SHOP_ITEM_PRESSED, SHOW_RECIPE_DETAIL, CRAFTING_COMPLETED, CRAFTING_FAILED, BUY_ITEM,
          HOUSE_PURCHASED, SHOP_STOCK_CHANGED, FISHING_START, PLACEMENT_MODE_CHANGED, TASK_TEXT_UPDATED})
        b.signal(s);
    b.method("send_changed_inventory_visibility", &SignalManager::send_changed_inventory_visibility);
    b.method("send_changed_category", &SignalManager::send_changed_category);
    b.method("send_changed_category_tab", &SignalManager::send_changed_category_tab);
    b.method("send_show_recipe_detail", &SignalManager::send_show_recipe_detail);
    b.method("send_crafting_completed", &SignalManager::send_crafting_completed);
    b.method("send_crafting_failed", &SignalManager::send_crafting_failed);
}

REGISTER_CLASS(SignalManager);
