#include "core/programinfo.h"
#include "sheet/fonttable.h"
#include "web/drawpool.h"
#include "web/webfonts.h"
#include "web/weblaunch.h"
#include "web/webserver.h"
#include "web/webservice.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QThread>

#include <malloc.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include <pthread.h>

namespace {
void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
    std::fflush(stream);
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
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // No display: sheets are drawn into PDFs and images only.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same settings and seed give the same file, as from the command line.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nukaporu-web"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    InstallFontSubstitutions();

    const int cores = std::max(1, QThread::idealThreadCount());
    // Every connection thread that ever held a reply would otherwise keep a heap of its
    // own; as many heaps as drawing threads keep the server's size steady under load.
    mallopt(M_ARENA_MAX, cores);
    // Images (a few MB) are mapped and given back when freed, rather than left in those
    // heaps between requests; a fixed threshold keeps the allocator from raising it after
    // the first such block.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // A drawing thread a core, and room for a classroom's worth of sheets asked for at
    // once, even on a small machine: a waiting sheet holds no thread, only its place.
    DrawPool pool(cores, std::max(64, 8 * cores));
    const WebService service(ProblemFonts(), pool);
    WebLimits limits = launch.Limits;
    // Every connection is a descriptor: take what the system allows, and keep the
    // connections below it, with room for the fonts and the log, so that the server turns
    // clients away at its own limit rather than failing to accept them.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
        const rlim_t reserve = 64;
        if (files.rlim_cur != RLIM_INFINITY
            && files.rlim_cur < rlim_t(limits.Connections) + reserve)
            limits.Connections = int(std::max<rlim_t>(16, files.rlim_cur - reserve));
    }
    WebServer server(service, limits);
    server.setAccessLog([](const QByteArray &line) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    server.setErrorLog([](const QByteArray &line) {
        print(stderr, QStringLiteral("nukaporu-web: ") + QString::fromUtf8(line));
    });
    if (!server.bind(launch.Host, launch.Port)) {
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
    print(stdout, QStringLiteral("nukaporu-web: http://%1:%2/").arg(host).arg(server.port()));

    std::thread serving([&] {
        server.serve();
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
