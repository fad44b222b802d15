/*
 * Brings a look from the panel or from a snapshot to the hero's figure. Both paths end in
 * cambiar_cuerpo, which compares body models and then dresses the present figure or has
 * _rearmar_heroe replace it. The text of the last look taken in is kept in _m.s.look_visto, shared
 * by both paths. Because the figure can be replaced, code elsewhere has to read _m.s.heroe again
 * after a change of look.
 */
#include "world/mundo/aspecto_mundo.h"

#include "core/audio.h"
#include "motor/base/log.h"
#include "motor/escena3d/vista3d.h"
#include "net/ses.h"
#include "ui/hud/cartel.h"
#include "ui/hud/minimapa.h"
#include "ui/pantallas/cambiar_aspecto.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/submarino.h"
#include "world/mundo/armado.h"
#include "world/mundo/heroe_figura.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/provisional/heroe_sencillo.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

AspectoMundo::AspectoMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(PANEL, [this] { abrir(); });
}

void AspectoMundo::abrir() {
    if (!_panel) {
        _panel = _m.paneles().nueva(std::make_unique<CambiarAspecto>(), PANEL);
        if (!_panel) return;
        _panel->pedido.conectar(&_m, [this](const std::string& ax) { cambiar(ax); });
    }
    const Ses* ses = Ses::uno();
    const int clase = _m.armado().clase();
    // With no session, or a session look that is not a record, the panel starts from an empty
    // record, so the code below can rely on having one.
    motor::Valor look = ses ? ses->yo.obtener("look") : motor::Valor();
    if (!look.es_dic()) look = motor::Valor::nuevo_dic();
    // Offline the hero wears the test map's look: the panel starts from it.
    if (!_m.s.con_servidor && look.vacio())
        look = Armado::look_de_prueba(clase, _m.s.op.montura, _m.s.op.montura_etapa);
    _panel->abrir_con(clase, look);
    if (!_m.s.con_servidor) return;
    Paneles::Pedido p;
    p.endpoint = "api/chars.php";
    p.accion = "look2_info";
    CambiarAspecto* panel = _panel;
    // The panel is already open on the known look while this is asked; the empty refusal handler
    // leaves it as abrir_con set it up.
    _m.paneles().pedir(
        panel, std::move(p), [panel](const motor::Valor& d) { panel->poner_info(d); },
        [](const motor::Valor&, const std::string&) {});
}

void AspectoMundo::cambiar(const std::string& ax) {
    if (!_panel) return;
    CambiarAspecto* panel = _panel;
    if (!_m.s.con_servidor) return panel->fallo("Sin servidor no se puede cambiar");
    Paneles::Pedido p;
    p.endpoint = "api/chars.php";
    p.accion = "look2";
    p.datos = motor::Valor::de({{"ax", ax}});
    p.por_defecto = "No se pudo cambiar";
    p.cambia = true;  // gems are charged; the look is applied below
    const bool salio = _m.paneles().pedir(
        panel, std::move(p),
        [this, panel](const motor::Valor& d) {
            motor::Valor look = d.obtener("look");
            if (!look.es_dic() || look.vacio()) {
                // Paid but not told the new look: the current one stays until a snapshot brings it.
                motor::avisar("[mundo] el cambio de aspecto no trajo el look: queda el de ahora");
                // The session's look is tried first, then the panel's own. Neither the figure nor
                // look_visto is touched here, so the snapshot that brings the new look still
                // differs from the last one seen and gets applied.
                if (Ses* ses = Ses::uno(); ses && ses->yo.obtener("look").es_dic()) look = ses->yo.obtener("look");
                panel->listo(look.es_dic() ? look : panel->look, d);
            } else {
                if (Ses* ses = Ses::uno()) ses->yo.poner("look", look.copia());
                // Noted before any later snapshot is compared: one with the same text is then
                // skipped by look_de_foto and the hero is not dressed twice.
                _m.s.look_visto = look.a_json();
                panel->listo(look, d);
                cambiar_cuerpo(look);
            }
            if (Audio* a = Audio::uno()) a->sonar("nivel", 0.7);
        },
        [panel](const motor::Valor&, const std::string& motivo) { panel->fallo(motivo); });
    // When the request did not go out, no answer will come to end the panel's wait, so it is ended
    // here.
    if (!salio) panel->esperando = false;
}

void AspectoMundo::look_de_foto(const motor::Valor& look) {
    if (!look.es_dic()) return;
    std::string texto = look.a_json();
    if (texto == _m.s.look_visto) return;
    _m.s.look_visto = std::move(texto);
    cambiar_cuerpo(look);
}

void AspectoMundo::cambiar_cuerpo(const motor::Valor& mirada) {
    FiguraHeroe* h = _m.s.heroe;
    if (!h) return;
    const std::string modelo = HeroeFigura::modelo_de(_m.armado().clase(), mirada);
    // The comparison relies on the "modelo" meta of the figure; a figure without it would be built
    // again at each look.
    if (h->meta("modelo").a_texto() == modelo) {
        h->vestir(mirada);
        return;
    }
    _rearmar_heroe(mirada);
}

// Needs a hero in place, which cambiar_cuerpo has checked: the new figure takes its position,
// rotation and parent from the old one.
void AspectoMundo::_rearmar_heroe(const motor::Valor& mirada) {
    EstadoMundo& s = _m.s;
    FiguraHeroe* viejo = s.heroe;
    const int clase = _m.armado().clase();
    std::string ruta;
    std::unique_ptr<FiguraHeroe> h = HeroeFigura::crear(clase, mirada, &ruta);
    if (!h) {
        motor::error("[mundo] falta " + ruta);
        h = std::make_unique<HeroeSencillo>(clase);
        // The simple figure is marked with the model that was wanted. The next look for that same
        // model then matches in cambiar_cuerpo and dresses it, instead of trying the missing file
        // again.
        h->poner_meta("modelo", HeroeFigura::modelo_de(clase, mirada));
    }
    h->vestir(mirada);
    h->animar("reposo");
    h->poner_posicion(viejo->posicion());
    h->poner_rotacion(viejo->rotacion());
    // The parent is read before the old figure is freed. s.heroe must hold the new figure before
    // the lines below run, since the followers are given whatever it points to.
    motor::Nodo* padre = viejo->padre();
    viejo->liberar();
    s.heroe = static_cast<FiguraHeroe*>(padre ? padre->agregar(std::move(h)) : _m.agregar(std::move(h)));
    _rearmados++;
    // Everything that follows the hero follows the new figure.
    if (s.camara) s.camara->objetivo = motor::Ref<motor::Nodo3D>(s.heroe);
    if (s.submarino) s.submarino->heroe = motor::Ref<motor::Nodo3D>(s.heroe);
    if (Minimapa* mm = _m.superpuesto().minimapa()) mm->heroe = motor::Ref<motor::Nodo3D>(s.heroe);
    if (Cartel* c = _m.superpuesto().cartel()) c->heroe = motor::Ref<motor::Nodo3D>(s.heroe);
    motor::imprimir("[mundo] el héroe cambió de cuerpo: " + s.heroe->meta("modelo").a_texto());
}

}  // namespace velmora
