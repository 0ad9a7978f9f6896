#pragma once

#include "kit/FormBase.h"

class QPlainTextEdit;
class QPushButton;

// True for a host name (letters, digits and hyphens in dot-separated labels, none starting or
// ending with a hyphen) or an IPv4/IPv6 address: what may be handed to ping as its one argument.
bool EsHostValido(const QString& host);

// The connectivity test's output: ping runs without a shell and writes here as it goes.
class frmPing : public FormBase {
    Q_OBJECT
public:
    frmPing(AppGlobals& g, const QString& host, QWidget* parent = nullptr);

    void Append(const QString& text);
    QString Salida() const;

protected:
    void Form_Load() override;

private:
    QString host_;
    QPlainTextEdit* txtSalida = nullptr;
    QPushButton* cmdCerrar = nullptr;
};
