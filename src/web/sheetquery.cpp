/*
 * Turns a raw query into checked sheet settings. Each name and value is decoded first; font and
 * font-size are set aside, and the rest go to ParseQueryItems in their order. Only when that
 * accepts them are the two font values checked and written into the settings, so a fault in
 * another option is reported before a bad font.
 */
#include "web/sheetquery.h"

#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace {
const QString FontParameter = QStringLiteral("font");
const QString FontSizeParameter = QStringLiteral("font-size");

// The text of the bytes, or nothing when they are not UTF-8 or hold a control character.
std::optional<QString> text(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would hold it
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    for (const QChar c : decoded) {
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return decoded;
}

SheetQuery refused(const QString &parameter, const QString &message)
{
    SheetQuery query;
    query.Request.What = CommandLineRequest::Refuse;
    query.Parameter = parameter;
    query.Message = message;
    return query;
}

// The doubled size must be whole: 10.5 gives 21 and passes, 10.3 gives 20.6 and is refused. The
// text "nan" slips past both range tests but fails this one, as NaN is unequal to itself.
std::optional<float> fontSize(const QString &given)
{
    bool ok = false;
    const double size = given.trimmed().toDouble(&ok);
    if (!ok || size < ProblemFontSizes::Minimum || size > ProblemFontSizes::Maximum
        || std::floor(size * 2) != size * 2)
        return std::nullopt;
    return static_cast<float>(size);
}
} // namespace

SheetQuery ReadSheetQuery(const RawQuery &query, const QStringList &fonts)
{
    QList<QPair<QString, QString>> items;
    std::optional<QString> font;
    std::optional<QString> size;
    for (const auto &[rawName, rawValue] : query) {
        const std::optional<QString> name = text(rawName);
        // The name is decoded again for the reply with fromUtf8, which puts replacement characters
        // where bytes are invalid.
        if (!name)
            return refused(QString::fromUtf8(rawName),
                           QStringLiteral("設定の名前に使えない文字があります。"));
        const std::optional<QString> value = text(rawValue);
        if (!value)
            return refused(*name,
                           QStringLiteral("%1 の値に使えない文字があります"
                                          "（UTF-8 の文字で、改行などの制御文字なしで"
                                          "指定してください）。")
                                   .arg(*name));
        // Points at the local that keeps this parameter, or is null for one that is passed on.
        std::optional<QString> *own = *name == FontParameter       ? &font
                                      : *name == FontSizeParameter ? &size
                                                                   : nullptr;
        if (!own) {
            items.append({*name, *value});
            continue;
        }
        // Tests whether a value was given, not whether it is empty, so a repeated "font=" is
        // caught too.
        if (*own)
            return refused(
                    *name,
                    QStringLiteral("%1 が二度以上あります。一度だけ指定してください。").arg(*name));
        *own = *value;
    }

    SheetQuery read;
    read.Request = ParseQueryItems(items, &read.Parameter);
    if (read.Request.What != CommandLineRequest::WritePdf) {
        read.Message = read.Request.Message;
        return read;
    }
    read.Parameter.clear();
    WorksheetSettings &settings = read.Request.Settings;
    if (font) {
        // The match is exact, case included. Both texts go into one arg call, so a "%2" inside a
        // font name is not taken for a placeholder.
        if (!fonts.contains(*font))
            return refused(FontParameter,
                           QStringLiteral("font には %1 のどれかを指定してください"
                                          "（「%2」は使えません）。")
                                   .arg(fonts.join(QStringLiteral("、")), *font));
        settings.ProblemFontName = *font;
    }
    if (size) {
        const std::optional<float> points = fontSize(*size);
        if (!points)
            return refused(FontSizeParameter,
                           QStringLiteral("font-size には %1 から %2 までの数（0.5 きざみ）を"
                                          "指定してください（「%3」は使えません）。")
                                   .arg(ProblemFontSizes::Minimum)
                                   .arg(ProblemFontSizes::Maximum)
                                   .arg(*size));
        settings.ProblemFontSize = *points;
    }
    return read;
}
