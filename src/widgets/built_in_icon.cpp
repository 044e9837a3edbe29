#include "widgets/built_in_icon.h"

#include "widgets/built_in_icon_engine.h"

#include <QDir>
#include <QSize>

// The icons live in a resource of this static library; a linker keeps it only when asked.
static bool registerIcons() {
    Q_INIT_RESOURCE(icons);
    return true;
}

namespace velt::ui {

QIcon builtInIcon(const QString& name) {
    static const bool registered = registerIcons();
    Q_UNUSED(registered);
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QDir folder(QStringLiteral(":/icons/") + name);
    // Each file is named after its size ("24x24.png"), so no picture is opened to learn it.
    QList<BuiltInIconEngine::File> files;
    for (const QString& file : folder.entryList(QDir::Files)) {
        if (!file.endsWith(QLatin1String(".png")))
            continue;
        const QStringList size = file.chopped(4).split(QLatin1Char('x'));
        if (size.size() == 2)
            files.append({QSize(size.at(0).toInt(), size.at(1).toInt()), folder.filePath(file)});
    }
    if (files.isEmpty())
        return {};
    return QIcon(new BuiltInIconEngine(std::move(files)));
}

} // namespace velt::ui
