#include "platform/domain_controller.h"

#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

namespace velt {

namespace {

// Runs a program with fixed arguments (never through a shell) and gives its output, or nothing
// when it is missing, fails or overruns its time.
std::optional<QByteArray> runTool(const QString& program, const QStringList& arguments, int timeoutMs) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(path, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs))
        return std::nullopt;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// Host and domain names as winbind gives them; anything else is not passed on to another tool.
bool plainName(const QString& name) {
    if (name.isEmpty() || name.size() > 255 || name.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_')))
            return false;
    return true;
}

} // namespace

QString domainControllerName(const QByteArray& wbinfoOutput) {
    QString name = QString::fromUtf8(wbinfoOutput.split('\n').value(0)).trimmed();
    while (name.startsWith(QLatin1Char('\\')))
        name.remove(0, 1);
    if (!plainName(name))
        return {};
    return QStringLiteral("\\\\") + name;
}

QDateTime domainControllerTime(const QByteArray& netTimeOutput) {
    const QString text = QString::fromUtf8(netTimeOutput.split('\n').value(0)).simplified();
    return QLocale::c().toDateTime(text, QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
}

DomainController queryDomainController(int timeoutMs) {
    DomainController controller;
    const auto domain = runTool(QStringLiteral("wbinfo"), {QStringLiteral("--own-domain")}, timeoutMs);
    if (!domain)
        return controller;
    const QString domainName = QString::fromUtf8(*domain).trimmed();
    if (!plainName(domainName))
        return controller;
    const auto dc = runTool(QStringLiteral("wbinfo"), {QStringLiteral("--getdcname=") + domainName}, timeoutMs);
    if (!dc)
        return controller;
    controller.name = domainControllerName(*dc);
    if (controller.name.isEmpty())
        return controller;
    const auto time = runTool(QStringLiteral("net"),
                              {QStringLiteral("time"), QStringLiteral("-S"), controller.name.mid(2)}, timeoutMs);
    if (time) {
        const QDateTime when = domainControllerTime(*time);
        if (when.isValid())
            controller.time = QLocale().toString(when, QLocale::ShortFormat);
    }
    return controller;
}

} // namespace velt
