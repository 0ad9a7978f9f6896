#pragma once

#include "base/Carrier.h"
#include "kit/FormBase.h"

class QFrame;
class QLabel;
class QLineEdit;

// The customer's phone number after a paid top-up sale. Serves both carriers: objectName
// "frmNumeroTelcel" or "frmNumeroMovi". The box keeps digits only; ten digits print two receipts
// with the number; Esc (or closing the window) prints one without it. Either way a fresh sale
// follows.
class frmNumeroTelefono : public FormBase {
    Q_OBJECT
public:
    static constexpr int kDigitos = 10;

    frmNumeroTelefono(AppGlobals& g, Carrier carrier, QWidget* parent = nullptr);

    Carrier carrier() const { return carrier_; }

signals:
    // One receipt of the paid sale, with the phone number ("" without one).
    void ImprimeTicket(const QString& numero);
    // The receipts are out and the form closed: the till starts a fresh sale.
    void VentaTerminada();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void txtTelefono_Change(const QString& text);
    // Prints the receipt `copias` times with `numero` on it and hands over to a fresh sale.
    void TerminaVenta(const QString& numero, int copias);

    Carrier carrier_;
    QFrame* Frame2 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtTelefono = nullptr;
    bool finished_ = false;
};
