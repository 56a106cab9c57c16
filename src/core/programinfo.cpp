#include "core/programinfo.h"

QString ProgramName()
{
    return QStringLiteral("ヌカポル");
}

QString ProgramVersion()
{
    // Set by the build from the project's version.
    return QStringLiteral(NUKAPORU_VERSION);
}

QString ProgramLicence()
{
    return QStringLiteral("MIT License");
}
