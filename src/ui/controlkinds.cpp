/*
 * Factory functions that create each kind of control as a child of the given parent with its
 * kind's shared look and behaviour, then return it for the caller to place. Qt's parent ownership
 * deletes each control with its parent.
 */
#include "ui/controlkinds.h"

#include "ui/listbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace ControlKinds {

QPushButton* pushButton(QWidget* parent, const QString& caption, bool enabled, bool bold)
{
    auto* button = new QPushButton(caption, parent);
    // Cleared on every button so none becomes the default button that the Enter key would press.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setEnabled(enabled);
    QFont font = button->font();
    // Passing false for bold also clears any bold inherited from the parent's font.
    font.setBold(bold);
    button->setFont(font);
    return button;
}

QLabel* label(QWidget* parent, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setWordWrap(false);
    label->setAutoFillBackground(false);
    // Black text while enabled; a disabled label keeps the style's greyed look.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QLineEdit* textField(QWidget* parent, const QString& text, const QString& hint)
{
    auto* field = new QLineEdit(text, parent);
    field->setPlaceholderText(hint);
    return field;
}

QPlainTextEdit* textArea(QWidget* parent)
{
    auto* area = new QPlainTextEdit(parent);
    // Tab moves the focus on instead of typing a tab character into the text.
    area->setTabChangesFocus(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection shows only while the area has the focus: without it, the area draws its
    // selection in the inactive colours, here clear.
    QPalette palette = area->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    // Selected text keeps the normal inactive text colour, so with the clear highlight it looks
    // like any other text.
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    area->setPalette(palette);
    return area;
}

QComboBox* popupMenu(QWidget* parent)
{
    auto* popup = new QComboBox(parent);
    // Every popup starts disabled. For the zone popup, runZoneListStage enables it once the zones
    // are listed.
    popup->setEnabled(false);
    return popup;
}

QCheckBox* checkBox(QWidget* parent, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    return box;
}

QGroupBox* groupBox(QWidget* parent, const QString& caption)
{
    return new QGroupBox(caption, parent);
}

QSlider* slider(QWidget* parent)
{
    return new QSlider(Qt::Horizontal, parent);
}

ListBox* listBox(QWidget* parent, const QStringList& headings)
{
    auto* list = new ListBox(parent);
    list->setHeadings(headings);
    // Dotted grid lines, with the column widths left for the user to drag at the header edges.
    list->setGridStyle(Qt::DotLine);
    list->setShowGrid(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Tab leaves the list for the next control of the page instead of walking its cells.
    list->setTabKeyNavigation(false);
    // The list neither starts drags nor shows a drop marker.
    list->setDragEnabled(false);
    list->setDropIndicatorShown(false);
    return list;
}

} // namespace ControlKinds
