#pragma once

#include <QString>

namespace velt {

// Small text routines the tools share. All are pure functions of their arguments.

// The canonical dotted-quad form of a text, keeping only its digits and dots first
// ("010.001.000.255" -> "10.1.0.255", ":10.1.2.3/" -> "10.1.2.3", "ns1.a2.b3.c4" -> "1.2.3.4");
// the empty text when what is left is no four parts of 0..255.
QString NormalizeAddress(const QString& text);

// True when the text has exactly four dot-separated parts, each a number from 0 to 255
// (surrounding blanks allowed).
bool IsDottedQuad(const QString& text);

// The words of a space-separated text in order, each left out when it already occurs anywhere
// inside the result so far (a substring test: "10.0.0.10 10.0.0.1" -> "10.0.0.10").
QString UniqueWords(const QString& text);

// The cutting routines compare one character at a time: a separator that is not exactly one
// character never matches and gives the empty text, as does a separator that does not occur.
QString TextAfterFirst(const QString& text, const QString& separator);
QString TextBeforeLast(const QString& text, const QString& separator);
QString TextAfterLast(const QString& text, const QString& separator);

// The path with "\" appended unless it already ends in one (the empty text gives "\").
QString WithTrailingBackslash(const QString& path);

} // namespace velt
