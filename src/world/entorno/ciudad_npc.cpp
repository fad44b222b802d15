// The town's NPC figures, the shrine aura, the hidden errand NPC and the
// picking of NPCs on the screen (part of Ciudad).
#include <cmath>

#include "core/catalogo/elenco.h"
#include "motor/base/log.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura_gradiente.h"
#include "world/actores/figura.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/nombre_llano.h"
#include "world/entorno/siembra.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

// Turns the map's NPC entries into figures and answers questions about them. _figuras and _spots
// run in parallel, so whatever adds or removes a figure must do the same to its record at the same
// index. The map's NPCs are appended first by _armar_npcs; the errand NPC is one more pair that
// poner_escondido appends and quitar_escondido takes out. Picking and listing skip invisible
// figures, so the errand NPC, which starts invisible, cannot be found until ver_escondido has
// shown it. The scene tree holds the figures and the lists keep Refs, which is why readers test
// for null.
constexpr float PI = 3.14159265358979f;
const glm::vec3 ORO(1.0f, 0.72f, 0.22f);

float azar(int x, int z, int sal) { return static_cast<float>(Siembra::azar(x, z, sal)); }

// Additive and unshaded, so it brightens what lies behind it whatever the scene's light, and drawn
// on both faces so that open tubes show their inside too. A null texture is allowed and leaves the
// plain colour.
std::shared_ptr<motor::MaterialEstandar> brillo(glm::vec4 color, std::shared_ptr<motor::Textura> tex) {
    auto m = std::make_shared<motor::MaterialEstandar>();
    auto& p = m->editar();
    p.albedo = color;
    p.sin_sombreado = true;
    p.aditivo = true;
    p.transparencia = motor::Transparencia::ALFA;
    p.cull = motor::Cara::NINGUNA;
    p.sombra = false;
    p.textura_albedo = std::move(tex);
    return m;
}

// The returned pointer is for further adjustment; the node itself belongs to `padre`.
motor::InstanciaMalla* malla_en(motor::Nodo3D& padre, const char* nombre, motor::ArreglosMalla a,
                                std::shared_ptr<motor::Material> m, glm::vec3 pos) {
    auto n = std::make_unique<motor::InstanciaMalla>(nombre);
    n->poner_malla(motor::Malla::desde(std::move(a)));
    n->poner_material(std::move(m));
    n->poner_posicion(pos);
    n->poner_proyecta_sombra(false);
    return static_cast<motor::InstanciaMalla*>(padre.agregar(std::move(n)));
}

// The floor glow's breathing: out to 1.15 in 1.4 s, back to 0.9 in 1.4 s, sine eased.
class Latido : public motor::Nodo3D {
public:
    Latido() : motor::Nodo3D("aura_piso") { poner_proceso(true); }

protected:
    void procesar(double delta) override {
        // The wrap keeps _t below 2.8 and is seamless, since the scale is 0.9 at both ends. At 0.7
        // s, u and e are both 0.5 and the scale is 1.025; at 1.4 s the second half takes over at
        // 1.15.
        _t = std::fmod(_t + delta, 2.8);
        const double u = _t < 1.4 ? _t / 1.4 : (_t - 1.4) / 1.4;
        const double e = 0.5 - 0.5 * std::cos(PI * u);
        const double s = _t < 1.4 ? 0.9 + (1.15 - 0.9) * e : 1.15 + (0.9 - 1.15) * e;
        poner_escala(glm::vec3(static_cast<float>(s), 1.0f, static_cast<float>(s)));
    }

private:
    double _t = 0.0;
};

}  // namespace

// Gives nullptr for an odd name, a missing model file or a figure that could not be mounted, so
// callers must check. The name is tested before it is joined into a path.
std::unique_ptr<Figura> Ciudad::_figura(const std::string& nombre, const std::string& modelo) const {
    // The model follows from the server's role: only a plain name becomes a path.
    if (!nombre_llano(modelo)) {
        motor::avisar("[ciudad] modelo de NPC con nombre raro, sin figura: " + modelo);
        return nullptr;
    }
    if (!_existe_recurso("models/" + modelo + ".glb")) return nullptr;
    std::unique_ptr<Figura> f;
    if (hacer_figura) {
        f = hacer_figura(nombre, modelo);
    } else {
        f = std::make_unique<Figura>(nombre);
        if (!f->montar_nombre(modelo, "personaje")) f.reset();
    }
    if (!f) return nullptr;
    f->en_bucle("reposo", true);
    f->animar("reposo");
    return f;
}

void Ciudad::_armar_npcs(const motor::Valor& npcs) {
    if (!npcs.es_lista()) return;
    const int nivel = _leer_ajustes().nivel;
    for (std::size_t i = 0; i < npcs.tam(); ++i) {
        const motor::Valor e = npcs.en(i);
        if (!e.es_dic()) continue;
        const float x = static_cast<float>(e.real("x", 0.0)), y = static_cast<float>(e.real("y", 0.0));
        const std::string rol = e.texto("role");
        // The id may come as a number or as text; both end as text for the node's name.
        const std::string id = e.obtener("id").es_numero() ? e.obtener("id").como_texto() : e.texto("id");
        std::unique_ptr<Figura> f = _figura("npc_" + id, Elenco::modelo_de_npc(rol));
        if (!f) continue;
        // The tile feeds the random draws, while the position below uses the entry's own
        // coordinates. The salts 91 and 29 keep the animation offset and the facing from being the
        // same draw.
        const int fx = casilla_leida(e.real("x", 0.0), true), fy = casilla_leida(e.real("y", 0.0), true);
        if (f->animador) f->animador->buscar(azar(fx, fy, 91) * 6.0);
        const float px = x + 0.5f, pz = y + 0.5f;
        f->poner_posicion({px, _terreno ? _terreno->altura(px, pz) : 0.0f, pz});
        f->plantar_giro(azar(fx, fy, 29) * 2 * PI);
        if (rol == "bless") _aura_santuario(*f, nivel);
        // Figure and record are pushed together, and skipped entries reach neither list. If the
        // second of three entries has no model, the third becomes index 1 in both.
        _figuras.emplace_back(static_cast<Figura*>(agregar(std::move(f))));
        _spots.push_back(e);
    }
}

void Ciudad::_aura_santuario(Figura& f, int nivel) {
    f.brillo_contorno(motor::Color(ORO.r, ORO.g, ORO.b), 1.3, 1.5);
    f.poner_efecto("motas", motor::Color(ORO.r, ORO.g, ORO.b));
    // Gradient textures need a GL context; without one the aura is still built, untextured.
    const bool gl = motor::hay_contexto_gl();
    auto piso = gl ? motor::textura_gradiente_radial({{0.0f, {1, 1, 1, 0.9f}}, {0.55f, {1, 1, 1, 0.35f}}, {1.0f, {1, 1, 1, 0}}})
                   : nullptr;
    auto mat_piso = brillo(glm::vec4(ORO, 1.0f), piso);
    // Disc and ring hang from the pulsing node so that they breathe together, lifted 0.06 to keep
    // them from coinciding with the ground.
    auto* latido = static_cast<motor::Nodo3D*>(f.agregar(std::make_unique<Latido>()));
    latido->poner_posicion({0.0f, 0.06f, 0.0f});
    malla_en(*latido, "aura_brillo", motor::primitivas::plano({2.6f, 2.6f}), mat_piso, glm::vec3(0.0f));
    auto mat_anillo = std::make_shared<motor::MaterialEstandar>();
    {
        auto& p = mat_anillo->editar();
        p.albedo = {1.0f, 0.7f, 0.15f, 1.0f};
        p.sin_sombreado = true;
        p.emision_activa = true;
        p.emision = {1.0f, 0.7f, 0.15f};
        p.energia_emision = 2.5f;
        p.sombra = false;
    }
    auto* anillo = malla_en(*latido, "aura_anillo", motor::primitivas::toro(1.05f, 1.18f, 32, 6), mat_anillo,
                            glm::vec3(0.0f));
    // Flattened on the ring itself, because Latido overwrites its own scale on every step.
    anillo->poner_escala(glm::vec3(1.0f, 0.25f, 1.0f));
    // The lowest level stops at the floor glow and goes without the beam and the point light.
    if (nivel <= 0) return;
    auto haz_tex = gl ? motor::textura_gradiente_lineal({{0.0f, {1, 1, 1, 0.0f}}, {1.0f, {1, 1, 1, 0.3f}}}, 1, 32, true)
                      : nullptr;
    // Centred at 1.6 with a height of 3.2, so the beam starts at the figure's feet.
    malla_en(f, "aura_haz", motor::primitivas::cilindro(0.75f, 0.95f, 3.2f, 20, 0, false, false),
             brillo(glm::vec4(ORO, 1.0f), haz_tex), {0.0f, 1.6f, 0.0f});
    auto luz = std::make_unique<motor::LuzPunto>("aura_luz");
    luz->color = ORO;
    luz->energia = 1.4f;
    luz->alcance = 4.5f;
    luz->poner_posicion({0.0f, 1.4f, 0.0f});
    f.agregar(std::move(luz));
}

// ------------------------------------------------------------------ hidden NPC

void Ciudad::poner_escondido(const std::string& quest, const std::string& quien, int x, int y) {
    // The same quest with a living figure changes nothing, even if x, y or `quien` differ; call
    // quitar_escondido first to move it.
    if (!_escondido_quest.empty() && quest == _escondido_quest && _escondido) return;
    // The old figure goes before the new one is tried, so a missing model leaves no errand NPC and
    // an empty quest.
    quitar_escondido();
    std::unique_ptr<Figura> f = _figura("npc_escondido", Elenco::modelo_de_npc("escondido"));
    if (!f) return;
    // It stands on the middle of its tile, as the map's NPCs do.
    const float px = static_cast<float>(x) + 0.5f, pz = static_cast<float>(y) + 0.5f;
    f->poner_posicion({px, _terreno ? _terreno->altura(px, pz) : 0.0f, pz});
    f->plantar_giro(azar(x, y, 29) * 2 * PI);
    f->poner_visible(false);
    f->brillo_contorno(motor::Color(1.0f, 0.78f, 0.4f), 0.8, 1.2);
    malla_en(*f, "pilar", motor::primitivas::cilindro(0.18f, 0.42f, 16.0f, 10, 1, false, false),
             brillo({1.0f, 0.78f, 0.35f, 0.35f}, nullptr), {0.0f, 8.0f, 0.0f});
    _escondido = motor::Ref<Figura>(static_cast<Figura*>(agregar(std::move(f))));
    _figuras.push_back(_escondido);
    // Uses the same keys as a map entry, so apuntar and fichas can hand it out like the others.
    _spots.push_back(motor::Valor::de({{"id", "escondido"},
                                       {"role", "escondido"},
                                       {"type", "encargo"},
                                       {"x", x},
                                       {"y", y},
                                       {"quest", quest},
                                       {"n", quien}}));
    _escondido_quest = quest;
}

void Ciudad::quitar_escondido() {
    for (std::size_t i = 0; i < _figuras.size(); ++i) {
        // The test for an empty _escondido keeps another figure's emptied Ref from matching it.
        // The search needs this Ref, so it is reset only after the loop.
        if (!(_figuras[i] == _escondido) || !_escondido) continue;
        _figuras.erase(_figuras.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < _spots.size()) _spots.erase(_spots.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    if (Figura* f = _escondido.get()) soltar(f);
    _escondido.reiniciar();
    _escondido_quest.clear();
}

// Returns the distance on the ground plane, ignoring height, or -1 without an errand NPC. It also
// sets the visibility: at offsets 3 and 4 the distance is 5, so with the default 40 the figure is
// shown.
float Ciudad::ver_escondido(glm::vec3 desde, float ve) {
    Figura* f = _escondido.get();
    if (!f) return -1.0f;
    const glm::vec3 p = f->posicion();
    const float d = glm::length(glm::vec2(p.x - desde.x, p.z - desde.z));
    f->poner_visible(d <= ve);
    return d;
}

// ------------------------------------------------------------------ picking

motor::Valor Ciudad::apuntar(const motor::Camara3D& cam, glm::vec2 pantalla, glm::vec2 tamano, float max_px) const {
    // Starting at the limit makes it exclusive: a figure exactly max_px away is not picked. On a
    // tie the earlier figure wins.
    float mejor = max_px;
    motor::Valor r = motor::Valor::nuevo_dic();
    for (std::size_t i = 0; i < _figuras.size(); ++i) {
        const Figura* f = _figuras[i].get();
        if (!f || !f->visible()) continue;
        // Aims 0.9 above the feet, so the pointer is measured against the body.
        const glm::vec3 p = f->posicion_global() + glm::vec3(0.0f, 0.9f, 0.0f);
        // A point behind the camera has no meaningful screen position and could otherwise seem
        // close to the pointer.
        if (cam.esta_detras(p)) continue;
        const float d = glm::length(cam.proyectar(p, tamano) - pantalla);
        if (d < mejor) {
            mejor = d;
            r = i < _spots.size() ? _spots[i] : motor::Valor::nuevo_dic();
        }
    }
    return r;
}

std::vector<NpcCard> Ciudad::fichas() const {
    std::vector<NpcCard> r;
    // Stops at the shorter list, so a figure without a record is never listed.
    for (std::size_t i = 0; i < _figuras.size() && i < _spots.size(); ++i) {
        const Figura* f = _figuras[i].get();
        if (f && f->visible()) r.push_back({f->posicion_global(), _spots[i]});
    }
    return r;
}

}  // namespace velmora
