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
#include <iterator>
#include <sstream>

#include "text/excerpt.hpp"

// Start hands this to posix_spawnp, so the child gets the same environment as this process, PATH
// included.
extern char** environ;

namespace {
std::string SystemError(int code) { return std::strerror(code); }

// Cuts the end of a line only: "  a \r" becomes "  a", so indentation stays. A line of nothing but
// whitespace gives "", which FirstAndLastLine takes as blank.
std::string Trimmed(const std::string& line) {
    const size_t end = line.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? "" : line.substr(0, end + 1);
}

// The first and the last line of text that are not blank.
void FirstAndLastLine(const std::string& text, std::string& first, std::string& last) {
    std::istringstream lines(text);
    std::string line;
    first.clear();
    last.clear();
    while (std::getline(lines, line)) {
        if (Trimmed(line).empty()) continue;
        // Set once, because a trimmed line that gets here is never empty. With "\nA\n\nB\n" first
        // is A and last is B; with a single line both are the same.
        if (first.empty()) first = Trimmed(line);
        last = Trimmed(line);
    }
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A new empty file in /tmp for a child's output, open for writing.
bool TemporaryFile(std::string& path, int& fd, std::string& error) {
    // mkstemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/vorlo-process-XXXXXX";
    fd = mkstemp(name);
    if (fd < 0) {
        error = "cannot create a temporary file: " + SystemError(errno);
        return false;
    }
    // Set only once the file exists; after a failure the name stays as it was, and RemoveFiles
    // skips an empty one.
    path = name;
    return true;
}
}  // namespace

ProcessPipe::~ProcessPipe() {
    std::string ignored;
    // Blocks until the child has ended. Without it the child would stay unreaped and its temporary
    // files would be left in /tmp.
    if (IsRunning()) Finish(ignored);
}

bool ProcessPipe::Start(const std::vector<std::string>& arguments, std::string& error) {
    // Tested before any member changes, so a refused second Start leaves the running child and its
    // files alone.
    if (IsRunning() || arguments.empty()) {
        error = IsRunning() ? "already running" : "no program given";
        return false;
    }
    // A write to a pipe whose reader has gone would otherwise end the whole program.
    std::signal(SIGPIPE, SIG_IGN);
    program = arguments[0];
    // Results of an earlier run are dropped here, so one object can run several programs in turn.
    // After a failed start the status remains -1, which CheckVideo uses to tell "never ran" from
    // "ran and refused".
    exitStatus = -1;
    output.clear();
    firstErrorLine.clear();
    lastErrorLine.clear();

    int outputFd = -1, errorFd = -1;
    if (!TemporaryFile(outputFile, outputFd, error)) return false;
    if (!TemporaryFile(errorFile, errorFd, error)) {
        close(outputFd);
        RemoveFiles();
        return false;
    }
    int fds[2];
    // O_CLOEXEC keeps the write end out of the child. A child holding its own copy would never see
    // the end of its input, and Finish would wait forever.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "cannot create a pipe: " + SystemError(errno);
        close(outputFd);
        close(errorFd);
        RemoveFiles();
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The descriptors made by dup2 do not inherit close-on-exec, so the child keeps its three
    // standard streams while the pipe's original ends close.
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which outlive the call. The cast only satisfies
    // the char* signature.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The error number is the return value, not errno, hence the use of spawned below.
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // These belong to the child now. If this process kept the read end, a write after the child's
    // death would fill the pipe and block instead of failing with EPIPE.
    close(fds[0]);
    close(outputFd);
    close(errorFd);
    if (spawned != 0) {
        error = spawned == ENOENT ? program + " not found" : "cannot start " + program + ": " + SystemError(spawned);
        close(fds[1]);
        RemoveFiles();
        return false;
    }
    // Set last, since a positive child is what makes IsRunning true and lets Write and Finish use
    // input.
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
        // A pipe may take only part of the data: of 100 bytes it may accept 60, and the next round
        // sends the remaining 40. When the pipe is full this blocks, which holds the caller to the
        // child's pace.
        const ssize_t written = write(input, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        // The child is not reaped here and the pipe stays open; Finish is still needed to learn
        // how the program ended.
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
    // Must come before the wait: a child that reads to the end of its input ends only after this
    // close, so the other order would hang both sides.
    close(input);
    input = -1;
    int status = 0;
    pid_t waited;
    do waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    // From here IsRunning is false whatever the outcome, so a second Finish or the destructor does
    // not wait again.
    child = -1;
    // Both files are read after the child has ended, when its output is complete, and before
    // RemoveFiles deletes them.
    output = ReadFile(outputFile);
    FirstAndLastLine(ReadFile(errorFile), firstErrorLine, lastErrorLine);
    RemoveFiles();
    // A child ended by a signal, or one that could not be waited for, keeps the -1 from Start.
    if (waited > 0 && WIFEXITED(status)) exitStatus = WEXITSTATUS(status);
    if (exitStatus == 0) return true;
    if (waited < 0)
        error = "lost track of " + program + ": " + SystemError(errno);
    else if (WIFSIGNALED(status))
        error = program + " was ended by signal " + std::to_string(WTERMSIG(status));
    else
        error = program + " failed with exit status " + std::to_string(exitStatus);
    if (!firstErrorLine.empty()) error += ": " + Excerpt(firstErrorLine, MAX_QUOTED_PATH_BYTES);
    return false;
}

void ProcessPipe::RemoveFiles() {
    for (std::string* file : {&outputFile, &errorFile}) {
        if (!file->empty()) unlink(file->c_str());
        // An empty name marks the file as gone, so calling this again does nothing.
        file->clear();
    }
}

bool RunProgram(ProcessPipe& process, const std::vector<std::string>& arguments, std::string& error) {
    // Finish runs only after a successful Start and closes the pipe at once, which is why the
    // program finds its input empty.
    return process.Start(arguments, error) && process.Finish(error);
}
