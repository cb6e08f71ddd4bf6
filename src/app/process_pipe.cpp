// Child process with a pipe on its standard input, started with posix_spawnp (no shell, so paths need no quoting).
#include "app/process_pipe.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace {
std::string SystemError(int code) { return std::strerror(code); }

std::string Trimmed(const std::string& line) {
    const size_t end = line.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? "" : line.substr(0, end + 1);
}
}  // namespace

ProcessPipe::~ProcessPipe() {
    std::string ignored;
    if (IsRunning()) Finish(ignored);
}

bool ProcessPipe::Start(const std::vector<std::string>& arguments, std::string& error) {
    if (IsRunning() || arguments.empty()) {
        error = IsRunning() ? "already running" : "no program given";
        return false;
    }
    // A write to a pipe whose reader has gone would otherwise end the whole program.
    std::signal(SIGPIPE, SIG_IGN);
    program = arguments[0];

    char errorTemplate[] = "/tmp/vorlo-process-XXXXXX";
    const int errorFd = mkstemp(errorTemplate);
    if (errorFd < 0) {
        error = "cannot create a temporary file: " + SystemError(errno);
        return false;
    }
    errorFile = errorTemplate;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "cannot create a pipe: " + SystemError(errno);
        close(errorFd);
        unlink(errorFile.c_str());
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    close(errorFd);
    if (spawned != 0) {
        error = spawned == ENOENT ? program + " not found" : "cannot start " + program + ": " + SystemError(spawned);
        close(fds[1]);
        unlink(errorFile.c_str());
        return false;
    }
    child = pid;
    input = fds[1];
    return true;
}

bool ProcessPipe::Write(const void* data, size_t size, std::string& error) {
    if (!IsRunning()) {
        error = program + " is not running";
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(input, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            error = errno == EPIPE ? program + " stopped reading" : "cannot write to " + program + ": " +
                                                                        SystemError(errno);
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ProcessPipe::Finish(std::string& error) {
    if (!IsRunning()) {
        error = program + " is not running";
        return false;
    }
    close(input);
    input = -1;
    int status = 0;
    pid_t waited;
    do waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    child = -1;
    const std::string lastLine = LastErrorLine();
    unlink(errorFile.c_str());
    if (waited > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (waited < 0)
        error = "lost track of " + program + ": " + SystemError(errno);
    else if (WIFSIGNALED(status))
        error = program + " was ended by signal " + std::to_string(WTERMSIG(status));
    else
        error = program + " failed with exit status " + std::to_string(WEXITSTATUS(status));
    if (!lastLine.empty()) error += ": " + lastLine;
    return false;
}

std::string ProcessPipe::LastErrorLine() const {
    std::ifstream file(errorFile);
    std::string line, last;
    while (std::getline(file, line))
        if (!Trimmed(line).empty()) last = Trimmed(line);
    return last;
}
