// Misiones: the quest NPC's window. It lists the quests that NPC offers and
// the player's current ones, one row each: what is to be done, the reward,
// where it is done, the progress and the row's buttons (accept, hand in,
// drop, be guided there). It decides nothing: each button is a signal that
// the world scene turns into a request to api/quests.php; answers come back
// through poner (a new list) and decir (the notice line).
//
// It draws its own copy of the panel frame on a layer of the panels' order
// (15), hidden at start, and keeps the rows on a child layer clipped to the
// list rectangle, so a scroll redraws the visible rows alone. Both redraw on
// demand. The list is virtual: only the rows inside the rectangle are drawn
// and registered. A press inside the list only anchors; moving more than
// the drag threshold scrolls (and flings on release), a release without a
// drag is the tap. Every press is consumed while shown (the panel is modal).
// Taps test the frame's buttons first, then the rows', first to last.
//
// The quest record's texts are statics (misiones_textos.cpp) that the
// overlay's tracker and the world scene's guidance read too: the where-line
// (donde), the time until an event (_falta), the event names (EVENTOS), the
// first line, the reward line, the block texts and the rank of the order.
// Every key of a record is read with its default: a missing key never fails.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"
#include "ui/marco/ventana_propia.h"

namespace velmora {

class Misiones : public VentanaPropia {
public:
    using Rect = motor::Rect;
    static constexpr int ORDEN = 15;
    static constexpr float FILA = 90;        // row pitch (× e)
    static constexpr float ALTO_FILA = 82;   // row box (× e)
    static constexpr float RUEDA = 60;       // wheel step (× e)
    static constexpr float MIN_VEL = 5;      // px/s under which a fling stops
    static constexpr double FRENO = 0.02;    // fling velocity kept after one second
    static constexpr float VISIBLE_MIN = 4;  // px of a row button that must show to be hit

    Misiones();
    ~Misiones() override;

    // ---- read and written by the world scene
    std::string npc;                                   // the NPC whose list is shown (empty: opened away from one)
    std::string mapa_actual;                           // the current map id (empty offline)
    motor::Valor lista = motor::Valor::nueva_lista();  // the shown quests, in display order
    std::string aviso;

    motor::Senal<const std::string&> aceptar_pedido;
    motor::Senal<const std::string&> entregar_pedido;
    motor::Senal<const std::string&> dejar_pedido;
    motor::Senal<const motor::Valor&> guiar_pedido;

    // Remembers the NPC, shows "Preguntando…" until poner, resets scroll and notice, plays "abrir".
    void abrir(const std::string& que_npc);
    // The answer's `quests` (else `active`, else none), ordered.
    void poner(const motor::Valor& d);
    void decir(std::string_view t);

    // ---- the quest record's texts
    struct FilaEvento {
        std::string_view codigo, texto;
    };
    static const FilaEvento EVENTOS[7];
    // The event's name in sentences; "un evento" for another code.
    static std::string_view evento(std::string_view codigo);
    // The where-line of a quest, empty when it has none.
    static std::string donde(const motor::Valor& q);
    // Seconds until an event in words: "un momento", "%d min", "%d h %02d min".
    static std::string _falta(std::int64_t s);
    // The first line, by type.
    static std::string que_hacer(const motor::Valor& q);
    // The reward line, its parts joined by " · ".
    static std::string premio(const motor::Valor& q);
    // The text of a `block` key.
    static std::string _traba(const motor::Valor& q);
    // 0 ready to hand in … 5 done for good.
    static int rango(const motor::Valor& q);
    // Active, its progress at the goal and not a treasure map.
    static bool lista_para_entregar(const motor::Valor& q);
    // The list ordered by rank, equal ranks in the answer's order.
    static motor::Valor ordenar(const motor::Valor& quests);
    // The map table's name of a map id (empty when the table has none); the
    // world scene gives the travel table's. A missing name shows the id;
    // with no hook set, the game's map table names the ids it holds.
    using NombreMapa = std::function<std::string(const std::string& id)>;
    static void poner_nombre_mapa(NombreMapa f);
    static std::string nombre_mapa(const std::string& id);
    // The caption of an NPC role; the HUD's table by default.
    using Oficio = std::function<std::string(const std::string& rol)>;
    static void poner_oficio(Oficio f);

    // ---- read by tests
    bool cargando() const { return _cargando; }
    float escala() const { return _e; }
    float desplazamiento() const { return _desp; }
    float desplazamiento_max() const { return _desp_max; }
    float velocidad() const { return _vel; }
    const Rect& rect_lista() const { return _rect_lista; }
    const Rect& caja() const { return _caja; }
    const ListaHits& botones_marco() const { return _marco; }
    const ListaHits& botones_lista() const { return _filas; }
    motor::Capa& capa_filas() { return *_capa_filas; }
    // The rows drawn by the last list redraw, [first, last).
    std::pair<int, int> filas_dibujadas() const { return _dibujadas; }
    // The per-frame step (fling); the tree calls it through procesar.
    void paso(double dt);
    // The clock for the drag's velocity (seconds); by default the engine's.
    void poner_reloj(std::function<double()> r) { _reloj = std::move(r); }

    // Where the sounds go ("abrir", "clic"); by default Audio of the running game.
    using Sonido = std::function<void(const std::string& nombre, double volumen)>;
    static void poner_sonido(Sonido s);

protected:
    void procesar(double dt) override { paso(dt); }
    void al_dibujar(motor::Lienzo& l) override;
    // A press on the list anchors a drag (a tap without moving presses the row's button).
    void _al_apretar(glm::vec2 p) override;
    bool _al_soltar(glm::vec2 p) override;
    bool _al_mover(glm::vec2 p, bool arrastre) override;
    void _al_rodar(glm::vec2 p, float dy) override;

private:
    class Filas;
    friend class Filas;

    void _dibujar_filas(motor::Lienzo& l);
    // One row at y (list canvas pixels); registers its buttons.
    void _fila(motor::Lienzo& l, const motor::Valor& q, const Rect& r);
    void _botones_fila(motor::Lienzo& l, const motor::Valor& q, const Rect& r);
    void _registrar_fila(const Rect& r, const std::string& accion, const std::string& id);
    void _barra(motor::Lienzo& l);
    void _sujetar();
    void _pulsar(glm::vec2 p);
    void _mover(glm::vec2 p);
    void _soltar(glm::vec2 p);
    void _todo();
    double _ahora() const;
    float _umbral() const;
    static void _sonar(const std::string& nombre, double volumen);

    motor::Capa* _capa_filas = nullptr;  // the rows' layer (a child)
    motor::FuentePtr _fuente;
    std::function<double()> _reloj;
    bool _cargando = false;
    float _e = 1.0f;
    Rect _caja, _rect_lista;
    float _desp = 0, _desp_max = 0, _vel = 0;
    glm::vec2 _ancla{-1, -1};
    float _desp_ancla = 0;
    bool _arrastrando = false;
    float _ultimo_y = 0;
    double _ultimo_t = 0;
    ListaHits _marco, _filas;
    std::pair<int, int> _dibujadas{0, 0};
};

}  // namespace velmora
