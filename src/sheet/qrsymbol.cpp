/*
 * Has libqrencode build the symbol of a text, then copies its modules into rows of booleans.
 */
#include "sheet/qrsymbol.h"

#include <qrencode.h>

#include <memory>

std::vector<std::vector<bool>> QrSymbol(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
            QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    std::vector<std::vector<bool>> rows;
    if (!code)
        return rows;
    rows.assign(code->width, std::vector<bool>(code->width, false));
    for (int y = 0; y < code->width; ++y) {
        // Only the lowest bit of a data byte is the module's colour; libqrencode keeps flags above
        // it.
        for (int x = 0; x < code->width; ++x)
            rows[y][x] = (code->data[y * code->width + x] & 1) != 0;
    }
    return rows;
}
