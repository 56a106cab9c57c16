#include "sheet/sheetpdf.h"

#include "core/programinfo.h"
#include "sheet/sheetpages.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace {
constexpr qreal MillimetresPerInch = 25.4;

enum class Stage { Opening, Writing };

// Why the file could not be written, in the user's words.
QString failureReason(const QString &path, Stage stage, const QSaveFile &file)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir())
        return QStringLiteral("同じ名前のフォルダーがあります。");
    if (!folder.exists())
        return QStringLiteral("保存先のフォルダー「%1」がありません。")
                .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isDir())
        return QStringLiteral("保存先の「%1」はフォルダーではありません。")
                .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (stage == Stage::Writing)
        return QStringLiteral("書き込めませんでした。ディスクの空きが足りないかもしれません。");
    if (!folder.isWritable())
        return QStringLiteral("このフォルダーには書き込めません"
                              "（書き込む権限がないか、読み取り専用です）。");
    if (target.exists() && !target.isWritable())
        return QStringLiteral("このファイルは書き込みが禁止されています。");
    return file.errorString();
}
} // namespace

QPageLayout SheetPageLayout(const WorksheetSettings &settings)
{
    const int shortSide = std::min(settings.PaperWidth, settings.PaperHeight);
    const int longSide = std::max(settings.PaperWidth, settings.PaperHeight);
    // Qt matches these millimetres to its own JIS B5, JIS B6 and A4 (B5 alone would be ISO).
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter);
    const QPageLayout::Orientation orientation = settings.PaperWidth > settings.PaperHeight
                                                         ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool WriteSheetPdf(QIODevice &device,
                   const QString &title,
                   const std::vector<SheetPage> &pages,
                   const std::function<bool(int)> &advance)
{
    if (pages.empty())
        return false;
    const WorksheetSettings &paper = pages.front().Settings;
    QPdfWriter writer(&device);
    writer.setTitle(title);
    writer.setCreator(ProgramName());
    if (!writer.setPageLayout(SheetPageLayout(paper)))
        return false;

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // The page is the paper itself, so a unit is exactly a millimetre.
    const qreal perMm = writer.resolution() / MillimetresPerInch;
    const QSizeF area(paper.PaperWidth * perMm, paper.PaperHeight * perMm);
    const bool painted = PaintSheetPages(painter, writer, area, pages, advance);
    return painter.end() && painted;
}

PdfSaveOutcome SaveSheetPdf(const QString &path,
                            const QString &title,
                            const std::vector<SheetPage> &pages,
                            const std::function<bool(int)> &advance)
{
    const auto failed = [&](Stage stage, const QSaveFile &file) {
        return PdfSaveOutcome{
                PdfSaveOutcome::Failed,
                QStringLiteral("「%1」に保存できませんでした。\n%2")
                        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                             failureReason(path, stage, file))};
    };
    // Opened first, so that a file that cannot be written is told before any drawing. A
    // folder of that name is no file to write; QSaveFile would only find out at the end.
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly))
        return failed(Stage::Opening, file);

    // The PDF writer does not look at what its device wrote, and a full disk takes only
    // part of a write without any error; so the document is made in memory and written
    // in one piece whose length is checked.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    bool stopped = false;
    const auto counted = [&](int done) {
        stopped = advance && !advance(done);
        return !stopped;
    };
    const bool written = WriteSheetPdf(document, title, pages, counted);
    if (stopped) {
        file.cancelWriting();
        return {PdfSaveOutcome::Cancelled, QString()};
    }
    const QByteArray &bytes = document.data();
    if (!written || file.write(bytes) != bytes.size() || !file.commit())
        return failed(Stage::Writing, file);
    return {PdfSaveOutcome::Saved, QString()};
}
