// Turtle strings over any bytes, on a display of their own: a string is
// either drawn or refused with error 5 before anything moves.

#include "fuzz_target.h"
#include "runtime/game_error.h"
#include "video/turtle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vorpel::Display display;
    const std::string commands = vorpel::fuzz::bytes_of(data, size);
    const vorpel::Pen before = display.pen();
    try {
        vorpel::run_turtle(display, commands);
    } catch (const vorpel::GameError&) {
        // Refused before the pen moved or a pixel was set.
        const vorpel::Pen after = display.pen();
        if (after.x != before.x || after.y != before.y || after.colour != before.colour || after.angle != before.angle)
            __builtin_trap();
        for (uint8_t p : display.page(0))
            if (p != 0) __builtin_trap();
    }
    return 0;
}
