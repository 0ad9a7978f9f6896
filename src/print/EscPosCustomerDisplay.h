#pragma once

#include "print/CustomerDisplay.h"
#include "print/EscPos.h"
#include "print/EscPosQueue.h"

#include <QObject>

// A two-line pole display that understands the ESC/POS display commands, at a direct address.
// Its messages go out in order off the screen's thread; one that does not arrive is let go: a
// display that is off never troubles the cashier.
class EscPosCustomerDisplay : public CustomerDisplay {
public:
    EscPosCustomerDisplay(const DireccionImpresora& a, EscPos::CodePage page);

    // The bytes of one message: clear, the first line, the cursor to the second, the second line.
    static QByteArray Mensaje(const QString& linea1, const QString& linea2, EscPos::CodePage page);

    bool Libre() const { return cola_.Libre(); }

protected:
    void Envia(const QString& linea1, const QString& linea2) override;

private:
    EscPos::CodePage page_;
    QObject contexto_;
    EscPosQueue cola_;
};
