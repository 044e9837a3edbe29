#include "settings/settings_store.h"
#include "settings/settings_values.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace velt;

class TestSettingsValues : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("store.ini")));
        setSettingsStore(m_store.get());
    }
    void cleanup() {
        setSettingsStore(nullptr);
        m_store.reset();
        m_dir.reset();
    }

    void valuesAndKeysAreTrimmed() {
        SaveSettingValue(QStringLiteral(" PingText "), QStringLiteral("  HELLO  "));
        QCOMPARE(m_store->read(SettingsSection, QStringLiteral("PingText")), QStringLiteral("HELLO"));
        m_store->write(SettingsSection, QStringLiteral("PingDelay"), QStringLiteral("  2 "));
        QCOMPARE(LoadSettingValue(QStringLiteral("PingDelay "), QStringLiteral("0")), QStringLiteral("2"));
    }

    void anAbsentKeyGivesTheDefault() {
        QCOMPARE(LoadSettingValue(QStringLiteral("PingTimes"), QStringLiteral("3")), QStringLiteral("3"));
        m_store->write(SettingsSection, QStringLiteral("PingTimes"), QString());
        QCOMPARE(LoadSettingValue(QStringLiteral("PingTimes"), QStringLiteral("3")), QString());
    }

    void booleanText() {
        QCOMPARE(settingText(true), QStringLiteral("True"));
        QCOMPARE(settingText(false), QStringLiteral("False"));
    }

    void booleanValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        QTest::newRow("True") << "True" << false << true;
        QTest::newRow("False") << "False" << true << false;
        QTest::newRow("lower case") << "true" << false << true;
        QTest::newRow("upper case") << "FALSE" << true << false;
        QTest::newRow("blanks") << "  True " << false << true;
        QTest::newRow("-1") << "-1" << false << true;
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("yes: unusable") << "yes" << true << true;
        QTest::newRow("yes: unusable, other fallback") << "yes" << false << false;
        QTest::newRow("empty: unusable") << "" << true << true;
        QTest::newRow("number with text: unusable") << "1x" << false << false;
    }
    void booleanValues() {
        QFETCH(QString, text);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        QCOMPARE(settingBool(text, fallback), expected);
    }

    void checkBoxValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checked");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("True is no number") << "True" << false;
    }
    void checkBoxValues() {
        QFETCH(QString, text);
        QFETCH(bool, checked);
        QCOMPARE(settingChecked(text), checked);
    }
};

QTEST_GUILESS_MAIN(TestSettingsValues)
#include "tst_settings_values.moc"
