#pragma once

#include "net/ip_address.h"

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

// -4 and -6, as ping, traceroute and dig take them: use IPv4 only, or IPv6 only.
void addFamilyOptions(QCommandLineParser& parser);
// The family the options ask for (PreferV4 when neither is given); nullopt with `error` when both are.
std::optional<AddressChoice> family(const QCommandLineParser& parser, QString& error);

// The single positional argument of a subcommand (a host, a domain ...); `error` when there is
// none or more than one.
std::optional<QString> single(const QCommandLineParser& parser, const QString& what, QString& error);

} // namespace velt::cli_options
