#include "cli/cli_app.h"
#include "platform/descriptor_limit.h"
#include "platform/terminal.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

// The entry of the tools library: veltnt-cli (front_main.cpp) loads it for every run but the
// version, and hands it the command line.
extern "C" __attribute__((visibility("default"))) int veltnt_cli_run(int argc, char* argv[]) {
    // Qt's own event dispatcher on poll(): a terminal program has no GLib main loop to share, and
    // setting up GLib's costs a run about a millisecond more.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    // Unbuffered, so that rows reach a pipe as they are found.
    QFile out;
    QFile err;
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    velt::CliApp::Terminal terminal;
    terminal.stderrIsTerminal = velt::isTerminal(STDERR_FILENO);
    terminal.stdoutIsTerminal = velt::isTerminal(STDOUT_FILENO);
    terminal.descriptorLimit = velt::raiseDescriptorLimit();
    velt::CliApp cli(out, err, terminal);
    return cli.run(QCoreApplication::arguments());
}
