// TarjetaMundo: the world scene's glue of another player's card ("tarjeta",
// opened by a tap on that player) and of the party finder ("grupos", the
// side menu's "grupos" and the clan panel's "abrir_grupos").
//
// The card opens with the player's snapshot record and whether the combat
// controller may hit them (its attack button). Its actions, with the
// player's `id` and `n`:
// - "atacar": the card hides; the player becomes the combat target.
// - "grupo": the party invitation (api/party.php "invite" {target}); the
//   card tells "Le mandaste la invitación a <n>" or the reason.
// - "comerciar": the card hides; the trade request ("comercio" opener).
// - "amigo": the friend request (api/amigos.php "pedir" {target}); the card
//   tells "Le pediste amistad a <n>" once the server took it, or the reason.
// - "seguir": the card hides; the hero follows the player ("seguir" opener).
// - "mensaje": the card hides; the chat opens addressed to the player.
// - "duelo": the challenge (api/pvp.php "challenge" {target}); the card tells
//   the text "people.duel_sent" ({n}, {s}: the catalogue's PVP_CHALLENGE_S,
//   30 by default) or the reason.
// Offline the card's party, friend and duel buttons tell their "Sin
// servidor…" texts and send nothing.
//
// The party finder's `pedido(accion, datos)`: "comerciar" {target} takes
// the trade path (never the party endpoint); offline every other action
// shows the sample record; online a copy of the fields with `action` goes to
// api/party.php and the answer to `respuesta`. By default "finder", "lfg"
// and "open" fill the panel, and every action but "finder" tells what was
// done ("ask_answer" also asks "finder" again while the finder is shown);
// texts and failures go to the finder while it is shown, else to a world
// notice. The overlay's answers to join requests take the same path. The
// game's Grupos is plugged in at construction.
//
// The panel classes plug in with usar_tarjeta<P>() (P derives from
// Pantalla, offers abrir_con(record, may_hit) and the signal
// pedido(accion, record)) and usar_grupos<P>() (P derives from Pantalla,
// offers abrir_grupos(), poner(record) and the signal pedido(accion,
// datos)). Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Mundo;

class TarjetaMundo {
public:
    static constexpr const char* TARJETA = "tarjeta";
    static constexpr const char* GRUPOS = "grupos";
    static constexpr int RETO_S = 30;  // the challenge's seconds without a catalogue

    struct PanelTarjeta {
        Pantalla* pantalla = nullptr;
        std::function<void(const motor::Valor& jugador, bool puede_pegar)> abrir_con;
    };
    struct PanelGrupos {
        Pantalla* pantalla = nullptr;
        std::function<void()> abrir_grupos;
        std::function<void(const motor::Valor&)> poner;
    };

    explicit TarjetaMundo(Mundo& m);

    template <class P>
    void usar_tarjeta() {
        _hacer_tarjeta = [this]() -> PanelTarjeta {
            P* r = _reg.nueva(std::make_unique<P>(), TARJETA);
            r->pedido.conectar(_dueno, [this](const std::string& a, const motor::Valor& d) { tarjeta_pedido(a, d); });
            return PanelTarjeta{r, [r](const motor::Valor& d, bool pegar) { r->abrir_con(d, pegar); }};
        };
    }
    template <class P>
    void usar_grupos() {
        _hacer_grupos = [this]() -> PanelGrupos {
            P* r = _reg.nueva(std::make_unique<P>(), GRUPOS);
            r->pedido.conectar(_dueno, [this](const std::string& a, const motor::Valor& d) { grupos_pedido(a, d); });
            return PanelGrupos{r, [r] { r->abrir_grupos(); }, [r](const motor::Valor& d) { r->poner(d); }};
        };
        _reg.poner_abridor(GRUPOS, [this] { abrir_grupos(); });
    }

    // A tap on another player (the snapshot's record); false without a card panel.
    bool abrir_tarjeta(const motor::Valor& jugador);
    void tarjeta_pedido(const std::string& accion, const motor::Valor& jugador);

    void abrir_grupos();
    void grupos_pedido(const std::string& accion, const motor::Valor& datos);
    // The offline party finder record.
    static motor::Valor muestra_grupos();

    // Where a party finder answer goes (the trade and finder answers' glue may
    // take it over): (action, answer).
    std::function<void(const std::string&, const motor::Valor&)> respuesta;

    const PanelTarjeta* tarjeta() const { return _tarjeta.pantalla ? &_tarjeta : nullptr; }
    const PanelGrupos* grupos() const { return _grupos.pantalla ? &_grupos : nullptr; }

private:
    void _tarjeta_a(const std::string& endpoint, const std::string& accion, std::int64_t id, const std::string& listo,
                    const std::string& por_defecto, const std::string& sin_servidor);
    void _comerciar(std::int64_t id, const std::string& desde);
    void _grupos_respuesta(const std::string& accion, const motor::Valor& d);
    void _grupos_decir(const std::string& t);

    Mundo& _m;
    Paneles& _reg;                 // the scene's registry (usable in the templates above)
    const motor::ConVida* _dueno;  // the scene, owner of the panels' connections
    std::function<PanelTarjeta()> _hacer_tarjeta;
    std::function<PanelGrupos()> _hacer_grupos;
    PanelTarjeta _tarjeta;
    PanelGrupos _grupos;
};

}  // namespace velmora
