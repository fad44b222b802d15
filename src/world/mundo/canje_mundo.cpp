#include "world/mundo/canje_mundo.h"

#include "core/audio.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/pantallas/canje.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr const char* ENDPOINT = "api/canje.php";

void sonar_nivel() {
    if (Audio* a = Audio::uno()) a->sonar("nivel", 0.9);
}

void pronto() {
    if (Ses* ses = Ses::uno()) ses->pronto();
}

}  // namespace

CanjeMundo::CanjeMundo(Mundo& m) : _m(m), _reg(m.paneles()), _dueno(&m) { usar<Canje>(); }

bool CanjeMundo::_hecho() {
    if (!_panel.pantalla && _hacer) _panel = _hacer();
    return _panel.pantalla != nullptr;
}

void CanjeMundo::abrir() {
    if (!_hecho()) return;
    _panel.abrir_con();
    if (en_comida) {
        en_comida = false;
        _solapa(SOLAPA_TRUEQUES, "comida");
    }
    for (int n : _m.s.op.solapas) _solapa(n, "");
}

// A tab chosen by the glue; when the panel's own hook did not ask, the glue asks for the tab.
void CanjeMundo::_solapa(int n, const std::string& grupo) {
    if (_panel.solapa(n, grupo)) return;
    if (n == SOLAPA_TRUEQUES) return pedido_trueque("trueques", Valor(""), 0);
    if (n == 1) return pedido_mascota("mascotas", "");
    pedido("status", Valor::nueva_lista());
}

bool CanjeMundo::_pedir(const std::string& accion, Valor datos, bool con_pronto, Paneles::AlOk al_ok,
                        Paneles::AlFallo al_fallo) {
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = accion;
    p.datos = std::move(datos);
    p.pronto = con_pronto;
    return _m.paneles().pedir(_panel.pantalla, std::move(p), std::move(al_ok), std::move(al_fallo));
}

void CanjeMundo::pedido(const std::string& accion, const Valor& ids) {
    if (!_hecho()) return;
    if (!_m.s.con_servidor) return _panel.poner(Valor::de({{"piezas", Valor::nueva_lista()}, {"pide", 5}}));
    _pedir(
        accion, Valor::de({{"ids", ids.es_lista() ? ids : Valor::nueva_lista()}}), accion == "trade",
        [this](const Valor& d) { _panel.poner(d); },
        [this, accion](const Valor&, const std::string& motivo) {
            _panel.fallo(motivo);
            if (accion == "trade") pedido("status", Valor::nueva_lista());
        });
}

void CanjeMundo::pedido_mascota(const std::string& accion, const std::string& codigo) {
    if (!_hecho()) return;
    if (!_m.s.con_servidor) return _panel.poner_mascotas(Valor::nuevo_dic());
    // After a purchase or a level-up, whatever the answer, the tab shows the server's state again.
    auto despues = [this, accion] {
        if (accion == "mascotas") return;
        pronto();
        pedido_mascota("mascotas", "");
    };
    _pedir(
        accion, Valor::de({{"pet", codigo}}), false,
        [this, accion, despues](const Valor& d) {
            if (accion == "mascotas") return _panel.poner_mascotas(d);
            if (accion == "mat_buy") {
                const Valor mat = d.dic("mat");
                _panel.pantalla->decir(motor::fmt("¡%d %s a tu bolsa! La mascota se arma con la Domadora.",
                                                  mat.ent("qty"), mat.texto("name").c_str()));
                sonar_nivel();
            } else if (accion == "pet_up") {
                _panel.pantalla->decir(motor::fmt("¡Tu mascota subió al nivel %d!", d.ent("nivel")));
                sonar_nivel();
            }
            despues();
        },
        [this, despues](const Valor&, const std::string& motivo) {
            _panel.fallo(motivo);
            despues();
        });
}

void CanjeMundo::pedido_trueque(const std::string& accion, const Valor& id, int veces) {
    if (!_hecho()) return;
    if (!_m.s.con_servidor) return _panel.poner_trueques(Valor::de({{"trueques", Valor::nueva_lista()}}));
    _pedir(
        accion, Valor::de({{"id", id}, {"veces", veces}}), accion == "trocar",
        [this](const Valor& d) { _panel.poner_trueques(d); },
        [this, accion](const Valor&, const std::string& motivo) {
            _panel.fallo(motivo);
            if (accion == "trocar") pedido_trueque("trueques", Valor(""), 0);
        });
}

}  // namespace velmora
