#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A program started as a process of its own for a cross-process test, its standard output
// and error gathered in one file; stopped (SIGTERM, then reaped) by Stop or at the end.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    bool Start(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& output) {
        output_ = output;
        exitCode_.reset();
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid_ = -1;
        return rc == 0;
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // Sends a signal (a kill, a stop, a continue) without reaping: Stop still ends it.
    bool Signal(int signal) const { return pid_ > 0 && kill(pid_, signal) == 0; }

    // Reaps a process that was killed; true once it has ended.
    bool Reap() {
        if (pid_ <= 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return false;
        pid_ = -1;
        return true;
    }

    // Waits up to `seconds` for the process to end by itself and reaps it: its exit code, -1
    // when a signal ended it, nullopt when it is still running at the end of the wait.
    std::optional<int> WaitForExit(double seconds) {
        if (pid_ <= 0) return exitCode_;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return exitCode_;
            }
            if (done < 0 || std::chrono::steady_clock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // What the process has written so far.
    std::string Output() const {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::filesystem::path output_;
};
