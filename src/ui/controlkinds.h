/*
 * Declares the ControlKinds factories. Each takes the new control's parent and returns the control
 * with its kind's settings applied. ListBox and the Qt classes are only forward-declared, so an
 * includer pulls in just the headers it uses itself.
 */
#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QWidget;
class ListBox;

// The settings that every control of one kind shares in the window's design.
namespace ControlKinds {

QPushButton* pushButton(QWidget* parent, const QString& caption, bool enabled, bool bold);
QLabel* label(QWidget* parent, const QString& caption);
QLineEdit* textField(QWidget* parent, const QString& text, const QString& hint);
QPlainTextEdit* textArea(QWidget* parent);
QComboBox* popupMenu(QWidget* parent);
QCheckBox* checkBox(QWidget* parent, const QString& caption, bool checked);
QGroupBox* groupBox(QWidget* parent, const QString& caption);
QSlider* slider(QWidget* parent);
ListBox* listBox(QWidget* parent, const QStringList& headings);

} // namespace ControlKinds
