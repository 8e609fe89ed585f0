// Start-up as a user waits for it: from starting the process to the first painted frame of
// its window. The program runs from a scratch install (its binary with a Data folder copied
// from the defaults beside it, tips switched off in a scratch per-user option store) and is
// measured against a bare Qt Widgets window holding one chart (startup/bare_chart_window).
// Both stop at the same point (platform/ui/ShownSignal). The runs are interleaved, so that a
// busy machine slows both alike, and the summary gives the medians and their ratio.
//
// Two starts of the program: the first start of an install (nothing to restore) and a start
// that restores an earlier run (antenna, band item, both elements and both powers). The
// restore includes the turn of the reflected element, which is animated on purpose. The same
// restoring start once more from an install whose Data folder holds a logbook of 100,000
// readings shows that a large logbook costs the start nothing (it is opened when needed).

#include "bench/FilledLogbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

const char RestoredSettings[] = "[SYSTEM-SECTION]\r\nFirstRun=0\r\nConfigured=1\r\n\r\n"
                                "[USER-SECTION]\r\nAntenna=2\r\nBand=9\r\nFWDPower=60\r\n"
                                "FWDSlug=35\r\nREFPower=40\r\nREFSlug=38\r\n";

struct Install
{
    QTemporaryDir root;
    QString program;
    QString settingsFile;
    QByteArray firstStartSettings;
};

Install *g_install = nullptr;
std::map<std::string, std::vector<double>> g_seconds;

bool makeInstall(Install &install)
{
    if (!install.root.isValid())
        return false;
    QDir root(install.root.path());
    if (!root.mkpath(QStringLiteral("app/Data")) || !root.mkpath(QStringLiteral("config/Ostrel")))
        return false;
    // The program finds its Data folder beside its own binary, so the binary is copied.
    install.program = root.filePath(QStringLiteral("app/Ostrelsim"));
    if (!QFile::copy(QStringLiteral(OSTREL_PROGRAM), install.program))
        return false;
    const QDir defaults(QStringLiteral(OSTREL_DEFAULT_DATA));
    for (const QString &name : defaults.entryList(QDir::Files)) {
        const QString target = root.filePath(QStringLiteral("app/Data/") + name);
        if (!QFile::copy(defaults.filePath(name), target))
            return false;
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    install.settingsFile = root.filePath(QStringLiteral("app/Data/EMULATOR.QVD"));
    QFile defaultSettings(defaults.filePath(QStringLiteral("EMULATOR.QVD")));
    if (!defaultSettings.open(QIODevice::ReadOnly))
        return false;
    install.firstStartSettings = defaultSettings.readAll();
    QFile options(root.filePath(QStringLiteral("config/Ostrel/Ostrelsim.conf")));
    if (!options.open(QIODevice::WriteOnly))
        return false;
    options.write("[Options]\nShow%20Tips%20at%20Startup=0\n");
    return true;
}

bool writeSettings(const Install &install, const QByteArray &contents)
{
    QFile file(install.settingsFile);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size();
}

// Seconds from spawning the program to its "shown" line; a negative value when it never
// said so.
double timeStart(const std::string &program)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
            entry.rfind("OSTREL_EXIT_WHEN_SHOWN=", 0) != 0)
            env.push_back(entry);
    }
    // Offscreen unless the caller chose a platform (QT_QPA_PLATFORM=xcb times a real display).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_CONFIG_HOME=" +
                  g_install->root.filePath(QStringLiteral("config")).toStdString());
    env.emplace_back("OSTREL_EXIT_WHEN_SHOWN=1");
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string path = program;
    char *argv[] = {path.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    if (spawned == 0) {
        char buffer[64];
        pollfd wait{out[0], POLLIN, 0};
        // A program that never shows would stall the run: give up after ten seconds.
        while (said.find("shown\n") == std::string::npos && poll(&wait, 1, 10000) > 0) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n > 0)
                said.append(buffer, std::size_t(n));
            else if (n == 0 || errno != EINTR)
                break;
        }
    }
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (said.find("shown\n") == std::string::npos)
        kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (said.find("shown\n") == std::string::npos)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

void BM_Start(benchmark::State &state, const std::string &name, const Install *install,
              const std::string &program, const QByteArray *settings)
{
    for (auto _ : state) {
        if (settings && !writeSettings(*install, *settings)) {
            state.SkipWithError("cannot write the settings file");
            break;
        }
        const double seconds = timeStart(program);
        if (seconds < 0) {
            state.SkipWithError("the program did not report its first frame");
            break;
        }
        state.SetIterationTime(seconds);
        g_seconds[name].push_back(seconds);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // for the logbook's Qt SQL driver
    Install install;
    Install withLogbook;
    const LogbookShape logbookShape;
    if (!makeInstall(install) || !makeInstall(withLogbook) ||
        !fillLogbook(withLogbook.root.filePath(QStringLiteral("app/Data/LOGBOOK.DB")),
                     logbookShape)) {
        std::fprintf(stderr, "startup_bench: cannot make the scratch installs\n");
        return 1;
    }
    g_install = &install;
    const std::string program = install.program.toStdString();
    const std::string bare = OSTREL_BARE_WINDOW;
    const QByteArray restored(RestoredSettings);

    const std::string bareName = "Start/BareChartWindow";
    struct Case
    {
        std::string name;
        const Install *install;
        std::string program;
        const QByteArray *settings;
    };
    const std::vector<Case> cases = {
        {"Start/Ostrelsim/FirstStart", &install, program, &install.firstStartSettings},
        {bareName, &install, bare, nullptr},
        {"Start/Ostrelsim/Restored", &install, program, &restored},
        {"Start/Ostrelsim/RestoredWithLogbook", &withLogbook, withLogbook.program.toStdString(),
         &restored}};
    for (const Case &c : cases) {
        // One start outside the figures brings the binaries and fonts into the caches.
        if (c.settings)
            writeSettings(*c.install, *c.settings);
        timeStart(c.program);
        benchmark::RegisterBenchmark(c.name.c_str(), BM_Start, c.name, c.install, c.program,
                                     c.settings)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

    // Defaults first, so that flags given on the command line win.
    std::vector<char *> args = {argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=25",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    for (std::string &flag : defaults)
        args.push_back(flag.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto bareRuns = g_seconds.find(bareName);
    if (bareRuns == g_seconds.end())
        return 0;
    const double bareMedian = median(bareRuns->second);
    std::printf("\nMedian start, process start to first painted frame (%zu runs each):\n",
                bareRuns->second.size());
    std::printf("  %-36s %7.1f ms\n", "bare window with one chart", bareMedian * 1e3);
    for (const auto &[name, seconds] : g_seconds) {
        if (&name == &bareRuns->first)
            continue;
        const double m = median(seconds);
        std::printf("  %-36s %7.1f ms  %.2fx the bare window\n", name.c_str(), m * 1e3,
                    m / bareMedian);
    }
    return 0;
}
