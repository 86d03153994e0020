#pragma once
// Runs a piece of a test in a forked child with a time limit and a cap on new
// memory, so a reader that blocks forever or swallows a huge file fails the test
// (killed by the alarm, or aborted by the allocation) instead of hanging the run
// or the machine.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>

namespace bounded_child {

constexpr int Seconds = 10;
constexpr long HeadroomBytes = 32L << 20;  // more than any honest read here, far less than the faults take

// The child's address space as it starts: the cap is counted from there.
inline long addressSpaceBytes() {
    long pages = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f && std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    if (f) std::fclose(f);
    return pages * ::sysconf(_SC_PAGESIZE);
}

constexpr int Threw = 254;  // the child's code when the body threw (a refused allocation, say)

// The child's exit code (0..255), or 1000 + the signal that ended it.
inline int run(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::alarm(Seconds);
        rlimit cap{rlim_t(addressSpaceBytes() + HeadroomBytes), rlim_t(addressSpaceBytes() + HeadroomBytes)};
        ::setrlimit(RLIMIT_AS, &cap);
        // Nothing may leave the child: an escaped exception would run the rest of the tests twice.
        try {
            ::_exit(body() & 0xFF);
        } catch (...) {
            ::_exit(Threw);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

}  // namespace bounded_child
