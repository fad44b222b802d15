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
// only when this device can play adverts (hay_anuncios: the advert plugin
// is there), else an
// empty record, so no video is offered where none can play. Offline nothing
// is asked; a failure leaves the last places.
//
// A video for a prize (video_para) opens the adverts panel for it; the
// panel's `premio_cobrado` reaches premio_de_video from the moment the
// panel is made (ServiciosMundo), however the video was opened.
//
// The wheel (the game's Ruleta, node "ruleta", made on first opening):
// api/compartir.php "ruleta" on opening and "girar" (which asks for the
// next snapshot), with `action` only; offline nothing is sent: the wheel
// gets a sample to show and a spin is refused on its notice line.
// Main thread only.
#pragma once
#include <functional>
#include <string>

#include "motor/base/valor.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Mundo;
class Ruleta;
class Tareas;

class TareasMundo {
public:
    static constexpr const char* NOMBRE = "tareas";
    static constexpr const char* RULETA = "ruleta";
    static constexpr const char* PUBLICIDAD = "publicidad";
    static constexpr const char* INVITAR = "compartir";

    explicit TareasMundo(Mundo& m);

    // ---- the tasks window
    void abrir();
    void pedido(const std::string& accion, const motor::Valor& datos);
    // The offline record (three tasks, the chests, a season of no steps...).
    static motor::Valor muestra(std::int64_t ahora_s);
    Tareas* panel() const { return _panel; }

    // ---- video places and prizes
    void lugares_video(std::function<void(const motor::Valor&)> fn);
    // Opens the adverts panel for a prize ("tarea", "cofre", "temporada",
    // "ruleta", "asedio"), whose prize then reaches premio_de_video.
    void video_para(const std::string& premio);
    // A video's prize was paid (the adverts panel's answer).
    void premio_de_video(const std::string& premio, const motor::Valor& d);
    // Whether this device can play adverts: by default whether the adverts
    // plugin is there (tests may put a rule of their own).
    std::function<bool()> hay_anuncios;

    // ---- the wheel
    void abrir_ruleta();
    void pedido_ruleta(const std::string& accion, const motor::Valor& datos);
    // The wheel once made, else null.
    Ruleta* ruleta() const { return _ruleta; }

private:
    Tareas& _hecho();

    Mundo& _m;
    Paneles& _reg;
    Tareas* _panel = nullptr;
    Ruleta* _ruleta = nullptr;
};

}  // namespace velmora
