#pragma once

#include <QString>

namespace velt {

// The product name doubles as the settings application name and the default message-box title.
inline const QString ProductName = QStringLiteral(VELT_PRODUCT_NAME);

// The desktop id: the name of the desktop entry, the AppStream file and the themed icon.
inline const QString AppId = QStringLiteral(VELT_APP_ID);

struct AppVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// The version this build was made as (from the build system).
AppVersion appVersion();

// "Velt Network Tools (V4.2.001)": major and minor plain, revision padded to three digits.
QString makeAppTitle(const QString& product, const AppVersion& version);

// "4.2.001", the form the maker's version page uses.
QString versionText(const AppVersion& version);

} // namespace velt
