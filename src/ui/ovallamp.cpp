/*
 * Draws the widget as an antialiased ellipse with a fill and a border, and each setter repaints so
 * the new value shows.
 */
#include "ui/ovallamp.h"

#include <QPainter>

OvalLamp::OvalLamp(QWidget* parent) : QWidget(parent) {}

void OvalLamp::setFillColor(const QColor& color)
{
    m_fill = color;
    update();
}

void OvalLamp::setBorderColor(const QColor& color)
{
    m_border = color;
    update();
}

void OvalLamp::setBorderWidth(int width)
{
    m_borderWidth = width;
    update();
}

void OvalLamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_border, m_borderWidth));
    painter.setBrush(m_fill);
    // A pen strokes along the centre of the outline, so the oval is moved in by half the pen
    // width; a width of 4 moves it in 2 pixels and the border stays inside rect().
    const qreal inset = m_borderWidth / 2.0;
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
