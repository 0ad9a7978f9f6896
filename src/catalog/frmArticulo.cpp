/*
 * Builds and runs the article form, either adding a new article or editing a stored one. In edit
 * mode Form_Load reads the article and then its section into the boxes; in add mode the id stays
 * 0. The section is chosen from a pick list on an overlay panel, and the picked id lives in
 * seccion_ rather than in the text box. Guarda reads the prices and the minimum stock, stops at
 * the first bad entry with a message, then adds or updates through ArticulosStore and reports a
 * taken code, a gone article or success.
 */
#include "catalog/frmArticulo.h"

#include "base/Dialogs.h"
#include "base/NumeroTecleado.h"
#include "base/SharedState.h"
#include "catalog/AvisoFalla.h"
#include "catalog/NombresStore.h"
#include "catalog/precios.h"
#include "data/LimitesTexto.h"
#include "db/DbError.h"
#include "kit/ColumnTable.h"
#include "kit/ListView.h"
#include "kit/WidgetKit.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const Columnas kColumnasSecciones = {{QStringLiteral("id_seccionarticulos"), 1800},
                                     {QStringLiteral("seccionarticulos"), 6000}};

// Every text box of the form is made here, so each one gets its object name and a typed-length
// limit in one place.
QLineEdit* Caja(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

// A missing price shows as an empty box, where the "sin precio" placeholder then appears; a
// present one is formatted from cents by TextoCentavos.
QString Precio(const std::optional<qint64>& centavos)
{
    return centavos ? TextoCentavos(*centavos) : QString();
}

} // namespace

// In add mode id_ is forced to 0 whatever idArticulo was passed; Guarda puts id_ into the article
// it stores.
frmArticulo::frmArticulo(AppGlobals& g, Modo modo, qint64 idArticulo, QWidget* parent)
    : FormBase(g, parent), modo_(modo), id_(modo == Modo::Alta ? 0 : idArticulo)
{
    const bool alta = modo_ == Modo::Alta;
    const QString titulo = alta ? QStringLiteral("ALTA DEL ARTICULO") : QStringLiteral("MODIFICAR ARTICULO");
    setObjectName(alta ? QStringLiteral("frmAltaArticulo") : QStringLiteral("frmModificaArticulo"));
    setWindowTitle(titulo);
    setMinimumWidth(720);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Kit::Titulo(this, QStringLiteral("Label1"), titulo));

    auto* grid = new QGridLayout;
    auto etiqueta = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    txtCodigo = Caja(this, QStringLiteral("txtCodigo"), LimitesTexto::kCodigo);
    txtArticulo = Caja(this, QStringLiteral("txtArticulo"), LimitesTexto::kArticulo);
    grid->addWidget(etiqueta(QStringLiteral("Código"), txtCodigo), 0, 0);
    grid->addWidget(txtCodigo, 0, 1, 1, 3);
    grid->addWidget(etiqueta(QStringLiteral("Articulo"), txtArticulo), 1, 0);
    grid->addWidget(txtArticulo, 1, 1, 1, 3);

    txtPrecioPublico = Caja(this, QStringLiteral("txtPrecioPublico"), 16);
    txtPrecioVespertino = Caja(this, QStringLiteral("txtPrecioVespertino"), 16);
    txtPrecioNocturno = Caja(this, QStringLiteral("txtPrecioNocturno"), 16);
    auto* precios = Kit::Marco(this, QStringLiteral("FramePrecios"), QStringLiteral("Precio Público"));
    auto* pg = new QGridLayout(precios);
    int c = 0;
    // The three price boxes share one loop: each gets right alignment, the "sin precio"
    // placeholder and a label above it in its own column c, which runs 0, 1, 2.
    for (auto [text, box] : {std::pair{QStringLiteral("Matutino"), txtPrecioPublico},
                             std::pair{QStringLiteral("Verpertino"), txtPrecioVespertino},
                             std::pair{QStringLiteral("Nocturno"), txtPrecioNocturno}}) {
        box->setAlignment(Qt::AlignRight);
        box->setPlaceholderText(QStringLiteral("sin precio"));
        auto* l = new QLabel(text, precios);
        l->setBuddy(box);
        pg->addWidget(l, 0, c);
        pg->addWidget(box, 1, c);
        ++c;
    }
    grid->addWidget(precios, 2, 0, 1, 4);

    txtSeccionArticulos = Caja(this, QStringLiteral("txtSeccionArticulos"), 60);
    Command1 = new QPushButton(QStringLiteral("Buscar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Elegir la sección de la lista"));
    grid->addWidget(etiqueta(QStringLiteral("Sección Articulo"), txtSeccionArticulos), 3, 0);
    grid->addWidget(txtSeccionArticulos, 3, 1, 1, 2);
    grid->addWidget(Command1, 3, 3);
    // Empty: the article is never listed as running low.
    txtExistenciaMinima = Caja(this, QStringLiteral("txtExistenciaMinima"), 16);
    txtExistenciaMinima->setAlignment(Qt::AlignRight);
    txtExistenciaMinima->setPlaceholderText(QStringLiteral("sin alerta"));
    grid->addWidget(etiqueta(QStringLiteral("Existencia mínima en tienda"), txtExistenciaMinima), 4, 0);
    grid->addWidget(txtExistenciaMinima, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    lay->addLayout(grid);
    lay->addStretch();

    QToolButton* guardar = Kit::Guardar(this);
    QToolButton* cerrar = Kit::Cancelar(this, QStringLiteral("Cerrar (Esc)"));
    Kit::Pie(lay, {guardar, cerrar});

    // The pick list lies over the form on an opaque panel, hidden until "Buscar".
    panelSecciones_ = new QFrame(this);
    panelSecciones_->setObjectName(QStringLiteral("FrameSecciones"));
    // WA_StyledBackground lets a style sheet paint this frame's background, which is what keeps
    // the boxes beneath from showing through the list.
    Kit::SetRole(panelSecciones_, "superpuesto");
    panelSecciones_->setAttribute(Qt::WA_StyledBackground, true);
    auto* panelLay = new QVBoxLayout(panelSecciones_);
    panelLay->setContentsMargins(4, 4, 4, 4);
    panelLay->addWidget(
        new QLabel(QStringLiteral("Elija la sección (Enter o clic; Esc cierra la lista)"), panelSecciones_));
    lsGridSeccionArticulos = new ListView(panelSecciones_);
    panelLay->addWidget(lsGridSeccionArticulos, 1);
    lsGridSeccionArticulos->setObjectName(QStringLiteral("lsGridSeccionArticulos"));
    lsGridSeccionArticulos->SetGridLines(true);
    CreaColumnas(*lsGridSeccionArticulos, kColumnasSecciones);
    panelSecciones_->hide();
    // The filter lets eventFilter catch Esc on the pick list before the form treats Esc as Cerrar.
    lsGridSeccionArticulos->installEventFilter(this);

    // Tab runs through the boxes in reading order, with Buscar between the section box and the
    // minimum stock.
    setTabOrder(txtCodigo, txtArticulo);
    setTabOrder(txtArticulo, txtPrecioPublico);
    setTabOrder(txtPrecioPublico, txtPrecioVespertino);
    setTabOrder(txtPrecioVespertino, txtPrecioNocturno);
    setTabOrder(txtPrecioNocturno, txtSeccionArticulos);
    setTabOrder(txtSeccionArticulos, Command1);
    setTabOrder(Command1, txtExistenciaMinima);

    // A scanner ends the code with Enter: when adding, the name comes next.
    if (alta)
        connect(txtCodigo, &QLineEdit::returnPressed, this, [this] { txtArticulo->setFocus(); });
    connect(Command1, &QPushButton::clicked, this, &frmArticulo::BuscaSeccionArticulos);
    // A click and an Enter on a row both pick it, through the same slot.
    connect(lsGridSeccionArticulos, &ListView::RowClicked, this, &frmArticulo::EligeSeccion);
    connect(lsGridSeccionArticulos, &ListView::RowActivated, this, &frmArticulo::EligeSeccion);
    connect(guardar, &QToolButton::clicked, this, &frmArticulo::Guarda);
    CierraCon(cerrar);
    SetPrimerFoco(txtCodigo);
}

void frmArticulo::Form_Load()
{
    // In add mode there is nothing to read, and SelectedArticleId is reset to 0 while a new
    // article is typed.
    if (modo_ == Modo::Alta) {
        g.SelectedArticleId = 0;
        return;
    }
    TraeArticulos(id_);
}

void frmArticulo::TraeArticulos(qint64 id)
{
    LeeYMuestra(
        g, QStringLiteral("No se pudo leer el articulo."), [&] { return ArticulosStore::TraeArticulo(*g.Db, id); },
        [this](const Articulo& a) { MuestraArticulo(a); });
}

void frmArticulo::traeSeccionArticulo(qint64 idSeccion)
{
    LeeYMuestra(
        g, QStringLiteral("No se pudo leer la sección del articulo."),
        [&] { return NombresStore::TraeSeccion(*g.Db, idSeccion); },
        [this](const RenglonNombre& s) { MuestraSeccion(s); });
}

void frmArticulo::MuestraArticulo(const Articulo& a)
{
    txtCodigo->setText(a.codigo);
    txtArticulo->setText(a.articulo);
    txtPrecioPublico->setText(Precio(a.preciopublico));
    txtPrecioVespertino->setText(Precio(a.preciovespertino));
    txtPrecioNocturno->setText(Precio(a.precionocturno));
    // The box is emptied first so no earlier section name stays beside this article;
    // traeSeccionArticulo fills it again.
    txtSeccionArticulos->clear();
    // The minimum is shown with three decimals, for example 2.5 as "2.500", which LeeMinimo
    // accepts back; no minimum leaves the box empty.
    txtExistenciaMinima->setText(a.existenciaminima ? QString::number(*a.existenciaminima, 'f', 3) : QString());
    // Without a section the article saves section 0; a section whose row is gone stays as it is.
    seccion_ = a.seccion.value_or(0);
    if (a.seccion)
        traeSeccionArticulo(*a.seccion);
}

void frmArticulo::MuestraSeccion(const RenglonNombre& s)
{
    txtSeccionArticulos->setText(s.nombre);
    // The id comes from the same row as the name, so once a section has been picked, what Guarda
    // stores matches the name in the box.
    seccion_ = s.id;
}

void frmArticulo::BuscaSeccionArticulos()
{
    // If the read fails, the panel is not shown and secciones_ keeps whatever it held before.
    if (!LeeOAvisa(g, QStringLiteral("No se pudo leer la lista de secciones."),
                   [&] { secciones_ = NombresStore::Lista(*g.Db, NombresStore::kSecciones); }))
        return;
    lsGridSeccionArticulos->SetRows(CeldasDeNombres(secciones_));
    // 240 twips from the top, or just under the title when the title is taller.
    const int top = qMax(int(ListView::TwipsToPixels(240, this)), txtCodigo->geometry().top());
    const int margin = 12;
    panelSecciones_->setGeometry(margin, top, width() - 2 * margin, qMax(160, height() - top - margin));
    panelSecciones_->show();
    // Once shown, in its own font: the header "id_seccionarticulos" whole, never "id_seccionar".
    lsGridSeccionArticulos->ensurePolished();
    lsGridSeccionArticulos->WidenColumnsFor({});
    panelSecciones_->raise();
    lsGridSeccionArticulos->setFocus();
    // The section the article has is the one highlighted.
    int actual = 0;
    // The loop keeps the last matching index; with no match, for example seccion_ = 0 for an
    // article without a section, row 0 is highlighted.
    for (int i = 0; i < secciones_.size(); ++i)
        if (secciones_[i].id == seccion_)
            actual = i;
    if (!secciones_.isEmpty())
        lsGridSeccionArticulos->SelectRow(actual);
}

void frmArticulo::EligeSeccion(int row)
{
    // Indexes outside secciones_, such as -1, are ignored, so such a signal changes nothing.
    if (row < 0 || row >= secciones_.size())
        return;
    MuestraSeccion(secciones_[row]);
    // The panel hides and focus returns to Buscar, the same state that Esc leaves in eventFilter.
    panelSecciones_->hide();
    Command1->setFocus();
}

bool frmArticulo::eventFilter(QObject* watched, QEvent* event)
{
    // Esc on the pick list closes the list, not the form.
    if (watched == lsGridSeccionArticulos && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        panelSecciones_->hide();
        Command1->setFocus();
        // Returning true consumes the key, so it never reaches the form's own Esc handling.
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

bool frmArticulo::LeePrecio(QLineEdit* box, const QString& nombre, std::optional<qint64>& centavos)
{
    // centavos is reset first, so it never keeps an earlier value: it ends as nullopt for an empty
    // box, the parsed cents, or nullopt after a rejection.
    centavos.reset();
    // A box holding only blanks counts as empty: "  " gives no price and true.
    if (box->text().trimmed().isEmpty())
        return true;
    centavos = LeeCentavos(box->text());
    if (centavos)
        return true;
    // The text is parsed again only to choose the message: a comma failure gets NumeroTecleado's
    // comma explanation, anything else the general rule.
    if (NumeroTecleado::Lee(box->text()).falla == NumeroTecleado::Falla::Coma)
        g.dialogs->Message(QStringLiteral("El precio %1: ").arg(nombre) + NumeroTecleado::MensajeComa(),
                           MsgIcon::Exclamation);
    else
        g.dialogs->Message(QStringLiteral("El precio %1 debe ser un número de cero en adelante con hasta dos decimales "
                                          "(por ejemplo 12.50), o quedar vacío si no tiene precio en ese horario.")
                               .arg(nombre),
                           MsgIcon::Exclamation);
    // Focus and selection land on the bad box so the user can retype it directly.
    box->setFocus();
    box->selectAll();
    return false;
}

bool frmArticulo::LeeMinimo(std::optional<double>& minimo)
{
    minimo.reset();
    const QString texto = txtExistenciaMinima->text().trimmed();
    if (texto.isEmpty())
        return true;
    // Up to 11 whole digits and up to 3 decimals, checked on the trimmed text: "12" and "2.5"
    // pass, while ".5", "-1" and "1.2345" do not.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,11}(\\.[0-9]{0,3})?$"));
    if (numero.match(texto).hasMatch()) {
        minimo = texto.toDouble();
        return true;
    }
    g.dialogs->Message(QStringLiteral("La existencia mínima debe ser un número de cero en adelante con hasta tres "
                                      "decimales (por ejemplo 12 o 2.5), o quedar vacía si el articulo no debe "
                                      "avisar cuando se acaba."),
                       MsgIcon::Exclamation);
    txtExistenciaMinima->setFocus();
    txtExistenciaMinima->selectAll();
    return false;
}

bool frmArticulo::Guarda()
{
    Articulo a;
    a.id = id_;
    a.codigo = txtCodigo->text();
    a.articulo = txtArticulo->text();
    // The || chain stops at the first bad price, so only one message appears and later boxes are
    // not read; the section and the minimum are set only after all three prices pass.
    if (!LeePrecio(txtPrecioPublico, QStringLiteral("Matutino"), a.preciopublico) ||
        !LeePrecio(txtPrecioVespertino, QStringLiteral("Verpertino"), a.preciovespertino) ||
        !LeePrecio(txtPrecioNocturno, QStringLiteral("Nocturno"), a.precionocturno))
        return false;
    // The section id comes from seccion_, not from the box text; it is 0 when none was picked or
    // stored.
    a.seccion = seccion_;
    if (!LeeMinimo(a.existenciaminima))
        return false;

    ArticuloGuardado r;
    try {
        // Add and edit differ only in the store call; both return an ArticuloGuardado whose
        // resultado is checked below.
        r = modo_ == Modo::Alta ? ArticulosStore::AgregaArticulo(*g.Db, a)
                                : ArticulosStore::ActualizaArticulo(*g.Db, a);
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo guardar el articulo; no se guardó nada."), e);
        return false;
    }
    switch (r.resultado) {
    // A code already held by another article is refused; r.otroConElCodigo names that article, and
    // the code box is selected for retyping.
    case ArticuloGuardado::CodigoOcupado:
        g.dialogs->Message(QStringLiteral("El código %1 ya es del articulo \"%2\": un código es de un solo articulo. "
                                          "No se guardó nada.")
                               .arg(a.codigo, r.otroConElCodigo),
                           MsgIcon::Exclamation);
        txtCodigo->setFocus();
        txtCodigo->selectAll();
        return false;
    // NoExiste means the article to update is no longer stored; the form stays open with what was
    // typed.
    case ArticuloGuardado::NoExiste:
        g.dialogs->Message(QStringLiteral("El articulo ya no existe (otra caja lo eliminó); no se guardó nada."),
                           MsgIcon::Error);
        return false;
    case ArticuloGuardado::Guardado:
        break;
    }
    g.dialogs->Message(modo_ == Modo::Alta ? QStringLiteral("Articulo Registrado")
                                           : QStringLiteral("Articulo Modificado"));
    // After an add, SelectedArticleId is reset to 0 again; after an edit it keeps the id that was
    // set before the form opened.
    if (modo_ == Modo::Alta)
        g.SelectedArticleId = 0;
    // Guardado goes out before the form closes, so a connected catalogue reloads while this form
    // still exists.
    emit Guardado();
    CloseForm();
    return true;
}
