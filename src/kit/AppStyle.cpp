/*
 * Keeps the whole look of the application in one style sheet. Most rules select on a widget's
 * "kit" property, which sets its font size, weight and colour. The rest target the named panel
 * FrameTotales, the group boxes of frmVentas and the large buttons, which are coloured by a second
 * property, "tono", and change with focus, press and disabled states. AplicaEstiloAplicacion
 * installs the sheet on the running QApplication.
 */
#include "kit/AppStyle.h"

#include <QApplication>

// Qt matches the [kit=...] selectors when a widget is polished, so a role set after that only
// shows once the widget is polished again.
QString EstiloAplicacion()
{
    // A role that sizes a list sizes its header and rows too, hence the "*" descendant rules.
    return QStringLiteral(R"(
*[kit="titulo"] { font-size: 16pt; font-weight: bold; }
*[kit="subtitulo"] { font-size: 13pt; font-weight: bold; }
*[kit="rotulo"] { font-size: 11pt; font-weight: bold; }
*[kit="etiqueta"] { font-size: 13pt; }
*[kit="importe"] { font-size: 20pt; font-weight: bold; }
*[kit="campo"] { font-size: 20pt; }
*[kit="confirmar"] { font-size: 14pt; font-weight: bold; }
*[kit="cancelar"] { font-size: 14pt; }
*[kit="opcion"] { font-size: 18pt; font-weight: bold; }
*[kit="tecla"] { font-size: 20pt; font-weight: bold; }
*[kit="teclado"] { font-size: 22pt; }

*[kit="codigo"] { font-size: 20pt; padding: 4px; }
*[kit="busqueda"] { font-size: 13pt; padding: 2px; }
*[kit="aviso"] { font-size: 12pt; font-weight: bold; color: #c62828; }
*[kit="lineas"], *[kit="lineas"] * { font-size: 13pt; }
*[kit="encontrados"], *[kit="encontrados"] * { font-size: 11pt; }
*[kit="turnos"], *[kit="turnos"] * { font-size: 10.5pt; }
*[kit="numeroTicket"] { font-size: 20pt; font-weight: bold; color: #1a3d7c; }
*[kit="fecha"] { font-size: 14pt; }
*[kit="cobrar"] { font-size: 22pt; font-weight: bold; }
*[kit="cerrarTurno"] { font-weight: bold; padding: 0 14px; }
frmVentas QGroupBox { font-weight: bold; }

#FrameTotales { background: #10263d; border-radius: 6px; }
#FrameTotales QLabel { color: #e8eef5; }
#FrameTotales QLabel[kit="rotuloTotal"] { font-size: 14pt; }
#FrameTotales QLabel[kit="total"] { font-size: 34pt; font-weight: bold; color: #7dff9a; }
#FrameTotales QLabel[kit="totalLargo"] { font-size: 20pt; font-weight: bold; color: #7dff9a; }
#FrameTotales QLabel[kit="subtotal"] { font-size: 16pt; font-weight: bold; }
#FrameTotales QLabel[kit="enLetra"] { font-size: 10pt; font-style: italic; }

QPushButton[kit="grande"] { font-size: 16pt; font-weight: bold; color: white; border: 1px solid #333;
                            border-radius: 6px; padding: 6px; }
QPushButton[kit="grande"][tono="verde"] { background: #2e7d32; }
QPushButton[kit="grande"][tono="rojo"] { background: #c62828; }
QPushButton[kit="grande"][tono="azul"] { background: #1565c0; }
QPushButton[kit="grande"]:focus { border: 3px solid #ffd54f; }
QPushButton[kit="grande"]:pressed { background: #455a64; }
QPushButton[kit="grande"]:disabled { background: #9e9e9e; }

QFrame[kit="superpuesto"] { background: #fff8e1; border: 1px solid #607d8b; border-radius: 4px; }

QLabel[kit="logo"] { background: #fff8e1; border: 1px solid #ffcc80; border-radius: 8px; }
)");
}

void AplicaEstiloAplicacion()
{
    // When no application exists, or it is a QCoreApplication without widgets, the cast gives null
    // and nothing is set.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(EstiloAplicacion());
}
