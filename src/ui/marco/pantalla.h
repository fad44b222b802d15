// Pantalla: the base of the game's modal panels (the dialog, the view
// chooser, settings, shops, social and progression panels…). A layer at
// order 15 over the 3D view that owns what every panel shares: the dimmed
// backdrop, the framed box and its size rule (ancho_base × alto_base at the
// panel's scale, never closer than 24e to the screen edges), the title, the
// close button, the row of tabs, the notice line, paging by arrows, wheel
// and drag, the hit list and the dispatch of presses, Escape, and the
// redraw timers. A subclass says what its body shows (_cuerpo, which draws
// and registers its entries with boton / zona) and what its entries do
// (_accion); _solapa_cambio runs after a tab was pressed.
//
// Lifecycle: the world scene creates a panel on first use, keeps it, opens
// it with abrir() (or the panel's own opening call, which ends in abrir),
// hands it answers and failure texts (decir), and hides it when it emits
// cerrar_pedido (close button or Escape). The frame never hides itself.
// Hidden panels keep their data; abrir() clears the notice and the paging.
//
// Input: while shown, every press and drag anywhere is consumed, so the
// world beneath never sees a tap; presses are snapped (Estilo::acertar) and
// tested against the hit list from the last entry to the first (what is
// drawn later wins). Escape asks to close; other keys, releases and other
// mouse buttons go on. Mouse events made from touches are dropped. Text
// fields over a panel are layers of their own above it and take their keys
// first.
//
// Main thread only. It redraws on change, once a second with con_reloj,
// and every frame while item icons are loading.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"

namespace velmora {

class Pantalla : public motor::Capa {
public:
    using Rect = motor::Rect;
    using Color = motor::Color;
    static constexpr int ORDEN = 15;

    explicit Pantalla(std::string nombre = "Pantalla");
    ~Pantalla() override;

    // ---- set by the subclasses or the owner
    std::string titulo;
    std::string aviso;  // notice line under the title band; empty: none
    int solapa = 0;
    std::vector<std::string> solapas;
    float ancho_base = 760;
    float alto_base = 620;
    bool con_reloj = false;  // redraw once a second while shown

    motor::Senal<> cerrar_pedido;

    void abrir();
    void decir(std::string_view t);

    // ---- drawing helpers for the body (at the panel's scale)
    void boton(const Rect& r, std::string_view t, std::string_view accion, const Color& color, motor::Valor dato = {},
               float tam = 15.0f);
    void zona(const Rect& r, std::string_view accion, motor::Valor dato = {});
    void texto(glm::vec2 pos, std::string_view t, float tam = 15.0f, const Color& color = Estilo::TEXTO,
               bool centrado = false, float ancho = -1.0f);
    float parrafo(float x, float y, float ancho, std::string_view t, float tam = 15.0f,
                  const Color& color = Estilo::TEXTO);
    float alto_parrafo(float ancho, std::string_view t, float tam = 15.0f) const;
    void caja(const Rect& r, bool vivo = false);
    void flechas(const Rect& r, int total, int caben);
    static std::int64_t ahora();

    // ---- read by tests and owners
    const ListaHits& botones() const { return _botones; }
    float escala() const { return _escala; }
    int desde() const { return _desde; }
    const Rect& caja_panel() const { return _caja; }
    // The canvas being drawn: set only while the body draws (for shared drawing helpers).
    motor::Lienzo* lienzo_actual() const { return _lienzo; }
    // The per-frame step (the tree calls it through procesar).
    void paso(double delta);

    // Where the frame's sounds go ("abrir", "clic"); by default Audio of the running game.
    using Sonido = std::function<void(const std::string& nombre, double volumen)>;
    static void poner_sonido(Sonido s);
    // Plays a sound through that hook (also for the own-frame windows that share it).
    static void sonar(const std::string& nombre, double volumen) { _sonar(nombre, volumen); }

protected:
    virtual void _cuerpo(const Rect& /*r*/) {}
    virtual void _accion(const std::string& /*accion*/, const motor::Valor& /*dato*/) {}
    virtual void _solapa_cambio() {}

    void procesar(double delta) override { paso(delta); }
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override;

    motor::Lienzo* _lienzo = nullptr;  // the canvas being drawn (only during a draw)
    motor::FuentePtr _fuente;
    float _escala = 1.0f;
    ListaHits _botones;
    int _desde = 0;
    double _reloj = 0;
    float _arrastre_y = -1;

    static void _sonar(const std::string& nombre, double volumen);

private:
    void _solapas(const Rect& caja);
    void _pulsar(glm::vec2 p);
    Rect _caja;
};

}  // namespace velmora
