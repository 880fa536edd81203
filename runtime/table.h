#pragma once
// Fixed-size tables indexed from 0 whose every access is checked: an index
// outside the table is the subscript-out-of-range error (9). Tables of tables
// give the game's multi-dimensional arrays.

#include <array>
#include <cstddef>
#include <string>

#include "runtime/game_error.h"

namespace vorpel {

template <class T, std::size_t N>
class Table {
public:
    static constexpr int size() { return static_cast<int>(N); }

    T& operator[](int i) { return items_[checked(i)]; }
    const T& operator[](int i) const { return items_[checked(i)]; }

    void fill(const T& value) { items_.fill(value); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    std::array<T, N> items_{};  // public so constant tables can be written as aggregates

private:
    static std::size_t checked(int i) {
        if (i < 0 || i >= static_cast<int>(N))
            raise_error(ErrorNumber::subscript_out_of_range,
                        "index " + std::to_string(i) + " outside 0.." + std::to_string(N - 1));
        return static_cast<std::size_t>(i);
    }
};

}  // namespace vorpel
