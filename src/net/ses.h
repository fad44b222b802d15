// Ses: the player's connection to the game. It signs in and out, lists and
// creates characters, starts play with a chosen character, fetches map
// records (as MapRecord) and, while a character is in play, polls
// "api/state.php" for snapshots several times a second. It keeps the
// player's own record (`yo`), the server's clock and the players online, and
// turns each snapshot into game-wide events on Bus in a fixed order:
// mapa_cambio, then personaje_listo (first `me`) or vida_cambio, nivel_subio,
// exp_cambio, zen_cambio for what changed, and foto_nueva last.
//
// Main thread only. The poll timer runs on the frame time given to procesar().
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "motor/base/nodo.h"
#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "net/net.h"

namespace velmora {

class Bus;
class Cfg;

// The answer of "api/state.php" with `_salio` added.
using WorldSnapshot = motor::Valor;
// The map record built from "api/map.php": every key always present.
using MapRecord = motor::Valor;

class Ses : public motor::Nodo {
public:
    static constexpr double SONDEO_MIN = 0.22;   // bounds of the poll interval, s
    static constexpr double SONDEO_MAX = 1.6;
    static constexpr double ESPERA_MAX = 2 * SONDEO_MAX;  // longest back-off after failures
    static constexpr double ESPERA_RECLAMO = 0.4;         // wait before claiming the session again
    static constexpr double PRONTO = 0.06;

    Ses();
    ~Ses() override;

    // The instance registered in the running tree, or nullptr.
    static Ses* uno();
    // For code that holds no session: `yo` of the running one (an empty
    // record without one), and pronto() of it (nothing without one).
    static motor::Valor yo_de_uno();
    static void pronto_de_uno();

    // ---- state
    motor::Valor cuenta = motor::Valor::nuevo_dic();  // the account, empty when signed out
    motor::Valor yo = motor::Valor::nuevo_dic();      // own PlayerRecord of the latest snapshot
    std::int64_t conectados = 0;                      // players online
    std::string cliente_id;                           // 10 random characters, made once
    // Set by a mode that imposes its own values on `me` before it is stored.
    std::function<void(motor::Valor&)> pisar_yo;
    // Carried across a rebuild of the world scene; never read here.
    bool volver_a_lista = false;
    std::int64_t reentrar = 0;
    std::string aviso_vista;
    std::string mapa_actual;                          // the map in play

    // ---- requests
    void entrar(std::string_view usuario, std::string_view clave, ReplyCallback al_terminar);
    // The account's characters; a saved character the list does not hold is forgotten.
    void personajes(ReplyCallback al_terminar);
    // `ax` is sent only when not empty. On success the new character is
    // chosen; an answer without an id is a failure.
    void crear_personaje(std::string_view nombre, int clase, std::string_view ax, ReplyCallback al_terminar);
    // (true, MapRecord) or (false, empty record).
    void mapa(std::string_view id, ReplyCallback al_terminar);
    void salir();

    // ---- play
    void elegir(std::int64_t id);
    void frenar_sondeo();
    void pronto();
    std::int64_t ahora_srv() const;
    void poner_zen(std::int64_t z);

    // Applies one snapshot: players online, server clock, cursor, interval,
    // `yo` and the events on Bus (the answer of a poll goes through here; the
    // offline mode feeds its own).
    void aplicar(WorldSnapshot foto);

    // One frame of polling: procesar() calls it while Ses is in the running
    // tree; a loop without a tree calls it itself (with Net::bombear()).
    void avanzar(double delta);

    // The MapRecord of an "api/map.php" answer. `w` and `h` are cut into
    // ±LADO_LEIDO_MAX (ten million tiles, the bound of every coordinate read).
    static constexpr std::int64_t LADO_LEIDO_MAX = 10'000'000;
    // The other bounds of a map record, each cut logged once: rows and row
    // length (the largest map the world builds), NPCs and monster kinds,
    // houses and decoration pieces.
    static constexpr std::size_t MAX_FILAS = 4096, MAX_NPCS = 64, MAX_PIEZAS = 1024;
    static MapRecord armar_mapa(const motor::Valor& respuesta);

    // ---- polling state (developer line, tests)
    bool sondeando() const { return _sondeando; }
    bool sondeo_en_vuelo() const { return _en_vuelo; }
    double espera() const { return _espera; }
    double intervalo() const { return _intervalo; }
    bool reclamando() const { return _reclamo; }
    std::int64_t cursor() const { return _cursor; }

    // ---- wiring (defaults: the registered services of the running tree)
    void poner_net(Net* net);
    void poner_cfg(Cfg* cfg);
    void poner_bus(Bus* bus);
    void poner_reloj(std::function<std::int64_t()> f) { _reloj = std::move(f); }  // monotonic ms

protected:
    void procesar(double delta) override;

private:
    void _olvidar_ajeno(const motor::Valor& lista);
    void _sondear();
    void _llego_foto(std::uint64_t vuelta, std::int64_t salida, bool ok, const ApiReply& r);
    Net* _net_() const;
    Cfg* _cfg_() const;
    Bus* _bus_() const;

    bool _sondeando = false;
    bool _en_vuelo = false;
    double _espera = 0.0;
    double _intervalo = SONDEO_MIN;
    std::int64_t _cursor = 0;
    bool _reclamo = true;
    std::uint64_t _vuelta = 0;   // counts elegir/salir: answers of an earlier round are not applied
    std::int64_t _srv_ms = 0;    // last server time
    std::int64_t _srv_local = 0; // local ms at which it arrived
    std::int64_t _marca_zen = -1;

    motor::Ref<Net> _net;
    motor::Ref<Cfg> _cfg;
    motor::Ref<Bus> _bus;
    bool _net_fijo = false, _cfg_fijo = false, _bus_fijo = false;
    std::function<std::int64_t()> _reloj;
};

}  // namespace velmora
