// Paneles: the world scene's panel registry and the one request routine that
// every panel's glue sends through. One per scene (Mundo::paneles()).
//
// The registry makes nothing itself: each feature's glue part makes its
// panel on first use and hands it over. nueva() takes a panel on the frame
// of Pantalla: it names the node, adds it under the scene hidden, lists it
// in nuevas() (order of first use) and connects its close request so that
// closing hides it (never frees it) and plays "cerrar" at 0.7. propia() does
// the same for the eight own-frame panels (bolsa, mercado, ficha, portal,
// ranking, gente, misiones, evolucion), which are not listed in nuevas().
// All share one layer order; a panel that is shown comes in front of the
// others (drawn over them, given presses first), so a window opened from
// another opens on top of it.
// Panels live as long as the scene; hiding one from the code (a toggle)
// plays nothing.
//
// Openers are registered by panel name (poner_abridor) by the glue that
// owns the panel; the routing part (rutas.h) reaches every button, menu
// entry and key through abrir(panel, id). A name without an opener logs one
// line naming the panel and the id that asked, and nothing else happens.
// Routines of one feature that another reaches by name (the trade request
// "comercio", following a player "seguir", the PK switch "pk", mounting
// "montar") are openers too, with their arguments in Apertura::dato.
//
// pedir() is the request of a panel: offline it puts the feature's
// "Sin servidor…" text on the panel and sends nothing; online it posts the
// endpoint (at the back of Net's queue) with `action`, the panel's fields and
// `npc`; a failure puts motivo() on the panel (its record stays); a success
// applies the common keys the request names as the player's (`items`, `zen`,
// `look`: each only where the feature reads it so), then the glue's own
// handler. A request that changes the player's state (`pronto`) asks Ses for
// the next snapshot after its answer, failed or not: a failure may come
// after the server did it (a connection reset). Every answer reaches its
// handler, whether the panel was closed and opened again meanwhile or not.
// Two guards, each asked for by the request:
// - a record read (`lectura`: a list or a status) answered after a newer
//   read of the same panel, endpoint and action was drawn is dropped, so an
//   old record never overwrites the newer one.
// - double submit (`una_vez`): while a panel's same request (endpoint,
//   action and fields) is out, it is not sent again and pedir() returns
//   false; esperando() tells the panel's glue to keep its buttons waiting.
//   A request of no panel is never dropped.

// preguntar() shares the one confirmation dialog ("confirmar") among every
// question of the scene: one question is shown at a time, and a new one
// takes the place of the one shown, whose handlers are dropped unanswered.
// Each question's handlers run at most once; closing the dialog answers
// nothing. An information card (cartel_aviso) also takes the place of the
// go-there offer of a new quest, which the talk glue makes again later.
//
// Main thread only. Answers are bound to the scene: none arrives after it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "motor/base/nodo.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Confirmar;
class Mundo;
class Textos;

class Paneles {
public:
    static constexpr double VOLUMEN_CERRAR = 0.7;
    static constexpr const char* CONFIRMAR = "confirmar";

    explicit Paneles(Mundo& m);
    ~Paneles();
    Paneles(const Paneles&) = delete;
    Paneles& operator=(const Paneles&) = delete;

    // ---- the registry
    // A freshly made panel on the frame of Pantalla and its node name. A name
    // already made keeps its first panel (the new one is dropped, with a log
    // line) when that one is of the same class.
    template <class P>
    P* nueva(std::unique_ptr<P> p, const std::string& nombre) {
        if (P* ya = _ya_hecha<P>(nombre)) return ya;
        P* r = p.get();
        if (!r) return nullptr;
        _nueva(std::unique_ptr<Pantalla>(std::move(p)), nombre);
        return r;
    }
    // An own-frame panel (a node that draws its own frame) with its close request.
    template <class P>
    P* propia(std::unique_ptr<P> p, const std::string& nombre, motor::Senal<>& cerrar_pedido) {
        if (P* ya = _ya_hecha<P>(nombre)) return ya;
        P* r = p.get();
        if (!r) return nullptr;
        _propia(std::unique_ptr<motor::Nodo>(std::move(p)), nombre, cerrar_pedido);
        return r;
    }
    const std::vector<Pantalla*>& nuevas() const { return _nuevas; }
    const std::vector<motor::Nodo*>& propias() const { return _propias; }
    // Any made panel by node name, or null.
    motor::Nodo* buscar(const std::string& nombre) const;
    // A listed panel other than "confirmar", or an own-frame one, is shown.
    bool otra_ventana_abierta() const;
    // Any listed panel is shown, "confirmar" included.
    bool alguna_nueva_abierta() const;
    // A panel of the registry covers the world: a listed one or an own-frame one.
    bool alguna_abierta() const;
    // Hides a panel from the code (a toggle): no sound. False when it was not shown.
    static bool esconder(motor::Nodo* panel);

    // ---- openers, by panel name
    // What asked for an opening: the button, menu or key id, the NPC the panel
    // is opened for (a map NPC's id or a menu's virtual id such as
    // "v_market"; empty when none), the tab to show ("" the panel's own) and
    // a record of the caller's own (a player's id and name, ...).
    struct Apertura {
        std::string id = {};
        std::string npc = {};
        std::string solapa = {};
        motor::Valor dato = {};
    };
    void poner_abridor(const std::string& panel, std::function<void()> abrir);
    void poner_abridor(const std::string& panel, std::function<void(const Apertura&)> abrir);
    // Runs the panel's opener; without one logs "[mundo] <panel>: este panel no
    // está en esta versión (<id>)" and returns false.
    bool abrir(const std::string& panel, const std::string& id = {});
    bool abrir(const std::string& panel, const Apertura& a);
    bool tiene_abridor(const std::string& panel) const;
    // The opening being run (valid inside an opener; empty otherwise).
    const Apertura& apertura() const { return _apertura; }

    // ---- the request routine
    struct Pedido {
        std::string endpoint = {};               // "api/inventory.php"
        std::string accion = {};                 // goes as `action` (empty: none)
        motor::Valor datos = {};                 // the panel's fields (copied)
        std::string npc = {};                    // sent as `npc` when not empty
        std::string sin_servidor = {};           // offline text for the panel's notice line
        std::string por_defecto = "No se pudo";  // the fallback of motivo()
        bool pronto = false;                     // ask Ses for the next snapshot after the answer
        // Changes the player's state on the server: a failed answer asks Ses for the
        // next snapshot (the server may have done it before the connection broke).
        bool cambia = false;
        bool err_es_fallo = false;  // an ok answer carrying `err` counts as a failure
        // The common keys of the answer that are the player's, as the feature reads them:
        bool con_items = false;  // `items` (a list): the bag, to combat and the bag's glue
        bool con_zen = false;    // `zen`: the player's zen, to Ses
        bool con_look = false;   // `look`: the hero's clothes
        // A record read: not drawn over a newer read of the same panel, endpoint and action.
        bool lectura = false;
        // Not sent again while the panel's same request (endpoint, action, fields) is out.
        bool una_vez = false;
        // A request tied to an NPC: without `npc` it is not sent and the
        // panel's notice line gets `sin_npc`.
        bool pide_npc = false;
        std::string sin_npc = {};
    };
    using AlOk = std::function<void(const motor::Valor& d)>;
    using AlFallo = std::function<void(const motor::Valor& d, const std::string& motivo)>;
    using Decir = std::function<void(const std::string&)>;
    // True when the request left. `panel` may be null (a request of no panel).
    bool pedir(Pantalla* panel, Pedido p, AlOk al_ok, AlFallo al_fallo = {});
    // The same for own-frame panels: the notice function comes with it.
    bool pedir(motor::Nodo* panel, Decir decir, Pedido p, AlOk al_ok, AlFallo al_fallo = {});
    // Requests still out (sent, no answer yet).
    std::size_t en_vuelo() const { return _en_vuelo.size(); }
    // A request of this panel sent with `una_vez` is out: its buttons wait.
    bool esperando(const motor::Nodo* panel) const;

    // The one text of a failed answer: `error` when not empty; the client's
    // fixed table of codes; the text table's entry for the code; else por_defecto.
    static std::string motivo(const motor::Valor& d, const std::string& por_defecto);
    // The same with a text table of one's own (null: none).
    static std::string motivo(const motor::Valor& d, const std::string& por_defecto, const Textos* textos);

    // Every successful answer carrying an `items` list, after combat got it:
    // the bag's glue refreshes the bag when it is shown. (items, the answer)
    motor::Senal<const motor::Valor&, const motor::Valor&> items_llegaron;

    // ---- the shared dialog
    struct Pregunta {
        std::string titulo = {};
        std::string intro = {};
        std::vector<std::string> renglones = {};
        std::string si = "Sí";
        std::string no = "Mejor no";  // empty: a card with the yes button alone
        motor::Color color_si{0.7f, 0.2f, 0.18f};
        std::function<void()> al_si = {};
        std::function<void()> al_no = {};
    };
    void preguntar(const std::string& texto, const std::string& si, const std::string& no, std::function<void()> al_si,
                   std::function<void()> al_no = {});
    void preguntar(Pregunta p);
    // An information card: title, paragraph, lines and one green button that only closes it.
    void cartel_aviso(const std::string& titulo, const std::string& texto, std::vector<std::string> renglones = {},
                      const std::string& boton = "Entendido");
    // The dialog, made on first use.
    Confirmar& confirmar();
    // Questions waiting behind the one shown.
    bool preguntando() const { return _preguntando; }

    // Once a frame: frees the next question when the dialog was hidden from the code.
    void cuadro();

    // Where the close sound goes (tests record it); by default Audio.
    std::function<void(const std::string& nombre, double volumen)> sonido;

private:
    template <class P>
    P* _ya_hecha(const std::string& nombre) {
        motor::Nodo* n = buscar(nombre);
        if (!n) return nullptr;
        P* p = dynamic_cast<P*>(n);
        _repetida(nombre, p != nullptr);
        return p;
    }
    void _repetida(const std::string& nombre, bool misma_clase) const;
    void _nueva(std::unique_ptr<Pantalla> p, const std::string& nombre);
    void _propia(std::unique_ptr<motor::Nodo> p, const std::string& nombre, motor::Senal<>& cerrar_pedido);
    void _cerrado(motor::Nodo* n);
    void _al_frente_al_abrir(motor::Nodo* n);
    void _respuesta(std::uint64_t n, bool ok, const motor::Valor& d);
    struct EnVuelo;
    bool _vieja(std::uint64_t n, const EnVuelo& v) const;
    void _aplicar_comunes(const motor::Valor& d, const Pedido& p);

    struct EnVuelo {
        const motor::Nodo* panel = nullptr;
        std::string clave;  // endpoint, action and fields (the double-submit key)
        Pedido pedido;
        Decir decir;
        AlOk al_ok;
        AlFallo al_fallo;
    };

    Mundo& _m;
    std::vector<Pantalla*> _nuevas;
    std::vector<motor::Nodo*> _propias;
    std::map<std::string, std::function<void(const Apertura&)>, std::less<>> _abridores;
    Apertura _apertura;
    // The newest record read drawn, by panel, endpoint and action.
    std::map<std::pair<const motor::Nodo*, std::string>, std::uint64_t> _leidas;
    std::map<std::uint64_t, EnVuelo> _en_vuelo;
    std::uint64_t _siguiente = 1;
    Confirmar* _confirmar = nullptr;
    bool _preguntando = false;
};

}  // namespace velmora
