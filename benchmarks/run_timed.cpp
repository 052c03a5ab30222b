// Runs a program several times and prints, on one line, the median and the
// fastest wall time in milliseconds and the largest peak resident size in
// KiB. With --ready the time ends when the program writes its first byte to
// the descriptor named in BENCH_READY_FD (start-up), otherwise at its exit.
//   run_timed [--ready] [--stdin FILE] RUNS PROGRAM [ARGUMENTS...]
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
    double milliseconds = 0;
    long peakKib = 0;
};

[[noreturn]] void fail(const char *what)
{
    std::perror(what);
    std::exit(1);
}

Run runOnce(char **command, const char *input, bool ready)
{
    int pipeFds[2] = {-1, -1};
    if (ready && pipe(pipeFds) != 0)
        fail("pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        fail("fork");
    if (child == 0) {
        const int in = open(input ? input : "/dev/null", O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0)
            _exit(127);
        if (ready) {
            close(pipeFds[0]);
            setenv("BENCH_READY_FD", std::to_string(pipeFds[1]).c_str(), 1);
        }
        execvp(command[0], command);
        _exit(127);
    }

    auto end = start;
    if (ready) {
        close(pipeFds[1]);
        char byte;
        const bool signalled = read(pipeFds[0], &byte, 1) == 1;
        end = std::chrono::steady_clock::now();
        close(pipeFds[0]);
        if (!signalled) {
            std::fprintf(stderr, "run_timed: %s ended without signalling\n", command[0]);
            std::exit(1);
        }
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0)
        fail("wait4");
    if (!ready)
        end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "run_timed: %s failed (status %d)\n", command[0], status);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

} // namespace

int main(int argc, char **argv)
{
    bool ready = false;
    const char *input = nullptr;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (std::strcmp(argv[i], "--ready") == 0)
            ready = true;
        else if (std::strcmp(argv[i], "--stdin") == 0 && i + 1 < argc)
            input = argv[++i];
    }
    if (argc - i < 2) {
        std::fprintf(stderr, "usage: run_timed [--ready] [--stdin FILE] RUNS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[i]));
    std::vector<double> times;
    long peakKib = 0;
    for (int run = 0; run < runs; ++run) {
        const Run result = runOnce(argv + i + 1, input, ready);
        times.push_back(result.milliseconds);
        peakKib = std::max(peakKib, result.peakKib);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.2f %.2f %ld\n", times[times.size() / 2], times.front(), peakKib);
    return 0;
}
