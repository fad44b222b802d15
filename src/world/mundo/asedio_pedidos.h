// AsedioPedidos: the world scene's part for the siege panel ("asedio_panel")
// and its requests to api/asedio.php, the siege HUD's "Mejoras" and the end
// of a run.
// - Openings: the captain's NPC (type "asedio"), the side menu's "asedio"
//   (NPC "v_asedio") and --asedio open the panel in mode "dentro" on a siege
//   map, else "capitan", on the entry's tab or the last --solapa=N, and ask
//   "info". The HUD's "Mejoras" opens it on the Heroes tab with the run
//   frozen; any hiding of the panel lets the run go on.
// - Requests: "info", "entrar", "comprar" {que, lugar, tipo} with `npc`
//   (the id the panel was last opened for). Offline every one is answered
//   with the sample record. An answer older than the last one applied is
//   dropped, so a slow "info" never undoes a purchase on screen. "entrar"
//   refused with "err.npc_far" walks to the captain; any other refusal goes
//   to the panel's notice line. "entrar" hides the panel, sounds "puerta" and
//   asks for the next snapshot; "comprar" updates the panel and, during a
//   run, its shields and (only when the answer holds an upgrades record)
//   its heroes, turrets, gates and keep. "video" opens the adverts panel for
//   "asedio"; a paid siege video asks "info" again while the panel shows.
// - The end of a run shows the summary ("nivel_evo1" on a record); with
//   --foto-fin a screenshot follows 4 s later.
// - The leave-event question's siege hooks: a run is active; leaving ends it
//   with "salir".
// Main thread only; lives as long as one load of the scene.
#pragma once
#include <cstdint>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class AsedioPanel;
class Mundo;

class AsedioPedidos {
public:
    static constexpr const char* NOMBRE = "asedio_panel";
    static constexpr const char* ENDPOINT = "api/asedio.php";
    static constexpr const char* LEJOS = "err.npc_far";
    static constexpr double FOTO_FIN_S = 4.0;

    explicit AsedioPedidos(Mundo& m);

    // The captain or the menu: mode by the map, the tab (-1: the last --solapa=, else the first).
    void abrir(const std::string& npc, int solapa = -1);
    // The HUD's "Mejoras": the Heroes tab, the run frozen while the panel shows.
    void abrir_mejoras();
    void pedido(const std::string& accion, const motor::Valor& datos);
    // The run's end (its SiegeSummary).
    void termino(const motor::Valor& resumen);
    void ir_al_capitan();

    AsedioPanel* panel() const { return _panel; }
    AsedioPanel& hacer_panel();

private:
    // `vieja`: an answer older than the record shown (the run still takes a purchase).
    void _aplicar(const std::string& accion, const motor::Valor& d, bool vieja);
    void _video_pagado(const std::string& premio);

    Mundo& _m;
    AsedioPanel* _panel = nullptr;
    std::string _npc;
    std::uint64_t _enviados = 0, _aplicado = 0;
    bool _con_video = false;
};

}  // namespace velmora
