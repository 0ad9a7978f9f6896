#include "sales/TecladoNumerico.h"

#include "sales/frmVentas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TecladoNumerico::TecladoNumerico(AppGlobals& g, frmVentas* ventas, int row, const QString& titulo,
                                 const QString& marco, const QString& nombreTexto, QWidget* parent)
    : FormBase(g, parent), ventas_(ventas), row_(row)
{
    setWindowTitle(titulo);
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(titulo, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    lay->addWidget(Label1);

    FrameCheque = new QGroupBox(marco, this);
    FrameCheque->setObjectName(QStringLiteral("FrameCheque"));
    auto* fl = new QVBoxLayout(FrameCheque);
    txt_ = new QLineEdit(FrameCheque);
    txt_->setObjectName(nombreTexto);
    txt_->setAlignment(Qt::AlignRight);
    txt_->setStyleSheet(QStringLiteral("font-size: 22pt;"));
    // Digits and one point: what the keypad itself can type.
    txt_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), txt_));
    fl->addWidget(txt_);
    lay->addWidget(FrameCheque);

    auto* grid = new QGridLayout;
    const QString digits[11] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "."};
    // Phone-keypad order: 7 8 9 / 4 5 6 / 1 2 3 / 0 .
    const int pos[11][2] = {{3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}, {3, 1}};
    for (int i = 0; i <= 10; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("cmdNumero"));
        b->setProperty("Index", i);
        b->setText(digits[i]);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(64, 56);
        b->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
        connect(b, &QToolButton::clicked, this, [this, i] { cmdNumero_Click(i); });
        grid->addWidget(b, pos[i][0], pos[i][1]);
    }
    Image2 = new QToolButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setText(QStringLiteral("Aceptar"));
    Image2->setToolTip(QStringLiteral("Aceptar (Enter)"));
    Image2->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Image2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Image2->setIconSize(QSize(28, 28));
    Image2->setFocusPolicy(Qt::NoFocus);
    Image2->setMinimumHeight(56);
    Image2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(Image2, &QToolButton::clicked, this, [this] { Image2_Click(); });
    grid->addWidget(Image2, 3, 2);
    lay->addLayout(grid);
    auto* hint = new QLabel(QStringLiteral("Enter acepta, Esc cancela"), this);
    hint->setAlignment(Qt::AlignCenter);
    lay->addWidget(hint);
    connect(txt_, &QLineEdit::returnPressed, this, [this] { Image2_Click(); });
}

void TecladoNumerico::cmdNumero_Click(int index)
{
    if (index < 0 || index > 10)
        return;
    // The keypad has no delete key; a second point would make no number, so it is not typed.
    const QString add = index == 10 ? QStringLiteral(".") : QString::number(index);
    if (index == 10 && txt_->text().contains(QLatin1Char('.')))
        return;
    txt_->setText(txt_->text() + add);
}

void TecladoNumerico::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CloseForm();
        return;
    }
    FormBase::keyPressEvent(e);
}

void TecladoNumerico::showEvent(QShowEvent* e)
{
    FormBase::showEvent(e);
    QTimer::singleShot(0, txt_, [t = txt_] { t->setFocus(); });
}
