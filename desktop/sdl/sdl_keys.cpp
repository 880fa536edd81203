/*
 * Maps SDL keyboard and controller input to the game's Key and PadButton values. Anything not
 * listed gives nullopt, so the caller can skip it.
 */
#include "desktop/sdl/sdl_keys.h"

#include <SDL.h>

namespace vorpel {

std::optional<Key> key_of_sdl_keyboard(const SDL_Keysym& keysym) {
    // With Num Lock off, keypad digits are read by scancode as the navigation keys printed on
    // them. With it on they fall to the sym switch, which has no keypad digit cases, so they give
    // nullopt.
    if ((keysym.mod & KMOD_NUM) == 0) {
        switch (keysym.scancode) {
            case SDL_SCANCODE_KP_8: return Key::up;
            case SDL_SCANCODE_KP_2: return Key::down;
            case SDL_SCANCODE_KP_4: return Key::left;
            case SDL_SCANCODE_KP_6: return Key::right;
            case SDL_SCANCODE_KP_7: return Key::home;
            case SDL_SCANCODE_KP_9: return Key::page_up;
            case SDL_SCANCODE_KP_1: return Key::end;
            case SDL_SCANCODE_KP_3: return Key::page_down;
            case SDL_SCANCODE_KP_0: return Key::insert;
            case SDL_SCANCODE_KP_PERIOD: return Key::del;
            // Keypad 5 and the other keypad keys go on to be matched by their symbol.
            default: break;
        }
    }
    switch (keysym.sym) {
        case SDLK_RETURN:
        // Keypad Enter works as Return whatever the Num Lock state.
        case SDLK_KP_ENTER: return Key::enter;
        case SDLK_ESCAPE: return Key::escape;
        case SDLK_BACKSPACE: return Key::backspace;
        case SDLK_TAB: return Key::tab;
        case SDLK_UP: return Key::up;
        case SDLK_DOWN: return Key::down;
        case SDLK_LEFT: return Key::left;
        case SDLK_RIGHT: return Key::right;
        case SDLK_HOME: return Key::home;
        case SDLK_PAGEUP: return Key::page_up;
        case SDLK_END: return Key::end;
        case SDLK_PAGEDOWN: return Key::page_down;
        case SDLK_INSERT: return Key::insert;
        case SDLK_DELETE: return Key::del;
        case SDLK_F1: return Key::f1;
        case SDLK_F2: return Key::f2;
        case SDLK_F3: return Key::f3;
        case SDLK_F4: return Key::f4;
        case SDLK_F5: return Key::f5;
        case SDLK_F6: return Key::f6;
        case SDLK_F7: return Key::f7;
        case SDLK_F8: return Key::f8;
        case SDLK_F9: return Key::f9;
        case SDLK_F10: return Key::f10;
        // Letters, digits, F11 and F12 are among the keys that give nullopt.
        default: return std::nullopt;
    }
}

std::optional<PadButton> pad_button_of_sdl(int button) {
    // Only the d-pad, A, B, Start and Back are mapped; X, Y, the shoulders and the stick clicks
    // give nullopt.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::dpad_up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::dpad_down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::dpad_left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::dpad_right;
        case SDL_CONTROLLER_BUTTON_A: return PadButton::a;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::start;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::b;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::back;
        default: return std::nullopt;
    }
}

}  // namespace vorpel
