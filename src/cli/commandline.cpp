#include "cli/commandline.h"

#include "core/programinfo.h"
#include "core/sheetfill.h"
#include "sheet/fonttable.h"
#include "sheet/requestpages.h"
#include "sheet/sheetpdf.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#    include <windows.h>

#    include <shellapi.h>
#endif

namespace {
#ifdef Q_OS_WIN
// argv is in the ANSI code page, which may not hold Japanese file names; the wide command
// line holds every name.
QStringList argumentList(int, char *[])
{
    QStringList arguments;
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
    }
    return arguments;
}

// A console gets UTF-16 through WriteConsoleW, whatever its code page; a pipe or a file
// gets UTF-8. A program started from a console window writes into that window.
void print(std::FILE *stream, const QString &text)
{
    const DWORD which = stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE handle = GetStdHandle(which);
    if (!handle || handle == INVALID_HANDLE_VALUE) {
        AttachConsole(ATTACH_PARENT_PROCESS);
        handle = GetStdHandle(which);
    }
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return;
    const QString line = text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n');
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = line.toStdWString();
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
    } else {
        const QByteArray bytes = line.toUtf8();
        WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    }
}
#else
QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}
#endif

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("nukaporu"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
}
} // namespace

bool HasCommandLine(int argc, char *argv[])
{
    return argc > 1 && argv[1] != nullptr;
}

int WriteRequestedPdf(const CommandLineRequest &request, QString *message)
{
    const RequestPages drawing(request);
    // Said, not refused: the sheet is made all the same, and the way out named.
    if (const QString note = ReadabilityNote(drawing.Readable, drawing.Settings.Columns);
        !note.isEmpty()) {
        const QString way
                = drawing.Readable.HasGrid()
                          ? QStringLiteral("--readable をつけると、その並べ方で作ります。")
                          : QString();
        print(stderr, QStringLiteral("nukaporu: ") + note + way);
    }
    const Outcome saved = SaveSheetPdf(request.PdfPath, request.Texts.TitleText, drawing.Pages);
    if (!saved.done()) {
        *message = saved.message;
        return ExitWriteFailed;
    }
    return ExitSuccess;
}

CommandLineRequest ReadCommandLine(int argc, char *argv[])
{
    return ParseCommandLine(argumentList(argc, argv));
}

int RunCommandLine(const CommandLineRequest &request, int argc, char *argv[])
{
    switch (request.What) {
    case CommandLineRequest::StartWindow:
    case CommandLineRequest::OpenSheet:
    case CommandLineRequest::Refuse:
        print(stderr, QStringLiteral("nukaporu: ") + request.Message);
        return ExitBadInput;
    case CommandLineRequest::ShowHelp: {
        QCoreApplication app(argc, argv);
        nameApplication();
        print(stdout, CommandLineHelp());
        return ExitSuccess;
    }
    case CommandLineRequest::ShowVersion:
        print(stdout, QStringLiteral("nukaporu (%1) %2").arg(ProgramName(), ProgramVersion()));
        return ExitSuccess;
    case CommandLineRequest::ListKinds:
        print(stdout, KindListLines().join(QLatin1Char('\n')));
        return ExitSuccess;
    case CommandLineRequest::WritePdf:
        break;
    }
    for (const QString &warning : request.Warnings)
        print(stderr, QStringLiteral("nukaporu: ") + warning);
#ifndef Q_OS_WIN
    // Only a file is made: no window, so no display either. On Windows the system's own
    // platform needs no display, and only it knows the PC's fonts as the window does: the
    // offscreen one would look for fonts in the program's folder alone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // The PDF writer keeps its fonts in a hash; a fixed hash seed writes them in the same
    // order every run, so that the same seed gives the same file, its date aside.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    nameApplication();
    InstallFontSubstitutions();
    for (const QString &note : request.Notes)
        print(stderr, QStringLiteral("nukaporu: ") + note);
    for (const QString &notice : FewProblemsNotices(request.Settings))
        print(stderr, QStringLiteral("nukaporu: ") + notice);
    QString message;
    const int code = WriteRequestedPdf(request, &message);
    if (code != ExitSuccess)
        print(stderr, QStringLiteral("nukaporu: ") + message);
    return code;
}
