#pragma once

// Programs run as a user or a script runs them: started with their standard
// output and standard error on pipes, read line by line while they run
// (Process) or run to their end in one call (run_to_end).

#include "waiting.hpp"

#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace test_support {

// What a program starts with beyond its arguments.
struct StartOptions {
    // Written to its standard input, which then ends; without it the
    // program reads the test's own standard input.
    std::optional<std::string> input;
    // A limit on its address space, in KiB as `ulimit -v` takes it.
    std::optional<unsigned long> address_space_kib;
};

// A program started with its standard output and standard error on pipes.
// A path without a slash is looked up in PATH (a wrapper such as valgrind,
// which then runs the program given among `args` in the same process). The
// program inherits the test's environment as it is at the start.
class Process {
public:
    explicit Process(const std::string& path, const std::vector<std::string>& args = {},
                     const StartOptions& options = {});
    ~Process(); // kills the program if it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }

    // The next complete line of standard output (without its line end), or
    // nothing if none arrived within the timeout or the output was closed.
    std::optional<std::string> read_line(Millis timeout = TIMEOUT);

    // Every standard output line read so far, in order.
    const std::vector<std::string>& lines() const { return lines_; }

    // The complete lines that have already arrived, without waiting; they
    // are kept in lines() as well. Keeps the pipe drained for a program
    // that writes a lot.
    std::vector<std::string> available_lines();

    // Reads standard output up to its end (the program has exited or closed
    // it); false on timeout. Afterwards lines() holds the whole output.
    bool read_to_end(Millis timeout = TIMEOUT);

    // The exit status (WEXITSTATUS) once the program has ended normally; -1
    // if it was ended by a signal, nothing if it still runs after the timeout.
    std::optional<int> wait_exit(Millis timeout = TIMEOUT);

    bool running();

    // Standard error gathered so far, for failure messages.
    std::string stderr_text();

    // The CPU time the program has used so far (all its threads, user and
    // system), while it runs.
    std::optional<double> cpu_seconds() const;

    // Once the program has ended: the most memory it held resident at once,
    // in KiB, as the system counts it for a child.
    long peak_kib() const { return usage_.ru_maxrss; }

private:
    // Moves whatever the pipes hold into the buffers, waiting at most
    // `timeout` for something to arrive. False if nothing arrived.
    bool pump(Millis timeout);
    bool take_buffered_line(std::string& line);

    pid_t pid_ = -1;
    pid_t input_writer_ = -1; // writes StartOptions::input into the program's stdin
    int out_fd_ = -1;
    int err_fd_ = -1;
    bool out_closed_ = false;
    bool exited_ = false;
    int status_ = 0;
    rusage usage_{};
    std::string out_buffer_;
    std::string err_buffer_;
    std::vector<std::string> lines_;
};

// A run from start to end: its exit status and what it wrote.
struct Outcome {
    std::optional<int> status; // -1: ended by a signal; nothing: still running at the timeout
    std::vector<std::string> out;
    std::vector<std::string> err;
    long peak_kib = 0; // the most memory it held resident at once
};

// Runs the program to its end (a failure if its output never ends).
Outcome run_to_end(const std::string& path, const std::vector<std::string>& args,
                   const StartOptions& options = {});

} // namespace test_support
