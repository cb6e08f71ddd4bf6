// A child program fed through a pipe on its standard input (the video encoder), with its output and errors
// kept; and a program run to its end for what it prints (the video checker).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// Starts a program, writes bytes to its standard input and waits for it at the end. Its standard output and
// standard error go to temporary files, so a failure can be reported with the program's own last words. A
// program that ends early makes the next write fail (never a SIGPIPE that would end this process).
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
    // Closes the pipe and waits for the program to end; false, with its exit status and first message line,
    // when it did not end with status 0.
    bool Finish(std::string& error);

    bool IsRunning() const { return child > 0; }
    const std::string& Program() const { return program; }
    // After Finish: the exit status (-1 when the program did not exit by itself, or could not be waited for),
    // what it wrote to its standard output, and the first and the last line it wrote to its standard error
    // (empty when it wrote none; some programs report an error and still exit with status 0). The first line
    // names the cause where one failure leads to others (ffmpeg: "Could not write header ...: No space left
    // on device", then "Error initializing output stream 0:0 --").
    int ExitStatus() const { return exitStatus; }
    const std::string& Output() const { return output; }
    const std::string& FirstErrorLine() const { return firstErrorLine; }
    const std::string& LastErrorLine() const { return lastErrorLine; }

private:
    void RemoveFiles();

    pid_t child = -1;
    int input = -1;
    std::string program;
    std::string outputFile;
    std::string errorFile;
    int exitStatus = -1;
    std::string output;
    std::string firstErrorLine;
    std::string lastErrorLine;
};

// Runs a program with an empty standard input to its end (ProcessPipe without the writes).
bool RunProgram(ProcessPipe& process, const std::vector<std::string>& arguments, std::string& error);
