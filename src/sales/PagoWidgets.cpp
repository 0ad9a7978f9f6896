/*
 * Builds the payment forms' widgets with one shared look. Each function creates its widget as a
 * child of parent, sets its object name, and applies a fixed alignment, size and font through a
 * style sheet. The confirm and cancel buttons take their icons from the parent's style and never
 * take focus, so keyboard input stays in the entry field.
 */
#include "sales/PagoWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace PagoWidgets {

QLabel* Titulo(QWidget* parent, const QString& name, const QString& text)
{
    // The widget belongs to parent through Qt's parent-child ownership, and the raw pointer is not
    // to be deleted by the caller.
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    return l;
}

QLabel* Etiqueta(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("font-size: 13pt;"));
    return l;
}

QLabel* Importe(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The minimum width keeps a large amount visible in the 20 pt bold font.
    l->setMinimumWidth(200);
    l->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    return l;
}

QLineEdit* Campo(QWidget* parent, const QString& name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(readOnly);
    // A read-only field also takes no focus, so it is skipped when focus moves between fields.
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(200);
    e->setStyleSheet(QStringLiteral("font-size: 20pt;"));
    return e;
}

QToolButton* Confirmar(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    // The object name is fixed here, unlike the labels and fields, so every form's confirm button
    // has the same name.
    b->setObjectName(QStringLiteral("Image2"));
    b->setText(QStringLiteral("Confirmar (Enter)"));
    // parent must not be null, because its style supplies the icon.
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DialogApplyButton));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Without focus, a click leaves the keyboard in the entry box; the shortcuts in the caption
    // are the keys the forms respond to.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(56);
    b->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    return b;
}

QToolButton* Cancelar(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("Image3"));
    b->setText(QStringLiteral("Cancelar (Esc)"));
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DialogCancelButton));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(56);
    b->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    return b;
}

} // namespace PagoWidgets
