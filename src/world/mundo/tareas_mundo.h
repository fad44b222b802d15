// TareasMundo: the world scene's glue of the engagement window "tareas"
// (daily tasks, chests, season, medals, titles, bestiary, mentor and
// godfather), of the daily prize wheel "ruleta", and of the video places
// (which extras a rewarded video can still buy today).
//
// Tasks: opened by the side menu's "tareas", the welcome-back card and
// --tareas; each opening shows the panel, applies every --solapa=N (a tab
// outside the seven is ignored), asks "estado" and then the video places.
// The panel's requests go to api/enganche.php with `action` and the panel's
// fields; a success clears the notice line and is merged into the panel;
// every action but "estado" and "bestiario" asks for the next snapshot. The
// bag follows an answer's `items` through the registry. "video" opens the
// adverts panel for that prize, "compartir" the invitations panel and
// "ruleta" the wheel; none of them is posted. Offline the panel gets the
// sample record for every action and nothing is sent.
//
// Video places: api/anuncios.php "status"; its `lugares` reach the panel
// only when this device can play adverts (the hook hay_anuncios), else an
// empty record, so no video is offered where none can play. Offline nothing
// is asked; a failure leaves the last places.
//
// The wheel: api/compartir.php "ruleta" on opening and "girar" (which asks
// for the next snapshot), with `action` only; offline nothing is sent: the
// wheel gets a sample to show and a spin is refused on its notice line. Its
// panel class plugs in with usar_ruleta<P>(): P derives from Pantalla and
// offers poner(d), fallo(t) and the signal pedido(accion, datos).
// Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Mundo;
class Tareas;

class TareasMundo {
public:
    static constexpr const char* NOMBRE = "tareas";
    static constexpr const char* RULETA = "ruleta";
    static constexpr const char* PUBLICIDAD = "publicidad";
    static constexpr const char* INVITAR = "compartir";

    struct Ruleta {
        Pantalla* pantalla = nullptr;
        std::function<void(const motor::Valor&)> poner;
        std::function<void(const std::string&)> fallo;
    };

    explicit TareasMundo(Mundo& m);

    // ---- the tasks window
    void abrir();
    void pedido(const std::string& accion, const motor::Valor& datos);
    // The offline record (three tasks, the chests, a season of no steps...).
    static motor::Valor muestra(std::int64_t ahora_s);
    Tareas* panel() const { return _panel; }

    // ---- video places and prizes
    void lugares_video(std::function<void(const motor::Valor&)> fn);
    // Opens the adverts panel for a prize ("tarea", "cofre", "temporada", "ruleta", "asedio").
    void video_para(const std::string& premio);
    // A video's prize was paid (the adverts panel's answer).
    void premio_de_video(const std::string& premio, const motor::Valor& d);
    // Whether this device can play adverts; empty: it cannot.
    std::function<bool()> hay_anuncios;

    // ---- the wheel
    template <class P>
    void usar_ruleta() {
        _hacer_ruleta = [this]() -> Ruleta {
            P* r = _reg.nueva(std::make_unique<P>(), RULETA);
            r->pedido.conectar(_dueno, [this](const std::string& a, const motor::Valor& d) { pedido_ruleta(a, d); });
            return Ruleta{r, [r](const motor::Valor& d) { r->poner(d); }, [r](const std::string& t) { r->fallo(t); }};
        };
        _reg.poner_abridor(RULETA, [this] { abrir_ruleta(); });
    }
    void abrir_ruleta();
    void pedido_ruleta(const std::string& accion, const motor::Valor& datos);
    // The wheel shown offline (eight sectors, the free spin there); a spin offline is refused.
    static motor::Valor muestra_ruleta();
    static constexpr const char* SIN_SERVIDOR_RULETA = "Sin servidor la ruleta no gira";

private:
    Tareas& _hecho();

    Mundo& _m;
    Paneles& _reg;
    const motor::ConVida* _dueno;
    Tareas* _panel = nullptr;
    std::function<Ruleta()> _hacer_ruleta;
    Ruleta _ruleta;
};

}  // namespace velmora
