/*
 * Turns the parsed switches into a one-time staging of figures in the running world. leer fills an
 * Opciones, the constructor keeps it, and procesar waits for the world before it runs _armar a
 * single time. _armar has _figura mount and place one figure per model name, then applies weapons
 * and pauses, then a look or a tint, and last hides the hero, sets the camera and turns the row.
 * The hero's position is the origin for both the row and the camera. The world owns the figures;
 * _figuras holds plain pointers to them.
 */
#include "world/herramientas/mirar_modelo.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/catalogo/elenco.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/material.h"
#include "world/actores/figura.h"
#include "world/herramientas/formato.h"

namespace velmora {
namespace {

// Picks the value for figure i from a list that may be shorter than the row: the last value serves
// the remaining figures, and an empty list gives null. With two values, figures 0, 1 and 2 get
// values 0, 1 and 1. The pointer is into v, so it lasts only while v is unchanged.
template <class T>
const T* de_figura(const std::vector<T>& v, int i) {
    if (v.empty()) return nullptr;
    return &v[std::min<std::size_t>(static_cast<std::size_t>(i), v.size() - 1)];
}

// Copies the pieces into strings of their own, so the result does not depend on how long the text
// behind s lives.
std::vector<std::string> trozos(std::string_view s, char sep) {
    std::vector<std::string> r;
    for (std::string_view t : motor::partir(s, sep)) r.emplace_back(t);
    return r;
}

// Bones reported by lineas_huesos, in the order they are printed. Names a skeleton lacks are
// passed over there, so adding one here does not affect models without it.
const std::array<std::string_view, 14> HUESOS = {"Hips",     "Spine",       "Spine1",       "Spine2",   "Neck",
                                                 "Head",     "HeadTop_End", "LeftShoulder", "LeftArm",  "LeftForeArm",
                                                 "LeftHand", "RightArm",    "RightForeArm", "LeftUpLeg"};

struct NombreColor {
    std::string_view nombre;
    motor::Color c;
};
// Names are matched exactly and in lower case by color. The Spanish and English names of a colour
// carry the same values, so a change to one must be made to its twin.
constexpr NombreColor COLORES[] = {
    {"white", {1, 1, 1}},
    {"blanco", {1, 1, 1}},
    {"black", {0, 0, 0}},
    {"negro", {0, 0, 0}},
    {"red", {1, 0, 0}},
    {"rojo", {1, 0, 0}},
    {"green", {0, 0.5f, 0}},
    {"verde", {0, 0.5f, 0}},
    {"blue", {0, 0, 1}},
    {"azul", {0, 0, 1}},
    {"yellow", {1, 1, 0}},
    {"amarillo", {1, 1, 0}},
    {"orange", {1, 0.65f, 0}},
    {"naranja", {1, 0.65f, 0}},
    {"purple", {0.5f, 0, 0.5f}},
    {"violeta", {0.5f, 0, 0.5f}},
    {"brown", {0.65f, 0.16f, 0.16f}},
    {"marron", {0.65f, 0.16f, 0.16f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gris", {0.5f, 0.5f, 0.5f}},
    {"pink", {1, 0.75f, 0.8f}},
    {"rosa", {1, 0.75f, 0.8f}},
    {"cyan", {0, 1, 1}},
    {"magenta", {1, 0, 1}},
    {"gold", {1, 0.84f, 0}},
    {"dorado", {1, 0.84f, 0}},
};

}  // namespace

// The member values give models, clip and tint; an empty model list or clip keeps the default from
// Opciones. The switches are then applied in order: a repeated fit, look or camera switch replaces
// the earlier one, while weapons and pauses pile up in arma_y_pausa because their order matters to
// _armar.
MirarModelo::Opciones MirarModelo::leer(const motor::Valor& m,
                                        const std::vector<std::pair<std::string, std::string>>& sw) {
    Opciones o;
    if (std::string t = m.texto("modelo"); !t.empty()) o.modelos = trozos(t, ',');
    if (std::string t = m.texto("anim"); !t.empty()) o.anim = t;
    o.tinte = m.texto("tinte");
    for (const auto& par : sw) {
        const std::string& n = par.first;
        const std::string& v = par.second;  // named, not bound: the lambdas below capture it
        // Clearing first makes a repeated switch replace the whole list. Entries are parted by ";"
        // because "," already parts the numbers inside one fit. An entry that calce turns down
        // takes no place, so the ones after it move up by one figure.
        auto calces = [&](std::vector<motor::Valor>& a, bool con_escala) {
            a.clear();
            for (const std::string& e : trozos(v, ';'))
                if (motor::Valor c = calce(e, con_escala); !c.es_nulo()) a.push_back(c);
        };
        if (n == "--calce-vara=")
            calces(o.calce_vara, false);
        else if (n == "--calce-arco=")
            calces(o.calce_arco, true);
        else if (n == "--calce-arco2=")
            calces(o.calce_arco2, true);
        else if (n == "--mirar-huesos")
            o.huesos = true;
        else if (n == "--mirar-arma=") {
            // One switch holds the weapons of the whole row. "a:3/b" becomes {w: a, wt: 3} for
            // figure 0 and {w: b, wt: 6} for figure 1 and those after it, 6 being the tier when
            // none is written.
            motor::Valor armas = motor::Valor::nueva_lista();
            for (const std::string& e : trozos(v, '/')) {
                std::vector<std::string> p = trozos(e, ':');
                const int wt = p.size() > 1 ? static_cast<int>(formato::leer_entero(p[1], 6)) : 6;
                armas.agregar(motor::Valor::de({{"w", p.empty() ? std::string() : p[0]}, {"wt", wt}}));
            }
            o.arma_y_pausa.emplace_back("arma", armas);
        } else if (n == "--mirar-pausa=")
            o.arma_y_pausa.emplace_back("pausa", motor::Valor(formato::leer_real(v, 0.0)));
        else if (n == "--mirar-look=")
            o.looks_json = v;
        else if (n == "--mirar-cerca")
            o.cerca = 6.5f;
        else if (n == "--mirar-cerca=")
            o.cerca = static_cast<float>(v.empty() ? 6.5 : formato::leer_real(v, 6.5));
        else if (n == "--mirar-alto=")
            o.alto = static_cast<float>(formato::leer_real(v, 1.15));
        else if (n == "--mirar-giro=")
            o.giro = static_cast<float>(formato::leer_real(v, 0.0));
    }
    return o;
}

// Keeps a reference to e, which therefore has to outlive this node. Processing is switched on here
// because procesar is what starts the staging.
MirarModelo::MirarModelo(EscenaHerramientas& e, Opciones op) : motor::Nodo("mirar_modelo"), _e(e), _op(std::move(op)) {
    poner_proceso(true);
}

// Centres the row on the hero's x. Three figures stand at x -1.25, 0 and 1.25, two at -0.625 and
// 0.625, all of them at z -2.2. The division is done in floats so that an even count keeps its
// half step.
glm::vec3 MirarModelo::lugar(int i, int n) {
    return {(static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * ENTRE, 0.0f, -DELANTE};
}

// Fewer than six fields give null, which leer drops. The seventh field counts only with
// con_escala; otherwise "esc" is 1, so "0,0,0,0,90,0,2" read for calce_vara keeps scale 1.
motor::Valor MirarModelo::calce(std::string_view texto, bool con_escala) {
    std::vector<std::string> p = trozos(texto, ',');
    if (p.size() < 6) return {};
    auto r = [&](std::size_t i) { return formato::leer_real(p[i], 0.0); };
    return motor::Valor::de({{"pos", motor::Valor::lista_de({r(0), r(1), r(2)})},
                             {"giro", motor::Valor::lista_de({r(3), r(4), r(5)})},
                             {"esc", con_escala && p.size() > 6 ? r(6) : 1.0}});
}

// A leading "#" means hex digits; other text must equal a name in COLORES. An unknown name gives
// nothing, which leaves that colour of the model as it was.
std::optional<motor::Color> MirarModelo::color(std::string_view t) {
    if (t.starts_with('#')) return motor::Color::desde_hex(t);
    for (const NombreColor& c : COLORES)
        if (c.nombre == t) return c.c;
    return std::nullopt;
}

// Tells the three tint forms apart by their separators, and the order of the tests matters: looks
// joined by "|" may hold dots themselves, so "|" is looked for first. The result holds either a
// look or colours, not both. "red/-" sets piel and leaves ropa empty.
MirarModelo::Tinte MirarModelo::tinte_de(const std::string& tinte, int i) {
    Tinte r;
    if (tinte.empty()) return r;
    if (tinte.find('|') != std::string::npos) {
        std::vector<std::string> l = trozos(tinte, '|');
        r.look = motor::Valor::de({{"ax", *de_figura(l, i)}});
    } else if (std::count(tinte.begin(), tinte.end(), '.') == 4) {
        r.look = motor::Valor::de({{"ax", tinte}});
    } else {
        std::vector<std::string> p = trozos(tinte, '/');
        if (!p.empty() && p[0] != "-") r.piel = color(p[0]);
        if (p.size() > 1 && p[1] != "-") r.ropa = color(p[1]);
    }
    return r;
}

// Reads the rest pose, not the playing clip, so the lines are the same whatever the animation is
// doing. A figure without a skeleton yields a single line saying so.
std::vector<std::string> MirarModelo::lineas_huesos(const std::string& modelo, Figura& f) {
    std::vector<std::string> r;
    motor::Esqueleto* esq = f.esqueleto();
    if (!esq) {
        r.push_back("[huesos] " + modelo + " sin esqueleto");
        return r;
    }
    // The skeleton's transform in the figure: its own and its parents' below the figure.
    glm::mat4 t(1.0f);
    // Each ancestor goes on the left, so a bone's point passes through the skeleton's own
    // transform first and the outermost one last. Stopping at f leaves out the figure's own place,
    // turn and scale, and nodes that are not 3D add nothing.
    for (motor::Nodo* n = esq; n && n != &f; n = n->padre())
        if (auto* n3 = dynamic_cast<motor::Nodo3D*>(n)) t = n3->transformacion() * t;
    // Column 3 of a bone's rest matrix is its origin; the w of 1 lets the translation in t act on
    // it.
    auto en_fig = [&](int h) { return glm::vec3(t * glm::vec4(glm::vec3(esq->reposo_global(h)[3]), 1.0f)); };
    const int cabeza = esq->buscar_hueso("Head"), punta = esq->buscar_hueso("HeadTop_End");
    float radio = 0.0f;
    // Half the distance from "Head" to "HeadTop_End", in the skeleton's own units. It stays 0 when
    // either bone is missing, which turns en_r into "-" below.
    if (cabeza >= 0 && punta >= 0)
        radio = 0.5f * glm::distance(glm::vec3(esq->reposo_global(cabeza)[3]), glm::vec3(esq->reposo_global(punta)[3]));
    // Length of the x axis after t, used to bring radio into figure units. One axis stands for all
    // three, so the measure holds for uniform scaling.
    const float esc_x = glm::length(glm::vec3(t[0]));
    for (std::string_view nombre : HUESOS) {
        const int h = esq->buscar_hueso(nombre);
        if (h < 0) continue;
        const glm::vec3 p = en_fig(h);
        std::string en_r = "-";  // no head to measure by
        // With radio 10 and esc_x 0.01 the unit is 0.1, so a bone 0.3 below the head prints -3 in
        // y. The threshold avoids dividing by a zero or vanishing head size.
        if (cabeza >= 0 && radio * esc_x > 1e-6f) en_r = formato::vec((p - en_fig(cabeza)) / (radio * esc_x));
        // The r field is printed in skeleton units while fig is in figure units; the two differ by
        // esc_x when the skeleton is scaled.
        r.push_back(motor::fmt("[huesos] %s %s r=%.4f fig=%s en_r=%s", modelo.c_str(), std::string(nombre).c_str(),
                               static_cast<double>(radio), formato::vec(p).c_str(), en_r.c_str()));
    }
    return r;
}

// The flag is raised before _armar runs, so staging is tried once even if _armar returns early for
// lack of a hero or world. After that _espera is no longer stepped.
void MirarModelo::procesar(double delta) {
    if (_hecho || !_espera.paso(_e, delta, ESPERA)) return;
    _hecho = true;
    _armar();
}

// Builds figure i of n and hands it to the world, which owns it from then on. Returns null when
// the model cannot be mounted.
Figura* MirarModelo::_figura(int i, int n) {
    const std::string& nombre = _op.modelos[static_cast<std::size_t>(i)];
    auto nueva = std::make_unique<Figura>("mirar_" + std::to_string(i));
    // The fits go on before the figure enters the world.
    if (auto* c = de_figura(_op.calce_vara, i)) nueva->poner_meta("calce_vara", *c);
    if (auto* c = de_figura(_op.calce_arco, i)) nueva->poner_meta("calce_arco", *c);
    if (auto* c = de_figura(_op.calce_arco2, i)) nueva->poner_meta("calce_arco2", *c);
    auto* f = static_cast<Figura*>(_e.mundo()->agregar(std::move(nueva)));
    const bool modular = nombre.starts_with("persp/");
    bool ok = false;
    if (modular) {
        // "persp/h/a+b" mounts persona_h, then puts piece h_a in place "a" and h_b in place "b".
        // Without a body part the body is "h", and empty names between "+" signs are passed over.
        std::vector<std::string> p = trozos(nombre, '/');
        const std::string cuerpo = p.size() > 1 ? p[1] : "h";
        ok = f->montar_nombre("persona_" + cuerpo, "personaje");
        if (ok) {
            f->poner_colores_base(motor::Color(1, 1, 1), motor::Color(0.33f, 0.22f, 0.14f), "brown");
            if (p.size() > 2)
                for (const std::string& q : trozos(p[2], '+'))
                    if (!q.empty()) f->poner_pieza(q, cuerpo + "_" + q, motor::Color(1, 1, 1), -1, -1, 0, 0, {});
        }
    } else {
        ok = f->montar_nombre(nombre, "personaje");
    }
    // The failed figure is released from the world, so f must not be used afterwards. Its place in
    // the row stays empty, because lugar still counts all n names.
    if (!ok) {
        motor::avisar("[mirar] sin modelo: " + nombre);
        _e.mundo()->soltar(f);
        return nullptr;
    }
    // The catalogue scale is looked up by model name; modular bodies are shown at their built size
    // instead.
    f->poner_escala(static_cast<float>(modular ? 1.0 : Elenco::escala_de(nombre)));
    std::vector<std::string> anims = f->animador ? f->animador->lista_animaciones() : std::vector<std::string>{};
    // Marks the clips as looping before animar starts one, so whichever clip was asked for
    // repeats. A figure without an animator has an empty list.
    for (const std::string& a : anims) f->en_bucle(a, true);
    if (n == 1) {
        std::string l;
        for (const std::string& a : anims) l += (l.empty() ? "" : ", ") + a;
        motor::imprimir("[mirar] animaciones: " + l);
    }
    if (_op.huesos)
        for (const std::string& l : lineas_huesos(nombre, *f)) motor::imprimir(l);
    f->poner_posicion(_e.nodo_heroe()->posicion() + lugar(i, n));
    f->plantar_giro(glm::pi<double>());
    f->animar(_op.anim, true);
    return f;
}

// Needs both hero and world, and gives up otherwise. The order counts: figures are mounted before
// they are dressed, and the turn comes last so it replaces the one _figura planted.
void MirarModelo::_armar() {
    if (!_e.nodo_heroe() || !_e.mundo()) return;
    const int n = static_cast<int>(_op.modelos.size());
    motor::Valor looks;
    if (_op.looks_json && !_op.looks_json->empty()) {
        bool ok = false;
        looks = motor::Valor::desde_json(*_op.looks_json, &ok);
        // A bad or empty list is reported and reset to null, so the test further down finds no
        // list and dresses nobody.
        if (!ok || !looks.es_lista() || looks.tam() == 0) {
            motor::avisar("[mirar] --mirar-look= no es una lista JSON de looks");
            looks = motor::Valor();
        }
    }
    for (int i = 0; i < n; ++i) {
        Figura* f = _figura(i, n);
        if (!f) continue;
        _figuras.push_back(f);
        // Follows the order of the switches: a weapon followed by a pause freezes the clip with
        // the weapon already in hand. Each weapon list is indexed by figure, its last entry
        // serving the rest.
        for (const auto& [que, v] : _op.arma_y_pausa) {
            if (que == "arma") {
                const motor::Valor arma = v.en(std::min<std::size_t>(static_cast<std::size_t>(i), v.tam() - 1));
                f->vestir(arma);
                f->animar(_op.anim, true);
            } else if (f->animador) {
                // Moves the clip to the given second and then stops the animator, which holds that
                // pose.
                f->animador->buscar(v.a_real(), true);
                f->animador->poner_activo(false);
            }
        }
        // Giving the look switch at all sets the tint aside, even when its list was refused.
        if (_op.looks_json) {
            if (looks.es_lista())
                f->vestir(looks.en(std::min<std::size_t>(static_cast<std::size_t>(i), looks.tam() - 1)));
        } else {
            Tinte t = tinte_de(_op.tinte, i);
            if (t.look.es_dic()) f->vestir(t.look);
            for (const Figura::Mat& m : f->materiales()) {
                if (t.piel) m->poner_color("piel_color", t.piel->vec4());
                if (t.ropa) m->poner_color("ropa_color", t.ropa->vec4());
            }
        }
    }
    _e.nodo_heroe()->poner_visible(false);
    // The camera aims at the middle of the row at height alto and stands cerca from it along +z,
    // 0.25 higher. At 6.5 that is z -2.2 + 6.5 = 4.3 from the hero, on the side the figures face.
    if (_op.cerca) {
        auto* cam = _e.mundo()->crear<motor::Camara3D>("camara_mirar");
        cam->poner_fov(40.0f);
        const glm::vec3 meta = _e.nodo_heroe()->posicion() + glm::vec3(0, _op.alto, -DELANTE);
        cam->mirar_desde(meta + glm::vec3(0, 0.25f, *_op.cerca), meta);
        cam->hacer_actual();
    }
    // The angle is added to the half turn, so 90 gives 270 degrees in all. It reaches every figure
    // that is a direct child of the world except the hero, not just those in _figuras.
    if (_op.giro)
        for (motor::Nodo* h : _e.mundo()->hijos())
            if (auto* f = dynamic_cast<Figura*>(h); f && f != _e.nodo_heroe())
                f->plantar_giro(glm::pi<double>() + glm::radians(static_cast<double>(*_op.giro)));
}

}  // namespace velmora
