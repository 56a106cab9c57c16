// bench_web NUKAPORU-WEB [SECONDS]
//
// Starts the web edition on a free loopback port and asks it for sheets from 1, 8 and 64
// clients at once, each on its own keep-alive connection, for SECONDS (5) a step: sheets a
// second, the 50th and 99th percentile of the time from request to whole reply, and the
// server's CPU time per sheet from /proc (its worker processes included). Then a class set of
// 30 sheets with answer pages, from one client. Last, side by side in the same run, 64
// clients on one server against 64 clients spread over three servers of one process each.
// Prints table rows; only 127.0.0.1 is asked, and every step ends by itself.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It hands the child the current environment, with
// the variable that start sets.
extern char **environ;

namespace {
using Clock = std::chrono::steady_clock;

// Port 0 stands for a server that did not start or did not tell its port; main goes on only with a
// positive one.
struct Server
{
    pid_t Pid = 0;
    int Port = 0;
};

Server start(const char *program, const char *workers = nullptr)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char listen[] = "--listen";
    char address[] = "127.0.0.1:0";
    std::string workersOption = std::string("--workers=") + (workers ? workers : "0");
    char *argv[] = {const_cast<char *>(program), listen, address, workersOption.data(), nullptr};
    Server server;
    if (posix_spawn(&server.Pid, program, &actions, nullptr, argv, environ) != 0)
        return {};
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    const auto colon = line.rfind(':');
    server.Port = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
    // The access log follows, a line a request: read on, or the server would wait on a
    // full pipe.
    std::thread([fd = out[0]] {
        char buffer[65536];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        close(fd);
    }).detach();
    return server;
}

// The server's user and system CPU seconds so far, with those of its workers.
double cpuSeconds(pid_t pid)
{
    double seconds = 0;
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid)
                           + "/children");
    for (pid_t child; children >> child;)
        seconds += cpuSeconds(child);
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15)
            ticks += std::stol(field);
    }
    return seconds + double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// Takes a copy, because it sorts. With 100 values, 0.5 picks index 50 and 0.99 index 99; the min
// keeps a p of 1 inside the vector. No values give 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// The outcome of one load. Done and Milliseconds cover successful replies, Failed the rest;
// Seconds is the measured wall time and Cpu the server's processor time in seconds.
struct Step
{
    int Done = 0;
    int Failed = 0;
    double Seconds = 0;
    double Cpu = 0;
    std::vector<double> Milliseconds;
};

double cpuSeconds(const std::vector<Server> &servers)
{
    double seconds = 0;
    for (const Server &server : servers)
        seconds += cpuSeconds(server.Pid);
    return seconds;
}

// Client c asks servers[c % servers.size()].
Step load(const std::vector<Server> &servers,
          const std::string &path,
          int clients,
          double seconds,
          int budget)
{
    std::vector<std::vector<double>> times(clients);
    std::atomic<int> failed = 0;
    const double cpuBefore = cpuSeconds(servers);
    const Clock::time_point begin = Clock::now();
    const Clock::time_point end
            = begin
              + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", servers[size_t(c) % servers.size()].Port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(120);
            for (int n = 0; n < budget && Clock::now() < end; ++n) {
                const std::string target = path + "&seed=" + std::to_string(c * 1000003 + n);
                const Clock::time_point sent = Clock::now();
                const httplib::Result reply = client.Get(target);
                const double ms
                        = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                if (!reply || reply->status != 200 || reply->body.empty()) {
                    if (failed++ == 0)
                        std::fprintf(stderr,
                                     "bench_web: %s: %s\n",
                                     target.c_str(),
                                     reply ? std::to_string(reply->status).c_str()
                                           : httplib::to_string(reply.error()).c_str());
                } else
                    times[c].push_back(ms);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    Step step;
    step.Seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    step.Cpu = cpuSeconds(servers) - cpuBefore;
    step.Failed = failed;
    for (const auto &t : times)
        step.Milliseconds.insert(step.Milliseconds.end(), t.begin(), t.end());
    step.Done = int(step.Milliseconds.size());
    return step;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_web NUKAPORU-WEB [SECONDS]\n");
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5;
    const Server server = start(argv[1]);
    if (server.Port <= 0) {
        std::fprintf(stderr, "bench_web: %s did not start\n", argv[1]);
        return 1;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    // Warm up: fonts opened, caches filled, every drawing thread used once.
    load({server}, "/sheet.pdf?year=2&kind=13", 2 * int(cores), 1, 20);

    int code = 0;
    for (const char *route : {"/sheet.pdf", "/sheet.png"}) {
        for (const int clients : {1, 8, 64}) {
            const Step step = load(
                    {server}, std::string(route) + "?year=2&kind=13", clients, seconds, 1 << 20);
            const double rate = step.Done / step.Seconds;
            const double p50 = percentile(step.Milliseconds, 0.5);
            const double p99 = percentile(step.Milliseconds, 0.99);
            std::string target = "";
            std::string met = "";
            if (std::string(route) == "/sheet.pdf" && clients == 1) {
                target = "median < 10 ms";
                met = p50 < 10 ? "yes" : "no";
            } else if (std::string(route) == "/sheet.pdf" && clients == 64) {
                target = "> 500 sheets/s";
                met = rate > 500 ? "yes" : "no";
            }
            std::printf("| web %s, %d client%s | %.0f sheets/s, p50 %.1f ms, p99 %.1f ms, "
                        "server CPU %.2f ms a sheet%s | %s | %s |\n",
                        route,
                        clients,
                        clients == 1 ? "" : "s",
                        rate,
                        p50,
                        p99,
                        step.Done ? 1000 * step.Cpu / step.Done : 0.0,
                        step.Failed ? (", " + std::to_string(step.Failed) + " failed").c_str() : "",
                        target.c_str(),
                        met.c_str());
            code |= step.Failed != 0;
        }
    }
    const Step set
            = load({server}, "/set.pdf?year=2&kind=13&sheets=30&answer-pages=each", 1, seconds, 10);
    std::printf("| web /set.pdf, 30 sheets with answer pages (60 pages), 1 client | p50 %.0f ms, "
                "server CPU %.1f ms a sheet%s | | |\n",
                percentile(set.Milliseconds, 0.5),
                set.Done ? 1000 * set.Cpu / (30.0 * set.Done) : 0.0,
                set.Failed ? ", failed" : "");

    // One server against three of one process each (as several instances were run before
    // one could use the machine), the same 64 clients, one after the other in this run.
    std::vector<Server> three;
    for (int i = 0; i < 3; ++i)
        three.push_back(start(argv[1], "1"));
    load(three, "/sheet.pdf?year=2&kind=13", 2 * int(cores), 1, 20);
    const char *path = "/sheet.pdf?year=2&kind=13";
    const Step one = load({server}, path, 64, seconds, 1 << 20);
    const Step spread = load(three, path, 64, seconds, 1 << 20);
    const double oneRate = one.Done / one.Seconds;
    const double threeRate = spread.Done / spread.Seconds;
    std::printf("| web /sheet.pdf, 64 clients, one server | %.0f sheets/s, p99 %.1f ms, server "
                "CPU %.2f ms a sheet | >= 1,900 sheets/s, and as three servers | %s |\n",
                oneRate,
                percentile(one.Milliseconds, 0.99),
                one.Done ? 1000 * one.Cpu / one.Done : 0.0,
                oneRate >= 1900 && oneRate >= 0.95 * threeRate ? "yes" : "no");
    std::printf("| web /sheet.pdf, 64 clients, three servers of one process | %.0f sheets/s, p99 "
                "%.1f ms, server CPU %.2f ms a sheet | | |\n",
                threeRate,
                percentile(spread.Milliseconds, 0.99),
                spread.Done ? 1000 * spread.Cpu / spread.Done : 0.0);
    code |= one.Failed != 0 || spread.Failed != 0;
    double load1 = 0;
    std::ifstream("/proc/loadavg") >> load1;
    std::printf("(%u cores, load average %.1f at the end; %.0f s a step; each client on its own "
                "keep-alive connection)\n",
                cores,
                load1,
                seconds);
    three.push_back(server);
    for (const Server &each : three) {
        kill(each.Pid, SIGTERM);
        int status = 0;
        waitpid(each.Pid, &status, 0);
    }
    return code;
}
