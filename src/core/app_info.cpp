#include "core/app_info.h"

namespace velt {

AppVersion appVersion() {
    return {VELT_VERSION_MAJOR, VELT_VERSION_MINOR, VELT_VERSION_REVISION};
}

QString versionText(const AppVersion& version) {
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision, 3, 10, QChar(u'0'));
}

QString makeAppTitle(const QString& product, const AppVersion& version) {
    return product + QStringLiteral(" (V") + versionText(version) + QLatin1Char(')');
}

} // namespace velt
