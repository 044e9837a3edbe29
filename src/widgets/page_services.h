#pragma once

#include <QCoroTask>
#include <QIcon>
#include <QList>
#include <QString>

class QComboBox;
class QWidget;

namespace velt {

class RunContext;

// What a tool page needs of the window that holds it. Pages see only this, never the window's own
// header, so the arrows point from the shell down to the pages and not back.
class PageServices {
public:
    virtual ~PageServices() = default;

    // Lights, locked toolbar, status line and the stop flag, at the window's pace.
    virtual RunContext& runContext() = 0;
    virtual void SetStatus(const QString& text) = 0;
    // True (and the status line says so) when the host text is blank.
    virtual bool HostMissing(const QString& host) = 0;
    // The host box the Traceroute, Ping and DNS pages share.
    virtual QComboBox* hostBox() const = 0;
    // The 16 latency pictures and the three DNS section pictures.
    virtual const QList<QIcon>& lvImages() const = 0;
    virtual const QList<QIcon>& dnsImages() const = 0;
    // Runs a tool operation; a closing window stops it and waits for its end before it unloads.
    virtual void startOperation(QCoro::Task<> operation) = 0;
    virtual QString currentTool() const = 0;
    virtual void setCurrentTool(const QString& tool) = 0;
    virtual bool toolsIdle() const = 0;
    // The stop flag: every Start clears it, every Stop sets it.
    virtual void setCancelOperation(bool cancel) = 0;
    // The window, as owner of message boxes and child windows.
    virtual QWidget* ownerWindow() = 0;
};

} // namespace velt
