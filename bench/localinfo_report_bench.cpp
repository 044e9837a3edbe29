// Times the local information report built from this machine's own sources, without the window's
// pace: 100 builds, then the mean per build.
#include "core/quiet_run_context.h"
#include "localinfo/local_report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace velt;

namespace {

QCoro::Task<> run(int builds) {
    QuietRunContext context;
    int rows = 0;
    QElapsedTimer total;
    total.start();
    qint64 slowest = 0;
    for (int i = 0; i < builds; ++i) {
        QElapsedTimer one;
        one.start();
        rows = 0;
        auto report = buildLocalReport(context, LocalReportSources::machine(), [&](const ReportRow&) {
            ++rows;
            return true;
        });
        co_await report;
        slowest = std::max(slowest, one.nsecsElapsed());
    }
    const double ms = total.nsecsElapsed() / 1e6;
    std::printf("%d builds of %d rows: %.1f ms in all, %.2f ms per build, slowest %.2f ms\n", builds, rows, ms,
                ms / builds, slowest / 1e6);
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int builds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100;
    QTimer::singleShot(0, [builds] { run(builds > 0 ? builds : 100); });
    return app.exec();
}
