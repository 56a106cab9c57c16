#include "app/keptsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString RecentKey = QStringLiteral("recent/sheets");
const QString StartKey = QStringLiteral("start/withLastSettings");
const QString LastKey = QStringLiteral("start/lastSheet");
} // namespace

KeptSettings::KeptSettings(const QString &iniPath)
    : m_path(iniPath)
{}

QString KeptSettings::defaultPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("nukaporu/nukaporu.ini"));
}

QStringList KeptSettings::recentSheets() const
{
    return QSettings(m_path, QSettings::IniFormat)
            .value(RecentKey)
            .toStringList()
            .mid(0, RecentCount);
}

void KeptSettings::addRecentSheet(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentSheets();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(RecentKey, recent.mid(0, RecentCount));
}

bool KeptSettings::startWithLast() const
{
    return QSettings(m_path, QSettings::IniFormat).value(StartKey, false).toBool();
}

void KeptSettings::setStartWithLast(bool on)
{
    QSettings(m_path, QSettings::IniFormat).setValue(StartKey, on);
}

void KeptSettings::keepLastSheet(const SheetFile &sheet)
{
    SheetFile kept = sheet;
    kept.Seed.reset();
    QSettings(m_path, QSettings::IniFormat)
            .setValue(LastKey, QString::fromUtf8(SheetFileBytes(kept)));
}

std::optional<SheetFile> KeptSettings::lastSheet(const SheetFile &base) const
{
    const QString text = QSettings(m_path, QSettings::IniFormat).value(LastKey).toString();
    if (text.isEmpty())
        return std::nullopt;
    return ParseSheetFile(text.toUtf8(), m_path, base).Sheet;
}
