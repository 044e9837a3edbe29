#include "shell/tool_bar.h"

#include "widgets/built_in_icon.h"

#include <QFrame>
#include <QIcon>
#include <QResizeEvent>
#include <QToolButton>

namespace velt {

namespace {
constexpr int Margin = 2;
constexpr int Spacing = 1;
} // namespace

ToolBar::ToolBar(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ToolBar::setButtons(const QList<Button>& buttons) {
    qDeleteAll(m_items);
    m_items.clear();
    for (const Button& b : buttons) {
        if (b.caption.isEmpty()) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setFixedWidth(6);
            line->setProperty("index", b.index);
            line->setObjectName(QStringLiteral("VeltToolBarSeparator%1").arg(b.index));
            m_items.append(line);
            continue;
        }
        auto* button = new QToolButton(this);
        button->setText(b.caption);
        button->setToolTip(b.toolTip);
        button->setIcon(ui::builtInIcon(b.iconName));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("index", b.index);
        button->setObjectName(QStringLiteral("VeltToolBarButton%1").arg(b.index));
        const int index = b.index;
        connect(button, &QToolButton::clicked, this, [this, index] { emit buttonClicked(index); });
        m_items.append(button);
    }
    updateGeometry();
    arrange(width(), true);
}

QToolButton* ToolBar::button(int index) const {
    for (QWidget* item : m_items) {
        if (item->property("index").toInt() == index)
            return qobject_cast<QToolButton*>(item);
    }
    return nullptr;
}

int ToolBar::arrange(int width, bool apply) const {
    int x = Margin;
    int y = Margin;
    int rowHeight = 0;
    int rowHeightMax = 0;
    for (QWidget* item : m_items)
        rowHeightMax = qMax(rowHeightMax, item->sizeHint().height());
    for (QWidget* item : m_items) {
        const QSize hint = item->sizeHint();
        const int w = qobject_cast<QFrame*>(item) ? item->width() : hint.width();
        if (x > Margin && x + w > width - Margin) {
            x = Margin;
            y += rowHeight + Spacing;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(x, y, w, rowHeightMax);
        x += w + Spacing;
        rowHeight = rowHeightMax;
    }
    return y + rowHeight + Margin;
}

int ToolBar::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize ToolBar::sizeHint() const {
    int w = Margin * 2;
    for (QWidget* item : m_items)
        w += item->sizeHint().width() + Spacing;
    return {w, heightForWidth(w)};
}

QSize ToolBar::minimumSizeHint() const {
    return {0, heightForWidth(sizeHint().width())};
}

void ToolBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width(), true);
}

} // namespace velt
