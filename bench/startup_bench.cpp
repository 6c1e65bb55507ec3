// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark: launches startup-probe in pairs, our window then a bare Qt window
// of the same size, and compares the time from launch to the first frame on the display
// and the peak resident memory at that point.
//
//   startup-bench [--pairs N] [--warmup N] [--display NAME | --platform offscreen]
//                 [--probe PATH] [--phases] [--text-reference] [--verbose]
//
// By default it starts its own Xvfb on a free display (Xvfb -displayfd picks it) and stops
// it at the end; --display uses a running X server instead. --platform offscreen needs no
// display at all and is only good for checking that everything runs: there is no real
// window system to start up against.
//
// Launch time is read from CLOCK_MONOTONIC just before posix_spawn(), and the probe reads
// the same clock when its frame is on the display, so the figure takes in exec, dynamic
// linking, static initialisation and all of Qt's start-up. Memory is the probe's VmHWM
// (peak resident set) when its first frame is on the display.
//
// The targets are judged on the ratio of the medians, app over bare; the median of the
// per-pair ratios is shown beside it. --text-reference adds a third window to each pair,
// the bare one with a single QLabel, which shows what loading fonts and drawing any text
// at all costs before our window's own controls come into it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

constexpr double TimeTarget = 1.10;
constexpr double MemoryTarget = 1.10;
constexpr int ProbeTimeoutMs = 30000;
constexpr int XvfbTimeoutMs = 15000;

volatile sig_atomic_t xvfbPid = 0;
volatile sig_atomic_t probePid = 0;
char ownRuntimeDir[] = "/tmp/startup-bench-XXXXXX";
bool haveOwnRuntimeDir = false;

void removeOwnRuntimeDir()
{
    if (haveOwnRuntimeDir) {
        rmdir(ownRuntimeDir);
    }
}

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "startup-bench: %s\n", what.c_str());
    if (probePid > 0) {
        kill(probePid, SIGKILL);
    }
    if (xvfbPid > 0) {
        kill(xvfbPid, SIGTERM);
        waitpid(xvfbPid, nullptr, 0);
    }
    removeOwnRuntimeDir();
    std::exit(1);
}

void onSignal(int signal)
{
    if (probePid > 0) {
        kill(probePid, SIGKILL);
    }
    if (xvfbPid > 0) {
        kill(xvfbPid, SIGTERM);
    }
    removeOwnRuntimeDir();
    _exit(128 + signal);
}

struct Options
{
    int pairs = 30;
    int warmup = 2;
    std::string probe;
    std::string display;
    std::string platform = "xcb";
    bool phases = false;
    bool verbose = false;
    bool textReference = false;
};

[[noreturn]] void usage(int status)
{
    std::fputs(
        "usage: startup-bench [--pairs N] [--warmup N] [--display NAME | --platform offscreen]\n"
        "                     [--probe PATH] [--phases] [--text-reference] [--verbose]\n"
        "  --pairs N      measured pairs, app then bare (default 30)\n"
        "  --warmup N     pairs run first and not counted (default 2)\n"
        "  --display NAME use this X server instead of starting an Xvfb\n"
        "  --platform P   xcb (default) or offscreen (no display; a smoke check only)\n"
        "  --probe PATH   the startup-probe to run (default: next to this program)\n"
        "  --phases       also show when each stage of start-up ended\n"
        "  --text-reference\n"
        "                 also run, in each pair, the bare window with one QLabel: what\n"
        "                 any text at all costs (fonts), for comparison only\n"
        "  --verbose      print every run\n",
        status == 0 ? stdout : stderr);
    std::exit(status);
}

int positive(const char *text, int least)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < least || value > 100000) {
        usage(2);
    }
    return int(value);
}

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> const char * {
            if (i + 1 >= argc) {
                usage(2);
            }
            return argv[++i];
        };
        if (arg == "--pairs") {
            o.pairs = positive(value(), 1);
        } else if (arg == "--warmup") {
            o.warmup = positive(value(), 0);
        } else if (arg == "--probe") {
            o.probe = value();
        } else if (arg == "--display") {
            o.display = value();
        } else if (arg == "--platform") {
            o.platform = value();
            if (o.platform != "xcb" && o.platform != "offscreen") {
                usage(2);
            }
        } else if (arg == "--phases") {
            o.phases = true;
        } else if (arg == "--text-reference") {
            o.textReference = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            usage(0);
        } else {
            usage(2);
        }
    }
    if (o.probe.empty()) {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) {
            fail("cannot find my own path; give --probe");
        }
        self[n] = '\0';
        std::string dir(self);
        dir.erase(dir.find_last_of('/') + 1);
        o.probe = dir + "startup-probe";
    }
    return o;
}

// Reads everything from fd until end of file, waiting at most timeoutMs in all.
bool readAll(int fd, std::string &out, int timeoutMs)
{
    const long long deadline = monotonicNs() + static_cast<long long>(timeoutMs) * 1000000LL;
    char buffer[4096];
    for (;;) {
        const long long left = (deadline - monotonicNs()) / 1000000LL;
        if (left <= 0) {
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return true;
        }
        out.append(buffer, std::size_t(n));
    }
}

std::vector<char *> pointersTo(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (std::string &s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts Xvfb on the first free display and returns its name, ":N".
std::string startXvfb()
{
    int fds[2];
    if (pipe(fds) != 0) {
        fail("pipe: " + std::string(std::strerror(errno)));
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // -noreset matters: without it the server resets itself whenever its last client
    // leaves, that is after every probe, and the next probe's connection waits for the
    // reset, which adds 10 to 30 ms of noise to the application object's start-up.
    std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                     "-screen",   "0",          "1280x1024x24",
                                     "-nolisten", "tcp",        "-noreset"};
    std::vector<char *> argvOut = pointersTo(args);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Xvfb's start-up chatter (keymap warnings and the like) says nothing about us.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argvOut.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        fail("cannot start Xvfb (" + std::string(std::strerror(spawned)) +
             "); install xvfb, or give --display");
    }
    xvfbPid = pid;

    std::string number;
    const long long deadline = monotonicNs() + static_cast<long long>(XvfbTimeoutMs) * 1000000LL;
    while (number.find('\n') == std::string::npos) {
        const long long left = (deadline - monotonicNs()) / 1000000LL;
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0) {
            fail("Xvfb did not say which display it took");
        }
        char c[64];
        const ssize_t n = read(fds[0], c, sizeof c);
        if (n <= 0) {
            fail("Xvfb ended before it took a display");
        }
        number.append(c, std::size_t(n));
    }
    close(fds[0]);
    number.erase(number.find('\n'));
    return ":" + number;
}

void stopXvfb()
{
    if (xvfbPid > 0) {
        const pid_t pid = xvfbPid;
        xvfbPid = 0;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

struct Sample
{
    long long launch = 0; // CLOCK_MONOTONIC just before spawning
    std::map<std::string, long long> fields;

    double msFromLaunch(const char *field) const { return double(fields.at(field) - launch) / 1e6; }
    double mib(const char *field) const { return double(fields.at(field)) / 1024.0; }
};

Sample runProbe(const Options &o, const char *mode, std::vector<std::string> &environment)
{
    int fds[2];
    if (pipe(fds) != 0) {
        fail("pipe: " + std::string(std::strerror(errno)));
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);

    std::vector<std::string> args = {o.probe, mode};
    std::vector<char *> argvOut = pointersTo(args);
    std::vector<char *> envOut = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    Sample sample;
    pid_t pid = 0;
    sample.launch = monotonicNs();
    const int spawned =
        posix_spawn(&pid, o.probe.c_str(), &actions, nullptr, argvOut.data(), envOut.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        fail("cannot run " + o.probe + ": " + std::strerror(spawned));
    }
    probePid = pid;

    std::string output;
    const bool finished = readAll(fds[0], output, ProbeTimeoutMs);
    close(fds[0]);
    if (!finished) {
        fail(std::string("the ") + mode + " probe did not finish within " +
             std::to_string(ProbeTimeoutMs / 1000) + " s");
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    probePid = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(std::string("the ") + mode + " probe failed (" +
             (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                : "signal " + std::to_string(WTERMSIG(status))) +
             ")");
    }

    // "key=value key=value ..." on one line.
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = std::min(output.find_first_of(" \n", at), output.size());
        const std::string token = output.substr(at, end - at);
        const std::size_t equals = token.find('=');
        if (equals != std::string::npos && token.compare(0, equals, "mode") != 0) {
            sample.fields[token.substr(0, equals)] = std::atoll(token.c_str() + equals + 1);
        }
        at = end + 1;
    }
    for (const char *needed :
         {"main_ns", "app_ns", "window_ns", "shown_ns", "frame_ns", "vmhwm_kib"}) {
        if (!sample.fields.count(needed)) {
            fail(std::string("the ") + mode + " probe printed no " + needed + ": " + output);
        }
    }
    if (sample.fields["vmhwm_kib"] <= 0) {
        fail(std::string("the ") + mode + " probe could not read its peak memory");
    }
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The p-th quantile, linear between the order statistics.
double quantile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

template <typename F> std::vector<double> each(const std::vector<Sample> &samples, F f)
{
    std::vector<double> out;
    for (const Sample &s : samples) {
        out.push_back(f(s));
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    const Options o = parse(argc, argv);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        signal(s, onSignal);
    }

    std::string display;
    if (o.platform == "xcb") {
        display = o.display.empty() ? startXvfb() : o.display;
    }

    // Every probe gets the very same environment, so the platform plugin, fonts, style and
    // everything else Qt reads from it are set up alike.
    std::vector<std::string> environment;
    bool runtimeDir = false;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
            entry.rfind("WAYLAND_DISPLAY=", 0) != 0) {
            environment.push_back(entry);
        }
        runtimeDir = runtimeDir || entry.rfind("XDG_RUNTIME_DIR=", 0) == 0;
    }
    environment.push_back("QT_QPA_PLATFORM=" + o.platform);
    if (!display.empty()) {
        environment.push_back("DISPLAY=" + display);
    }
    // A desktop session always has a runtime directory; without one Qt warns on every run.
    if (!runtimeDir && mkdtemp(ownRuntimeDir)) {
        haveOwnRuntimeDir = true;
        environment.push_back(std::string("XDG_RUNTIME_DIR=") + ownRuntimeDir);
    }

    std::vector<const char *> modes = {"app", "bare"};
    if (o.textReference) {
        modes.push_back("label");
    }
    std::vector<std::vector<Sample>> samples(modes.size());
    for (int pair = -o.warmup; pair < o.pairs; ++pair) {
        std::vector<Sample> round;
        for (const char *mode : modes) {
            round.push_back(runProbe(o, mode, environment));
        }
        if (o.verbose) {
            std::printf("%s %3d:", pair < 0 ? "warm-up" : "pair   ",
                        pair < 0 ? pair + o.warmup + 1 : pair + 1);
            for (std::size_t m = 0; m < modes.size(); ++m) {
                std::printf("   %s %7.2f ms %6.1f MiB", modes[m], round[m].msFromLaunch("frame_ns"),
                            round[m].mib("vmhwm_kib"));
            }
            std::printf("\n");
        }
        if (pair >= 0) {
            for (std::size_t m = 0; m < modes.size(); ++m) {
                samples[m].push_back(std::move(round[m]));
            }
        }
    }
    stopXvfb();
    removeOwnRuntimeDir();

    const auto frameMs = [](const Sample &s) { return s.msFromLaunch("frame_ns"); };
    const auto peakMiB = [](const Sample &s) { return s.mib("vmhwm_kib"); };
    std::vector<std::vector<double>> ms;
    std::vector<std::vector<double>> mib;
    for (const std::vector<Sample> &mode : samples) {
        ms.push_back(each(mode, frameMs));
        mib.push_back(each(mode, peakMiB));
    }
    constexpr std::size_t App = 0;
    constexpr std::size_t Bare = 1;
    std::vector<double> timeRatios;
    std::vector<double> memoryRatios;
    for (std::size_t i = 0; i < ms[App].size(); ++i) {
        timeRatios.push_back(ms[App][i] / ms[Bare][i]);
        memoryRatios.push_back(mib[App][i] / mib[Bare][i]);
    }
    const double timeRatio = median(ms[App]) / median(ms[Bare]);
    const double memoryRatio = median(mib[App]) / median(mib[Bare]);

    std::printf("startup-bench: %d pairs (%s), after %d warm-up, platform %s%s%s, %u CPUs\n",
                o.pairs, o.textReference ? "app, bare, label" : "app, bare", o.warmup,
                o.platform.c_str(), display.empty() ? "" : " on ", display.c_str(),
                std::thread::hardware_concurrency());
    std::printf("%-28s", "");
    for (const char *mode : modes) {
        std::printf(" %10s", mode);
    }
    std::printf(" %10s\n", "app/bare");
    std::printf("%-28s", "first frame, median (ms)");
    for (const auto &m : ms) {
        std::printf(" %10.2f", median(m));
    }
    std::printf(" %10.3f\n", timeRatio);
    std::printf("%-28s", "  first quartile (ms)");
    for (const auto &m : ms) {
        std::printf(" %10.2f", quantile(m, 0.25));
    }
    std::printf("\n%-28s", "  third quartile (ms)");
    for (const auto &m : ms) {
        std::printf(" %10.2f", quantile(m, 0.75));
    }
    std::printf("\n%-28s", "peak RSS, median (MiB)");
    for (const auto &m : mib) {
        std::printf(" %10.2f", median(m));
    }
    std::printf(" %10.3f\n", memoryRatio);
    std::printf("median of the per-pair ratios app/bare: time %.3f, memory %.3f\n",
                median(timeRatios), median(memoryRatios));
    if (o.textReference) {
        std::printf("label/bare: time %.3f, memory %.3f (the cost of showing any text at all)\n",
                    median(ms[2]) / median(ms[Bare]), median(mib[2]) / median(mib[Bare]));
    }

    if (o.phases) {
        std::printf("stages, median ms from launch to the end of:\n");
        const struct
        {
            const char *field;
            const char *what;
        } stages[] = {{"main_ns", "exec, dynamic linking, static init"},
                      {"app_ns", "the application object"},
                      {"window_ns", "building the window"},
                      {"shown_ns", "centring and show()"},
                      {"frame_ns", "first frame on the display"}};
        for (const auto &stage : stages) {
            const auto at = [&stage](const Sample &s) { return s.msFromLaunch(stage.field); };
            std::printf("  %-36s", stage.what);
            for (const std::vector<Sample> &mode : samples) {
                std::printf(" %10.2f", median(each(mode, at)));
            }
            std::printf("\n");
        }
    }

    if (o.platform != "xcb") {
        std::printf("targets not judged: the %s platform has no real window system\n",
                    o.platform.c_str());
        return 0;
    }
    std::printf("target: start-up within %.2f x the bare window: %s (%.3f)\n", TimeTarget,
                timeRatio <= TimeTarget ? "met" : "MISSED", timeRatio);
    std::printf("target: memory within %.2f x the bare window: %s (%.3f)\n", MemoryTarget,
                memoryRatio <= MemoryTarget ? "met" : "MISSED", memoryRatio);
    return 0;
}
