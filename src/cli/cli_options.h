#pragma once

#include <QCommandLineOption>
#include <QString>

#include <optional>

class QCommandLineParser;

namespace velt::cli_options {

// An option with one value and its default shown in the help.
QCommandLineOption valued(const QStringList& names, const QString& description, const QString& valueName,
                          const QString& defaultValue);

// The whole-number value of an option within [min, max]; on failure `error` says which option and
// what it takes, and the result is nullopt.
std::optional<int> integer(const QCommandLineParser& parser, const QString& option, int min, int max, QString& error);

// A number of seconds (fractions allowed) within [min, max], as the classic tools take their
// intervals and waits; nullopt with `error` otherwise.
std::optional<double> seconds(const QCommandLineParser& parser, const QString& option, double min, double max,
                              QString& error);

// The single positional argument of a subcommand (a host, a domain ...); `error` when there is
// none or more than one.
std::optional<QString> single(const QCommandLineParser& parser, const QString& what, QString& error);

} // namespace velt::cli_options
