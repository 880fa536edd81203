#include "video/turtle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

#include "runtime/game_error.h"
#include "runtime/int16.h"

namespace vorpel {

namespace {

// The shape of a pixel of the 320 x 200 screen, width over height: turned
// steps are stretched by it so that a figure keeps its proportions.
constexpr float ASPECT = 213.0f / 256.0f;

// The pen's pixel must stay a 16-bit coordinate.
constexpr int64_t LOWEST = -32768 * 256;
constexpr int64_t HIGHEST = 32767 * 256 + 255;

struct Step {
    char letter;
    int dx, dy;
};
constexpr Step STEPS[] = {
    {'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0}, {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1},
};

// Reads a command string with its blanks and tabs left out.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The next character in upper case, or -1 at the end.
    int peek() {
        while (i_ < text_.size() && (text_[i_] == ' ' || text_[i_] == '\t')) ++i_;
        if (i_ >= text_.size()) return -1;
        const unsigned char c = static_cast<unsigned char>(text_[i_]);
        return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    }
    int take() {
        const int c = peek();
        if (c >= 0) ++i_;
        return c;
    }

    // A number if one starts here: signs, then digits.
    std::optional<int> number() {
        bool negative = false, signed_ = false;
        for (int c = peek(); c == '+' || c == '-'; c = peek()) {
            if (take() == '-') negative = !negative;
            signed_ = true;
        }
        if (!is_digit(peek())) {
            if (signed_) fail("a sign without digits");
            return std::nullopt;
        }
        int value = 0;
        while (is_digit(peek())) {
            value = value * 10 + (take() - '0');
            if (value > 32767) fail("a number beyond 32767");
        }
        return negative ? -value : value;
    }

    [[noreturn]] void fail(const std::string& why) const {
        raise_error(ErrorNumber::illegal_function_call, "turtle string \"" + std::string(text_) + "\": " + why);
    }

private:
    static bool is_digit(int c) { return c >= '0' && c <= '9'; }

    std::string_view text_;
    std::size_t i_ = 0;
};

void set_angle(Pen& pen, int degrees) {
    pen.angle = degrees < 0 ? degrees + 360 : degrees;
    // In single precision throughout, as the letters of the credits were
    // drawn: a different rounding moves the odd pixel of a turned glyph.
    const float theta = static_cast<float>(pen.angle) * std::numbers::pi_v<float> / 180.0f;
    const float cos_theta = std::cos(theta);
    const float sin_theta = std::sin(theta);
    pen.c1 = cos_theta;
    pen.c2 = -ASPECT * sin_theta;
    pen.c3 = sin_theta / ASPECT;
}

// One pixel per step along the longer axis, both ends included.
void draw_line(Display& display, int x0, int y0, int x1, int y1, int colour) {
    const View& view = display.view();
    if (std::max(x0, x1) < view.x1 || std::min(x0, x1) > view.x2 || std::max(y0, y1) < view.y1 ||
        std::min(y0, y1) > view.y2)
        return;
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        display.plot(x0, y0, colour);  // clips to the view
        if (x0 == x1 && y0 == y1) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void step(Display& display, Pen& pen, const Reader& reader, int mx, int my, bool draw) {
    const auto fx = static_cast<float>(mx), fy = static_cast<float>(my);
    const float turned_x = fx * pen.c1 + fy * pen.c3;
    const float turned_y = fy * pen.c1 + fx * pen.c2;
    const int64_t x = pen.x + static_cast<int64_t>(round_half_even(turned_x * 256.0f));
    const int64_t y = pen.y + static_cast<int64_t>(round_half_even(turned_y * 256.0f));
    if (x < LOWEST || x > HIGHEST || y < LOWEST || y > HIGHEST) reader.fail("the pen leaves the 16-bit plane");
    // The pixel of a fixed-point coordinate is its floor, also below zero.
    if (draw && !pen.blind)
        draw_line(display, pen.x >> 8, pen.y >> 8, static_cast<int>(x >> 8), static_cast<int>(y >> 8), pen.colour);
    // Set after drawing: plot moves the pen to every pixel it sets.
    pen.x = static_cast<int32_t>(x);
    pen.y = static_cast<int32_t>(y);
    pen.blind = false;
}

// Runs the string on `pen`, setting pixels only when `draw` is set.
void interpret(Display& display, Pen& pen, std::string_view commands, bool draw) {
    Reader reader(commands);
    for (int c = reader.take(); c >= 0; c = reader.take()) {
        const Step* found =
            std::find_if(std::begin(STEPS), std::end(STEPS), [c](const Step& s) { return s.letter == c; });
        if (found != std::end(STEPS)) {
            const int n = reader.number().value_or(1);
            step(display, pen, reader, found->dx * n, found->dy * n, draw);
            continue;
        }
        switch (c) {
            case 'B': pen.blind = true; break;
            case 'C': {
                const auto colour = reader.number();
                if (!colour || *colour < 0 || *colour > 15) reader.fail("C needs a colour 0..15");
                pen.colour = *colour;
                break;
            }
            case 'T': {
                if (reader.take() != 'A') reader.fail("T not followed by A");
                const auto angle = reader.number();
                if (!angle || *angle < -360 || *angle > 360) reader.fail("TA needs an angle -360..360");
                set_angle(pen, *angle);
                break;
            }
            default:
                reader.fail(c == '\0' ? std::string("a NUL character")
                                      : "the command " + std::string(1, static_cast<char>(c)));
        }
    }
}

}  // namespace

void run_turtle(Display& display, std::string_view commands) {
    // A dry run on a copy of the pen refuses a bad string before anything
    // is drawn or moved.
    Pen trial = display.pen();
    interpret(display, trial, commands, false);
    interpret(display, display.pen(), commands, true);
}

}  // namespace vorpel
