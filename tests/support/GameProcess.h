/*
 * Spawns the game as a child process whose standard input and output are two pipes held here as
 * stdio streams. Send writes a command, flushes it and blocks until the answer line arrives, so
 * calls go strictly one after another. Close and Kill both end by reaping the child, and the
 * destructor calls Close, so no child is left behind. After either one the streams are gone and
 * Send must not be called.
 */
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace fe::test {

// The real game executable under the automation driver, spoken to through pipes:
// one command line in, one JSON answer line out.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& dataDir, const std::string& clock, std::vector<std::string> extra = {}) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            throw std::runtime_error("pipe failed");
        }
        std::vector<std::string> args{FE_GAME_EXE, "--headless", "--data-dir", dataDir.string()};
        if (!clock.empty()) {
            args.push_back("--clock");
            args.push_back(clock);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers refer to the strings inside args, so args must be complete by now and
        // outlive the spawn call.
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        // The child must not keep its own copy of the writing end, or its input would never end
        // when the parent closes it.
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const int rc = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        if (rc != 0) {
            throw std::runtime_error("cannot start the game executable");
        }
        _in = fdopen(toChild[1], "w");
        _out = fdopen(fromChild[0], "r");
    }

    ~GameProcess() { Close(); }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    nlohmann::json Send(const std::string& command) {
        std::fprintf(_in, "%s\n", command.c_str());
        std::fflush(_in);
        std::string line;
        for (int c; (c = std::fgetc(_out)) != EOF && c != '\n';) {
            line.push_back(static_cast<char>(c));
        }
        if (line.empty()) {
            throw std::runtime_error("the game gave no answer to: " + command);
        }
        return nlohmann::json::parse(line);
    }

    // Ends the game at once, as a phone's system does: no pause, no quit, nothing flushed.
    void Kill() {
        // Once reaped, _pid is -1, and kill with -1 would signal every process the user may
        // signal.
        if (_pid > 0) {
            kill(_pid, SIGKILL);
        }
        Close();
    }

    // Ends the input and waits for the game to exit; returns its exit status.
    int Close() {
        if (_pid <= 0) {
            return _status;
        }
        // Closing the input comes before the wait, since the game exits on end of input.
        if (_in) {
            std::fclose(_in);
            _in = nullptr;
        }
        waitpid(_pid, &_status, 0);
        _pid = -1;
        if (_out) {
            std::fclose(_out);
            _out = nullptr;
        }
        // This is the raw waitpid status: on Linux exit code 3 reads as 768, and death by SIGKILL
        // as 9.
        return _status;
    }

private:
    pid_t _pid = -1;
    int _status = 0;
    FILE* _in = nullptr;
    FILE* _out = nullptr;
};

}  // namespace fe::test
