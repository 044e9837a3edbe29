#pragma once

#include <QCoroTask>
#include <QDialog>

class QPushButton;

namespace velt {

// The About window: product name and version, what the program does, and the maker's links.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString& appTitle, QWidget* parent = nullptr);

    static inline const QString MakerHomePage = QStringLiteral("https://velt.example/networktools/");

    // The update check: asks for the connection, reads the maker's version page (from the settings'
    // addresses, or the defaults), and tells whether this version is the current one; when it is not,
    // the download page's address goes on the clipboard. It never holds up the window.
    static QCoro::Task<> checkForUpdates(int timeoutMs = 15000);

    QPushButton* CheckUpdates = nullptr;
};

} // namespace velt
