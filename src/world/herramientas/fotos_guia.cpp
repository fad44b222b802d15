/*
 * Reads the list into `Foto` and `Cabeza` records and queues one job for each, so a single figure
 * stands in the studio at a time. A job mounts and dresses the figure, then goes on through
 * `luego` callbacks: one aims the camera, a later one takes and writes the picture. `_fig` is
 * shared by these steps and replaced by the next job, so the callbacks look it up again and stop
 * when it is null. The static helpers work out looks, turns, boxes and camera places without
 * touching that state.
 */
#include "world/herramientas/fotos_guia.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "core/catalogo/elenco.h"
#include "motor/animacion/esqueleto.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/estudio.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/plataforma/operaciones_imagen.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/actores/figura.h"

namespace velmora {
namespace {

using motor::Valor;

// Stands in for a class record without its own `ax`; set looks use it as it is.
constexpr const char* AX_BASE = "49.0.0.0.0.0.2.0.0";
// Indexed by the stage, 0 to 3, so each table needs four entries; `look_de_clase` clamps the stage
// before it reads them.
constexpr int WT[4] = {2, 5, 9, 12}, G[4] = {0, 11, 12, 13}, GL[4] = {0, 0, 7, 11}, CP[4] = {0, 0, 3, 5};
constexpr int MEJORA_EQ[4] = {0, 5, 9, 13}, WP[4] = {0, 7, 9, 13};

// Size of a figure at scale 1. `ancho` serves for both x and z.
struct Medida {
    std::string_view modelo;
    float ancho, alto;
};
// Models framed by these sizes in place of the measured box.
constexpr Medida MEDIDA_FOTO[] = {{"sf_golem", 2.6f, 2.6f}, {"sf_ojo", 1.8f, 1.7f}};

// Repeats one piece five times with commas between: "a" gives "a,a,a,a,a".
std::string cinco(const std::string& pieza) {
    std::string r;
    for (int i = 0; i < 5; ++i) r += (i ? "," : "") + pieza;
    return r;
}

// A side of a picture, held to 8..4096 before it becomes a whole number.
int lado_de(const Valor& v, int si_no) {
    const double r = v.a_real(si_no);
    // NaN has to be caught before the clamp: it compares false with both limits, would pass
    // through, and has no defined value as an int.
    return std::isnan(r) ? si_no : static_cast<int>(std::clamp(r, 8.0, 4096.0));
}

// A list shorter than two gives the whole fallback; otherwise each side falls back by itself.
// [5000, 4] gives 4096 × 8.
glm::ivec2 tam_de(const Valor& v, glm::ivec2 si_no) {
    if (!v.es_lista() || v.tam() < 2) return si_no;
    return {lado_de(v.en(0), si_no.x), lado_de(v.en(1), si_no.y)};
}

}  // namespace

FotosGuia::FotosGuia(EscenaHerramientas& e, std::string lista_json, SalidaHerramienta salida)
    : TallerFotos(e, "fotos_guia", std::move(lista_json), std::move(salida)) {}

// The equipment fields are added only when `eq` is a list with entries; without them the look
// keeps just the six base fields.
Valor FotosGuia::look_de_clase(const Valor& r, int e) {
    e = std::clamp(e, 0, 3);
    const int id = r.ent("id", 1);
    Valor l = Valor::de({{"w", r.texto("w")}, {"wt", WT[e]}, {"g", G[e]}, {"gc", id}, {"gl", GL[e]}, {"cp", CP[e]}});
    const Valor eq = r.obtener("eq");
    if (eq.es_lista() && eq.tam() > 0) {
        // The last entry serves the stages beyond the list: with two entries, stage 0 takes the
        // first and stages 1 to 3 the second.
        const std::string entrada = eq.en(std::min<std::size_t>(static_cast<std::size_t>(e), eq.tam() - 1)).a_texto();
        // An entry "a|b" at stage 2 becomes "a|b|9", five times over.
        l["eq"] = cinco(entrada + "|" + std::to_string(MEJORA_EQ[e]));
        l["cl"] = id;
        l["ax"] = r.texto("ax", AX_BASE);
        const std::size_t barra = entrada.find('|');
        // What follows the first bar: "a|b" gives "b", and an entry without a bar gives an empty
        // text.
        l["wc"] = barra == std::string::npos ? std::string() : entrada.substr(barra + 1);
        l["wp"] = WP[e];
    }
    return l;
}

Valor FotosGuia::look_de_set(const Valor& r) {
    // The fallback keeps the middle field filled: set "a" without a colour gives pieces
    // "a|#ffffff|0".
    const std::string color = r.texto("color", "#ffffff");
    return Valor::de({{"ax", AX_BASE},
                      {"cl", r.ent("cl", 1)},
                      {"eq", cinco(r.texto("set") + "|" + color + "|0")},
                      {"w", r.texto("w")},
                      {"wt", r.ent("wt", 1)},
                      {"wc", r.texto("color")}});
}

// From behind, the turn is used as it stands. From the front it is added to 180, and the default
// counts as -30, so -25 gives 150 while 40 gives 220. The exact comparison holds because an
// omitted turn is `GIRO` itself; a record that says -25 is treated the same.
double FotosGuia::giro_figura(bool espalda, double giro) {
    if (espalda) return giro;
    return 180.0 + (giro == GIRO ? -30.0 : giro);
}

// The order of the `cada` calls is the order of the pictures, and `_leer` relies on "m" being the
// last of them. With a null `cabezas`, head records are still checked but not kept.
std::vector<FotosGuia::Foto> FotosGuia::fotos(const Valor& lista, std::vector<Cabeza>* cabezas) {
    std::vector<Foto> r;
    // A key that is missing or does not hold a list yields no calls.
    auto cada = [&](const char* k, auto&& f) {
        const Valor l = lista.obtener(k);
        for (std::size_t i = 0; l.es_lista() && i < l.tam(); ++i) f(l.en(i));
    };
    // The bare name is checked apart from `salida`, which already carries its folder and slash.
    auto agregar = [&](Foto f, const std::string& nombre) {
        if (!SalidaHerramienta::nombre_valido(nombre)) {
            motor::avisar("[fotos-guia] nombre que no sirve de archivo, se salta: \"" + nombre + "\"");
            return;
        }
        r.push_back(std::move(f));
    };
    cada("n", [&](const Valor& rol) {
        const std::string n = rol.a_texto();
        agregar({Elenco::modelo_de_npc(n), "personaje", {200, 240}, "n/" + n, {}}, n);
    });
    cada("c", [&](const Valor& c) {
        const std::string key = c.texto("key");
        // Four pictures per class: key "knight" gives "c/knight_0" to "c/knight_3".
        for (int e = 0; e < 4; ++e) {
            Valor look = look_de_clase(c, e);
            Foto f{Elenco::cuerpo(c.ent("id", 1), look),
                   "personaje",
                   {300, 360},
                   "c/" + key + "_" + std::to_string(e),
                   look};
            // Stages 1 to 3 are framed from 1.4 times as far as the bare box asks.
            f.factor = e == 0 ? 1.0 : 1.4;
            agregar(std::move(f), key);
        }
    });
    // "oro:lobo" becomes model "lobo" with the data of a monster: the "gold_" start of its code is
    // what makes `_foto` gild it, and `sz` 10 leaves the model's own scale unchanged. The prefix
    // does not reach the file name.
    cada("x", [&](const Valor& x) {
        std::string m = x.a_texto();
        const bool oro = m.starts_with("oro:");
        if (oro) m = m.substr(4);
        agregar({m,
                 oro ? "criatura" : "personaje",
                 {200, 240},
                 "x/" + m,
                 oro ? Valor::de({{"c", "gold_prueba"}, {"sz", 10}}) : Valor()},
                m);
    });
    cada("s", [&](const Valor& s) {
        const std::string set = s.texto("set");
        agregar({"persona_h", "personaje", {200, 240}, "s/" + set, look_de_set(s)}, set);
    });
    cada("v", [&](const Valor& v) {
        const Valor look = v.obtener("look");
        const std::string n = v.texto("n", "x");
        // A view whose look is not a dictionary takes the body of class 1 and is later left
        // undressed by `_foto`.
        Foto f{Elenco::cuerpo(look.es_dic() ? look.ent("cl", 1) : 1, look), "personaje",
               tam_de(v.obtener("tam"), {300, 360}), "v/" + n, look};
        f.espalda = v.logico("espalda", false);
        f.factor = v.real("lejos", 1.0);
        f.giro = v.real("giro", GIRO);
        agregar(std::move(f), n);
    });
    cada("cabezas", [&](const Valor& c) {
        Cabeza h{c.texto("m", "persona_h"), c.texto("n", "x"), c.obtener("look")};
        // Both the file name and the model name must pass, though the warning shows the former.
        if (!SalidaHerramienta::nombre_valido(h.n) || !SalidaHerramienta::nombre_valido(h.modelo)) {
            motor::avisar("[fotos-guia] nombre que no sirve de archivo, se salta: \"" + h.n + "\"");
            return;
        }
        if (cabezas) cabezas->push_back(std::move(h));
    });
    // The whole record travels as `datos`, since `_foto` reads its code, size and colour from
    // there.
    cada("m", [&](const Valor& m) {
        const std::string c = m.texto("c");
        agregar({Elenco::modelo_de_monstruo(m.texto("s"), c), "criatura", {200, 200}, "m/" + c, m}, c);
    });
    return r;
}

// `medida` is written only on a match and may be null.
bool FotosGuia::tamano_fijo(std::string_view modelo, glm::vec2* medida) {
    for (const Medida& m : MEDIDA_FOTO)
        if (m.modelo == modelo) {
            if (medida) *medida = {m.ancho, m.alto};
            return true;
        }
    return false;
}

// Boxes the bones in world space. A skeleton of two bones or fewer is no measure of the body, so
// it sets `ok` to false and returns an empty box. `ok` must not be null.
motor::CajaEjes FotosGuia::caja_esqueleto(Figura& f, bool* ok) {
    motor::CajaEjes c;
    motor::Esqueleto* esq = f.esqueleto();
    *ok = esq && esq->num_huesos() > 2;
    if (!*ok) return c;
    const glm::mat4& g = esq->global();
    // Column 3 of a bone's matrix is its position, which the skeleton's global matrix takes to
    // world space.
    for (int i = 0; i < esq->num_huesos(); ++i) c.crecer(glm::vec3(g * esq->pose_global(i)[3]));
    // Lowers the bottom to the skeleton's origin when all bones lie above it, so the part below
    // the lowest joint stays in the box.
    c.crecer(glm::vec3(c.min.x, std::min(c.min.y, esq->posicion_global().y), c.min.z));
    // Joints lie inside the body, so the box grows on every side by 8% of its diagonal: a diagonal
    // of 2 adds 0.16.
    const float m = glm::length(c.tamano()) * 0.08f;
    c.min -= glm::vec3(m);
    c.max += glm::vec3(m);
    return c;
}

// Joins the world boxes of the visible meshes. Hidden nodes and empty boxes are left out, and the
// result stays empty when nothing counts.
motor::CajaEjes FotosGuia::caja_mallas(motor::Nodo& n) {
    motor::CajaEjes c;
    n.recorrer([&](motor::Nodo& h) {
        if (!h.visible_en_arbol()) return;
        if (auto* im = dynamic_cast<motor::InstanciaMalla*>(&h)) {
            if (motor::CajaEjes b = im->caja_global(); !b.vacia()) c.crecer(b);
        } else if (auto* mi = dynamic_cast<motor::MallaInstanciada*>(&h)) {
            if (motor::CajaEjes b = mi->caja_global(); !b.vacia()) c.crecer(b);
        }
    });
    return c;
}

FotosGuia::Encuadre FotosGuia::encuadrar(const motor::CajaEjes& caja, glm::ivec2 tam, double factor) {
    const glm::vec3 t = caja.tamano(), centro = caja.centro();
    const double h = std::max(static_cast<double>(t.y), 0.2);
    const double w = std::max({static_cast<double>(t.x), static_cast<double>(t.z), 0.2});
    const double a = static_cast<double>(tam.x) / std::max(1, tam.y);
    const double medida = std::max(h, w / a) * 1.12 * factor;
    const double d = medida / 2.0 / std::tan(glm::radians(15.0));
    return {centro + glm::vec3(0.0f, static_cast<float>(0.12 * h), static_cast<float>(d)), centro};
}

bool FotosGuia::_leer(const Valor& lista) {
    if (!lista.es_dic()) return false;
    std::vector<Cabeza> cabezas;
    std::vector<Foto> fs = fotos(lista, &cabezas);
    // Heads go between the views and the monsters, as the lists are ordered.
    std::size_t antes_de_m = fs.size();
    while (antes_de_m > 0 && fs[antes_de_m - 1].salida.starts_with("m/")) --antes_de_m;
    // Each job holds its own copy, because `fs` and `cabezas` end with this call.
    for (std::size_t i = 0; i < antes_de_m; ++i) trabajo([this, f = fs[i]] { _foto(f); });
    for (const Cabeza& c : cabezas) trabajo([this, c] { _cabeza(c); });
    for (std::size_t i = antes_de_m; i < fs.size(); ++i) trabajo([this, f = fs[i]] { _foto(f); });
    return true;
}

void FotosGuia::_preparar(motor::Estudio& e) {
    e.entorno.ambiente = {0.62f, 0.64f, 0.7f};
    e.entorno.energia_ambiente = 0.85f;
    _clave->poner_rotacion_euler({glm::radians(-40.0f), glm::radians(-30.0f), 0.0f});
    _clave->energia = 1.5f;
    poner_contraluz(-20.0f, 150.0f, 0.6f, {0.85f, 0.9f, 1.0f});
}

// A photo is counted when its file is written, a head record when its second side is done.
std::string FotosGuia::_cierre() const {
    return motor::fmt("[fotos-guia] listo: %d imágenes en %s", _hechas, _salida.donde().c_str());
}

// Lets the previous figure go first, so two never share the picture. On failure `_fig` is null
// again and no half-mounted figure remains.
Figura* FotosGuia::_nueva_figura(const std::string& modelo, const std::string& receta) {
    if (_fig) _raiz->soltar(_fig);
    _fig = _raiz->crear<Figura>("retratado");
    if (!_fig->montar_nombre(modelo, receta)) {
        _raiz->soltar(_fig);
        _fig = nullptr;
        return nullptr;
    }
    _fig->en_bucle("reposo", true);
    _fig->animar("reposo", true);
    return _fig;
}

void FotosGuia::_foto(const Foto& f) {
    if (f.modelo.empty() || !motor::Recursos::global().existe("models/" + f.modelo + ".glb")) {
        motor::avisar("[fotos-guia] sin modelo: " + f.salida);
        return;
    }
    _estudio->redimensionar(f.tam.x, f.tam.y);
    Figura* fig = _nueva_figura(f.modelo, f.receta);
    if (!fig) {
        motor::avisar("[fotos-guia] sin modelo: " + f.salida);
        return;
    }
    if (f.receta == "criatura") {
        const std::string codigo = f.datos.texto("c");
        // `sz` is in tenths: 15 makes the figure 1.5 times the model's own scale.
        fig->poner_escala(static_cast<float>(f.datos.real("sz", 10.0) / 10.0 * Elenco::escala_de(f.modelo)));
        const std::string col = f.datos.texto("col");
        if (col.starts_with('#'))
            if (auto c = motor::Color::desde_hex(col)) fig->tinte(Elenco::tinte_de(f.modelo, *c));
        if (codigo.starts_with("gold_")) fig->dorar(true);
        if (std::string ala = Elenco::alas_de_jefe(codigo); !ala.empty()) fig->equipar("alas", ala);
    } else if (f.datos.es_dic() && !f.datos.vacio()) {
        fig->vestir(f.datos);
    }
    fig->plantar_giro(glm::radians(giro_figura(f.espalda, f.giro)));
    // The box is read from the bones' pose, so measuring waits until the figure has had time to
    // take it. `f` is copied because the callback outlives this call.
    luego(6, [this, f] { _encuadrar_y_tomar(f, false); });
}

// Tries the skeleton's box first and, if the picture comes out badly filled, runs once more with
// the meshes' box; `por_mallas` keeps that from repeating.
void FotosGuia::_encuadrar_y_tomar(const Foto& f, bool por_mallas) {
    if (!_fig) return;
    glm::vec2 medida;
    const bool fijo = tamano_fijo(f.modelo, &medida);
    bool ok = false;
    motor::CajaEjes caja = por_mallas ? motor::CajaEjes() : caja_esqueleto(*_fig, &ok);
    // `ok` is also false when `por_mallas` skipped the skeleton, so this covers both cases.
    if (!ok) caja = caja_mallas(*_fig);
    // A fixed size overrides whatever was measured, scaled with the figure and rising from its
    // position: 1.8 × 1.7 at scale 1.5 gives 2.7 × 2.55.
    if (fijo) {
        const float s = _fig->escala().x;
        const glm::vec3 p = _fig->posicion_global();
        caja = motor::CajaEjes({p.x - medida.x * s / 2, p.y, p.z - medida.x * s / 2},
                               {p.x + medida.x * s / 2, p.y + medida.y * s, p.z + medida.x * s / 2});
    }
    // With nothing to measure, a box the size of a standing person is framed.
    if (caja.vacia()) caja = motor::CajaEjes({-0.5f, 0, -0.5f}, {0.5f, 1.8f, 0.5f});
    const Encuadre e = encuadrar(caja, f.tam, f.factor);
    _cam->mirar_desde(e.desde, e.mira);
    luego(3, [this, f, por_mallas, fijo] {
        std::optional<motor::Imagen> img = tomar();
        if (!img) return;
        const double parte = motor::OperacionesImagen::parte_opaca(*img);
        // Less than 6% or more than 60% opaque means a poor framing. A fixed size is not retried,
        // since it would give the same box.
        if (!por_mallas && !fijo && (parte > 0.6 || parte < 0.06)) {
            _encuadrar_y_tomar(f, true);
            return;
        }
        if (auto b = motor::SalidaImagen::webp(*img, 85); b && escribir(f.salida + ".webp", *b)) ++_hechas;
    });
}

void FotosGuia::_cabeza(const Cabeza& c) {
    _estudio->redimensionar(256, 256);
    Figura* fig = _nueva_figura(c.modelo, "personaje");
    if (!fig) {
        motor::avisar("[fotos-guia] sin modelo: cabezas/" + c.n);
        return;
    }
    if (c.look.es_dic() && !c.look.vacio()) fig->vestir(c.look);
    fig->plantar_giro(glm::radians(180.0));
    luego(8, [this, c] { _lado(c, true); });
}

void FotosGuia::_lado(const Cabeza& c, bool a) {
    if (!_fig) return;
    // Head height for a figure without a "Head" bone.
    glm::vec3 cabeza(0, 1.62f, 0);
    if (motor::Esqueleto* esq = _fig->esqueleto(); esq && esq->buscar_hueso("Head") >= 0)
        cabeza = glm::vec3(esq->global() * esq->pose_global(esq->buscar_hueso("Head"))[3]) + glm::vec3(0, 0.1f, 0);
    // Two nearly opposite sides, 30 and 200 degrees around the head, 0.62 away on the level.
    const double t = glm::radians(a ? 30.0 : 200.0);
    _cam->mirar_desde(cabeza + glm::vec3(std::sin(t), 0.08f, std::cos(t)) * 0.62f, cabeza);
    luego(3, [this, c, a] {
        std::optional<motor::Imagen> img = tomar();
        if (img)
            if (auto b = motor::SalidaImagen::webp(*img, 90))
                escribir("cabezas/" + c.n + (a ? "_a" : "_b") + ".webp", *b);
        // The second side starts only here, after the first picture is taken, because both move
        // the same camera. A failed first picture does not stop it.
        if (a) {
            _lado(c, false);
            return;
        }
        ++_hechas;  // a head record counts once
    });
}

}  // namespace velmora
