#include "settings/server_lists.h"

#include "settings/settings_store.h"

namespace velt {

namespace {

// Entries compare the way a user reads them: without surrounding blanks and regardless of case.
QString comparable(const QString& text) {
    return text.trimmed().toUpper();
}

bool listHolds(const QStringList& entries, const QString& wanted) {
    for (const QString& entry : entries) {
        if (comparable(entry) == wanted)
            return true;
    }
    return false;
}

struct TimeServerGroup {
    QString location;
    QStringList hosts;
};

} // namespace

QString serverListSection(const QString& listName) {
    return listName + QStringLiteral("Servers");
}

QString lastServerKey(const QString& listName) {
    return QStringLiteral("Last") + listName + QStringLiteral("Server");
}

QString serverEntryKey(const QString& listName, int position) {
    return listName + QStringLiteral("Server") + QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
}

ServerList LoadServerList(const SettingsStore& store, const QString& listName, const QString& defaultText,
                          const QStringList& existingEntries) {
    const QString section = serverListSection(listName);
    ServerList list{existingEntries, QString()};
    for (int position = 0; position < ServerListReadLimit; ++position) {
        const QString value = store.read(section, serverEntryKey(listName, position));
        const QString wanted = comparable(value);
        if (wanted.isEmpty() || listHolds(list.entries, wanted))
            continue;
        list.entries.append(value);
    }
    list.currentText = store.read(section, lastServerKey(listName), defaultText);
    return list;
}

void SaveServerList(SettingsStore& store, const QString& listName, const ServerList& list) {
    const QString section = serverListSection(listName);
    // The whole section goes first, so that entries removed since the last start disappear.
    store.deleteSection(section);
    store.write(section, lastServerKey(listName), list.currentText.trimmed());
    for (int position = 0; position < list.entries.size(); ++position) {
        const QString& entry = list.entries[position];
        if (!entry.trimmed().isEmpty())
            store.write(section, serverEntryKey(listName, position), entry);
    }
}

bool RememberEntry(QStringList& entries, const QString& text) {
    const QString wanted = comparable(text);
    if (wanted.isEmpty() || listHolds(entries, wanted))
        return false;
    entries.append(text.trimmed());
    return true;
}

const QStringList& builtInWhoisServers() {
    static const QStringList servers{
        // The first answers for .com and .net and names the registrar's server for the rest.
        QStringLiteral("whois.internic.net"),
        // The regional internet registries.
        QStringLiteral("whois.arin.net"),
        QStringLiteral("whois.ripe.net"),
        QStringLiteral("whois.apnic.net"),
        QStringLiteral("whois.lacnic.net"),
        QStringLiteral("whois.afrinic.net"),
        // National registries.
        QStringLiteral("whois.nic.uk"),
        QStringLiteral("whois.denic.de"),
        QStringLiteral("whois.auda.org.au"),
        QStringLiteral("whois.cira.ca"),
        QStringLiteral("whois.jprs.jp"),
        QStringLiteral("whois.nic.fr"),
        QStringLiteral("whois.nic.it"),
        QStringLiteral("whois.dns.pl"),
        QStringLiteral("whois.sidn.nl"),
        QStringLiteral("whois.nic.ch"),
        QStringLiteral("whois.iis.se"),
        QStringLiteral("whois.dk-hostmaster.dk"),
        QStringLiteral("whois.registro.br"),
        QStringLiteral("whois.cnnic.cn"),
        QStringLiteral("whois.kr"),
        QStringLiteral("whois.registry.in"),
        QStringLiteral("whois.mx"),
        QStringLiteral("whois.hkirc.hk"),
        QStringLiteral("whois.twnic.net.tw"),
    };
    return servers;
}

const QStringList& builtInTimeServers() {
    static const QStringList servers = [] {
        const TimeServerGroup groups[] = {
            {"USA, California",
             {"nist1-sj.ustiming.org", "nist1-la.ustiming.org", "nist1.symmetricom.com", "clock.isc.org",
              "ntp.ucsd.edu"}},
            {"USA, Colorado", {"time-a-b.nist.gov", "time-b-b.nist.gov", "utcnist.colorado.edu"}},
            {"USA, District of Columbia", {"tick.usno.navy.mil", "tock.usno.navy.mil"}},
            {"USA, Delaware", {"louie.udel.edu"}},
            {"USA, Massachusetts", {"bitsy.mit.edu", "time.mit.edu"}},
            {"USA, Missouri", {"navobs1.wustl.edu"}},
            {"USA, North Carolina", {"ntp.ncsu.edu"}},
            {"USA, Ohio", {"ntp.ohio-state.edu"}},
            {"USA, Pennsylvania", {"clock.psu.edu", "ntp-1.ece.cmu.edu"}},
            {"USA, Texas", {"ntp.tmc.edu"}},
            {"Australia",
             {"ntp.nml.csiro.au", "ntp.cs.mu.oz.au", "augean.eleceng.adelaide.edu.au", "ntp.monash.edu.au",
              "ntp.uq.edu.au"}},
            {"Canada", {"time.chu.nrc.ca", "time.nrc.ca"}},
            {"Switzerland", {"swisstime.ethz.ch"}},
            {"Germany",
             {"ptbtime1.ptb.de", "ptbtime2.ptb.de", "ptbtime3.ptb.de", "ntps1-0.cs.tu-berlin.de",
              "ntps1-1.cs.tu-berlin.de", "time.fu-berlin.de", "ntp0.fau.de", "ntp1.fau.de",
              "rustime01.rus.uni-stuttgart.de", "ntp1.lrz.de"}},
            {"Hong Kong", {"stdtime.gov.hk"}},
            {"Italy", {"ntp1.inrim.it", "ntp2.inrim.it"}},
            {"Japan", {"ntp.nict.jp", "ntp.jst.mfeed.ad.jp"}},
            {"Mexico", {"cronos.cenam.mx"}},
            {"Netherlands", {"ntp.nikhef.nl"}},
            {"Poland", {"tempus1.gum.gov.pl"}},
            {"Sweden", {"ntp1.sp.se", "ntp2.sp.se"}},
            {"United Kingdom", {"ntp1.npl.co.uk"}},
        };
        QStringList list;
        for (const TimeServerGroup& group : groups) {
            for (const QString& host : group.hosts)
                list.append(QStringLiteral("(%1) %2").arg(group.location, host));
        }
        return list;
    }();
    return servers;
}

} // namespace velt
