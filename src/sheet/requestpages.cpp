#include "sheet/requestpages.h"

#include "core/answeraddress.h"
#include "core/answercode.h"
#include "core/classset.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "sheet/sheetreadability.h"

RequestPages::RequestPages(const SheetRequest &request)
    : Settings(request.Settings)
{
    EngineRandomSource source;
    const std::uint64_t seed = request.Seed ? *request.Seed : source.reseedFromClock();
    if (request.ReadableGrid) {
        // Measured on the sheet the request's own grid makes; the grid chosen then makes
        // its own problems from the same seed.
        ProblemSet first;
        DrawSeededSet(Settings, seed, source, first);
        const Readability asked = MeasureReadability(Settings, first, request.Texts);
        if (asked.TooSmall())
            Settings = WithReadableGrid(Settings, asked);
    }
    if (request.AnswerPageOf) {
        const CodedSheet sheet{Settings, QString(), seed, *request.AnswerPageOf};
        Sets.resize(1);
        if (!DrawCodedSheet(sheet, Sets.front()))
            return;
        Pages.push_back({AnswerPageSettings(Settings),
                         request.Texts, // an answer page's already
                         &Sets.front(),
                         sheet.Number,
                         QString(),
                         QString()});
    } else if (request.ClassSet) {
        source.reseed(seed);
        Sets = GenerateClassSet(Settings, request.Sheets, source);
        Pages = ClassSetPages(Settings, request.Texts, Sets, request.Answers);
    } else {
        Sets.resize(1);
        DrawSeededSet(Settings, seed, source, Sets.front());
        Pages.push_back({Settings, request.Texts, &Sets.front(), 0, QString(), QString()});
    }
    // The codes hold the grid the pages were made in, the readable one where it was chosen.
    PutAnswerCodes(Pages, Settings, seed);
    for (SheetPage &page : Pages)
        PutAnswerLink(page, request.AnswerAddress);
    if (!Sets.empty())
        Readable = MeasureReadability(Settings, Sets.front(), request.Texts);
}
