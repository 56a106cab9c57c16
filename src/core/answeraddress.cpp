/*
 * Checks the web edition's address before it goes on paper and builds from it the link printed as
 * a QR code. A page must have its code before PutAnswerLink runs, since the link is made from
 * both.
 */
#include "core/answeraddress.h"

#include <QUrl>

QString AnswerAddressProblem(const QString &address)
{
    // The quoted address is joined on after the messages' own arg() has run, so a %1 inside it
    // stays as typed.
    const QString told = QStringLiteral("（「%1」は使えません）").arg(address.left(60));
    if (address.size() > MaximumAnswerAddressLength)
        return QStringLiteral("ウェブ版のアドレスは %1 文字までにしてください")
                       .arg(MaximumAnswerAddressLength)
               + told;
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.unicode() > 0x7e)
            return QStringLiteral("ウェブ版のアドレスに空白・制御文字・全角文字は使えません")
                   + told;
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // A query or fragment is refused because AnswerPageAddress adds its own answers?code= at the
    // end.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty() || !url.query().isEmpty() || !url.fragment().isEmpty()
        || !url.userInfo().isEmpty())
        return QStringLiteral("ウェブ版のアドレスは http:// か https:// で始まる"
                              "アドレス（例 https://school.example/nukaporu/）にしてください")
               + told;
    return QString();
}

QString AnswerPageAddress(const QString &address, const QString &code)
{
    const QString base = address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/');
    return base + QStringLiteral("answers?code=") + code;
}

void PutAnswerLink(SheetPage &page, const QString &address)
{
    page.Link = address.isEmpty() || page.Code.isEmpty() ? QString()
                                                         : AnswerPageAddress(address, page.Code);
}
