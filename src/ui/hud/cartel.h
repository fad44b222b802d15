// Cartel: the world overlay, the layer of live texts and cards drawn over
// the 3D world while the player walks (order 12, a full-screen canvas that
// lets presses through). From top to bottom it draws the pills of running
// and coming events, the status line of the labyrinth or tower
// (`linea_extra`), the duel scoreboard with its countdown, result, fury line
// and forfeit pill, the live table of an arena event at the left, the cards
// that ask to answer invitations and requests, the quest tracker, the arrow
// to a guide destination, and the short notices that any component raises
// through `aviso` of Bus (at most 3 at a time, 3.6 s each, a text already up
// renewed in place of a second copy; kind "lugar" is the map's title). The
// notices are kept and timed here but drawn by the layer Avisos, above every
// open panel, so they are seen while this overlay steps aside for a panel.
//
// State: everything shown comes from each snapshot (foto_nueva of Bus),
// replaced whole, every key read with a type test (a missing or malformed
// key shows nothing). Server clock: the snapshot's `now` minus the device's
// wall clock gives an offset; server time = wall clock + offset (the wall
// clock alone before any `now`). The duel's fury is timed on the session's
// own server clock estimate (ahora_srv of Ses), the one the combat uses.
// Invitation cards and arena rows show as many as fit and a "+N" for the
// rest.
//
// Taps come in the first input phase (before the interface controls): the
// hit list of the last drawing is scanned from first to last (event pills,
// forfeit, cards with "No" before "Aceptar", tracker rows) and the first
// that holds the (snapped) point wins; it sounds "clic", is consumed and
// turns into one of the seven signals. An answered card goes at once.
//
// Redraws: on a snapshot, a notice, a tap or a new screen size; every
// frame while a notice is up, a guide destination is set or an undecided
// duel shows; otherwise once a second while something counts down.
//
// What other screens own is reached through hooks the world scene sets
// (map names, event parameters, a quest's place, NPC role captions); each
// has a plain fall-back. Main thread only.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/color.h"
#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "world/actores/vecinos.h"

namespace motor {
class Camara3D;
class Nodo3D;
}  // namespace motor

namespace velmora {

class Textos;

class Cartel : public motor::Capa, public EstadoDuelo {
public:
    using Rect = motor::Rect;
    using Color = motor::Color;
    static constexpr int ORDEN = 12;
    static constexpr double DURA_ANUNCIO = 3.6;
    static constexpr std::size_t MAX_ANUNCIOS = 3;
    static constexpr double LLEGADA = 5.0;  // tiles from the guide destination that count as there
    static constexpr double FURIA_POR_S = 0.04;
    // Times the server sends are held within ± this (ms or s): no difference of two can overflow.
    static constexpr std::int64_t HORA_MAX = 1'000'000'000'000'000;
    static constexpr Color AMBAR{1.0f, 0.76f, 0.28f};
    static constexpr Color ORO{1.0f, 0.84f, 0.36f};
    static constexpr Color VERDE_CLARO{0.62f, 1.0f, 0.62f};
    static constexpr Color ROJO_CLARO{1.0f, 0.55f, 0.5f};
    static constexpr Color NARANJA{1.0f, 0.6f, 0.2f};

    struct Anuncio {
        std::string texto;
        std::string clase;
        double t = 0;  // arrival, monotonic seconds
    };
    // One entry of the hit list: kinds "evento", "rendirse", "grupo", "duelo",
    // "comercio", "pedido", "mision".
    struct Toque {
        Rect rect;
        std::string tipo;
        bool si = false;
        std::int64_t id = 0;
        motor::Valor mision;
    };

    Cartel();
    ~Cartel() override;

    // ---- set by the world scene
    motor::Ref<motor::Camara3D> camara;
    motor::Ref<motor::Nodo3D> heroe;
    std::string linea_extra;
    glm::vec2 guia_destino{-1, -1};
    std::string guia_texto;

    // ---- hooks to the owners of other tables (empty: the fall-back)
    std::function<std::string(const std::string&)> nombre_mapa;         // map id → name
    std::function<motor::Valor(const motor::Valor&)> variables_evento;  // event → text parameters
    std::function<std::string(const motor::Valor&)> donde_mision;       // quest → place line
    std::function<std::string(const std::string&)> oficio;              // NPC role → caption ("" unknown)

    // True while a layer above takes every press (the new-version prompt, the
    // loading screen): taps are left alone then, though this layer sees input first.
    std::function<bool()> tapado;
    // ---- clocks and texts (empty: the engine's clocks, Ses and Textos of the running game)
    std::function<std::int64_t()> reloj_unix_ms;  // device wall clock
    std::function<double()> reloj_mono;           // monotonic seconds
    std::function<std::int64_t()> ahora_srv;      // the session's server clock estimate, ms (0: none yet)
    const Textos* textos = nullptr;

    // ---- operations
    void anunciar(std::string_view texto, std::string_view clase = "");
    // Draws the queued notices on a full-screen canvas (the layer Avisos calls it).
    void dibujar_anuncios(motor::Lienzo& l);
    void leer_foto(const motor::Valor& foto);
    void poner_misiones(const motor::Valor& lista);
    const motor::Valor& misiones_en_curso() const { return _misiones; }
    Rect rect_rastreador() const;
    void guiar(glm::vec2 destino, std::string texto);
    const motor::Valor& eventos_activos() const { return _activos; }
    bool en_duelo() const override;
    std::int64_t rival_duelo() const override;
    std::int64_t inicio_duelo() const override;

    // ---- signals (taps)
    motor::Senal<bool> responder_grupo;
    motor::Senal<bool> responder_duelo;
    motor::Senal<> rendirse;
    motor::Senal<bool> responder_comercio;
    motor::Senal<std::int64_t, bool> responder_pedido;
    motor::Senal<> tocar_evento;
    motor::Senal<const motor::Valor&> tocar_mision;

    // ---- read by tests and the guided tour
    const std::deque<Anuncio>& anuncios() const { return _anuncios; }
    const std::vector<Toque>& toques() const { return _toques; }
    std::int64_t desfase_ms() const { return _desfase; }
    std::int64_t srv_ms() const;
    std::int64_t srv_s() const { return srv_ms() / 1000; }
    float escala() const { return _e; }
    const motor::Valor& duelo() const { return _duelo; }
    const motor::Valor& pinv() const { return _pinv; }
    const motor::Valor& preq() const { return _preq; }
    // The damage factor of the running duel's fury (1 when none).
    double factor_furia() const;
    // A time key of a server record, within ±HORA_MAX (0 when missing).
    static std::int64_t hora(const motor::Valor& r, std::string_view clave);

    // The frame step and the tap handler (the tree calls them; tests too).
    void paso(double delta);
    void tomar(motor::Evento& e);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void procesar(double delta) override { paso(delta); }
    void entrada(motor::Evento& e) override { tomar(e); }

private:
    // drawing steps (cartel.cpp, cartel_bandas.cpp, cartel_tarjetas.cpp)
    Rect _pildora(motor::Lienzo& l, float cx, float y, std::string_view t, const Color& c, float tam);
    void _eventos(motor::Lienzo& l, float& y);
    void _linea_extra(motor::Lienzo& l, float& y);
    void _marcador_duelo(motor::Lienzo& l, float& y);
    void _tabla_arena(motor::Lienzo& l);
    void _tarjetas(motor::Lienzo& l);
    void _rastreador(motor::Lienzo& l);
    // One row of the quest tracker: font sizes, baselines and heights at the current scale.
    struct Fila {
        int letra1 = 0, letra2 = 0;
        float base1 = 0, base2 = 0, alto = 0, paso = 0;
    };
    Fila _fila_rastreador() const;
    void _flecha(motor::Lienzo& l);
    void _titulo_lugar(motor::Lienzo& l, const Anuncio& a, float alfa, float e);
    void _tocar(const Toque& t);

    std::string _t(std::string_view clave, const motor::Valor& vars = {}, std::string_view respaldo = "") const;
    bool _hay(std::string_view clave) const;
    std::string _nombre_mapa(const std::string& id) const;
    std::string _nombre_mision(const motor::Valor& q) const;
    std::string _linea_mision(const motor::Valor& q) const;
    double _mono() const;
    std::int64_t _pared_ms() const;
    bool _algo_cuenta() const;
    // Ms since the duel's start on the session's server clock.
    double _pasado_duelo() const;

    motor::FuentePtr _fuente;
    motor::FuentePtr _fuente_titulo;
    bool _titulo_buscado = false;
    float _e = 1.0f;
    glm::vec2 _tam{0, 0};
    std::vector<Toque> _toques;
    std::deque<Anuncio> _anuncios;
    double _segundo = 0;
    std::int64_t _desfase = 0;
    // snapshot state
    motor::Valor _activos = motor::Valor::nueva_lista();
    motor::Valor _pronto = motor::Valor::nueva_lista();
    motor::Valor _arena = motor::Valor::nuevo_dic();
    motor::Valor _duelo = motor::Valor::nuevo_dic();
    std::int64_t _mi_id = 0;
    motor::Valor _pinv = motor::Valor::nuevo_dic();
    motor::Valor _dinv = motor::Valor::nuevo_dic();
    motor::Valor _trade = motor::Valor::nuevo_dic();
    motor::Valor _preq = motor::Valor::nueva_lista();
    motor::Valor _misiones = motor::Valor::nueva_lista();
    float _filas_arena = 0;  // rows the arena table took at the last drawing
};

}  // namespace velmora
