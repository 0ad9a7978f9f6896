#pragma once

#include <QString>
#include <QStringView>

// The one rule for a number typed in a box of the program: digits with at most one point as the
// decimal separator, blanks around it ignored. A comma is never dropped nor guessed at: the shop
// writes 1,500 for fifteen hundred and 1.50 for one and a half, so "1,50" could be either, and is
// refused with a message that says to use the point. Nothing else is skipped either ("1e3" is not
// a number here, never 13 nor 1000).
namespace NumeroTecleado {

enum class Falla { Ninguna, Vacio, Coma, NoNumero };

struct Partes {
    Falla falla = Falla::Vacio;
    bool negativo = false;
    QString enteros;  // digits before the point, maybe empty (".5")
    QString fraccion; // digits after the point, maybe empty ("5.")
};

Partes Lee(QStringView texto);

// The message for a comma, the same in every box.
QString MensajeComa();

} // namespace NumeroTecleado
