/*
 * Wraps a vector of raw pointers and pairs each listing with one retain, given back when that
 * listing ends. An item listed twice therefore holds two references. Releasing can destroy an
 * object and run its destructor, so removals update the vector first and release last.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// An ordered list that holds a reference on each element while it is listed.
// The game's board lists, crush queues and paused-node lists are of this kind.
template <class T>
class RetainList {
public:
    RetainList() = default;
    RetainList(const RetainList& other) : items_(other.items_) { retainAll(); }
    // The references travel with the pointers, so no counts change; the source is emptied so that
    // it won't release them.
    RetainList(RetainList&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    RetainList& operator=(const RetainList& other) {
        if (this != &other) {
            // The new items are retained before the old ones are released, so an item in both
            // lists survives. The old ones go when `copy` leaves scope.
            RetainList copy(other);
            swap(copy);
        }
        return *this;
    }
    RetainList& operator=(RetainList&& other) noexcept {
        if (this != &other) {
            clear();
            items_.swap(other.items_);
        }
        return *this;
    }
    ~RetainList() { clear(); }

    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        items_.push_back(item);
    }
    void insert(std::size_t index, T* item) {
        if (!item) return;
        item->retain();
        // An index past the end appends: 9 in a list of 3 becomes 3.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
    }
    // Removes the first occurrence; returns whether the item was listed.
    bool eraseObject(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        item->release();
        return true;
    }
    void eraseAt(std::size_t index) {
        // `at` throws on a bad index before anything has changed.
        T* item = items_.at(index);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        // The list is already empty when the releases run, so a destructor that looks at it finds
        // no half-released items.
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old) item->release();
    }
    bool contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    int indexOf(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }

    T* at(std::size_t index) const { return items_.at(index); }
    T* operator[](std::size_t index) const { return items_[index]; }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void swap(RetainList& other) noexcept { items_.swap(other.items_); }

    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }
    // A plain snapshot, for passes whose body may change the list.
    std::vector<T*> snapshot() const { return items_; }

private:
    void retainAll() {
        for (T* item : items_) item->retain();
    }
    std::vector<T*> items_;
};

}  // namespace engine
