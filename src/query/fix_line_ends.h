#pragma once

#include <QString>

namespace velt {

// Makes every bare LF of a received text a CR LF, so that Unix-style answers show as line breaks.
// A line end that is already CR LF stays as it is: running it again over a whole box after each
// arrival must not grow a run of CRs.
QString FixLineEnds(const QString& text);

} // namespace velt
