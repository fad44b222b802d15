// CompartirMundo: the world scene's part for invitations, celebrations of
// other players' milestones and the welcome back.
//
// Invitations: the panel "compartir" of the registry, opened by the side
// menu's "compartir", --compartir and the tasks window's godfather button;
// every opening shows it and asks "estado". The share hosts come from the
// settings ([compartir] `mensajes` and `red`, web addresses; anything else
// keeps the default with a log line). Its requests go to
// api/compartir.php with `action` only ("estado", "cobrar"; "cobrar" asks
// for the next snapshot); offline the panel gets the sample state for
// either and nothing is sent. The answer's `zen` is the reward of a visit,
// never the player's zen, so it is kept out of the common keys; its `items`
// reach the bag. "nativo" (the panel's share menu) is handled the same
// online and offline: the phone app's plugin opens the system's share menu;
// else, in the web build, the hosting page's share counts when it answers
// "ok"; else the message goes to the clipboard and the notice line says so,
// or says "No se pudo copiar" when the clipboard refused.
//
// Celebrations: the banner layer "festejo" (a plain child of the scene,
// not a registered panel), made on the first "ev.festejo" event and kept.
// "¡Felicitar!" posts api/amigos.php "felicitar" {id}: success tells
// "¡Felicitaste a %s! +%s zen" and asks for the next snapshot; failure is a
// "sys" notice. Congratulations go one at a time, in order: one pressed
// while another is out is sent after its answer.
//
// Welcome back: a snapshot's `vuelve` record puts up the card "¡Volviste!"
// on the shared dialog ("Ver las tareas" opens the tasks window, "A cazar"
// nothing) once per scene per distinct record, however many snapshots
// carry it. Main thread only; lives as long as one load of the scene.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/valor.h"

namespace velmora {

class Compartir;
class Festejo;
class Mundo;

class CompartirMundo {
public:
    static constexpr const char* NOMBRE = "compartir";
    static constexpr const char* FESTEJO = "festejo";
    static constexpr const char* ENDPOINT = "api/compartir.php";
    static constexpr const char* SIN_MENU =
        "Este aparato no tiene menú de compartir: lo copiamos para que lo pegues donde quieras.";

    explicit CompartirMundo(Mundo& m);

    // ---- invitations
    void abrir();
    void pedido(const std::string& accion, const motor::Valor& datos);
    // The offline state: one visit to collect, one of three paid today, four in all.
    static motor::Valor muestra(const std::string& base);
    Compartir* panel() const { return _panel; }
    // The clipboard (tests give their own); empty: the system's.
    std::function<bool(std::string_view)> copiar;

    // ---- celebrations
    void festejo(const motor::Valor& d);
    Festejo* banner() const { return _festejo; }

    // ---- welcome back
    void bienvenida(const motor::Valor& v);
    // The card's intro and lines of a WelcomeBack record.
    static std::string intro_bienvenida(const motor::Valor& v);
    static std::vector<std::string> renglones_bienvenida(const motor::Valor& v);

private:
    Compartir& _hecho();
    void _felicitar(std::int64_t id);
    void _siguiente_felicitacion();

    Mundo& _m;
    Compartir* _panel = nullptr;
    Festejo* _festejo = nullptr;
    std::deque<std::int64_t> _felicitaciones;
    bool _felicitando = false;
    std::set<std::string> _bienvenidas;
};

}  // namespace velmora
