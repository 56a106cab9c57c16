#include "core/programinfo.h"
#include "sheet/fonttable.h"
#include "web/drawpool.h"
#include "web/webfonts.h"
#include "web/weblaunch.h"
#include "web/webserver.h"
#include "web/webservice.h"

#include <QGuiApplication>
#include <QHashFunctions>

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include <pthread.h>

namespace {
void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
    std::fflush(stream);
}

// One line a request, in a single write: the workers share standard output, and a line
// of a pipe written at once is never mixed with another's.
void writeLine(int fd, QByteArray line)
{
    line.append('\n');
    for (qsizetype done = 0; done < line.size();) {
        const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
        if (n <= 0)
            return; // nowhere to write it: the server goes on without its log
        done += n;
    }
}

// Every connection is a descriptor: take what the system allows, and keep the connections
// below it, with room for the fonts and the log, so that the server turns clients away at
// its own limit (and stops taking new ones) rather than failing to accept them in a loop.
void raiseFileLimit(WebLimits &limits)
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    const rlim_t reserve = 64;
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < rlim_t(limits.Connections) + reserve)
        limits.Connections = int(std::max<rlim_t>(16, files.rlim_cur - reserve));
}

// Qt keeps its font lookups behind one lock a process: past a few drawing threads they
// wait for each other more than they draw. So a large machine runs a few processes on the
// one socket, each with its own fonts and a few threads.
int chooseWorkers(const WebLimits &limits, int cores)
{
    constexpr int ThreadsPerWorker = 4;
    return limits.Workers > 0 ? limits.Workers
                              : std::max(1, (cores + ThreadsPerWorker - 1) / ThreadsPerWorker);
}

// Serves on the socket in this process until a stop signal; the exit code.
// --public-address, set once before the workers start.
QString publicAddress;

int serve(int argc,
          char *argv[],
          const WebLimits &limits,
          AddressCounts &counts,
          int socket,
          int threads,
          const sigset_t &stopSignals)
{
    // No display: sheets are drawn into PDFs and images only.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same settings and seed give the same file, as from the command line.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nukaporu-web"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    InstallFontSubstitutions();

    // Every thread that ever held a reply would otherwise keep a heap of its own; as many
    // heaps as drawing threads keep the server's size steady under load.
    mallopt(M_ARENA_MAX, threads);
    // Images (a few MB) are mapped and given back when freed, rather than left in those
    // heaps between requests; a fixed threshold keeps the allocator from raising it after
    // the first such block.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // A drawing thread a core, and room for a classroom's worth of sheets asked for at
    // once, even on a small machine: a waiting sheet holds no thread, only its place.
    // Each worker keeps the whole machine's queue: a client's connection may fall on any.
    DrawPool pool(threads, std::max(64, 8 * int(std::thread::hardware_concurrency())));
    WebService service(ProblemFonts(), pool);
    service.setAnswerAddress(publicAddress);
    WebServer server(service, limits, &counts);
    server.setAccessLog([](const QByteArray &line) { writeLine(STDOUT_FILENO, line); });
    server.setErrorLog(
            [](const QByteArray &line) { writeLine(STDERR_FILENO, "nukaporu-web: " + line); });
    server.adopt(socket);

    std::thread serving([&] {
        if (!server.serve())
            writeLine(STDERR_FILENO, "nukaporu-web: the HTTP server did not start");
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    std::thread stopping([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    stopping.detach();
    const int code = app.exec();
    server.stop();
    serving.join();
    return code;
}

// Starts a worker process on the socket; its id, or -1.
pid_t startWorker(int argc,
                  char *argv[],
                  const WebLimits &limits,
                  AddressCounts &counts,
                  int socket,
                  int threads,
                  const sigset_t &stopSignals)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // A worker ends with the process that started it, however that one ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::_Exit(serve(argc, argv, limits, counts, socket, threads, stopSignals));
}

// Keeps the workers running until a stop signal, then stops them and waits for them. A
// worker that ends on its own is started again, a second later, so that a fault cannot
// make it spin.
int superviseWorkers(int argc,
                     char *argv[],
                     const WebLimits &limits,
                     AddressCounts &counts,
                     int socket,
                     int workers,
                     int threads,
                     sigset_t signals)
{
    // Blocked before the first worker starts, so that no end of one is missed.
    sigaddset(&signals, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::vector<pid_t> running;
    for (int i = 0; i < workers; ++i)
        running.push_back(startWorker(argc, argv, limits, counts, socket, threads, signals));
    for (;;) {
        int signal = 0;
        sigwait(&signals, &signal);
        if (signal != SIGCHLD)
            break;
        for (pid_t &pid : running) {
            int status = 0;
            if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
                writeLine(STDERR_FILENO, "nukaporu-web: a worker ended; starting another");
                sleep(1);
                pid = startWorker(argc, argv, limits, counts, socket, threads, signals);
            }
        }
    }
    for (const pid_t pid : running) {
        if (pid > 0)
            kill(pid, SIGTERM);
    }
    int code = 0;
    for (const pid_t pid : running) {
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid
            && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            code = 1;
    }
    return code;
}

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
} // namespace

int main(int argc, char *argv[])
{
    QMap<QString, QString> environment;
    for (const QString &name : WebEnvironmentNames()) {
        if (qEnvironmentVariableIsSet(name.toLatin1().constData()))
            environment.insert(name, qEnvironmentVariable(name.toLatin1().constData()));
    }
    const WebLaunch launch = ParseWebArguments(argumentList(argc, argv), environment);
    switch (launch.What) {
    case WebLaunch::Refuse:
        print(stderr, QStringLiteral("nukaporu-web: ") + launch.Message);
        return 2;
    case WebLaunch::ShowHelp: {
        // The help names the program from the application object.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("nukaporu-web"));
        print(stdout, WebHelp());
        return 0;
    }
    case WebLaunch::ShowVersion:
        print(stdout, QStringLiteral("nukaporu-web (%1) %2").arg(ProgramName(), ProgramVersion()));
        return 0;
    case WebLaunch::Serve:
        break;
    }

    // The stop signals are taken by one thread of our own, so every other thread (Qt's and
    // the server's, which inherit this mask) goes on undisturbed until the server stops.
    // A client gone while its log line is written must not end the server either.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    WebLimits limits = launch.Limits;
    publicAddress = launch.PublicAddress;
    raiseFileLimit(limits);
    const int socket = WebServer::listeningSocket(launch.Host, launch.Port);
    if (socket < 0) {
        print(stderr,
              QStringLiteral("nukaporu-web: %1:%2 で待ち受けられません"
                             "（使われているポートか、このパソコンにないアドレスです）。")
                      .arg(launch.Host)
                      .arg(launch.Port));
        return 1;
    }
    const QString host = launch.Host.contains(QLatin1Char(':'))
                                 ? QStringLiteral("[%1]").arg(launch.Host)
                                 : launch.Host;
    print(stdout,
          QStringLiteral("nukaporu-web: http://%1:%2/")
                  .arg(host)
                  .arg(WebServer::socketPort(socket)));

    const int workers = std::min(chooseWorkers(limits, cores), cores);
    const int threads = std::max(1, cores / workers);
    // Counted across the workers, in memory they share.
    AddressCounts counts(limits.ConnectionsPerAddress);
    if (workers == 1)
        return serve(argc, argv, limits, counts, socket, threads, stopSignals);
    // Each worker holds its share of the connections; a worker at its share stops taking
    // new ones and the others take them.
    WebLimits share = limits;
    share.Connections = std::max(16, limits.Connections / workers);
    return superviseWorkers(argc, argv, share, counts, socket, workers, threads, stopSignals);
}
