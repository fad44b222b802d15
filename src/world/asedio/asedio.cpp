/*
 * Carries a siege run from the server's plan to its summary. poner_plan fills the state `s` and
 * opens a pause; _empezar_ola turns the next wave's plan into a spawn queue, which _salir_monstruo
 * empties step by step; _ola_ganada asks for the pay, and cobrado stores the answer and opens the
 * next pause. terminar closes the run, whether the keep fell or another caller ended it. `s.fase`
 * decides what each part may do, so it is set before the signals and requests that depend on it.
 * The warm-up of figures runs beside this through the shared Pool.
 */
#include "world/asedio/asedio.h"

#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "core/bus.h"
#include "core/pool.h"
#include "core/quality.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "net/net.h"
#include "net/ses.h"
#include "world/actores/entidades.h"
#include "world/efectos/efectos.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

constexpr const char* ENDPOINT = "api/asedio.php";

// Refusals of a pay that are tried again: too fast, no answer, no key.
bool se_reintenta(const std::string& code) { return code.empty() || code == "err.asedio_rapido" || code == "err.red"; }

// The order matches the exit numbers used by _salir_monstruo, where 0 is the north. An index
// outside 0..3 is limited to the nearest end.
const char* nombre_lado(int i) {
    static const char* N[] = {"el norte", "el sur", "el oeste", "el este"};
    return N[std::clamp(i, 0, 3)];
}

}  // namespace

// Reaches the run through a shared cell instead of a plain pointer. al_salir_arbol sets the cell
// to null, so any copy of the hook that is still held does nothing afterwards.
void GanchoYo::operator()(motor::Valor& me) const {
    if (dueno && *dueno) (*dueno)->pisar_yo(me);
}

Asedio::Asedio() {
    poner_nombre("asedio");
    poner_proceso(true);
}

Asedio::~Asedio() = default;

// Prefers the sink that was set from outside; otherwise it builds an adapter over `entidades` on
// first use and keeps it. The result is null when neither is set, so callers check it.
FigurasAsedio* Asedio::_fig() {
    if (figuras) return figuras;
    if (!entidades) return nullptr;
    if (!_fig_propia) _fig_propia = std::make_unique<FigurasEntidades>(*entidades);
    return _fig_propia.get();
}

void Asedio::al_entrar_arbol() {
    Nodo3D::al_entrar_arbol();
    _materiales();
}

void Asedio::al_salir_arbol() {
    if (_gancho_dueno) {
        *_gancho_dueno = nullptr;
        // Compares the cells, not just the hook's type: if another run has installed its own hook
        // meanwhile, that one stays in place.
        if (Ses* ses = Ses::uno())
            if (auto* g = ses->pisar_yo.target<GanchoYo>(); g && g->dueno == _gancho_dueno) ses->pisar_yo = nullptr;
    }
    if (FigurasAsedio* f = _fig()) f->limpiar();
    Nodo3D::al_salir_arbol();
}

void Asedio::procesar(double delta) { cuadro(delta); }

void Asedio::rastro(const std::string& linea) const {
    if (op.rastro) motor::imprimir("[asedio] " + linea);
}

void Asedio::_notificar(const std::string& texto, const std::string& tipo) const {
    if (Bus* b = Bus::uno()) b->aviso.emitir(texto, tipo);
}

void Asedio::_sonar(const std::string& nombre, double volumen) const {
    if (Audio* a = Audio::uno()) a->sonar(nombre, volumen);
}

// Outside a tree there is no timer source, and the action is dropped without running.
void Asedio::_timer(double segundos, std::function<void()> f) {
    if (motor::Arbol* a = arbol()) a->despues(segundos, std::move(f), this);
}

// ---- the layout

void Asedio::armar(const motor::Valor& mapa) {
    // Without a terrain both functions stay empty and are passed on like that.
    CampoAsedio::Caminable caminable;
    CampoAsedio::Altura altura;
    if (terreno) {
        caminable = [t = terreno](int x, int y) { return t->caminable(x, y); };
        altura = [t = terreno](float x, float z) { return t->altura(x, z); };
    }
    _campo.armar(mapa, caminable, altura);
    _armar_castillo();
}

// ---- the plan and the upgrades

void Asedio::poner_plan(const motor::Valor& d) {
    s.reglas_v = d.dic("reglas");
    s.reglas = SiegeRules::leer(s.reglas_v);
    s.tipos.clear();
    const motor::Valor tipos = d.obtener("tipos");
    for (std::size_t i = 0; tipos.es_lista() && i < tipos.tam(); ++i)
        s.tipos.push_back(SiegeMonsterType::leer(tipos.en(i)));
    s.siguiente = WavePlan::leer(d.obtener("siguiente"));
    s.ola = d.ent("ola", 0);
    s.escudos = d.ent("escudos", 0);
    s.record = d.ent("record", 0);
    s.escudos_run = d.ent("puntos_run", 0);
    s.exp_run = d.ent("exp_run", 0);
    s.zen_run = d.ent("zen_run", 0);
    s.vivos.clear();
    s.cola.clear();
    // Delayed actions still waiting belong to the previous fight, whose monsters have just been
    // cleared.
    _pendientes.clear();
    const motor::Valor st = _stats();
    // The floor of 1 keeps the maxima usable as divisors even if the record holds 0.
    s.pj_max = std::max(1.0, st.real("max_hp", 100));
    s.pj_mpmax = std::max(1.0, st.real("max_mp", 50));
    s.pj_hp = s.pj_max;
    s.pj_mp = s.pj_mpmax;
    s.pj_caido = 0;
    // A hero look still queued is queued again by the plan's upgrades.
    for (const Calentar& c : _calentar_lista)
        if (c.look.es_dic()) _looks_calentados.erase(c.clave());
    _calentar_lista.clear();
    for (const SiegeMonsterType& t : s.tipos) {
        FigurasAsedio* f = _fig();
        const std::string modelo = f ? f->preparar(motor::Valor::de({{"s", t.s}, {"c", t.c}})) : std::string();
        // The number is how many times the model gets warmed up, one per _calentar call: 6 for
        // normal monsters, 1 for a boss, 4 for the other roles. Types without a model name are
        // left out.
        if (!modelo.empty()) _calentar_lista.push_back({modelo, t.rol == "normal" ? 6 : t.rol == "jefe" ? 1 : 4, {}});
    }
    poner_mejoras(d.dic("mejoras"));
    const double castillo = d.obtener("castillo").es_numero() ? d.real("castillo", 100) : 100.0;
    // Taken after the upgrades, so the percentage applies to the maximum then in force. With a
    // maximum of 1000, 40 gives 400 and 0 gives 50, since a plan starts the keep with at least 5%.
    // A missing or non-numeric value counts as 100.
    s.torre_hp = s.torre_max * std::clamp(castillo / 100.0, 0.05, 1.0);
    if (Ses* ses = Ses::uno()) {
        // The cell is made once per run and reused by later plans, so al_salir_arbol can recognize
        // the hook whichever plan installed it.
        if (!_gancho_dueno) _gancho_dueno = std::make_shared<Asedio*>(this);
        ses->pisar_yo = GanchoYo{_gancho_dueno};
    }
    avisar_vida();
    // A run with no wave won yet gets the longer first pause.
    _empezar_pausa(s.ola == 0 ? 18.0 : 10.0);
}

// Keeps both the raw record and its parsed form, then rebuilds wall, heroes and defences from
// them. The signal comes last, so listeners see the finished state.
void Asedio::poner_mejoras(const motor::Valor& m) {
    s.mejoras_v = m.es_dic() ? m : motor::Valor::nuevo_dic();
    s.mejoras = SiegeUpgrades::leer(s.mejoras_v);
    s.con_mejoras = true;
    _poner_muro();
    _armar_heroes();
    _calentar_heroes();
    _armar_defensas();
    cambio.emitir();
}

// One figure of the list's first model is taken from the pool (built when
// none is parked) and given back. A 3D figure is first shown for one frame,
// tiny at the player's feet, so that its first draw (meshes, pictures and
// shader variants sent to the GPU) is paid in the pause and not in the
// fight's frame where that type first comes out. A hero look is shown the
// same way on its body, dressed, so that a hire or a new stage during the
// fight finds its worn pieces loaded and drawn once; those wait for a
// pause, the monster types ahead of them never do.
void Asedio::_calentar() {
    // Comes before the empty-list check, so the last figure of the list is also given back, one
    // call after it was shown.
    _guardar_calentada();
    if (_calentar_lista.empty()) return;
    Calentar& c = _calentar_lista.front();
    const bool heroe = c.look.es_dic();
    // Leaves the entry at the front with its count untouched, to be tried again on a later call.
    if (heroe && s.fase != "pausa" && s.fase != "cobrando") return;
    Pool* p = Pool::uno();
    FigurasAsedio* f = _fig();
    const std::string clave = "fig:" + c.modelo;
    // A hero body that has no factory yields null; its entry is still counted down below, so it
    // cannot block the queue.
    motor::Nodo* fig = p && (!heroe || p->tiene_fabrica(clave)) ? p->sacar(clave) : nullptr;
    auto* fig3 = dynamic_cast<motor::Nodo3D*>(fig);
    if (fig3 && fig3->padre()) {
        // The figure leaves its present parent and hangs from this node while it is shown. Its
        // position is local from here on, hence the subtraction of the node's own global position.
        agregar(fig3->padre()->soltar(fig3));
        fig3->poner_posicion(pos_jugador() - posicion_global());
        fig3->poner_escala(0.01f);
        fig3->poner_visible(true);
        if (heroe && f) f->vestir(*fig3, c.look);
        _calentada = fig3->ref();
        _calentada_clave = clave;
        _calentada_vestida = heroe;
    } else if (fig) {
        p->guardar(clave, motor::Ref<motor::Nodo>(fig));
    }
    // `c` refers to the front element, so it must not be used after this erase.
    if (--c.n <= 0) _calentar_lista.erase(_calentar_lista.begin());
}

void Asedio::_guardar_calentada() {
    // The members are emptied before anything else, so a second call finds nothing to give back. A
    // dressed body is undressed before it returns to the pool, where others may take it.
    motor::Ref<motor::Nodo> n = std::move(_calentada);
    _calentada = {};
    if (!n) return;
    if (_calentada_vestida)
        if (FigurasAsedio* f = _fig()) f->desvestir(*n.get());
    _calentada_vestida = false;
    if (Pool* p = Pool::uno()) p->guardar(_calentada_clave, n);
}

// ---- phases

bool Asedio::activo() const { return s.fase == "pelea" || s.fase == "pausa" || s.fase == "cobrando"; }

// Cuts a running pause to zero; in any other phase it does nothing, so a wave in progress or a
// pending pay is not disturbed.
void Asedio::ya() {
    if (s.fase == "pausa") s.pausa = 0;
}

void Asedio::_empezar_pausa(double segundos) {
    s.fase = "pausa";
    s.pausa = op.ya ? 1.5 : segundos;
    _puertas_enteras();
    cambio.emitir();
}

void Asedio::_empezar_ola() {
    // With no next wave planned, the phase and the queue stay as they are.
    if (s.siguiente.vacio) return;
    s.fase = "pelea";
    s.cola = s.siguiente.orden;
    s.t_salida = 0.4;
    // Picks the edge for the first monster; the following ones go round from there, so a start of
    // 2 gives exits 2, 3, 0, 1.
    s.salida_n = std::uniform_int_distribution<int>(0, 3)(_azar);
    _sonar("grieta_rumor", 0.9);
    if (mundo) mundo->sacudir(0.35);
    const int n = s.siguiente.n > 0 ? s.siguiente.n : 1;
    _notificar(s.siguiente.jefe ? motor::fmt("¡Oleada %d! Viene un JEFE con ellos", n)
                                : motor::fmt("¡Oleada %d! Que no lleguen a la torre", n),
               "malo");
    cambio.emitir();
}

void Asedio::_salir_monstruo() {
    if (s.cola.empty()) return;
    // Counts down by the fixed PASO, so this must run once per simulation step. It keeps falling
    // while the cap blocks a spawn, and the next monster then comes out as soon as there is room.
    s.t_salida -= PASO;
    // Five below the figure limit, kept within 8..20: a limit of 25 allows 20 live monsters, and
    // one of 10 allows 8.
    const int tope = std::clamp((max_figuras      ? max_figuras()
                                 : Quality::uno() ? Quality::uno()->max_figuras
                                                  : 25) -
                                    5,
                                8, 20);
    int vivos_n = 0;
    for (const SiegeMonster& m : s.vivos) vivos_n += m.fuera ? 0 : 1;
    // The tolerance absorbs rounding: 0.4 less four steps of 0.1 leaves a tiny positive rest,
    // which would otherwise delay the spawn by a step.
    if (s.t_salida > 1e-9 || vivos_n >= tope) return;
    s.t_salida = s.siguiente.cada_ms / 1000.0;
    const int pos = s.cola.front();
    s.cola.erase(s.cola.begin());
    if (s.tipos.empty()) return;  // nothing to make it of: the entry is dropped
    // A queue entry that points outside the type list falls back to the first type.
    const int t = pos >= 0 && pos < static_cast<int>(s.tipos.size()) ? pos : 0;
    const SiegeMonsterType& tipo = s.tipos[static_cast<std::size_t>(t)];
    const bool jefe = tipo.rol == "jefe";
    // A boss draws its own edge, yet the round still advances by one for it.
    int salida = jefe ? std::uniform_int_distribution<int>(0, 3)(_azar) : s.salida_n % 4;
    ++s.salida_n;
    if (op.norte) salida = 0;
    const RolAsedio& rol = s.reglas.rol(tipo.rol);
    const SiegeRules& r = s.reglas;
    SiegeMonster m;
    m.id = s.proximo_id++;
    m.t = t;
    m.rol = tipo.rol;
    m.jefe = jefe;
    const glm::ivec2 e = _campo.salidas()[static_cast<std::size_t>(salida)];
    m.x = e.x + _u(-1.2, 1.2);
    m.z = e.y + _u(-1.2, 1.2);
    // Life is a multiple of the player's average hit, so monsters scale with the player. An
    // average of 50 with factors 3, 1 and 1.2 gives 180.
    m.hp = m.max = std::max(1.0, golpe_medio() * r.mob_hp * rol.hp * s.siguiente.hp);
    m.vel = r.mob_vel * rol.vel * _u(0.92, 1.08);
    // Damage to the player is a share of the player's maximum life, while damage to the keep below
    // is an absolute amount.
    m.pj = s.pj_max * r.mob_pj * rol.dmg * s.siguiente.dmg;
    m.torre = r.mob_torre * rol.torre * s.siguiente.dmg;
    m.atk = r.mob_atk / 1000.0;
    m.off = _u(-0.32, 0.32);
    m.pasa = rol.pasa;
    s.vivos.push_back(m);
    // The record's `y` carries the world's z, and its `hp` is a fraction, so 1.0 means full life.
    if (FigurasAsedio* f = _fig())
        f->poner(motor::Valor::de({{"id", m.id},
                                   {"n", tipo.n},
                                   {"lv", tipo.lv},
                                   {"x", m.x},
                                   {"y", m.z},
                                   {"hp", 1.0},
                                   {"s", tipo.s},
                                   {"c", tipo.c},
                                   {"col", tipo.col},
                                   {"sz", tipo.sz + (tipo.rol == "bruto" ? 2 : 0)},
                                   {"b", jefe ? 1 : 0}}),
                 true);
    if (jefe) {
        _notificar(motor::fmt("¡%s viene por %s!", tipo.n.c_str(), nombre_lado(salida)), "malo");
        _sonar("trueno", 0.8);
        if (efectos) efectos->lanzar("curse", {float(m.x), _campo.altura(float(m.x), float(m.z)), float(m.z)}, 2.0f);
    }
}

// ---- the pay of a wave

void Asedio::_ola_ganada() {
    s.fase = "cobrando";
    // Without a number in the plan, the wave is the one after the last won.
    const int n = s.siguiente.n > 0 ? s.siguiente.n : s.ola + 1;
    cambio.emitir();
    _sonar("nivel", 0.9);
    _cobrar(n, 0);
}

void Asedio::_cobrar(int n, int intento) {
    Net* net = Net::uno();
    if (!net) return;
    // Sent as a whole percentage from 1 to 100: 3 of 1000 rounds to 0 and goes out as 1. The inner
    // floor prevents a division by zero.
    const long long castillo =
        std::clamp(entero_de(std::round(s.torre_hp / std::max(1.0, s.torre_max) * 100.0)), 1LL, 100LL);
    net->pedir(ENDPOINT, motor::Valor::de({{"action", "ola"}, {"n", n}, {"castillo", castillo}}),
               ReplyCallback(this, [this, n, intento](bool ok, const ApiReply& r) {
                   // The run may have ended while the answer was on its way; a late pay must not
                   // open a new pause.
                   if (s.fase == "fin") return;
                   if (ok) return cobrado(n, r);
                   const std::string code = r.texto("code");
                   // Attempts 0 to 7 may be repeated, two seconds apart, which makes nine requests
                   // at most before the failure is reported.
                   if (se_reintenta(code) && intento < 8)
                       return _timer(2.0, [this, n, intento] { _cobrar(n, intento + 1); });
                   rastro(motor::fmt("cobrar %d: %s (intento %d)", n, code.c_str(), intento));
                   // On a repeat this refusal counts as paid, since an earlier request may have
                   // gone through with its answer lost. On the first attempt that explanation does
                   // not hold, and the refusal is reported.
                   if (code == "err.asedio_ola" && intento >= 1) return cobrado(n, r);
                   // Failed for good: the run stays paying; the player leaves it through the
                   // leave-event question, which ends it with "salir".
                   _notificar(mundo ? mundo->motivo(r, "No se pudo cobrar la oleada")
                                    : r.texto("error", "No se pudo cobrar la oleada"),
                              "malo");
               }));
}

// Fields missing from the answer keep their present values, which lets a refusal pass through here
// as well. A missing `ola` becomes the wave just paid.
void Asedio::cobrado(int n, const motor::Valor& d) {
    s.ola = d.obtener("ola").es_numero() ? d.ent("ola", n) : n;
    const motor::Valor premio = d.obtener("premio").es_dic() ? d.obtener("premio") : motor::Valor::nuevo_dic();
    if (op.rastro) {
        std::string hs;
        for (const auto& h : s.heroes) {
            if (!h) continue;
            if (!hs.empty()) hs += ", ";
            hs += motor::fmt("%s %d/%d%s", h->k.c_str(), int_de(h->hp), int_de(h->max), h->caido > 0 ? " caído" : "");
        }
        rastro(motor::fmt("oleada %d ganada: exp=%d escudos=%d torre=%d/%d pj=%d/%d héroes: %s", s.ola,
                          premio.ent("exp", 0), d.ent("escudos", s.escudos), int_de(s.torre_hp), int_de(s.torre_max),
                          int_de(s.pj_hp), int_de(s.pj_max), hs.c_str()));
    }
    // Must be in place before the pause opens, because _empezar_ola reads the next wave from here.
    if (d.obtener("siguiente").es_dic()) s.siguiente = WavePlan::leer(d.obtener("siguiente"));
    s.escudos = d.ent("escudos", s.escudos);
    s.record = d.ent("record", s.record);
    s.escudos_run = d.ent("puntos_run", s.escudos_run);
    s.exp_run = d.ent("exp_run", s.exp_run);
    s.zen_run = d.ent("zen_run", s.zen_run);
    if (d.obtener("items").es_lista() && mundo) mundo->poner_inventario(d.obtener("items"));
    _festejo(premio);
    premio_ola.emitir(premio);
    if (op.foto_festejo > 0 && s.ola >= op.foto_festejo)
        _timer(1.0, [this] {
            if (mundo) mundo->sacar_foto();
        });
    _empezar_pausa(s.reglas.pausa_s);
}

void Asedio::_festejo(const motor::Valor& premio) {
    const glm::vec3 k = _campo.pos_torre();
    const glm::vec3 oro(1.0f, 0.85f, 0.3f), oro2(1.0f, 0.6f, 0.1f);
    const motor::Valor botin = premio.lista("botin");
    if (efectos) {
        efectos->lluvia(18, k, oro, oro2);
        efectos->chispas(14, k + glm::vec3(0, 7, 0), oro, oro2);
        // Each item flies from the keep to the player a quarter of a second after the previous
        // one: 0.2, 0.45, 0.7.
        for (std::size_t i = 0; i < botin.tam(); ++i)
            efectos->proyectil("holy", k + glm::vec3(0, 9, 0), pos_jugador() + glm::vec3(0, 1, 0),
                               0.2f + 0.25f * float(i));
    }
    // Returns before the chat lines and also before the loot sound at the end.
    if (!mundo) return;
    mundo->chat(motor::fmt("Oleada %d: +%s exp · +%s zen · +%d escudos", s.ola,
                           Textos::miles(premio.entero("exp", 0)).c_str(),
                           Textos::miles(premio.entero("zen", 0)).c_str(), premio.ent("escudos", 0)));
    Textos* tx = Textos::uno();
    for (std::size_t i = 0; i < botin.tam(); ++i) {
        const motor::Valor it = botin.en(i);
        const int q = it.ent("q", 1);
        std::string nombre = it.texto("n");
        // The parts are added around the name in a fixed order. Without Textos, three excellent
        // pieces of X at plus 2 read "3× Excelente X +2".
        if (it.ent("exc", 0) > 0) nombre = (tx ? tx->t("item.exc") : std::string("Excelente")) + " " + nombre;
        if (it.ent("plus", 0) > 0) nombre += motor::fmt(" +%d", it.ent("plus", 0));
        const std::string linea = (q > 1 ? motor::fmt("%d× ", q) : std::string()) + nombre;
        mundo->chat(tx ? tx->t("game.drop", motor::Valor::de({{"i", linea}})) : linea);
    }
    if (const int g = premio.ent("gemas", 0); g > 0)
        mundo->chat(tx ? tx->t("game.gems", motor::Valor::de({{"g", g}})) : motor::fmt("+%d gemas", g));
    if (botin.tam() > 0) _sonar("joya", 0.9);
}

// ---- the end

void Asedio::_torre_cae() {
    s.fase = "fin";
    _sonar("morir", 1.0);
    if (mundo) mundo->sacudir(1.0);
    const glm::vec3 k = _campo.pos_torre();
    if (efectos) {
        efectos->lanzar("meteor", k, 3.0f);
        efectos->estallido(k + glm::vec3(0, 4, 0), {1.0f, 0.5f, 0.2f}, {0.6f, 0.1f, 0.05f}, 3.0f);
    }
    _notificar(motor::fmt("¡Cayó la Torre del Homenaje! Resististe %d oleadas", s.ola), "malo");
    // `s.ola` counts waves already won, so the wave in which the keep fell is one higher.
    rastro(motor::fmt("cayó la torre en la oleada %d", s.ola + 1));
    cambio.emitir();
    terminar("cayo");
}

// Ends the run once; later calls return at the first line. The summary goes out through `termino`
// even when the request fails, built then from the client's own totals.
void Asedio::terminar(const std::string& motivo) {
    if (_terminado) return;
    // Read before the phase is overwritten. A run that never received a plan has nothing to close
    // on the server, so it sends no request and emits no `termino`.
    const bool habia_run = s.fase != "cargando";
    s.fase = "fin";
    _terminado = true;
    cambio.emitir();
    Net* net = Net::uno();
    if (!habia_run || !net) return;
    net->pedir(ENDPOINT, motor::Valor::de({{"action", "fin"}, {"motivo", motivo}}),
               ReplyCallback(this, [this, motivo](bool ok, const ApiReply& r) {
                   motor::Valor res;
                   if (ok && r.obtener("resumen").es_dic()) {
                       // A copy, because the fields added below would otherwise be written into
                       // the reply's own record.
                       res = r.obtener("resumen").copia();
                   } else {
                       res = motor::Valor::de({{"olas", s.ola},
                                               {"escudos", s.escudos_run},
                                               {"exp", s.exp_run},
                                               {"zen", s.zen_run},
                                               {"motivo", motivo}});
                   }
                   // These three fields sit beside the summary in the answer, so they are added to
                   // either form of it, with local values or an empty record when absent.
                   res.poner("record", ok && r.tiene("record") ? r.obtener("record") : motor::Valor(s.record));
                   res.poner("escudos_total",
                             ok && r.tiene("escudos") ? r.obtener("escudos") : motor::Valor(s.escudos));
                   res.poner("corridas", ok && r.tiene("corridas") ? r.obtener("corridas") : motor::Valor::nuevo_dic());
                   termino.emitir(res);
                   Ses::pronto_de_uno();
               }));
}

}  // namespace velmora
