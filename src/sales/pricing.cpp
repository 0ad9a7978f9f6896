/*
 * Time-of-day price bands, the card surcharge, change from a typed amount, and the section rules
 * that block payment or mark a phone top-up. PriceBands mirrors the four slot pairs kept in
 * AppGlobals, with index i matching slot i+1. ElegirHorario and HorarioDePrecio pick a band from
 * the seconds of the day. The remaining functions are pure and take only their arguments.
 */
#include "sales/pricing.h"

#include "base/Numbers.h"
#include "base/NumeroTecleado.h"
#include "base/SharedState.h"

#include <cmath>

PriceBands PriceBands::FromGlobals(const AppGlobals& g)
{
    PriceBands b;
    b.start[0] = g.PriceSlot1Start, b.end[0] = g.PriceSlot1End;
    b.start[1] = g.PriceSlot2Start, b.end[1] = g.PriceSlot2End;
    b.start[2] = g.PriceSlot3Start, b.end[2] = g.PriceSlot3End;
    b.start[3] = g.PriceSlot4Start, b.end[3] = g.PriceSlot4End;
    return b;
}

void PriceBands::ToGlobals(AppGlobals& g) const
{
    g.PriceSlot1Start = start[0], g.PriceSlot1End = end[0];
    g.PriceSlot2Start = start[1], g.PriceSlot2End = end[1];
    g.PriceSlot3Start = start[2], g.PriceSlot3End = end[2];
    g.PriceSlot4Start = start[3], g.PriceSlot4End = end[3];
}

void PriceBands::SetBand(double horario, double inicialHours, double finalHours)
{
    // `horario` is compared as a double with 1 to 4, so a value such as 2.5 or 0 matches no band
    // and leaves the bands unchanged. For example, horario 2 with hours 7.5 and 14 sets start[1]
    // to 27000 and end[1] to 50400.
    for (int band = 1; band <= 4; ++band) {
        if (horario == band) {
            start[band - 1] = inicialHours * 3600;
            end[band - 1] = finalHours * 3600;
        }
    }
}

int ElegirHorario(const PriceBands& bands, double t)
{
    int chosen = 0;
    for (int i = 0; i < 4; ++i) {
        // Because both comparisons are strict, a time exactly on a bound is outside that band.
        // Later bands overwrite `chosen`: with band 1 from 28800 to 43200 and band 3 from 36000 to
        // 50000, the time 40000 gives 3.
        if (bands.start[i] < t && t < bands.end[i])
            chosen = i + 1;
    }
    return chosen;
}

int HorarioDePrecio(const PriceBands& bands, double t)
{
    int band = ElegirHorario(bands, t);
    return band == 0 ? 1 : band;
}

double RecargoTarjeta(double amountDue)
{
    if (amountDue <= 0)
        return 0;
    const long long cents = std::llround(amountDue * 100);
    // 3 % of the cents, rounded up to a whole peso (100 cents): ceil(cents * 3 / 10000).
    const long long pesos = (cents * 3 + 9999) / 10000;
    return double(pesos);
}

Cambio CalculaCambio(const QString& typed, double amountToPay)
{
    Cambio c;
    const NumeroTecleado::Partes p = NumeroTecleado::Lee(typed);
    // The leading number of the text, but never of "1,500": that would take 1 for fifteen hundred.
    if (p.falla == NumeroTecleado::Falla::Coma) {
        c.problema = NumeroTecleado::MensajeComa();
        c.change = RoundToCents(-amountToPay);
        return c;
    }
    c.received = LeadingNumber(typed);
    // For example, typing "200" against 187.50 gives change 12.50 and covers true.
    c.change = RoundToCents(c.received - amountToPay);
    c.covers = c.change >= 0;
    return c;
}

static const QString kMedicina1 = QStringLiteral("MEDICINA1");

bool HayArticulosMedicina1(const QVector<std::optional<QString>>& sections)
{
    for (const auto& s : sections) {
        if (s && *s == kMedicina1)
            return true;
    }
    return false;
}

bool HaySoloMedicina1(const QVector<std::optional<QString>>& sections)
{
    // Lines without a section are skipped, so an empty list, or one with only unnamed lines, gives
    // true.
    for (const auto& s : sections) {
        if (s && *s != kMedicina1)
            return false;
    }
    return true;
}

bool PromocionBloqueaCobro(const QVector<std::optional<QString>>& sections)
{
    // An empty ticket is not blocked, because HayArticulosMedicina1 is false for it. Lines without
    // a section do not lift the block.
    return HayArticulosMedicina1(sections) && HaySoloMedicina1(sections);
}

int SeccionRecarga(const QString& sectionName)
{
    if (sectionName == QStringLiteral("TELCEL"))
        return 1;
    if (sectionName == QStringLiteral("MOVISTAR"))
        return 2;
    return 0;
}
