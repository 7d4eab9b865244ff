// Storage shared by the copies of a value until one of them changes it
// (copy on write), counted by the copies themselves. A copy that finds
// itself the only holder may write in place: the count is read with
// acquire, so every read and write the other holders made before letting go
// (a worker's copy, released on its thread) comes before that write.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace eng {

template <class T>
class SharedStorage {
public:
    SharedStorage() = default;  // holds nothing
    template <class... Args>
    static SharedStorage make(Args&&... args) {
        SharedStorage storage;
        storage.node_ = new Node(std::forward<Args>(args)...);
        return storage;
    }
    SharedStorage(const SharedStorage& other) noexcept : node_(other.node_) {
        if (node_ != nullptr) node_->holders.fetch_add(1, std::memory_order_relaxed);
    }
    SharedStorage(SharedStorage&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    SharedStorage& operator=(SharedStorage other) noexcept {
        std::swap(node_, other.node_);
        return *this;
    }
    ~SharedStorage() {
        if (node_ != nullptr && node_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
    }

    T* get() const { return node_ != nullptr ? &node_->value : nullptr; }
    T& operator*() const { return node_->value; }
    T* operator->() const { return &node_->value; }
    // Whether this copy is the storage's only holder.
    bool unique() const { return node_ != nullptr && node_->holders.load(std::memory_order_acquire) == 1; }
    // What tells one storage from another.
    const void* identity() const { return node_; }
    // The same storage.
    bool operator==(const SharedStorage& other) const { return node_ == other.node_; }

private:
    struct Node {
        template <class... Args>
        explicit Node(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
        std::atomic<std::size_t> holders{1};
    };
    Node* node_ = nullptr;
};

}  // namespace eng
