// Page selection, the default buttons and the result-list columns of the main window.
#include "about/about_dialog.h"
#include "core/columns.h"
#include "core/page_table.h"
#include "core/text_services.h"
#include "dns/dns_page.h"
#include "hostlists/host_list_window.h"
#include "platform/data_files.h"
#include "platform/dialogs.h"
#include "query/timequote_page.h"
#include "query/whois_page.h"
#include "shell/main_window.h"
#include "widgets/tool_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace velt {

void VeltNTForm::onToolBarClick(int index) {
    SelectPage(index);
    SelectCurrentButton();
}

int VeltNTForm::storedPage(const QString& lastButton) {
    const qint64 page = roundHalfEven(leadingNumber(lastButton));
    return (page >= 1 && page <= PageCount) ? static_cast<int>(page) : 1;
}

void VeltNTForm::setDefaultButton(QAbstractButton* button) {
    if (!button)
        return;
    // Only push buttons draw themselves as the default; the picture button of page 8 is just clicked.
    if (auto* old = qobject_cast<QPushButton*>(m_defaultButton.data()))
        old->setDefault(false);
    m_defaultButton = button;
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setDefault(true);
}

void VeltNTForm::SelectPage(int index) {
    const PageInfo* page = pageInfo(index);
    QString title;
    bool hostShown = false;
    if (page) {
        title = page->title;
        LastButton = page->lastButton;
        if (page->changesPage) {
            CurrentTool = page->currentTool;
            hostShown = page->hostBoxShown;
            setDefaultButton(this->page(index)->defaultButton());
        }
    }
    if (index == AboutIndex)
        showAbout();
    else if (index == HelpIndex)
        OpenHelpFile();
    SetStatus(title);
    // About and Help leave the page in view; an index without a page (a separator) has nothing to
    // show, so it leaves the page alone as well rather than hiding every frame.
    if (!page || !page->changesPage)
        return;

    for (int k = 1; k <= PageCount; ++k)
        UtilFrame[static_cast<std::size_t>(k)]->setVisible(k == index);
    UtilFrame[static_cast<std::size_t>(index)]->setTitle(title);

    // The shared host box lies over the page frames: in front on the pages that use it, behind
    // them (and out of reach of the keyboard) everywhere else.
    if (hostShown) {
        HostNameBoxLabel->raise();
        HostNameBox->raise();
        HostNameBoxLabel->setVisible(true);
        HostNameBox->setVisible(true);
    } else {
        HostNameBoxLabel->lower();
        HostNameBox->lower();
        HostNameBoxLabel->setVisible(false);
        HostNameBox->setVisible(false);
    }
    if (index == 1) {
        HostNameBoxLabel->lower();
        HostNameBoxLabel->setVisible(false);
        HostNameBox->setToolTip(DnsHostToolTip);
    } else {
        HostNameBox->setToolTip(HostToolTip);
    }
    ActFrame->raise();

    SetupColumns();

    this->page(index)->pageSelected();
}

void VeltNTForm::SelectCurrentButton() {
    for (int k = 1; k <= PageCount; ++k) {
        QGroupBox* frame = UtilFrame[static_cast<std::size_t>(k)];
        if (!frame->isVisibleTo(this))
            continue;
        if (QAbstractButton* button = page(k)->defaultButton())
            button->setFocus(Qt::OtherFocusReason);
    }
}

QGroupBox* VeltNTForm::utilFrame(int page) const {
    return isToolPage(page) ? UtilFrame[static_cast<std::size_t>(page)] : nullptr;
}

int VeltNTForm::visiblePage() const {
    for (int k = 1; k <= PageCount; ++k) {
        if (UtilFrame[static_cast<std::size_t>(k)]->isVisibleTo(this))
            return k;
    }
    return 0;
}

QTreeWidget* VeltNTForm::resultList(const QString& currentTool) const {
    const QString name = resultListName(currentTool);
    return name.isEmpty() ? nullptr : FormArea->findChild<QTreeWidget*>(name);
}

void VeltNTForm::SetupColumns() {
    QTreeWidget* list = resultList(CurrentTool);
    if (!list)
        return;
    const QList<ColumnSpec> columns = columnSet(CurrentTool, list->width() * TwipsPerPixel);
    QStringList captions;
    for (const ColumnSpec& column : columns)
        captions << column.caption;
    // The column set is replaced in place, so the rows keep their data.
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i) {
        // A list narrower than its margin would give zero widths; keep every column reachable.
        const int pixels = qMax(24, static_cast<int>(roundHalfEven(columns[i].widthTwips / double(TwipsPerPixel))));
        list->setColumnWidth(i, pixels);
    }
}

void VeltNTForm::showAbout() {
    AboutDialog about(AppTitle, this);
    about.exec();
}

void VeltNTForm::OpenHelpFile() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString path = m_helpFile;
    if (QFileInfo(path).isRelative())
        path = findDataFile(path);
    // A missing help file or viewer is not worth a message: the pointer comes back and that is all.
    if (QFileInfo::exists(path))
        dialogs().openDocument(path);
    QApplication::restoreOverrideCursor();
}

void VeltNTForm::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_defaultButton &&
        m_defaultButton->isEnabled() && m_defaultButton->isVisibleTo(this)) {
        m_defaultButton->animateClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VeltNTForm::showHostLists() {
    VeltNTOptionsForm window(
        AppTitle,
        {HostNameBox, dnsPage->DNSServer, whoisPage->WhoisServer, timeQuotePage->QODServer, timeQuotePage->TimeServer},
        this);
    window.exec();
}

} // namespace velt
