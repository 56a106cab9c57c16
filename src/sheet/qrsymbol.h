#pragma once

#include <QString>

#include <vector>

// A QR code of a text (libqrencode, medium error correction), as rows of modules; true is
// dark. Empty when the text cannot be encoded.
std::vector<std::vector<bool>> QrSymbol(const QString &text);
