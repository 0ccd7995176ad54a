#pragma once
// Starting a whole program for the whole-process benchmarks: its output is
// dropped, and the time from the spawn to its end and its peak memory are
// what comes back.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench_support {

struct ProcessRun {
    double seconds = -1;  // spawn to exit; negative when it did not start, failed or timed out
    double peak_mib = 0;  // its largest resident size
};

// Runs `args` (the program is looked up on PATH) with `env`, or this
// process's environment when `env` is empty, killing it after `timeout_ms`.
inline ProcessRun run_process(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                              int timeout_ms = 120000) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), env.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return {};
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    pollfd ended{pidfd, POLLIN, 0};
    const bool in_time = pidfd >= 0 && ::poll(&ended, 1, timeout_ms) == 1;
    const auto end = std::chrono::steady_clock::now();
    if (!in_time) ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (pidfd >= 0) ::close(pidfd);
    if (!in_time || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: %s (status %d)\n", args[0].c_str(), in_time ? "failed" : "timed out", status);
        return {};
    }
    return {std::chrono::duration<double>(end - start).count(), double(usage.ru_maxrss) / 1024.0};
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench_support
