#pragma once

#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QWidget;

// Small builders for the controls of the main window and its pages. Every control gets its
// objectName, caption, tool tip and design place (in pixels, relative to its parent); `tag` is
// its layout code for the window's resize pass (empty: it keeps its place).
namespace velt::ui {

void setLayoutTag(QWidget* widget, const QString& tag);
QString layoutTag(const QWidget* widget);

QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect place, const QString& tip = {});
QLineEdit* lineEdit(QWidget* parent, const QString& name, QRect place, const QString& tip, const QString& text = {});
QComboBox* comboBox(QWidget* parent, const QString& name, QRect place, const QString& tip, bool editable);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect place, const QString& tip,
                    const QString& tag = {});
// `iconName`: one of the window's own icons (see builtInIcon).
QToolButton* pictureButton(QWidget* parent, const QString& name, const QString& iconName, QRect place,
                           const QString& tip, const QString& tag = {});
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, QRect place, const QString& tip);
QRadioButton* optionButton(QWidget* parent, const QString& name, const QString& caption, QRect place,
                           const QString& tip);
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect place, const QString& tag = {});
QTreeWidget* resultList(QWidget* parent, const QString& name, QRect place, const QString& tip);
// A multi-line result box that the user reads but does not edit.
QPlainTextEdit* resultText(QWidget* parent, const QString& name, QRect place, const QString& tip, bool wrap);
QProgressBar* progressBar(QWidget* parent, const QString& name, QRect place, const QString& tag);

} // namespace velt::ui
