/*
 * Reports talks to the quest server and turns the answer into notices, tips and an offer to walk
 * to the hunting place. mision_hablar() sends the report, respuesta_hablar() spreads the answer,
 * and ofrecer_ir() shows the offer or puts it off with a timer. One offer is held at a time in
 * _pendiente; _oferta numbers it so that an outdated timer can tell it has been replaced, and
 * _preguntando says that its dialog is the one on screen. cuadro() and ceder_oferta() take that
 * dialog's turn away and lead back to ofrecer_ir(). The town directory and the view chooser are
 * made on first use and kept.
 */
#include "world/mundo/charla.h"

#include "core/audio.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "ui/hud/cartel.h"
#include "ui/hud/hud.h"
#include "ui/marco/confirmar.h"
#include "ui/marco/vistas.h"
#include "ui/pantallas/lugares_ciudad.h"
#include "world/actores/combate.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/ajustes_mundo.h"
#include "world/mundo/consejos.h"
#include "world/mundo/guia_misiones.h"
#include "world/mundo/habla.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

namespace {

constexpr const char* CUMPLIDA = "Misión cumplida: volvé con la Capitana para cobrar.";

// The NPC of the current map with this id (null when it is not here).
motor::Valor npc_del_mapa(const Mundo& m, const std::string& id) {
    const motor::Valor npcs = m.s.mapa.lista("npcs");
    for (std::size_t i = 0; i < npcs.tam(); ++i)
        if (Habla::id_de(npcs.en(i)) == id) return npcs.en(i);
    return {};
}

}  // namespace

Charla::Charla(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor("vistas", [this] { abrir_vistas(); });
    _m.paneles().poner_abridor("lugares", [this] { abrir_lugares(); });
}

// The tracked quests are read from the overlay, so without it nothing is sent. One quest of type
// "talk" is enough, whichever NPC it is about; the server gets the id and decides.
void Charla::mision_hablar(const std::string& npc_id) {
    const Cartel* c = _m.superpuesto().cartel();
    if (!_m.s.con_servidor || npc_id.empty() || !c) return;
    const motor::Valor& q = c->misiones_en_curso();
    bool hay = false;
    for (std::size_t i = 0; q.es_lista() && i < q.tam() && !hay; ++i) hay = q.en(i).texto("type") == "talk";
    if (!hay) return;
    Paneles::Pedido p;
    p.endpoint = "api/quests.php";
    p.accion = "talk";
    p.npc = npc_id;
    // The report belongs to no panel, and its failure handler does nothing: the talk goes on
    // without it.
    _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), std::move(p),
        [this, npc_id](const motor::Valor& d) { respuesta_hablar(d, npc_id); },
        [](const motor::Valor&, const std::string&) {});
}

// The order matters to the player: the quest list is renewed first, then the finished quest is
// told, then the new ones are announced. An answer without an `active` list leaves the tracker as
// it is and offers nothing.
void Charla::respuesta_hablar(const motor::Valor& d, const std::string& npc_id) {
    const motor::Valor activas = d.obtener("active");
    if (activas.es_lista())
        if (Cartel* c = _m.superpuesto().cartel()) c->poner_misiones(activas);
    const motor::Valor hechas = d.obtener("done");
    if (hechas.es_lista() && hechas.tam() > 0 && hechas.en(0).es_dic()) _contar_hecha(hechas.en(0), npc_id);
    const motor::Valor favor = d.obtener("favor");
    // With favor [7, 9] and active quests 7 and 8, quest 7 is announced and offered and 9 is
    // skipped.
    for (std::size_t i = 0; favor.es_lista() && activas.es_lista() && i < favor.tam(); ++i) {
        const std::string id = favor.en(i).como_id();
        motor::Valor q;
        for (std::size_t j = 0; j < activas.tam() && q.es_nulo(); ++j)
            if (activas.en(j).es_dic() && activas.en(j).obtener("id").como_id() == id) q = activas.en(j);
        if (q.es_nulo()) continue;  // an offer needs its quest
        _m.notificar(motor::fmt("Nueva misión: cazar %d %s", q.ent("n", 0), q.texto("mn").c_str()), "bueno");
        // The quest and the NPC id are captured by value, since these locals are gone when the
        // timer runs.
        if (motor::Arbol* a = _m.arbol())
            a->despues(
                OFERTA_TRAS, [this, q, npc_id] { ofrecer_ir(q, npc_id); }, &_m);
    }
}

void Charla::_contar_hecha(const motor::Valor& hecha, const std::string& npc_id) {
    const std::string id = hecha.obtener("id").como_id(), dice = hecha.texto("d");
    _m.notificar("✔ Misión cumplida: volvé con la Capitana para cobrar", "bueno");
    if (!dice.empty()) _m.chat_aviso.emitir("💡 " + dice);
    // The chooser takes the place of both the tip and the card, so nothing else opens over it.
    if (id == "t_vista") return abrir_vistas();
    Consejos::Tutor* t = _m.consejos().tutor();
    // "t_banco" becomes the clip name "n_banco". The length check keeps a bare "t_" from giving a
    // name.
    const std::string consejo = id.size() > 2 ? "n_" + id.substr(2) : std::string();
    if (t && id.starts_with("t_") && !t->activa() && Combate::nombre_llano(consejo)) {
        const Cfg* cfg = Cfg::uno();
        t->poner_idioma(cfg ? cfg->idioma : std::string("es"));
        // The card below is the fallback when there is no tour, the tour is already active or the
        // id gives no plain clip name; it needs a text to show.
        t->consejo(consejo);
    } else if (!dice.empty()) {
        const std::string_view oficio = Hud::oficio(npc_del_mapa(_m, npc_id).texto("role"));
        _m.paneles().cartel_aviso(oficio.empty() ? std::string("Lo que hace este NPC") : std::string(oficio), dice,
                                  {CUMPLIDA}, "Entendido");
    }
    // Stands outside the choice above, so the quests panel follows after the tip as well as after
    // the card.
    if (id == "t_capitana")
        if (motor::Arbol* a = _m.arbol())
            a->despues(
                MISIONES_TRAS,
                [this, npc_id] {
                    _m.paneles().abrir("misiones", Paneles::Apertura{"npc:" + npc_id, npc_id, {}, {}});
                },
                &_m);
}

// Called for a new offer and again by its own retries. The number goes up only when the quest
// differs from the waiting one: if quest 7 waits as offer 3 and quest 9 arrives as offer 4, the
// timer of 7 finds 3 != 4 and ends. A retry of the same quest keeps its number.
void Charla::ofrecer_ir(const motor::Valor& qd, const std::string& npc_id) {
    if (_pendiente.es_nulo() || _pendiente.obtener("id").como_id() != qd.obtener("id").como_id()) ++_oferta;
    _pendiente = qd;
    _pendiente_npc = npc_id;
    motor::Arbol* a = _m.arbol();
    const Consejos::Tutor* t = _m.consejos().tutor_si_hay();
    if (t && t->ocupada()) {
        if (a)
            a->despues(
                ESPERA_TOUR, [this, qd, npc_id] { ofrecer_ir(qd, npc_id); }, &_m);
        return;
    }
    Paneles& p = _m.paneles();
    // Asking now would put the question over another window, so the offer looks again after
    // ESPERA_VENTANA, for as long as something is open.
    if (p.confirmar().visible() || p.preguntando() || p.otra_ventana_abierta()) {
        const std::uint64_t esta = _oferta;
        if (a)
            a->despues(
                ESPERA_VENTANA,
                [this, esta, npc_id] {
                    if (!_pendiente.es_nulo() && _oferta == esta) ofrecer_ir(_pendiente, npc_id);
                },
                &_m);
        return;
    }
    _preguntando = true;
    Paneles::Pregunta q;
    q.titulo = "Nueva misión · " + _quien(npc_id);
    q.intro = motor::fmt("Te encargó cazar %d %s.", qd.ent("n", 0), qd.texto("mn").c_str());
    q.renglones = {
        "Podés quedarte a mirar el lugar todo lo que quieras: la misión queda en la lista de la izquierda y la tocás "
        "cuando quieras ir."};
    q.si = "¡Vamos!";
    q.no = "Me quedo mirando";
    q.color_si = Confirmar::VERDE;
    // Both answers clear the state first: cuadro() then has nothing to bring back, and a timer
    // still running finds no pending quest.
    auto fin = [this] {
        _pendiente = motor::Valor();
        _preguntando = false;
    };
    // `qd` is captured as a copy because fin() empties _pendiente, which the reference passed in
    // may point to.
    q.al_si = [this, fin, qd] {
        fin();
        _guiar(qd);
    };
    q.al_no = [this, fin] {
        fin();
        _m.notificar("Cuando quieras ir, tocá la misión en la lista de la izquierda", "sys");
    };
    p.preguntar(std::move(q));
}

// Falls back in steps: the tour's name for the role, the role's caption, then a fixed name, which
// also serves for an NPC that is not on this map.
std::string Charla::_quien(const std::string& npc_id) const {
    const motor::Valor np = npc_del_mapa(_m, npc_id);
    if (np.es_nulo()) return "Derivud";
    const std::string rol = np.texto("role");
    // The tour's speaker name for the role ("Capitana" for "quest"), else its caption.
    if (const Consejos::Tutor* t = _m.consejos().tutor())
        if (std::string n = t->nombre_de(rol); !n.empty()) return n;
    const std::string_view oficio = Hud::oficio(rol);
    return oficio.empty() ? std::string("Derivud") : std::string(oficio);
}

void Charla::_guiar(const motor::Valor& qd) { _m.guia_misiones().guiar_mision(qd); }

// Acts when the offer's dialog and another panel are both up. The dialog is hidden before
// ofrecer_ir() is called, which finds the other window open and goes into its waiting branch; the
// quest is the same, so the number stays.
void Charla::cuadro() {
    if (!_preguntando || _pendiente.es_nulo()) return;
    Paneles& p = _m.paneles();
    Confirmar& c = p.confirmar();
    if (!c.visible() || !p.otra_ventana_abierta()) return;
    _preguntando = false;
    Paneles::esconder(&c);
    ofrecer_ir(_pendiente, _pendiente_npc);
}

// Does not hide the dialog itself. Clearing _preguntando stops cuadro() from acting on it, and the
// number check drops the return if a newer offer came in between.
void Charla::ceder_oferta() {
    if (!_preguntando || _pendiente.es_nulo()) return;
    _preguntando = false;
    const std::uint64_t esta = _oferta;
    if (motor::Arbol* a = _m.arbol())
        a->despues(
            ESPERA_VENTANA,
            [this, esta] {
                if (!_pendiente.es_nulo() && _oferta == esta) ofrecer_ir(_pendiente, _pendiente_npc);
            },
            &_m);
}

void Charla::abrir_lugares() {
    if (!_lugares) {
        _lugares = _m.paneles().nueva(std::make_unique<LugaresCiudad>(), "lugares");
        if (!_lugares) return;
        _lugares->ir_pedido.conectar(&_m, [this](const motor::Valor& np) {
            // The directory closes before the walk begins, so it does not cover the way.
            _lugares->poner_visible(false);
            if (Audio* a = Audio::uno()) a->sonar("cerrar", 0.7);
            _m.habla().ir_al_npc(np);
        });
    }
    // Read at each opening, so the list follows a change of map. Without a hero the distances
    // start from the origin.
    const motor::Valor npcs = _m.s.mapa.lista("npcs");
    const glm::vec3 h = _m.s.heroe ? _m.pos_heroe() : glm::vec3(0.0f);
    _lugares->abrir_con(npcs.es_lista() ? npcs : motor::Valor::nueva_lista(), _m.s.mapa.texto("id"), {h.x, h.z});
}

void Charla::abrir_vistas() {
    if (!_vistas) {
        _vistas = _m.paneles().nueva(std::make_unique<Vistas>(), "vistas");
        if (!_vistas) return;
        _vistas->camara_pedida.conectar(&_m, [this](int modo) {
            CamaraJuego* cam = _m.s.camara;
            // The mode is used as an index into MODOS, so a value outside it is ignored.
            if (!cam || modo < 0 || modo >= static_cast<int>(CamaraJuego::MODOS.size())) return;
            cam->poner_modo(modo);
            // The distance goes back to the mode's own, replacing whatever zoom was set before.
            cam->distancia = CamaraJuego::MODOS[static_cast<std::size_t>(modo)].dist;
        });
        // The settings own the view change: they store the style and build the world again in it.
        _vistas->vista_pedida.conectar(&_m, [this](bool anime) {
            _m.ajustes_mundo().pedido("vista", motor::Valor::de({{"anime", anime}}));
        });
    }
    _vistas->abrir_con(_m.s.camara ? _m.s.camara->modo : 0);
}

}  // namespace velmora
