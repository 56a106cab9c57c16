#pragma once

#include "core/sheetrequest.h"
#include "core/problemset.h"
#include "core/sheetpage.h"

#include <QByteArray>

#include <vector>

// The problems of a request and the pages they are drawn on: one sheet, or a class set
// with its answer pages, exactly as the command line makes them from the same options and
// seed. Without a seed the problems come from the clock, as the window's.
struct SheetDrawing
{
    std::vector<ProblemSet> Sets;
    std::vector<SheetPage> Pages; // point into Sets: keep the drawing where it was made

    SheetDrawing(const SheetRequest &request, bool classSet);
    SheetDrawing(const SheetDrawing &) = delete;
    SheetDrawing &operator=(const SheetDrawing &) = delete;
};

// The pages as one PDF. Empty on failure.
QByteArray DrawingPdf(const SheetDrawing &drawing, const QString &title);

// The image of the resolution a screen of this many dots per inch needs to show the first
// page as the preview draws it: at half size, on white paper.
inline constexpr int PreviewImageDpi = 192;

// That image as PNG. Empty on failure.
QByteArray DrawingPng(const SheetDrawing &drawing);
