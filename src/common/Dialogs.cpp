/*
 * Shows the Qt message box and text input over the active window. It maps the program's icon and
 * button enums onto QMessageBox values and maps the pressed button back to a MsgAnswer. An empty
 * title becomes "Tendaro".
 */
#include "common/Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

MsgAnswer QtDialogs::Message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    // activeWindow may be null, and then the box has no parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Tendaro") : title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // exec returns the standard button that was pressed; Ok and any other result fall to the
    // default branch.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    default:
        // On a YesNo box, a result that is neither Yes nor No answers No. Every other such result,
        // including one from a YesNoCancel box, answers Ok.
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

std::optional<QString> QtDialogs::InputText(const QString& prompt, const QString& title, const QString& defaultText,
                                            bool password)
{
    bool ok = false;
    QString text =
        QInputDialog::getText(QApplication::activeWindow(), title.isEmpty() ? QStringLiteral("Tendaro") : title, prompt,
                              password ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
    // ok is false only when the dialog was cancelled. An accepted empty text comes back as an
    // empty string, not nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}
