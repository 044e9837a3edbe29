// Measuring tool for bench/icmp_bench.sh (not a test): round-trip times of our echo layer, and the
// longest pause of the event loop while one request waits for its answer.
#include "icmp/echo.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace velt;

static QCoro::Task<int> echoSeries(QString address, int count) {
    EchoReply reply;
    const QString payload(56, QLatin1Char('x')); // the payload size iputils ping sends
    for (int i = 0; i < count; ++i) {
        const int status = co_await SendEcho(address, payload, reply, 64);
        if (status != 0) {
            std::fprintf(stderr, "request %d: %s\n", i + 1, qPrintable(EchoStatusText(status)));
            co_return 1;
        }
        std::printf("%.3f\n", double(reply.roundTripMicros) / 1000.0);
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    }
    co_return 0;
}

// The longest gap between the events of a 1 ms timer while one echo request waits timeoutMs for an
// answer that never comes; with an empty address, while nothing runs at all: the machine's own
// stalls (a virtual machine's CPU taken away), which any program's loop sees too.
static QCoro::Task<int> loopGap(QString address, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    timer.start();
    last = clock.nsecsElapsed();
    QString what = QStringLiteral("nothing");
    if (address.isEmpty()) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(timeoutMs));
    } else {
        EchoReply reply;
        const int status = co_await SendEcho(address, QStringLiteral("TR"), reply, 255, timeoutMs);
        what = QLatin1Char('"') + EchoStatusText(status) + QLatin1Char('"');
    }
    timer.stop();
    std::printf("waited %.0f ms for %s; longest gap between timer events %.1f ms\n", double(clock.nsecsElapsed()) / 1e6,
                qPrintable(what), double(longest) / 1e6);
    co_return longest < 50'000'000 ? 0 : 1;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("idle"))
        return QCoro::waitFor(loopGap(QString(), args[2].toInt()));
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: %s echo ADDRESS COUNT | gap ADDRESS TIMEOUT_MS | idle TIMEOUT_MS\n", argv[0]);
        return 2;
    }
    const int number = args[3].toInt();
    if (args[1] == QLatin1String("echo"))
        return QCoro::waitFor(echoSeries(args[2], number));
    return QCoro::waitFor(loopGap(args[2], number));
}
