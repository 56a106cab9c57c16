#pragma once

#include "web/weblimits.h"

#include <QMap>
#include <QString>
#include <QStringList>

// What nukaporu-web is asked to do by its arguments and its environment.
struct WebLaunch
{
    enum Action { Serve, ShowHelp, ShowVersion, Refuse };

    // Only this machine can reach the page until the address says otherwise.
    static constexpr int DefaultPort = 8470;

    Action What = Serve;
    QString Host = QStringLiteral("127.0.0.1");
    int Port = DefaultPort; // 0 takes any free port (and tells which)
    WebLimits Limits;
    // Where pupils reach this server (--public-address): sheets then carry a QR code of
    // their answer page under it. Empty for none.
    QString PublicAddress;
    QString Message; // for Refuse
};

// The environment variables read, each the twin of an option (NUKAPORU_WEB_LISTEN of
// --listen, ...); an option given on the command line wins over its variable.
QStringList WebEnvironmentNames();

// Reads the arguments, the program's name first, and the variables of `environment`:
// --listen ADDR:PORT ([ADDR]:PORT for an IPv6 address), --host NAME, --public-address URL,
// the limits, --help,
// --version.
WebLaunch ParseWebArguments(const QStringList &arguments,
                            const QMap<QString, QString> &environment = {});

// The text of --help.
QString WebHelp();
