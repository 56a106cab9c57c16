/*
 * Finds out why a file cannot be written and puts it in words. TargetFailure() looks at the path
 * beforehand and gives the first obstacle it meets; SystemFailure() and WindowsFailure() word the
 * error code of a call that has failed, the second by way of the first where a cause has an errno.
 * The last two functions wrap such a reason into a whole message.
 */
#include "core/filefailure.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#    include <windows.h>
#endif

namespace {
// A relative path is made absolute, so that the message names the actual place.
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

// Shared by the table below and HeldOpenFailure(), so that a held file gets one sentence whether
// it is noticed before or after the attempt.
const char16_t HeldOpenText[] = u"ほかのプログラムがこのファイルを開いています。";

// Windows' error codes for what a write meets, by number (winerror.h), so that the table
// means the same on every platform: the errno of the same cause, or words of their own.
struct WindowsErrorText
{
    unsigned long code;
    // Used only where text is null; rows with words of their own leave it 0.
    int error;
    const char16_t *text;
};

const WindowsErrorText WindowsErrorTexts[] = {
        {2, ENOENT, nullptr},         // ERROR_FILE_NOT_FOUND
        {3, ENOENT, nullptr},         // ERROR_PATH_NOT_FOUND
        {5, EACCES, nullptr},         // ERROR_ACCESS_DENIED
        {19, EROFS, nullptr},         // ERROR_WRITE_PROTECT
        {21, EIO, nullptr},           // ERROR_NOT_READY
        {23, EIO, nullptr},           // ERROR_CRC
        {29, EIO, nullptr},           // ERROR_WRITE_FAULT
        {31, EIO, nullptr},           // ERROR_GEN_FAILURE
        {32, 0, HeldOpenText},        // ERROR_SHARING_VIOLATION
        {33, 0, HeldOpenText},        // ERROR_LOCK_VIOLATION
        {39, ENOSPC, nullptr},        // ERROR_HANDLE_DISK_FULL
        {112, ENOSPC, nullptr},       // ERROR_DISK_FULL
        {123, ENOENT, nullptr},       // ERROR_INVALID_NAME
        {206, ENAMETOOLONG, nullptr}, // ERROR_FILENAME_EXCED_RANGE
        {223, EFBIG, nullptr},        // ERROR_FILE_TOO_LARGE
        {267, ENOTDIR, nullptr},      // ERROR_DIRECTORY
        {1224, 0, HeldOpenText},      // ERROR_USER_MAPPED_FILE
#ifdef EDQUOT
        {1295, EDQUOT, nullptr}, // ERROR_DISK_QUOTA_EXCEEDED
#endif
};
} // namespace

QString TargetFailure(const QString &path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    // Must come before the next check: a folder exists and is not a file, so it would be called a
    // device or pipe there.
    if (target.isDir())
        return QStringLiteral("同じ名前のフォルダーがあります。");
    if (target.exists() && !target.isFile())
        return QStringLiteral("ふつうのファイルではない（装置やパイプなど）ので、置き換えません。");
    // Asked before isDir(), which is false for a missing folder too and would give the wrong
    // reason.
    if (!folder.exists())
        return QStringLiteral("フォルダー「%1」がありません。").arg(shown(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("「%1」はフォルダーではありません。").arg(shown(folder.filePath()));
    if (QStorageInfo(folder.filePath()).isReadOnly())
        return SystemFailure(EROFS, folder.filePath());
    if (target.exists() && !target.isWritable())
        return QStringLiteral("ファイルが書き込み禁止になっています。");
    return HeldOpenFailure(path);
}

QString SystemFailure(int error, const QString &folder)
{
    // These two cases name the folder, which the table's sentences cannot; without a folder the
    // same errors fall through to the table.
    if (!folder.isEmpty() && (error == EACCES || error == EPERM))
        return QStringLiteral("フォルダー「%1」に書き込む権限がありません。").arg(shown(folder));
    if (!folder.isEmpty() && error == EROFS)
        return QStringLiteral("フォルダー「%1」は読み取り専用なので、書き込めません。")
                .arg(shown(folder));
    for (const ErrorText &known : ErrorTexts) {
        if (known.error == error)
            return QString::fromUtf16(known.text);
    }
    // strerror(0) would describe success, so a failure that left no error number has its own
    // sentence.
    if (error == 0)
        return QStringLiteral("書き込みが途中で失敗しました。");
    return QStringLiteral("システムのエラーです（%1）。")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString WindowsFailure(unsigned long code, const QString &folder)
{
    if (code == 0)
        return SystemFailure(0);
    for (const WindowsErrorText &known : WindowsErrorTexts) {
        // Code 112 becomes ENOSPC and gets the sentence for a full disk; code 5 becomes EACCES
        // and, with a folder given, names that folder.
        if (known.code == code)
            return known.text ? QString::fromUtf16(known.text) : SystemFailure(known.error, folder);
    }
#ifdef Q_OS_WIN
    // Stays null when the system has no text for the code: the length is then 0, the text empty,
    // and LocalFree() accepts the null pointer.
    wchar_t *words = nullptr;
    // The system allocates the buffer, which is why LocalFree() must release it. Inserts are
    // ignored because no arguments are passed for placeholders in the text.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                                | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr,
                                        DWORD(code),
                                        0,
                                        reinterpret_cast<wchar_t *>(&words),
                                        0,
                                        nullptr);
    const QString text = QString::fromWCharArray(words, int(length)).trimmed();
    LocalFree(words);
    if (!text.isEmpty())
        return QStringLiteral("システムのエラーです（%1）。").arg(text);
#endif
    return QStringLiteral("システムのエラーです（コード %1）。").arg(code);
}

QString HeldOpenFailure(const QString &path)
{
#ifdef Q_OS_WIN
    // Replacing a file needs to delete it; opening it for that, while sharing everything
    // ourselves, fails only where another program's open does not allow it.
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // OPEN_EXISTING keeps this probe from creating a file, and asking for DELETE access removes
    // nothing by itself.
    HANDLE file = CreateFileW(name.c_str(),
                              DELETE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr,
                              OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return {};
    }
    const DWORD code = GetLastError();
    // Other errors, such as a file that does not exist yet, are not a held file and give the empty
    // text.
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION)
        return QString::fromUtf16(HeldOpenText);
#else
    Q_UNUSED(path);
#endif
    return {};
}

QString FileFailureMessage(const QString &path, const QString &reason)
{
    // Both values go in with one arg() call, so a "%2" within the path is not taken for the place
    // of the reason.
    return QStringLiteral("「%1」に保存できませんでした。\n%2").arg(shown(path), reason);
}

QString TemporaryFolderFailure(const QString &folder, const QString &reason)
{
    return QStringLiteral("一時ファイル用のフォルダー「%1」に書き込めませんでした。\n%2")
            .arg(QDir::toNativeSeparators(folder), reason);
}
