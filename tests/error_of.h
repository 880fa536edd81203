#pragma once
// The game error a call raises, or nullopt when it raises none.

#include <functional>
#include <optional>

#include "runtime/game_error.h"

namespace vorpel::testing {

inline std::optional<ErrorNumber> error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const GameError& e) {
        return e.number();
    }
    return std::nullopt;
}

}  // namespace vorpel::testing
