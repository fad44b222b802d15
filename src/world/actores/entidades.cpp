/*
 * Keeps a figure for each actor the snapshots list and walks it every frame toward the place last
 * reported. A snapshot arrives over the Bus in aplicar_foto(), which reads each record into a
 * Ficha and updates its entry or borrows a figure from the Pool; entries no longer listed give
 * theirs back. _tabla holds the entries and _orden their ids, and the two must agree, because the
 * frame loop looks ids up with at(). _pistas keeps pointers into _tabla, so removing an entry
 * outside the snapshot pass must clear it. procesar() also makes figures put off by the per-frame
 * limit. Without a terrain from preparar(), snapshots are ignored.
 */
#include "world/actores/entidades.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/bus.h"
#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "core/quality.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/azar.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/escena3d/camara3d.h"
#include "world/actores/figura.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/terreno.h"

namespace velmora {
namespace {

struct Companero {
    std::string_view tipo, nombre;
};
constexpr Companero COMPANEROS[] = {{"reri", "Reri"}};

// Distance on the ground, height left out: from (0, 5, 0) to (3, 9, 4) it is 5. Hills therefore do
// not affect speeds or arrival.
float suelo(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

std::string clave_pool(const std::string& modelo) { return "fig:" + modelo; }

// How many records ahead an entry is fetched, and the fetch: the part of an
// entry every snapshot reads (its first fields).
constexpr std::size_t ADELANTE = 2;
// Asks for the 64-byte blocks at offsets 0, 64 and 128. A prefetch is only a hint: it changes no
// value and its absence would cost nothing but time.
void adelantar(const EntityEntry* e) {
    if (!e) return;
    const char* p = reinterpret_cast<const char*>(e);
    for (std::size_t o = 0; o < 160; o += 64) __builtin_prefetch(p + o);
}

}  // namespace

// A record's fields as applying it reads them, each with the default a
// missing or mistyped field reads as. Texts view the record: a Ficha lasts
// no longer than the record it was read from. Each field keeps the last
// value it is given, so a key the text repeats reads as the built record
// has it, without the record being checked for repeats first.
struct Entidades::Ficha {
    // The defaults describe a living actor of normal size: `hp` 1 keeps a record without health
    // from falling dead, and `sz` 10 is scale 1.
    std::int64_t id = 0;
    double x = 0.0, y = 0.0, hp = 1.0, sz = 10.0;
    int clase = 1, nivel = 0, jefe = 0;
    bool comp = false;
    std::string_view especie, codigo, nombre, titulo, color;
    motor::Valor look, ataque;  // "lk" and "a", null when missing

    // Walks the record once and sorts keys by length first, which is cheaper than one search per
    // field. `es` looks at two characters, so it may only be used under length 2.
    static Ficha de(const motor::Valor& r) {
        Ficha f;
        r.recorrer_con_repetidas([&f](const motor::Elemento& e) {
            const std::string_view k = e.clave();
            auto es = [&k](char a, char b) { return k[0] == a && k[1] == b; };
            switch (k.size()) {
                case 1:
                    switch (k[0]) {
                        case 'x': f.x = e.a_real(0.0); break;
                        case 'y': f.y = e.a_real(0.0); break;
                        case 's': f.especie = e.texto(); break;
                        // The key `c` is a monster's code or a person's class, and the record does
                        // not say which. Both readings are kept, and the caller uses the one that
                        // fits the list it came from.
                        case 'c':
                            f.codigo = e.texto();
                            f.clase = static_cast<int>(e.a_entero(1));
                            break;
                        case 'n': f.nombre = e.texto(); break;
                        case 'b': f.jefe = static_cast<int>(e.a_entero(0)); break;
                        case 'a': f.ataque = e.valor(); break;
                        default: break;
                    }
                    break;
                case 2:
                    if (es('i', 'd')) f.id = e.a_entero(0);
                    else if (es('h', 'p')) f.hp = e.a_real(1.0);
                    else if (es('l', 'v')) f.nivel = static_cast<int>(e.a_entero(0));
                    else if (es('l', 'k')) f.look = e.valor();
                    else if (es('s', 'z')) f.sz = e.a_real(10.0);
                    else if (es('t', 'i')) f.titulo = e.texto();
                    break;
                case 3:
                    if (k == "col") f.color = e.texto();
                    break;
                case 4:
                    if (k == "comp") f.comp = e.a_logico(false);
                    break;
                default: break;
            }
        });
        return f;
    }
};

// An unknown kind gets the same name as the known one, so a companion is never nameless.
std::string Entidades::nombre_companero(std::string_view tipo) {
    for (const Companero& c : COMPANEROS)
        if (c.tipo == tipo) return std::string(c.nombre);
    return "Reri";
}

// Dresses a companion up as a player's record so that _aplicar() needs no separate path to create
// it. Its id comes from its owner's: owner 7 gives -8. companero_golpea() finds it by the same
// formula, so the two must change together.
motor::Valor Entidades::tarjeta_companero(const motor::Valor& c) {
    const std::int64_t dueno = c.entero("o", 0);
    const int lv = c.ent("lv", 1);
    // The armour changes at levels 20 and 40: level 19 wears the first set, 20 the second, 40 the
    // third.
    const char* set = lv < 20 ? "kn2" : lv < 40 ? "kn4" : "kn6";
    const char* color = lv < 20 ? "#8a7a6a" : lv < 40 ? "#7a8aa8" : "#a8b4c8";
    const std::string pieza = std::string(set) + "|" + color + "|0";
    std::string eq;
    // The same piece five times over, separated by commas.
    for (int i = 0; i < 5; ++i) eq += (i ? "," : "") + pieza;
    // The weapon grows one step every six levels, in whole numbers: level 25 gives 1 + 4 = 5, and
    // from level 66 on it stays at 12.
    motor::Valor lk = motor::Valor::de({{"ax", std::string(Aspecto::ASPECTO_COMPANERA)},
                                        {"cl", 1},
                                        {"eq", eq},
                                        {"w", "sword"},
                                        {"wt", std::clamp(1 + lv / 6, 1, 12)},
                                        {"wc", color}});
    return motor::Valor::de({{"id", -1 - dueno},
                             {"comp", true},
                             {"c", 1},
                             {"n", nombre_companero(c.texto("k"))},
                             {"lv", lv},
                             {"x", c.real("x", 0.0)},
                             {"y", c.real("y", 0.0)},
                             {"hp", c.real("hp", 1.0)},
                             {"a", c.obtener("a")},
                             {"lk", lk}});
}

Entidades::Entidades() : motor::Nodo3D("entidades") { poner_proceso(true); }

Entidades::~Entidades() = default;

// A clock set from outside replaces the real one, and every time kept in the entries comes from
// here.
std::int64_t Entidades::_ahora() const { return reloj ? reloj() : motor::Reloj::ms(); }

Pool* Entidades::_pool_() const { return _pool ? _pool : Pool::uno(); }

// May be called again for each new map: the terrain changes, but the snapshot signal is connected
// only once, or each snapshot would be applied twice. If there was no Bus yet, a later call
// connects.
void Entidades::preparar(Terreno* terreno) {
    _terreno = terreno;
    if (_conectado) return;
    if (Bus* bus = Bus::uno()) {
        bus->foto_nueva.conectar(this, [this](const motor::Valor& f) { aplicar_foto(f); });
        _conectado = true;
    }
}

// ------------------------------------------------------------------ models and pools

bool Entidades::_registrar(const std::string& modelo, int cuantas) {
    // A model is registered once, and a later call does not raise its count. Failures are not
    // remembered, so a missing model is looked for, and warned about, again each time.
    if (_registrados.count(modelo)) return true;
    Pool* pool = _pool_();
    if (!pool || modelo.empty()) return false;
    std::shared_ptr<motor::Modelo> escena =
        cargar_modelo ? cargar_modelo(modelo) : motor::Modelo::cargar("models/" + modelo + ".glb");
    if (!escena) {
        motor::avisar("[entidades] falta el modelo " + modelo);
        return false;
    }
    _escenas[modelo] = escena;
    _registrados.insert(modelo);
    // The factory holds its own share of the model, so the model lives as long as the pool may
    // still build figures from it.
    pool->registrar(
        clave_pool(modelo),
        [escena, modelo]() -> std::unique_ptr<motor::Nodo> {
            auto f = std::make_unique<Figura>("fig_" + modelo);
            f->montar(escena, "criatura");
            f->poner_meta("modelo", modelo);
            // Standing and moving clips repeat; the others, such as falling or striking, play
            // once.
            for (const char* a : {"reposo", "caminar", "correr", "nadar"}) f->en_bucle(a, true);
            return f;
        },
        cuantas);
    return true;
}

// Loads the map's monsters, the class bodies and the common styles ahead of time, so that the
// first snapshot does not have to read models from disk.
void Entidades::precargar(const motor::Valor& mobs) {
    for (std::size_t i = 0; i < mobs.tam(); ++i) {
        const motor::Valor m = mobs.en(i);
        _registrar(Elenco::modelo_de_monstruo(m.texto("s"), m.texto("c")), 3);
    }
    for (int c = 1; c <= Elenco::CLASES_N; ++c) _registrar(Elenco::modelo_de_clase(c), 3);
    for (int estilo : Aspecto::COMUNES[0]) {
        // The style numbers index another table, so one outside it is skipped, as is a style
        // without a model of its own.
        if (estilo < 0 || estilo >= static_cast<int>(Aspecto::ESTILOS.size())) continue;
        const std::string_view m = Aspecto::ESTILOS[static_cast<std::size_t>(estilo)].m;
        if (!m.empty()) _registrar(std::string(m), 3);
    }
}

std::string Entidades::local_preparar(const motor::Valor& r) {
    const std::string modelo = Elenco::modelo_de_monstruo(r.texto("s"), r.texto("c"));
    _registrar(modelo, 0);
    return modelo;
}

// ------------------------------------------------------------------ snapshots

void Entidades::aplicar_foto(const motor::Valor& foto) {
    // Without a terrain there is no height to stand a figure on.
    if (!_terreno) return;
    // Each entry touched by this snapshot is stamped with this number; an older stamp further down
    // means the actor is gone.
    ++_vuelta;
    // Records put off from an earlier snapshot are out of date: actors still present are listed
    // again here.
    _por_hacer.clear();
    _hechas = 0;  // a snapshot and a frame each make a share at most
    const std::int64_t ahora = _ahora();
    _hechas_desde = ahora;
    // At most MAX_ACTORES records in all, monsters first, in the lists' order.
    const motor::Valor mons = foto.obtener("monsters");
    const motor::Valor jug = foto.obtener("players");
    const motor::Valor comps = foto.obtener("comps");
    std::size_t quedan = MAX_ACTORES;
    // The three lists draw on one allowance in turn. If it were 100, lists of 80, 30 and 5 would
    // take 80, 20 and 0.
    auto tomar = [&](const motor::Valor& lista) {
        const std::size_t n = std::min(lista.tam(), quedan);
        quedan -= n;
        return n;
    };
    const std::size_t n_mons = tomar(mons), n_jug = tomar(jug), n_comps = tomar(comps);
    const std::size_t total = mons.tam() + jug.tam() + comps.tam();
    // Warns once, then stays silent until a snapshot fits again; otherwise each one would repeat
    // the line.
    if (total > MAX_ACTORES && !_avisado_tope) {
        motor::avisar(motor::fmt("[entidades] la foto trae %zu actores; se toman %zu", total, MAX_ACTORES));
        _avisado_tope = true;
    } else if (total <= MAX_ACTORES) {
        _avisado_tope = false;
    }
    _pistas_nuevas.clear();
    auto aplicar_de = [&](const motor::Valor& lista, std::size_t n, bool monstruo) {
        for (std::size_t i = 0; i < n; ++i) {
            const motor::Valor r = lista.en(i);
            const std::size_t lugar = _pistas_nuevas.size();
            // Successive snapshots tend to list the same actors in the same order, so the entry
            // that held this place last time is probably the right one and spares a search. It is
            // only a guess: _aplicar() checks the id.
            EntityEntry* pista = lugar < _pistas.size() ? _pistas[lugar] : nullptr;
            // The entries a few records on are asked of memory while this one is applied.
            if (lugar + ADELANTE < _pistas.size()) adelantar(_pistas[lugar + ADELANTE]);
            _pistas_nuevas.push_back(_aplicar(r, Ficha::de(r), monstruo, ahora, pista));
        }
    };
    aplicar_de(mons, n_mons, true);
    aplicar_de(jug, n_jug, false);
    for (std::size_t i = 0; i < n_comps; ++i) {
        const motor::Valor c = comps.en(i);
        // A companion marked this way is not stamped, so a figure it already has leaves in the
        // pass below.
        if (c.ent("d", 0) == 1) continue;
        _aplicar(tarjeta_companero(c), false);
    }
    // Local figures are never in a snapshot; stamping them here keeps them from being taken away
    // with the unlisted ones.
    for (std::int64_t id : _locales)
        if (auto it = _tabla.find(id); it != _tabla.end()) it->second.visto = _vuelta;
    // Everything not listed leaves, in one pass over the order.
    std::size_t j = 0;
    // Closes the gaps in place and keeps the order: with 8 unlisted, [5, 8, 9] becomes [5, 9].
    // _quitar() is not used here because it would clear the hints just gathered and search the
    // order again for each id.
    for (std::size_t i = 0; i < _orden.size(); ++i) {
        auto it = _tabla.find(_orden[i]);
        if (it == _tabla.end()) continue;
        if (it->second.visto != _vuelta) {
            _devolver(it->second);
            _tabla.erase(it);
            continue;
        }
        _orden[j++] = _orden[i];
    }
    _orden.resize(j);
    // Every entry kept above was listed by this snapshot, so stands in the table still.
    _pistas.swap(_pistas_nuevas);
}

// The server's flat `y` is the world's z; the height comes from the terrain, plus the distance at
// which the model floats.
glm::vec3 Entidades::_meta_de(double x, double z, float flota) const {
    const float fx = static_cast<float>(posicion_leida(x)), fz = static_cast<float>(posicion_leida(z));
    return {fx, _alturas.altura(_terreno, fx, fz) + flota, fz};
}

void Entidades::_aplicar(const motor::Valor& r, bool monstruo) { _aplicar(r, Ficha::de(r), monstruo, _ahora()); }

EntityEntry* Entidades::_aplicar(const motor::Valor& r, const Ficha& f, bool monstruo, std::int64_t ahora,
                                  EntityEntry* pista) {
    const std::int64_t id = f.id;
    // 0 means "no actor" throughout, so a record without an id is dropped.
    if (id == 0) return nullptr;
    // The hint counts only if it carries the same id; otherwise the table is searched.
    EntityEntry* hallada = pista && pista->id == id ? pista : nullptr;
    if (!hallada)
        if (auto it = _tabla.find(id); it != _tabla.end()) hallada = &it->second;
    if (!hallada && !_puede_hacer()) {
        // This frame has made its share of figures: the next frames make this one.
        _por_hacer.emplace_back(r, monstruo);
        return nullptr;
    }
    // Counted before creating, so an attempt that fails also uses up part of this frame's share.
    if (!hallada) ++_hechas;
    EntityEntry* e = hallada ? hallada : _crear(r, f, monstruo);
    if (!e) return nullptr;
    e->visto = _vuelta;

    if (!monstruo) {
        // No look at all is the empty one.
        const bool mismo_look = f.look.es_dic() ? f.look == e->look_valor
                                                : e->look_valor.es_dic() && e->look_valor.vacio();
        // Comparing looks spares dressing the figure again on each snapshot, which is the usual
        // case.
        if (!mismo_look) {
            const motor::Valor lk = f.look.es_dic() ? f.look : motor::Valor::nuevo_dic();
            const motor::Valor vestido = Aspecto::vestido_de_clase(lk, f.clase);
            const std::string modelo = Elenco::cuerpo(f.clase, vestido);
            // Another body needs a figure from another pool, so the entry is removed and made
            // anew. After _quitar() the old pointer is dead and must be replaced by the one
            // _crear() gives. The replacement does not count toward the frame's share.
            if (modelo != e->modelo) {
                _quitar(id);
                e = _crear(r, f, monstruo);
                if (!e) return nullptr;
                e->visto = _vuelta;
            } else {
                if (e->fig) e->fig->vestir(vestido);
                // The look is kept as a copy for the comparison above, so later changes to the
                // record cannot reach it.
                e->look_valor = lk.copia();
                e->look = lk.a_json();
            }
        }
        // Copied, because the Ficha only views text that belongs to the record.
        e->titulo.assign(f.titulo);
    }

    // A record that stands where the last one stood keeps its target (no height to look up).
    const bool igual = e->d.es_dic() && e->x_dada == f.x && e->y_dada == f.y;
    const glm::vec3 meta = igual ? e->meta : _meta_de(f.x, f.y, e->flota);
    // Estimates a speed that covers the way before the next report. For 1.8 units and 0.45 s since
    // the last move: 1.8 / 0.45 * 1.08 = 4.32. The extra 8 percent makes the figure arrive
    // slightly early rather than lag behind. With an earlier speed of 3.0 the blend gives 3.0 +
    // 1.32 * 0.6 = 3.79, which smooths uneven snapshots.
    if (suelo(meta, e->meta) > 0.05f) {
        const double intervalo = std::clamp(e->meta_t ? (ahora - *e->meta_t) / 1000.0 : 0.45, 0.18, 1.6);
        const double hace_falta = std::clamp(suelo(e->fig->posicion(), meta) / intervalo * 1.08, 1.4, 7.5);
        e->vel = e->vel ? *e->vel + (hace_falta - *e->vel) * 0.6 : hace_falta;
        e->meta_t = ahora;
    }
    e->meta = meta;
    e->mob = monstruo;
    // The record is shared, not copied, hence `propio` false below: whoever wants to write to it
    // must call _propio() first.
    e->d = r;
    e->x_dada = f.x;
    e->y_dada = f.y;
    e->propio = false;

    if (f.comp) {
        e->comp = true;
        // A change in `a` means the companion struck. The first sight only notes the value, and
        // the 600 ms gap keeps a blow already shown by companero_golpea() from playing twice.
        // Companions return before the code for falling.
        if (e->ult_a && f.ataque != *e->ult_a && ahora - e->golpe_t > 600) _golpe_companero(*e, 0);
        e->ult_a = f.ataque;
        e->hp = f.hp;
        return e;
    }
    const double hp = f.hp;
    // The small margin keeps rounding from looking like a wound.
    if (hp < e->hp - 0.001 && e->fig) e->fig->golpear(!e->muriendo);
    e->hp = hp;
    // A figure that has fallen rises only after LEVANTA_MS. tumbar() may drop it before the
    // server's snapshots know, and a late one still showing health must not raise it again.
    if (hp > 0.0 && e->muriendo && ahora - e->muriendo_t > LEVANTA_MS) {
        e->muriendo = false;
        e->fig->animar("reposo", true);
    }
    if (hp <= 0.0 && !e->muriendo) {
        e->muriendo = true;
        e->muriendo_t = ahora;
        e->fig->animar("morir", true);
    }
    return e;
}

EntityEntry* Entidades::_crear(const motor::Valor& r, const Ficha& f, bool monstruo) {
    const motor::Valor lk = f.look.es_dic() ? f.look : motor::Valor::nuevo_dic();
    // A person wears its class's look where its own leaves something out.
    const motor::Valor vestido = monstruo ? lk : Aspecto::vestido_de_clase(lk, f.clase);
    // Monsters are looked up by species and code, people by class and by what they wear.
    const std::string modelo =
        monstruo ? Elenco::modelo_de_monstruo(f.especie, f.codigo) : Elenco::cuerpo(f.clase, vestido);
    if (!_registrar(modelo, 2)) return nullptr;
    Pool* pool = _pool_();
    auto* fig = dynamic_cast<Figura*>(pool->sacar(clave_pool(modelo)));
    if (!fig) return nullptr;
    // The figure must hang under this node to be placed in its space. Ownership passes from the
    // old parent to this one; a figure without a parent has no owner to hand it over and cannot be
    // used.
    if (fig->padre() != this) {
        if (motor::Nodo* p = fig->padre())
            agregar(p->soltar(fig));
        else
            return nullptr;
    }
    // The figure may have been hidden and its animator stopped by _lod() before it went back to
    // the pool, so both are switched on again. This matches an entry whose `lod_ver` is still
    // unset.
    fig->poner_visible(true);
    fig->poner_proceso(true);
    if (fig->animador) fig->animador->poner_activo(true);
    fig->reiniciar();

    // Size 10 is the model's own scale: size 15 on a model of scale 1.2 gives 1.8.
    const float escala = static_cast<float>(f.sz / 10.0 * Elenco::escala_de(modelo));
    fig->poner_escala(glm::vec3(escala));
    std::optional<motor::Color> c =
        f.color.starts_with("#") ? motor::Color::desde_hex(std::string(f.color)) : std::nullopt;
    // White is set when there is no valid colour, so the tint of the previous user does not
    // remain.
    fig->tinte(c ? Elenco::tinte_de(modelo, *c) : motor::Color(1, 1, 1, 1));

    EntityEntry e;
    e.id = f.id;
    e.fig = fig;
    e.modelo = modelo;
    e.flota = static_cast<float>(Elenco::flota_de(modelo));
    e.aletea = Elenco::aletea(modelo);
    // Placed directly rather than walked there, and `meta` below takes the same point, so a new
    // figure starts at rest.
    fig->poner_posicion(_meta_de(f.x, f.y, e.flota));
    fig->reiniciar_anim();
    fig->animar("reposo", true);

    // Set either way, because a pooled figure may still be gilded from its last use.
    fig->dorar(monstruo && f.codigo.starts_with("gold_"));
    if (modelo == Elenco::DRAGON_SUR) fig->brillo_contorno(motor::Color(0.8f, 0.35f, 1.0f, 1.0f), 0.45, 1.4);
    if (monstruo) {
        // A pooled figure may come back with the wings of the boss it showed last.
        const std::string alas = Elenco::alas_de_jefe(f.codigo);
        if (!alas.empty() || fig->equipo("alas")) fig->equipar("alas", alas);
    } else {
        fig->vestir(vestido);
        e.look_valor = lk.copia();
        e.look = lk.a_json();
    }
    e.meta = fig->posicion();
    e.hp = f.hp;
    e.mob = monstruo;
    e.nombre = std::string(f.nombre);
    e.nivel = f.nivel;
    e.jefe = monstruo && f.jefe == 1;
    e.titulo = std::string(f.titulo);
    e.d = r;
    e.x_dada = f.x;
    e.y_dada = f.y;
    // The id joins the order only if the entry is new; a second mention would move the figure
    // twice per frame.
    auto [it, nueva] = _tabla.insert_or_assign(f.id, std::move(e));
    if (nueva) _orden.push_back(f.id);
    return &it->second;
}

// People are undressed so that the next user of the body does not inherit their equipment.
// Clearing the pointer makes a second call harmless, since the figure now belongs to the pool.
void Entidades::_devolver(EntityEntry& e) {
    if (!e.fig) return;
    if (!e.mob) e.fig->desequipar_todo();
    if (Pool* pool = _pool_()) pool->guardar(clave_pool(e.modelo), motor::Ref<motor::Nodo>(e.fig));
    e.fig = nullptr;
}

// Any reference or pointer to the entry is invalid after this call. The hints are dropped as a
// whole because one of them may point to it; the next snapshot simply searches the table.
void Entidades::_quitar(std::int64_t id) {
    auto it = _tabla.find(id);
    if (it == _tabla.end()) return;
    _devolver(it->second);
    _tabla.erase(it);
    _pistas.clear();
    _pistas_nuevas.clear();
    _orden.erase(std::remove(_orden.begin(), _orden.end(), id), _orden.end());
}

void Entidades::limpiar() {
    for (auto& [id, e] : _tabla) _devolver(e);
    _tabla.clear();
    _pistas.clear();
    _pistas_nuevas.clear();
    _orden.clear();
    _locales.clear();
}

// ------------------------------------------------------------------ readers

Figura* Entidades::figura(std::int64_t id) const {
    auto it = _tabla.find(id);
    return it == _tabla.end() ? nullptr : it->second.fig;
}

// Gives a copy that stays valid after the entry is gone, at the cost of copying it; ver() avoids
// the copy, but its pointer lasts only as long as the entry.
std::optional<EntityEntry> Entidades::datos(std::int64_t id) const {
    auto it = _tabla.find(id);
    if (it == _tabla.end()) return std::nullopt;
    return it->second;
}

const EntityEntry* Entidades::ver(std::int64_t id) const {
    auto it = _tabla.find(id);
    return it == _tabla.end() ? nullptr : &it->second;
}

// An unknown id counts as not alive, so a target that has left the scene needs no separate check.
bool Entidades::vivo(std::int64_t id) const {
    auto it = _tabla.find(id);
    return it != _tabla.end() && !it->second.muriendo;
}

// Uses the place last reported, not where the figure is drawn while still walking there. An
// unknown id gives (0, 0), which is also a possible tile.
glm::ivec2 Entidades::casilla_de(std::int64_t id) const {
    auto it = _tabla.find(id);
    if (it == _tabla.end()) return {0, 0};
    return Terreno::casilla_de(it->second.meta.x, it->second.meta.z);
}

// Picks the figure whose point 0.9 above its feet lies nearest to the cursor on screen, strictly
// within `max_px`, or 0. `jugadores` chooses between people and monsters. The dying, companions
// and figures hidden by _lod() cannot be picked.
std::int64_t Entidades::apuntar(const motor::Camara3D& camara, glm::vec2 pantalla, glm::vec2 tamano, float max_px,
                                bool jugadores) const {
    std::int64_t mejor = 0;
    float mejor_d = max_px;
    for (std::int64_t id : _orden) {
        const EntityEntry& e = _tabla.at(id);
        if (e.muriendo || e.comp || !e.fig || !e.fig->visible() || e.mob == jugadores) continue;
        const glm::vec3 p = e.fig->posicion() + glm::vec3(0.0f, 0.9f, 0.0f);
        // A point behind the camera could still project onto the screen, so it is left out first.
        if (camara.esta_detras(p)) continue;
        const float d = glm::length(camara.proyectar(p, tamano) - pantalla);
        if (d < mejor_d) {
            mejor_d = d;
            mejor = id;
        }
    }
    return mejor;
}

// ------------------------------------------------------------------ writers

void Entidades::_propio(EntityEntry& e) {
    // Copies the shared record once before the first write, so that changes here do not reach the
    // snapshot it came from. The next applied record makes the entry share again.
    if (e.propio) return;
    e.d = e.d.es_dic() ? e.d.copia() : motor::Valor::nuevo_dic();
    e.propio = true;
}

// Moves the target only; the figure walks there over the next frames, or jumps if it is far. The
// given coordinates are noted too, so that a record repeating them keeps this target.
void Entidades::corregir(std::int64_t id, double x, double y) {
    auto it = _tabla.find(id);
    if (it == _tabla.end() || !_terreno) return;
    EntityEntry& e = it->second;
    e.meta = _meta_de(x, y, e.flota);
    _propio(e);
    e.d["x"] = x;
    e.d["y"] = y;
    e.x_dada = x;
    e.y_dada = y;
}

// Drops a figure at once, without waiting for a snapshot. The time noted starts the LEVANTA_MS
// wait in _aplicar().
void Entidades::tumbar(std::int64_t id) {
    auto it = _tabla.find(id);
    if (it == _tabla.end() || it->second.muriendo) return;
    EntityEntry& e = it->second;
    e.muriendo = true;
    e.muriendo_t = _ahora();
    e.hp = 0.0;
    if (e.fig) e.fig->animar("morir", true);
}

void Entidades::_golpe_companero(EntityEntry& e, std::int64_t objetivo) {
    if (!e.fig) return;
    if (objetivo != 0)
        if (auto it = _tabla.find(objetivo); it != _tabla.end() && it->second.fig) {
            glm::vec3 dir = it->second.fig->posicion() - e.fig->posicion();
            dir.y = 0.0f;
            // Below this length the two stand on the same spot and the direction means nothing.
            if (glm::length(dir) > 0.05f) e.fig->mirar_hacia(dir);
        }
    // Four times in ten the second clip plays, so repeated blows do not all look alike.
    e.fig->animar(motor::Azar::global().probabilidad(0.4) ? "golpe2" : "golpe", true, 0.95);
    e.golpe_t = _ahora();
}

void Entidades::companero_golpea(std::int64_t dueno, std::int64_t objetivo) {
    auto it = _tabla.find(-1 - dueno);
    if (it != _tabla.end()) _golpe_companero(it->second, objetivo);
}

// ------------------------------------------------------------------ local figures

void Entidades::local_poner(const motor::Valor& spec, bool monstruo) {
    const std::int64_t id = spec.entero("id", 0);
    if (id == 0) return;
    // Noted as local first, so that the next snapshot does not remove it; the figure itself is
    // made the same way as any other.
    _locales.insert(id);
    _aplicar(spec, monstruo);
}

void Entidades::local_mover(std::int64_t id, double x, double z, double velocidad) {
    auto it = _tabla.find(id);
    if (it == _tabla.end() || !_terreno) return;
    EntityEntry& e = it->second;
    e.meta = _meta_de(x, z, e.flota);
    // The caller sets the speed, where a snapshot would have it estimated from the distance.
    e.vel = velocidad;
    _propio(e);
    e.d["x"] = x;
    e.d["y"] = z;
    e.x_dada = x;
    e.y_dada = z;
}

void Entidades::local_vida(std::int64_t id, double vida) {
    auto it = _tabla.find(id);
    if (it == _tabla.end()) return;
    EntityEntry& e = it->second;
    _propio(e);
    e.d["hp"] = vida;
    // A companion only notes the value; sending its record through _aplicar() would bring nothing
    // more, as companions do not fall there.
    if (e.comp) {
        e.hp = vida;
        return;
    }
    // Going through _aplicar() gives the same flinch, fall and rise as a snapshot. The local
    // handle keeps the record alive while its texts are being viewed and the entry's own handle is
    // assigned.
    const motor::Valor r = e.d;
    _aplicar(r, e.mob);
}

void Entidades::local_pega(std::int64_t id, glm::vec3 punto, std::string_view animacion) {
    auto it = _tabla.find(id);
    if (it == _tabla.end() || it->second.muriendo || !it->second.fig) return;
    EntityEntry& e = it->second;
    glm::vec3 dir = punto - e.fig->posicion();
    dir.y = 0.0f;
    if (glm::length(dir) > 0.05f) e.fig->mirar_hacia(dir);
    e.fig->animar(animacion, true, 0.95);
    e.golpe_t = _ahora();
}

// Changes the pose and the flag only; the entry's health and the time of the fall stay as they
// were.
void Entidades::local_caer(std::int64_t id, bool cae) {
    auto it = _tabla.find(id);
    if (it == _tabla.end() || !it->second.fig) return;
    it->second.muriendo = cae;
    it->second.fig->animar(cae ? "morir" : "reposo", true);
}

void Entidades::local_quitar(std::int64_t id) {
    _locales.erase(id);
    _quitar(id);
}

void Entidades::locales_limpiar() {
    for (std::int64_t id : std::vector<std::int64_t>(_locales.begin(), _locales.end())) _quitar(id);
    _locales.clear();
}

// ------------------------------------------------------------------ every frame

bool Entidades::_puede_hacer() const {
    // The first figure of a share is always allowed, even with the time used up, so waiting
    // records make progress every frame. Further ones need both the count and the time to be
    // within their limits.
    return _hechas < FIGURAS_POR_CUADRO && (_hechas == 0 || _ahora() - _hechas_desde < MS_POR_CUADRO);
}

void Entidades::_hacer_pendientes() {
    if (_por_hacer.empty()) return;
    std::vector<std::pair<motor::Valor, bool>> estos;
    // The list is taken out first because _aplicar() may add to it while this loop runs. Whatever
    // the share did not reach goes back in its original order.
    estos.swap(_por_hacer);
    std::size_t i = 0;
    while (i < estos.size() && _puede_hacer()) {
        _aplicar(estos[i].first, estos[i].second);
        ++i;
    }
    _por_hacer.insert(_por_hacer.end(), std::make_move_iterator(estos.begin() + static_cast<std::ptrdiff_t>(i)),
                      std::make_move_iterator(estos.end()));
}

void Entidades::procesar(double delta) {
    // A new share starts each frame, and waiting figures are made before the movement, so they are
    // already part of it.
    _hechas = 0;
    _hechas_desde = _ahora();
    _hacer_pendientes();
    // Nothing in _mover() may add or remove entries, since that would change the list being
    // walked.
    for (std::int64_t id : _orden) _mover(_tabla.at(id), delta);
    _lod_t -= delta;
    if (_lod_t <= 0.0) {
        _lod_t = LOD_CADA;
        _lod();
    }
}

void Entidades::_mover(EntityEntry& e, double delta) {
    if (e.muriendo || !e.fig) return;
    Figura& f = *e.fig;
    if (e.aletea && f.cuerpo) {
        // The id shifts the phase so that neighbours do not bob in step. Adding 100 keeps negative
        // ids in range: -8 gives 92.
        const double t = _ahora() / 1000.0 + static_cast<double>((e.id % 100 + 100) % 100);
        glm::vec3 p = f.cuerpo->posicion();
        p.y = static_cast<float>(0.9 * std::sin(1.6 * t));
        // Only the inner body bobs and sways; the figure's own position stays free for the walk
        // below.
        f.cuerpo->poner_posicion(p);
        f.cuerpo->poner_rotacion_euler({0.0f, 0.0f, static_cast<float>(0.08 * std::sin(0.8 * t))});
    }
    glm::vec3 p = f.posicion();
    const float d = suelo(p, e.meta);
    // Close enough to count as arrived. The 0.3 s wait before standing bridges the gap between two
    // snapshots, so a walking figure does not flicker between the clips.
    if (d < 0.06f) {
        e.quieto_t += delta;
        if (e.quieto_t > 0.3) f.animar("reposo");
        return;
    }
    e.quieto_t = 0.0;
    // Too far for a believable walk: it is set down at the target instead.
    if (d > 8.0f) {
        f.poner_posicion(e.meta);
        f.animar("reposo");
        return;
    }
    // Without an estimate the catch-up speed is used, and beyond 2.5 units it is also the minimum,
    // so a slow figure does not fall ever further behind.
    double vel = e.vel.value_or(VEL_ALCANCE);
    if (d > 2.5f) vel = std::max(vel, VEL_ALCANCE);
    // Never longer than the way left, so the figure does not overshoot and turn back. The height
    // covers the same fraction: with 2 units left, speed 4 and 0.05 s, the step is 0.2, a tenth of
    // the way, and the figure climbs a tenth of the difference.
    const float paso = std::min(d, static_cast<float>(vel * delta));
    const glm::vec2 dir = glm::vec2(e.meta.x - p.x, e.meta.z - p.z) / d;
    const float parte = paso / d;
    p = {p.x + dir.x * paso, p.y + (e.meta.y - p.y) * parte, p.z + dir.y * paso};
    f.poner_posicion(p);
    f.mirar_hacia({dir.x, 0.0f, dir.y});
    f.animar(vel > 3.6 ? "correr" : "caminar");
    // The legs follow the distance really covered, which is shorter on the last step. The floor
    // avoids dividing by a zero frame time.
    if (f.humana()) f.ritmo_paso(paso / std::max(delta, 0.001));
}

void Entidades::_lod() {
    // A limit set from outside comes before the quality setting; 0 means no limit.
    int tope = max_figuras ? max_figuras() : 0;
    if (!max_figuras)
        if (const Quality* q = Quality::uno()) tope = q->max_figuras;
    const std::optional<glm::vec3> heroe = posicion_heroe ? posicion_heroe() : std::nullopt;
    const std::int64_t objetivo = blanco ? blanco() : 0;
    _claves_lod.clear();
    for (std::int64_t id : _orden) {
        const EntityEntry& e = _tabla.at(id);
        // The smaller the key, the sooner the figure is shown. People count as 8 units nearer: one
        // at 15 gets 7 and goes before a monster at 9. The target, the dying and bosses come
        // before everyone at -999.
        double k = heroe && e.fig ? suelo(e.fig->posicion(), *heroe) : 0.0;
        if (!e.mob) k -= 8.0;
        if ((objetivo != 0 && id == objetivo) || e.muriendo || e.jefe) k = -999.0;
        _claves_lod.push_back({k, id});
    }
    const bool limita = tope > 0 && _claves_lod.size() > static_cast<std::size_t>(tope);
    // Sorted only when some must be hidden. A stable sort keeps equal keys in their usual order,
    // so they do not take turns at disappearing.
    if (limita)
        std::stable_sort(_claves_lod.begin(), _claves_lod.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < _claves_lod.size(); ++i) {
        EntityEntry& e = _tabla.at(_claves_lod[i].second);
        const bool ver = !limita || i < static_cast<std::size_t>(tope);
        // An unset value counts as shown, the state _crear() leaves a figure in; figures whose
        // state does not change are not touched.
        if (e.lod_ver.value_or(true) == ver) continue;
        e.lod_ver = ver;
        if (!e.fig) continue;
        // A hidden figure also stops animating, which saves the work, but _mover() still moves it,
        // so it reappears in the right place.
        e.fig->poner_visible(ver);
        if (e.fig->animador) e.fig->animador->poner_activo(ver);
    }
}

}  // namespace velmora
