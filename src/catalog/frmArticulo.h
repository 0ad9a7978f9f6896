#pragma once

#include "catalog/ArticulosStore.h"
#include "catalog/RenglonNombre.h"
#include "kit/FormBase.h"

class ListView;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

// The article form in its two modes: frmAltaArticulo adds an article (marker "2"),
// frmModificaArticulo edits the one picked in the catalogue (marker "1"). The section is picked
// from a list; prices are checked before anything is stored.
class frmArticulo : public FormBase {
    Q_OBJECT
public:
    enum class Modo { Alta, Modifica };
    frmArticulo(AppGlobals& g, Modo modo, qint64 idArticulo = 0, QWidget* parent = nullptr);

    Modo ModoDeForma() const { return modo_; }
    // The edit mode's load: fills the boxes from the stored article.
    void TraeArticulos(qint64 id);
    // Shows the section of this id in the section box, and keeps the id to store.
    void traeSeccionArticulo(qint64 idSeccion);
    // Shows the section pick list, freshly loaded.
    void BuscaSeccionArticulos();
    // Stores the article (AgregaArticulo / ActualizaArticulo); false when it was refused or failed,
    // the form staying open with what was typed.
    bool Guarda();

    // The section id that will be stored.
    qint64 SeccionElegida() const { return seccion_; }

signals:
    // The article was stored; the catalogue reloads its list.
    void Guardado();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MuestraArticulo(const Articulo& a);
    // The section in its box, and its id to store.
    void MuestraSeccion(const RenglonNombre& s);
    void EligeSeccion(int row);
    // The cents in a price box, nullopt when it is empty; false after the message for bad text.
    bool LeePrecio(QLineEdit* box, const QString& nombre, std::optional<qint64>& centavos);
    // The minimum store stock typed (empty: none); false, with a message, when it is not a number.
    bool LeeMinimo(std::optional<double>& minimo);

    Modo modo_;
    qint64 id_;
    // The section id stored on save: 0 when none was picked.
    qint64 seccion_ = 0;
    QVector<RenglonNombre> secciones_;

    QLineEdit* txtCodigo;
    QLineEdit* txtArticulo;
    QLineEdit* txtPrecioPublico;
    QLineEdit* txtPrecioVespertino;
    QLineEdit* txtPrecioNocturno;
    QLineEdit* txtSeccionArticulos;
    QLineEdit* txtExistenciaMinima;
    QPushButton* Command1;
    QFrame* panelSecciones_;
    ListView* lsGridSeccionArticulos;
};
