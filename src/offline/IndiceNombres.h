#pragma once

#include <QString>
#include <QStringView>
#include <QVector>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The articles' names of the local copy in memory, for the name search without a server: each name
// folded as the server's collation compares it (upper case, accents off), in name order (folded
// name, then id), with the lists of where every three-byte window of the folded names occurs
// (positions in name order, as growing differences of a few bytes each). A search walks the rarest
// list of its text and checks each name against the whole pattern, so it reads only a few names.
// Built once and never changed: a newer copy gets a new index.
class IndiceNombres {
public:
    // A name as the index compares it, in UTF-8: each character in upper case without its accent.
    static std::string Pliega(QStringView nombre);

    // `texto` as LIKE '%texto%' ESCAPE '\' reads it: % any text, _ any one character, a backslash
    // takes the next character as it is.
    class Patron {
    public:
        explicit Patron(QStringView texto);
        bool Coincide(std::string_view plegado) const;

    private:
        friend class IndiceNombres;
        enum class Tipo { Texto, Uno, Todo };
        struct Pieza {
            Tipo tipo;
            std::string texto;
        };
        bool Desde(size_t pieza, std::string_view nombre, size_t pos) const;
        std::vector<Pieza> piezas_;
        std::string soloTexto_; // the whole pattern when it is %text%: a plain substring
        bool esSoloTexto_ = false;
    };

    class Constructor {
    public:
        void Agrega(qint64 id, QStringView nombre);
        // The index of what was added; `cambio` is the copy's change counter it was read at. Null
        // when `dejar` turned true meanwhile (the copy is closing).
        std::shared_ptr<const IndiceNombres> Termina(qint64 cambio, const std::atomic<bool>* dejar = nullptr);

    private:
        std::string nombres_;
        std::vector<uint32_t> inicios_;
        std::vector<qint64> ids_;
    };

    struct Hallado {
        qint64 id = 0;
        std::string_view plegado;
    };
    // The first `maximo` names that match, in name order, leaving out the ids `fuera` names.
    QVector<Hallado> Busca(const Patron& patron, int maximo, const std::function<bool(qint64)>& fuera = nullptr) const;

    qint64 Cambio() const { return cambio_; }
    int Cuantos() const { return int(ids_.size()); }
    // What it takes in memory.
    size_t Bytes() const;

private:
    struct Lista {
        const uint8_t* p = nullptr;
        const uint8_t* fin = nullptr;
        uint32_t cuantos = 0;
    };
    Lista ListaDe(uint32_t clave) const;
    std::string_view Nombre(uint32_t pos) const
    {
        return std::string_view(nombres_.data() + inicios_[pos], inicios_[pos + 1] - inicios_[pos]);
    }

    qint64 cambio_ = 0;
    std::string nombres_;           // the folded names in name order, one after the other
    std::vector<uint32_t> inicios_; // where each starts, and the end
    std::vector<qint64> ids_;
    std::vector<uint32_t> claves_;  // the windows, in order
    std::vector<uint32_t> desde_;   // where each window's list starts in `listas_`, and the end
    std::vector<uint32_t> cuantos_; // how many names each list holds
    std::vector<uint8_t> listas_;
    std::vector<uint8_t> cortos_; // the names of fewer than three bytes, as a list
    uint32_t cuantosCortos_ = 0;
};
