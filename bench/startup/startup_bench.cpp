// Start-up benchmark driver: runs two programs alternately, N times each, and prints the
// median wall time (start to exit) and the median peak resident memory of each, and the
// ratio of the first to the second.
//
//   startup_bench N -- PROGRAM [ARGS...] -- FLOOR [ARGS...]
//
// Both programs must end themselves once their first window is shown. A run that exits
// with a failure status makes the whole benchmark fail.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample
{
    double dSeconds = 0;
    long nPeakKiB = 0;
};

bool RunOnce(const std::vector<char*>& command, Sample* pSample)
{
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, command[0], nullptr, nullptr, command.data(), environ) != 0) {
        std::perror(command[0]);
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    pSample->dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pSample->nPeakKiB = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", command[0], status);
        return false;
    }
    return true;
}

template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::vector<char*>> commands(1);
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            commands.emplace_back();
            continue;
        }
        commands.back().push_back(argv[i]);
    }
    const int nRuns = argc > 1 ? std::atoi(argv[1]) : 0;
    if (argc < 6 || std::string(argv[2]) != "--" || commands.size() != 2 || nRuns < 1 || commands[0].empty()
        || commands[1].empty()) {
        std::fprintf(stderr, "usage: %s N -- PROGRAM [ARGS...] -- FLOOR [ARGS...]\n", argv[0]);
        return 2;
    }
    for (auto& command : commands)
        command.push_back(nullptr);

    // One unmeasured run of each fills the disk cache.
    Sample warmUp;
    if (!RunOnce(commands[0], &warmUp) || !RunOnce(commands[1], &warmUp))
        return 1;
    std::vector<Sample> samples[2];
    for (int i = 0; i < nRuns; ++i) {
        for (int c = 0; c < 2; ++c) {
            Sample sample;
            if (!RunOnce(commands[c], &sample))
                return 1;
            samples[c].push_back(sample);
        }
    }

    double adSeconds[2];
    long anPeakKiB[2];
    for (int c = 0; c < 2; ++c) {
        std::vector<double> times;
        std::vector<long> peaks;
        for (const Sample& sample : samples[c]) {
            times.push_back(sample.dSeconds);
            peaks.push_back(sample.nPeakKiB);
        }
        adSeconds[c] = Median(times);
        anPeakKiB[c] = Median(peaks);
    }
    std::printf("runs each: %d (alternating, after one warm-up run each)\n", nRuns);
    std::printf("%-10s median wall %7.1f ms   median peak RSS %7.1f MiB\n", "program", adSeconds[0] * 1000,
                anPeakKiB[0] / 1024.0);
    std::printf("%-10s median wall %7.1f ms   median peak RSS %7.1f MiB\n", "floor", adSeconds[1] * 1000,
                anPeakKiB[1] / 1024.0);
    std::printf("ratio      time %.2fx (aim 1.30x)   memory %.2fx (aim 1.20x)\n", adSeconds[0] / adSeconds[1],
                double(anPeakKiB[0]) / double(anPeakKiB[1]));
    return 0;
}
