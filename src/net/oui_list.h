#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace velt {

// The vendors of hardware addresses from the IEEE's list of organizationally unique identifiers
// as Debian's ieee-data package ships it (oui.txt): the lines "08-00-27   (hex)<tabs>Vendor".
class OuiList {
public:
    static constexpr const char* DefaultPath = "/usr/share/ieee-data/oui.txt";

    static OuiList parse(const QByteArray& ouiTxt);
    // The list in the file, or nothing when it cannot be read.
    static std::optional<OuiList> load(const QString& path);

    // The vendor of a hardware address ("08:00:27:A0:00:01", dashes or colons, either case);
    // empty when the list does not name it.
    QString vendor(const QString& hardwareAddress) const;
    qsizetype size() const { return m_vendors.size(); }

private:
    QHash<quint32, QString> m_vendors; // the first three bytes, as one number
};

} // namespace velt
