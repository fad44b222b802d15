/*
 * Reads a recording plan from JSON and does the arithmetic needed to play it. PlanCine::leer walks
 * the shots and hands camera points, actors and effects to small readers that start from the
 * struct defaults, so an absent key keeps its default. Playback can then ask for a shot's frame
 * count, the plan's turn and the eased camera position, and place offsets with punto_plano using
 * that turn. Nothing is shared between calls, and the only side effect is a log line for a shot
 * left out.
 */
#include "world/herramientas/plan_cine.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "motor/base/log.h"
#include "world/herramientas/salida_herramienta.h"

namespace velmora {
namespace {

using motor::Valor;

// The two offsets fall back separately. For the end of a move si_no is the shot's start, so giving
// just "mira" there turns the view while the camera stays in place.
PuntoCamara punto_camara(const Valor& v, const PuntoCamara& si_no) {
    if (!v.es_dic()) return si_no;
    PuntoCamara p = si_no;
    p.en = Desvio::de(v.obtener("en"), si_no.en);
    p.mira = Desvio::de(v.obtener("mira"), si_no.mira);
    return p;
}

ActorCine actor(const Valor& v) {
    ActorCine a;
    if (!v.es_dic()) return a;
    a.m = v.texto("m", a.m);
    // Assigned only for a real number, so that an absent scale stays empty and does not turn into
    // 0.
    if (v.obtener("esc").es_numero()) a.esc = v.real("esc");
    a.en = Desvio::de(v.obtener("en"));
    a.giro = v.real("giro", 0.0);
    a.look = v.obtener("look");
    a.alas = v.texto("alas");
    a.anim = v.texto("anim", a.anim);
    a.bucle = v.logico("bucle", false);
    if (Valor t = v.obtener("tinte"); t.es_lista() && t.tam() >= 3)
        a.tinte = motor::Color(static_cast<float>(t.en(0).a_real()), static_cast<float>(t.en(1).a_real()),
                               static_cast<float>(t.en(2).a_real()));
    if (Valor va = v.obtener("va"); va.es_lista()) a.va = Desvio::de(va);
    a.vuela = v.logico("vuela", false);
    a.anim_andar = v.texto("anim_andar", a.anim_andar);
    const Valor anims = v.obtener("anims");
    // Entries that are not pairs are dropped; the others keep the order of the file, which has to
    // list them by time.
    for (std::size_t i = 0; anims.es_lista() && i < anims.tam(); ++i) {
        const Valor par = anims.en(i);
        if (par.es_lista() && par.tam() >= 2) a.anims.emplace_back(par.en(0).a_real(), par.en(1).a_texto());
    }
    return a;
}

EfectoCine efecto(const Valor& v) {
    EfectoCine e;
    if (!v.es_dic()) return e;
    e.t = v.real("t", 0.0);
    e.tipo = v.texto("tipo");
    // Clamped while still 64 bits wide, so a huge number cannot wrap when narrowed to int. The
    // index is not compared with the shot's actors here.
    e.actor = static_cast<int>(std::clamp<std::int64_t>(v.entero("actor", 0), 0, 1 << 20));
    e.evo = static_cast<int>(std::clamp<std::int64_t>(v.entero("evo", 3), 0, 3));
    e.id = v.texto("id");
    if (Valor a = v.obtener("a"); a.es_lista()) e.a = Desvio::de(a);
    e.anim = v.texto("anim");
    e.fx = v.texto("fx", e.fx);
    return e;
}

}  // namespace

Desvio Desvio::de(const Valor& v) { return de(v, Desvio{}); }

// The count of numbers decides their meaning: [1, 2] is x 1, z 2 on the ground, while [1, 1.6, 2]
// puts 1.6 in alto and sets con_alto. One non-finite number rejects the whole offset in favour of
// si_no.
Desvio Desvio::de(const Valor& v, Desvio si_no) {
    if (!v.es_lista() || v.tam() < 2) return si_no;
    Desvio d;
    auto n = [&](std::size_t i) { return static_cast<float>(v.en(i).a_real()); };
    if (v.tam() >= 3) {
        d.x = n(0), d.alto = n(1), d.z = n(2), d.con_alto = true;
    } else {
        d.x = n(0), d.z = n(1);
    }
    if (!std::isfinite(d.x) || !std::isfinite(d.z) || !std::isfinite(d.alto)) return si_no;
    return d;
}

// Counts at 30 frames a second: 2.5 s gives 75, and 0.01 s rounds to 0 and is raised to 1. The
// negated test also sends NaN to 1, and capping before the cast keeps the value within int.
int TomaCine::cuadros() const {
    const double n = std::round(dur * 30.0);
    if (!(n >= 1.0)) return 1;
    return static_cast<int>(std::min(n, 30.0 * 60.0 * 10.0));  // ten minutes at most
}

bool PlanCine::id_valido(std::string_view id) { return SalidaHerramienta::nombre_valido(id); }

// Wrong types inside the object do not fail the plan; they fall back to defaults or are skipped.
// Only text that is not a JSON object returns nothing.
std::optional<PlanCine> PlanCine::leer(std::string_view json) {
    bool ok = false;
    const Valor v = Valor::desde_json(json, &ok);
    if (!ok || !v.es_dic()) return std::nullopt;
    PlanCine p;
    p.sol = v.logico("sol", true);
    p.sol_desvio = v.real("sol_desvio", 25.0);
    p.ancho = static_cast<int>(std::clamp<std::int64_t>(v.entero("ancho", 1920), 16, 8192));
    p.alto = static_cast<int>(std::clamp<std::int64_t>(v.entero("alto", 1080), 16, 8192));
    p.relleno = v.real("relleno", 0.75);
    const Valor tomas = v.obtener("tomas");
    for (std::size_t i = 0; tomas.es_lista() && i < tomas.tam(); ++i) {
        const Valor t = tomas.en(i);
        TomaCine toma;
        if (t.es_dic()) {
            toma.id = t.texto("id", toma.id);
            toma.dur = t.real("dur", 3.0);
            toma.foto = t.logico("foto", false);
            const Valor cam = t.obtener("cam");
            if (cam.es_dic()) {
                toma.desde = punto_camara(cam.obtener("desde"), toma.desde);
                // Has to follow the reading of desde, which it uses as its default. Without an end
                // point the camera stands still.
                toma.hasta =
                    cam.obtener("hasta").es_dic() ? punto_camara(cam.obtener("hasta"), toma.desde) : toma.desde;
                // Kept strictly between 0 and 180 degrees, where a perspective projection breaks
                // down.
                toma.fov = static_cast<float>(std::clamp(cam.real("fov", 38.0), 1.0, 179.0));
                toma.suave = cam.texto("curva", "suave") == "suave";
            } else {
                toma.hasta = toma.desde;
            }
            const Valor actores = t.obtener("actores");
            for (std::size_t k = 0; actores.es_lista() && k < actores.tam(); ++k)
                toma.actores.push_back(actor(actores.en(k)));
            const Valor fx = t.obtener("fx");
            for (std::size_t k = 0; fx.es_lista() && k < fx.tam(); ++k) toma.fx.push_back(efecto(fx.en(k)));
        }
        // The id becomes a folder name, so a shot that fails the test is dropped alone and the
        // rest of the plan goes on.
        if (!id_valido(toma.id)) {
            motor::avisar("[cine] toma con un nombre que no sirve de carpeta, se salta: \"" + toma.id + "\"");
            continue;
        }
        p.tomas.push_back(std::move(toma));
    }
    return p;
}

// Turns the plan so that its +z points back against the sunlight, then adds sol_desvio. Light
// along -z gives 0 + 25 degrees, light along -x gives 90 + 25. The height of d plays no part, and
// with no sun or sol off the turn is 0.
double PlanCine::giro(std::optional<glm::vec3> d) const {
    if (!sol || !d) return 0.0;
    return std::atan2(-static_cast<double>(d->x), -static_cast<double>(d->z)) + glm::radians(sol_desvio);
}

// Expects k from 0 to 1 and does not clamp it. Easing turns 0.25 into 0.156 and leaves 0, 0.5 and
// 1 unchanged.
float suavizar(float k, bool suave) { return suave ? k * k * (3.0f - 2.0f * k) : k; }

// Turns the offset about the vertical: at 90 degrees an offset of z 5 lands at base x + 5. The
// height stays that of base; d.alto is left for the caller to add.
glm::vec3 punto_plano(glm::vec3 base, double g, const Desvio& d) {
    const double c = std::cos(g), s = std::sin(g);
    return {static_cast<float>(base.x + d.x * c + d.z * s), base.y, static_cast<float>(base.z - d.x * s + d.z * c)};
}

}  // namespace velmora
