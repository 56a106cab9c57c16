#pragma once

#include "core/sheetfile.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the program keeps between runs, in an INI file under the user's config folder: the
// sheet files used last, whether to start with the settings it last ended with, those
// settings and texts (never the problems), and the school's web address. Every change is on
// disk at once.
class KeptSettings
{
public:
    static constexpr int RecentCount = 5;

    explicit KeptSettings(const QString &iniPath);

    // <the user's config folder>/nukaporu/nukaporu.ini
    static QString defaultPath();

    // Newest first, at most RecentCount.
    QStringList recentSheets() const;
    // Puts the file first, once.
    void addRecentSheet(const QString &path);
    // Takes a file off the list (one that has gone).
    void removeRecentSheet(const QString &path);

    // 前回の設定で始める; off until chosen.
    bool startWithLast() const;
    void setStartWithLast(bool on);

    // The sheet the program ends with, without its seed.
    void keepLastSheet(const SheetFile &sheet);
    // That sheet, checked as a file is; empty when none was kept or it is no longer usable.
    std::optional<SheetFile> lastSheet(const SheetFile &base) const;

    // The address of the school's web edition, from which every sheet's QR code opens its
    // answer page; empty (no QR code) until set, and when what is kept no longer passes the
    // check. The school's, not a sheet's: it stays whatever sheet is opened or kept.
    QString answerAddress() const;
    void setAnswerAddress(const QString &address);

private:
    QString m_path;
};
