#pragma once

#include "core/sheetpage.h"

#include <QString>

// The address of the school's web edition (https://school.example/nukaporu/), from which a
// sheet's QR code opens the answer page of its code.
inline constexpr int MaximumAnswerAddressLength = 200;

// What is wrong with the address, in Japanese; empty when it can be printed. Only http and
// https addresses with a host are taken, without blanks or control characters, at most
// MaximumAnswerAddressLength characters: a code on paper must not open anything else.
QString AnswerAddressProblem(const QString &address);

// The answer page of the code under the address: <address>answers?code=<code>, a "/" put
// between where the address lacks one.
QString AnswerPageAddress(const QString &address, const QString &code);

// Gives a page that carries an answer code the link to its answer page under the address,
// printed as its QR code; a page without a code, or an empty address, gets none.
void PutAnswerLink(SheetPage &page, const QString &address);
