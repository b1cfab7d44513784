#pragma once

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Real short writes, as on a full disk or a quota: a file-size limit makes the
// kernel stop a write at a given byte offset. Root writes into read-only
// folders, so this is how the tests make a write fail for every user.

// While it lives, no write reaches past `bytes` from the start of a file: a
// write across the limit stops there, one beyond it fails (SIGXFSZ ignored).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};

// Runs `body` in a forked child and gives its result (0..255), or -1 when the
// child could not run or died. Whatever the child changes for itself (a limit,
// its user) ends with it; only what it leaves on disk stays.
inline int RunInChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        _exit(body() & 0xFF);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// In a child: continue as an ordinary user (nobody) when running as root, so
// that folder permissions hold. False when the switch is refused.
inline bool BecomeOrdinaryUser()
{
    if (geteuid() != 0)
        return true;
    constexpr uid_t nobody = 65534;
    return setgid(nobody) == 0 && setuid(nobody) == 0 && geteuid() == nobody;
}
