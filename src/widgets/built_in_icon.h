#pragma once

#include <QIcon>
#include <QString>

namespace velt::ui {

// One of the window's own icons by name ("tb_dns", "lat07", "app"): the PNGs rendered from its
// drawing at the sizes it is shown at, and at twice those for a display scaled by two
// (scripts/render-icons.sh). A null icon for a name that has none.
QIcon builtInIcon(const QString& name);

} // namespace velt::ui
