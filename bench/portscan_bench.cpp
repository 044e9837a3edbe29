// Times the port scan engine without the window's pace: the ports per second it manages on one
// host, printed as "ports N seconds S ports/s R open K".
#include "core/quiet_run_context.h"
#include "portscan/port_scanner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    velt::PortScanRequest request;
    request.local = false;
    request.host = args.value(1, QStringLiteral("127.0.0.1"));
    request.beginPort = args.value(2, QStringLiteral("1")).toInt();
    request.endPort = args.value(3, QStringLiteral("1024")).toInt();
    request.timeoutMs = args.value(4, QStringLiteral("500")).toInt();
    velt::QuietRunContext context;
    velt::PortScanner scanner;
    QElapsedTimer clock;
    clock.start();
    QCoro::waitFor(scanner.scan(context, request));
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("ports %d seconds %.3f ports/s %.0f open %d\n", scanner.portsScanned(), seconds,
                scanner.portsScanned() / seconds, scanner.portsOpen());
    return 0;
}
