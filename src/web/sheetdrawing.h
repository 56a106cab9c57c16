#pragma once

#include "sheet/requestpages.h"

#include <QByteArray>

// A request's pages as the web edition sends them (the pages made in sheet/requestpages.h).

// The pages as one PDF. Empty on failure.
QByteArray DrawingPdf(const RequestPages &drawing, const QString &title);

// The image of the resolution a screen of this many dots per inch needs to show the first
// page as the preview draws it: at half size, on white paper.
inline constexpr int PreviewImageDpi = 192;

// That image as PNG. Empty on failure.
QByteArray DrawingPng(const RequestPages &drawing);
