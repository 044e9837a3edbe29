#include "widgets/shape_light.h"

#include <QPainter>

namespace velt {

ShapeLight::ShapeLight(QWidget* parent) : QWidget(parent), m_fill(IdleColor) {}

void ShapeLight::setFillColor(const QColor& color) {
    if (color == m_fill)
        return;
    m_fill = color;
    update();
}

void ShapeLight::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(m_fill);
    const int side = qMin(width(), height()) - 2;
    p.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}

} // namespace velt
