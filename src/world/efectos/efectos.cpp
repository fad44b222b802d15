// The effects node: pools, layers, their motions and update, lights,
// lanzar, proyectil and the warm-up.
#include "world/efectos/efectos.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "world/efectos/invocaciones.h"

namespace velmora {

namespace {

// Draws short-lived effects from a fixed stock of mesh instances and point lights. A launch
// (lanzar, proyectil and the helpers they call) borrows instances through _sacar, dresses them in
// a private copy of _base and appends them to _vivas. avanzar then runs each layer's clock, _mover
// writes its position and life value, and _soltar gives the instance back. Lights follow the same
// cycle between _luces_libres and _luces_vivas. Both live lists stay in order of launch, since
// taking over the oldest entry relies on the front being the first started.
constexpr float PI = glm::pi<float>();
constexpr double PRECALENTAR_LUCES_S = 0.3;
// The warm-up layers go through avanzar like any other, so this life is what returns their
// instances to the pool; at 60 frames a second it spans about seven frames.
constexpr double VIDA_PRECALENTADO = 0.12;

// Bounds of a layer for culling: the shader grows, spins and moves the mesh,
// so the box is the mesh's reach times its greatest growth, plus its rise.
motor::CajaEjes caja_de(const LayerRecipe& r, float e) {
    // Growth counts at 0.6 of its excess over 1, and a shrinking layer keeps factor 1. With crece
    // 2 this gives 1.6, so m is 1.2 × 1.6 + 1 = 2.92.
    const float crece = 1.0f + std::max(0.0f, r.crece - 1.0f) * 0.6f;
    const float m = 1.2f * crece + 1.0f;
    // The box is in the mesh's own space, before the instance scale, so the rise is divided by
    // that scale. A rise of 2 at scale 0.5 becomes 4, and with m at 2.92 the top sits at 6.92. The
    // floor of 0.01 keeps a zero scale from dividing by zero.
    const float sube = std::abs(r.sube) / std::max(0.01f, std::abs(e));
    return motor::CajaEjes({-m, -m - (r.sube < 0.0f ? sube : 0.0f), -m}, {m, m + (r.sube > 0.0f ? sube : 0.0f), m});
}

}  // namespace

Efectos::Efectos() : motor::Nodo3D("efectos") {}
Efectos::~Efectos() = default;

// Entering the tree again builds nothing new, because armar returns at once when the pools exist.
void Efectos::al_entrar_arbol() {
    armar();
    poner_proceso(true);
}

void Efectos::procesar(double delta) { avanzar(delta); }

void Efectos::armar() {
    if (_armado) return;
    // Set before the work, so a nested call during the building returns instead of filling the
    // pools twice.
    _armado = true;
    namespace p = motor::primitivas;
    // The order of these five must match the values of MallaEfecto, which index the array
    // directly: quad, ring, column, ground plane, sphere.
    _mallas[0] = motor::Malla::desde(p::cuadro({1.6f, 1.6f}));
    _mallas[1] = motor::Malla::desde(p::toro(0.62f, 0.8f, 24, 6));
    _mallas[2] = motor::Malla::desde(p::cilindro(0.02f, 0.42f, 1.6f, 10, 1, false, false));
    _mallas[3] = motor::Malla::desde(p::plano({1.6f, 1.6f}));
    _mallas[4] = motor::Malla::desde(p::esfera(0.8f, 1.6f, 14, 7));
    _base = motor::MaterialShader::cargar("efecto");
    auto inv = std::make_unique<Invocaciones>();
    inv->poner_nombre("invocaciones");
    // Without the shader the meshes and pools are still built, but _capa and proyectil then draw
    // nothing.
    if (_base) {
        auto b = _base->copia_shader();
        b->poner("forma", 7);
        b->poner("vida", 0.0f);
        b->poner("crece", 1.0f);
        b->poner("desvanece", 1.0f);
        b->poner("fuerza", 0.0f);
        b->poner("tipo_malla", 5);
        inv->poner_base(std::move(b));
    }
    // The callback captures this node, which works because the summons node is its child and asks
    // for the level through the same rule, fixed level included.
    inv->poner_nivel([this] { return nivel(); });
    // The tree takes ownership; _invocaciones is only a borrowed pointer to the child.
    _invocaciones = static_cast<Invocaciones*>(agregar(std::move(inv)));
    _libres.reserve(MAX_VIVOS);
    // Each live layer holds one pooled instance, so the list cannot outgrow this reserve and
    // push_back does not reallocate.
    _vivas.reserve(MAX_VIVOS);
    for (std::size_t i = 0; i < MAX_VIVOS; ++i) {
        auto* m = crear<motor::InstanciaMalla>("capa");
        m->poner_visible(false);
        m->poner_proyecta_sombra(false);
        _libres.push_back(m);
    }
    for (std::size_t i = 0; i < MAX_LUCES; ++i) {
        auto* l = crear<motor::LuzPunto>("luz");
        l->poner_visible(false);
        // Falloff and specular are set here once; luz rewrites only colour, reach, energy,
        // position and visibility.
        l->atenuacion = 2.6f;
        l->especular = 0.25f;
        l->energia = 0.0f;
        _luces.push_back(l);
        _luces_libres.push_back(l);
    }
}

// The fixed level wins, then the Quality service, then medium when there is no service. Both
// sources are clamped, so a stored 5 reads as 2.
int Efectos::nivel() const {
    if (_nivel) return std::clamp(*_nivel, BAJA, ALTA);
    if (const Quality* q = Quality::uno()) return std::clamp(q->nivel, BAJA, ALTA);
    return MEDIA;
}

void Efectos::poner_nivel(std::optional<int> n) { _nivel = n; }

int Efectos::_chispas_segun_calidad(int n) const {
    const int k = nivel();
    if (k == BAJA || n <= 0) return 0;
    // The half is an integer division: 9 sparks become 4 at medium, and a single one becomes none.
    return k == MEDIA ? n / 2 : n;
}

// ---------------------------------------------------------------- pool

motor::InstanciaMalla* Efectos::_sacar() {
    if (!_armado) armar();
    if (!_libres.empty()) {
        auto* m = _libres.back();
        _libres.pop_back();
        return m;
    }
    if (_vivas.empty()) return nullptr;
    // The oldest layer ends at once and gives up its instance.
    auto* m = _vivas.front().inst;
    _vivas.erase(_vivas.begin());
    m->poner_visible(false);
    m->poner_material(nullptr);
    return m;
}

// Dropping the material lets go of the layer's private copy. The erase shifts the later entries
// down instead of swapping in the last one, which keeps the list in order of launch.
void Efectos::_soltar(std::size_t i) {
    auto* m = _vivas[i].inst;
    m->poner_visible(false);
    m->poner_material(nullptr);
    _libres.push_back(m);
    _vivas.erase(_vivas.begin() + static_cast<std::ptrdiff_t>(i));
}

// The angle about y that turns +z towards the camera: a camera at (3, 0, 3) from the point gives
// 45 degrees. It is 0 without a camera, or when the camera is within about 0.01 horizontally,
// where the direction means nothing. Outside a tree the search starts from the topmost parent.
float Efectos::_yaw_a_camara(glm::vec3 p) {
    motor::Camara3D* cam = _camara_fija;
    if (!cam) {
        motor::Nodo* raiz = this;
        if (arbol())
            raiz = arbol()->raiz();
        else
            while (raiz->padre()) raiz = raiz->padre();
        cam = motor::Camara3D::actual_en(*raiz);
    }
    if (!cam) return 0.0f;
    const glm::vec3 d = cam->posicion_global() - p;
    if (d.x * d.x + d.z * d.z <= 0.0001f) return 0.0f;
    return std::atan2(d.x, d.z);
}

bool Efectos::_capa(const LayerRecipe& r, glm::vec3 punto, float escala, glm::vec3 dir, float retraso) {
    motor::InstanciaMalla* m = _sacar();
    // _base is tested after _sacar because _sacar is what builds the pools and the material on
    // first use; the instance taken is then handed back.
    if (!m || !_base) {
        if (m) _libres.push_back(m);
        return false;
    }
    auto mat = _base->copia_shader();
    mat->poner("vida", 0.0f);
    mat->poner("color", r.c);
    mat->poner("color_final", r.c2);
    mat->poner("fuerza", r.fuerza);
    mat->poner("crece", r.crece);
    mat->poner("gira", r.gira);
    mat->poner("sube", r.sube);
    mat->poner("desvanece", r.desvanece);
    mat->poner("temblor", r.temblor);
    mat->poner("forma", r.forma);
    mat->poner("tipo_malla", static_cast<int>(r.malla));
    // Only the optional values a recipe holds are written; for the rest the copy keeps what the
    // base material has.
    if (r.nucleo) mat->poner("nucleo", *r.nucleo);
    if (r.disuelve) mat->poner("disuelve", *r.disuelve);
    if (r.arco) mat->poner("arco", *r.arco);
    if (r.rayos) mat->poner("rayos", *r.rayos);
    m->poner_malla(_mallas[static_cast<int>(r.malla)]);
    m->poner_material(mat);

    const float e = r.escala * escala;
    glm::vec3 pos = punto + glm::vec3(0.0f, r.alto * escala, 0.0f);
    float yaw = 0.0f;
    // The facing is chosen in this order: the camera, the recipe's fixed yaw, then the call's
    // direction, which turns quads only. Other meshes stay at 0. A direction of (1, 0, 0) gives 90
    // degrees.
    if (r.camara)
        yaw = _yaw_a_camara(pos + r.corre);
    else if (r.yaw)
        yaw = *r.yaw;
    else if (r.malla == MallaEfecto::CUADRO && glm::dot(dir, dir) > 0.0001f)
        yaw = std::atan2(dir.x, dir.z);
    // The roll is applied first, about the layer's own z, and the yaw after it, so a tilted layer
    // keeps its tilt whichever way it faces.
    const glm::quat q = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(r.inclina, glm::vec3(0, 0, 1));
    m->poner_rotacion(q);
    // Mirroring negates x only; the culling box is symmetric in x, so it still holds.
    m->poner_escala(glm::vec3(r.espejo ? -e : e, e, e));
    m->poner_posicion(pos + r.corre);
    m->poner_caja_propia(caja_de(r, e));
    m->poner_visible(retraso <= 0.0f);

    CapaViva v;
    v.inst = m;
    // A delay is a negative clock: the layer stays hidden until avanzar brings it to 0.
    v.t = -retraso;
    v.vida = r.dura;
    v.mat = std::move(mat);
    // Both ends rest on the final position; callers wanting motion change mov, a and b afterwards.
    v.a = v.b = pos + r.corre;
    _vivas.push_back(std::move(v));
    return true;
}

// The pointer returned points into _vivas, so it must be used before the next layer is started.
Efectos::CapaViva* Efectos::_chispa(glm::vec3 pos, Rgb c, Rgb c2, float fuerza, float desvanece, float tam,
                                    std::optional<float> nucleo, float retraso, float vida) {
    LayerRecipe r;
    r.malla = MallaEfecto::CUADRO;
    r.forma = 3;
    r.c = c;
    r.c2 = c2;
    r.fuerza = fuerza;
    r.crece = 1.0f;
    r.desvanece = desvanece;
    r.nucleo = nucleo;
    r.dura = vida;
    r.alto = 0.0f;
    // Hidden until the delay has run out, even with no delay: the first
    // update places it where its motion says.
    if (!_capa(r, pos, 1.0f, glm::vec3(0.0f), std::max(retraso, 1e-6f))) return nullptr;
    CapaViva& v = _vivas.back();
    v.mat->poner("tam_chispa", tam);
    // Puts back the true delay, since the tiny one passed to _capa served only to keep the spark
    // hidden.
    v.t = -retraso;
    return &v;
}

// ---------------------------------------------------------------- update

void Efectos::_mover(CapaViva& v, float t) {
    float vida = t;
    switch (v.mov) {
        case Movimiento::FIJO:
            break;
        case Movimiento::VUELO:
        case Movimiento::CABEZA: {
            // Straight flight plus an arch 0.25 high at the middle. proyectil repeats this formula
            // to place the trail, so the two must change together.
            const glm::vec3 p = v.a + (v.b - v.a) * t + glm::vec3(0.0f, 0.25f * std::sin(PI * t), 0.0f);
            v.inst->poner_posicion(p);
            // The life value stays at 0 for most of the flight, so the fade shows only near the
            // target. The body starts at 0.7 and ends at 0.6; the head starts at 0.8 and ends at
            // 0.8.
            vida = v.mov == Movimiento::VUELO ? std::max(0.0f, t - 0.7f) * 2.0f : std::max(0.0f, t - 0.8f) * 4.0f;
            break;
        }
        case Movimiento::DERIVA: {
            // Fast at first, then slowing: halfway through its life the spark has covered about
            // 78% of the way.
            const float k = 1.0f - std::pow(1.0f - t, 2.2f);
            v.inst->poner_posicion(v.a + (v.b - v.a) * k - glm::vec3(0.0f, t * t * v.caida, 0.0f));
            break;
        }
        case Movimiento::ORBITA: {
            const float ang = v.fase + v.vueltas * 2.0f * PI * t;
            // The circle closes in to 55% of its radius while the spark climbs half a unit.
            const float rad = v.radio * (1.0f - 0.45f * t);
            v.inst->poner_posicion(v.a + glm::vec3(std::cos(ang) * rad, v.alto + 0.5f * t, std::sin(ang) * rad));
            break;
        }
    }
    v.mat->poner("vida", vida);
}

void Efectos::avanzar(double delta) {
    // Runs backwards because _soltar erases entry k: only entries already visited move. After that
    // call v is no longer valid, hence the continue.
    for (std::size_t k = _vivas.size(); k-- > 0;) {
        CapaViva& v = _vivas[k];
        v.t += delta;
        if (v.t < 0.0) continue;
        if (!v.inst->visible()) v.inst->poner_visible(true);
        const float t = static_cast<float>(std::clamp(v.t / std::max(0.01, v.vida), 0.0, 1.0));
        if (t >= 1.0f) {
            _soltar(k);
            continue;
        }
        _mover(v, t);
    }
    _avanzar_luces(delta);
    if (_invocaciones) _invocaciones->avanzar(delta);
}

void Efectos::_avanzar_luces(double delta) {
    for (std::size_t k = _luces_vivas.size(); k-- > 0;) {
        PulsoLuz& p = _luces_vivas[k];
        p.t += delta;
        if (p.t < 0.0) continue;
        const double tl = std::clamp(p.t / std::max(0.01, p.vida), 0.0, 1.0);
        // Rises over the first eighth of the life, then falls with the square of the time left.
        // The brightest point is about 0.77 of pico, so a pulse asked for at 1.6 reaches about
        // 1.23.
        p.luz->energia = static_cast<float>(p.pico * std::min(1.0, 8.0 * tl) * (1.0 - tl) * (1.0 - tl));
        if (!p.luz->visible()) p.luz->poner_visible(true);
        if (tl >= 1.0) {
            p.luz->poner_visible(false);
            p.luz->energia = 0.0f;
            _luces_libres.push_back(p.luz);
            _luces_vivas.erase(_luces_vivas.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    // Below zero means no warm-up is pending. Only free lights are hidden, so a light that a pulse
    // has borrowed meanwhile keeps its own visibility.
    if (_apagar_luces_en >= 0.0) {
        _apagar_luces_en -= delta;
        if (_apagar_luces_en < 0.0)
            for (auto* l : _luces_libres) l->poner_visible(false);
    }
}

// ---------------------------------------------------------------- effects

void Efectos::lanzar(std::string_view que, glm::vec3 donde, float escala, glm::vec3 hacia, float retraso) {
    const LayerRecipe* pr = receta(que);
    // An unknown kind borrows the default recipe, which must therefore be in the table. The
    // families below still compare the name asked for, so it gets none of their extras.
    if (!pr) pr = receta(POR_DEFECTO);
    const LayerRecipe& r = *pr;
    _capa(r, donde, escala, hacia, retraso);
    // Low level stops after the main layer.
    if (nivel() == BAJA) return;
    if (const Capas* k = capas(que)) {
        if (k->destello) {
            LayerRecipe f;
            f.c = *k->destello;
            f.c2 = *k->destello * 0.6f;
            f.crece = 1.9f;
            f.dura = 0.16f;
            f.fuerza = 0.95f;
            f.alto = 1.0f;
            f.escala = 0.75f;
            f.desvanece = 2.2f;
            f.camara = true;
            _capa(f, donde, escala, glm::vec3(0.0f), retraso);
        }
        if (k->suelo) {
            LayerRecipe s;
            s.malla = MallaEfecto::PLANO;
            s.forma = 4;
            s.c = *k->suelo;
            s.c2 = *k->suelo * 0.5f;
            s.crece = 2.6f;
            s.dura = 0.5f;
            s.fuerza = 0.9f;
            s.alto = 0.04f;
            s.escala = 0.9f;
            s.desvanece = 1.6f;
            s.nucleo = 0.8f;
            _capa(s, donde, escala, glm::vec3(0.0f), retraso + 0.05f);
        }
        if (k->eco) {
            // The echo is a later copy of the main layer, wider and fainter: with crece 2 and
            // fuerza 3 it gets 2.7 and 1.8.
            LayerRecipe e = r;
            e.crece *= 1.35f;
            e.fuerza *= 0.6f;
            _capa(e, donde, escala, hacia, retraso + *k->eco);
        }
    }
    const Rgb c = r.c, c2 = r.c2;
    const float s = escala;
    auto es = [&](std::initializer_list<std::string_view> l) { return std::find(l.begin(), l.end(), que) != l.end(); };
    if (es({"fire", "meteor"})) {
        llama(donde, c, c2, 1.3f * s, retraso, 0.62f);
        llama(donde, Rgb(1.0f, 0.85f, 0.4f), c2, 0.8f * s, retraso + 0.06f, 0.5f, glm::vec3(0.35f, 0.0f, 0.2f));
        estallido(donde, c, c2, 0.9f * s, retraso, 7.0f, 0.9f, 0.34f);
        luz(donde, Rgb(1.0f, 0.55f, 0.2f), 1.3f, 3.6f, 0.45f, retraso);
    } else if (es({"ice"})) {
        estallido(donde, Rgb(0.8f, 0.95f, 1.0f), c2, 1.0f * s, retraso, 6.0f, 1.0f, 0.45f);
        luz(donde, Rgb(0.55f, 0.8f, 1.0f), 0.9f, 3.0f, 0.4f, retraso);
    } else if (es({"thunder", "bolt", "storm"})) {
        estallido(donde, Rgb(0.92f, 0.96f, 1.0f), c2, 1.1f * s, retraso, 12.0f, 1.1f, 0.26f);
        luz(donde, Rgb(0.65f, 0.75f, 1.0f), 1.6f, 3.6f, 0.25f, retraso);
    } else if (es({"holy", "curar", "buff"})) {
        estallido(donde, Rgb(1.0f, 0.97f, 0.8f), c2, 0.9f * s, retraso, 10.0f, 1.2f, 0.5f);
        luz(donde, Rgb(1.0f, 0.9f, 0.55f), 1.0f, 3.0f, 0.5f, retraso);
    } else if (es({"slash"})) {
        // The roll and the mirror draw from _azar, so the same seed repeats a scene only if the
        // effects start in the same order.
        const float roll = _u(-0.5f, 0.5f);
        const bool espejo = _azar.probabilidad(0.5);
        estela(donde, hacia, Rgb(1.0f, 0.96f, 0.85f), c2, 1.05f * s, 1.0f, retraso, 0.42f, roll, espejo, 0.24f);
    } else if (es({"whirl"})) {
        estela(donde, hacia, c, c2, 1.6f * s, 0.7f, retraso, 1.0f, 0.0f, false, 0.4f);
    } else if (es({"punch", "charge", "quake"})) {
        estallido(donde, c, c2, 0.8f * s, retraso, 6.0f, 0.9f, 0.28f);
    } else if (es({"nova"})) {
        estallido(donde, c, c2, 1.4f * s, retraso, 14.0f, 0.7f, 0.4f);
        luz(donde, c, 1.2f, 3.6f, 0.4f, retraso);
    } else if (es({"curse", "spirit", "venom"})) {
        estallido(donde, c, c2, 0.8f * s, retraso, 5.0f, 1.0f, 0.45f);
    }
}

// Below 0.8 units nothing flies and 0 comes back, so the caller's hit follows at once. A result
// above 0 includes the delay.
float Efectos::proyectil(std::string_view que, glm::vec3 desde, glm::vec3 hasta, float retraso) {
    const Viaje* v = viaje(que);
    if (!v || !_base) return 0.0f;
    const float L = glm::length(hasta - desde);
    if (L < 0.8f) return 0.0f;
    // 26 units a second, held between 0.1 and 0.35 s: 5.2 units take 0.2 s, while 13 units would
    // take 0.5 and are cut to 0.35.
    const float d = std::clamp(L / 26.0f, 0.1f, 0.35f);
    motor::InstanciaMalla* m = _sacar();
    if (!m) return 0.0f;
    // The body: a column whose narrow top points along the flight.
    auto mat = _base->copia_shader();
    mat->poner("vida", 0.0f);
    mat->poner("color", v->c);
    mat->poner("color_final", v->c2);
    mat->poner("fuerza", 1.0f);
    mat->poner("crece", 1.0f);
    mat->poner("gira", 0.0f);
    mat->poner("sube", 0.0f);
    mat->poner("desvanece", 0.4f);
    mat->poner("temblor", 0.0f);
    mat->poner("tipo_malla", static_cast<int>(MallaEfecto::COLUMNA));
    m->poner_malla(_mallas[static_cast<int>(MallaEfecto::COLUMNA)]);
    m->poner_material(mat);
    const glm::vec3 u = (hasta - desde) / L;
    // lookAt breaks down when up is parallel to the view, so a nearly vertical flight uses x as
    // its up.
    const glm::vec3 arriba = std::abs(u.y) >= 0.95f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // Looking along u (its -z on u), then a quarter turn about x puts the mesh's +y on u.
    const glm::mat4 mira = glm::inverse(glm::lookAt(glm::vec3(0.0f), u, arriba));
    glm::quat q = glm::quat_cast(glm::mat3(mira)) * glm::angleAxis(-PI / 2.0f, glm::vec3(1, 0, 0));
    m->poner_rotacion(glm::normalize(q));
    // 0.42 and 1.6 are the column's wide radius and height from armar; dividing by them makes
    // ancho and largo world sizes. A change to that mesh must be made here too.
    m->poner_escala(glm::vec3(v->ancho / 0.42f, v->largo / 1.6f, v->ancho / 0.42f));
    m->poner_posicion(desde);
    // The instance may still carry the box of the layer that used it before.
    m->quitar_caja_propia();
    m->poner_visible(false);
    CapaViva cuerpo;
    cuerpo.inst = m;
    cuerpo.t = -retraso;
    cuerpo.vida = d;
    cuerpo.mat = std::move(mat);
    cuerpo.mov = Movimiento::VUELO;
    cuerpo.a = desde;
    cuerpo.b = hasta;
    _vivas.push_back(std::move(cuerpo));

    // The head.
    const float tam = std::clamp(2.4f * v->ancho, 0.22f, 0.85f);
    CapaViva* cabeza = _chispa(desde, v->c, v->c2, 1.3f, 1.0f, tam, 1.6f, retraso, d);
    // The body is already flying, so the arrival time holds even without a head.
    if (!cabeza) return retraso + d;
    cabeza->mov = Movimiento::CABEZA;
    cabeza->a = desde;
    cabeza->b = hasta;
    // The trail sparks come into view as the head passes.
    const int k = nivel();
    int n = k == BAJA ? 0 : (k == MEDIA ? 3 : 6);
    // These two kinds have at most two trail sparks; low level keeps its 0.
    if (que == "flecha" || que == "shot") n = std::min(n, 2);
    for (int i = 0; i < n; ++i) {
        // Sparks sit at the middle of equal stretches: three of them at 1/6, 1/2 and 5/6 of the
        // way. The delay d × f below makes each one appear as the head reaches that point.
        const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        const glm::vec3 p = desde + (hasta - desde) * f + glm::vec3(0.0f, 0.25f * std::sin(PI * f), 0.0f);
        const float t = tam * _u(0.45f, 0.7f);
        const glm::vec3 fin = p + glm::vec3(_u(-0.25f, 0.25f), _u(0.1f, 0.4f), _u(-0.25f, 0.25f));
        const float vida = _u(0.28f, 0.42f);
        CapaViva* s = _chispa(p, v->c, v->c2, 0.9f, 1.4f, t, 0.8f, retraso + d * f, vida);
        if (!s) break;
        s->mov = Movimiento::DERIVA;
        s->a = p;
        s->b = fin;
        // A negative fall lifts the spark, by 0.2 at the end of its life.
        s->caida = -0.2f;
    }
    return retraso + d;
}

void Efectos::luz(glm::vec3 donde, Rgb c, float energia, float rango, float dura, float retraso) {
    // Lights exist at high level only, so callers need not test the level themselves.
    if (nivel() != ALTA) return;
    if (!_armado) armar();
    motor::LuzPunto* l = nullptr;
    if (!_luces_libres.empty()) {
        l = _luces_libres.back();
        _luces_libres.pop_back();
    } else if (!_luces_vivas.empty()) {
        // With all lights busy the oldest pulse is cut short and its light starts again for the
        // new one.
        l = _luces_vivas.front().luz;
        _luces_vivas.erase(_luces_vivas.begin());
    } else {
        return;
    }
    l->color = c;
    l->alcance = rango;
    l->energia = 0.0f;
    l->poner_posicion(donde + glm::vec3(0.0f, 1.0f, 0.0f));
    l->poner_visible(false);
    // energia is stored as the peak; the light itself stays dark and hidden until _avanzar_luces
    // passes the delay.
    _luces_vivas.push_back(PulsoLuz{l, -static_cast<double>(retraso), dura, energia});
}

void Efectos::precalentar(int clase, glm::vec3 junto_a) {
    if (!_armado) armar();
    // The chosen class comes first so its models are prepared first; for a class from 1 to 7 the
    // loop adds the same names again.
    std::vector<std::string_view> modelos = Invocaciones::de_clase(clase);
    for (int k = 1; k <= 7; ++k)
        for (auto m : Invocaciones::de_clase(k)) modelos.push_back(m);
    _invocaciones->preparar(modelos);
    // Lights in the middle of a pulse are left alone. The free ones are visible at zero energy, so
    // they take part in the draw without brightening anything.
    for (auto* l : _luces_libres) {
        l->energia = 0.0f;
        l->alcance = 0.5f;
        l->poner_posicion(junto_a + glm::vec3(0.0f, -2.0f, 0.0f));
        l->poner_visible(true);
    }
    _apagar_luces_en = PRECALENTAR_LUCES_S;
    if (!_base) return;
    // One layer for each entry of _mallas. They live in the ordinary pool, so on a full one they
    // replace the oldest effects.
    for (int i = 0; i < 5; ++i) {
        motor::InstanciaMalla* m = _sacar();
        if (!m) break;
        auto mat = _base->copia_shader();
        mat->poner("vida", 0.98f);
        mat->poner("fuerza", 0.01f);
        m->poner_malla(_mallas[i]);
        m->poner_material(mat);
        m->poner_rotacion(glm::quat(1, 0, 0, 0));
        m->poner_escala(glm::vec3(0.02f));
        m->poner_posicion(junto_a + glm::vec3(0.0f, -2.0f, 0.0f));
        m->quitar_caja_propia();
        m->poner_visible(true);
        CapaViva v;
        v.inst = m;
        v.vida = VIDA_PRECALENTADO;
        v.mat = std::move(mat);
        _vivas.push_back(std::move(v));
    }
}

}  // namespace velmora
