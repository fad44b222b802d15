/*
 * Moves a new character through the onboarding by callbacks: empezar() picks the stage, and the
 * end signals of the story, the card and the tour store the next step and launch what follows. The
 * stored step is the only progress that outlasts the scene; the flags and layer pointers serve one
 * load. The scene owns both layers once they are added, while this object keeps plain pointers to
 * them and builds each on first use.
 */
#include "world/mundo/bienvenida_mundo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/bus.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/botonera.h"
#include "ui/hud/cartel.h"
#include "ui/hud/chat.h"
#include "ui/hud/hud.h"
#include "ui/hud/joystick.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/minimapa.h"
#include "ui/pantallas/bienvenida.h"
#include "ui/pantallas/tutorial.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/acceso.h"
#include "world/mundo/consejos.h"
#include "world/mundo/diario_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/habla.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/practica_mundo.h"
#include "world/mundo/saludos.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

using motor::Valor;

namespace {

std::string idioma() {
    const Cfg* c = Cfg::uno();
    return c ? c->idioma : std::string("es");
}

// The tour as the tips' gate sees it.
class TutorDeConsejos : public Consejos::Tutor {
public:
    // Holds only a reference, so the tour layer has to outlive this adapter.
    explicit TutorDeConsejos(Tutorial& t) : _t(t) {}
    bool activa() const override { return _t.activa(); }
    bool ocupada() const override { return _t.ocupada(); }
    void consejo(const std::string& id) override { _t.consejo(id); }
    void poner_idioma(const std::string& i) override { _t.idioma = i; }
    std::string nombre_de(const std::string& rol) const override { return _t.nombre_de(rol); }

private:
    Tutorial& _t;
};

}  // namespace

BienvenidaMundo::BienvenidaMundo(Mundo& m) : _m(m) {}

BienvenidaMundo::~BienvenidaMundo() = default;

void BienvenidaMundo::conectar() {
    _m.consejos().paso_bienvenida = [this] { return paso(); };
    _m.consejos().crear_tutor = [this]() -> Consejos::Tutor* {
        // The first request also builds the tour layer, without starting it; later requests get
        // the same adapter, which stays owned here.
        if (!_tutor) _tutor = std::make_unique<TutorDeConsejos>(_crear_tutorial());
        return _tutor.get();
    };
    // Looks at an existing tour only, so asking never creates one.
    _m.saludos().tour_ocupada = [this] { return _tutorial && _tutorial->ocupada(); };
    _m.diario_mundo().bienvenida_activa = [this] { return bienvenida_activa(); };
}

// ------------------------------------------------------------------ the step

bool BienvenidaMundo::bienvenida_activa() const { return _bienvenida_on || (_tutorial && _tutorial->activa()); }

// Without an own record the id reads 0 and the key becomes "0", a key no single character owns.
std::string BienvenidaMundo::clave_pj() const { return std::to_string(Ses::yo_de_uno().entero("id", 0)); }

// Empty both when nothing is stored for the character and when there are no settings; empezar()
// takes either as a story still to be told.
std::string BienvenidaMundo::paso() const {
    const Cfg* c = Cfg::uno();
    return c ? c->leer(SECCION, clave_pj(), "").a_texto() : std::string();
}

void BienvenidaMundo::guardar(const std::string& p) {
    Cfg* c = Cfg::uno();
    if (!c) return;
    c->escribir(SECCION, clave_pj(), p);
    c->guardar();
}

void BienvenidaMundo::_despues(double s, void (BienvenidaMundo::*f)()) {
    motor::Arbol* a = _m.arbol();
    // Without a tree there is no timer, so the step runs at once instead of being lost.
    if (!a) return (this->*f)();
    a->despues(
        s, [this, f] { (this->*f)(); }, &_m, true);
}

// ------------------------------------------------------------------ entry

bool BienvenidaMundo::empezar() {
    EstadoMundo& s = _m.s;
    // This option goes ahead of the stored step and the level checks, and leaves _bienvenida_on
    // unset.
    if (s.op.tutorial) {
        if (s.camara) s.camara->intro();
        _despues(TUTORIAL_TRAS_ENTRADA, &BienvenidaMundo::tutorial_empezar);
        return true;
    }
    const bool forzada = s.op.bienvenida;
    const Valor y = Ses::yo_de_uno();
    if (!forzada) {
        if (!s.con_servidor) return false;
        if (!y.es_dic() || y.vacio()) {
            // The first snapshot is late: decide when it comes.
            if (!_esperando_yo)
                if (Bus* b = Bus::uno()) b->foto_nueva.conectar_una_vez(&_m, [this](const Valor&) { _primera_foto(); });
            // Set after the subscription test, so a second call while waiting does not subscribe
            // twice. The true result tells the caller that the entry is taken, and _primera_foto()
            // finishes it.
            _esperando_yo = true;
            return true;
        }
        // A record without a level reads 99 and so counts as no newcomer. Level 2 with no resets
        // and the step "cartel" goes on to the card; level 3 stops here.
        if (y.entero("level", 99) > 2 || y.entero("resets", 0) > 0 || paso() == "fin") return false;
    }
    // Stays set through the story and the card, until _cartel_respuesta() clears it.
    _bienvenida_on = true;
    Bienvenida& b = _crear_bienvenida();
    const std::string p = paso();
    if (p.empty() || forzada) {
        ocultar_hud(true);
        b.historia();
    } else {
        if (s.camara) s.camara->intro();
        _despues(CARTEL_TRAS_ENTRADA, &BienvenidaMundo::_mostrar_cartel);
    }
    return true;
}

void BienvenidaMundo::_primera_foto() {
    if (!_esperando_yo) return;
    // Cleared before empezar() runs, so that a record still empty can subscribe again for the next
    // snapshot.
    _esperando_yo = false;
    // The entry was put off while waiting, so when no stage starts its move has to be made here.
    if (!empezar()) _m.acceso().movida_de_entrada();
}

void BienvenidaMundo::_mostrar_cartel() {
    if (_bienvenida) _bienvenida->cartel();
}

const Valor& BienvenidaMundo::_guion() {
    if (_guion_leido.es_nulo()) _guion_leido = Bienvenida::leer_guion(Bienvenida::leer_del_juego(Bienvenida::DATOS));
    return _guion_leido;
}

Bienvenida& BienvenidaMundo::_crear_bienvenida() {
    if (_bienvenida) return *_bienvenida;
    auto b = std::make_unique<Bienvenida>();
    b->poner_guion(_guion());
    b->idioma = idioma();
    // Offline the test map's traveller (the HUD's own sample) stands for the player.
    Valor y = Ses::yo_de_uno();
    // Applies only offline and without a name; a class option of 0 is raised to 1.
    if (!_m.s.con_servidor && !y.tiene("name"))
        y = Valor::de({{"name", "Viajera"}, {"class", std::max(1, _m.s.op.clase)}});
    b->nombre = y.texto("name");
    b->clase = std::max(1, static_cast<int>(y.entero("class", 1)));
    // The plain pointer is taken before the move hands the layer to the scene.
    _bienvenida = b.get();
    _m.agregar(std::move(b));
    _bienvenida->escena.conectar(&_m, [this](int i) {
        if (_bienvenida->id_de(i) == "h4" && _m.s.camara) _m.s.camara->intro();
    });
    _bienvenida->historia_terminada.conectar(&_m, [this] { _historia_terminada(); });
    _bienvenida->cartel_respuesta.conectar(&_m, [this](bool ir) { _cartel_respuesta(ir); });
    return *_bienvenida;
}

void BienvenidaMundo::_historia_terminada() {
    // Leaves before anything is stored, so this run does not advance the step.
    if (_m.s.op.salir_tras_historia) {
        if (motor::Arbol* a = _m.arbol())
            a->despues(
                SALIR_TRAS_HISTORIA, [this] { _m.acceso().salir_prolijo(); }, &_m, true);
        return;
    }
    // Stored before the card appears: closing the game now resumes at the card and does not replay
    // the story.
    guardar("cartel");
    ocultar_hud(false);
    _despues(CARTEL_TRAS_HISTORIA, &BienvenidaMundo::_mostrar_cartel);
}

void BienvenidaMundo::_cartel_respuesta(bool ir) {
    _bienvenida_on = false;
    // With "fin" stored, later entries are turned away by empezar() unless the story is forced.
    if (!ir) return guardar("fin");
    guardar("guia");
    _m.habla().tut_estado = "ir_elara";
    const Valor guia = npc_de_tipo(_m.s.mapa, "guide");
    // An empty record means the map has no such NPC; nobody could start the tour by talking, so it
    // starts directly.
    if (!guia.es_dic() || guia.vacio()) return tutorial_empezar();
    _m.habla().ir_al_npc(guia);
}

// ------------------------------------------------------------------ the tour

void BienvenidaMundo::tutorial_empezar() {
    _m.habla().tut_estado = "guia";
    Tutorial& t = _crear_tutorial();
    t.idioma = idioma();
    // Origin for the distance that caminado reports, taken anew at each start.
    if (_m.s.heroe) _tut_desde = _m.pos_heroe();
    t.empezar(_m.s.op.tutorial_paso);
}

Tutorial& BienvenidaMundo::_crear_tutorial() {
    if (_tutorial) return *_tutorial;
    auto t = std::make_unique<Tutorial>();
    t->poner_guion(_guion());
    t->rect_de = [this](std::string_view que) { return _m.practica().rect_hud(que); };
    t->otra_voz = [this] { return _m.saludos().hablando(); };
    // Straight-line distance on the ground from the start point, ignoring height: 3 along x and 4
    // along z give 5. Walking back makes it shrink again.
    t->caminado = [this]() -> double {
        if (!_m.s.heroe) return 0.0;
        const glm::vec3 d = _m.pos_heroe() - _tut_desde;
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    _tutorial = t.get();
    _m.agregar(std::move(t));
    // The signal's flag is ignored, so whichever way the tour ends, "fin" is stored.
    _tutorial->termino.conectar(&_m, [this](bool) { _tutorial_termino(); });
    return *_tutorial;
}

void BienvenidaMundo::_tutorial_termino() {
    guardar("fin");
    Habla& h = _m.habla();
    h.tut_estado = "ir_capitana";
    const Valor capitana = npc_de_tipo(_m.s.mapa, "quests");
    if (!capitana.es_dic() || capitana.vacio()) {
        // Without a quest giver the pending state is cleared, or the talk would keep waiting for a
        // meeting that cannot happen.
        h.tut_estado.clear();
        return;
    }
    h.ir_al_npc(capitana);
}

Valor BienvenidaMundo::npc_de_tipo(const Valor& mapa, std::string_view tipo) {
    // A map that is no record yields a null value, which the loop's list test skips.
    const Valor npcs = mapa.es_dic() ? mapa.lista("npcs") : Valor();
    for (std::size_t i = 0; npcs.es_lista() && i < npcs.tam(); i++)
        if (npcs.en(i).es_dic() && npcs.en(i).texto("type") == tipo) return npcs.en(i);
    return Valor::nuevo_dic();
}

// ------------------------------------------------------------------ the HUD

void BienvenidaMundo::ocultar_hud(bool si) {
    _hud_oculto = si;
    EstadoMundo& s = _m.s;
    Superpuesto& sp = _m.superpuesto();
    // Some of these pieces may not exist in a given scene, hence the null test below.
    motor::Nodo* piezas[] = {s.hud, s.botonera, s.joystick, sp.menu(), sp.minimapa(), sp.cartel(), sp.chat()};
    for (motor::Nodo* n : piezas)
        if (n) n->poner_visible(!si);
    // The town directory is a panel: it is hidden for the story, never opened by its end.
    if (si) Paneles::esconder(_m.paneles().buscar("lugares"));
}

}  // namespace velmora
