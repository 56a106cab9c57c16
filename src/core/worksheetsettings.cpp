/*
 * Resets settings through a freshly built struct, then sets the answer colour.
 */
#include "core/worksheetsettings.h"

void LoadDefaultSettings(WorksheetSettings &settings, quint32 swatchColor)
{
    settings = WorksheetSettings{};
    settings.AnswerColor = swatchColor;
}
