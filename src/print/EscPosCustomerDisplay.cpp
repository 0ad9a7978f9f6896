/*
 * Turns the two display lines into one ESC/POS message and hands it to a queue bound to the
 * display's address. Mensaje is static and builds the bytes alone, without touching the queue.
 */
#include "print/EscPosCustomerDisplay.h"

EscPosCustomerDisplay::EscPosCustomerDisplay(const DireccionImpresora& a, EscPos::CodePage page)
    : page_(page), cola_(&contexto_, nullptr)
{
    cola_.SetDireccion(a);
}

QByteArray EscPosCustomerDisplay::Mensaje(const QString& linea1, const QString& linea2, EscPos::CodePage page)
{
    auto line = [&](const QString& t) {
        // Each line is cut or padded to exactly kColumnas characters: "Total" becomes "Total"
        // followed by 15 blanks.
        return EscPos::Encode(t.left(kColumnas).leftJustified(kColumnas, u' '), page);
    };
    QByteArray out = EscPos::Initialize();
    out += EscPos::SelectCodePage(page);
    out += char(0x0C); // clear, cursor home
    out += line(linea1);
    out += QByteArray("\x1F\x24\x01\x02", 4); // US $ 1 2: first column of the second line
    out += line(linea2);
    return out;
}

void EscPosCustomerDisplay::Envia(const QString& linea1, const QString& linea2)
{
    cola_.Envia({QStringLiteral("Pantalla"), Mensaje(linea1, linea2, page_), false, false});
}
