#include "world/mundo/actores_mundo.h"

#include <cmath>

#include "core/bus.h"
#include "core/catalogo/elenco.h"
#include "motor/escena3d/vista3d.h"
#include "net/ses.h"
#include "ui/marco/iconos.h"
#include "world/actores/botin.h"
#include "world/actores/combate.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/actores/vecinos.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/terreno.h"
#include "world/mundo/acceso.h"
#include "world/mundo/armado.h"
#include "world/mundo/efectos_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/heroe_figura.h"
#include "world/mundo/inicio.h"
#include "world/mundo/lugares.h"
#include "world/mundo/mundo.h"

namespace velmora {
namespace {

struct Muestra {
    const char* s;
    const char* c;
    const char* n;
    int lv, dx, dy, sz, b;
};
// The test world's monsters, placed around the hero's start.
constexpr Muestra MONSTRUOS[] = {
    {"zombie", "", "Zombi", 4, 4, -3, 10, 0},
    {"orc", "", "Orco", 6, -4, -3, 10, 0},
    {"", "meadow_frog", "Sapo del prado", 2, 6, 2, 10, 0},
    {"goblin", "", "Duende", 5, -6, 1, 10, 0},
    {"", "claw_raptor", "Raptor", 9, 2, -7, 10, 0},
    {"skeleton", "gold_skeleton", "Esqueleto dorado", 12, -2, -8, 11, 0},
    {"", "young_yeti", "Yeti joven", 14, 8, -6, 12, 1},
};
struct Gota {
    const char* n;
    const char* c;
    const char* k;
    int e, p, q, dx, dy;
    const char* col;
};
constexpr Gota BOTIN[] = {
    {"Joya de la bendición", "j_bendicion", "jewel", 0, 0, 1, 2, 2, "#7fd8ff"},
    {"Espada corta", "sw_corta", "sword", 1, 0, 1, -2, 2, "#60ff7a"},
    {"Poción de vida", "pot_hp_1", "potion", 0, 0, 3, 0, 3, ""},
    {"Cofre de bronce", "bx_bronce", "box", 0, 0, 1, 3, -1, "#ffcc40"},
    {"Escudo de madera", "sh_madera", "shield", 0, 3, 1, -3, -1, ""},
};

struct NumerosDeMundo : NumerosFlotantes {
    explicit NumerosDeMundo(Mundo& m) : _m(m) {}
    void numero(const glm::vec3& pos, std::string_view texto, bool critico, std::string_view tipo) override {
        _m.numero.emitir(pos, std::string(texto), critico, std::string(tipo));
    }
    Mundo& _m;
};

struct ChatDeMundo : AvisosChat {
    explicit ChatDeMundo(Mundo& m) : _m(m) {}
    void aviso(std::string_view texto) override {
        if (!texto.empty()) _m.chat_aviso.emitir(std::string(texto));
    }
    Mundo& _m;
};

glm::ivec2 lugar_libre(const Terreno* t, glm::ivec2 c) {
    if (!t || t->caminable(c.x, c.y)) return c;
    for (int r = 1; r <= 3; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (t->caminable(c.x + dx, c.y + dy)) return {c.x + dx, c.y + dy};
    return c;
}

}  // namespace

ActoresMundo::ActoresMundo(Mundo& m)
    : _m(m),
      _numeros_senal(std::make_unique<NumerosDeMundo>(m)),
      _chat_senal(std::make_unique<ChatDeMundo>(m)),
      _numeros(_numeros_senal.get()),
      _chat(_chat_senal.get()) {
    _m.accion.conectar(&_m, [this](const std::string& a) { accion(a); });
    _m.soltar_objetivo.conectar(&_m, [this] {
        if (_combate) _combate->soltar();
    });
}

ActoresMundo::~ActoresMundo() = default;

void ActoresMundo::poner_vecinos(NumerosFlotantes* n, AvisosChat* c, BotonesAccion* b, EstadoDuelo* d) {
    _numeros = n ? n : _numeros_senal.get();
    _chat = c ? c : _chat_senal.get();
    _botonera = b;
    _duelo = d;
}

motor::Valor ActoresMundo::muestra_monstruos(glm::ivec2 centro) {
    motor::Valor l = motor::Valor::nueva_lista();
    int id = 1;
    for (const Muestra& x : MONSTRUOS)
        l.agregar(motor::Valor::de({{"id", id++},
                                    {"s", x.s},
                                    {"c", x.c},
                                    {"n", x.n},
                                    {"lv", x.lv},
                                    {"x", centro.x + x.dx},
                                    {"y", centro.y + x.dy},
                                    {"hp", 1.0},
                                    {"sz", x.sz},
                                    {"b", x.b}}));
    return l;
}

motor::Valor ActoresMundo::muestra_botin(glm::ivec2 centro) {
    motor::Valor l = motor::Valor::nueva_lista();
    int id = 1;
    for (const Gota& g : BOTIN)
        l.agregar(motor::Valor::de({{"id", id++},
                                    {"x", centro.x + g.dx},
                                    {"y", centro.y + g.dy},
                                    {"n", g.n},
                                    {"c", g.c},
                                    {"k", g.k},
                                    {"e", g.e},
                                    {"p", g.p},
                                    {"q", g.q},
                                    {"col", g.col},
                                    {"ic", g.k}}));
    return l;
}

// ------------------------------------------------------------------ building

void ActoresMundo::_crear() {
    EstadoMundo& s = _m.s;
    motor::Nodo* padre = s.vista ? static_cast<motor::Nodo*>(s.vista) : static_cast<motor::Nodo*>(&_m);
    _entidades = padre->crear<Entidades>();
    _entidades->reloj = [this] { return _m.s.ahora(); };
    _entidades->posicion_heroe = [this]() -> std::optional<glm::vec3> {
        if (!_m.s.heroe) return std::nullopt;
        return _m.pos_heroe();
    };
    _entidades->blanco = [this] { return _combate ? _combate->blanco : 0; };

    _botin = padre->crear<Botin>();
    _botin->poner_nombre("botin");
    _botin->posicion_heroe = [this]() -> std::optional<glm::vec2> {
        if (!_m.s.heroe) return std::nullopt;
        const glm::vec3 p = _m.pos_heroe();
        return glm::vec2(p.x, p.z);
    };
    // Only plain names become picture paths; anything else shows the generic icon.
    _botin->poner_iconos([](std::string_view codigo, std::string_view icono, bool esperar) {
        return Iconos::textura_objeto(Combate::nombre_llano(codigo) ? codigo : std::string_view(),
                                      Combate::nombre_llano(icono) ? icono : std::string_view("misc"), esperar);
    });

    _combate = _m.crear<Combate>(*this);
    _combate->reloj = [this] { return _m.s.ahora(); };
    _combate->poner_proceso(true);
}

void ActoresMundo::armar() {
    EstadoMundo& s = _m.s;
    if (!_entidades) {
        _crear();
    } else {
        _entidades->limpiar();
        _botin->limpiar();
        _combate->soltar();
        _combate->prender_ayudante(false);
    }
    _entidades->preparar(s.terreno);
    _botin->poner_terreno(s.terreno);
    _entidades->precargar(s.mapa.lista("mobs"));
    if (!s.con_servidor) _muestras();
}

void ActoresMundo::_muestras() {
    EstadoMundo& s = _m.s;
    const glm::vec3 p = _m.pos_heroe();
    const glm::ivec2 c = Terreno::casilla_de(p.x, p.z);
    motor::Valor mons = muestra_monstruos(c);
    for (std::size_t i = 0; i < mons.tam(); ++i) {
        motor::Valor& r = mons[i];
        const glm::ivec2 t = lugar_libre(s.terreno, {r.ent("x"), r.ent("y")});
        r["x"] = t.x;
        r["y"] = t.y;
    }
    _entidades->aplicar_foto(motor::Valor::de({{"monsters", mons}}));
    _botin->actualizar(muestra_botin(c));
    if (Elenco* e = Elenco::uno()) e->poderes_de_prueba();
    _combate->cargar_botones();
}

void ActoresMundo::llego_foto(const motor::Valor& foto) {
    if (!_botin) return;
    _botin->actualizar(foto.lista("items"));
    if (_entrada_hecha || !_m.s.con_servidor) return;
    // At the first snapshot of a world entry (the own record is known then): the
    // bag, and the power buttons once the guide catalogue is held.
    _entrada_hecha = true;
    _combate->bajar_inventario();
    if (Elenco* e = Elenco::uno()) {
        Combate* c = _combate;
        e->bajar_guia([c] { c->cargar_botones(); }, c);
    }
}

// ------------------------------------------------------------------ input

bool ActoresMundo::apretar(glm::vec2 pantalla) {
    EstadoMundo& s = _m.s;
    const motor::Camara3D* cam = s.camara ? s.camara->camara() : nullptr;
    if (!cam || !_entidades || !_combate) return false;
    const glm::vec2 tam = _m.acceso().tam_vista();
    if (_botin) {
        if (const int id = _botin->apuntar(*cam, pantalla, tam); id != 0) {
            _combate->soltar();
            s.botin_destino = id;
            _m.caminar_a(_botin->casilla_de(id));
            return true;
        }
    }
    // Plants and the hidden errand NPC come before the actors.
    if (Lugares::apuntar_antes(_m, pantalla)) return true;
    if (const std::int64_t id = _entidades->apuntar(*cam, pantalla, tam, 70.0f, false); id != 0) {
        _combate->elegir(id);
        return true;
    }
    if (const std::int64_t id = _entidades->apuntar(*cam, pantalla, tam, 60.0f, true); id != 0) {
        const std::optional<EntityEntry> e = _entidades->datos(id);
        if (e && _combate->puede_pegar(e->d)) {
            _combate->elegir(id, true);
            return true;
        }
    }
    // A walk by hand ends the assistant's hunt.
    if (_combate->ayudante) _combate->prender_ayudante(false);
    return false;
}

void ActoresMundo::accion(const std::string& a) {
    if (!_combate || _m.s.cargando) return;
    if (a == "atacar") return _combate->atacar_cercano();
    if (a == "poder_1" || a == "poder_2" || a == "poder_3") return _combate->poder_de_boton(a.back() - '0');
    if (a == "hp" || a == "mp" || a == "cura") {
        _combate->tomar(a);
        return;
    }
    if (a == "comida") {
        _combate->comer();
        return;
    }
    if (a == "ayudante") return _combate->prender_ayudante(!_combate->ayudante);
    if (a == "montura") return _combate->golpe_montura();
}

// ------------------------------------------------------------------ the scene, for the fight

bool ActoresMundo::hay_heroe() const { return _m.s.heroe != nullptr; }
glm::vec3 ActoresMundo::pos_heroe() const { return _m.pos_heroe(); }

glm::vec3 ActoresMundo::frente_heroe() const {
    auto* h = dynamic_cast<HeroeFigura*>(_m.s.heroe);
    if (!h || !h->figura()) return {0.0f, 0.0f, -1.0f};
    const double y = h->figura()->yaw();
    return {static_cast<float>(-std::sin(y)), 0.0f, static_cast<float>(-std::cos(y))};
}

void ActoresMundo::heroe_mirar(glm::vec3 d) {
    if (_m.s.heroe) _m.s.heroe->mirar_hacia(d);
}

void ActoresMundo::heroe_animar(const std::string& clip, bool forzado, double bloqueo) {
    if (_m.s.heroe) _m.s.heroe->animar(clip, forzado, bloqueo);
}

Figura* ActoresMundo::figura_heroe() {
    auto* h = dynamic_cast<HeroeFigura*>(_m.s.heroe);
    return h ? h->figura() : nullptr;
}

motor::Valor ActoresMundo::heroe_look() const {
    const EstadoMundo& s = _m.s;
    if (!s.con_servidor && !s.op.montura.empty())
        return motor::Valor::de({{"mt", s.op.montura}, {"mte", s.op.montura_etapa}, {"mon", 1}});
    const Ses* ses = Ses::uno();
    const motor::Valor l = ses ? ses->yo.obtener("look") : motor::Valor();
    return l.es_dic() ? l : motor::Valor::nuevo_dic();
}

int ActoresMundo::clase() const { return _m.armado().clase(); }
bool ActoresMundo::con_servidor() const { return _m.s.con_servidor; }
bool ActoresMundo::rastro() const { return _m.s.op.rastro; }
glm::ivec2 ActoresMundo::casilla_heroe() const { return _m.casilla_heroe(); }
bool ActoresMundo::camino_vacio() const { return _m.s.camino.empty(); }
void ActoresMundo::frenar_en_casilla() { _m.frenar_en_casilla(); }
bool ActoresMundo::caminar_a(glm::ivec2 c) { return _m.caminar_a(c); }
void ActoresMundo::acordar_casilla(int x, int y) { _m.acordar_casilla(x, y); }
int ActoresMundo::orden_salio() { return _m.orden_salio(); }
void ActoresMundo::orden_llego() { _m.orden_llego(); }
int ActoresMundo::contar_golpe() { return ++_m.s.n_golpe; }
void ActoresMundo::cancelar_npc() { _m.s.npc_destino.clear(); }
std::string ActoresMundo::evento_mapa() const { return _m.s.mapa.texto("event"); }
void ActoresMundo::aviso(const std::string& texto) { _m.aviso(texto); }

std::string ActoresMundo::motivo(const motor::Valor& r, const std::string& respaldo) const {
    return Inicio::motivo(r, respaldo);
}

// The effects go through the scene's effects part (none before the first world build).
EfectosCombate* ActoresMundo::efectos() { return _m.efectos_mundo().efectos() ? &_m.efectos_mundo() : nullptr; }
void ActoresMundo::efecto_en(std::int64_t id, std::string_view tipo, double demora) {
    _m.efectos_mundo().efecto_en(id, tipo, demora);
}
void ActoresMundo::poder_en(std::int64_t id, std::string_view poder, std::string_view tipo, double demora,
                            bool principal) {
    _m.efectos_mundo().poder_en(id, poder, tipo, demora, principal);
}
void ActoresMundo::misiones_ya() { _m.s.misiones_t = 0.0; }
void ActoresMundo::parar_guia() { _m.s.guia_auto = false; }

void ActoresMundo::sacudir(double fuerza) {
    if (_m.s.camara) _m.s.camara->sacudir(static_cast<float>(fuerza));
}

}  // namespace velmora
