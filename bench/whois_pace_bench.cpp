// How well the window stays served while a whois server sends as fast as it can: a local server
// floods the whois page with 256 MB, and a 10 ms timer notes the longest gap between its ticks
// (the longest the event loop was kept from its other work). Prints the figure; exits 1 when it is
// above the 50 ms the window promises. Needs root: the server takes port 43 in a network namespace
// of the program's own.
//
// Usage: whois_pace_bench [MEGABYTES]   (default 256)
// With WHOIS_PACE_TRACE set, every gap over 40 ms is told as it happens, with the box's size then.
#include "loaded_form.h"
#include "local_servers.h"
#include "private_network.h"
#include "query_server_script.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>

using namespace query_test;

namespace {
constexpr qint64 PromisedGapMs = 50;
}

int main(int argc, char** argv) {
    const QString why = velttest::enterPrivateNetwork(velttest::lookupFiles());
    QApplication app(argc, argv);
    if (!why.isEmpty()) {
        std::fprintf(stderr, "whois_pace_bench: %s\n", qPrintable(why));
        return 2;
    }
    const QString megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("256");
    const QString address = QStringLiteral("127.0.0.2");
    LocalServers servers;
    if (!servers.startPython(ServerScript,
                             {address, QStringLiteral("43"), QStringLiteral("request-then-flood"), megabytes}) ||
        !waitListening(address, 43)) {
        std::fprintf(stderr, "whois_pace_bench: the flood server did not start\n");
        return 2;
    }

    LoadedForm f;
    f.form->SelectPage(5);
    velt::WhoisPage* page = f.whois();
    page->WhoisServer->setEditText(address);
    page->WhoisDomain->setText(QStringLiteral("flood.test"));

    QElapsedTimer clock;
    qint64 last = -1;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (last >= 0 && now - last > 40 && qEnvironmentVariableIsSet("WHOIS_PACE_TRACE"))
            std::fprintf(stderr, "gap %lld ms at %lld ms, box %d chars, status %s\n", now - last, now,
                         page->txtWhois->document()->characterCount(), qPrintable(f.form->statusText()));
        if (last >= 0)
            longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticker.start();
    page->WhoisButton->click();
    while (f.form->statusText() != QStringLiteral("Complete") && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    if (f.form->statusText() != QStringLiteral("Complete")) {
        std::fprintf(stderr, "whois_pace_bench: the answer did not end within ten minutes\n");
        return 2;
    }
    qInfo("whois answer of %s MB in %.1f s: longest gap of a 10 ms timer %lld ms (promised: at most %lld ms); "
          "%lld characters in the box",
          qPrintable(megabytes), double(clock.elapsed()) / 1000.0, longest, PromisedGapMs,
          qint64(page->txtWhois->document()->characterCount()));
    return longest <= PromisedGapMs ? 0 : 1;
}
