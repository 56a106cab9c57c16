/*
 * Applies a chosen year or kind row to the settings passed in; a year without kinds or a row
 * outside the list changes nothing, so the settings keep their last valid choice.
 */
#include "core/kindselection.h"

#include "core/kindcatalogue.h"

QStringList SelectGrade(WorksheetSettings &settings, int buttonIndex)
{
    const int grade = buttonIndex + 1;
    if (KindCount(grade) == 0)
        return KindLabels(settings.Grade);
    settings.Grade = grade;
    settings.KindIndex = -1;
    settings.Mix.clear();
    return KindLabels(grade);
}

QString SelectKind(WorksheetSettings &settings, int row)
{
    const QStringList &labels = KindLabels(settings.Grade);
    if (row < 0 || row >= labels.size())
        return QString();
    settings.KindIndex = row;
    settings.Mix.clear();
    return labels[row];
}
