#pragma once

#include <QDialog>

class QPushButton;

namespace velt {

// The About window: product name and version, what the program does, and the maker's links.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString& appTitle, QWidget* parent = nullptr);

    static inline const QString MakerHomePage = QStringLiteral("https://velt.example/networktools/");
    static inline const QString MakerDownloadPage = QStringLiteral("https://velt.example/networktools/download/");

    QPushButton* CheckUpdates = nullptr;
};

} // namespace velt
