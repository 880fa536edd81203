#pragma once
// Where the game's files live. A game folder that holds the data files (a
// copy unpacked anywhere, or the source tree's data/) is played as it always
// was: everything is opened and written in that folder, by default the
// current one. The game opens every file through its folders, never by a
// name relative to a working folder of its own, so that games side by side
// in one process each keep to their own folder. An installed
// game finds its data files beside the program and keeps the player's own
// files in the per-user folders of the desktop. The program's main works the
// folders out once at start from its environment and hands them in, so the
// tests can set up any layout they like.
//
// The data files (default.pcx, default.txt, demo.txt) are looked up
//   1. in the game folder (the current folder, or --data DIR),
//   2. else in the per-user data folder ($XDG_DATA_HOME/vorpel, by default
//      ~/.local/share/vorpel) when the file is there: a modder's own levels,
//   3. else in the installed data folder, <program's folder>/../share/vorpel.
// The game runs portable when --data names the folder or when default.pcx is
// in the current folder: records.txt then stays there; otherwise it lives in
// the per-user data folder, which is created on its first write. (The
// headless runner, a tool, keeps a scratch copy of the per-user files
// instead: see runner/runner_main.cpp.)

#include <string>

namespace vorpel {

// What the folders are worked out from: the process's environment and
// command line, or a test's temporary ones.
struct FolderSources {
    std::string current = ".";     // the folder the program was started in
    std::string data_option;       // --data DIR; empty when not given
    std::string home;              // $HOME
    std::string xdg_data_home;     // $XDG_DATA_HOME
    std::string xdg_config_home;   // $XDG_CONFIG_HOME
    std::string xdg_pictures_dir;  // $XDG_PICTURES_DIR
    std::string program;           // the running program's own path

    // The environment of this process; the program is /proc/self/exe.
    static FolderSources of_process(const std::string& data_option = "");
};

class GameFolders {
public:
    // Portable in the current folder: the game as it always was.
    GameFolders() = default;
    // Portable in this folder, and alone: every file is there.
    static GameFolders portable_at(const std::string& folder);
    static GameFolders locate(const FolderSources& sources);

    // The path to open for a data file: the first of the three places that
    // holds it (found case-blind, as any name of the game), or, when none
    // does, its name in the game folder, so that its absence is reported as
    // it always was.
    std::string data_file(const std::string& name) const;
    // A level file named by the player: the game folder, then the per-user
    // data folder.
    std::string custom_level(const std::string& name) const;
    // The hall of fame's file.
    std::string records_file() const;

    // A copy that keeps the player's own files (records.txt) in `folder`
    // instead, and finds the data files where this one does.
    GameFolders with_player_files_in(const std::string& folder) const;

    bool portable() const { return portable_; }
    // The game runs in a game folder: --data named it, or the current
    // folder holds default.pcx.
    bool in_game_folder() const { return game_folder_; }
    const std::string& user_data() const { return user_data_; }
    const std::string& installed() const { return installed_; }

private:
    std::string in_game_folder(const std::string& name) const;

    std::string here_ = ".";
    std::string user_data_;     // empty when there is no home to put it in
    std::string installed_;     // empty when the program's path is unknown
    std::string player_files_;  // where records.txt goes when not the usual place
    bool portable_ = true;
    bool game_folder_ = true;
};

// The settings file: $XDG_CONFIG_HOME/vorpel/vorpel.conf, by default
// ~/.config/vorpel/vorpel.conf; empty when there is no home.
std::string settings_file(const FolderSources& sources);

// Where screenshots go: $XDG_PICTURES_DIR/Vorpel, the pictures folder named
// in the desktop's user-dirs.dirs, else ~/Pictures/Vorpel; empty when there
// is no home.
std::string pictures_folder(const FolderSources& sources);

}  // namespace vorpel
