/*
 * Runs test code in a forked process and turns the way it ended into one number; the limit
 * functions change the process that calls them.
 */
#include "support/child_process.h"

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int runInChild(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
            code = 98;
        }
        // _exit skips atexit handlers and stdio flushing, so what was copied from the parent is
        // not run or written twice.
        _exit(code);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // SIGKILL is 9, so a killed child gives 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

void limitFileSize(long bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(RLIMIT_FSIZE, &limit);
}

void limitMemory(long bytes)
{
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(RLIMIT_AS, &limit);
}
