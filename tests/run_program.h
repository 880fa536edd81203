#pragma once
// Runs one of the project's programs as a player or a modder would: the
// arguments go to it exactly as given (any bytes but NUL, no shell between),
// in a folder of the test's choosing, with what it writes to stdout and
// stderr kept for the test. Its stdin is empty.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace vorpel::testing {

struct Command {
    std::string program;
    std::vector<std::string> args;
    std::filesystem::path folder;  // where it runs; the test's own folder when empty
    // Changes to the test's environment: a value sets the variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment = {};
};

struct Ran {
    int status = -1;  // the exit status; -1 when a signal ended the program
    int signal = 0;   // that signal
    std::string out, err;
};

// A program that has been started and not yet waited for. Dropped unwaited,
// it is killed and waited for, so no test leaves a program behind.
class Running {
public:
    explicit Running(const Command& command) {
        std::vector<std::string> args{command.program};
        args.insert(args.end(), command.args.begin(), command.args.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = environment_with(command.environment);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        int out[2], err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error(std::string("cannot fork: ") + std::strerror(errno));
        if (pid_ == 0) {
            // Only calls that are safe between fork and exec from here on.
            const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0) ::_exit(126);
            if (!command.folder.empty() && ::chdir(command.folder.c_str()) != 0) {
                static const char says[] = "run_program: cannot enter the folder\n";
                [[maybe_unused]] const ssize_t n = ::write(2, says, sizeof says - 1);
                ::_exit(126);
            }
            ::execve(argv[0], argv.data(), envp.data());
            static const char says[] = "run_program: cannot start the program\n";
            [[maybe_unused]] const ssize_t n = ::write(2, says, sizeof says - 1);
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Running() {
        if (pid_ > 0) {
            kill(SIGKILL);
            wait();
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    void kill(int signal = SIGKILL) const { ::kill(pid_, signal); }
    pid_t pid() const { return pid_; }

    // Reads all the program writes until it closes both streams, then waits for its end.
    Ran wait() {
        Ran ran;
        std::array<pollfd, 2> streams{{{out_, POLLIN, 0}, {err_, POLLIN, 0}}};
        std::string* into[2] = {&ran.out, &ran.err};
        int open = 2;
        while (open > 0) {
            if (::poll(streams.data(), streams.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            for (std::size_t i = 0; i < streams.size(); ++i) {
                if (streams[i].fd < 0 || streams[i].revents == 0) continue;
                char buffer[4096];
                const ssize_t n = ::read(streams[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    into[i]->append(buffer, static_cast<std::size_t>(n));
                } else if (n == 0 || errno != EINTR) {
                    ::close(streams[i].fd);
                    streams[i].fd = -1;
                    --open;
                }
            }
        }
        int raw = 0;
        while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {}
        pid_ = -1;
        if (WIFEXITED(raw)) ran.status = WEXITSTATUS(raw);
        if (WIFSIGNALED(raw)) ran.signal = WTERMSIG(raw);
        return ran;
    }

private:
    static std::vector<std::string> environment_with(const std::map<std::string, std::optional<std::string>>& changes) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (changes.count(entry.substr(0, entry.find('='))) == 0) env.push_back(entry);
        }
        for (const auto& [name, value] : changes)
            if (value) env.push_back(name + "=" + *value);
        return env;
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
};

// Runs the program to its end.
inline Ran run_program(const Command& command) { return Running(command).wait(); }

}  // namespace vorpel::testing
