#pragma once
// The game error number a call raises, or 0 when it raises none.

#include <functional>

#include "runtime/game_error.h"

namespace vorpel::testing {

inline int error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const GameError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace vorpel::testing
