#pragma once

#include <QColor>
#include <QWidget>

namespace velt {

// A round activity light: a filled circle with a thin dark rim.
class ShapeLight : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
public:
    // The dark grey of a light while no tool runs.
    static inline const QColor IdleColor{64, 64, 64};

    explicit ShapeLight(QWidget* parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};

} // namespace velt
