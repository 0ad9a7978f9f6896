#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QTimer;

// Balloon tool-tip attached to one window (a list view): title with an icon, multi-line text,
// colours, display time and initial delay. Colours are 0x00BBGGRR numbers; 0 keeps the system
// colour. Estilo, Centrar, Duracion and Delay take effect at the next Crear.
class Class1 : public QObject {
    Q_OBJECT
public:
    enum Icon { IconNone = 0, IconInfo = 1, IconWarning = 2, IconError = 3 };

    Class1();
    ~Class1() override;

    void setEstilo(int v) { estilo_ = v; }
    int Estilo() const { return estilo_; }
    void setCentrar(bool v) { centrar_ = v; }
    bool Centrar() const { return centrar_; }
    // Creates the tip for the owner (replacing any live one); returns false.
    bool Crear(QWidget* owner);
    void setIcono(int v);
    int Icono() const { return icono_; }
    void setForeColor(quint32 v);
    quint32 ForeColor() const { return foreColor_; }
    void setTitulo(const QString& v);
    QString Titulo() const { return titulo_; }
    void setBackColor(quint32 v);
    quint32 BackColor() const { return backColor_; }
    void setTexto(const QString& v);
    QString Texto() const { return texto_; }
    void Destroy();
    int Duracion() const { return duracion_; }
    void setDuracion(int ms) { duracion_ = ms; }
    int Delay() const { return delay_; }
    void setDelay(int ms) { delay_ = ms; }

    // For tests and the owner: the live tip window (null when none) and what it shows.
    QWidget* TipWindow() const;
    QString ShownTitle() const;
    QString ShownText() const;
    int ShownIcon() const;
    QColor ShownBackground() const;
    QColor ShownTextColor() const;

    static QColor FromBgr(quint32 bgr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tip;
    int estilo_ = 0;
    bool centrar_ = false;
    int icono_ = 0;
    quint32 foreColor_ = 0;
    QString titulo_;
    quint32 backColor_ = 0;
    QString texto_;
    int duracion_ = 5000;
    int delay_ = 500;
    QPointer<QWidget> owner_;
    Tip* tip_ = nullptr;
};
