// Equipment on bones: the weapon, shield and wings of a figure, the bow's two
// grips, the grips computed from the hands of the modular bodies, the closed
// fists, and the free models of the appearance (kit pieces, hair styles,
// accessories) sized to the head.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/adaptador.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/figura.h"
#include "world/actores/materiales_figura.h"
#include "world/actores/nodos.h"
#include "world/actores/puno_cerrado.h"

namespace velmora {

namespace {

bool empieza(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Strips scale and skew from a bone's axes so they can be used as a rotation. The first axis keeps
// its direction, the second is straightened against it, and the third is flipped if needed to stay
// on the side it had.
glm::mat3 ortonormal(const glm::mat3& m) {
    glm::vec3 x = glm::normalize(m[0]), y = m[1];
    y = glm::normalize(y - x * glm::dot(x, y));
    glm::vec3 z = glm::cross(x, y);
    if (glm::dot(z, m[2]) < 0.0f) z = -z;
    return glm::mat3(x, y, z);
}

// A vector of almost no length becomes straight up, which keeps a division by zero from spreading
// NaN into a grip matrix.
glm::vec3 unit(glm::vec3 v) {
    const float l = glm::length(v);
    return l > 1e-8f ? v / l : glm::vec3(0, 1, 0);
}

// Removes from v its part along a, which must have length 1: v = (1, 1, 0) with a = (0, 1, 0)
// gives (1, 0, 0).
glm::vec3 perpendicular(glm::vec3 v, glm::vec3 a) { return unit(v - a * glm::dot(v, a)); }

std::string modelo_ruta(std::string_view m) { return "models/" + std::string(m) + ".glb"; }

// The bow grip offset of each bow model, for the whole run.
std::unordered_map<std::string, double>& agarres_arco() {
    static std::unordered_map<std::string, double> c;
    return c;
}

// Finds how far along x the handle of a bow lies from its origin, by reading the mesh. The result
// is cached by model name, so the vertices are walked once per bow model and not at every change
// of grip.
double agarre_arco(std::string_view nombre, motor::Nodo3D& modelo) {
    auto& c = agarres_arco();
    if (auto it = c.find(std::string(nombre)); it != c.end()) return it->second;
    std::vector<glm::vec3> v;
    // Points are taken in the model's own space, so the cached value does not depend on where this
    // particular figure stands or how it holds the bow.
    const glm::mat4 a_modelo = glm::inverse(modelo.global());
    modelo.recorrer([&](motor::Nodo& n) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (!mi || !mi->malla()) return;
        const glm::mat4 m = a_modelo * mi->global();
        for (std::size_t s = 0; s < mi->malla()->num_superficies(); ++s)
            for (const glm::vec3& p : mi->malla()->arreglos(s).posiciones)
                v.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    });
    double r = 0.0;
    if (!v.empty()) {
        float h = 0.0f;
        for (const auto& p : v) h = std::max(h, std::abs(p.y));
        double puntas = 0.0;
        int n = 0;
        // The limb tips are the points beyond 85% of the half height; their mean x is the line the
        // handle is measured from.
        for (const auto& p : v)
            if (std::abs(p.y) > 0.85f * h) puntas += p.x, ++n;
        puntas = n ? puntas / n : 0.0;
        double lejos = 0.0;
        for (const auto& p : v)
            if (std::abs(p.y) < 0.08f * h && std::abs(p.x - puntas) > std::abs(lejos - puntas)) lejos = p.x;
        // The handle is the point near mid height farthest from the tips, pulled back by 15% to
        // lie inside the wood: tips at 0 and handle at 0.2 give 0.17.
        r = puntas + 0.85 * (lejos - puntas);
    }
    c[std::string(nombre)] = r;
    return r;
}

}  // namespace

bool Figura::es_arco(std::string_view m) { return empieza(m, "wp_bw_") || m == "arma_arco"; }
bool Figura::es_vara(std::string_view m) {
    return empieza(m, "wp_st_") || empieza(m, "wp_sc_") || m == "arma_baston" || m == "arma_cetro";
}
bool Figura::es_libro(std::string_view m) { return empieza(m, "wp_bk"); }
bool Figura::es_puno(std::string_view m) { return empieza(m, "wp_ft"); }

std::string_view Figura::hueso_de(std::string_view ranura) {
    for (const auto& h : HUESOS)
        if (h.ranura == ranura) return h.hueso;
    // An unknown slot lands in the right hand, so a mistyped slot name shows as a misplaced item
    // and not as an error.
    return "RightHand";
}

// A figure can override three of the fits through its metadata; other names go straight to the
// shared table. The override works field by field, so one holding just "pos" keeps the turn and
// scale of the table.
Figura::Calce Figura::calce(std::string_view nombre) const {
    std::string_view meta_clave;
    if (nombre == "arco") meta_clave = "calce_arco";
    if (nombre == "arco_lleva") meta_clave = "calce_arco2";
    if (nombre == "vara") meta_clave = "calce_vara";
    if (!meta_clave.empty() && tiene_meta(meta_clave)) {
        const motor::Valor v = meta(meta_clave);
        auto vec = [&](std::string_view k, glm::vec3 def) {
            const motor::Valor l = v.obtener(k);
            // A list with fewer than three numbers counts as absent and the table's value is used.
            if (!l.es_lista() || l.tam() < 3) return def;
            return glm::vec3(l.en(0).a_real(), l.en(1).a_real(), l.en(2).a_real());
        };
        const Calce base = calce_base(nombre);
        return {nombre, vec("pos", base.pos), vec("giro", base.giro), v.real("esc", base.escala)};
    }
    return calce_base(nombre);
}

Figura::Calce Figura::calce_base(std::string_view nombre) {
    for (const Calce& c : CALCES)
        if (c.nombre == nombre) return c;
    // An unknown name gets the first row of the table.
    return CALCES[0];
}

// Read from right to left, the model is scaled, turned about z, then x, then y, and finally moved.
// Angles are in degrees, and the position is not affected by the scale.
glm::mat4 Figura::matriz_calce(const Calce& c) {
    const glm::vec3 g = glm::radians(c.giro);
    const glm::quat r = glm::angleAxis(g.y, glm::vec3(0, 1, 0)) * glm::angleAxis(g.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(g.z, glm::vec3(0, 0, 1));
    return glm::translate(glm::mat4(1.0f), c.pos) * glm::mat4_cast(r) *
           glm::scale(glm::mat4(1.0f), glm::vec3(static_cast<float>(c.escala)));
}

// Gives the attachment on the bone; equipo_modelo gives the model hanging below it, which is the
// one to recolour or move.
motor::Nodo3D* Figura::equipo(std::string_view ranura) const {
    auto it = _equipo.find(ranura);
    return it == _equipo.end() ? nullptr : it->second.adjunto.get();
}

motor::Nodo3D* Figura::equipo_modelo(std::string_view ranura) const {
    auto it = _equipo.find(ranura);
    return it == _equipo.end() ? nullptr : it->second.nodo.get();
}

// The closed fist is a child of the skeleton and not of the attachment, so emptying the slot does
// not take it away and it needs this removal of its own.
void Figura::_soltar_puno(std::string_view ranura) {
    if (motor::Esqueleto* e = esqueleto())
        if (motor::Nodo* p = e->buscar("puno_" + std::string(ranura), false)) borrar_nodo(p);
}

void Figura::_vaciar_ranura(std::string_view ranura) {
    auto it = _equipo.find(ranura);
    if (it == _equipo.end()) return;
    // Deleting the attachment takes the model below it along; the entry is erased afterwards
    // because it holds the reference used here.
    if (auto* a = it->second.adjunto.get()) borrar_nodo(a);
    _equipo.erase(it);
}

// Grip of a held weapon from the modular hand's bones, in the hand's frame.
std::optional<glm::mat4> Figura::agarre_mano(std::string_view mano, std::string_view modelo, bool tirando) {
    motor::Esqueleto* e = esqueleto();
    if (!e) return std::nullopt;
    const std::string h(mano);
    const int bo = e->buscar_hueso(h), bi = e->buscar_hueso(h + "Index1"), bp = e->buscar_hueso(h + "Pinky1"),
              bm = e->buscar_hueso(h + "Middle1");
    // All four bones are needed to build the hand's axes; if one is missing there is no answer,
    // and _colocar falls back to the table of fits.
    if (bo < 0 || bi < 0 || bp < 0 || bm < 0) return std::nullopt;
    auto pos = [&](int b) { return glm::vec3(e->reposo_global(b)[3]); };
    const glm::vec3 o = pos(bo), i = pos(bi), p = pos(bp), m = pos(bm);
    // The hand's axes come from the rest pose: k runs along the knuckles from little finger to
    // index, a from the wrist towards the fingers at right angles to k, and q out of the hand. As
    // the rest pose does not change with the clip, the grip stays fixed to the hand.
    const glm::vec3 k = unit(i - p);
    const float L = glm::length(m - o);
    const glm::vec3 a = perpendicular(unit(m - o), k);
    // The left hand mirrors the right, so the sign turns k around there and q comes out on the
    // matching side of both hands.
    const float s = empieza(mano, "Right") ? 1.0f : -1.0f;
    const glm::vec3 q = unit(glm::cross(s * k, a));
    // The grip centre is measured in hand lengths, so it suits big and small bodies: with L = 0.1
    // it lies 0.062 towards the fingers and 0.032 out from the hand.
    glm::vec3 c = o + a * L * 0.62f + q * L * 0.32f;
    glm::vec3 x, y;
    // Turns within the plane of the hand: 0 degrees is along the knuckles, 90 towards the fingers,
    // and negative angles lean back to the wrist.
    auto girado = [&](float grados) {
        const float r = glm::radians(grados);
        return unit(k * std::cos(r) + a * std::sin(r));
    };
    // In each case y is the direction the model's long axis takes and x fixes its roll. Fist
    // weapons also move the centre from the grip to the knuckles.
    if (es_arco(modelo)) {
        y = tirando ? q : girado(70.0f);
        x = -perpendicular(a, y);
    } else if (es_puno(modelo)) {
        c = (i + p) * 0.5f + a * L * 0.25f - q * L * 0.15f;
        y = k;
        x = unit(glm::cross(y, a));
    } else if (es_vara(modelo)) {
        y = girado(-50.0f);
        x = perpendicular(a, y);
    } else {
        y = girado(30.0f);
        x = perpendicular(q, y);
    }
    // The axes are rebuilt from cross products with y kept as chosen, so the matrix is a pure
    // rotation without skew or mirroring.
    const glm::vec3 z = unit(glm::cross(x, y));
    x = unit(glm::cross(y, z));
    glm::mat4 t(1.0f);
    t[0] = glm::vec4(x, 0);
    t[1] = glm::vec4(y, 0);
    t[2] = glm::vec4(z, 0);
    t[3] = glm::vec4(c, 1);
    // The grip was built in skeleton space; the inverse of the hand's rest matrix brings it into
    // the bone's frame, where the attachment expects it.
    return glm::inverse(e->reposo_global(bo)) * t;
}

// Places the model in its slot, both when it is first hung and when a bow changes between carrying
// and drawing. Weapons of modular bodies try the grip computed from the hand; everything else,
// books included, uses the fits.
void Figura::_colocar(Puesto& p, std::string_view ranura) {
    motor::Nodo3D* nodo = p.nodo.get();
    if (!nodo) return;
    const bool arco = ranura == "arma" && es_arco(p.modelo);
    if (es_modular() && ranura == "arma" && !es_libro(p.modelo)) {
        if (auto g = agarre_mano(hueso_de_puesto(p), p.modelo, p.tirando)) {
            // The computed grip already contains the hand's orientation, so the model must hang
            // directly on the attachment; left below "ajuste_mano" it would be turned twice. The
            // model is moved out before that node is deleted, or it would be deleted with it.
            if (nodo->padre() != p.adjunto.get()) {
                auto propio = nodo->padre()->soltar(nodo);
                motor::Nodo* viejo = p.adjunto->buscar("ajuste_mano", false);
                p.adjunto->agregar(std::move(propio));
                if (viejo) borrar_nodo(viejo);
            }
            nodo->poner_transformacion(*g);
            return;
        }
    }
    std::string_view nombre_calce = "arma";
    if (ranura == "escudo")
        nombre_calce = "escudo";
    else if (ranura == "alas")
        nombre_calce = "alas";
    else if (arco)
        nombre_calce = p.tirando ? "arco" : "arco_lleva";
    else if (ranura == "arma" && es_vara(p.modelo))
        nombre_calce = "vara";
    const Calce c = calce(nombre_calce);
    glm::mat4 t = matriz_calce(c);
    // Being the rightmost factor, this shift acts first, in the bow's unscaled units, and brings
    // the handle to the origin so the fit turns the bow about the hand.
    if (arco)
        t = t * glm::translate(glm::mat4(1.0f), glm::vec3(-static_cast<float>(agarre_arco(p.modelo, *nodo)), 0, 0));
    nodo->poner_transformacion(t);
}

// The cast relies on equipar and colgar, which both create the attachment as an AdjuntoHueso.
std::string Figura::hueso_de_puesto(const Puesto& p) const {
    return p.adjunto ? static_cast<motor::AdjuntoHueso*>(p.adjunto.get())->hueso() : std::string("RightHand");
}

void Figura::equipar(std::string_view ranura, std::string_view modelo, const motor::Color& tinte_) {
    // The same model already hanging in this slot is kept, so dressing the figure again does not
    // rebuild it. A free model hung by colgar does not count as the same.
    if (auto it = _equipo.find(ranura);
        it != _equipo.end() && it->second.libre == false && it->second.modelo == modelo && it->second.adjunto)
        return;
    // The slot and its fist are cleared before the checks, so an empty name, a missing bone or a
    // missing file leaves the slot empty instead of showing the old item.
    _vaciar_ranura(ranura);
    _soltar_puno(ranura);
    if (modelo.empty()) return;
    motor::Esqueleto* e = esqueleto();
    if (!e) return;
    // A bow goes to the left hand whatever the slot table says, leaving the right hand for the
    // string.
    const bool arco = ranura == "arma" && es_arco(modelo);
    const std::string hueso(arco ? std::string_view("LeftHand") : hueso_de(ranura));
    if (e->buscar_hueso(hueso) < 0) return;
    const std::string ruta = modelo_ruta(modelo);
    if (!motor::Recursos::global().existe(ruta)) return;
    auto mod = motor::Modelo::cargar(ruta);
    if (!mod) return;

    Puesto p;
    p.modelo = std::string(modelo);
    // Set from the running clip, so a bow changed in the middle of a shot starts in the drawing
    // grip.
    p.tirando = arco && anim_actual == anim::DISPARAR;
    auto* adj = e->crear<motor::AdjuntoHueso>(hueso, "equipo_" + std::string(ranura));
    adj->poner_meta("modelo", motor::Valor(p.modelo));
    p.adjunto = motor::Ref<motor::Nodo3D>(adj);
    motor::Nodo3D* padre_modelo = adj;
    if (es_modular())
        if (const motor::Esqueleto* f = BibliotecaHumana::esqueleto_fuente(); f && f->buscar_hueso(hueso) >= 0) {
            auto* ajuste = adj->crear<motor::Nodo3D>("ajuste_mano");
            // The fits are written for the hand axes of the library skeleton. This turn, the
            // inverse of the own hand times the library hand, lets them serve a body whose hand
            // bone is oriented differently. Both are made orthonormal first, since a quaternion
            // cannot carry scale.
            const glm::quat propio = glm::quat_cast(ortonormal(glm::mat3(e->reposo_global(e->buscar_hueso(hueso)))));
            const glm::quat fuente = glm::quat_cast(ortonormal(glm::mat3(f->reposo_global(f->buscar_hueso(hueso)))));
            ajuste->poner_rotacion(glm::normalize(glm::inverse(propio) * fuente));
            padre_modelo = ajuste;
        }
    auto* nodo = static_cast<motor::Nodo3D*>(padre_modelo->agregar(mod->instanciar()));
    p.nodo = motor::Ref<motor::Nodo3D>(nodo);
    _colocar(p, ranura);
    adj->poner_meta("tirando", motor::Valor(p.tirando));
    if (es_modular() && (ranura == "arma" || ranura == "escudo")) {
        // The hand closes fully around a weapon but only to 0.55 for a shield or a book.
        const double cierre = (ranura == "escudo" || es_libro(modelo)) ? 0.55 : 1.0;
        e->crear<PunoCerrado>(hueso, cierre, "puno_" + std::string(ranura));
    }
    _materiales_equipo(*nodo, tinte_);
    // A software renderer pays every shadow triangle on the CPU: there the
    // body's shadow stands for its held items too.
    if (motor::dibuja_en_software())
        nodo->recorrer([](motor::Nodo& n) {
            if (auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n)) mi->poner_proyecta_sombra(false);
        });
    _equipo[std::string(ranura)] = std::move(p);
}

// Chooses a material for each surface: one with a texture keeps its photo, a named zone takes that
// zone's recipe, another standard material is converted, and the rest use the figure's own recipe.
// If no material results, the surface keeps the one it had.
void Figura::_materiales_equipo(motor::Nodo3D& nodo, const motor::Color& tinte_) {
    const bool blanco = tinte_ == motor::Color(1, 1, 1, 1);
    nodo.recorrer([&](motor::Nodo& n) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (!mi || !mi->malla()) return;
        mi->poner_meta("equipo", motor::Valor(true));
        for (std::size_t s = 0; s < mi->malla()->num_superficies(); ++s) {
            const auto& orig = mi->malla()->material(s);
            const auto* e = MaterialesFigura::como_estandar(orig.get());
            Mat m;
            if (e && e->props().textura_albedo) {
                m = MaterialesFigura::desde_estandar(*e);
                if (m) {
                    // This mark decides later who sets the glow: _brillos_equipo gives marked
                    // parts the weapon finish and the others the plain glow.
                    m->poner_meta("arma_foto", motor::Valor(true));
                    m->poner("metal", 0.55f);
                    m->poner("aspereza", 0.85f);
                }
            } else {
                const std::string nombre = orig ? orig->meta("nombre").a_texto() : std::string();
                const std::string_view z = zona_de(nombre);
                if (!z.empty()) {
                    for (const Zona& fila : ZONAS)
                        if (fila.zona == z) m = MaterialesFigura::instancia(fila.receta);
                    // The tint goes to metal zones alone, so wood and leather keep their colours.
                    if (m && z == "metal" && !blanco) m->poner_color("tinte", tinte_.vec4());
                } else if (e) {
                    m = MaterialesFigura::desde_estandar(*e);
                } else {
                    m = MaterialesFigura::instancia(receta);
                }
            }
            if (m) mi->poner_material_superficie(s, m);
        }
    });
}

// Changes the bow's grip when a clip starts or stops being the shot. Other weapons, and clips that
// leave the drawing state as it was, cost nothing more than the checks.
void Figura::_al_empezar_clip() {
    auto it = _equipo.find("arma");
    if (it == _equipo.end() || !es_arco(it->second.modelo)) return;
    const bool tirando = anim_actual == anim::DISPARAR;
    if (tirando == it->second.tirando) return;
    it->second.tirando = tirando;
    if (auto* a = it->second.adjunto.get()) a->poner_meta("tirando", motor::Valor(tirando));
    _colocar(it->second, "arma");
}

void Figura::_batir_alas() {
    auto it = _equipo.find("alas");
    if (it == _equipo.end()) return;
    Puesto& p = it->second;
    motor::Nodo3D* n = p.nodo.get();
    if (!n) return;
    // The resting pose is read once per hung model, before the first beat. Each frame is computed
    // from it and not from the previous frame, so the wings do not drift; new wings bring a new
    // entry and are read afresh.
    if (!p.con_base) {
        p.con_base = true;
        p.base_escala = n->escala();
        p.base_giro = n->rotacion_euler();
    }
    const bool mueve = anim_actual == anim::CORRER || anim_actual == anim::CAMINAR || anim_actual == anim::NADAR;
    // The clock is in milliseconds: one beat takes about 1 second when moving and 3 seconds at
    // rest. The figure's number shifts the phase so that neighbours do not beat in step.
    const double fase = (mueve ? 0.0062 : 0.0021) * _reloj_ms + static_cast<double>(_numero % 53);
    const float s = static_cast<float>(std::sin(fase));
    glm::vec3 esc = p.base_escala;
    esc.x *= 1.0f + (mueve ? 0.1f : 0.05f) * s;
    glm::vec3 giro = p.base_giro;
    // The term runs from 0 to 1, so the wings tilt to one side of their resting angle, up to 0.09
    // radians in motion, while the width swings both ways.
    giro.x += (mueve ? 0.09f : 0.04f) * (0.5f + 0.5f * s);
    n->poner_escala(esc);
    n->poner_rotacion_euler(giro);
}

// ---------------------------------------------------------------- free models

void Figura::colgar(std::string_view ranura, std::string_view modelo, std::string_view hueso,
                    const motor::Color& tinte_tela, double metros, glm::vec3 desplazamiento) {
    // Model and tint together form the key, so a new colour rebuilds the piece, and the same pair
    // leaves it hanging.
    const std::string clave = std::string(modelo) + "|" + tinte_tela.a_hex();
    if (auto it = _equipo.find(ranura);
        it != _equipo.end() && it->second.libre && it->second.modelo == clave && it->second.adjunto)
        return;
    _vaciar_ranura(ranura);
    if (modelo.empty()) return;
    const std::string ruta = modelo_ruta(modelo);
    if (!motor::Recursos::global().existe(ruta)) return;
    motor::Esqueleto* e = esqueleto();
    if (!e) return;
    const int hb = e->buscar_hueso(hueso), cabeza = e->buscar_hueso("Head");
    if (hb < 0 || cabeza < 0) return;
    auto mod = motor::Modelo::cargar(ruta);
    if (!mod) return;
    glm::mat4 cadena(1.0f);
    for (motor::Nodo* n = e; n && n != this; n = n->padre())
        if (auto* n3 = dynamic_cast<motor::Nodo3D*>(n)) cadena = n3->transformacion() * cadena;
    // u is the length of one skeleton unit in figure units. For a skeleton in centimetres it is
    // 0.01, and the default head radius of 0.11 becomes 11. The lower bound keeps the divisions by
    // u finite.
    const float u = std::max(0.0001f, glm::length(glm::vec3(cadena[0])));
    float r = 0.11f / u;
    std::optional<glm::vec3> corona;
    if (int t = e->buscar_hueso("HeadTop_End"); t >= 0) {
        const float d = glm::length(glm::vec3(e->reposo_global(t)[3]) - glm::vec3(e->reposo_global(cabeza)[3])) * 0.5f;
        // Half the distance from head bone to crown serves as radius only when it measures 0.07 to
        // 0.16 in figure units; a crown bone placed oddly would otherwise give a giant or tiny
        // hat.
        if (d * u >= 0.07f && d * u <= 0.16f) {
            r = d;
            corona = glm::vec3(e->reposo_global(t)[3]);
        }
    }
    const glm::mat3 rest = ortonormal(glm::mat3(e->reposo_global(hb)));
    const glm::mat3 ejes_figura = glm::inverse(ortonormal(glm::mat3(cadena)));  // figure axes in skeleton space
    // Turns figure axes into the bone's frame, by way of skeleton space, so the piece stands
    // upright in the rest pose however the bone is oriented.
    const glm::mat3 g = glm::inverse(rest) * ejes_figura;

    Puesto p;
    p.libre = true;
    p.modelo = clave;
    auto* adj = e->crear<motor::AdjuntoHueso>(std::string(hueso), "equipo_" + std::string(ranura));
    adj->poner_meta("modelo", motor::Valor(clave));
    p.adjunto = motor::Ref<motor::Nodo3D>(adj);
    auto* nodo = static_cast<motor::Nodo3D*>(adj->agregar(mod->instanciar()));
    p.nodo = motor::Ref<motor::Nodo3D>(nodo);
    glm::mat4 t(1.0f);
    // A positive size is in figure units, and both size and offset are divided by u to cancel the
    // skeleton's scale: 1.0 with u = 0.01 gives a scale of 100.
    if (metros > 0.0) {
        t = glm::translate(glm::mat4(1.0f), g * (desplazamiento / u)) * glm::mat4(g) *
            glm::scale(glm::mat4(1.0f), glm::vec3(static_cast<float>(metros) / u));
    } else {
        glm::vec3 centro(0.0f);
        if (hb == cabeza) {
            const glm::vec3 h = glm::vec3(e->reposo_global(cabeza)[3]);
            const glm::vec3 arriba = glm::normalize(ejes_figura * glm::vec3(0, 1, 0));
            // Without an accepted crown, one is assumed two radii above the head bone, so the
            // centre taken below lies one radius above it. On bones other than the head the piece
            // sits at the bone's origin.
            const glm::vec3 c = corona ? *corona : h + arriba * (2.0f * r);
            centro = glm::vec3(glm::inverse(e->reposo_global(cabeza)) * glm::vec4((h + c) * 0.5f, 1.0f));
        }
        t = glm::translate(glm::mat4(1.0f), centro) * glm::mat4(g) * glm::scale(glm::mat4(1.0f), glm::vec3(r));
    }
    nodo->poner_transformacion(t);
    nodo->recorrer([&](motor::Nodo& n) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (!mi || !mi->malla()) return;
        mi->poner_proyecta_sombra(false);
        for (std::size_t s = 0; s < mi->malla()->num_superficies(); ++s) {
            const auto& orig = mi->malla()->material(s);
            const auto* es = MaterialesFigura::como_estandar(orig.get());
            Mat m = es ? MaterialesFigura::desde_estandar(*es) : MaterialesFigura::instancia("personaje");
            if (!m) continue;
            const std::string nombre = orig ? orig->meta("nombre").a_texto() : std::string();
            // Only surfaces named as cloth or hair take the colour; buckles, gems and the like
            // keep their own.
            if (empieza(nombre, "acc_tela") || empieza(nombre, "acc_pelo")) m->poner_color("tinte", tinte_tela.vec4());
            mi->poner_material_superficie(s, m);
        }
    });
    _equipo[std::string(ranura)] = std::move(p);
}

// Hangs a set of pieces in slots "kit0", "kit1" and so on. All pieces and the tint are written
// into one key kept as metadata, so an unchanged set returns at once and any changed number
// rebuilds the whole set.
void Figura::poner_kit(const std::vector<PiezaKit>& piezas, const motor::Color& tinte_) {
    std::string clave;
    for (const PiezaKit& k : piezas)
        clave += k.modelo + "," + k.hueso + "," + std::to_string(k.metros) + "," + std::to_string(k.desplazamiento.x) +
                 "," + std::to_string(k.desplazamiento.y) + "," + std::to_string(k.desplazamiento.z) + ";";
    clave += "|" + tinte_.a_hex();
    if (meta("kit").a_texto() == clave) return;
    poner_meta("kit", motor::Valor(clave));
    // The names are copied first because _vaciar_ranura erases from _equipo, which must not happen
    // while walking it. Clearing all of them also removes leftovers when the new set is shorter.
    std::vector<std::string> viejas;
    for (const auto& [r, p] : _equipo)
        if (empieza(r, "kit")) viejas.push_back(r);
    for (const auto& r : viejas) _vaciar_ranura(r);
    for (std::size_t i = 0; i < piezas.size(); ++i)
        colgar("kit" + std::to_string(i), piezas[i].modelo, piezas[i].hueso, tinte_, piezas[i].metros,
               piezas[i].desplazamiento);
}

void Figura::poner_accesorio(std::string_view modelo, std::string_view hueso, const motor::Color& tinte_tela) {
    if (modelo.empty()) {
        _vaciar_ranura("accesorio");
        return;
    }
    // The size 0 tells colgar to scale the accessory to the head's radius instead of taking it in
    // metres; without a bone name it goes on the head.
    colgar("accesorio", modelo, hueso.empty() ? std::string_view("Head") : hueso, tinte_tela, 0.0);
}

}  // namespace velmora
