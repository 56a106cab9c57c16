#pragma once

#include "core/problemset.h"
#include "core/readablesize.h"
#include "core/sheetpage.h"
#include "core/sheetrequest.h"

#include <vector>

// The problems of a request and the pages they are drawn on, for every front end that
// makes sheets from options: one sheet as 問題作成 draws it, or a class set with its answer
// pages as まとめて作る makes it, from the request's seed (the first sheet of a set is the
// one the seed gives alone), or from the clock without one. With ReadableGrid the grid is
// the readable one where the request's own would print too small.
struct RequestPages
{
    std::vector<ProblemSet> Sets;
    std::vector<SheetPage> Pages; // point into Sets: keep the pages where they were made
    WorksheetSettings Settings;   // the request's, or with the readable grid put in
    // How large the first sheet prints, for the note to the teacher.
    Readability Readable;

    explicit RequestPages(const SheetRequest &request);
    RequestPages(const RequestPages &) = delete;
    RequestPages &operator=(const RequestPages &) = delete;
};
