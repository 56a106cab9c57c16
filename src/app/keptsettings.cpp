#include "app/keptsettings.h"

#include "core/answeraddress.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString RecentKey = QStringLiteral("recent/sheets");
const QString StartKey = QStringLiteral("start/withLastSettings");
const QString LastKey = QStringLiteral("start/lastSheet");
const QString AddressKey = QStringLiteral("school/answerAddress");

// QSettings on the file, or on nothing at all when the file is there but is no regular
// file: a FIFO or a device would block the start on opening it, before any window shows.
// Then nothing is read (every value its default) and nothing is kept.
class IniFile
{
public:
    explicit IniFile(const QString &path)
    {
        const QFileInfo info(path);
        if (!info.exists() || info.isFile())
            m_settings.emplace(path, QSettings::IniFormat);
    }

    QVariant value(const QString &key, const QVariant &fallback = {}) const
    {
        return m_settings ? m_settings->value(key, fallback) : fallback;
    }

    void setValue(const QString &key, const QVariant &value)
    {
        if (m_settings)
            m_settings->setValue(key, value);
    }

private:
    std::optional<QSettings> m_settings;
};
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
    // No file has a path longer than the system allows; an entry that does was not written
    // by the program, and would only stretch the menu and its messages.
    constexpr qsizetype LongestPath = 4096;
    QStringList recent = IniFile(m_path).value(RecentKey).toStringList();
    recent.removeIf(
            [](const QString &path) { return path.isEmpty() || path.size() > LongestPath; });
    return recent.mid(0, RecentCount);
}

void KeptSettings::addRecentSheet(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentSheets();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    IniFile(m_path).setValue(RecentKey, recent.mid(0, RecentCount));
}

void KeptSettings::removeRecentSheet(const QString &path)
{
    QStringList recent = recentSheets();
    if (recent.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        IniFile(m_path).setValue(RecentKey, recent);
}

bool KeptSettings::startWithLast() const
{
    return IniFile(m_path).value(StartKey, false).toBool();
}

void KeptSettings::setStartWithLast(bool on)
{
    IniFile(m_path).setValue(StartKey, on);
}

void KeptSettings::keepLastSheet(const SheetFile &sheet)
{
    SheetFile kept = sheet;
    kept.Seed.reset();
    IniFile(m_path).setValue(LastKey, QString::fromUtf8(SheetFileBytes(kept)));
}

std::optional<SheetFile> KeptSettings::lastSheet(const SheetFile &base) const
{
    const QString text = IniFile(m_path).value(LastKey).toString();
    if (text.isEmpty())
        return std::nullopt;
    return ParseSheetFile(text.toUtf8(), m_path, base).Sheet;
}

QString KeptSettings::answerAddress() const
{
    // The file may have been edited by hand: an address the window would refuse prints nothing.
    const QString address = IniFile(m_path).value(AddressKey).toString();
    return AnswerAddressProblem(address).isEmpty() ? address : QString();
}

void KeptSettings::setAnswerAddress(const QString &address)
{
    IniFile(m_path).setValue(AddressKey, address);
}
