/*
 * Turns the daily reward's server answers into panel contents and side menu badges. Two events,
 * the timer set by empezar and the end of the world's build, each raise a flag, and the second to
 * arrive starts the one automatic check. The panel's own requests take a separate path through
 * pedido and come back to the same panel.
 */
#include "world/mundo/diario_mundo.h"

#include <ctime>
#include <memory>

#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/menu_lateral.h"
#include "ui/pantallas/diario.h"
#include "world/mundo/avisos_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

namespace {

using motor::Valor;

// One day of the sample: `zen` 50000 × n, gems from day 4 on, n blessing jewels.
Valor dia(int n) {
    // Day 3 gives 150000 zen and no gems; day 4 gives 200000 and 8 gems, day 7 350000 and 14.
    Valor joya =
        Valor::de({{"code", "jw_bless"}, {"name", "Joya de la bendición"}, {"qty", n}, {"icon", ""}, {"color", ""}});
    return Valor::de({{"n", n}, {"zen", 50000 * n}, {"gems", n >= 4 ? 2 * n : 0}, {"items", Valor::lista_de({joya})}});
}

Valor semana() {
    Valor l = Valor::nueva_lista();
    for (int n = 1; n <= 7; ++n) l.agregar(dia(n));
    return l;
}

Valor hito(int dias, int gems) { return Valor::de({{"dias", dias}, {"gems", gems}, {"items", Valor::nueva_lista()}}); }

}  // namespace

DiarioMundo::DiarioMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this] { abrir(); });
    _m.armado_listo.conectar(&_m, [this] {
        _entro = true;
        _quizas_preguntar();
    });
}

Valor DiarioMundo::muestra() {
    return Valor::de({
        {"premios", semana()},
        {"vip", semana()},
        {"es_vip", 0},
        {"cobrados", 2},
        {"puede", true},
        {"alcanza", 6},
        {"quincena",
         Valor::de({{"dias", 5}, {"fin", 15}, {"hitos", Valor::lista_de({hito(4, 2), hito(8, 3), hito(12, 5)})}})},
    });
}

std::string DiarioMundo::hoy() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // A failed conversion gives an empty text, which _estado takes as "no day known" and then does
    // not open the panel.
    if (!localtime_r(&t, &local)) return {};
    char b[16];
    std::strftime(b, sizeof b, "%Y-%m-%d", &local);
    return b;
}

Diario& DiarioMundo::_hecho() {
    if (_panel) return *_panel;
    _panel = _m.paneles().nueva(std::make_unique<Diario>(), NOMBRE);
    // Connected only when the panel is made; connecting at each opening would send every request
    // several times.
    _panel->pedido.conectar(&_m, [this](const std::string& a) { pedido(a); });
    return *_panel;
}

void DiarioMundo::abrir() { _hecho().abrir_con(); }

void DiarioMundo::pedido(const std::string& accion) {
    Diario& panel = _hecho();
    // Offline, "claim" gets the same sample as "status", so nothing changes by claiming.
    if (!_m.s.con_servidor) return panel.poner(muestra());
    Paneles::Pedido p;
    p.endpoint = "api/diario.php";
    p.accion = accion;
    p.pronto = accion == "claim";
    p.lectura = accion == "status";
    p.una_vez = accion == "claim";
    _m.paneles().pedir(
        &panel, std::move(p),
        [this, accion](const Valor& d) {
            _panel->poner(d);
            if (accion != "claim") return;
            if (MenuLateral* menu = _m.superpuesto().menu()) menu->avisar_diario(d.logico("puede"));
        },
        [this](const Valor&, const std::string& motivo) { _panel->fallo(motivo); });
}

void DiarioMundo::empezar() {
    motor::Arbol* a = _m.arbol();
    if (!a) return;
    a->despues(
        CHEQUEO_S,
        [this] {
            _cuatro_s = true;
            _quizas_preguntar();
        },
        &_m);
}

// A world built after 2 s is checked at 4 s, one built after 9 s at 9 s.
void DiarioMundo::_quizas_preguntar() {
    if (_cuatro_s && _entro) preguntar_diario();
}

void DiarioMundo::preguntar_diario() {
    if (_preguntado || !_m.s.con_servidor) return;
    // Set after the server test, so an offline call does not use up the single run, and before the
    // requests, so a failed one is not repeated.
    _preguntado = true;
    _m.avisos_mundo().al_entrar();
    auto callado = [](const Valor&, const std::string&) {};
    Paneles::Pedido duelos;
    duelos.endpoint = "api/pvp.php";
    duelos.accion = "status";
    _m.paneles().pedir(
        nullptr, {}, std::move(duelos), [this](const Valor& d) { _duelos(d); }, callado);
    Paneles::Pedido estado;
    estado.endpoint = "api/diario.php";
    estado.accion = "status";
    _m.paneles().pedir(
        nullptr, {}, std::move(estado), [this](const Valor& d) { _estado(d); }, callado);
}

void DiarioMundo::_duelos(const Valor& d) {
    MenuLateral* menu = _m.superpuesto().menu();
    const Valor hoy_d = d.obtener("hoy");
    if (!menu || !hoy_d.es_dic()) return;
    // A missing count reads as -1, not 0, so an incomplete record does not light the badge.
    menu->avisar_duelos(hoy_d.entero("jugados", -1) == 0 && d.dic("me").logico("can"));
}

void DiarioMundo::_estado(const Valor& d) {
    if (!d.logico("puede")) return;
    // The badge comes before the tests below, so it lights even when the panel stays closed.
    if (MenuLateral* menu = _m.superpuesto().menu()) menu->avisar_diario(true);
    // This return leaves the day unwritten: a reward held back by the welcome does not count as
    // shown. Each optional function is tested first because calling an empty std::function throws.
    if (_m.s.op.sin_diario || (bienvenida_activa && bienvenida_activa())) return;
    Cfg* cfg = Cfg::uno();
    const std::string dia = fecha ? fecha() : hoy();
    if (!cfg || dia.empty() || cfg->meta(VISTO).a_texto() == dia) return;
    cfg->poner_meta(VISTO, dia);
    _m.paneles().abrir(NOMBRE, "diario_al_entrar");
}

}  // namespace velmora
