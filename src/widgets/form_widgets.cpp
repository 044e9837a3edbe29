#include "widgets/form_widgets.h"

#include "widgets/built_in_icon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

namespace velt::ui {

namespace {

template <typename W> W* place(W* widget, const QString& name, QRect rect, const QString& tip) {
    widget->setObjectName(name);
    widget->setGeometry(rect);
    if (!tip.isEmpty())
        widget->setToolTip(tip);
    return widget;
}

} // namespace

void setLayoutTag(QWidget* widget, const QString& tag) {
    if (!tag.isEmpty())
        widget->setProperty("tag", tag);
}

QString layoutTag(const QWidget* widget) {
    return widget->property("tag").toString();
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect rect, const QString& tip) {
    return place(new QLabel(text, parent), name, rect, tip);
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, QRect rect, const QString& tip, const QString& text) {
    auto* edit = place(new QLineEdit(parent), name, rect, tip);
    edit->setText(text);
    return edit;
}

QComboBox* comboBox(QWidget* parent, const QString& name, QRect rect, const QString& tip, bool editable) {
    auto* box = place(new QComboBox(parent), name, rect, tip);
    box->setEditable(editable);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert); // entries join the list only when a tool starts
    box->setMaxVisibleItems(16);
    return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect rect, const QString& tip,
                    const QString& tag) {
    auto* b = place(new QPushButton(caption, parent), name, rect, tip);
    setLayoutTag(b, tag);
    return b;
}

QToolButton* pictureButton(QWidget* parent, const QString& name, const QString& iconName, QRect rect,
                           const QString& tip, const QString& tag) {
    auto* b = place(new QToolButton(parent), name, rect, tip);
    b->setIcon(builtInIcon(iconName));
    b->setIconSize(rect.size() - QSize(6, 6));
    b->setAutoRaise(false);
    setLayoutTag(b, tag);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, QRect rect, const QString& tip) {
    return place(new QCheckBox(caption, parent), name, rect, tip);
}

QRadioButton* optionButton(QWidget* parent, const QString& name, const QString& caption, QRect rect,
                           const QString& tip) {
    return place(new QRadioButton(caption, parent), name, rect, tip);
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect rect, const QString& tag) {
    auto* f = place(new QGroupBox(caption, parent), name, rect, {});
    setLayoutTag(f, tag);
    return f;
}

QTreeWidget* resultList(QWidget* parent, const QString& name, QRect rect, const QString& tip) {
    auto* list = place(new QTreeWidget(parent), name, rect, tip);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(false); // DNS data may span several lines
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setIconSize(QSize(16, 16));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->setColumnCount(0);
    setLayoutTag(list, QStringLiteral("R"));
    return list;
}

QPlainTextEdit* resultText(QWidget* parent, const QString& name, QRect rect, const QString& tip, bool wrap) {
    auto* box = place(new QPlainTextEdit(parent), name, rect, tip);
    box->setReadOnly(true);
    box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (!wrap)
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLayoutTag(box, QStringLiteral("R"));
    return box;
}

QProgressBar* progressBar(QWidget* parent, const QString& name, QRect rect, const QString& tag) {
    auto* bar = place(new QProgressBar(parent), name, rect, {});
    bar->setTextVisible(false);
    setLayoutTag(bar, tag);
    return bar;
}

} // namespace velt::ui
