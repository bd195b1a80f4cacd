#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// Keeps controls at their design places as their container grows: a locked edge keeps its
// distance from the same edge of the container. Places are given in the coordinates of one root
// widget (the window's content area), whatever the control's own parent is.
class Anchors
{
public:
    enum Lock { Left = 1, Top = 2, Right = 4, Bottom = 8, All = Left | Top | Right | Bottom };

    explicit Anchors(QWidget* root = nullptr) : m_root(root) {}
    void setRoot(QWidget* root) { m_root = root; }
    QWidget* root() const { return m_root; }

    // The container whose size changes the locked controls follow, with its size at design. A
    // container that is itself placed here also carries its controls along when it moves.
    void addContainer(QWidget* container, const QSize& designSize);

    // Places a control at rect (root coordinates, design size) and keeps its locks.
    void place(QWidget* control, const QRect& rect, int locks, QWidget* container);

    // Moves or sizes a control while the program runs; its locks hold from the new place on.
    void setGeometry(QWidget* control, const QRect& rect);

    // Re-applies every lock for the containers' current sizes, in placing order.
    void apply();

    // A control's place in root coordinates.
    QRect geometryOf(const QWidget* control) const;

private:
    struct Entry
    {
        QPointer<QWidget> control;
        QRect designRect; // where the control would be with its container at design size
        int locks = 0;
        QPointer<QWidget> container;
    };
    QSize delta(const QWidget* container) const;
    QPoint shift(const QWidget* container) const;
    QRect currentRect(const Entry& entry) const;
    void applyEntry(const Entry& entry);

    QWidget* m_root;
    QHash<const QWidget*, QSize> m_designSizes;
    QHash<const QWidget*, QPoint> m_designOrigins;
    QVector<Entry> m_entries;
    QHash<const QWidget*, int> m_index;
};
