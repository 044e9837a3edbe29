#include "hostlists/host_list_window.h"

#include "platform/dialogs.h"
#include "widgets/form_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace velt {

namespace {

struct RowText {
    QString caption;
    QString listTip;
};

const std::array<RowText, VeltNTOptionsForm::RowCount> Rows{{
    {QStringLiteral("Hostname/IP Address List"), QStringLiteral("Hostname List")},
    {QStringLiteral("DNS Server List"), QStringLiteral("DNS Server List")},
    {QStringLiteral("Whois Server List"), QStringLiteral("Whois Server List")},
    {QStringLiteral("QOD Server List"), QStringLiteral("QOD Server List")},
    {QStringLiteral("Time Server List"), QStringLiteral("Time Server List")},
}};

const QColor AddFace(128, 255, 128);
const QColor DeleteFace(255, 192, 192);

// The input box opens 100 twips right of and 200 twips below the window's corner.
const QPoint InputBoxOffset(7, 13);

// Design places, in pixels.
constexpr int FrameLeft = 8;
constexpr int FrameTop = 6;
constexpr int FrameWidth = 472;
constexpr int RowTop = 20;
constexpr int RowHeight = 48;

QPushButton* faceButton(QWidget* parent, const QString& name, const QString& caption, QRect place, const QString& tip,
                        const QColor& face) {
    QPushButton* button = ui::button(parent, name, caption, place, tip);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, face);
    button->setPalette(palette);
    return button;
}

} // namespace

VeltNTOptionsForm::VeltNTOptionsForm(const QString& appTitle, const Boxes& boxes, QWidget* parent)
    : QDialog(parent), m_boxes(boxes) {
    setObjectName(QStringLiteral("VeltNTOptionsForm"));
    setModal(true);
    setWindowTitle(appTitle + QStringLiteral(" - Host List Maintenance"));

    const int frameHeight = RowTop + RowCount * RowHeight;
    ListFrame = ui::frame(this, QStringLiteral("ListFrame"), QStringLiteral("Maintain Host Lists"),
                          {FrameLeft, FrameTop, FrameWidth, frameHeight});
    for (int row = 0; row < RowCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const int top = RowTop + row * RowHeight;
        const QString index = QStringLiteral("(%1)").arg(row);
        Label1[r] = ui::label(ListFrame, QStringLiteral("Label1") + index, Rows[r].caption, {10, top, 250, 14});
        HostList[r] = ui::comboBox(ListFrame, QStringLiteral("HostList") + index, {10, top + 15, 262, 22},
                                   Rows[r].listTip, false);
        AddHost[r] = faceButton(ListFrame, QStringLiteral("AddHost") + index, QStringLiteral("Add"),
                                {278, top + 14, 54, 24}, QStringLiteral("Add a host to the list"), AddFace);
        DeleteHost[r] =
            faceButton(ListFrame, QStringLiteral("DeleteHost") + index, QStringLiteral("Delete"),
                       {336, top + 14, 56, 24}, QStringLiteral("Remove selected host from the list"), DeleteFace);
        ClearAllHosts[r] =
            faceButton(ListFrame, QStringLiteral("ClearAllHosts") + index, QStringLiteral("Delete All"),
                       {396, top + 14, 66, 24}, QStringLiteral("Delete All Entries From This List"), DeleteFace);
        connect(AddHost[r], &QPushButton::clicked, this, [this, row] { addHost(row); });
        connect(DeleteHost[r], &QPushButton::clicked, this, [this, row] { deleteHost(row); });
        connect(ClearAllHosts[r], &QPushButton::clicked, this, [this, row] { clearAllHosts(row); });
    }
    const int exitTop = FrameTop + frameHeight + 6;
    ExitButton = ui::pictureButton(this, QStringLiteral("ExitButton"), QStringLiteral("btn_exit"),
                                   {FrameLeft + FrameWidth - 32, exitTop, 32, 32}, QString());
    connect(ExitButton, &QToolButton::clicked, this, &QDialog::accept);
    setFixedSize(FrameLeft * 2 + FrameWidth, exitTop + 32 + 8);

    for (int row = 0; row < RowCount; ++row)
        CopyListsIn(m_boxes[static_cast<std::size_t>(row)], row);
    UpdateListButtons();
}

QString VeltNTOptionsForm::ListCaption(int row) const {
    return Label1[static_cast<std::size_t>(row)]->text();
}

void VeltNTOptionsForm::CopyListsIn(QComboBox* mainBox, int row) {
    QComboBox* list = HostList[static_cast<std::size_t>(row)];
    if (!mainBox)
        return;
    for (int i = 0; i < mainBox->count(); ++i)
        list->addItem(mainBox->itemText(i));
    if (list->count() > 0)
        list->setCurrentIndex(0);
}

void VeltNTOptionsForm::CopyListsBack(QComboBox* mainBox, int row) {
    const QComboBox* list = HostList[static_cast<std::size_t>(row)];
    if (!mainBox)
        return;
    mainBox->clear();
    for (int i = 0; i < list->count(); ++i)
        mainBox->addItem(list->itemText(i));
    // The box shows its first entry; an emptied box shows nothing, not the text typed before.
    if (mainBox->count() > 0) {
        mainBox->setCurrentIndex(0);
        if (mainBox->isEditable())
            mainBox->setEditText(mainBox->itemText(0));
    } else if (mainBox->isEditable()) {
        mainBox->clearEditText();
    }
}

void VeltNTOptionsForm::UpdateListButtons() {
    for (std::size_t r = 0; r < RowCount; ++r) {
        const bool hasEntries = HostList[r]->count() > 0;
        DeleteHost[r]->setEnabled(hasEntries);
        ClearAllHosts[r]->setEnabled(hasEntries);
        AddHost[r]->setEnabled(true);
    }
}

void VeltNTOptionsForm::addHost(int row) {
    QComboBox* list = HostList[static_cast<std::size_t>(row)];
    const QString answer =
        dialogs()
            .inputBox(QStringLiteral("Add Host Name"),
                      QStringLiteral("Enter The Hostname or IP Address To Add To: \n\n") + ListCaption(row), QString(),
                      InputBoxOffset)
            .trimmed();
    if (!answer.isEmpty()) {
        list->insertItem(0, answer);
        list->setCurrentIndex(0);
    }
    UpdateListButtons();
}

void VeltNTOptionsForm::deleteHost(int row) {
    QComboBox* list = HostList[static_cast<std::size_t>(row)];
    const QString entry = list->currentText();
    if (entry.trimmed().isEmpty())
        return;
    const QString question =
        QStringLiteral("Remove \n\n") + entry + QStringLiteral("\n\nfrom\n\n") + ListCaption(row) + QLatin1Char('?');
    if (dialogs().askYesNo(MessageTitle, question, Dialogs::Icon::Question)) {
        list->removeItem(list->currentIndex());
        if (list->count() > 0)
            list->setCurrentIndex(0);
    }
    UpdateListButtons();
}

void VeltNTOptionsForm::clearAllHosts(int row) {
    QComboBox* list = HostList[static_cast<std::size_t>(row)];
    if (list->count() == 0)
        return;
    if (dialogs().askYesNo(MessageTitle,
                           QStringLiteral("Remove *ALL* host entries from ") + ListCaption(row) + QLatin1Char('?'),
                           Dialogs::Icon::Question))
        list->clear();
    UpdateListButtons();
}

void VeltNTOptionsForm::writeBack() {
    if (m_writtenBack)
        return;
    m_writtenBack = true;
    for (int row = 0; row < RowCount; ++row)
        CopyListsBack(m_boxes[static_cast<std::size_t>(row)], row);
}

void VeltNTOptionsForm::done(int result) {
    writeBack();
    QDialog::done(result);
}

} // namespace velt
