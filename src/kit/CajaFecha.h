#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QLineEdit;
class QToolButton;

// A date box that takes a date as people type it, in the region's order (day, month, year in
// Mexico): "01/01/2025", "1/1/2025", "1-1-25", "01012025", "010125". A two-digit year is of this
// century. The calendar button picks one instead. A text that is no date stays as typed, so the
// screen can refuse it with a message instead of running with another date.
class CajaFecha : public QWidget {
    Q_OBJECT
public:
    explicit CajaFecha(QWidget* parent = nullptr, const QString& name = QString());

    // The date typed, or nothing when the text is no date of the calendar.
    std::optional<QDate> Fecha() const;
    // The date, or an invalid QDate when the text is none.
    QDate date() const { return Fecha().value_or(QDate()); }
    void setDate(const QDate& fecha);
    QLineEdit* Texto() const { return txt_; }

    // The reading itself, for any text: the day, month and year in the order of `formato` (a
    // pattern like "dd/MM/yyyy").
    static std::optional<QDate> Lee(const QString& texto, const QString& formato);
    // What to tell the user about a text that is no date: "La fecha inicial «31/02/2026» no existe…".
    QString MensajeNoEsFecha(const QString& nombre) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Normaliza();
    void AbreCalendario();

    QLineEdit* txt_;
    QToolButton* calendario_;
};
