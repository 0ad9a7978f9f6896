#pragma once

#include "kit/FormBase.h"
#include "sales/LimitesCaptura.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class frmVentas;

// The on-screen keypad of a ticket line's quantity or price: a title, a framed text box, the digit
// pictures `cmdNumero` (property "Index" 0..9 the digits, 10 the point) and the confirm picture
// `Image2`. The keyboard works too: digits and a point type, Enter confirms, Esc closes. The old
// amount leaves the total on confirming and the new one enters it when the keypad closes; closed
// without confirming, nothing changes. What differs between the two keypads is data.
class TecladoNumerico : public FormBase {
    Q_OBJECT
public:
    struct Dato {
        const char* forma;  // the form's objectName
        const char* titulo; // caption and title line
        const char* marco;  // the frame around the text box
        const char* texto;  // the text box's objectName
        LimitesCaptura::Captura (*lee)(const QString& texto);
        double AppGlobals::*global;             // LineQuantity or LinePrice
        void (frmVentas::*aplica)(int, double); // CambiaCantidad or CambiaPrecio
    };
    static const Dato kCantidad;
    static const Dato kPrecio;

    TecladoNumerico(AppGlobals& g, frmVentas* ventas, int row, const Dato& dato, QWidget* parent = nullptr);

    QLineEdit* Texto() const { return txt_; }
    int Row() const { return row_; }
    void cmdNumero_Click(int index);
    // The confirm picture: the value read with the keypad's limits and handed to the line.
    void Image2_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;

    // A value the line cannot take: the reason, and the keypad stays open with the text selected,
    // so the next key replaces it.
    void Rechaza(const QString& mensaje);

    QPointer<frmVentas> ventas_;
    int row_;
    const Dato& dato_;
    QLabel* Label1 = nullptr;
    QGroupBox* FrameCheque = nullptr;
    QLineEdit* txt_ = nullptr;
    QToolButton* Image2 = nullptr;
};
