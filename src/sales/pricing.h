#pragma once

#include <QString>
#include <QVector>
#include <optional>

struct AppGlobals;

// The four time-of-day price bands, in seconds after midnight (0..0 until loaded).
struct PriceBands {
    double start[4] = {0, 0, 0, 0};
    double end[4] = {0, 0, 0, 0};

    static PriceBands FromGlobals(const AppGlobals& g);
    void ToGlobals(AppGlobals& g) const;
    // One `horarios` row: bands other than 1..4 are ignored; hours become seconds.
    void SetBand(double horario, double inicialHours, double finalHours);
};

// The band whose price applies at `secondsOfDay`: bounds are exclusive and the highest matching
// band wins. 0 when the time lies in no band (then the public price applies, as band 1).
int ElegirHorario(const PriceBands& bands, double secondsOfDay);
// The band used to build a statement: 1..4, the public price when no band matches.
int HorarioDePrecio(const PriceBands& bands, double secondsOfDay);

// Card surcharge: 3 % of the amount due rounded up to a whole peso; a whole result stays.
// Worked in cents so 100 * 0.03 is exactly 3, not 3.0000000000000004.
double RecargoTarjeta(double amountDue);

// Change handed back and whether it covers the amount to pay (the confirm picture shows).
struct Cambio {
    double received = 0;
    double change = 0;
    bool covers = false;
    QString problema; // a comma in the amount: it is not read and covers nothing
};
Cambio CalculaCambio(const QString& typed, double amountToPay);

// The promotion rule: a ticket holding "MEDICINA1" articles and nothing of another section cannot
// be paid. `sections` holds each line's trimmed section name, nullopt for a line without one.
bool HayArticulosMedicina1(const QVector<std::optional<QString>>& sections);
bool HaySoloMedicina1(const QVector<std::optional<QString>>& sections);
bool PromocionBloqueaCobro(const QVector<std::optional<QString>>& sections);

// Which top-up flag a section name sets: 1 TELCEL, 2 MOVISTAR, 0 none (exact upper-case text).
int SeccionRecarga(const QString& sectionName);
