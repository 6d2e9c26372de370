#pragma once
// Runs a piece of a test in a child process, so that a file-size limit, a
// signal or a kill there never touches the test runner. The child talks back
// through a pipe; it ends with _exit, running no destructor of the runner's.

#include <QByteArray>
#include <algorithm>
#include <functional>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talverne::testing {

class child_process {
public:
    // `body` gets the pipe's end to write to. Files of the child may grow to
    // `file_size_limit` bytes only (a limit holds for root too).
    explicit child_process(const std::function<void(int to_test)>& body, rlim_t file_size_limit = RLIM_INFINITY)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            if (file_size_limit != RLIM_INFINITY) {
                rlimit lower{};
                ::getrlimit(RLIMIT_FSIZE, &lower);
                lower.rlim_cur = file_size_limit;
                ::setrlimit(RLIMIT_FSIZE, &lower);
            }
            body(ends[1]);
            ::_exit(0);
        }
        ::close(ends[1]);
        from_child_ = ends[0];
    }
    ~child_process()
    {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (from_child_ >= 0)
            ::close(from_child_);
    }
    child_process(const child_process&) = delete;
    child_process& operator=(const child_process&) = delete;

    bool started() const { return pid_ > 0; }

    // Up to `count` bytes, waiting for them; fewer when the child closes its end.
    QByteArray read(qsizetype count = -1)
    {
        QByteArray got;
        char chunk[4096];
        while (count < 0 || got.size() < count) {
            const size_t want = count < 0 ? sizeof chunk : std::min<size_t>(sizeof chunk, count - got.size());
            const ssize_t n = ::read(from_child_, chunk, want);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got.append(chunk, n);
        }
        return got;
    }

    void kill() { ::kill(pid_, SIGKILL); }

    // The status as waitpid gives it.
    int wait()
    {
        if (!reaped_) {
            while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            reaped_ = true;
        }
        return status_;
    }

    // Whether it returned from its body, rather than being ended by a signal.
    bool ended_normally()
    {
        const int s = wait();
        return WIFEXITED(s) && WEXITSTATUS(s) == 0;
    }

private:
    pid_t pid_ = -1;
    int from_child_ = -1;
    int status_ = 0;
    bool reaped_ = false;
};

// Writes all of `bytes` to the test's end of the pipe.
inline void send_to_test(int to_test, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(to_test, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}

}  // namespace talverne::testing
