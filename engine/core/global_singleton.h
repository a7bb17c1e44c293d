// The one live instance of a global service (the game's autoloads), placed between the service
// and its base class: the first instance made claims the slot and clears it when it goes, so
// get() never hands out a freed object and reads null when no instance lives.
//
//     class SavingManager : public GlobalSingleton<SavingManager, Node> { OBJ_CLASS(SavingManager, Node) ... };
//     SavingManager::SavingManager() : GlobalSingleton(this) {}
//     SavingManager* saving = SavingManager::get();
#pragma once

#include <atomic>

template <typename T, typename Base>
class GlobalSingleton : public Base {
public:
    using Base::get;  // reflection's get(name) stays reachable
    static T* get() { return instance_.load(std::memory_order_acquire); }

protected:
    explicit GlobalSingleton(T* self) : self_(self) {
        T* none = nullptr;
        instance_.compare_exchange_strong(none, self, std::memory_order_acq_rel);
    }
    ~GlobalSingleton() override {
        T* self = self_;
        instance_.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    }

private:
    T* self_;
    static inline std::atomic<T*> instance_{nullptr};
};
