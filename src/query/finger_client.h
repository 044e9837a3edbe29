#pragma once

#include "query/finger_lookup.h"

#include <QObject>
#include <QString>

namespace velt {

class RunContext;

// The finger tool's run: checks the address, shows the "Looking Up" line, asks the server and
// shows the answer or what went wrong, then "Finger Operation Complete".
class FingerClient : public QObject {
    Q_OBJECT
public:
    explicit FingerClient(RunContext& context, QObject* parent = nullptr);

    // One run for the typed address; the result box follows textChanged.
    QCoro::Task<> run(QString address);
    bool running() const { return m_running; }
    const QString& text() const { return m_text; }

    void setLimits(const FingerLimits& limits) { m_limits = limits; }

signals:
    // The result box's whole text.
    void textChanged(const QString& text);
    // Before the lookup starts: the "Looking Up" line is up and should be painted now.
    void lookingUp();
    void runningChanged(bool running);

private:
    void setText(const QString& text);

    RunContext& m_context;
    FingerLimits m_limits;
    QString m_text;
    bool m_running = false;
};

} // namespace velt
