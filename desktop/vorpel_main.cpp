// The game: the main flow in an SDL2 window.
//   vorpel [--fullscreen | --window] [--scale N] [--data DIR]
// A game folder (the current folder when it holds default.pcx, or --data
// DIR) is played as it is; otherwise the game finds its data files beside
// the program and keeps the player's files in the per-user folders. The
// window's settings are kept in vorpel.conf; the command line wins over them
// for its run.

#include <iostream>

#include "desktop/command_line.h"
#include "desktop/settings.h"
#include "display/sdl/sdl_platform.h"
#include "runtime/game_folders.h"
#include "runtime/tool_output.h"
#include "shell/game.h"
#include "shell/main_flow.h"

int main(int argc, char** argv) {
    using vorpel::CommandLine;
    const CommandLine line = vorpel::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::help: std::cout << vorpel::usage_text(); return 0;
        case CommandLine::Action::version: std::cout << vorpel::version_text(); return 0;
        case CommandLine::Action::error:
            std::cerr << "vorpel: " << line.error << "\n" << vorpel::usage_text();
            return 2;
        case CommandLine::Action::play: break;
    }

    const vorpel::FolderSources sources = vorpel::FolderSources::of_process(line.data_dir);
    const std::string settings_path = vorpel::settings_file(sources);
    const vorpel::Settings settings =
        settings_path.empty() ? vorpel::Settings{} : vorpel::read_settings(settings_path, std::cerr);

    vorpel::WindowOptions window;
    window.fullscreen = line.fullscreen.value_or(settings.fullscreen);
    window.width = line.scale ? 320 * *line.scale : settings.window_width;
    window.height = line.scale ? 240 * *line.scale : settings.window_height;
    window.pause_when_unfocused = settings.pause_when_unfocused;
    window.pictures_folder = vorpel::pictures_folder(sources);

    std::string error;
    std::unique_ptr<vorpel::SdlPlatform> platform = vorpel::SdlPlatform::create(error, window);
    if (!platform) {
        std::cerr << "vorpel: " << vorpel::printable(error) << "\n";
        return 1;
    }
    const vorpel::WindowState started = platform->window_state();
    vorpel::Machine machine(*platform);
    vorpel::Game game(machine);
    game.folders = vorpel::GameFolders::locate(sources);
    const int status = vorpel::run_program(game, {});

    // Only what the player changed in this run is remembered: a window
    // asked for on the command line is not made the new default by itself.
    const vorpel::WindowState ended = platform->window_state();
    if (!settings_path.empty() &&
        (ended.fullscreen != started.fullscreen || ended.width != started.width || ended.height != started.height)) {
        vorpel::Settings next = settings;
        next.fullscreen = ended.fullscreen;
        next.window_width = ended.width;
        next.window_height = ended.height;
        if (!vorpel::write_settings(settings_path, next, error))
            std::cerr << "vorpel: cannot keep the settings: " << vorpel::printable(error) << "\n";
    }
    return status;
}
