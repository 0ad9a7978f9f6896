/*
 * Provides message, text input, folder and wait-for-server dialogs: a Dialogs base whose folder
 * chooser always declines and whose wait loop asks again through Message, and Qt versions of each.
 * Message turns the MsgIcon and MsgButtons values into Qt icons and button sets through two tables
 * indexed by the enum value, so each table must keep its enum's order. The Qt wait dialog retries
 * an attempt callback on a timer and on a button until it succeeds or the user cancels, and shows
 * the callback's latest detail text.
 */
#include "base/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Title(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("Tendaro") : title;
}

// The shop's words on the standard buttons, whatever translation Qt has at hand.
void SpanishButtons(QMessageBox& box)
{
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {{QMessageBox::Yes, "&Sí"},
                                                                         {QMessageBox::No, "&No"},
                                                                         {QMessageBox::Ok, "&Aceptar"},
                                                                         {QMessageBox::Cancel, "&Cancelar"}};
    for (const auto& [which, text] : texts) {
        // Only buttons the box actually has are renamed; button() gives null for the others.
        if (QAbstractButton* b = box.button(which))
            b->setText(QString::fromUtf8(text));
    }
}

} // namespace

std::optional<QString> Dialogs::ChooseFolder(const QString&, const QString&)
{
    // The base has no chooser, so callers always get no folder.
    return std::nullopt;
}

bool Dialogs::WaitForServer(const QString& text, const QString& detail,
                            const std::function<bool(QString& detail)>& attempt)
{
    QString d = detail;
    // Each Ok runs one attempt, which may rewrite d so the next prompt shows the newer detail;
    // Cancel ends the wait with false.
    while (Message(text + QStringLiteral("\n\n") + d, MsgIcon::Exclamation, MsgButtons::OkCancel) == MsgAnswer::Ok) {
        if (attempt(d))
            return true;
    }
    return false;
}

namespace {

// By MsgIcon, in its order.
constexpr QMessageBox::Icon kIconos[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                         QMessageBox::Critical, QMessageBox::Question};

// A box's buttons, the one Enter presses and the one Esc presses.
struct Botones {
    QMessageBox::StandardButtons botones;
    QMessageBox::StandardButton porOmision;
    // In the Ok-only box Ok is also the escape button, so closing it still counts as Ok.
    QMessageBox::StandardButton escape;
};
// By MsgButtons, in its order: Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo.
const Botones kBotones[] = {
    {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok},
    {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel},
    {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No},
    {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel},
    {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No}};

} // namespace

MsgAnswer QtDialogs::Message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(Title(title));
    box.setText(text);
    // The enum value indexes kIconos directly, so the table must match MsgIcon in both order and
    // length.
    box.setIcon(kIconos[int(icon)]);
    const Botones& b = kBotones[int(buttons)];
    box.setStandardButtons(b.botones);
    box.setDefaultButton(b.porOmision);
    box.setEscapeButton(b.escape);
    SpanishButtons(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    // Ok lands here: boxes with Yes and No but no Cancel read any other result as No, every other
    // box reads it as Ok.
    default:
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoDefaultNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

std::optional<QString> QtDialogs::InputText(const QString& prompt, const QString& title, const QString& defaultText,
                                            bool password, int maxLength)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(Title(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("&Aceptar"));
    dialog.setCancelButtonText(QStringLiteral("&Cancelar"));
    // A maxLength of 0 or less leaves the length free; the limit goes on the dialog's own line
    // edit, found as its child.
    if (maxLength > 0) {
        if (auto* box = dialog.findChild<QLineEdit*>())
            box->setMaxLength(maxLength);
    }
    // Cancel or closing gives no value, which callers can tell apart from an empty accepted text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::ChooseFolder(const QString& title, const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
    // The file dialog gives an empty path when it was cancelled.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

bool QtDialogs::WaitForServer(const QString& text, const QString& detail,
                              const std::function<bool(QString& detail)>& attempt)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("EsperaServidor"));
    dialog.setWindowTitle(Title(QString()));
    auto* lay = new QVBoxLayout(&dialog);
    // The first line is the heading; the rest explains.
    const qsizetype cut = text.indexOf(u'\n');
    auto* heading = new QLabel(text.left(cut), &dialog);
    heading->setObjectName(QStringLiteral("lblEspera"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    big.setBold(true);
    heading->setFont(big);
    auto* message = new QLabel(cut < 0 ? QString() : text.mid(cut + 1), &dialog);
    message->setWordWrap(true);
    message->setVisible(cut >= 0);
    auto* busy = new QProgressBar(&dialog);
    // A 0..0 range turns the bar into an indeterminate busy indicator.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    auto* detailLabel = new QLabel(detail, &dialog);
    detailLabel->setObjectName(QStringLiteral("lblDetalle"));
    detailLabel->setWordWrap(true);
    detailLabel->setEnabled(false); // the server's words, in the background
    detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* again = buttons->addButton(QStringLiteral("&Reintentar ahora"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    again->setDefault(true);
    lay->addWidget(heading);
    lay->addWidget(message);
    lay->addWidget(busy);
    lay->addWidget(detailLabel);
    lay->addWidget(buttons);
    dialog.setMinimumWidth(480);

    // Drops a timer tick or click that arrives while attempt is still running, which can only
    // happen if attempt lets events run.
    bool trying = false;
    auto tryOnce = [&] {
        if (trying)
            return;
        trying = true;
        // Starts from the shown detail, so attempt can keep it or replace it.
        QString d = detailLabel->text();
        const bool done = attempt(d);
        trying = false;
        if (done) {
            dialog.accept();
            return;
        }
        // The failed attempt's detail replaces the shown one and carries into the next try.
        detailLabel->setText(d);
    };
    QTimer timer(&dialog);
    // The first automatic try comes one full period after the dialog opens, not at once.
    timer.setInterval(kWaitSeconds * 1000);
    QObject::connect(&timer, &QTimer::timeout, &dialog, tryOnce);
    QObject::connect(again, &QPushButton::clicked, &dialog, tryOnce);
    // The Cancel button's reject role closes the dialog with a false result.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    timer.start();
    // Only accept() from a successful attempt makes the result true; the timer is stopped and
    // destroyed with this call.
    return dialog.exec() == QDialog::Accepted;
}
