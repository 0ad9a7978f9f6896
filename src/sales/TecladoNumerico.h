#pragma once

#include "kit/FormBase.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class frmVentas;

// The on-screen keypad the quantity and price forms share: a title, a framed text box, the digit
// pictures `cmdNumero` (property "Index" 0..9 the digits, 10 the point) and the confirm picture
// `Image2`. The keyboard works too: digits and a point type, Enter confirms, Esc closes.
class TecladoNumerico : public FormBase {
    Q_OBJECT
public:
    TecladoNumerico(AppGlobals& g, frmVentas* ventas, int row, const QString& titulo, const QString& marco,
                    const QString& nombreTexto, QWidget* parent = nullptr);

    QLineEdit* Texto() const { return txt_; }
    int Row() const { return row_; }
    void cmdNumero_Click(int index);
    // The confirm picture.
    virtual void Image2_Click() = 0;

protected:
    // A value the line cannot take: the reason, and the keypad stays open with the text selected,
    // so the next key replaces it.
    void Rechaza(const QString& mensaje);

    QPointer<frmVentas> ventas_;
    int row_;
    QLabel* Label1 = nullptr;
    QGroupBox* FrameCheque = nullptr;
    QLineEdit* txt_ = nullptr;
    QToolButton* Image2 = nullptr;
};
