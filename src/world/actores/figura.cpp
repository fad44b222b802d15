/*
 * Mounts one model as a child body, ties its clips, materials and skeleton together once, then
 * plays clips and moves the figure frame by frame. montar must set the body before it looks for
 * the skeleton, because the clip setup asks that skeleton which libraries fit. animar changes the
 * clip and the lock at once, while mirar_hacia only stores a target angle; procesar later counts
 * the lock down and eases the turn. The current clip name is shared state: it tells a repeated
 * request from a new one, gives ritmo_paso its reference speed and decides whether the swimming
 * lift rises.
 */
#include "world/actores/figura.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "core/catalogo/elenco.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/azar.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/materiales_figura.h"
#include "world/actores/montura.h"

namespace velmora {

namespace {

constexpr double PI = 3.14159265358979323846;

bool empieza(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Depth-first search that tests the node itself before its children, so the first match in tree
// order wins; nullptr when the subtree has none.
template <class T>
T* primero_de(motor::Nodo& n) {
    if (auto* t = dynamic_cast<T*>(&n)) return t;
    for (motor::Nodo* h : n.hijos())
        if (auto* t = primero_de<T>(*h)) return t;
    return nullptr;
}

// Brings an angle into [−π, π), so that a difference of two headings is the short way round. From
// 3.0 to −3.0 the raw difference is −6.0; adding π gives −2.858, the negative remainder is lifted
// by 2π to 3.425, and the result is 0.283.
double envolver(double a) {
    a = std::fmod(a + PI, 2.0 * PI);
    if (a < 0.0) a += 2.0 * PI;
    return a - PI;
}

const Figura::Ataque* ataque_de(std::string_view clip) {
    for (const auto& a : Figura::ATAQUES)
        if (a.clip == clip) return &a;
    return nullptr;
}

const Figura::Andar* andar_de(std::string_view clip) {
    for (const auto& a : Figura::ANDAR)
        if (a.clip == clip) return &a;
    return nullptr;
}

// Gives the second names of an alias table to every library of a player.
template <class Tabla>
void dar_alias(motor::BibliotecaAnimacion& b, const Tabla& tabla) {
    for (const auto& fila : tabla) {
        const std::string_view de = fila.first, a = fila.second;
        // The second name points at the clip already held under the first; a clip that already
        // bears the second name is kept, so a model's own clip beats an alias.
        if (b.tiene(de) && !b.tiene(a)) b.agregar(std::string(a), b.obtener(de));
    }
}

// Numbers start at 1 and are not reused; the plain static counter relies on figures being created
// on one thread.
unsigned siguiente_numero() {
    static unsigned n = 0;
    return ++n;
}

}  // namespace

Figura::Figura(std::string nombre) : motor::Nodo3D(std::move(nombre)), _numero(siguiente_numero()) {
    poner_proceso(true);
}

Figura::~Figura() = default;

std::string_view Figura::reposo_en_vez(std::string_view modelo) {
    for (const auto& a : REPOSO_EN_VEZ)
        if (a.de == modelo) return a.a;
    return {};
}

std::string_view Figura::golpe_en_vez(std::string_view modelo) {
    for (const auto& a : GOLPE_EN_VEZ)
        if (a.de == modelo) return a.a;
    return {};
}

std::string_view Figura::zona_de(std::string_view nombre) {
    if (nombre.empty()) return {};
    for (const Zona& z : ZONAS)
        if (empieza(nombre, z.prefijo)) return z.zona;
    return {};
}

bool Figura::montar_nombre(std::string_view modelo, std::string_view receta_, const motor::Color& tinte) {
    const std::string ruta = "models/" + std::string(modelo) + ".glb";
    if (!motor::Recursos::global().existe(ruta)) return false;
    return montar(motor::Modelo::cargar(ruta), receta_, tinte);
}

bool Figura::montar(const std::shared_ptr<motor::Modelo>& modelo, std::string_view receta_, const motor::Color& tinte) {
    // The model name doubles as the "already mounted" mark, so a second call changes nothing.
    if (!modelo || !modelo_nombre.empty()) return false;
    receta = std::string(receta_);
    escena_ruta = modelo->ruta();
    // Drops any search made before there was a body; otherwise esqueleto() would keep returning
    // that earlier result.
    _esqueleto_buscado = false;
    _con_dolor = -1;
    modelo_nombre = modelo->nombre();
    auto inst = modelo->instanciar();
    // The node tree takes ownership of the instance; cuerpo is only a borrowed pointer to that
    // child.
    cuerpo = static_cast<motor::Nodo3D*>(agregar(std::move(inst)));
    // These models need a half turn to face the figure's −z. It is kept in _giro_cuerpo because
    // _nadar rebuilds the body's rotation from it each time.
    if (Elenco::de_espaldas(modelo_nombre) || empieza(modelo_nombre, "zm_") || empieza(modelo_nombre, "zp_"))
        _giro_cuerpo = glm::angleAxis(static_cast<float>(PI), glm::vec3(0, 1, 0));
    cuerpo->poner_rotacion(_giro_cuerpo);

    animador = primero_de<motor::ReproductorAnimacion>(*cuerpo);
    motor::Esqueleto* esq = esqueleto();
    const bool con_caderas = esq && esq->buscar_hueso("Hips") >= 0;
    // A rig with a "Hips" bone but no player gets one here, so that library clips have something
    // to play on. A model with neither stays without animation, and the animation methods return
    // early.
    if (!animador && con_caderas) {
        animador = cuerpo->crear<motor::ReproductorAnimacion>("ReproductorAnimacion");
        animador->poner_raiz(cuerpo);
    }
    if (animador) {
        animador->poner_mezcla_defecto(MEZCLA);
        _dar_clips(esq);
    }
    _materiales_cuerpo(tinte);
    _montar_lejos();
    return true;
}

void Figura::_dar_clips(motor::Esqueleto* esq) {
    // The figure's own default library: the model's clips are shared, the list is not.
    auto propia = std::make_shared<motor::BibliotecaAnimacion>();
    if (auto b = animador->biblioteca(""))
        for (const auto& [n, c] : b->clips()) propia->agregar(n, c);
    animador->agregar_biblioteca("", propia);

    auto alias = [&](auto&& filas) {
        for (const std::string& nb : animador->nombres_bibliotecas())
            if (auto b = animador->biblioteca(nb)) dar_alias(*b, filas);
    };
    // From here each kind of model leaves by its own exit: zp_ bodies keep their clips as named,
    // zm_ bodies and those listed in ALIAS_ANIM only gain second names, and the rest may receive
    // the shared human clips. Only that last path sets _humana, which swimming and the attack
    // offsets depend on.
    if (empieza(modelo_nombre, "zp_")) return;
    if (empieza(modelo_nombre, "zm_")) {
        std::vector<std::pair<std::string_view, std::string_view>> filas;
        for (const Alias& a : ALIAS_ZM) filas.emplace_back(a.de, a.a);
        alias(filas);
        return;
    }
    bool en_alias = false;
    for (const auto& am : Elenco::ALIAS_ANIM)
        if (am.modelo == modelo_nombre) {
            en_alias = true;
            std::vector<std::pair<std::string_view, std::string_view>> filas;
            for (const auto& p : am.clips)
                if (!p.clave.empty()) filas.emplace_back(p.clave, p.valor);
            alias(filas);
        }
    if (en_alias) return;
    if (esq && esq->buscar_hueso("Hips") < 0) return;  // a creature: its own clips only
    auto compartida = BibliotecaHumana::para(modelo_nombre, esq);
    if (!compartida) return;
    propia->fusionar(*compartida);
    _humana = true;
}

void Figura::_poner_material(motor::Nodo3D& n, std::size_t s, const Mat& m, std::string_view zona) {
    auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
    // A null material leaves the surface as it was and stays out of both lists. A listed one is
    // the same object in _materiales and in its zone, so a change made through either shows in
    // both.
    if (!mi || !m) return;
    mi->poner_material_superficie(s, m);
    _materiales.push_back(m);
    if (!zona.empty()) _zonas[std::string(zona)].push_back(m);
}

void Figura::_materiales_cuerpo(const motor::Color& tinte) {
    cuerpo->recorrer([&](motor::Nodo& n) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (!mi || !mi->malla()) return;
        for (std::size_t s = 0; s < mi->malla()->num_superficies(); ++s) {
            const auto& orig = mi->malla()->material(s);
            const std::string nombre = orig ? orig->meta("nombre").a_texto() : std::string();
            const std::string_view z = zona_de(nombre);
            Mat m;
            // The zone is tested first, so a named zone gets its own recipe even when the original
            // is a standard material. The figure's general recipe is the last resort, for surfaces
            // with neither.
            if (!z.empty()) {
                // A zone takes its recipe's shading; the model's own colour stays
                // under the tint, as its base colour, so a skin or a cloth keeps
                // the colour it was modelled in.
                const auto* e = MaterialesFigura::como_estandar(orig.get());
                const glm::vec4 base = e ? e->props().albedo : glm::vec4(1.0f);
                const motor::Color t(tinte.r * base.r, tinte.g * base.g, tinte.b * base.b, tinte.a * base.a);
                for (const Zona& fila : ZONAS)
                    if (fila.zona == z) m = MaterialesFigura::instancia(fila.receta, t);
                // Stores the colour before tinting, since the material itself only holds the
                // product: a base red of 0.5 under a tint of 0.8 is drawn as 0.4, but 0.5 is what
                // is kept here.
                if (m && e) m->poner_meta("color_base", motor::Valor::lista_de({base.r, base.g, base.b, base.a}));
            } else if (const auto* e = MaterialesFigura::como_estandar(orig.get())) {
                m = MaterialesFigura::desde_estandar(*e, tinte);
            } else {
                m = MaterialesFigura::instancia(receta, tinte);
            }
            _poner_material(*mi, s, m, z);
        }
    });
}

// ---------------------------------------------------------------- animation

void Figura::animar(std::string_view nombre_pedido, bool forzar, double bloqueo) {
    _animar(nombre_pedido, forzar, bloqueo, true);
}

void Figura::_animar(std::string_view nombre_pedido, bool forzar, double bloqueo, bool posar) {
    if (!animador) return;
    std::string nombre(nombre_pedido);
    // The mount hears the original request, even when the rider's lock refuses it below. The rider
    // then sits idle while the mount does the walking or running.
    if (Montura* m = montura()) {
        m->animar(nombre);
        if (nombre == anim::CAMINAR || nombre == anim::CORRER) nombre = anim::REPOSO;
    }
    if (bajo_agua && _humana && !montado() && (nombre == anim::CAMINAR || nombre == anim::CORRER) &&
        animador->tiene_animacion(anim::NADAR))
        nombre = anim::NADAR;
    // Runs after the mount's change of name, so a rider turned idle gets its model's substitute
    // too. The substitute is set to loop because it now serves as an idle.
    if (nombre == anim::REPOSO)
        if (auto en_vez = reposo_en_vez(modelo_nombre); !en_vez.empty()) {
            nombre = std::string(en_vez);
            en_bucle(nombre, true);
        }
    if (_bloqueo > 0.0 && !forzar) return;
    // Callers may ask for the same clip every frame without restarting it; force is what restarts
    // it.
    if (nombre == anim_actual && !forzar) return;
    // A missing clip leaves the current name, lock and playback untouched, so this test must come
    // before the state is written.
    if (!animador->tiene_animacion(nombre)) return;
    // Has to be read before anim_actual is overwritten on the next line.
    const bool repite = nombre == anim_actual;
    anim_actual = nombre;
    _dolor_oculto = false;
    // Replaces the lock rather than extending it: a forced request with the default 0 ends a lock
    // that is still running.
    _bloqueo = bloqueo;
    _al_empezar_clip();
    // Gait clips keep the speed that ritmo_paso has eased to, so going from walk to run does not
    // jump back to 1.
    if (!andar_de(nombre)) animador->poner_velocidad(1.0);
    const Ataque* at = _humana ? ataque_de(nombre) : nullptr;
    const double mezcla = at ? MEZCLA_ATAQUE : MEZCLA, velocidad = at ? at->velocidad : animador->velocidad();
    if (posar)
        animador->reproducir(nombre, mezcla, velocidad);
    else
        animador->reproducir_sin_posar(nombre, mezcla, velocidad);
    // Attacks enter at their table offset on every start, repeats included: "golpe" begins at 0.5
    // with speed 1.6. Any other forced repeat goes back to 0.
    if (at)
        animador->buscar(at->inicio, posar);
    else if (repite)
        animador->buscar(0.0, posar);
}

// Clearing the name lets the next request through even if it asks for the clip that was last
// playing, without force.
void Figura::reiniciar_anim() {
    _bloqueo = 0.0;
    _golpe = 0.0;
    _golpeada = false;
    _dolor_oculto = false;
    anim_actual.clear();
}

void Figura::en_bucle(std::string_view nombre, bool si) {
    if (!animador) return;
    // The loop flag is set on the clip itself, not on this figure's player.
    if (auto c = animador->animacion(nombre)) c->poner_bucle(si);
}

// Matches the stride to the ground speed, closing 15% of the gap on each call. Walking at 2.0 aims
// for 2.0 / 1.6 = 1.25, so a rate of 1.0 becomes 1.0375; at 4.0 the ratio of 2.5 is held to 1.45.
void Figura::ritmo_paso(double v) {
    if (!animador || montado()) return;
    const Andar* a = andar_de(anim_actual);
    if (!a) return;
    const double objetivo = std::clamp(v / a->velocidad, 0.75, 1.45);
    const double actual = animador->velocidad();
    animador->poner_velocidad(actual + (objetivo - actual) * 0.15);
}

void Figura::velocidad_anim(double v) {
    if (animador) animador->poner_velocidad(v);
}

AnimName Figura::golpe_monstruo() const {
    if (auto g = golpe_en_vez(modelo_nombre); !g.empty()) return AnimName(g);
    return motor::Azar::global().probabilidad(0.35) ? AnimName(anim::GOLPE2) : AnimName(anim::GOLPE);
}

// ---------------------------------------------------------------- facing

double Figura::yaw() const {
    const glm::vec3 f = rotacion() * glm::vec3(0, 0, -1);
    return std::atan2(-f.x, -f.z);
}

void Figura::mirar_hacia(glm::vec3 d) {
    // Directions shorter than 0.01 carry no usable heading, so the previous target stays.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 0.0001f) return;
    _giro_objetivo = std::atan2(-d.x, -d.z);
    _girando = true;
}

void Figura::plantar_giro(double a) {
    _girando = false;
    _giro_objetivo = a;
    poner_rotacion(glm::angleAxis(static_cast<float>(a), glm::vec3(0, 1, 0)));
}

void Figura::_girar(double delta) {
    if (!_girando) return;
    const double actual = yaw();
    const double dif = envolver(_giro_objetivo - actual);
    // Within 0.01 rad the turn snaps to the exact target and ends, as the easing below only ever
    // approaches it.
    if (std::abs(dif) < 0.01) {
        poner_rotacion(glm::angleAxis(static_cast<float>(_giro_objetivo), glm::vec3(0, 1, 0)));
        _girando = false;
        return;
    }
    // Exponential easing, so the result does not depend on how a time span is cut into frames. At
    // 1/60 s the factor is 1 − 0.0006^(1/60), about 0.116 of the remaining angle.
    const double nuevo = actual + dif * (1.0 - std::pow(0.0006, delta));
    poner_rotacion(glm::angleAxis(static_cast<float>(nuevo), glm::vec3(0, 1, 0)));
}

// ---------------------------------------------------------------- per frame

void Figura::_nadar(double delta) {
    if (!cuerpo || montado()) return;
    // Out of the water the method keeps running until _nado reaches 0, which takes up to 0.83 s;
    // that last pass puts the body back at height 0 and at its base rotation.
    if (!bajo_agua && _nado <= 0.0) return;
    if (anim_actual == anim::NADAR)
        _nado = std::min(1.0, _nado + 2.5 * delta);
    else
        _nado = std::max(0.0, _nado - 1.2 * delta);
    // The figure's number shifts the phase, so neighbours do not bob in step.
    const double fase = 0.0023 * _reloj_ms + static_cast<double>(_numero % 97);
    glm::vec3 p = cuerpo->posicion();
    // At full swim the height moves between 0.67 and 0.83; _nado scales lift and sway together, so
    // both fade in and out smoothly.
    p.y = static_cast<float>(_nado * (ALTO_NADO + 0.08 * std::sin(fase)));
    if (bajo_agua && _nado <= 0.0) p.y = 0.0f;
    cuerpo->poner_posicion(p);
    const float rodar = static_cast<float>(_nado * 0.07 * std::sin(1.6 * fase));
    const float cabeceo = static_cast<float>(_nado * 0.06 * std::sin(0.8 * fase));
    cuerpo->poner_rotacion(_giro_cuerpo * glm::angleAxis(cabeceo, glm::vec3(1, 0, 0)) *
                           glm::angleAxis(rodar, glm::vec3(0, 0, 1)));
}

// A flash of 1 fades in 0.2 s. The step that reaches 0 still writes it to the materials; later
// frames return early.
void Figura::_bajar_golpe(double delta) {
    if (_golpe <= 0.0) return;
    _golpe = std::max(0.0, _golpe - 5.0 * delta);
    for (const Mat& m : _materiales) m->poner("golpe", static_cast<float>(_golpe));
}

void Figura::procesar(double delta) {
    // Opens the figure to a new hit, since golpear is ignored while this is set.
    _golpeada = false;
    if (_dolor_oculto && visible()) _mostrar_dolor();  // before the lock counts this frame
    _reloj_ms += delta * 1000.0;
    _bloqueo = std::max(0.0, _bloqueo - delta);
    _nadar(delta);
    _girar(delta);
    _bajar_golpe(delta);
    _batir_alas();
    _mirar_lejos();
}

// ---------------------------------------------------------------- skeleton and height

motor::Esqueleto* Figura::esqueleto() {
    // A search that finds nothing is remembered too, so bodies without a skeleton are not walked
    // again on every call.
    if (!_esqueleto_buscado) {
        _esqueleto_buscado = true;
        _esqueleto = primero_de<motor::Esqueleto>(cuerpo ? static_cast<motor::Nodo&>(*cuerpo) : *this);
    }
    return _esqueleto;
}

double Figura::alto_extra() const { return montado() ? lift_montado : 0.0; }

}  // namespace velmora
