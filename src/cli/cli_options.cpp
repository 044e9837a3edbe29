#include "cli/cli_options.h"

#include <QCommandLineParser>

namespace velt::cli_options {

QCommandLineOption valued(const QStringList& names, const QString& description, const QString& valueName,
                          const QString& defaultValue) {
    QCommandLineOption option(names, description, valueName, defaultValue);
    if (!defaultValue.isEmpty())
        option.setDescription(description + QStringLiteral(" (default: %1)").arg(defaultValue));
    return option;
}

std::optional<int> integer(const QCommandLineParser& parser, const QString& option, int min, int max, QString& error) {
    const QString text = parser.value(option).trimmed();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < min || value > max) {
        error =
            QStringLiteral("--%1 takes a whole number from %2 to %3, not '%4'").arg(option).arg(min).arg(max).arg(text);
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<double> seconds(const QCommandLineParser& parser, const QString& option, double min, double max,
                              QString& error) {
    const QString text = parser.value(option).trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= min && value <= max)) {
        error = QStringLiteral("--%1 takes a number of seconds from %2 to %3, not '%4'")
                    .arg(option)
                    .arg(min)
                    .arg(max)
                    .arg(text);
        return std::nullopt;
    }
    return value;
}

std::optional<QString> single(const QCommandLineParser& parser, const QString& what, QString& error) {
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        error = QStringLiteral("no %1 given").arg(what);
        return std::nullopt;
    }
    if (positional.size() > 1) {
        error = QStringLiteral("one %1 only, not '%2'").arg(what, positional.join(u' '));
        return std::nullopt;
    }
    return positional.constFirst();
}

void addFamilyOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(QStringLiteral("4"), QStringLiteral("Use IPv4 only.")));
    parser.addOption(QCommandLineOption(QStringLiteral("6"), QStringLiteral("Use IPv6 only.")));
}

std::optional<AddressChoice> family(const QCommandLineParser& parser, QString& error) {
    const bool v4 = parser.isSet(QStringLiteral("4"));
    const bool v6 = parser.isSet(QStringLiteral("6"));
    if (v4 && v6) {
        error = QStringLiteral("-4 and -6 do not go together");
        return std::nullopt;
    }
    return v4 ? AddressChoice::V4Only : v6 ? AddressChoice::V6Only : AddressChoice::PreferV4;
}

} // namespace velt::cli_options
