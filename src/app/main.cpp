#include "core/app_info.h"
#include "platform/interrupt_watch.h"
#include "shell/main_window.h"
#include "widgets/qt_dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <memory>

namespace {

bool haveDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[]) {
    if (!haveDisplay()) {
        std::fprintf(stderr, "veltnt: no display found; start it on a virtual one with: xvfb-run -a %s\n", argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(velt::ProductName);
    QApplication::setOrganizationName(QStringLiteral("Velt"));
    QApplication::setApplicationVersion(velt::versionText(velt::appVersion()));
    // Ties the window to its desktop entry (icon and name in docks and task switchers).
    QGuiApplication::setDesktopFileName(velt::AppId);
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);

    velt::QtDialogs realDialogs;
    velt::setDialogs(&realDialogs);

    // Start routine: hourglass, load (which restores the pointer), show, title.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto form = std::make_unique<velt::VeltNTForm>();
    form->Form_Load();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form->move(frame.topLeft());
    }
    form->show();
    form->setWindowTitle(form->AppTitle);
    // A logout, a kill (SIGTERM) or Ctrl+C in the terminal that started it closes the window as its
    // Exit button does, so the settings are saved; a second one ends the program at once.
    velt::InterruptWatch interrupts;
    QObject::connect(&interrupts, &velt::InterruptWatch::interrupted, form.get(), &QWidget::close);
    const int rc = QApplication::exec();
    velt::setDialogs(nullptr);
    return rc;
}
