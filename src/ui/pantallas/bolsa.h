// Bolsa: the bag screen. A modal layer at order 15 that draws its own copy of
// the panel frame (880 × 620 at scale 1): the header (title, zen, close,
// "Ordenar", "Ponerme lo mejor"), the paper doll of twelve equipment slots,
// the 8 × 8 bag grid, the notice box, the jewel mode's "Cancelar" and, for the
// selected item, its card (DetalleObjeto).
//
// It sends no request: item actions go out as accion_pedida(action, row id or
// -1), upgrades as subir_pedido(jewel id, item id), closing as cerrar_pedido;
// the world scene posts them and hands the answers back with refrescar and
// decir. While a request of the bag is out (esperando), its buttons and jewel
// taps do nothing and the notice shows "…", so a double tap never spends two
// jewels. It follows zen_cambio of Bus while shown.
//
// Input, while shown: Escape asks to close; a press is snapped (acertar) and
// tested against the buttons in drawing order, then the item cells; a press
// elsewhere clears the selection. Every press is consumed. Redraws on change,
// every frame while item pictures load, and each second while a trial item is
// selected. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/base/senal.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"
#include "ui/marco/ventana_propia.h"
#include "ui/pantallas/objeto.h"

namespace velmora {

class Bolsa : public VentanaPropia {
public:
    static constexpr int ORDEN = 15;
    static constexpr int COLUMNAS = 8;
    static constexpr int FILAS = 8;

    // One equipment slot of the doll: slot number, the word and faint icon of
    // the empty slot, and its centre as shares of the doll's area.
    struct Hueco {
        int slot;
        const char* palabra;
        const char* icono;
        float x, y;
    };
    static const std::vector<Hueco>& HUECOS();

    Bolsa();

    void mostrar(std::vector<ItemRecord> objetos, std::int64_t zen);
    void refrescar(std::vector<ItemRecord> objetos, std::int64_t zen);
    void decir(std::string_view t);
    void poner_zen(std::int64_t zen);
    // A request of the bag is out: buttons and jewel taps wait, the notice shows "…".
    void poner_esperando(bool si);
    // The own class number, for the card's class line.
    void poner_clase(int clase) { _clase = clase; }

    motor::Senal<std::string, std::int64_t> accion_pedida;
    motor::Senal<std::int64_t, std::int64_t> subir_pedido;

    // ---- read by the world scene and tests
    const std::vector<ItemRecord>& objetos() const { return _objetos; }
    std::int64_t zen() const { return _zen; }
    const std::string& aviso() const { return _aviso; }
    std::int64_t elegido() const { return _elegido; }
    std::int64_t joya_elegida() const { return _joya; }
    bool esperando() const { return _esperando; }
    const ListaHits& botones() const { return _botones; }
    // Item cells of the last drawing: row id -> rectangle, in drawing order.
    const std::vector<std::pair<std::int64_t, motor::Rect>>& celdas() const { return _celdas; }
    const motor::Rect& marco() const { return _marco; }
    // The bag cell of an item (`slot` when in the bag and 0 … 63), or -1.
    static int celda_de(const ItemRecord& o);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void _al_apretar(glm::vec2 p) override;
    // Releases and drags over the bag stop at it.
    bool _al_soltar(glm::vec2) override { return true; }
    bool _al_mover(glm::vec2, bool arrastre) override { return arrastre; }
    void procesar(double delta) override;
    void al_entrar_arbol() override;

private:
    void _cabecera(motor::Lienzo& l);
    void _muneco(motor::Lienzo& l, const motor::Rect& r);
    void _grilla(motor::Lienzo& l, const motor::Rect& r);
    void _celda(motor::Lienzo& l, const ItemRecord& o, const motor::Rect& r);
    void _pie(motor::Lienzo& l);
    void _boton(motor::Lienzo& l, const motor::Rect& r, std::string_view t, std::string_view accion,
                const motor::Color& c, float tam = 15);
    void _tocar_celda(std::int64_t id);
    void _accion(const std::string& accion);
    const ItemRecord* _item(std::int64_t id) const { return por_id(_objetos, id); }

    std::vector<ItemRecord> _objetos;
    std::int64_t _zen = 0;
    std::string _aviso;
    std::int64_t _elegido = -1;
    std::int64_t _joya = -1;
    bool _esperando = false;
    int _clase = 0;
    float _escala = 1;
    motor::Rect _marco;
    motor::FuentePtr _fuente;
    ListaHits _botones;
    std::vector<std::pair<std::int64_t, motor::Rect>> _celdas;
    std::int64_t _segundo = 0;  // the clock second of the last trial redraw
};

}  // namespace velmora
