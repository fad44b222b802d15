// What the run shows of the fort with shapes of its own: the keep with its
// heart gem, flag and aura, the turrets by kind and level, the gate
// defences, and the keep's fade while it hides the hero.
#include <algorithm>
#include <cmath>

#include "core/catalogo/arte.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/plataforma/recursos.h"
#include "world/asedio/asedio.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/ciudad_plano.h"
#include "world/entorno/marcas_suelo.h"
#include "world/entorno/materiales_entorno.h"

namespace velmora {

namespace {

namespace prim = motor::primitivas;

// An unlisted kind comes out white; _modelo_torre gives such a kind the same orb and halo as the
// last listed one.
glm::vec3 TORRE_COLOR(const std::string& k) {
    if (k == "ballesta") return {0.95f, 0.8f, 0.5f};
    if (k == "escarcha") return {0.55f, 0.85f, 1.0f};
    if (k == "arcana") return {0.8f, 0.45f, 1.0f};
    if (k == "sagrada") return {1.0f, 0.88f, 0.45f};
    return glm::vec3(1.0f);
}

// Each call makes a new material, so its owner may edit it without tinting anything else.
// _animar_castillo relies on this when it recolours the heart on each frame.
std::shared_ptr<motor::MaterialEstandar> brillante(glm::vec3 c, float fuerza) {
    auto m = std::make_shared<motor::MaterialEstandar>();
    auto& p = m->editar();
    p.albedo = glm::vec4(c, 1.0f);
    p.emision_activa = true;
    // The glow keeps its colour: a strong emission would burn to white.
    p.emision = c;
    p.energia_emision = fuerza;
    p.sombra = false;
    return m;
}

// The parent owns the new node. The returned pointer is just for further setup or for keeping
// while the parent lives.
motor::InstanciaMalla* pieza(motor::Nodo3D& padre, const std::string& nombre, motor::ArreglosMalla a,
                             std::shared_ptr<motor::Material> m, glm::vec3 pos, bool sombra = true) {
    auto n = std::make_unique<motor::InstanciaMalla>(nombre);
    n->poner_malla(motor::Malla::desde(std::move(a)));
    n->poner_material(std::move(m));
    n->poner_posicion(pos);
    n->poner_proyecta_sombra(sombra);
    return static_cast<motor::InstanciaMalla*>(padre.agregar(std::move(n)));
}

// The 12 numbers of a 3×4 row-major transform, as instanced meshes take them.
void fila(std::vector<float>& r, const glm::mat4& m) {
    // glm indexes by column first, so m[col][fila] walks along a row. The translation lands in the
    // 4th, 8th and 12th numbers.
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; col < 4; ++col) r.push_back(m[col][fila]);
}

// Scales first, then turns about z, x and y in that order, then moves. The angles in giro are
// radians.
glm::mat4 transformar(glm::vec3 pos, glm::vec3 giro, glm::vec3 esc) {
    glm::mat4 m(1.0f);
    const float cy = std::cos(giro.y), sy = std::sin(giro.y), cx = std::cos(giro.x), sx = std::sin(giro.x),
                cz = std::cos(giro.z), sz = std::sin(giro.z);
    const glm::mat3 ry{{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}};
    const glm::mat3 rx{{1, 0, 0}, {0, cx, sx}, {0, -sx, cx}};
    const glm::mat3 rz{{cz, sz, 0}, {-sz, cz, 0}, {0, 0, 1}};
    const glm::mat3 r = ry * rx * rz;
    // Scaling the columns of the rotation stretches the shape along its own axes, before it is
    // turned.
    for (int c = 0; c < 3; ++c) m[c] = glm::vec4(r[c] * esc[c], 0.0f);
    m[3] = glm::vec4(pos, 1.0f);
    return m;
}

// Like pieza, but draws one mesh many times in a single node. The list reales holds 12 floats per
// copy, as fila appends them.
motor::MallaInstanciada* instancias(motor::Nodo3D& padre, const std::string& nombre, motor::ArreglosMalla a,
                                    std::shared_ptr<motor::Material> m, const std::vector<float>& reales) {
    auto n = std::make_unique<motor::MallaInstanciada>(nombre);
    n->poner_malla(motor::Malla::desde(std::move(a)));
    n->poner_material(std::move(m));
    n->poner_transformaciones(reales);
    return static_cast<motor::MallaInstanciada*>(padre.agregar(std::move(n)));
}

// The glow's material may be a shader or a standard one, so both are handled. The standard one has
// no strength setting here, so the strength goes into its colour at half weight: 1.3 multiplies
// the colour by 0.65. Any other material is left as it is.
void color_aura(motor::InstanciaMalla& n, glm::vec3 c, float fuerza) {
    const auto& m = n.material();
    if (auto* s = dynamic_cast<motor::MaterialShader*>(m.get())) {
        s->poner_color("color", glm::vec4(c, 1.0f));
        s->poner("fuerza", fuerza);
    } else if (auto* e = dynamic_cast<motor::MaterialEstandar*>(m.get())) {
        e->editar().albedo = glm::vec4(c * fuerza * 0.5f, 1.0f);
    }
}

}  // namespace

// Fills just the materials that are still empty, so it can be called again at no cost. The tower
// and gate models use _madera and _piedra as they find them, so this has to run before they are
// built.
void Asedio::_materiales() {
    Arte* arte = Arte::uno();
    // The pairs hold the addresses of the members, so writing through m fills the member itself.
    for (auto [m, receta] : {std::pair{&_madera, "madera"}, std::pair{&_piedra, "piedra"}}) {
        if (*m) continue;
        if (arte)
            *m = arte->mat(receta);
        else
            *m = MaterialesEntorno::receta(nullptr, receta);
    }
}

// Builds the keep anew under one node placed at the tower's position, so the parts below use
// offsets from its base. The raw pointers to the flag, heart and aura point into this node and are
// all set again before the method ends.
void Asedio::_armar_castillo() {
    _materiales();
    if (_castillo) _castillo->liberar();
    // The old tower was a child of the node just freed. If no model loads below, this stays null,
    // and _tapa_heroe checks for that.
    _torre_homenaje = nullptr;
    _castillo = crear<motor::Nodo3D>("castillo");
    const glm::vec3 k = _campo.pos_torre();
    _castillo->poner_posicion(k);
    const bool realista = mundo && mundo->realista();
    const std::string nombre = realista ? "sfc_torre_b" : "torre";
    const std::string ruta = "models/" + nombre + ".glb";
    // Height of the chosen model's top. The flag and the heart are placed from it, so it has to
    // change along with the model or its scale.
    const float alto = realista ? 12.2f : 11.6f;
    // Without the model file the keep has no tower body, but the flag, the heart and the aura are
    // still built.
    if (motor::Recursos::global().existe(ruta))
        if (auto modelo = motor::Modelo::cargar(ruta); modelo && modelo->primera_malla()) {
            // The town's tower as the town dresses it: one instance, so that
            // its fade is the instance's alpha and no shared material changes.
            auto n = std::make_unique<motor::MallaInstanciada>("torre_homenaje");
            n->poner_malla(modelo->primera_malla());
            // A model that brings its own materials keeps them; the others get the town's recipe
            // for that name.
            if (!PlanoCiudad::materiales_propios(nombre))
                n->poner_material(MaterialesEntorno::receta(Arte::uno(), PlanoCiudad::receta(nombre)));
            n->poner_cuenta(1);
            n->poner_escala(realista ? glm::vec3(1.5f) : glm::vec3(1.6f, 2.56f, 1.6f));
            _torre_homenaje = static_cast<motor::MallaInstanciada*>(_castillo->agregar(std::move(n)));
        }
    if (mundo) mundo->sumar_tapa(k, 2.3f, alto);
    // Starts a little off the goal of 0, and _tapa_heroe tests for this same 0.02. That makes its
    // first pass write the instance colour even if the fade has not moved.
    _transp = 0.02;
    _transp_meta = 0;
    // Pole and cloth share one node, so _animar_castillo sways both by turning it.
    auto poste = std::make_unique<motor::Nodo3D>("bandera_poste");
    poste->poner_posicion({1.0f, alto, 1.0f});
    pieza(*poste, "palo", prim::cilindro(0.05f, 0.06f, 3.0f, 6), _madera, {0, 1.5f, 0});
    auto tela = brillante({0.75f, 0.12f, 0.1f}, 0.4f);
    // The cloth is a flat quad, so without this it would vanish when seen from behind.
    tela->editar().cull = motor::Cara::NINGUNA;
    // The cloth is 1.5 wide and centred at 0.78, so its inner edge sits at 0.03, within the pole's
    // radius.
    pieza(*poste, "tela", prim::cuadro({1.5f, 0.95f}), tela, {0.78f, 2.5f, 0}, false);
    _bandera = static_cast<motor::Nodo3D*>(_castillo->agregar(std::move(poste)));
    _corazon_y = alto + 1.6f;
    // Six segments and three rings leave the sphere coarse enough to read as a cut gem. It gets
    // its own material because its colour follows the keep's life.
    _corazon = pieza(*_castillo, "corazon", prim::esfera(0.55f, 1.5f, 6, 3), brillante({1.0f, 0.75f, 0.3f}, 1.2f),
                     {0, _corazon_y, 0}, false);
    auto aura = MarcasSuelo::brillo(6.5f, {1.0f, 0.75f, 0.3f}, 0.7f);
    aura->poner_nombre("aura_torre");
    aura->poner_posicion({0, 0.06f, 0});
    _aura = static_cast<motor::Nodo3D*>(_castillo->agregar(std::move(aura)));
}

// Shows the keep's life through its heart: the lower the life, the redder the colour and the
// quicker the pulse. Does nothing until _armar_castillo has made the heart.
void Asedio::_animar_castillo(double dt) {
    if (!_corazon) return;
    _tapa_heroe(dt);
    // The life fraction from 0 to 1; the floor of 1 on the maximum avoids a division by zero.
    const double r = std::clamp(s.torre_hp / std::max(1.0, s.torre_max), 0.0, 1.0);
    // golpe_torre sets this flash to 1, and it fades out in a third of a second.
    _corazon_golpe = std::max(0.0, _corazon_golpe - 3.0 * dt);
    // The pulse b runs from 0 to 1. Its rate rises from 2 radians a second at full life to 6 at
    // none; half life gives 4.
    const double b = 0.5 + 0.5 * std::sin(_t * (2.0 + 4.0 * (1.0 - r)));
    const glm::vec3 lleno(1.0f, 0.75f, 0.3f), vacio(1.0f, 0.18f, 0.12f);
    const glm::vec3 c = lleno + (vacio - lleno) * float(1.0 - r);
    // The angle is wrapped to one turn so that it stays small, and precise as a float, however
    // long the run lasts.
    _corazon->poner_rotacion_euler({0.0f, float(std::fmod(_t * 0.8, 6.283185307)), 0.0f});
    _corazon_y += float(std::sin(1.4 * _t) * 0.002);
    _corazon->poner_posicion({0, _corazon_y, 0});
    if (auto* im = dynamic_cast<motor::InstanciaMalla*>(_corazon))
        if (auto* m = dynamic_cast<motor::MaterialEstandar*>(im->material().get())) {
            auto& p = m->editar();
            p.albedo = glm::vec4(c, 1.0f);
            p.emision = c;
            // Between 1.2 and 2.4 with the pulse, and up to 4.9 right after a blow.
            p.energia_emision = float(1.2 + 1.2 * b + 2.5 * _corazon_golpe);
        }
    _corazon->poner_escala(float(1.0 + 0.08 * b + 0.2 * _corazon_golpe));
    if (auto* a = dynamic_cast<motor::InstanciaMalla*>(_aura)) color_aura(*a, c, float(0.7 + 0.6 * b));
    if (_bandera)
        _bandera->poner_rotacion_euler({0.0f, float(std::sin(1.7 * _t) * 0.25), float(std::sin(2.3 * _t) * 0.05)});
    for (const TorreAsedio& t : s.torres) {
        if (!t.nodo) continue;
        // Crossbow turrets have a node called giro in place of gema, so they are passed over here.
        if (auto* g = dynamic_cast<motor::Nodo3D*>(t.nodo->buscar("gema", false))) {
            g->poner_rotacion_euler({0.0f, float(std::fmod(_t * 1.5, 6.283185307)), 0.0f});
            const glm::vec3 p = g->posicion();
            // The 1.0 is the height at which _modelo_torre places the gem, so the two have to
            // agree. Adding t.pos.x shifts the phase, so turrets at different x do not bob in
            // step.
            g->poner_posicion({p.x, float(1.0 + 0.12 * std::sin(2.0 * _t + t.pos.x)), p.z});
        }
    }
}

// Goal 0.72 while the keep stands between the camera and the hero (or the
// camera is inside it), worked out every 0.15 s; the fade runs every frame.
void Asedio::_tapa_heroe(double dt) {
    _transp_t -= dt;
    if (_transp_t <= 0) {
        _transp_t = 0.15;
        _transp_meta = 0;
        // Without a world, a camera or a hero the goal stays 0, and the keep turns solid again.
        const std::optional<glm::vec3> cam = mundo ? mundo->camara() : std::nullopt;
        if (cam && mundo->hay_heroe()) {
            const glm::vec3 k3 = _campo.pos_torre(), h3 = mundo->pos_heroe();
            const glm::vec2 c(cam->x, cam->z), h(h3.x, h3.z), k(k3.x, k3.z);
            const glm::vec2 ch = h - c;
            const float l2 = ch.x * ch.x + ch.y * ch.y;
            const glm::vec2 ck = k - c;
            // Within 3.4 of the keep's centre the camera counts as inside it, whatever the hero's
            // place.
            if (std::sqrt(ck.x * ck.x + ck.y * ck.y) < 3.4f) {
                _transp_meta = 0.72;
            } else if (l2 > 0.01f) {
                // Finds the point of the camera-to-hero line nearest the keep, seen from above.
                // With the camera at (0,-10), the hero at (0,10) and the keep at (1,0), u is 200 /
                // 400 = 0.5 and the distance is 1, under 2.6, so the keep fades.
                const float u = std::clamp((ck.x * ch.x + ck.y * ch.y) / l2, 0.0f, 1.0f);
                const glm::vec2 q = c + ch * u - k;
                // A u of 0 means the keep is behind the camera, and one near 1 that it is level
                // with the hero or beyond; neither hides the hero.
                if (u > 0.0f && u < 0.98f && std::sqrt(q.x * q.x + q.y * q.y) <= 2.6f) _transp_meta = 0.72;
            }
        }
    }
    // The keep opens around the hero's chest, as the town's houses do.
    if (_torre_homenaje) {
        const bool hay = mundo && mundo->hay_heroe();
        _torre_homenaje->poner_claro(hay ? mundo->pos_heroe() + glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f),
                                     hay ? Ciudad::RADIO_CLARO : 0.0f);
    }
    const double antes = _transp;
    const double paso = 2.5 * dt;
    // Moves by 2.5 a second and stops at the goal, so going from 0 to 0.72 takes about 0.29
    // seconds.
    _transp = _transp < _transp_meta ? std::min(_transp_meta, _transp + paso) : std::max(_transp_meta, _transp - paso);
    // Skips the write when the fade has not moved, except on the first pass after a build.
    if (std::abs(antes - _transp) < 1e-6 && antes != 0.02) return;
    if (_torre_homenaje) _torre_homenaje->poner_color_instancia(0, {1.0f, 1.0f, 1.0f, float(1.0 - _transp)});
}

// Builds the turret with its origin at the top of the column: the shaft hangs below and the weapon
// stands above. The weapon grows 4 percent a level, so level 10 gives 1.36, while the column keeps
// its size.
void Asedio::_modelo_torre(TorreAsedio& t) {
    if (!_defensas) return;
    const float s = 1.0f + 0.04f * float(t.lv - 1);
    const glm::vec3 color = TORRE_COLOR(t.k);
    auto raiz = std::make_unique<motor::Nodo3D>("torre_" + t.k);
    raiz->poner_posicion(t.pos);
    const float alto = float(CampoAsedio::ALTO_TORRE);
    pieza(*raiz, "columna", prim::cilindro(0.82f, 1.0f, alto, 10, 0, false, false), _piedra, {0, -alto / 2, 0});
    pieza(*raiz, "borde", prim::cilindro(1.05f, 1.05f, 0.25f, 10), _piedra, {0, 0.05f, 0});
    std::vector<float> almenas;
    for (int i = 0; i < 6; ++i) {
        const float a = 6.283185f * float(i) / 6.0f;
        // Six merlons, 60 degrees apart on a ring of 0.9. The turn of -a points each one's x axis
        // outward, so 0.3 is its depth and 0.25 its width.
        fila(almenas, transformar({std::cos(a) * 0.9f, 0.4f, std::sin(a) * 0.9f}, {0, -a, 0}, {0.3f, 0.45f, 0.25f}));
    }
    instancias(*raiz, "almenas", prim::caja(), _piedra, almenas);
    // One material serves all the glowing parts of this turret; at level 5 its strength is 1.45.
    auto luz = brillante(color, float(0.7 + 0.15 * t.lv));
    if (t.k == "ballesta") {
        // The crossbow sits in its own node and points along -z, so turning that node aims the
        // whole weapon.
        auto giro = std::make_unique<motor::Nodo3D>("giro");
        giro->poner_posicion({0, 0.55f, 0});
        pieza(*giro, "poste", prim::cilindro(0.08f, 0.1f, 0.5f, 6), _madera, {0, -0.2f, 0});
        pieza(*giro, "culata", prim::caja({0.14f, 0.12f, 1.25f * s}), _madera, {0, 0.1f, 0});
        for (float lado : {-1.0f, 1.0f}) {
            auto brazo = pieza(*giro, "brazo", prim::caja({0.75f * s, 0.06f, 0.08f}), _madera,
                               {lado * 0.32f * s, 0.1f, -0.5f * s});
            // Opposite turns for the two arms, so both outer ends sweep forward.
            brazo->poner_rotacion_euler({0.0f, lado * 0.45f, 0.0f});
        }
        auto punta =
            pieza(*giro, "punta", prim::cilindro(0.0f, 0.08f * s, 0.22f * s, 3), luz, {0, 0.1f, -0.72f * s}, false);
        // Lays the cone down, so that its tip, the end with radius 0, faces -z.
        punta->poner_rotacion_euler({-1.5708f, 0.0f, 0.0f});
        raiz->agregar(std::move(giro));
    } else {
        auto gema = std::make_unique<motor::Nodo3D>("gema");
        gema->poner_posicion({0, 1.0f, 0});
        if (t.k == "escarcha") {
            pieza(*gema, "cristal", prim::cilindro(0.0f, 0.55f * s / 2, 1.3f * s, 6), luz, {0, 0, 0}, false);
        } else if (t.k == "arcana") {
            pieza(*gema, "orbe", prim::esfera(0.36f * s, 0.72f * s, 12, 8), luz, {0, 0, 0}, false);
            auto aro = pieza(*gema, "aro", prim::toro(0.52f * s, 0.6f * s, 24, 6), luz, {0, 0, 0}, false);
            aro->poner_rotacion_euler({0.5f, 0.0f, 0.2f});
        } else {
            pieza(*gema, "orbe", prim::esfera(0.3f * s, 0.6f * s, 12, 8), luz, {0, 0, 0}, false);
            pieza(*gema, "halo", prim::toro(0.4f * s, 0.46f * s, 24, 4), luz, {0, 0.5f, 0}, false);
        }
        raiz->agregar(std::move(gema));
    }
    // From level 5 a glow lies at the foot of the column, hence the -alto, and from level 10 it is
    // twice as strong.
    if (t.lv >= 5) {
        auto aura = MarcasSuelo::brillo(3.4f, color, t.lv >= 10 ? 1.6f : 0.8f);
        aura->poner_nombre("aura");
        aura->poner_posicion({0, 0.06f - alto, 0});
        raiz->agregar(std::move(aura));
    }
    t.nodo = static_cast<motor::Nodo3D*>(_defensas->agregar(std::move(raiz)));
}

void Asedio::_modelo_puerta(PuertaAsedio& p) {
    if (!_defensas) return;
    auto raiz = std::make_unique<motor::Nodo3D>("puerta_" + p.k);
    raiz->poner_posicion(p.pos);
    const bool lateral = p.lado == "w" || p.lado == "e";
    // The models are wide along x. A quarter turn lays that width along z for the west and east
    // gates.
    if (lateral) raiz->poner_rotacion_euler({0.0f, 1.5708f, 0.0f});
    // Outward in the model's own frame (after the quarter turn for west and east).
    const float fuera = p.lado == "n" || p.lado == "w" ? -1.0f : 1.0f;
    if (p.k == "barricada") {
        std::vector<float> palos;
        for (int i = 0; i < 11; ++i) {
            const float x = -2.0f + 4.0f * float(i) / 10.0f;
            // The stakes stand 0.4 apart with a slight random lean, so each build looks a little
            // different and draws from the same _u as the damage rolls.
            fila(palos, transformar({x, 1.1f, 0}, {float(_u(-0.12, 0.12)), 0, float(_u(-0.12, 0.12))}, {1, 1, 1}));
        }
        instancias(*raiz, "palos", prim::cilindro(0.0f, 0.12f, 2.2f, 6), _madera, palos);
        pieza(*raiz, "travesano", prim::caja({4.4f, 0.18f, 0.16f}), _madera, {0, 0.9f, 0.12f});
    } else if (p.k == "pinchos") {
        // The board is 2 deep and centred 1.6 outward, so it covers 0.6 to 2.6 from the gate's
        // centre.
        const float z0 = fuera * 1.6f;
        pieza(*raiz, "tabla", prim::caja({4.2f, 0.08f, 2.0f}), _madera, {0, 0.04f, z0});
        std::vector<float> pinchos;
        for (int fila_n = 0; fila_n < 3; ++fila_n)
            for (int i = 0; i < 11; ++i) {
                // The middle row is shifted by 0.17, nearly half the 0.38 spacing, so the spikes
                // do not line up.
                const float x = -1.9f + 3.8f * float(i) / 10.0f + (fila_n % 2 ? 0.17f : 0.0f);
                fila(pinchos, transformar({x, 0.5f, z0 - 0.6f + 0.6f * float(fila_n)},
                                          {float(_u(-0.25, 0.25)), 0, float(_u(-0.25, 0.25))}, {1, 1, 1}));
            }
        auto hierro = std::make_shared<motor::MaterialEstandar>();
        hierro->editar().albedo = {0.45f, 0.45f, 0.5f, 1.0f};
        hierro->editar().metalico = 0.8f;
        hierro->editar().aspereza = 0.4f;
        instancias(*raiz, "pinchos", prim::cilindro(0.0f, 0.06f, 0.85f, 5), hierro, pinchos);
    } else {
        // Any kind other than the two above gets a rune on the ground, brighter with each level.
        auto circulo = MarcasSuelo::brillo(5.0f, {0.6f, 0.85f, 1.0f}, float(1.2 + 0.08 * p.lv));
        circulo->poner_nombre("runa");
        circulo->poner_posicion({0, 0.06f, fuera * 1.0f});
        raiz->agregar(std::move(circulo));
    }
    p.nodo = static_cast<motor::Nodo3D*>(_defensas->agregar(std::move(raiz)));
}

// A broken barricade is hidden and not removed, so it can be shown again once it has life. The
// other kinds do not change here.
void Asedio::ver_puerta(PuertaAsedio& p) {
    if (p.k != "barricada" || !p.nodo) return;
    p.nodo->poner_visible(p.hp > 0 && p.max > 0);
}

}  // namespace velmora
