/*
 * Decides where the game looks for its data and where it keeps the player's files. FolderSources
 * gathers the environment and the program's own path. GameFolders::locate turns these into a game
 * folder, a user data folder under the XDG data home, and an installed share folder. Lookups go
 * through found_in, which matches names case-blind and gives an empty path when nothing is there,
 * so each caller can use a path in the game folder instead. settings_file and pictures_folder
 * derive their paths from the same sources.
 */
#include "runtime/game_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/file_io.h"
#include "runtime/files.h"

namespace vorpel {

namespace fs = std::filesystem;

namespace {
// An unset variable and an empty one both read as "".
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The XDG base folders count only when absolute; a relative one is ignored,
// as the desktop's rules ask.
std::string base_folder(const std::string& xdg, const std::string& home, const char* fallback) {
    // For example, XDG_DATA_HOME="data" is ignored and "$HOME/.local/share" is used instead; with
    // no HOME either, the result is empty and callers skip that folder.
    if (!xdg.empty() && xdg[0] == '/') return xdg;
    if (home.empty()) return "";
    return (fs::path(home) / fallback).string();
}

std::string joined(const std::string& folder, const std::string& name) {
    // An empty folder or "." adds no prefix, so a file in the current folder stays a bare name
    // such as "records.txt".
    if (folder.empty() || folder == ".") return name;
    return (fs::path(folder) / name).string();
}

// The file's path in the folder when it is there (case-blind), else empty.
std::string found_in(const std::string& folder, const std::string& name) {
    if (name.empty()) return "";
    const std::string path = resolve_file_name(joined(folder, name));
    std::error_code ec;
    // resolve_file_name gives back the name when nothing matches, so existence is checked again
    // here to tell a find from a miss.
    return fs::exists(fs::path(path), ec) ? path : "";
}
}  // namespace

FolderSources FolderSources::of_process(const std::string& data_option) {
    FolderSources s;
    s.data_option = data_option;
    s.home = env("HOME");
    s.xdg_data_home = env("XDG_DATA_HOME");
    s.xdg_config_home = env("XDG_CONFIG_HOME");
    s.xdg_pictures_dir = env("XDG_PICTURES_DIR");
    std::error_code ec;
    // On failure `program` stays empty and no installed folder is set.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) s.program = self.string();
    return s;
}

GameFolders GameFolders::portable_at(const std::string& folder) {
    GameFolders f;
    f.here_ = folder;
    return f;
}

GameFolders GameFolders::locate(const FolderSources& sources) {
    // A game folder named outright is played portable, and alone.
    if (!sources.data_option.empty()) return portable_at(sources.data_option);
    GameFolders f;
    f.here_ = sources.current;
    const std::string data_home = base_folder(sources.xdg_data_home, sources.home, ".local/share");
    if (!data_home.empty()) f.user_data_ = (fs::path(data_home) / "vorpel").string();
    // A program at "/usr/bin/vorpel", for example, gives "/usr/share/vorpel".
    if (!sources.program.empty() && fs::path(sources.program).has_parent_path())
        f.installed_ = (fs::path(sources.program).parent_path().parent_path() / "share" / "vorpel").string();
    f.game_folder_ = !found_in(f.here_, "default.pcx").empty();
    // Records stay in the current folder when it holds default.pcx (in any case) or when no user
    // data folder could be named.
    f.portable_ = f.game_folder_ || f.user_data_.empty();
    return f;
}

std::string GameFolders::in_game_folder(const std::string& name) const { return joined(here_, name); }

std::string GameFolders::data_file(const std::string& name) const {
    for (const std::string* folder : {&here_, &user_data_, &installed_}) {
        // The game folder is never skipped: an empty here_ means the current folder, through
        // joined.
        if (folder != &here_ && folder->empty()) continue;
        const std::string path = found_in(*folder, name);
        if (!path.empty()) return path;
    }
    // When no folder has the file, the path in the game folder is used, so the later open reports
    // it missing there.
    return in_game_folder(name);
}

// Custom levels are looked for in the game folder and then the user data folder, never in the
// installed folder.
std::string GameFolders::custom_level(const std::string& name) const {
    std::string path = found_in(here_, name);
    if (path.empty() && !user_data_.empty()) path = found_in(user_data_, name);
    return path.empty() ? in_game_folder(name) : path;
}

GameFolders GameFolders::with_player_files_in(const std::string& folder) const {
    GameFolders f = *this;
    f.player_files_ = folder;
    return f;
}

std::string GameFolders::records_file() const {
    // A folder set by with_player_files_in takes precedence over the portable choice.
    if (!player_files_.empty()) return joined(player_files_, "records.txt");
    return portable_ ? in_game_folder("records.txt") : joined(user_data_, "records.txt");
}

// For example, HOME=/home/a with no XDG_CONFIG_HOME gives "/home/a/.config/vorpel/vorpel.conf".
std::string settings_file(const FolderSources& sources) {
    const std::string config = base_folder(sources.xdg_config_home, sources.home, ".config");
    return config.empty() ? "" : (fs::path(config) / "vorpel" / "vorpel.conf").string();
}

std::string pictures_folder(const FolderSources& sources) {
    std::string pictures = sources.xdg_pictures_dir;
    if (pictures.empty() || pictures[0] != '/') {
        pictures.clear();
        // The desktop names its folders in user-dirs.dirs as shell lines:
        // XDG_PICTURES_DIR="$HOME/Bilder". Only that simple form is read.
        const std::string config = base_folder(sources.xdg_config_home, sources.home, ".config");
        std::string text;
        FileFailure failure;
        // A missing or unreadable user-dirs.dirs is no error; its failure is dropped.
        if (!config.empty() && read_whole_file((fs::path(config) / "user-dirs.dirs").string(), text, failure)) {
            for (const std::string& line : split_lines(text)) {
                const std::string key = "XDG_PICTURES_DIR=\"";
                const std::string t = trim(line);
                // The size check keeps a closing quote apart from the key's opening one; a line
                // such as XDG_PICTURES_DIR="$HOME/Bilder" passes it.
                if (t.rfind(key, 0) != 0 || t.size() < key.size() + 1 || t.back() != '"') continue;
                std::string value = t.substr(key.size(), t.size() - key.size() - 1);
                if (value.rfind("$HOME/", 0) == 0 && !sources.home.empty())
                    value = (fs::path(sources.home) / value.substr(6)).string();
                // A later matching line overrides an earlier one; a value still holding '$' names
                // another variable and is skipped.
                if (!value.empty() && value[0] == '/' && value.find('$') == std::string::npos) pictures = value;
            }
        }
    }
    if (pictures.empty()) {
        if (sources.home.empty()) return "";
        pictures = (fs::path(sources.home) / "Pictures").string();
    }
    // "Vorpel" is appended in every case, including the $HOME/Pictures fallback.
    return (fs::path(pictures) / "Vorpel").string();
}

}  // namespace vorpel
