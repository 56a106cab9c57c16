#include "sheet/requestpages.h"

#include "core/classset.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"

RequestPages::RequestPages(const SheetRequest &request)
{
    const WorksheetSettings &settings = request.Settings;
    EngineRandomSource source;
    const std::uint64_t seed = request.Seed ? *request.Seed : source.reseedFromClock();
    if (request.ClassSet) {
        source.reseed(seed);
        Sets = GenerateClassSet(settings, request.Sheets, source);
        Pages = ClassSetPages(settings, request.Texts, Sets, request.Answers);
        return;
    }
    Sets.resize(1);
    DrawSeededSet(settings, seed, source, Sets.front());
    Pages.push_back({settings, request.Texts, &Sets.front(), 0});
}
