// Mercado: the window of an NPC shop (TIENDA) and of the vault (BAUL). The
// left half holds the merchant's catalogue or what the vault keeps, the
// right half the player's bag; the footer shows the selected row with the
// one action of its side (buy, sell, withdraw, deposit) and, for wearable
// pieces, how it compares with what is worn. The header carries the mode's
// money buttons: junk selling and repair in the shop, zen in and out in the
// vault.
//
// It holds no rules: every tap is accion_pedida(action, row id), which the
// world scene turns into a request, handing the answer back through
// refrescar, decir and sin_dinero. Prices shown are the server's; "te pagan"
// is only a guess (30 %).
//
// Not a Pantalla: it draws its own window (VentanaPropia) on layer 16, one
// above the panels, and tests taps from the first registered area to the last.
// The shop's left half is the catalogue (CatalogoTienda); the vault's and
// the bag's grids are 6 × 8 cells and page (arrows, or the wheel over a
// half), so bag cells past 48 and long vault lists stay reachable. While a money
// request is out (esperando) its buttons grey and the notice reads "…"; a
// purchase's price is shown taken off (reservar) until its answer, and the
// carried zen itself only ever comes from answers and snapshots.
//
// Rows are found in the half they were tapped in: a bag item may carry an
// id in the catalogue's numbering without being confused with it.
//
// Main thread only; the world scene makes it once and keeps it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"
#include "ui/marco/ventana_propia.h"
#include "ui/pantallas/catalogo_tienda.h"
#include "ui/pantallas/objeto.h"

namespace velmora {

class Mercado : public VentanaPropia {
public:
    using Rect = motor::Rect;
    using Color = motor::Color;
    static constexpr int ORDEN = 16;
    static constexpr int COLUMNAS = 6;
    static constexpr int FILAS = 8;
    static constexpr int CELDAS = COLUMNAS * FILAS;
    static constexpr std::int64_t SIN_NADA = -999999;
    static constexpr std::int64_t ID_CATALOGO = 900000;

    enum class Modo { TIENDA, BAUL };
    struct Acciones {
        const char* titulo;
        const char* izquierda;
        const char* derecha;
        const char* boton_izq;
        const char* accion_izq;
        const char* boton_der;
        const char* accion_der;
    };
    static const Acciones& ACCIONES(Modo m);

    Mercado();

    // ---- state (the world scene reads and sets these)
    Modo modo = Modo::TIENDA;
    std::vector<ItemRecord> ajenos;  // the left rows, numbered
    std::vector<ItemRecord> mios;    // the bag rows, worn pieces included
    std::int64_t zen = 0;
    std::int64_t zen_baul = 0;
    std::int64_t reparar_zen = -1;  // -1 no offer, 0 nothing to repair, else the price
    std::string aviso;
    motor::Valor sets = motor::Valor::nueva_lista();  // the shop's set offers
    double descuento = 0;
    int clase_propia = 1;  // class number of the player, for the class line and the catalogue
    int nivel = 1, resets = 0;

    // Opens in a mode with the left rows, the bag rows and the carried zen:
    // resets selection, notice, pages and the wait; plays "abrir".
    void mostrar(Modo que_modo, const motor::Valor& de_ellos, const motor::Valor& de_uno, std::int64_t cuanto_zen);
    // Replaces the rows and the zen after an answer; keeps pages and notice;
    // drops a selection that is no longer there.
    void refrescar(const motor::Valor& de_ellos, const motor::Valor& de_uno, std::int64_t cuanto_zen);
    void decir(const std::string& t);
    // "Dinero insuficiente: te faltan %s zen" (at least 1) here and as a short notice.
    void sin_dinero(std::int64_t faltan);

    // A money request is out: its buttons grey, the notice reads "…".
    void esperar();
    // Its answer came (the glue then says what happened, or refreshes).
    void terminar();
    bool esperando() const { return _esperando; }
    // The price of a purchase in flight, shown taken off the carried zen.
    void reservar(std::int64_t precio) {
        _reservado = precio < 0 ? 0 : precio;
        redibujar();
    }
    std::int64_t zen_mostrado() const;

    // The rows as they were received (for an answer that leaves a list out).
    motor::Valor crudos_ajenos() const;
    motor::Valor crudos_mios() const;

    // The row of an id in one half (izquierda: the left rows), or null.
    const ItemRecord* fila(std::int64_t id, bool izquierda) const;
    std::int64_t seleccion() const { return _seleccion; }
    bool seleccion_izquierda() const { return _sel_izq; }
    // The selected row, or null.
    const ItemRecord* elegida() const { return fila(_seleccion, _sel_izq); }
    int pagina_izq() const { return _pag_izq; }
    int pagina_bolsa() const { return _pag_bolsa; }

    // Action word and the selected row id (SIN_NADA when none).
    motor::Senal<const std::string&, std::int64_t> accion_pedida;

    // ---- read by tests
    const ListaHits& botones() const { return _botones; }
    float escala() const { return _escala; }
    const Rect& caja() const { return _caja; }  // the window's box at the last drawing
    // The cell rectangle of a row drawn in a half, or an empty rect.
    Rect celda_de(std::int64_t id, bool izquierda) const;

    // Thousands with dots, no sign.
    static std::string miles(std::int64_t n);
    // a × b saturated to the 64-bit range (prices times counts).
    static std::int64_t por(std::int64_t a, std::int64_t b);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void _al_apretar(glm::vec2 p) override;
    void _al_rodar(glm::vec2 p, float dy) override;
    void procesar(double delta) override;

private:
    struct Celda {
        Rect rect;
        bool izquierda;
        std::int64_t id;
    };
    void _numerar(const motor::Valor& de_ellos);
    void _cabecera(const Rect& caja);
    void _rejilla(const Rect& r, bool izquierda);
    void _catalogo_en(const Rect& r);
    void _celda(const Rect& q, const ItemRecord& o, bool izquierda);
    void _pie(const Rect& r);
    void _comparacion(const Rect& pie, const ItemRecord& o);
    void _boton(const Rect& r, std::string_view t, std::string_view accion, const Color& c, float tam = 15.0f);
    void _texto(glm::vec2 p, std::string_view t, float tam, const Color& c, bool centrado = false, float ancho = -1.0f);
    void _paginar(bool izquierda, int paso);
    int _paginas(bool izquierda) const;
    // Where a bag row goes on the whole (paged) grid, or -1 when it is not shown.
    int _lugar_bolsa(const ItemRecord& o, std::size_t indice) const;

    motor::Lienzo* _lienzo = nullptr;
    motor::FuentePtr _fuente;
    float _escala = 1.0f;
    Rect _caja;
    Rect _mitad_izq, _mitad_der;
    ListaHits _botones;
    std::vector<Celda> _celdas;
    std::int64_t _seleccion = SIN_NADA;
    bool _sel_izq = false;
    int _pag_izq = 0, _pag_bolsa = 0;
    bool _esperando = false;
    std::int64_t _reservado = 0;
    CatalogoTienda _catalogo;
    std::vector<CatalogoTienda::Oferta> _ofertas;
};

}  // namespace velmora
