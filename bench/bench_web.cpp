// bench_web NUKAPORU-WEB [SECONDS]
//
// Starts the web edition on a free loopback port and asks it for sheets from 1, 8 and 64
// clients at once, each on its own keep-alive connection, for SECONDS (5) a step: sheets a
// second, the 50th and 99th percentile of the time from request to whole reply, and the
// server's CPU time per sheet from /proc. Then a class set of 30 sheets with answer pages,
// from one client. Prints table rows; only 127.0.0.1 is asked, and every step ends by itself.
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

// Runs the server with its standard output on a pipe and waits for its first line, which ends in
// the port. It blocks until that line is complete or the server closes its output.
Server start(const char *program)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    // These actions run in the child: its standard output becomes the pipe's write end, then it
    // closes the read end, which belongs to the parent.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Before the spawn, because the child gets the environment as it stands at that moment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char listen[] = "--listen";
    // Port 0 asks the system for any free port, which is why the real number has to be read back.
    char address[] = "127.0.0.1:0";
    char *argv[] = {const_cast<char *>(program), listen, address, nullptr};
    Server server;
    // Returns an error number rather than -1, and does not search PATH, so program must be a path
    // to the file.
    if (posix_spawn(&server.Pid, program, &actions, nullptr, argv, environ) != 0)
        return {};
    // While the parent held this end, the read below would never see the end of the stream if the
    // server quit without printing a line.
    close(out[1]);
    std::string line;
    char c;
    // One byte at a time, so nothing after the first newline is taken from the pipe. End of stream
    // or an error ends the loop as well.
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    // The last colon stands before the port even if the line has others: one ending in ":40123/"
    // gives 40123, as atoi stops at the slash. Without a colon the port is 0.
    const auto colon = line.rfind(':');
    server.Port = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
    return server;
}

// The server's user and system CPU seconds so far.
double cpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses. Starting two characters after the last closing one makes the third field the
    // first to be read.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // The counter follows the numbering of the fields in /proc, where 14 is user time and 15
    // system time, both in clock ticks and summed over the process's threads.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15)
            ticks += std::stol(field);
    }
    // With 100 ticks a second, 250 ticks are 2.5 seconds.
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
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

// Each client sends its next request when the last reply is in, until the time is up or it has
// sent budget requests. A request under way at the end is still finished and counted.
Step load(const Server &server, const std::string &path, int clients, double seconds, int budget)
{
    // One list per client, so the threads record times without a lock; the outer vector does not
    // change size while they run.
    std::vector<std::vector<double>> times(clients);
    std::atomic<int> failed = 0;
    const double cpuBefore = cpuSeconds(server.Pid);
    const Clock::time_point begin = Clock::now();
    const Clock::time_point end
            = begin
              + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // The client number is copied because the loop goes on changing it. The rest is captured
        // by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.Port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(120);
            for (int n = 0; n < budget && Clock::now() < end; ++n) {
                // The path must already contain a query, as the seed is added with "&". The factor
                // keeps the clients' seeds apart: client 2's request 3 gets 2 × 1000003 + 3 =
                // 2000009.
                const std::string target = path + "&seed=" + std::to_string(c * 1000003 + n);
                const Clock::time_point sent = Clock::now();
                const httplib::Result reply = client.Get(target);
                const double ms
                        = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                // No reply, a timeout after 120 seconds, another status or an empty body all count
                // as failures and leave no time behind.
                if (!reply || reply->status != 200 || reply->body.empty())
                    ++failed;
                else
                    times[c].push_back(ms);
            }
        });
    }
    // After the joins the lists can be read without a race, and the clock below includes the last
    // replies.
    for (std::thread &thread : threads)
        thread.join();
    Step step;
    step.Seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    step.Cpu = cpuSeconds(server.Pid) - cpuBefore;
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
    load(server, "/sheet.pdf?year=2&kind=13", 2 * int(cores), 1, 20);

    int code = 0;
    for (const char *route : {"/sheet.pdf", "/sheet.png"}) {
        for (const int clients : {1, 8, 64}) {
            // The budget of 1 << 20 requests a client is large enough that the time normally ends
            // the step.
            const Step step = load(
                    server, std::string(route) + "?year=2&kind=13", clients, seconds, 1 << 20);
            // Divides by the time measured, which can be longer than the seconds asked for.
            const double rate = step.Done / step.Seconds;
            const double p50 = percentile(step.Milliseconds, 0.5);
            const double p99 = percentile(step.Milliseconds, 0.99);
            // Two of the six combinations have a target; the others leave both cells empty.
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
            // One failed request in any of these steps makes the exit code 1, but the remaining
            // steps still run.
            code |= step.Failed != 0;
        }
    }
    // At most ten requests, each for a whole set. The CPU time is divided by 30 sheets a set,
    // answer pages not counted: 10 sets in 3 s are 10 ms a sheet.
    const Step set
            = load(server, "/set.pdf?year=2&kind=13&sheets=30&answer-pages=each", 1, seconds, 10);
    std::printf("| web /set.pdf, 30 sheets with answer pages (60 pages), 1 client | p50 %.0f ms, "
                "server CPU %.1f ms a sheet%s | | |\n",
                percentile(set.Milliseconds, 0.5),
                set.Done ? 1000 * set.Cpu / (30.0 * set.Done) : 0.0,
                set.Failed ? ", failed" : "");
    std::printf("(%u cores; %.0f s a step; each client on its own keep-alive connection)\n",
                cores,
                seconds);
    // Asks the server to stop, then waits until it has gone, so that no process is left behind.
    kill(server.Pid, SIGTERM);
    int status = 0;
    waitpid(server.Pid, &status, 0);
    return code;
}
