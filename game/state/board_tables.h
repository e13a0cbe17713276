#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/retain_list.h"

class BoardEdit;
class Candy;

// The board's statics as the game reads them. Only BoardEdit writes them, so the
// candy layer, list_Candy, the 9 x 9 tables and the cells' content marks cannot
// drift apart; everyone else reads them as before (a table entry is still a plain
// pointer, a mark still its value).

// A 9 x 9 table indexed [row][col] that holds a reference on every object it
// points at, so an entry is never left pointing at a freed object.
template <class T, std::size_t Lines = 9>
class BoardTable {
public:
    class Line {
    public:
        class Iterator {
        public:
            explicit Iterator(const engine::RefPtr<T>* at) : at_(at) {}
            T* operator*() const { return at_->get(); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }
            bool operator==(const Iterator& other) const { return at_ == other.at_; }

        private:
            const engine::RefPtr<T>* at_;
        };

        T* operator[](const std::size_t col) const { return cells_[col].get(); }
        Iterator begin() const { return Iterator(cells_.data()); }
        Iterator end() const { return Iterator(cells_.data() + Lines); }
        static constexpr std::size_t size() { return Lines; }

    private:
        friend class BoardTable;
        std::array<engine::RefPtr<T>, Lines> cells_;
    };

    BoardTable() = default;
    BoardTable(const BoardTable&) = delete;
    BoardTable& operator=(const BoardTable&) = delete;

    const Line& operator[](const std::size_t row) const { return lines_[row]; }
    typename std::array<Line, Lines>::const_iterator begin() const { return lines_.begin(); }
    typename std::array<Line, Lines>::const_iterator end() const { return lines_.end(); }
    static constexpr std::size_t size() { return Lines; }

private:
    friend class BoardEdit;
    void set(const std::size_t row, const std::size_t col, T* object) {
        lines_[row].cells_[col] = engine::RefPtr<T>(object);
    }
    void clear() {
        for (Line& line : lines_) {
            for (engine::RefPtr<T>& cell : line.cells_) cell.reset();
        }
    }
    std::array<Line, Lines> lines_;
};

// The list of every candy on the board, read-only outside BoardEdit.
class CandyList {
public:
    using Items = engine::RetainList<Candy>;

    CandyList() = default;
    CandyList(const CandyList&) = delete;
    CandyList& operator=(const CandyList&) = delete;

    // Reads: the same as the list's own.
    operator const Items&() const { return items_; }
    const Items& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const Candy* candy) const { return items_.contains(candy); }
    int indexOf(const Candy* candy) const { return items_.indexOf(candy); }
    Candy* at(const std::size_t index) const { return items_.at(index); }
    Candy* operator[](const std::size_t index) const { return items_[index]; }
    Candy* front() const { return items_.front(); }
    Candy* back() const { return items_.back(); }
    std::vector<Candy*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Candy*>::const_iterator end() const { return items_.end(); }
    std::vector<Candy*> snapshot() const { return items_.snapshot(); }

private:
    friend class BoardEdit;
    Items items_;
};

// A mark of a cell that reads as its value and is written by BoardEdit only.
template <class T>
class CellMark {
public:
    constexpr explicit CellMark(const T value) : value_(value) {}
    CellMark(const CellMark&) = default;
    CellMark& operator=(const CellMark&) = delete;

    constexpr operator T() const { return value_; }
    constexpr T get() const { return value_; }

private:
    friend class BoardEdit;
    T value_;
};
