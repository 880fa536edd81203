// The game: the main flow in an SDL2 window. No arguments, no configuration:
// it runs in the current directory and finds its files there.

#include <iostream>

#include "display/sdl/sdl_platform.h"
#include "shell/game.h"
#include "shell/main_flow.h"

int main() {
    std::string error;
    std::unique_ptr<vorpel::SdlPlatform> platform = vorpel::SdlPlatform::create(error);
    if (!platform) {
        std::cerr << "vorpel: " << error << "\n";
        return 1;
    }
    vorpel::Machine machine(*platform);
    vorpel::Game game(machine);
    return vorpel::run_program(game, {});
}
