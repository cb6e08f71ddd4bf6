// A child program fed through a pipe on its standard input (the video encoder), with its errors kept.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// Starts a program, writes bytes to its standard input and waits for it at the end. Its standard error goes
// to a temporary file, so a failure can be reported with the program's own last words. A program that ends
// early makes the next write fail (never a SIGPIPE that would end this process).
class ProcessPipe {
public:
    ProcessPipe() = default;
    ProcessPipe(const ProcessPipe&) = delete;
    ProcessPipe& operator=(const ProcessPipe&) = delete;
    // Closes the pipe and waits for the program if Finish was not called.
    ~ProcessPipe();

    // arguments[0] is the program, looked up on PATH. False, with the reason in error, when it cannot start.
    bool Start(const std::vector<std::string>& arguments, std::string& error);
    // Writes every byte; false, with the reason, when the program no longer reads (it ended or failed).
    bool Write(const void* data, size_t size, std::string& error);
    // Closes the pipe and waits for the program to end; false, with its exit status and last message line,
    // when it did not end with status 0.
    bool Finish(std::string& error);

    bool IsRunning() const { return child > 0; }

private:
    std::string LastErrorLine() const;

    pid_t child = -1;
    int input = -1;
    std::string program;
    std::string errorFile;
};
