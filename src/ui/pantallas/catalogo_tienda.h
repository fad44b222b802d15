// CatalogoTienda: the merchant's catalogue as the shop window shows it: a line
// of class chips and a line of type chips that filter the rows, the rows
// sorted by kind, level, grade and slot under section titles, armour sets
// gathered into one row each with the set offer's saving and a button that
// buys the whole set, and pages with arrows and a page label.
//
// A unit of its own that the shop window hosts: filas() is the pure layout
// (filter, sort, sections, sets, batches of six), paginas() splits it by
// height, and dibujar() draws into the rectangle it is given and hands its
// hit areas to the host (buttons with their action words, item cells by row
// id). The host passes every tapped action word to tomar(): the filter and
// page words ("fc:", "ft:", "pag:") are handled here; "set:" (buy a set) and
// "sinzen:" (shortage) are the host's.
//
// The state is the two filters and the page; reiniciar() when the window
// opens. Main thread only.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/base/rect.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/objeto.h"

namespace velmora {

class CatalogoTienda {
public:
    static constexpr int COLUMNAS = 6;
    static constexpr const char* VACIO = "No hay nada de esto para esa clase";

    // A set offer of the shop (`sets` of its answer).
    struct Oferta {
        std::string set, name, color;
        int req = 0;
        std::int64_t full = 0, price = 0;
        static Oferta leer(const motor::Valor& v);
    };
    // A layout row.
    struct Fila {
        enum class Tipo { TITULO, GRILLA, SET } tipo = Tipo::GRILLA;
        std::string titulo;                      // TITULO: the section's title
        std::vector<const ItemRecord*> objetos;  // GRILLA: 1 … 6 rows side by side; SET: its pieces by slot
        std::string set;                         // SET: the set code
        const Oferta* oferta = nullptr;          // SET: the offer, null without one
    };
    // A chip of the filter lines.
    struct Chip {
        std::string texto, accion;
        bool operator==(const Chip&) const = default;
    };
    // What the catalogue reads of its host.
    struct Datos {
        const std::vector<ItemRecord>* filas = nullptr;  // the catalogue rows
        const std::vector<Oferta>* sets = nullptr;
        double descuento = 0;
        std::int64_t zen = 0;
        int clase = 1;  // the player's class number
        int nivel = 1;
        int resets = 0;
        std::int64_t elegido = -1;  // the selected row id
    };
    // Where its hit areas go.
    struct Hits {
        ListaHits botones;
        std::vector<std::pair<std::int64_t, motor::Rect>> celdas;
    };

    // ---- pure rules
    static int bit_de_clase(int clase) { return 1 << (std::clamp(clase < 1 ? 1 : clase, 1, 7) - 1); }
    static std::string tipo_de(const ItemRecord& o);
    static std::vector<Chip> chips_clase(const std::vector<ItemRecord>& filas, int clase);
    static std::vector<Chip> chips_tipo(const std::vector<ItemRecord>& filas);
    // The layout rows for a class bit (0: every class) and a type filter.
    static std::vector<Fila> filas(const std::vector<ItemRecord>& todas, const std::vector<Oferta>& sets, int bit,
                                   const std::string& tipo);
    // Heights of the rows (cell side `lado`, scale e), and the first row of each page.
    static float alto_fila(const Fila& f, float lado, float e);
    static std::vector<std::size_t> paginas(const std::vector<Fila>& filas, float lado, float alto, float e);
    // A set row is complete with an offer and at least five pieces.
    static bool completo(const Fila& f) { return f.oferta && f.objetos.size() >= 5; }
    // 2.5M, 4k, 999.
    static std::string corto(std::int64_t n);

    // ---- state
    int filtro_clase = -1;  // -1 the own class, 0 every class, else one class bit
    std::string filtro_tipo = "todo";
    int pagina = 0;
    int total_paginas = 1;

    void reiniciar();
    // Handles the filter and page words; false for any other word.
    bool tomar(std::string_view accion);
    void rueda(int paso);

    void dibujar(motor::Lienzo& l, const motor::Fuente& f, const motor::Rect& area, float e, const Datos& d,
                 Hits& hits);

private:
    float _chips(motor::Lienzo& l, const motor::Fuente& f, const motor::Rect& area, float y, float e,
                 const std::vector<Chip>& chips, const std::string& lit, Hits& hits);
    void _celda(motor::Lienzo& l, const motor::Fuente& f, const ItemRecord& o, const motor::Rect& r, float e,
                const Datos& d, Hits& hits);
    void _set(motor::Lienzo& l, const motor::Fuente& f, const Fila& fila, const motor::Rect& r, float lado, float e,
              const Datos& d, Hits& hits);
    void _pie(motor::Lienzo& l, const motor::Fuente& f, const motor::Rect& area, float e, Hits& hits);
};

}  // namespace velmora
