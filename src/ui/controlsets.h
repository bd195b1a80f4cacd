#pragma once

#include <QRadioButton>
#include <QTimer>

#include "ui/windowlink.h"

// A member of a radio-button set: radio buttons that share one name, each with its own index.
class IndexedRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    IndexedRadioButton(int index, QWidget* parent) : QRadioButton(parent), m_index(index) {}
    int index() const { return m_index; }

private:
    int m_index;
};

namespace Controls {

// Each set has a class of its own named like the set.
class radoride2G : public IndexedRadioButton
{
    Q_OBJECT
public:
    using IndexedRadioButton::IndexedRadioButton;
};
class radoride5G : public IndexedRadioButton
{
    Q_OBJECT
public:
    using IndexedRadioButton::IndexedRadioButton;
};
class radorideIPAddr : public IndexedRadioButton
{
    Q_OBJECT
public:
    using IndexedRadioButton::IndexedRadioButton;
};
class radScalDash : public IndexedRadioButton
{
    Q_OBJECT
public:
    using IndexedRadioButton::IndexedRadioButton;
};

// The keep-alive timer: a plain repeating timer that knows its window.
class _wrapper_timeKeepalive : public QTimer, public WindowLink
{
    Q_OBJECT
public:
    explicit _wrapper_timeKeepalive(QWidget* window) : QTimer(window), WindowLink(window) {}
};

} // namespace Controls
