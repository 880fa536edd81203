#include "text/credits.h"

#include <string>

#include "assets/builtin_tables.h"
#include "runtime/game_error.h"
#include "runtime/int16.h"
#include "runtime/table.h"
#include "video/turtle.h"

namespace vorpel {

namespace {

// The last path position; positions above it are still to come in from the right.
constexpr int LAST_POSITION = 169;

int glyph_of(char c) { return glyph_of_char[static_cast<unsigned char>(c)]; }

}  // namespace

void run_credits(Machine& machine, float centre_y, std::string_view text) {
    if (text.size() > 94)
        raise_error(ErrorNumber::illegal_function_call,
                    "credits text of " + std::to_string(text.size()) + " characters");
    for (char c : text)
        if (glyph_of(c) > 50)  // "*" and the cursor have no vector glyph
            raise_error(ErrorNumber::illegal_function_call,
                        "credits text holds code " + std::to_string(static_cast<unsigned char>(c)));

    Display& display = machine.display;
    display.set_view(0, Int16::from_real(centre_y - 35.0f), 319, Int16::from_real(centre_y + 35.0f));

    // credit_position[i]: the path position of character i (from 1); each
    // starts 6 positions (12 pixels) behind the one before it.
    const int n = static_cast<int>(text.size());
    Table<Int16, 95> credit_position{};
    for (int i = 1; i <= n; ++i) credit_position[i] = 6 * i + LAST_POSITION;

    std::string commands;
    for (;;) {
        if (!machine.poll_key().empty()) return;
        display.clear_view();
        for (int i = 1; i <= n; ++i) {
            const int p = credit_position[i];
            if (p <= LAST_POSITION) {
                // The plot in the background colour only places the pen.
                display.plot(path_x[p], Int16::from_real(static_cast<float>(path_y[p]) + centre_y), 0);
                // The angle goes in negated, after a blank or the minus sign of
                // the table value: "TA- 57" or "TA--60".
                const int angle = path_angle[p];
                commands = angle >= 0 ? "TA- " : "TA-";
                commands += std::to_string(angle);
                commands += vector_glyphs[glyph_of(text[static_cast<std::size_t>(i - 1)])];
                run_turtle(display, commands);
            }
            // Off the left end a character queues up behind the last one again.
            credit_position[i] = p - 1 < 0 ? Int16(6 * n) : Int16(p - 1);
        }
        display.copy_page(0, 1);
        machine.wait_point(Pace::refresh);
    }
}

}  // namespace vorpel
