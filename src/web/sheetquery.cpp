/*
 * Turns a request's raw name and value bytes into a checked SheetQuery. ReadSheetQuery() decodes
 * the pairs in order and stops at the first bad one, then hands the texts to ReadSheetOptions()
 * for the settings themselves. A failure comes back through refused(), whose message is what makes
 * Good() false.
 */
#include "web/sheetquery.h"

#include "core/optionreading.h"
#include "core/sheetoptions.h"

#include <QStringDecoder>

#include <optional>

namespace {
// The text of the bytes, or nothing when they are not UTF-8 or hold a control character.
std::optional<QString> text(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion happens when the QString is made, so hasError() is asked only after it; being
    // stateless, the decoder also counts a sequence cut short at the end as an error.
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
    query.Parameter = parameter;
    query.Message = message;
    return query;
}
} // namespace

SheetQuery ReadSheetQuery(const RawQuery &query, const QStringList &fonts)
{
    QList<QPair<QString, QString>> items;
    for (const auto &[rawName, rawValue] : query) {
        const std::optional<QString> name = text(rawName);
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
        items.append({*name, *value});
    }
    const OptionsRead read = ReadSheetOptions(SheetOptions(), items, FrontEnd::Web, fonts);
    if (!read.Request)
        return refused(read.Parameter, read.Message);
    SheetQuery sheet;
    sheet.Request = *read.Request;
    return sheet;
}
