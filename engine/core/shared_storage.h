// SharedStorage: the storage behind a container handle, shared by its copies and made on the
// first write or copy, so a container made and never copied allocates nothing.
#pragma once

#include <memory>

template <typename Data>
class SharedStorage {
public:
    SharedStorage() noexcept = default;
    explicit SharedStorage(std::shared_ptr<Data> p) : p_(std::move(p)) {}
    // Copies share, so copying makes the storage in the original too.
    SharedStorage(const SharedStorage& o) : p_(o.shared()) {}
    SharedStorage(SharedStorage&& o) noexcept = default;  // o is left without storage
    SharedStorage& operator=(const SharedStorage& o) {
        if (this != &o) p_ = o.shared();
        return *this;
    }
    SharedStorage& operator=(SharedStorage&& o) noexcept = default;

    // The storage, made when missing (even through a const handle: two threads must not copy
    // one never-copied empty container at the same time).
    const std::shared_ptr<Data>& shared() const {
        if (!p_) p_ = std::make_shared<Data>();
        return p_;
    }
    // The storage, or null while none is made.
    Data* get() const { return p_.get(); }
    bool operator==(const SharedStorage& o) const { return p_ == o.p_; }

private:
    mutable std::shared_ptr<Data> p_;
};
