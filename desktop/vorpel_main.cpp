// The game: the main flow in an SDL2 window.
//   vorpel [--fullscreen | --window] [--scale N] [--data DIR] [--replay FILE]
//   vorpel --replays
// A game folder (the current folder when it holds default.pcx, or --data
// DIR) is played as it is; otherwise the game finds its data files beside
// the program and keeps the player's files in the per-user folders. The
// window's settings are kept in vorpel.conf as soon as a change settles; the
// command line wins over them for its run.

#include <iostream>
#include <optional>

#include "desktop/command_line.h"
#include "desktop/sdl/sdl_platform.h"
#include "desktop/settings.h"
#include "replay/replay_bytes.h"
#include "replay/replay_shelf.h"
#include "runtime/file_io.h"
#include "runtime/game_folders.h"
#include "runtime/tool_output.h"
#include "shell/game.h"
#include "shell/main_flow.h"
#include "shell/replay_flow.h"

int main(int argc, char** argv) {
    using vorpel::CommandLine;
    const CommandLine line = vorpel::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::help: std::cout << vorpel::usage_text(); return 0;
        case CommandLine::Action::version: std::cout << vorpel::version_text(); return 0;
        case CommandLine::Action::error:
            std::cerr << "vorpel: " << line.error << "\n" << vorpel::usage_text();
            return 2;
        case CommandLine::Action::play:
        case CommandLine::Action::list_replays: break;
    }

    const vorpel::FolderSources sources = vorpel::FolderSources::of_process(line.data_dir);
    if (line.action == CommandLine::Action::list_replays) {
        std::cout << vorpel::replay_listing(vorpel::replay_shelf_of(vorpel::GameFolders::locate(sources)));
        return 0;
    }
    // A replay the game cannot take is named before any window opens.
    vorpel::StartOptions options;
    if (!line.replay_file.empty()) {
        std::string bytes;
        vorpel::FileFailure failure;
        if (!vorpel::read_whole_file(line.replay_file, bytes, failure)) {
            std::cerr << "vorpel: " << vorpel::printable(failure.message()) << "\n";
            return 2;
        }
        try {
            options.replay = vorpel::decode_replay(bytes);
        } catch (const vorpel::ReplayError& e) {
            std::cerr << "vorpel: " << vorpel::printable(line.replay_file) << ": " << e.what() << "\n";
            return 2;
        }
    }
    const std::string settings_path = vorpel::settings_file(sources);
    const vorpel::Settings settings =
        settings_path.empty() ? vorpel::Settings{} : vorpel::read_settings(settings_path, std::cerr);

    vorpel::WindowOptions window;
    window.fullscreen = line.fullscreen.value_or(settings.fullscreen);
    window.width = line.scale ? 320 * *line.scale : settings.window_width;
    window.height = line.scale ? 240 * *line.scale : settings.window_height;
    window.pause_when_unfocused = settings.pause_when_unfocused;
    window.pictures_folder = vorpel::pictures_folder(sources);

    // The window's changes are kept as they settle, and what is left at the end.
    const auto shape = [](const vorpel::WindowState& w) {
        return vorpel::WindowShape{w.fullscreen, w.width, w.height};
    };
    std::optional<vorpel::SettingsKeeper> keeper;
    window.at_wait = [&](const vorpel::WindowState& now) {
        if (keeper) keeper->observe(shape(now));
    };

    std::string error;
    std::unique_ptr<vorpel::SdlPlatform> platform = vorpel::SdlPlatform::create(error, window);
    if (!platform) {
        std::cerr << "vorpel: " << vorpel::printable(error) << "\n";
        return 1;
    }
    keeper.emplace(settings_path, settings, shape(platform->window_state()), std::cerr);
    vorpel::Machine machine(*platform);
    vorpel::Game game(machine);
    game.folders = vorpel::GameFolders::locate(sources);
    game.replay.shelf = vorpel::replay_shelf_of(game.folders);
    const int status = vorpel::run_program(game, options);
    keeper->finish(shape(platform->window_state()));
    return status;
}
