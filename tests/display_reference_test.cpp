// The display's fast fill, box and blit against plain, obviously right
// versions written here pixel by pixel, on a few hundred random pictures,
// views and calls: the same pages, the same refusals.

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "error_of.h"

#include "video/display.h"

namespace vorpel {
namespace {

using testing::error_of;

std::size_t index_of(int x, int y) { return static_cast<std::size_t>(y * SCREEN_W + x); }

int pick(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

// A view with random corners, now and then the whole screen.
View random_view(std::mt19937& random) {
    if (pick(random, 0, 4) == 0) return View{};
    int x1 = pick(random, 0, SCREEN_W - 1), x2 = pick(random, 0, SCREEN_W - 2);
    int y1 = pick(random, 0, SCREEN_H - 1), y2 = pick(random, 0, SCREEN_H - 2);
    if (x2 >= x1) ++x2;  // never equal
    if (y2 >= y1) ++y2;
    return View{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Draws `page` onto the draw page whole, then sets `view`.
void load(Display& d, const PagePixels& page, const View& view) {
    d.reset_view();
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) d.plot(x, y, page[index_of(x, y)]);
    d.set_view(view.x1, view.y1, view.x2, view.y2);
}

// Where the pages differ first, for the failure message.
std::string first_difference(const PagePixels& got, const PagePixels& expected) {
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i])
            return "(" + std::to_string(i % SCREEN_W) + ", " + std::to_string(i / SCREEN_W) + ") is " +
                   std::to_string(got[i]) + ", expected " + std::to_string(expected[i]);
    return "none";
}

// The rule itself: every pixel reachable from the seed by steps left, right,
// up and down through non-border pixels inside the view takes the paint.
void reference_fill(PagePixels& page, const View& view, int x, int y, uint8_t paint, uint8_t border) {
    if (!view.contains(x, y) || page[index_of(x, y)] == border) return;
    std::vector<bool> reached(page.size(), false);
    std::deque<std::pair<int, int>> queue{{x, y}};
    reached[index_of(x, y)] = true;
    while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        for (auto [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
            if (!view.contains(nx, ny) || reached[index_of(nx, ny)] || page[index_of(nx, ny)] == border) continue;
            reached[index_of(nx, ny)] = true;
            queue.push_back({nx, ny});
        }
    }
    for (std::size_t i = 0; i < page.size(); ++i)
        if (reached[i]) page[i] = paint;
}

// Noise of the border attribute at a random density (from open areas to
// mazes of tiny pockets) over other attributes, the paint among them, with
// some box outlines in the border attribute for long walls and closed rooms.
PagePixels random_fill_picture(std::mt19937& random, uint8_t border, uint8_t paint) {
    const double density = std::uniform_real_distribution<double>(0.0, 0.5)(random);
    const auto other = [&] { return static_cast<uint8_t>((border + pick(random, 1, 15)) % 16); };
    const uint8_t common = paint != border ? paint : other();
    PagePixels page{};
    for (uint8_t& v : page)
        v = std::bernoulli_distribution(density)(random) ? border : pick(random, 0, 1) == 0 ? common : other();
    for (int boxes = pick(random, 0, 6); boxes > 0; --boxes) {
        const int x1 = pick(random, 0, SCREEN_W - 1), x2 = pick(random, x1, SCREEN_W - 1);
        const int y1 = pick(random, 0, SCREEN_H - 1), y2 = pick(random, y1, SCREEN_H - 1);
        for (int x = x1; x <= x2; ++x) page[index_of(x, y1)] = page[index_of(x, y2)] = border;
        for (int y = y1; y <= y2; ++y) page[index_of(x1, y)] = page[index_of(x2, y)] = border;
    }
    return page;
}

TEST(DisplayReference, FloodFillPaintsExactlyTheFourConnectedRegion) {
    std::mt19937 random(20260117);
    int large = 0, none = 0;  // fills of more than 1000 pixels, fills that changed nothing
    for (int round = 0; round < 300; ++round) {
        const auto border = static_cast<uint8_t>(pick(random, 0, 15));
        // The game's own case, paint == border, half of the time.
        const auto paint = pick(random, 0, 1) == 0 ? border : static_cast<uint8_t>(pick(random, 0, 15));
        PagePixels expected = random_fill_picture(random, border, paint);
        const View view = random_view(random);
        // Seeds anywhere on the screen, so also outside the view; some of
        // those inside sit on the border attribute.
        int x = pick(random, 0, SCREEN_W - 1), y = pick(random, 0, SCREEN_H - 1);
        if (pick(random, 0, 3) != 0) {
            x = pick(random, view.x1, view.x2);
            y = pick(random, view.y1, view.y2);
        }
        if (pick(random, 0, 9) == 0) expected[index_of(x, y)] = border;

        Display d;
        load(d, expected, view);
        const PagePixels before = expected;
        reference_fill(expected, view, x, y, paint, border);
        int changed = 0;
        for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != expected[i];
        large += changed > 1000;
        none += changed == 0;
        d.flood_fill(x, y, paint, border);
        ASSERT_EQ(d.page(0), expected) << "round " << round << ": fill (" << x << ", " << y << ") paint " << int{paint}
                                       << " border " << int{border} << " in view (" << view.x1 << ", " << view.y1
                                       << ")-(" << view.x2 << ", " << view.y2
                                       << "); first difference: " << first_difference(d.page(0), expected);
    }
    // The rounds reached both large regions and calls that must do nothing.
    EXPECT_GT(large, 60);
    EXPECT_GT(none, 60);
}

TEST(DisplayReference, BoxOutlineIsClippedToTheView) {
    std::mt19937 random(2718);
    for (int round = 0; round < 300; ++round) {
        PagePixels expected{};
        for (uint8_t& v : expected) v = static_cast<uint8_t>(pick(random, 0, 15));
        const View view = random_view(random);
        Display d;
        load(d, expected, view);
        // Corners in either order, on the screen or off it on any side.
        const int x1 = pick(random, -20, SCREEN_W + 20), x2 = pick(random, -20, SCREEN_W + 20);
        const int y1 = pick(random, -20, SCREEN_H + 20), y2 = pick(random, -20, SCREEN_H + 20);
        const int colour = pick(random, 0, 255);
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                const bool on_side = (x == x1 || x == x2) && y >= std::min(y1, y2) && y <= std::max(y1, y2);
                const bool on_top_or_bottom = (y == y1 || y == y2) && x >= std::min(x1, x2) && x <= std::max(x1, x2);
                if ((on_side || on_top_or_bottom) && view.contains(x, y))
                    expected[index_of(x, y)] = static_cast<uint8_t>(std::min(colour, 15));
            }
        d.draw_box(x1, y1, x2, y2, colour);
        ASSERT_EQ(d.page(0), expected) << "round " << round << ": box (" << x1 << ", " << y1 << ")-(" << x2 << ", "
                                       << y2 << ") colour " << colour
                                       << "; first difference: " << first_difference(d.page(0), expected);
    }
}

// The rule of a blit pixel by pixel: the page's new attribute from the page's
// and the sprite's, or -1 for a mode that does not exist.
int reference_combine(int mode, uint8_t page, uint8_t sprite) {
    switch (mode) {
        case BLIT_OR: return page | sprite;
        case BLIT_AND: return page & sprite;
        case BLIT_INVERT: return ~sprite & 15;
        case BLIT_COPY: return sprite;
        case BLIT_XOR: return page ^ sprite;
        default: return -1;
    }
}

// The acceptance rule: the top-left on the screen, the bottom-right inside
// the view, a mode that exists.
bool reference_accepts(const View& view, int x, int y, const Sprite& s, int mode) {
    return x >= 0 && y >= 0 && view.contains(x + s.w - 1, y + s.h - 1) && reference_combine(mode, 0, 0) >= 0;
}

TEST(DisplayReference, BlitMatchesThePixelRuleOrIsRefused) {
    std::mt19937 random(31415);
    int drawn = 0, refused = 0;
    for (int round = 0; round < 600; ++round) {
        PagePixels expected{};
        for (uint8_t& v : expected) v = static_cast<uint8_t>(pick(random, 0, 15));
        const View view = random_view(random);
        Sprite s;
        s.w = pick(random, 1, 40);
        s.h = pick(random, 1, 40);
        s.pixels.resize(static_cast<std::size_t>(s.w * s.h));
        for (uint8_t& v : s.pixels) v = static_cast<uint8_t>(pick(random, 0, 15));
        // Mostly where the bottom-right lands in or near the view; sometimes
        // at a negative corner or with a mode that does not exist.
        int x = pick(random, view.x1 - s.w - 2, view.x2 - s.w + 3);
        int y = pick(random, view.y1 - s.h - 2, view.y2 - s.h + 3);
        if (pick(random, 0, 19) == 0) x = -pick(random, 1, 5);
        const int mode = pick(random, 0, 29) == 0 ? 5 : pick(random, 0, 4);

        Display d;
        load(d, expected, view);
        const bool accepted = reference_accepts(view, x, y, s, mode);
        if (accepted)
            for (int j = 0; j < s.h; ++j)
                for (int i = 0; i < s.w; ++i) {
                    uint8_t& v = expected[index_of(x + i, y + j)];
                    v = static_cast<uint8_t>(reference_combine(mode, v, s.at(i, j)));
                }
        const auto err = error_of([&] { d.blit_sprite(x, y, s, static_cast<BlitMode>(mode)); });
        (accepted ? drawn : refused)++;
        const std::string call = "round " + std::to_string(round) + ": " + std::to_string(s.w) + "x" +
                                 std::to_string(s.h) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") mode " + std::to_string(mode);
        ASSERT_EQ(err, accepted ? std::nullopt : std::optional(ErrorNumber::illegal_function_call)) << call;
        ASSERT_EQ(d.page(0), expected) << call << "; first difference: " << first_difference(d.page(0), expected);
    }
    // Both sides of the rule were tried often.
    EXPECT_GT(drawn, 200);
    EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace vorpel
