#include "runner/session.h"

#include <unistd.h>

#include "shell/startup.h"

namespace vorpel {

namespace fs = std::filesystem;

WorkFolder::WorkFolder(fs::path dir, bool scratch) : dir_(std::move(dir)), scratch_(scratch) {
    const fs::path here = fs::current_path();
    if (fs::equivalent(here, dir_)) return;
    fs::current_path(dir_);
    old_ = here;
}

WorkFolder WorkFolder::current() { return WorkFolder(fs::current_path(), false); }

WorkFolder WorkFolder::at(const fs::path& dir) { return WorkFolder(fs::absolute(dir), false); }

WorkFolder WorkFolder::scratch(const fs::path& from, const std::vector<std::string>& files) {
    static int count = 0;
    const fs::path dir =
        fs::temp_directory_path() / ("vorpel_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const std::string& f : files)
        if (fs::exists(from / f)) fs::copy_file(from / f, dir / f);
    return WorkFolder(dir, true);
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept
    : dir_(std::move(other.dir_)), old_(std::move(other.old_)), scratch_(other.scratch_), owned_(other.owned_) {
    other.owned_ = false;
}

WorkFolder::~WorkFolder() {
    if (!owned_) return;
    std::error_code ec;
    if (!old_.empty()) fs::current_path(old_, ec);
    if (scratch_) fs::remove_all(dir_, ec);
}

Session::Session(WorkFolder folder) : folder_(std::move(folder)) {}

void Session::start_up(double seed) {
    vorpel::start_up(game_, StartOptions{seed});
    random_ = save_random();
}

int Session::run_program(const StartOptions& options) {
    exit_status_ = start_program(game_, options);
    random_ = save_random();
    return exit_status_ ? *exit_status_ : run_to_end();
}

Step Session::step() {
    if (exit_status_) return Step{next_, false, exit_status_};
    // Sessions side by side take turns with the one generator: each brings
    // its own sequence along, and keeps it even when a failure is raised.
    restore_random(random_);
    struct Keep {
        RandomState& r;
        ~Keep() { r = save_random(); }
    } keep{random_};
    const Step step = run_step(game_, next_, on_failure);
    next_ = step.next;
    exit_status_ = step.exit_status;
    return step;
}

bool Session::play_frame() {
    while (!exit_status_ && next_ != Entry::main_menu) {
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
    random_ = s.random;
    next_ = s.next;
}

}  // namespace vorpel
