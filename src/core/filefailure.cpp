/*
 * Words the reasons a save fails, in Japanese for the user. TargetFailure inspects the path before
 * a write and returns an empty string when it finds no obstacle, while SystemFailure translates an
 * errno value. Either result fits as the reason that FileFailureMessage and TemporaryFolderFailure
 * put on the line below the path.
 */
#include "core/filefailure.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

namespace {
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

struct ErrorText
{
    int error;
    const char16_t *text;
};

// The errors a write meets in practice; any other is told in the system's own words.
const ErrorText ErrorTexts[] = {
        {ENOSPC, u"ディスクの空き容量が足りません。"},
#ifdef EDQUOT
        {EDQUOT, u"ディスクの使用量の上限（クォータ）を超えます。"},
#endif
        {EROFS, u"読み取り専用の場所なので、書き込めません。"},
        {EACCES, u"書き込む権限がありません。"},
        {EPERM, u"書き込む権限がありません。"},
        {EIO, u"ディスクの読み書きでエラーが起きました。"},
        {EFBIG, u"ファイルが大きすぎます。"},
        {ENAMETOOLONG, u"ファイル名が長すぎます。"},
        {ENOENT, u"この場所にはファイルを作れません。"},
        {ENOTDIR, u"保存先の途中にフォルダーでないものがあります。"},
        {EISDIR, u"同じ名前のフォルダーがあります。"},
};
} // namespace

QString TargetFailure(const QString &path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir())
        return QStringLiteral("同じ名前のフォルダーがあります。");
    if (target.exists() && !target.isFile())
        return QStringLiteral("ふつうのファイルではない（装置やパイプなど）ので、置き換えません。");
    // Asked before isDir, which is false for a missing folder too and would give the wrong reason.
    if (!folder.exists())
        return QStringLiteral("フォルダー「%1」がありません。").arg(shown(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("「%1」はフォルダーではありません。").arg(shown(folder.filePath()));
    if (QStorageInfo(folder.filePath()).isReadOnly())
        return SystemFailure(EROFS, folder.filePath());
    if (target.exists() && !target.isWritable())
        return QStringLiteral("ファイルが書き込み禁止になっています。");
    return {};
}

QString SystemFailure(int error, const QString &folder)
{
    // An empty folder skips these two sentences, so EACCES, EPERM and EROFS get the table's
    // general wording instead.
    if (!folder.isEmpty() && (error == EACCES || error == EPERM))
        return QStringLiteral("フォルダー「%1」に書き込む権限がありません。").arg(shown(folder));
    if (!folder.isEmpty() && error == EROFS)
        return QStringLiteral("フォルダー「%1」は読み取り専用なので、書き込めません。")
                .arg(shown(folder));
    for (const ErrorText &known : ErrorTexts) {
        if (known.error == error)
            return QString::fromUtf16(known.text);
    }
    // Zero carries no cause, and strerror(0) would report success inside a failure message.
    if (error == 0)
        return QStringLiteral("書き込みが途中で失敗しました。");
    return QStringLiteral("システムのエラーです（%1）。")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString FileFailureMessage(const QString &path, const QString &reason)
{
    // One arg call fills both places, so a "%2" within a file name stays as it is.
    return QStringLiteral("「%1」に保存できませんでした。\n%2").arg(shown(path), reason);
}

QString TemporaryFolderFailure(const QString &folder, const QString &reason)
{
    return QStringLiteral("一時ファイル用のフォルダー「%1」に書き込めませんでした。\n%2")
            .arg(QDir::toNativeSeparators(folder), reason);
}
