// Figure-wide material operations: tints, the hit flash, rim glows, the
// golden look, the pet outline, the particle aura, and reuse.
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "core/quality.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/particulas.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura_gradiente.h"
#include "world/actores/figura.h"
#include "world/actores/mascota.h"
#include "world/actores/materiales_figura.h"
#include "world/actores/nodos.h"

namespace velmora {

namespace {
// Handed out by reference when a zone is unknown, so zona() adds no entry to _zonas and its
// callers can loop over the result without a check.
const std::vector<Figura::Mat> SIN_ZONA;
}

const std::vector<Figura::Mat>& Figura::zona(std::string_view z) const {
    auto it = _zonas.find(z);
    return it == _zonas.end() ? SIN_ZONA : it->second;
}

// Reads the colour that color_base_meta stored as a list of r, g, b, a. A material without that
// list counts as white, so a tint multiplied by it comes out unchanged.
motor::Color Figura::color_base(const motor::MaterialShader& m) {
    const motor::Valor v = m.meta("color_base");
    if (!v.es_lista() || v.tam() < 3) return motor::Color(1, 1, 1, 1);
    return motor::Color(static_cast<float>(v.en(0).a_real(1)), static_cast<float>(v.en(1).a_real(1)),
                        static_cast<float>(v.en(2).a_real(1)), static_cast<float>(v.en(3).a_real(1)));
}

void Figura::golpear(bool dolor) {
    // Struck again before a frame (the life drop and the blow of one
    // snapshot): the flash is at its height and the reaction was asked for.
    if (_golpeada) return;
    _golpeada = true;
    // A flash already at full height has its value in the materials, so a new blow writes nothing
    // to them.
    if (_golpe < 1.0) {
        _golpe = 1.0;
        // A figure not drawn (hidden by the level of detail) takes the value at its next frame.
        if (visible())
            for (const Mat& m : _materiales) m->poner("golpe", 1.0f);
    }
    // The pain clip is posed by the next animation step, not here. While a
    // lock runs it is refused (a mount takes no pain clip either).
    if (!dolor || _bloqueo > 0.0 || anim_actual == anim::DOLOR) return;
    if (visible() || montura()) return _animar(anim::DOLOR, false, BLOQUEO_DOLOR, false);
    // Not drawn: the pain as asked, its clip started when the figure shows.
    if (!_tiene_dolor()) return;
    // Records the clip name and the lock without touching the animator, so code that reads
    // anim_actual and _bloqueo sees the pain while the figure is hidden. The flag marks the clip
    // as still to be started by _mostrar_dolor.
    anim_actual.assign(anim::DOLOR);
    _bloqueo = BLOQUEO_DOLOR;
    _al_empezar_clip();
    _dolor_oculto = true;
}

bool Figura::_tiene_dolor() {
    // A negative value means the animator has not been asked yet; the answer, 0 or 1, is then kept
    // for later calls.
    if (_con_dolor < 0) _con_dolor = animador && animador->tiene_animacion(anim::DOLOR) ? 1 : 0;
    return _con_dolor == 1;
}

void Figura::_mostrar_dolor() {
    _dolor_oculto = false;
    // If another clip took over or the lock ran out while the figure was hidden, there is no pain
    // left to show.
    if (anim_actual != anim::DOLOR || _bloqueo <= 0.0 || !animador) return;
    animador->poner_velocidad(1.0);
    animador->reproducir_sin_posar(anim::DOLOR, MEZCLA, 1.0);
    // Starts the clip at the time already spent in the lock: with a lock of 0.5 s and 0.2 s left,
    // it begins 0.3 s in.
    animador->buscar(BLOQUEO_DOLOR - _bloqueo, false);
}

void Figura::tinte(const motor::Color& c) {
    // Multiplies by the stored base colour, so a white tint brings back the modelled colour and
    // repeated calls do not build on each other.
    for (const Mat& m : _materiales) m->poner_color("tinte", c.vec4() * color_base(*m).vec4());
}

void Figura::tintar_zona(std::string_view z, const motor::Color& c) {
    // Unlike tinte(), the colour is written as given and takes the place of the base colour.
    for (const Mat& m : zona(z)) m->poner_color("tinte", c.vec4());
}

// Overwrites the emission of each material in the list, including one a worn piece brought with
// it; a strength of zero puts the glow out.
void Figura::brillo_contorno(const motor::Color& c, double fuerza, double pulso) {
    for (const Mat& m : _materiales) {
        m->poner_color("emision_color", c.vec4());
        m->poner("emision_fuerza", static_cast<float>(fuerza));
        m->poner("emision_borde", 1.0f);
        m->poner("emision_pulso", static_cast<float>(pulso));
    }
}

void Figura::dorar(bool si) {
    for (const Mat& m : _materiales) {
        // Both branches write fixed values; what a material held before is not remembered.
        m->poner("metal", si ? 0.8f : 0.0f);
        m->poner("aspereza", si ? 0.2f : 0.7f);
        m->poner("saturacion", si ? 1.35f : 1.0f);
        m->poner("brillo", si ? 1.25f : 1.0f);
        m->poner_color("emision_color", si ? glm::vec4(1.0f, 0.72f, 0.1f, 1.0f) : glm::vec4(0, 0, 0, 1));
        if (si) m->poner_color("tinte", glm::vec4(1.0f, 0.74f, 0.18f, 1.0f));
    }
    if (si) {
        brillo_contorno(motor::Color(1.0f, 0.8f, 0.2f), 1.8, 2.2);
        poner_efecto("oro", motor::Color(1.0f, 0.82f, 0.25f));
    } else {
        brillo_contorno(motor::Color(0, 0, 0), 0.0, 0.0);
        // The key is the effect name, a bar and the colour, so matching the prefix removes the
        // golden aura in whatever colour and leaves another effect running.
        if (_efecto_clave.rfind("oro|", 0) == 0) poner_efecto("", motor::Color());
    }
}

void Figura::trazo() {
    auto c = MaterialesFigura::contorno_mascota();
    for (const Mat& m : _materiales) m->poner_siguiente_pasada(c);
}

// ---------------------------------------------------------------- particle aura

const Figura::Efecto* Figura::efecto_de(std::string_view tipo) {
    for (const Efecto& e : EFECTOS)
        if (e.tipo == tipo) return &e;
    // A name outside the table gives null; poner_efecto has removed the old aura by then and puts
    // nothing in its place.
    return nullptr;
}

void Figura::poner_efecto(std::string_view tipo, const motor::Color& color) {
    const std::string clave = std::string(tipo) + "|" + color.a_hex();
    // Asking again for the running effect keeps its emitter and its live particles. One already
    // queued for freeing does not count, or the aura would vanish with it.
    if (_efecto && !_efecto->por_liberar() && clave == _efecto_clave) return;
    if (_efecto) borrar_nodo(_efecto.get());
    // Reference and key are cleared before the early return below, so a request that builds
    // nothing leaves no key behind and the same request can succeed later.
    _efecto = motor::Ref<motor::Nodo>();
    _efecto_clave.clear();
    const Efecto* e = efecto_de(tipo);
    const Quality* q = Quality::uno();
    // The lowest graphics level gets no aura; without a Quality object the aura is allowed.
    if (!e || (q && q->nivel == 0)) return;
    static std::shared_ptr<motor::Textura> punto;
    // One dot texture serves every aura. It is made on the first call that has a GL context; until
    // then emitters get a null texture and each call tries again.
    if (!punto && motor::hay_contexto_gl())
        punto = motor::textura_gradiente_radial({{0.0f, glm::vec4(1, 1, 1, 1)}, {1.0f, glm::vec4(1, 1, 1, 0)}}, 32);
    auto* em = crear<motor::EmisorParticulas>("efecto_clase");
    motor::AjustesParticulas a;
    a.cantidad = e->cantidad;
    a.vida = static_cast<float>(e->vida);
    a.espacio = motor::EspacioParticulas::MUNDO;
    a.forma = motor::FormaEmision::ESFERA;
    a.radio = static_cast<float>(e->radio);
    a.direccion = {0, 1, 0};
    a.dispersion = 180.0f;
    a.velocidad_min = static_cast<float>(e->velocidad * 0.5);
    a.velocidad_max = static_cast<float>(e->velocidad);
    a.gravedad = {0, static_cast<float>(e->gravedad), 0};
    if (e->orbita) {
        a.orbita_min = 0.15f;
        a.orbita_max = 0.3f;
    }
    a.escala_min = 0.6f;
    a.escala_max = 1.0f;
    // A particle grows from nothing to full size in the first fifth of its life, then shrinks back
    // to nothing, so it neither pops in nor out.
    a.curva_escala.puntos = {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 0.0f}};
    a.tamano = static_cast<float>(1.7 * e->tamano);
    a.color = color.vec4();
    a.energia = 2.0f;
    a.aditivo = true;
    a.textura = punto;
    em->poner_ajustes(a);
    em->poner_posicion({0, static_cast<float>(e->alto), 0});
    em->poner_emitiendo(true);
    _efecto = em->ref();
    _efecto_clave = clave;
}

// ---------------------------------------------------------------- reuse

void Figura::desequipar_todo() {
    _desmontar();
    if (auto* p = mascota()) borrar_nodo(p);
    _mascota = motor::Ref<motor::Nodo>();
    for (auto& [ranura, p] : _equipo)
        if (auto* a = p.adjunto.get()) borrar_nodo(a);
    // Cleared only after the attached nodes were released through it, since the loop above needs
    // the entries to find them.
    _equipo.clear();
    quitar_meta("kit");
    poner_efecto("", motor::Color());
}

void Figura::reiniciar() {
    desequipar_todo();
    _golpe = 0.0;
    _golpeada = false;
    _dolor_oculto = false;
    _girando = false;
    // A leftover pain clip name would make golpear() refuse the next reaction.
    anim_actual.clear();
    // Setting _golpe to zero does not reach the materials by itself, so a flash cut short is also
    // wiped from them here.
    for (const Mat& m : _materiales) m->poner("golpe", 0.0f);
    if (animador) animador->poner_velocidad(1.0);
}

}  // namespace velmora
