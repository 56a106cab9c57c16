// sheetshot [options] GRADE ROW OUT.png
//
// Generates one kind on a seeded random source and draws its sheet into a PNG the way the
// preview draws it: DrawSheet on a PainterSurface at preview scale, white paper, the title
// box holding the kind's label. The quickest way to look at a layout without a display.
// `sheetshot --help` lists the options: the column form and its squares, answers, numbers, the
// seed, the grid and the image's resolution (96 dpi, the screen's usual one, unless given).
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/settingcontrols.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "sheet/paintersurface.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cmath>

namespace {
constexpr double MillimetresPerInch = 25.4;
// Comes to about 39.37. QImage keeps its resolution in dots per metre, so a dpi value has to be
// multiplied by this first.
constexpr double InchesPerMetre = 1000 / MillimetresPerInch;
// The opposite order to QRgb, where red sits at 0xFF0000, so a Qt colour value can't be put here
// unchanged.
constexpr quint32 Red = 0x0000FF; // red in the low byte

// Hands the code back so that main can report and leave in one statement. The codes used are 2 for
// a bad command line, 3 for an image that can't be written and 5 for an unknown year or row.
int fail(int code, const QString &message)
{
    QTextStream(stderr) << "sheetshot: " << message << Qt::endl;
    return code;
}

// Both bounds are inclusive and the whole text must be a number: "12x" fails. The value is
// overwritten even on failure, with 0 for unreadable text or with the out-of-range number, so
// callers must stop on false.
bool readInt(const QString &text, int low, int high, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}
} // namespace

int main(int argc, char *argv[])
{
    // A tool for machines without a display as much as with one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable has to be set
    // before this line.
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("GRADE"), QStringLiteral("school year, 1 to 3"));
    parser.addPositionalArgument(QStringLiteral("ROW"), QStringLiteral("row in its kind list"));
    parser.addPositionalArgument(QStringLiteral("OUT.png"), QStringLiteral("the image to write"));
    const QCommandLineOption columns(QStringLiteral("columns-form"),
                                     QStringLiteral("column kinds as columns (筆算の形で並べる)"));
    const QCommandLineOption squares(QStringLiteral("squares"),
                                     QStringLiteral("the column form on squares (マス目をつける)"));
    const QCommandLineOption answers(
            QStringLiteral("answers"),
            QStringLiteral("answers after the problems (答え あり), in red"));
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("answers as a key below (下につける)"));
    const QCommandLineOption numbers(QStringLiteral("numbers"),
                                     QStringLiteral("circled numbers (番号 あり)"));
    // Defaults are given as text, so an option left out goes through the same readInt check as one
    // typed by the user.
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("the random seed (1)"),
                                        QStringLiteral("N"),
                                        QStringLiteral("1"));
    const QCommandLineOption across(QStringLiteral("across"),
                                    QStringLiteral("problems across, 横に (2)"),
                                    QStringLiteral("N"),
                                    QStringLiteral("2"));
    const QCommandLineOption down(QStringLiteral("down"),
                                  QStringLiteral("problems down, 縦に (10)"),
                                  QStringLiteral("N"),
                                  QStringLiteral("10"));
    const QCommandLineOption dpiOption(QStringLiteral("dpi"),
                                       QStringLiteral("the image's dots per inch (96)"),
                                       QStringLiteral("N"),
                                       QStringLiteral("96"));
    parser.addOptions(
            {columns, squares, answers, key, numbers, seedOption, across, down, dpiOption});
    const QCommandLineOption help = parser.addHelpOption();
    // parse() only reports a failure, where process() would print and exit by itself. That keeps
    // the message form and exit code 2 in this tool's hands.
    if (!parser.parse(QGuiApplication::arguments()))
        return fail(2, parser.errorText());
    // Comes before the count of positional arguments, so --help works on its own.
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }

    const QStringList args = parser.positionalArguments();
    int grade = 0;
    int row = 0;
    int seed = 0;
    int dpi = 0;
    WorksheetSettings settings;
    // The size test must come first, since it guards the indexing after it. The 0 to 99 range only
    // bounds the numbers; whether the year and row exist is checked further down.
    if (args.size() != 3 || !readInt(args[0], 0, 99, grade) || !readInt(args[1], 0, 99, row))
        return fail(
                2,
                QStringLiteral("usage: sheetshot [--columns-form [--squares]] [--answers | --key] "
                               "[--numbers] "
                               "[--seed N] [--across N] [--down N] [--dpi N] GRADE ROW OUT.png"));
    // The grid numbers go straight into the settings. The seed can't be negative, so widening it
    // to 64 bits later keeps its value.
    if (!readInt(parser.value(seedOption), 0, 1 << 30, seed)
        || !readInt(parser.value(across), 1, 15, settings.Columns)
        || !readInt(parser.value(down), 1, 100, settings.Rows)
        || !readInt(parser.value(dpiOption), 24, 1200, dpi))
        return fail(2, QStringLiteral("an option's number is out of range"));
    // Tested before the row, so the next message never shows a range ending in -1.
    if (KindCount(grade) == 0)
        return fail(5, QStringLiteral("there is no school year %1 (1 to 3)").arg(grade));
    // The same lookup the program uses.
    if (!FindKindRule(grade, row))
        return fail(5,
                    QStringLiteral("year %1 has no row %2 (0 to %3)")
                            .arg(grade)
                            .arg(row)
                            .arg(KindCount(grade) - 1));

    settings.Grade = grade;
    settings.KindIndex = row;
    settings.ColumnsForm = parser.isSet(columns);
    settings.Squares = parser.isSet(squares);
    // With both options given, --answers wins and mode 1 is stored. The red applies to either
    // mode.
    if (parser.isSet(answers) || parser.isSet(key)) {
        StoreAnswerMode(settings, parser.isSet(answers) ? 1 : 2);
        settings.AnswerColor = Red;
    }
    if (parser.isSet(numbers))
        StoreNumberingMode(settings, 1);
    SheetTexts texts;
    // The row indexes the labels with no check here, relying on the lookup above having rejected
    // unknown rows.
    texts.TitleText = KindLabels(grade)[row];

    EngineRandomSource source(static_cast<std::uint64_t>(seed));
    ProblemSet set;
    // Gets no settings, so layout options can be varied while the seed and kind stay the same.
    RunKind(grade, row, source, set);

    // The preview's paper: the sheet's millimetres at preview scale.
    const double perMm = dpi / MillimetresPerInch;
    // Rounded to whole pixels. At 96 dpi perMm is about 3.78, so 100 scaled millimetres become 378
    // pixels.
    QImage image(static_cast<int>(std::lround(settings.PaperWidth * PreviewScale * perMm)),
                 static_cast<int>(std::lround(settings.PaperHeight * PreviewScale * perMm)),
                 QImage::Format_RGB32);
    // Set before the painter opens, because QPainter takes the device's resolution from the image.
    // 96 dpi gives 3779.5, stored as 3780.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi * InchesPerMetre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi * InchesPerMetre)));
    // A new QImage has uninitialised pixels, so the paper must be filled before drawing.
    image.fill(Qt::white);
    {
        // The enclosing block ends the painter before the image is saved. The surface, declared
        // later, is destroyed first.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PainterSurface surface = PainterSurface::InMillimetres(painter);
        // Takes the same scale that sized the image; changing only one would make sheet and paper
        // disagree.
        DrawSheet(surface, PreviewScale, settings, set, texts);
    }
    // The format is named, so a PNG is written whatever the file's extension.
    if (!image.save(args[2], "PNG"))
        return fail(3, QStringLiteral("cannot write %1").arg(args[2]));
    return 0;
}
