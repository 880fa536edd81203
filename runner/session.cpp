/*
 * Holds the session's folder and the step loop its game runs on. A WorkFolder owns a directory: a
 * scratch one is made by mkdtemp, filled with copies of the asked-for files, and removed by its
 * destructor unless it was moved from. A Session runs entry points one at a time through run_step,
 * keeping the next entry and the exit status once there is one. run_program, play_frame and
 * run_to_end are each loops over step.
 */
#include "runner/session.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

#include "runtime/files.h"
#include "shell/startup.h"

namespace vorpel {

namespace fs = std::filesystem;

WorkFolder::WorkFolder(fs::path dir, bool scratch) : dir_(std::move(dir)), scratch_(scratch) {}

WorkFolder WorkFolder::current() { return WorkFolder(".", false); }

WorkFolder WorkFolder::at(const fs::path& dir) { return WorkFolder(fs::absolute(dir), false); }

WorkFolder WorkFolder::scratch(const fs::path& from, const std::vector<std::string>& files) {
    // mkdtemp picks a name no folder has, whatever else runs beside.
    std::string pattern = (fs::temp_directory_path() / "vorpel_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw fs::filesystem_error("cannot make a scratch folder", fs::path(pattern),
                                   std::error_code(errno, std::generic_category()));
    const fs::path dir = pattern;
    WorkFolder folder(dir, true);  // removed again if a copy fails
    for (const std::string& f : files) {
        // Found whatever its case, as the game finds it.
        const fs::path source = resolve_file_name((from / f).string());
        if (fs::exists(source)) fs::copy_file(source, dir / f);
    }
    return folder;
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept
    : dir_(std::move(other.dir_)), scratch_(other.scratch_), owned_(other.owned_) {
    other.owned_ = false;
}

WorkFolder::~WorkFolder() {
    if (!owned_ || !scratch_) return;
    std::error_code ec;
    // The error_code form keeps the destructor from throwing; a folder that cannot be removed is
    // left behind.
    fs::remove_all(dir_, ec);
}

Session::Session(WorkFolder folder) : folder_(std::move(folder)) {
    game_.folders = GameFolders::portable_at(folder_.path().string());
}

void Session::start_up(double seed) {
    StartOptions options;
    options.seed = seed;
    vorpel::start_up(game_, options);
}

int Session::run_program(const StartOptions& options) {
    exit_status_ = start_program(game_, options);
    // A status from start_program means the program ended during start-up, so no step runs.
    return exit_status_ ? *exit_status_ : run_to_end();
}

Step Session::step() {
    // Once the program has ended nothing more runs: the same next entry and status come back, with
    // returned false.
    if (exit_status_) return Step{next_, false, exit_status_};
    const Step step = run_step(game_, next_, on_failure);
    next_ = step.next;
    exit_status_ = step.exit_status;
    return step;
}

bool Session::play_frame() {
    while (!exit_status_ && next_ != Entry::main_menu) {
        // Only a run_frame step that returns ends the loop; steps of other entries before it do
        // not count.
        const bool frame = next_ == Entry::run_frame;
        if (step().returned && frame) return true;
    }
    return false;
}

int Session::run_to_end() {
    while (!exit_status_) step();
    return *exit_status_;
}

void Session::restore(const Snapshot& s) {
    game_.state = s.state;
    next_ = s.next;
}

}  // namespace vorpel
