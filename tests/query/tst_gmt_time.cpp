#include "platform/clock_setter.h"
#include "query/gmt_time.h"

#include <QTest>

#include <cerrno>

using namespace velt;

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Records the moment it was asked to set instead of touching the system clock.
class RecordingClockSetter final : public ClockSetter {
public:
    int result = 0;
    QList<QDateTime> asked;
    int setUtc(const QDateTime& utc) override {
        asked.append(utc);
        return result;
    }
};

} // namespace

class TestGmtTime : public QObject {
    Q_OBJECT
private slots:
    void replyToTime_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<double>("delay");
        QTest::addColumn<QDateTime>("utc");
        const auto at = [](int y, int mo, int d, int h, int mi, int s) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
        };
        QTest::newRow("2000, no delay") << bytes({0xBC, 0x17, 0xC2, 0x08}) << 0.0 << at(2000, 1, 1, 0, 0, 8);
        QTest::newRow("before the 1990 base") << bytes({0x99, 0x98, 0xF3, 0x00}) << 0.0 << at(1981, 8, 29, 16, 2, 8);
        QTest::newRow("0.5 s rounds to 0") << bytes({0xBC, 0x17, 0xC2, 0x08}) << 0.5 << at(2000, 1, 1, 0, 0, 8);
        QTest::newRow("1.5 s rounds to 2") << bytes({0xBC, 0x17, 0xC2, 0x08}) << 1.5 << at(2000, 1, 1, 0, 0, 10);
        QTest::newRow("2.5 s rounds to 2") << bytes({0xBC, 0x17, 0xC2, 0x08}) << 2.5 << at(2000, 1, 1, 0, 0, 10);
        QTest::newRow("0.6 s rounds to 1") << bytes({0xBC, 0x17, 0xC2, 0x08}) << 0.6 << at(2000, 1, 1, 0, 0, 9);
        QTest::newRow("the 1990 base itself") << bytes({0xA9, 0x49, 0x1C, 0x00}) << 0.0 << at(1990, 1, 1, 0, 0, 0);
        // Far below the base: more than a signed 32-bit count before 1990, still a real date.
        QTest::newRow("1900 epoch") << bytes({0, 0, 0, 0}) << 0.0 << at(1900, 1, 1, 0, 0, 0);
        QTest::newRow("largest count") << bytes({0xFF, 0xFF, 0xFF, 0xFF}) << 0.0 << at(2036, 2, 7, 6, 28, 15);
        // Bytes of a blank at either end are part of the count, not padding.
        QTest::newRow("blank bytes at the ends")
            << bytes({0x20, 0x00, 0x00, 0x20}) << 0.0 << at(1900, 1, 1, 0, 0, 0).addSecs(0x20000020LL);
    }
    void replyToTime() {
        QFETCH(QByteArray, reply);
        QFETCH(double, delay);
        QFETCH(QDateTime, utc);
        const std::optional<QDateTime> got = TimeFromReply(reply, delay);
        QVERIFY(got.has_value());
        QCOMPARE(*got, utc);
    }

    void invalidReplies_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("3 bytes") << bytes({0xBC, 0x17, 0xC2});
        QTest::newRow("5 bytes") << bytes({0xBC, 0x17, 0xC2, 0x08, 0x00});
    }
    void invalidReplies() {
        QFETCH(QByteArray, reply);
        QVERIFY(!TimeFromReply(reply, 0).has_value());
        QCOMPARE(ReplyToTimeText(reply, 0), QString());
    }

    // The shown text is the short date and the long time, the date alone at midnight, and it reads
    // back to the same moment in every locale, whatever the locale's own year and zone habits.
    void textReadsBack_data() {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"C", "en_US", "de_DE", "en_GB", "ja_JP", "fa_IR"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void textReadsBack() {
        QFETCH(QString, locale);
        const QLocale l(locale);
        for (const QDateTime& utc : {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 8), Qt::UTC),
                                     QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59), Qt::UTC),
                                     QDateTime(QDate(1981, 8, 29), QTime(16, 2, 8), Qt::UTC),
                                     QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0), Qt::UTC)}) {
            const QString text = GeneralDateText(utc, l);
            const std::optional<QDateTime> back = ParseGeneralDate(text, l);
            QVERIFY2(back.has_value(), qPrintable(text));
            QCOMPARE(*back, utc);
        }
    }
    void generalDateForm() {
        const QLocale c(QLocale::C);
        QCOMPARE(GeneralDateText(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 8), Qt::UTC), c),
                 QStringLiteral("1 Jan 2000 00:00:08"));
        QCOMPARE(GeneralDateText(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::UTC), c),
                 QStringLiteral("1 Jan 2000"));
        const QLocale us(QStringLiteral("en_US"));
        QCOMPARE(GeneralDateText(QDateTime(QDate(2000, 1, 1), QTime(13, 5, 8), Qt::UTC), us),
                 QStringLiteral("1/1/2000 1:05:08 PM"));
        QCOMPARE(ReplyToTimeText(bytes({0xBC, 0x17, 0xC2, 0x08}), 0, c), QStringLiteral("1 Jan 2000 00:00:08"));
    }

    void timeServerHost_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("host");
        QTest::newRow("country in front") << "(Germany) ptbtime1.ptb.de"
                                          << "ptbtime1.ptb.de";
        QTest::newRow("USA with state") << "(USA, CO) time-a.nist.gov "
                                        << "time-a.nist.gov";
        QTest::newRow("no parentheses") << "  time.example.org  "
                                        << "time.example.org";
        QTest::newRow("second paren stays") << "(a) b)c"
                                            << "b)c";
        QTest::newRow("nothing after") << "(Lost)"
                                       << "";
        QTest::newRow("address") << "127.0.0.1"
                                 << "127.0.0.1";
    }
    void timeServerHost() {
        QFETCH(QString, entry);
        QFETCH(QString, host);
        QCOMPARE(TimeServerHost(entry), host);
    }

    // The clock is set to the shown moment as UTC, and "System Clock Set" only when it was.
    void setClock() {
        const QLocale c(QLocale::C);
        RecordingClockSetter setter;
        QCOMPARE(SetClockFromText(QStringLiteral(" 1 Jan 2000 00:00:08 "), setter, c),
                 QStringLiteral("System Clock Set"));
        QCOMPARE(setter.asked.size(), 1);
        QCOMPARE(setter.asked.first(), QDateTime(QDate(2000, 1, 1), QTime(0, 0, 8), Qt::UTC));
        QCOMPARE(setter.asked.first().timeSpec(), Qt::UTC);

        setter.result = EPERM;
        const QString denied = SetClockFromText(QStringLiteral("1 Jan 2000"), setter, c);
        QVERIFY2(denied.startsWith(QStringLiteral("System Clock Not Set: Permission Denied")), qPrintable(denied));
        QVERIFY(denied.contains(QStringLiteral("CAP_SYS_TIME")));

        setter.result = EINVAL;
        QVERIFY(SetClockFromText(QStringLiteral("1 Jan 2000"), setter, c)
                    .startsWith(QStringLiteral("System Clock Not Set: ")));

        setter.asked.clear();
        QCOMPARE(SetClockFromText(QStringLiteral("not a time"), setter, c),
                 QStringLiteral("System Clock Not Set: The Time Shown Could Not Be Read"));
        QVERIFY(setter.asked.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGmtTime)
#include "tst_gmt_time.moc"
