/*
 * A widget drawn as a filled oval with a border. It starts as a white fill with a black border one
 * pixel wide, and each setter repaints it.
 */
#pragma once

#include <QColor>
#include <QWidget>

// The round connection lamp: a filled oval with a border.
class OvalLamp : public QWidget
{
    Q_OBJECT
public:
    explicit OvalLamp(QWidget* parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor& color);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor& color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_border = Qt::black;
    // Pen width in pixels; paintEvent moves the oval in by half of it.
    int m_borderWidth = 1;
};
