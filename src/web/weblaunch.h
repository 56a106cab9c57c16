#pragma once

#include "web/weblimits.h"

#include <QString>
#include <QStringList>

// What nukaporu-web is asked to do by its arguments.
struct WebLaunch
{
    enum Action { Serve, ShowHelp, ShowVersion, Refuse };

    // Only this machine can reach the page until the address says otherwise.
    static constexpr int DefaultPort = 8470;

    Action What = Serve;
    QString Host = QStringLiteral("127.0.0.1");
    int Port = DefaultPort; // 0 takes any free port (and tells which)
    WebLimits Limits;
    QString Message; // for Refuse
};

// Reads the arguments, the program's name first: --listen ADDR:PORT ([ADDR]:PORT for an
// IPv6 address), --help, --version.
WebLaunch ParseWebArguments(const QStringList &arguments);

// The text of --help.
QString WebHelp();
