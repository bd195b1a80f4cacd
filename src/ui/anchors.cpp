/*
 * Each placed control keeps a design rectangle and a set of locks. On apply, the rectangle is
 * stretched or moved by how much its container has grown since design, and moved again by how far
 * the container itself has travelled when the container is placed too. The result is then mapped
 * from root coordinates into the control's own parent. setGeometry runs the same steps backwards,
 * so later applies keep a run-time move.
 */
#include "ui/anchors.h"

#include <QWidget>

void Anchors::addContainer(QWidget* container, const QSize& designSize)
{
    m_designSizes.insert(container, designSize);
    // The origin is recorded only when the container was placed before this call. Otherwise shift
    // stays (0, 0) and its controls ignore moves of the container.
    const auto it = m_index.constFind(container);
    if (it != m_index.constEnd())
        m_designOrigins.insert(container, m_entries.at(*it).designRect.topLeft());
}

QSize Anchors::delta(const QWidget* container) const
{
    // A null or unregistered container counts as unchanged, so a control placed against it stays
    // at its design rect.
    if (!container || !m_designSizes.contains(container))
        return QSize(0, 0);
    const QSize current = container->size();
    const QSize design = m_designSizes.value(container);
    return QSize(current.width() - design.width(), current.height() - design.height());
}

// With both edges locked, the span stretches by delta. With only the far edge locked, it moves by
// delta. With only the near edge or neither locked, it stays. Example: x 488, width 130 and only
// Right locked, with the container 40 wider, gives x 528.
static void lockedSpan(int& start, int& length, bool lockStart, bool lockEnd, int delta)
{
    if (lockStart && lockEnd)
        length += delta;
    else if (lockEnd)
        start += delta;
}

// How far a placed container has moved from its design place.
QPoint Anchors::shift(const QWidget* container) const
{
    const auto origin = m_designOrigins.constFind(container);
    const auto it = m_index.constFind(container);
    if (origin == m_designOrigins.constEnd() || it == m_index.constEnd())
        return QPoint(0, 0);
    return currentRect(m_entries.at(*it)).topLeft() - *origin;
}

QRect Anchors::currentRect(const Entry& entry) const
{
    const QSize d = delta(entry.container);
    int x = entry.designRect.x(), y = entry.designRect.y();
    int w = entry.designRect.width(), h = entry.designRect.height();
    lockedSpan(x, w, entry.locks & Left, entry.locks & Right, d.width());
    lockedSpan(y, h, entry.locks & Top, entry.locks & Bottom, d.height());
    // shift reads the container's own entry through currentRect, so containers placed inside other
    // containers carry their moves down.
    return QRect(x, y, w, h).translated(shift(entry.container));
}

void Anchors::applyEntry(const Entry& entry)
{
    if (!entry.control)
        return;
    const QRect rect = currentRect(entry);
    QWidget* parent = entry.control->parentWidget();
    const QPoint origin = (parent && parent != m_root) ? parent->mapTo(m_root, QPoint(0, 0)) : QPoint(0, 0);
    entry.control->setGeometry(rect.translated(-origin));
}

void Anchors::place(QWidget* control, const QRect& rect, int locks, QWidget* container)
{
    Entry entry{control, rect, locks, container};
    // Placing the same control twice adds a second entry and repoints the index to it. apply still
    // runs the older entry first, and the newer one sets the final geometry.
    m_index.insert(control, m_entries.size());
    m_entries.append(entry);
    // Placed at design size: the container has not been resized yet.
    applyEntry(entry);
}

void Anchors::setGeometry(QWidget* control, const QRect& rect)
{
    const auto it = m_index.constFind(control);
    if (it == m_index.constEnd())
        return;
    Entry& entry = m_entries[*it];
    // Undo the current container growth, so the next apply puts the control back at rect.
    const QSize d = delta(entry.container);
    const QPoint moved = shift(entry.container);
    // Example: only Right locked, container 40 wider and no shift, a requested x of 528 stores a
    // design x of 488.
    int x = rect.x() - moved.x(), y = rect.y() - moved.y(), w = rect.width(), h = rect.height();
    lockedSpan(x, w, entry.locks & Left, entry.locks & Right, -d.width());
    lockedSpan(y, h, entry.locks & Top, entry.locks & Bottom, -d.height());
    entry.designRect = QRect(x, y, w, h);
    applyEntry(entry);
}

void Anchors::apply()
{
    for (const Entry& entry : m_entries)
        applyEntry(entry);
}

QRect Anchors::geometryOf(const QWidget* control) const
{
    const QWidget* parent = control->parentWidget();
    // This is the reverse of applyEntry's mapping: the parent's offset inside the root is added to
    // the local position.
    const QPoint origin = (parent && parent != m_root) ? parent->mapTo(m_root, QPoint(0, 0)) : QPoint(0, 0);
    return QRect(control->pos() + origin, control->size());
}
