#include "web/sheetdrawing.h"

#include "sheet/drawsheet.h"
#include "sheet/paintersurface.h"
#include "sheet/sheetpdf.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {
constexpr double MillimetresPerInch = 25.4;
constexpr double InchesPerMetre = 1000 / MillimetresPerInch;
// Qt's PNG quality: the higher, the less zlib compresses.
constexpr int PngQuality = 90;

bool settingsInBlack(const WorksheetSettings &settings)
{
    return settings.AnswerColor == 0;
}

} // namespace

QByteArray DrawingPdf(const RequestPages &drawing, const QString &title)
{
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    const bool written = WriteSheetPdf(document, title, drawing.Pages);
    return written ? document.data() : QByteArray();
}

QByteArray DrawingPng(const RequestPages &drawing)
{
    if (drawing.Pages.empty())
        return {};
    const SheetPage &page = drawing.Pages.front();
    const WorksheetSettings &settings = page.Settings;
    const double perMm = PreviewImageDpi / MillimetresPerInch;
    QImage image(static_cast<int>(std::lround(settings.PaperWidth * PreviewScale * perMm)),
                 static_cast<int>(std::lround(settings.PaperHeight * PreviewScale * perMm)),
                 QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(PreviewImageDpi * InchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PainterSurface surface = PainterSurface::InMillimetres(painter);
        DrawSheet(surface, PreviewScale, settings, *page.Set, page.Texts);
    }
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    // A light compression: the image is sent once, over a school's own network, and drawn
    // again for every change. The sheet is black on white (the answer colour is black on
    // every sheet the page makes), so grey levels lose nothing and are a third of the bytes.
    const QImage picture
            = settingsInBlack(settings) ? image.convertToFormat(QImage::Format_Grayscale8) : image;
    if (!picture.save(&png, "PNG", PngQuality))
        return {};
    return png.data();
}
