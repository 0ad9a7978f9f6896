#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// Look of the payment forms: a big amount label, the entry box and the confirm/cancel pictures.
namespace PagoWidgets {
QLabel* Titulo(QWidget* parent, const QString& name, const QString& text);
QLabel* Etiqueta(QWidget* parent, const QString& name, const QString& text);
QLabel* Importe(QWidget* parent, const QString& name);
QLineEdit* Campo(QWidget* parent, const QString& name, bool readOnly);
QToolButton* Confirmar(QWidget* parent);
QToolButton* Cancelar(QWidget* parent);
} // namespace PagoWidgets
