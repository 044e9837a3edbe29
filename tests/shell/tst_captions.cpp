// Every caption, label and option text of every window shows whole at the design size with the
// default font: the main window with its nine pages, the NetBIOS window, the host list window, the
// record details window and the About window.
#include "about/about_dialog.h"
#include "dns/dns_details.h"
#include "hostlists/host_list_window.h"
#include "loaded_form.h"
#include "netbios/netbios_form.h"
#include "query/timequote_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace velt;

namespace {

// What a one-line caption needs across: its text and what the widget draws beside it.
int neededWidth(QWidget* widget, const QString& text) {
    const QFontMetrics metrics = widget->fontMetrics();
    // Blanks at the end draw nothing: a caption whose last blank falls outside still shows whole.
    QString shown = text;
    while (shown.endsWith(QLatin1Char(' ')))
        shown.chop(1);
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(u'\x01', u'&');
    const int textWidth = metrics.horizontalAdvance(shown);
    QStyle* style = widget->style();
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // The caption is drawn (and clipped) inside the bevel, and inside the default frame of a
        // button that may become the default one.
        int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        if (button->isDefault() || button->autoDefault())
            frame += style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, button);
        return textWidth + 2 * frame;
    }
    if (qobject_cast<QCheckBox*>(widget)) {
        return textWidth + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
    }
    if (qobject_cast<QRadioButton*>(widget)) {
        return textWidth + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, widget);
    }
    auto* label = static_cast<QLabel*>(widget);
    const QMargins margins = label->contentsMargins();
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return textWidth + margins.left() + margins.right() + 2 * label->margin() + indent;
}

// The one-line captions of the window that do not fit, as "name 'text': needs n, has m" lines.
QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    const auto check = [&cut](QWidget* widget, const QString& text) {
        if (text.isEmpty() || text.contains(QLatin1Char('\n')))
            return;
        const int needed = neededWidth(widget, text);
        if (needed > widget->width()) {
            cut << QStringLiteral("%1 '%2': needs %3 px, has %4")
                       .arg(widget->objectName(), text)
                       .arg(needed)
                       .arg(widget->width());
        }
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Pictures, wrapped text and rich text lay themselves out; a status panel's text is the
        // running tool's, not a caption.
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (label->wordWrap() || rich || !label->pixmap().isNull() || label->objectName().startsWith("ToolBoxBar"))
            continue;
        check(label, label->text());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(button) || qobject_cast<QCheckBox*>(button) ||
            qobject_cast<QRadioButton*>(button))
            check(button, button->text());
    }
    return cut;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT

private slots:
    void mainWindowPages() {
        LoadedForm f;
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QCOMPARE(f.form->FormArea->width(), VeltNTForm::DesignWidth);
        QStringList cut;
        // With VELT_SCREENSHOTS set to a folder, a picture of each page for a person to look at.
        const QString pictures = qEnvironmentVariable("VELT_SCREENSHOTS");
        for (int page = 1; page <= 9; ++page) {
            f.form->SelectPage(page);
            cut << cutCaptions(f.form.get());
            if (!pictures.isEmpty())
                f.form->grab().save(pictures + QStringLiteral("/page-%1.png").arg(page));
        }
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void otherWindows_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("NetBIOS") << QStringLiteral("NetBIOS");
        QTest::newRow("host lists") << QStringLiteral("host lists");
        QTest::newRow("record details") << QStringLiteral("record details");
        QTest::newRow("About") << QStringLiteral("About");
    }
    void otherWindows() {
        QFETCH(QString, window);
        LoadedForm f;
        std::unique_ptr<QWidget> shown;
        if (window == QLatin1String("NetBIOS")) {
            shown = std::make_unique<NetBiosForm>(f.form.get());
        } else if (window == QLatin1String("host lists")) {
            const VeltNTOptionsForm::Boxes boxes{f.form->HostNameBox, f.dns()->DNSServer, f.whois()->WhoisServer,
                                                 f.timeQuote()->QODServer, f.timeQuote()->TimeServer};
            shown = std::make_unique<VeltNTOptionsForm>(f.form->AppTitle, boxes, f.form.get());
        } else if (window == QLatin1String("record details")) {
            shown = std::make_unique<DNSDetails>(f.form.get());
        } else {
            shown = std::make_unique<AboutDialog>(f.form->AppTitle, f.form.get());
        }
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QStringList cut = cutCaptions(shown.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
