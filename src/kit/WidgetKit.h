#pragma once

#include <QSize>
#include <QString>
#include <QStyle>
#include <initializer_list>

class QBoxLayout;
class QFont;
class QGroupBox;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The pieces every screen is built from. Each takes the control's name (its objectName, the name
// tests and the application style sheet know it by) and leaves the look to that style sheet: a
// piece carries its role in the "kit" property, never a style sheet of its own.
namespace Kit {

// The roles the application style sheet styles (property "kit").
inline constexpr const char* kRole = "kit";
void SetRole(QWidget* w, const char* role);

// The style's standard icon, built once per style and shared by every control that shows it.
const QIcon& IconoEstandar(const QWidget* w, QStyle::StandardPixmap icon);
// A printer, for the buttons that print (the styles have none): the desktop theme's where there
// is one, else a drawn one.
QIcon IconoImpresora();

// The font of `w`, `factor` times as large, in bold when asked.
QFont Agrandada(const QWidget* w, double factor, bool negrita = false);

// A clickable picture: icon and caption, never takes the focus from the box being typed in.
QToolButton* BotonImagen(QWidget* parent, const QString& name, const QString& text, QStyle::StandardPixmap icon,
                         const QString& tip = QString());
// A titled frame.
QGroupBox* Marco(QWidget* parent, const QString& name, const QString& title);
// A titled frame around one big centred value (date, time, shift number).
QGroupBox* Recuadro(QWidget* parent, const QString& name, const QString& title, QLabel* contenido);

enum class Tono { Verde, Rojo, Azul };
// A big coloured menu button; Enter clicks it when it has the focus.
QPushButton* BotonGrande(QWidget* parent, const QString& name, const QString& caption, Tono tono);
// A big choice with an icon (cash or card).
QPushButton* BotonOpcion(QWidget* parent, const QString& name, const QString& caption, QStyle::StandardPixmap icon);

// Labels and boxes of the payment forms and keypads.
QLabel* Titulo(QWidget* parent, const QString& name, const QString& text);
QLabel* Etiqueta(QWidget* parent, const QString& name, const QString& text);
QLabel* Importe(QWidget* parent, const QString& name);
QLineEdit* Campo(QWidget* parent, const QString& name, bool readOnly);
// A box that shows what was picked elsewhere (an article, a section): read only, never focused.
QLineEdit* CajaElegida(QWidget* parent, const QString& name);
// The confirm picture ("Image2") and the cancel picture ("Image3") of a form.
// A form that names them otherwise gives the name and a tip.
QToolButton* Confirmar(QWidget* parent, const QString& text = QStringLiteral("Confirmar (Enter)"),
                       const QString& name = QStringLiteral("Image2"), const QString& tip = QString());
QToolButton* Cancelar(QWidget* parent, const QString& text = QStringLiteral("Cancelar (Esc)"),
                      const QString& name = QStringLiteral("Image3"), const QString& tip = QString());
// A form's last row: the buttons at its right, in this order, added to `lay`.
void Pie(QBoxLayout* lay, std::initializer_list<QWidget*> botones);
// The save picture ("Image2", "Guardar") of a form that stores what was typed.
QToolButton* Guardar(QWidget* parent);
// The last row of a form that stores what was typed: "Guardar" and "Salir" ("Image1").
struct BotonesGuardar {
    QToolButton* guardar;
    QToolButton* salir;
};
BotonesGuardar PieGuardarSalir(QWidget* parent, QBoxLayout* lay);

// The shop's name in large letters over a line of its own (the front screen, the management menu).
QLabel* Logo(QWidget* parent, const QString& name, int puntos, const QString& lema, int puntosLema, QSize minimo);

} // namespace Kit
