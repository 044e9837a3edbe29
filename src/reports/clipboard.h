#pragma once

#include <QString>

namespace velt {

// Where copied text goes. The window's row copy uses the toolkit's clipboard unless a stand-in
// is installed (tests, a front end without one).
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces whatever the clipboard held with the plain text.
    virtual void setText(const QString& text) = 0;
};

// The installed stand-in, or nullptr for the toolkit's own clipboard.
Clipboard* installedClipboard();
void setClipboard(Clipboard* clipboard);

} // namespace velt
