#include "sheet/sheetsurface.h"

void SheetSurface::PrintItem(const QString &text, PrintItemSeparator separator)
{
    // Every item reaches DrawText, empty ones too, so that a recorder sees blank lines.
    DrawText(CurrentX, CurrentY, text);
    if (separator == PrintItemSeparator::NewLine) {
        CurrentX = 0;
        CurrentY += LineHeight();
    } else {
        CurrentX += TextWidth(text);
    }
}

void SheetSurface::PrintBlanks(int n)
{
    if (n <= 0)
        return;
    PrintItem(QString(n, QLatin1Char(' ')), PrintItemSeparator::SameLine);
}
