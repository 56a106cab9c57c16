// Breaking a message's text into lines, as a message box does: runs of 10,000, 100,000 and
// 1,000,000 characters without a break point (the time grows in step with the length), and
// the whole message for a sheet file whose kind label is 1 MB, read and broken as the
// window shows it. Target: both below 1 s, so that no file keeps the window busy longer.
#include "app/qtdialogs.h"
#include "bench/summaryreporter.h"
#include "core/sheetfile.h"
#include "core/worksheetsettings.h"
#include "sheet/fonttable.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {
void unbrokenRun(benchmark::State &state)
{
    const QString text(int(state.range(0)), QChar(u'字'));
    const QFont font = QApplication::font();
    for (auto _ : state)
        benchmark::DoNotOptimize(MessageLines(text, font));
}

// A sheet file of year 2 whose kind label is a million characters long.
QByteArray longLabelFile()
{
    SheetFile sheet;
    LoadDefaultSettings(sheet.Settings, 0);
    QJsonObject root = QJsonDocument::fromJson(SheetFileBytes(sheet)).object();
    root.insert(QStringLiteral("year"), 2);
    root.insert(QStringLiteral("kind"),
                QJsonObject{{QStringLiteral("label"), QString(1000000, QChar(u'字'))}});
    return QJsonDocument(root).toJson();
}

void longLabelMessage(benchmark::State &state)
{
    const QByteArray bytes = longLabelFile();
    SheetFile base;
    LoadDefaultSettings(base.Settings, 0);
    const QFont font = QApplication::font();
    for (auto _ : state) {
        const SheetFileReading read
                = ParseSheetFile(bytes, QStringLiteral("/tmp/a.nukaporu"), base);
        benchmark::DoNotOptimize(MessageLines(read.Message, font));
    }
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    benchmark::RegisterBenchmark("messages/unbroken_run", unbrokenRun)
            ->Arg(10000)
            ->Arg(100000)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("messages/long_label_file", longLabelMessage)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n| measure | figure | target | met |\n|---|---|---|---|\n");
    for (const SummaryReporter::Row &row : reporter.rows()) {
        const double ms = row.medianMicroseconds / 1000;
        if (row.name.find("long_label_file") != std::string::npos) {
            std::printf("| message lines, a sheet file with a 1 MB kind label | %.1f ms | < 1 s "
                        "| %s |\n",
                        ms,
                        ms < 1000 ? "yes" : "no");
            continue;
        }
        const std::string length = row.name.substr(row.name.rfind('/') + 1);
        const bool million = length.rfind("1000000", 0) == 0;
        std::printf("| message lines, %s characters without a break | %.1f ms | %s | %s |\n",
                    length.substr(0, length.find('_')).c_str(),
                    ms,
                    million ? "< 1 s" : "(in step with the length)",
                    million ? (ms < 1000 ? "yes" : "no") : "");
    }
    return 0;
}
