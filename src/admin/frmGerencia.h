#pragma once

#include "kit/FormBase.h"

#include <QVector>

class GerenciaEnlace;
class QPushButton;
class QToolButton;

// The management menu: the catalogues, the stock screens, goods receipt, requisition, ticket
// printer, income report and branch settings. It takes the front screen's place and brings it
// back when it closes. Only an administrator gets in, however it is opened.
class frmGerencia : public FormBase {
    Q_OBJECT
public:
    // One button of the menu and what it does.
    struct Opcion {
        const char* nombre;  // the button's objectName
        const char* leyenda; // its caption
        void (GerenciaEnlace::*abrir)(FormBase* opener);
        // The screen disables the menu while it is open (its opener is the menu).
        bool deshabilitaMenu;
        // The menu disables itself as soon as the screen is in front.
        bool deshabilitaDespues;
    };
    // Left column top to bottom, then the right column.
    static const QVector<Opcion>& Opciones();
    static constexpr int kEnColumnaIzquierda = 6;

    explicit frmGerencia(AppGlobals& g, GerenciaEnlace* enlace = nullptr, QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    GerenciaEnlace* enlace_ = nullptr;
    void Abre(const Opcion& opcion);

    QToolButton* Image3_;
};
