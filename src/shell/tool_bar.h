#pragma once

#include <QList>
#include <QWidget>

class QToolButton;

namespace velt {

// The page toolbar: 13 places, the buttons wrapping onto further rows when the window is narrow.
// Places 10 and 12 are separators. Each button carries its place as the property "index".
class ToolBar : public QWidget {
    Q_OBJECT
public:
    struct Button {
        int index;
        QString caption;
        QString iconName; // one of the window's own icons
        QString toolTip;
    };

    explicit ToolBar(QWidget* parent = nullptr);

    // Adds a button for each entry; an entry with an empty caption becomes a separator.
    void setButtons(const QList<Button>& buttons);
    QToolButton* button(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void buttonClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the items for the given width; returns the height used.
    int arrange(int width, bool apply) const;

    QList<QWidget*> m_items;
};

} // namespace velt
