#pragma once

#include <QObject>

class QAbstractButton;
class QGroupBox;

namespace velt {

class PageServices;

// One tool page: the controls in its frame, the settings keys it owns, the button the Enter key
// clicks, and how it stops. The shell holds nine of them and knows them only through this.
class ToolPage : public QObject {
    Q_OBJECT
public:
    ToolPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QGroupBox* frame() const { return m_frame; }

    // The keys of this page, read once at start and written once at a normal close.
    virtual void loadSettings() {}
    virtual void saveSettings() {}
    // The button the Enter key clicks and that takes the focus when the page is shown.
    virtual QAbstractButton* defaultButton() const = 0;
    // Runs once the page has been selected and laid out.
    virtual void pageSelected() {}
    // The window is closing or asks the running tool to end now: close connections, leave waits.
    virtual void stop() {}

protected:
    PageServices& services() const { return m_services; }

private:
    PageServices& m_services;
    QGroupBox* m_frame;
};

} // namespace velt
