/*
 * Starts a program with its two output streams on pipes and collects what it writes and how it
 * ends. The one place that reads the pipes is `pump`, which appends to two text buffers; the line
 * functions cut finished lines out of the output buffer and record them. `running` reaps the child
 * and keeps its status and resource usage, which `wait_exit` polls for and the destructor checks
 * before it kills. Waiting for the exit goes through `pump` too, so output gathered meanwhile can
 * still be read afterwards.
 */
#include "process.hpp"

#include "text_lines.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

namespace {

// A child of its own writes the input, so that a program that never reads
// it, or stops early, blocks or ends only that writer (by SIGPIPE), never the
// test. Returns the writer's id; `read_end` is what the program reads.
pid_t start_input_writer(const std::string& input, int& read_end)
{
    int in_pipe[2];
    if (pipe2(in_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed: " + std::string(std::strerror(errno)));
    const pid_t writer = fork();
    if (writer < 0)
        throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
    if (writer == 0) {
        // With its own copy of the read end open, the writer would never get SIGPIPE once the
        // program is gone.
        close(in_pipe[0]);
        const char* next = input.data();
        std::size_t left = input.size();
        while (left > 0) {
            const ssize_t n = write(in_pipe[1], next, left);
            if (n <= 0)
                break;
            next += n;
            left -= static_cast<std::size_t>(n);
        }
        // `_exit` skips the exit handlers and stdio buffers copied from the test process, which
        // would otherwise run or be flushed twice.
        _exit(0);
    }
    // The program sees the end of its input only when every copy of the write end is closed, so
    // the writer must hold the last one.
    close(in_pipe[1]);
    read_end = in_pipe[0];
    return writer;
}

} // namespace

Process::Process(const std::string& path, const std::vector<std::string>& args,
                 const StartOptions& options)
{
    int in_fd = -1;
    // The writer is forked before the output pipes exist. It never calls exec, so close-on-exec
    // would not rid it of their write ends, and the output would not end while it lived.
    if (options.input)
        input_writer_ = start_input_writer(*options.input, in_fd);
    int out_pipe[2];
    int err_pipe[2];
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed: " + std::string(std::strerror(errno)));

    std::vector<std::string> argv_strings{path};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argv_strings.size() + 1);
    // `argv` points into `argv_strings`, which must not change from here until the exec.
    for (auto& arg : argv_strings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
    if (pid_ == 0) {
        // The copies made by `dup2` lack the close-on-exec flag, so just these survive the exec
        // while the original pipe ends close.
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        if (in_fd >= 0)
            dup2(in_fd, STDIN_FILENO);
        if (options.address_space_kib) {
            // Set in the child, so the test keeps its own limit; 1000 KiB becomes 1024000 bytes.
            const rlim_t bytes = static_cast<rlim_t>(*options.address_space_kib) * 1024;
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        }
        execvp(path.c_str(), argv.data());
        // Reached only if the exec failed: the reason arrives as the program's standard error,
        // with status 127 as from a shell.
        const std::string message = "exec " + path + " failed: " + std::strerror(errno) + "\n";
        (void)!write(STDERR_FILENO, message.data(), message.size());
        _exit(127);
    }
    if (in_fd >= 0)
        close(in_fd);
    // While the parent held a write end, `read` would never return 0 and the output would never
    // seem to end.
    close(out_pipe[1]);
    close(err_pipe[1]);
    out_fd_ = out_pipe[0];
    err_fd_ = err_pipe[0];
    // `pump` reads until a pipe is empty; on a blocking descriptor that last read would hang.
    fcntl(out_fd_, F_SETFL, O_NONBLOCK);
    fcntl(err_fd_, F_SETFL, O_NONBLOCK);
}

Process::~Process()
{
    // Once reaped, the process id may belong to another process, so it must not be signalled.
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
    }
    if (input_writer_ > 0) {
        kill(input_writer_, SIGKILL);
        waitpid(input_writer_, nullptr, 0);
    }
    if (out_fd_ >= 0)
        close(out_fd_);
    if (err_fd_ >= 0)
        close(err_fd_);
}

bool Process::pump(Millis timeout)
{
    pollfd fds[2];
    int count = 0;
    if (!out_closed_)
        fds[count++] = {out_fd_, POLLIN, 0};
    if (err_fd_ >= 0)
        fds[count++] = {err_fd_, POLLIN, 0};
    // Both streams have ended but the program may still run; sleeping keeps the loop in
    // `wait_exit` from spinning.
    if (count == 0) {
        sleep_for(timeout);
        return false;
    }
    const int ready = poll(fds, count, static_cast<int>(timeout.count()));
    if (ready <= 0)
        return false;

    bool got = false;
    char chunk[4096];
    for (int i = 0; i < count; ++i) {
        // A closed pipe may report only POLLHUP, so any event leads to a read, which then finds
        // the end.
        if (fds[i].revents == 0)
            continue;
        const bool is_out = fds[i].fd == out_fd_;
        for (;;) {
            const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                (is_out ? out_buffer_ : err_buffer_).append(chunk, static_cast<size_t>(n));
                got = true;
                continue;
            }
            if (n == 0) { // end of output
                if (is_out) {
                    out_closed_ = true;
                } else {
                    close(err_fd_);
                    err_fd_ = -1;
                }
                // An end counts as an arrival, but only once per stream, since the next call no
                // longer polls it.
                got = true;
            }
            break;
        }
    }
    return got;
}

bool Process::take_buffered_line(std::string& line)
{
    // From "ab\ncd" this takes "ab" and leaves "cd" until its line end arrives; an empty line is a
    // line too.
    const auto end = out_buffer_.find('\n');
    if (end == std::string::npos)
        return false;
    line = out_buffer_.substr(0, end);
    out_buffer_.erase(0, end + 1);
    lines_.push_back(line);
    return true;
}

std::optional<std::string> Process::read_line(Millis timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::string line;
    for (;;) {
        if (take_buffered_line(line))
            return line;
        if (out_closed_)
            return std::nullopt;
        const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        // Standard error can wake `pump` as well, so the time left is worked out afresh each
        // round.
        pump(std::min(left, Millis(100)));
    }
}

bool Process::read_to_end(Millis timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::string line;
    while (!out_closed_) {
        while (take_buffered_line(line)) {
        }
        if (Clock::now() >= deadline)
            return false;
        pump(Millis(100));
    }
    // The last `pump` may have brought lines together with the end of output.
    while (take_buffered_line(line)) {
    }
    if (!out_buffer_.empty()) { // a last line without a line end
        lines_.push_back(out_buffer_);
        out_buffer_.clear();
    }
    return true;
}

bool Process::running()
{
    if (exited_)
        return false;
    // The call that finds the program ended also fills `usage_`, which `peak_kib` reads; `exited_`
    // prevents a second wait.
    const pid_t done = wait4(pid_, &status_, WNOHANG, &usage_);
    if (done == pid_)
        exited_ = true;
    return !exited_;
}

std::vector<std::string> Process::available_lines()
{
    while (pump(Millis(0))) {
    }
    std::vector<std::string> fresh;
    std::string line;
    while (take_buffered_line(line))
        fresh.push_back(line);
    return fresh;
}

std::optional<double> Process::cpu_seconds() const
{
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return std::nullopt;
    // The command name in parentheses may hold spaces; fields count after it.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    // Skipping ") " makes the first field read number 3; 14 and 15 are user and system time in
    // clock ticks, so 150 + 50 at 100 ticks a second gives 2.0.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::stol(field);
        if (index == 15) {
            stime = std::stol(field);
            return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
        }
    }
    return std::nullopt;
}

std::optional<int> Process::wait_exit(Millis timeout)
{
    // Keep the pipes drained meanwhile, so that a program writing a lot on
    // its way out never blocks on a full pipe.
    const auto deadline = Clock::now() + timeout;
    while (running()) {
        if (Clock::now() >= deadline)
            return std::nullopt;
        pump(Millis(20));
    }
    if (WIFEXITED(status_))
        return WEXITSTATUS(status_);
    return -1;
}

std::string Process::stderr_text()
{
    pump(Millis(0));
    return err_buffer_;
}

Outcome run_to_end(const std::string& path, const std::vector<std::string>& args,
                   const StartOptions& options)
{
    Process process(path, args, options);
    Outcome result;
    result.status = process.wait_exit();
    // Collects what was still in the pipe at the exit, and a last line without a line end, before
    // the lines are copied.
    EXPECT_TRUE(process.read_to_end());
    result.out = process.lines();
    result.err = split_lines(process.stderr_text());
    result.peak_kib = process.peak_kib();
    return result;
}

} // namespace test_support
