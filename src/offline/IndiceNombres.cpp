/*
 * Builds and searches an in-memory index of names folded to upper case without accents, and
 * answers LIKE-style patterns against it. Constructor collects the folded names; Termina sorts
 * them by folded name, then id, and writes a list of name positions, as varint gaps, for every
 * three-byte window, plus one list of the names too short to hold a window. Busca picks the
 * cheapest lists from the pattern's plain pieces and walks them in name order, or scans every name
 * when no list helps. Each candidate is confirmed with Patron::Coincide. Names and patterns pass
 * through the same folding table, so they compare byte for byte.
 */
#include "offline/IndiceNombres.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <queue>
#include <unordered_map>

namespace {

// Each UTF-16 unit as the index compares it: its base letter in upper case; 0 for a combining mark,
// which the server's collation ignores. Surrogates stay as they are (folded as whole characters).
const std::vector<char16_t>& TablaPliegue()
{
    // The static local is built on the first call and shared from then on. Its 65536 entries map
    // every UTF-16 unit to its folded unit.
    static const std::vector<char16_t> tabla = [] {
        std::vector<char16_t> t(0x10000);
        for (uint32_t c = 0; c < 0x10000; ++c) {
            QChar ch{char16_t(c)};
            if (ch.isSurrogate()) {
                t[c] = char16_t(c);
                continue;
            }
            // A zero entry tells PliegaUno to drop the unit, so a separate combining accent leaves
            // nothing in the folded text.
            if (ch.category() == QChar::Mark_NonSpacing) {
                t[c] = 0;
                continue;
            }
            char16_t f = char16_t(c);
            // Ǖ takes two steps (Ü, then U); a capital may decompose once more.
            for (int vuelta = 0; vuelta < 3; ++vuelta) {
                const QChar fc{f};
                // Only the first unit of a canonical decomposition is kept, so 'é' becomes 'e'
                // plus a mark, and then 'E' after toUpper. A first unit that is a surrogate is
                // skipped so the result stays one unit.
                if (fc.decompositionTag() == QChar::Canonical) {
                    const QString d = fc.decomposition();
                    if (!d.isEmpty() && !d.at(0).isSurrogate())
                        f = d.at(0).unicode();
                }
                f = QChar(f).toUpper().unicode();
            }
            t[c] = f;
        }
        return t;
    }();
    return tabla;
}

// Standard UTF-8 encoding of one code point in 1 to 4 bytes. For example, U+00C9 gives 0xC3 0x89.
void PonUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s.push_back(char(c));
    } else if (c < 0x800) {
        s.push_back(char(0xC0 | (c >> 6)));
        s.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(char(0xE0 | (c >> 12)));
        s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(char(0x80 | (c & 0x3F)));
    } else {
        s.push_back(char(0xF0 | (c >> 18)));
        s.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Appends the folded character that starts at `i` of `t`; returns how many units it took.
int PliegaUno(std::string& s, QStringView t, qsizetype i)
{
    const char16_t u = t[i].unicode();
    // A valid surrogate pair is only upper-cased as a whole code point and is not looked up in the
    // table, so its accents stay. A lone surrogate falls through to the table, which maps it to
    // itself.
    if (QChar::isHighSurrogate(u) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
        PonUtf8(s, QChar::toUpper(QChar::surrogateToUcs4(u, t[i + 1].unicode())));
        return 2;
    }
    const char16_t f = TablaPliegue()[u];
    if (f != 0)
        PonUtf8(s, f);
    return 1;
}

// Besides the rarest window of a text, how many of the next rarest a name must hold before it is
// read: their lists are read in order, far cheaper than the names they leave out.
constexpr size_t kTambien = 2;

// How many bytes the UTF-8 character that starts with `b` takes.
size_t LargoUtf8(unsigned char b)
{
    // Lead bytes below 0xC0 count as 1, so a continuation byte reached by mistake still moves on
    // by one.
    return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// Packs three bytes into the low 24 bits, first byte highest. Sorting keys therefore orders
// windows as their bytes compare.
uint32_t Clave(const char* p)
{
    return uint32_t(uint8_t(p[0])) << 16 | uint32_t(uint8_t(p[1])) << 8 | uint8_t(p[2]);
}

// Little-endian base-128 with a high continuation bit. For example, 300 is written as 0xAC 0x02.
void PonVarint(std::vector<uint8_t>& v, uint32_t x)
{
    while (x >= 0x80) {
        v.push_back(uint8_t(x | 0x80));
        x >>= 7;
    }
    v.push_back(uint8_t(x));
}

// Advances `p` past the bytes it reads. It expects a complete varint; it does not check the end of
// the buffer.
uint32_t LeeVarint(const uint8_t*& p)
{
    uint32_t x = *p & 0x7F;
    for (int corrimiento = 7; *p++ & 0x80; corrimiento += 7)
        x |= uint32_t(*p & 0x7F) << corrimiento;
    return x;
}

// A list being read: positions in name order, each stored as its distance from the one before.
struct Cursor {
    const uint8_t* p;
    const uint8_t* fin;
    uint32_t pos; // the current position
    // Running sum of the gaps, starting at -1. The first gap of a list is the position plus one,
    // so the first Avanza lands on that position.
    int64_t antes;

    // Returns false once the list is used up. In that case `pos` keeps the last position read.
    bool Avanza()
    {
        if (p == fin)
            return false;
        antes += LeeVarint(p);
        pos = uint32_t(antes);
        return true;
    }
};

} // namespace

std::string IndiceNombres::Pliega(QStringView nombre)
{
    std::string s;
    // Reserves one byte per UTF-16 unit. Accented letters grow to more bytes and let the string
    // reallocate.
    s.reserve(size_t(nombre.size()));
    for (qsizetype i = 0; i < nombre.size();)
        i += PliegaUno(s, nombre, i);
    return s;
}

IndiceNombres::Patron::Patron(QStringView texto)
{
    auto pon = [this](Tipo t) {
        if (t == Tipo::Todo && !piezas_.empty() && piezas_.back().tipo == Tipo::Todo)
            return;
        piezas_.push_back({t, {}});
    };
    pon(Tipo::Todo);
    bool cierraConTodo = true;
    for (qsizetype i = 0; i < texto.size();) {
        const QChar c = texto[i];
        if (c == QLatin1Char('%')) {
            pon(Tipo::Todo);
            ++i;
        } else if (c == QLatin1Char('_')) {
            pon(Tipo::Uno);
            ++i;
        } else {
            if (c == QLatin1Char('\\')) {
                ++i;
                if (i == texto.size()) {
                    // The backslash takes the closing % of '%texto%' as it is.
                    cierraConTodo = false;
                    if (piezas_.back().tipo != Tipo::Texto)
                        piezas_.push_back({Tipo::Texto, {}});
                    piezas_.back().texto.push_back('%');
                    break;
                }
            }
            if (piezas_.back().tipo != Tipo::Texto)
                piezas_.push_back({Tipo::Texto, {}});
            i += PliegaUno(piezas_.back().texto, texto, i);
        }
    }
    if (cierraConTodo)
        pon(Tipo::Todo);
    // A character that folds to nothing leaves an empty piece behind.
    piezas_.erase(std::remove_if(piezas_.begin(), piezas_.end(),
                                 [](const Pieza& p) { return p.tipo == Tipo::Texto && p.texto.empty(); }),
                  piezas_.end());
    piezas_.erase(
        std::unique(piezas_.begin(), piezas_.end(),
                    [](const Pieza& a, const Pieza& b) { return a.tipo == Tipo::Todo && b.tipo == Tipo::Todo; }),
        piezas_.end());
    if (piezas_.size() == 1 && piezas_[0].tipo == Tipo::Todo) {
        esSoloTexto_ = true;
    } else if (piezas_.size() == 3 && piezas_[0].tipo == Tipo::Todo && piezas_[1].tipo == Tipo::Texto &&
               piezas_[2].tipo == Tipo::Todo) {
        esSoloTexto_ = true;
        soloTexto_ = piezas_[1].texto;
    }
}

bool IndiceNombres::Patron::Coincide(std::string_view plegado) const
{
    if (esSoloTexto_) {
        // The common %text% case avoids the backtracking in Desde with a single byte search.
        return soloTexto_.empty() ||
               memmem(plegado.data(), plegado.size(), soloTexto_.data(), soloTexto_.size()) != nullptr;
    }
    // Backtracking match from the first piece at byte 0.
    return Desde(0, plegado, 0);
}

bool IndiceNombres::Patron::Desde(size_t i, std::string_view nombre, size_t pos) const
{
    for (; i < piezas_.size(); ++i) {
        const Pieza& p = piezas_[i];
        switch (p.tipo) {
        case Tipo::Texto:
            // Texto must match byte for byte at `pos`. Folded bytes make this compare in the same
            // way as the collation.
            if (nombre.compare(pos, p.texto.size(), p.texto) != 0 || nombre.size() - pos < p.texto.size())
                return false;
            pos += p.texto.size();
            break;
        case Tipo::Uno:
            if (pos >= nombre.size())
                return false;
            // Uno steps over one whole UTF-8 character, judged by its lead byte.
            pos += LargoUtf8(uint8_t(nombre[pos]));
            break;
        case Tipo::Todo:
            if (i + 1 == piezas_.size())
                return true;
            if (piezas_[i + 1].tipo == Tipo::Texto) {
                const std::string& t = piezas_[i + 1].texto;
                for (size_t q = nombre.find(t, pos); q != std::string_view::npos; q = nombre.find(t, q + 1)) {
                    if (Desde(i + 2, nombre, q + t.size()))
                        return true;
                }
                return false;
            }
            for (size_t q = pos; q <= nombre.size(); q += q < nombre.size() ? LargoUtf8(uint8_t(nombre[q])) : 1) {
                if (Desde(i + 1, nombre, q))
                    return true;
            }
            return false;
        }
    }
    return pos == nombre.size();
}

void IndiceNombres::Constructor::Agrega(qint64 id, QStringView nombre)
{
    // The leading 0 is pushed on the first call, so `inicios_` always holds one more entry than
    // `ids_`.
    if (inicios_.empty())
        inicios_.push_back(0);
    for (qsizetype i = 0; i < nombre.size();)
        i += PliegaUno(nombres_, nombre, i);
    // Offsets are 32-bit, so the folded names together must stay below 4 GiB.
    inicios_.push_back(uint32_t(nombres_.size()));
    ids_.push_back(id);
}

std::shared_ptr<const IndiceNombres> IndiceNombres::Constructor::Termina(qint64 cambio, const std::atomic<bool>* dejar)
{
    auto deja = [dejar] { return dejar && dejar->load(); };
    auto indice = std::make_shared<IndiceNombres>();
    indice->cambio_ = cambio;
    const size_t n = ids_.size();
    if (inicios_.empty())
        inicios_.push_back(0);
    auto nombre = [this](uint32_t i) {
        return std::string_view(nombres_.data() + inicios_[i], inicios_[i + 1] - inicios_[i]);
    };
    std::vector<uint32_t> orden(n);
    std::iota(orden.begin(), orden.end(), 0u);
    // Equal folded names are ordered by id, so name order is total and repeatable between builds.
    std::sort(orden.begin(), orden.end(), [&](uint32_t a, uint32_t b) {
        const int c = nombre(a).compare(nombre(b));
        return c != 0 ? c < 0 : ids_[a] < ids_[b];
    });
    indice->nombres_.reserve(nombres_.size());
    indice->inicios_.reserve(n + 1);
    indice->ids_.reserve(n);
    indice->inicios_.push_back(0);
    for (const uint32_t i : orden) {
        indice->nombres_.append(nombre(i));
        indice->inicios_.push_back(uint32_t(indice->nombres_.size()));
        indice->ids_.push_back(ids_[i]);
    }
    // The builder's buffers are released before the lists are built, which keeps peak memory near
    // one copy of the names. The Constructor is left empty.
    orden = {};
    nombres_ = {};
    inicios_ = {};
    ids_ = {};
    if (deja())
        return nullptr;

    // One list per window, in two passes over the names: the first counts what each list takes,
    // the second writes the lists in place, so that building takes little more than the index.
    // Windows of plain ASCII find their list in a flat table.
    struct Armada {
        // Per window: its key, how many names hold it, its encoded byte length, the write offset
        // during pass 1, and the last name position counted.
        uint32_t clave;
        uint32_t cuantos = 0;
        uint32_t bytes = 0;
        uint32_t escribe = 0;
        int64_t ultimo = -1;
    };
    std::vector<Armada> armadas;
    // 2^21 slots, 7 bits from each of the three ASCII bytes. Windows with any byte of 0x80 or
    // above go through the hash map instead.
    std::vector<int32_t> ascii(1u << 21, -1);
    std::unordered_map<uint32_t, int32_t> otras;
    auto armada = [&](uint32_t clave) -> Armada& {
        int32_t* lugar = (clave & 0x808080u) == 0
                             ? &ascii[(clave >> 16) << 14 | ((clave >> 8) & 0x7F) << 7 | (clave & 0x7F)]
                             : &otras.try_emplace(clave, -1).first->second;
        if (*lugar < 0) {
            *lugar = int32_t(armadas.size());
            armadas.push_back({clave});
        }
        return armadas[size_t(*lugar)];
    };
    // Gives the same byte count that the writing loop of pass 1 produces for each gap.
    auto largoVarint = [](uint32_t x) { return x < (1u << 7) ? 1u : x < (1u << 14) ? 2u : x < (1u << 21) ? 3u : 4u; };
    for (int pasada = 0; pasada < 2; ++pasada) {
        if (deja())
            return nullptr;
        for (uint32_t pos = 0; pos < n; ++pos) {
            const std::string_view s = indice->Nombre(pos);
            for (size_t k = 0; k + 3 <= s.size(); ++k) {
                Armada& a = armada(Clave(s.data() + k));
                // A window counts once per name, so the list never holds a zero gap.
                if (a.ultimo == int64_t(pos))
                    continue; // the window met again in the same name
                // Gaps are measured from the last name holding the window. For example, names 0, 4
                // and 5 give the gaps 1, 4 and 1.
                uint32_t delta = uint32_t(int64_t(pos) - a.ultimo);
                a.ultimo = pos;
                if (pasada == 0) {
                    a.bytes += largoVarint(delta);
                    ++a.cuantos;
                } else {
                    // Pass 1 writes into the space that pass 0 measured for this window, starting
                    // at its `escribe` offset.
                    uint8_t* p = indice->listas_.data() + a.escribe;
                    for (; delta >= 0x80; delta >>= 7)
                        *p++ = uint8_t(delta | 0x80);
                    *p++ = uint8_t(delta);
                    a.escribe = uint32_t(p - indice->listas_.data());
                }
            }
        }
        if (pasada == 0) {
            // Each list's place, in the order of the windows.
            std::vector<uint32_t> porClave(armadas.size());
            std::iota(porClave.begin(), porClave.end(), 0u);
            // `claves_` comes out ascending, which the binary search in ListaDe relies on.
            std::sort(porClave.begin(), porClave.end(),
                      [&](uint32_t x, uint32_t y) { return armadas[x].clave < armadas[y].clave; });
            indice->claves_.reserve(armadas.size());
            indice->cuantos_.reserve(armadas.size());
            indice->desde_.reserve(armadas.size() + 1);
            uint32_t total = 0;
            for (const uint32_t i : porClave) {
                Armada& a = armadas[i];
                indice->claves_.push_back(a.clave);
                indice->cuantos_.push_back(a.cuantos);
                indice->desde_.push_back(total);
                a.escribe = total;
                // Resetting `ultimo` makes pass 1 compute exactly the gaps that pass 0 counted.
                a.ultimo = -1;
                total += a.bytes;
            }
            indice->desde_.push_back(total);
            indice->listas_.resize(total);
        }
    }
    int64_t ultimoCorto = -1;
    for (uint32_t pos = 0; pos < n; ++pos) {
        // Names under three bytes have no windows. They get their own list so that searches for
        // short pieces can still reach them.
        if (indice->Nombre(pos).size() < 3) {
            PonVarint(indice->cortos_, uint32_t(int64_t(pos) - ultimoCorto));
            ultimoCorto = pos;
            ++indice->cuantosCortos_;
        }
    }
    indice->cortos_.shrink_to_fit();
    return indice;
}

IndiceNombres::Lista IndiceNombres::ListaDe(uint32_t clave) const
{
    // Binary search of the window. An absent window gives an empty Lista with `cuantos` equal to
    // 0.
    const auto it = std::lower_bound(claves_.begin(), claves_.end(), clave);
    if (it == claves_.end() || *it != clave)
        return {};
    const size_t i = size_t(it - claves_.begin());
    return {listas_.data() + desde_[i], listas_.data() + desde_[i + 1], cuantos_[i]};
}

QVector<IndiceNombres::Hallado> IndiceNombres::Busca(const Patron& patron, int maximo,
                                                     const std::function<bool(qint64)>& fuera) const
{
    QVector<Hallado> out;
    if (maximo <= 0 || ids_.empty())
        return out;
    auto prueba = [&](uint32_t pos) {
        if (fuera && fuera(ids_[pos]))
            return false;
        const std::string_view s = Nombre(pos);
        if (!patron.Coincide(s))
            return false;
        out.append({ids_[pos], s});
        // Returns true once `maximo` results are collected, which stops every walk below.
        return out.size() >= maximo;
    };

    // The rarest window of the pattern's plain pieces: every name that matches holds it, and the
    // next rarest ones, which a name must hold too before it is read.
    std::vector<Lista> listas;
    std::vector<Lista> tambien;
    uint64_t menos = UINT64_MAX;
    bool conTexto = false;
    {
        std::vector<std::pair<uint32_t, Lista>> ventanas;
        for (const Patron::Pieza& p : patron.piezas_) {
            if (p.tipo != Patron::Tipo::Texto || p.texto.size() < 3)
                continue;
            for (size_t k = 0; k + 3 <= p.texto.size(); ++k) {
                // Every window of a plain piece must occur in any matching name. A window that is
                // in no list ends the search at once with no results.
                const uint32_t clave = Clave(p.texto.data() + k);
                const Lista l = ListaDe(clave);
                if (l.cuantos == 0)
                    return out; // no name holds it
                ventanas.push_back({clave, l});
            }
        }
        std::sort(ventanas.begin(), ventanas.end(), [](const auto& a, const auto& b) {
            return a.second.cuantos != b.second.cuantos ? a.second.cuantos < b.second.cuantos : a.first < b.first;
        });
        // Sorting by count and then by key puts duplicate windows next to each other, so unique
        // removes them.
        ventanas.erase(std::unique(ventanas.begin(), ventanas.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       ventanas.end());
        if (!ventanas.empty()) {
            conTexto = true;
            menos = ventanas[0].second.cuantos;
            listas = {ventanas[0].second};
            // At most kTambien further lists, the next rarest, are kept to filter the rarest one.
            for (size_t i = 1; i < ventanas.size() && i <= kTambien; ++i)
                tambien.push_back(ventanas[i].second);
        }
    }
    if (!conTexto) {
        // Pieces of one or two bytes: every window that holds the piece, and the short names.
        for (const Patron::Pieza& p : patron.piezas_) {
            if (p.tipo != Patron::Tipo::Texto)
                continue;
            conTexto = true;
            const std::string_view t = p.texto;
            std::vector<Lista> estas;
            // The sum starts with the short names, since a name of one or two bytes can hold a
            // short piece without having any window.
            uint64_t suma = cuantosCortos_;
            for (size_t i = 0; i < claves_.size(); ++i) {
                const char c[3] = {char(claves_[i] >> 16), char(claves_[i] >> 8), char(claves_[i])};
                const std::string_view v(c, 3);
                const bool tiene =
                    t.size() == 1 ? v.find(t[0]) != std::string_view::npos : v.substr(0, 2) == t || v.substr(1, 2) == t;
                if (tiene) {
                    estas.push_back({listas_.data() + desde_[i], listas_.data() + desde_[i + 1], cuantos_[i]});
                    suma += cuantos_[i];
                }
            }
            // Of all short pieces, the one whose lists hold the fewest entries in total wins.
            if (suma < menos) {
                menos = suma;
                listas = std::move(estas);
                listas.push_back({cortos_.data(), cortos_.data() + cortos_.size(), cuantosCortos_});
            }
        }
        // A character between two pieces ("E_E"): the last byte of the one, then the character
        // (one byte, or the first of several), then the first byte of the other.
        const auto& piezas = patron.piezas_;
        for (size_t p = 0; p + 2 < piezas.size(); ++p) {
            if (piezas[p].tipo != Patron::Tipo::Texto || piezas[p + 1].tipo != Patron::Tipo::Uno ||
                piezas[p + 2].tipo != Patron::Tipo::Texto)
                continue;
            const uint32_t antes = uint8_t(piezas[p].texto.back());
            const uint32_t despues = uint8_t(piezas[p + 2].texto.front());
            std::vector<Lista> estas;
            uint64_t suma = 0;
            for (size_t i = 0; i < claves_.size(); ++i) {
                const uint32_t k = claves_[i];
                // The middle byte may be the single-byte character, with `despues` following it. A
                // middle byte of 0xC0 or above is the lead byte of a longer character, so the
                // third byte is a continuation and is not compared.
                if ((k >> 16) == antes && ((k & 0xFF) == despues || ((k >> 8) & 0xFF) >= 0xC0)) {
                    estas.push_back({listas_.data() + desde_[i], listas_.data() + desde_[i + 1], cuantos_[i]});
                    suma += cuantos_[i];
                }
            }
            if (suma < menos) {
                menos = suma;
                listas = std::move(estas);
            }
        }
    }
    // With several lists, `menos` counts repeats. For example, with 1000 names, 1600 entries
    // exceed 1500, so a straight scan is cheaper.
    if (!conTexto || (listas.size() > 1 && !patron.esSoloTexto_ && menos > uint64_t(ids_.size()) * 3 / 2)) {
        // Only wildcards, or short pieces in most names around a wildcard that few of them match
        // ("E_E_E"): reading the names in order costs less than reading that many lists together.
        for (uint32_t pos = 0; pos < ids_.size(); ++pos) {
            if (prueba(pos))
                break;
        }
        return out;
    }
    if (listas.size() == 1) {
        std::vector<Cursor> otros;
        for (const Lista& l : tambien) {
            // An empty filter list means no name can hold that window, so there is nothing to
            // find.
            otros.push_back({l.p, l.fin, 0, -1});
            if (!otros.back().Avanza())
                return out;
        }
        Cursor c{listas[0].p, listas[0].fin, 0, -1};
        while (c.Avanza()) {
            bool enTodas = true;
            for (Cursor& o : otros) {
                // Each filter list only moves forward, because all lists and the main cursor run
                // in ascending name position.
                while (o.pos < c.pos) {
                    if (!o.Avanza())
                        return out; // that list holds no name further on
                }
                // A name is read only when it occurs in every filter list as well as in the rarest
                // list.
                enTodas = enTodas && o.pos == c.pos;
            }
            if (enTodas && prueba(c.pos))
                break;
        }
        return out;
    }
    // Several lists read together in name order, each position once.
    auto mayor = [](const Cursor& a, const Cursor& b) { return a.pos > b.pos; };
    std::vector<Cursor> cursores;
    cursores.reserve(listas.size());
    for (const Lista& l : listas) {
        Cursor c{l.p, l.fin, 0, -1};
        if (c.Avanza())
            cursores.push_back(c);
    }
    std::priority_queue<Cursor, std::vector<Cursor>, decltype(mayor)> cola(mayor, std::move(cursores));
    int64_t ultimo = -1;
    while (!cola.empty()) {
        Cursor c = cola.top();
        cola.pop();
        // The same name can appear in several lists. `ultimo` makes sure each one is tested once.
        if (int64_t(c.pos) != ultimo) {
            ultimo = c.pos;
            if (prueba(c.pos))
                break;
        }
        if (c.Avanza())
            cola.push(c);
    }
    return out;
}

size_t IndiceNombres::Bytes() const
{
    // `sizeof(*this)` covers the object and its vector headers; the rest adds each buffer's
    // reserved capacity rather than its used size.
    return sizeof(*this) + nombres_.capacity() + inicios_.capacity() * sizeof(uint32_t) +
           ids_.capacity() * sizeof(qint64) +
           (claves_.capacity() + desde_.capacity() + cuantos_.capacity()) * sizeof(uint32_t) + listas_.capacity() +
           cortos_.capacity();
}
