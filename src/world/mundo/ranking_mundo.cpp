/*
 * Builds the ranking panel on demand and fills it from sample data or from the server's answer.
 * The constructor registers abrir() as the opener, so this object must outlive its use by the
 * panels.
 */
#include "world/mundo/ranking_mundo.h"

#include <memory>

#include "net/ses.h"
#include "ui/pantallas/ranking.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

RankingMundo::RankingMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this] { abrir(); });
}

void RankingMundo::abrir() {
    if (!_panel) {
        auto p = std::make_unique<Ranking>();
        // Taken before the move empties p; the reference stays good because moving the pointer
        // does not move the panel.
        motor::Senal<>& cerrar = p->cerrar_pedido;
        _panel = _m.paneles().propia(std::move(p), NOMBRE, cerrar);
    }
    if (Paneles::esconder(_panel)) return;
    const Ses* ses = Ses::uno();
    std::string nombre = ses ? ses->yo.texto("name") : std::string();
    if (nombre.empty()) nombre = SIN_NOMBRE;
    // Runs before either source fills the table, so the player's name is already set when rows
    // arrive.
    _panel->abrir(nombre);
    if (!_m.s.con_servidor) return _panel->poner(Muestras::tabla());
    Paneles::Pedido p;
    p.endpoint = "api/ranking.php";
    p.lectura = true;
    _m.paneles().pedir(
        _panel, [this](const std::string& t) { _panel->decir(t); }, std::move(p),
        [this](const motor::Valor& d) { _panel->poner(d); },
        [this](const motor::Valor&, const std::string& motivo) {
            // The table stays empty rather than showing an old one; the reason goes on the notice line.
            _panel->poner(motor::Valor::de({{"ranking", motor::Valor::nueva_lista()}, {"online", 0}}));
            _panel->decir(motivo);
        });
}

}  // namespace velmora
