#pragma once

#include <QObject>

class QSocketNotifier;

namespace velt {

// Ctrl+C (SIGINT) and SIGTERM as a Qt signal on the event loop's thread, so a run can stop as the
// window's Stop button stops it: the rows so far stay and the report is closed. A second one ends
// the program at once, as it would without us. One watch at a time.
class InterruptWatch : public QObject {
    Q_OBJECT
public:
    explicit InterruptWatch(QObject* parent = nullptr);
    ~InterruptWatch() override;

signals:
    void interrupted();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace velt
