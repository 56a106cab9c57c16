/*
 * Fills the problem set from the chosen settings, or asks for a kind first.
 */
#include "generationdriver.h"

#include "kindregistry.h"

QString NoKindChosenMessage()
{
    return QStringLiteral("問題を選んでください。");
}

bool GenerateProblemSet(const WorksheetSettings &settings,
                        ProblemSet &set,
                        RandomSource &source,
                        Dialogs &dialogs)
{
    if (settings.KindIndex == -1) {
        dialogs.ShowMessage(NoKindChosenMessage());
        return false;
    }
    // Comes before RunKind, which draws from the source as it stands and never reseeds it.
    source.ReseedFromClock();
    return RunKind(settings.Grade, settings.KindIndex, source, set);
}
