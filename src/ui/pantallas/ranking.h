// Ranking: the table of the server's best characters (place, name and
// class, level, resets, player kills), a dot for those online and the count
// of players online. It shows one answer of api/ranking.php and has no
// request of its own: the world scene opens it with the own name (abrir),
// hands it the answer (poner) or a failure text (decir), and hides it when
// it asks to close.
//
// It draws its own copy of the panel frame on a layer of the panels' order
// (15), hidden at start, redrawn on demand, at the interface scale of the
// screen height (bounds 0.5 and 1.6). Rows are 30 high, as many as fit; the
// first shown row is clamped so that scrolling past the end stops at the
// last full page. While shown every press is consumed (the world below gets
// nothing); presses are snapped to the nearest button; the wheel scrolls a
// row a step; Escape asks to close; mouse events made from touches are
// dropped; dragging does not scroll.
//
// Every key of the answer is read with its default. Main thread only.
#pragma once
#include <string>
#include <string_view>

#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"
#include "ui/marco/ventana_propia.h"

namespace velmora {

class Ranking : public VentanaPropia {
public:
    using Rect = motor::Rect;
    static constexpr int ORDEN = 15;
    static constexpr float FILA = 30;  // row height (× e)

    Ranking();

    // The class names of this table; "" for any other number.
    static std::string NOMBRE_CLASE(int clase);

    // Stores the own name, shows "Buscando…" until poner, scrolls to the top, plays "abrir".
    void abrir(const std::string& mi_nombre);
    // The answer: `ranking` (rows) and `online`.
    void poner(const motor::Valor& d);
    // A failed request: an empty table with this text in its place, no online count.
    void decir(std::string_view t);

    // ---- read by tests
    const std::string& mi_nombre() const { return _yo_soy; }
    const motor::Valor& filas() const { return _filas; }
    int conectados() const { return _conectados; }
    bool cargando() const { return _cargando; }
    int desde() const { return _desde; }
    const ListaHits& botones() const { return _botones; }
    // "%d conectado%s".
    static std::string texto_conectados(int n);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void _al_apretar(glm::vec2 p) override;
    // Drags are taken (the world below gets none) but do not scroll.
    bool _al_mover(glm::vec2 /*p*/, bool arrastre) override { return arrastre; }
    void _al_rodar(glm::vec2 p, float dy) override;

private:
    void _fila(motor::Lienzo& l, const motor::Valor& f, const Rect& r, float e);

    motor::FuentePtr _fuente;
    motor::Valor _filas = motor::Valor::nueva_lista();
    int _conectados = 0;
    std::string _yo_soy;
    std::string _fallo;
    bool _cargando = false;
    int _desde = 0;
    ListaHits _botones;
};

}  // namespace velmora
