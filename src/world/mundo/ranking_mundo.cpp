#include "world/mundo/ranking_mundo.h"

#include "net/ses.h"
#include "ui/pantallas/ranking.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

RankingMundo::RankingMundo(Mundo& m) : _m(m), _reg(m.paneles()), _dueno(&m) { usar<Ranking>(); }

void RankingMundo::_registrar() {
    _m.paneles().poner_abridor(NOMBRE, [this] { abrir(); });
}

void RankingMundo::abrir() {
    if (!_panel.nodo) {
        if (!_hacer) return;
        _panel = _hacer();
        if (!_panel.nodo) return;
    }
    if (Paneles::esconder(_panel.nodo)) return;
    const Ses* ses = Ses::uno();
    std::string nombre = ses ? ses->yo.texto("name") : std::string();
    if (nombre.empty()) nombre = SIN_NOMBRE;
    _panel.abrir(nombre);
    if (!_m.s.con_servidor) return _panel.poner(Muestras::tabla());
    Paneles::Pedido p;
    p.endpoint = "api/ranking.php";
    _m.paneles().pedir(
        _panel.nodo, _panel.decir, std::move(p), [this](const motor::Valor& d) { _panel.poner(d); },
        [this](const motor::Valor&, const std::string& motivo) {
            // The table stays empty rather than showing an old one; the reason goes on the notice line.
            _panel.poner(motor::Valor::de({{"ranking", motor::Valor::nueva_lista()}, {"online", 0}}));
            if (_panel.decir) _panel.decir(motivo);
        });
}

}  // namespace velmora
