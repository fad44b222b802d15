/*
 * Builds a pet from a fixed table and moves it after its owner. poner() looks up the code, loads
 * the model and dresses a child Figura with the row's scale, glow and sparks; until that succeeds,
 * atacar() and procesar() do nothing. Each frame procesar() takes the target from punto_seguir(),
 * moves over the ground plane, picks the clip by distance and sets the height last. Positions are
 * compared directly with the owner's, so both nodes must share a parent.
 */
#include "world/actores/mascota.h"

#include <array>
#include <cmath>

#include "core/catalogo/elenco.h"
#include "core/quality.h"
#include "motor/animacion/modelo.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/figura.h"
#include "world/actores/nodos.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

using motor::Color;

constexpr Color BLANCO(1, 1, 1);
// Each row's code must be unique, since tipo_de returns the first match. A flight height of zero
// means the pet walks.
constexpr std::array<Mascota::Tipo, 10> TIPOS = {{
    {"pet_halcon", "sf_halcon", 0.72, 1.5, Color(0.55f, 1.0f, 0.65f), false, "", BLANCO, "reposo"},
    {"pet_zorro", "fa_zorro", 0.8, 0.0, Color(1.0f, 0.82f, 0.3f), false, "", BLANCO, "reposo"},
    {"pet_lobo", "fa_lobo", 0.84, 0.0, Color(0.75f, 0.85f, 1.0f), false, "", BLANCO, "reposo2"},
    {"pet_cuervo", "fa_cuervo", 0.72, 1.4, Color(0.65f, 0.5f, 1.0f), false, "", BLANCO, "reposo"},
    {"pet_oso", "fa_oso", 0.5, 0.0, Color(0.9f, 0.7f, 0.45f), false, "", BLANCO, "reposo"},
    {"pet_conejo", "fa_conejo", 1.0, 0.0, Color(0.6f, 0.8f, 1.0f), false, "", BLANCO, "reposo"},
    {"pet_tigre", "fa_tigre", 0.5, 0.0, Color(1.0f, 0.6f, 0.2f), true, "", BLANCO, "reposo"},
    {"pet_dragon", "fa_dragon", 0.5, 1.3, Color(1.0f, 0.35f, 0.3f), true, "brasas", Color(1.0f, 0.45f, 0.15f),
     "reposo"},
    {"pet_leon", "fa_leon", 0.5, 0.0, Color(1.0f, 0.8f, 0.3f), true, "destellos", Color(1.0f, 0.85f, 0.4f), "reposo2"},
    {"pet_pez", "fa_pez", 0.9, 1.2, Color(0.5f, 0.9f, 1.0f), false, "motas", Color(0.7f, 0.95f, 1.0f), "reposo"},
}};

}  // namespace

std::span<const Mascota::Tipo> Mascota::tipos() { return TIPOS; }

const Mascota::Tipo* Mascota::tipo_de(std::string_view c) {
    for (const Tipo& t : TIPOS)
        if (t.codigo == c) return &t;
    return nullptr;
}

std::shared_ptr<motor::Modelo> Mascota::escena_de(std::string_view c) {
    const Tipo* t = tipo_de(c);
    if (!t) return nullptr;
    const std::string ruta = "models/" + std::string(t->modelo) + ".glb";
    if (!motor::Recursos::global().existe(ruta)) return nullptr;
    return motor::Modelo::cargar(ruta);
}

Mascota::Mascota(std::string nombre) : motor::Nodo3D(std::move(nombre)) { poner_proceso(true); }

void Mascota::poner(std::string_view c) {
    if (c == codigo) return;
    // Stored before loading, so a code without a model leaves no pet and is not tried again on a
    // repeated call.
    codigo = std::string(c);
    if (fig) borrar_nodo(fig);
    fig = nullptr;
    auto escena = escena_de(c);
    if (!escena) return;
    // Not null here: escena_de gives a scene only for a code found in the table.
    const Tipo* t = tipo_de(c);
    fig = crear<Figura>("figura_mascota");
    fig->montar(escena, "criatura");
    for (auto n : {anim::REPOSO, anim::REPOSO2, anim::CAMINAR, anim::CORRER}) fig->en_bucle(n, true);
    fig->poner_escala(static_cast<float>(t->tamano * Elenco::escala_de(t->modelo)));
    if (t->rara) fig->brillo_contorno(t->color, 0.35, 1.2);
    if (!t->chispas.empty()) fig->poner_efecto(t->chispas, t->color_chispas);
    const Quality* q = Quality::uno();
    if (!q || q->nivel > 0) fig->trazo();
    fig->animar(t->reposo);
    // Starts beside the owner, so the pet does not have to cross the map from the origin.
    if (auto* d = dueno.get()) poner_posicion(d->posicion() + glm::vec3(0.9f, 0, 0.9f));
}

void Mascota::atacar(glm::vec3 objetivo) {
    if (!fig) return;
    glm::vec3 d = objetivo - posicion();
    d.y = 0;
    // A target almost at the pet's own spot gives no usable direction, so the pet keeps its
    // heading.
    if (glm::length(d) > 0.05f) fig->mirar_hacia(d);
    fig->animar(anim::GOLPE, true, 0.55);
}

glm::vec3 Mascota::punto_seguir() const {
    auto* d = dueno.get();
    if (!d) return posicion();
    const glm::mat4 t = d->transformacion();
    // Forward is the negative z axis: an unturned owner at the origin puts the target at (0.9, 0,
    // 1.1).
    const glm::vec3 adelante = -glm::normalize(glm::vec3(t[2]));
    const glm::vec3 derecha = glm::normalize(glm::vec3(t[0]));
    return d->posicion() - adelante * static_cast<float>(ATRAS) + derecha * static_cast<float>(DERECHA);
}

void Mascota::procesar(double delta) {
    auto* d = dueno.get();
    if (!fig || !d) return;
    reloj += delta;
    const Tipo* t = tipo_de(codigo);
    const glm::vec3 meta = punto_seguir();
    glm::vec3 p = posicion();
    glm::vec2 dif(meta.x - p.x, meta.z - p.z);
    const double dist = glm::length(dif);
    // Distance is measured on the ground only, so flight height never triggers the jump.
    if (dist > SALTO) {
        p.x = meta.x;
        p.z = meta.z;
    } else if (dist > QUIETA) {
        const double vel = dist < CERCA ? LENTA : RAPIDA;
        // The step is capped at the distance left, so a long frame cannot overshoot: at 3.4 a
        // second, 0.1 s would cover 0.34, but with 0.3 to go it moves 0.3.
        const double paso = std::min(dist, vel * delta);
        const glm::vec2 dir = dif / static_cast<float>(dist);
        p.x += dir.x * static_cast<float>(paso);
        p.z += dir.y * static_cast<float>(paso);
        fig->mirar_hacia({dir.x, 0, dir.y});
        // The running clip starts at 2.2, before the faster speed sets in at 3.0.
        fig->animar(dist > CORRE_DESDE ? anim::CORRER : anim::CAMINAR);
    } else {
        fig->animar(t->reposo);
    }
    double suelo = terreno ? terreno->altura(p.x, p.z) : d->posicion().y;
    // A flyer sways around its height: with 1.5 it stays between 1.38 and 1.62 above the ground.
    if (t->vuela > 0.0) suelo += t->vuela + BAMBOLEO * std::sin(BAMBOLEO_RAD_S * reloj);
    p.y = static_cast<float>(suelo);
    poner_posicion(p);
}

}  // namespace velmora
