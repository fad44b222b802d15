/*
 * Builds a mount from a table row, scales its model to the wanted length and each frame moves the
 * rider's body to the saddle. poner loads or rescales the model and restarts the centring;
 * procesar then counts three frames, shifts the model so the saddle is over this node's origin,
 * records the saddle height and hangs the wings, which depend on that height. sentar comes after
 * poner, because the riding pose takes its fold value from the current code. Nothing is placed
 * until there are a model, a rider and a rider's body.
 */
#include "world/actores/montura.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "motor/animacion/esqueleto.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/figura.h"
#include "world/actores/materiales_figura.h"
#include "world/actores/nodos.h"
#include "world/actores/sentado.h"

namespace velmora {

namespace {

using motor::Color;

// Each row gives code, model file, length at stage 0, leg fold for Sentado, saddle bone, saddle
// offset up and toward -z from that bone, colour, wings model and effect. The bone name must match
// one in that model's skeleton, otherwise punto_silla falls back to a fixed point.
constexpr std::array<Montura::Tipo, 5> TIPOS = {{
    {"mt_corcel", "fa_caballo", 2.7, 0.25, "Horse_Spine_1", 0.1, 0.42, Color(1.0f, 0.86f, 0.55f), "ala_pluma",
     "charge"},
    {"mt_huargo", "fa_lobo", 2.0, 0.75, "Bone_001", 0.06, 0.22, Color(0.55f, 0.7f, 1.0f), "ala_cuero", "whirl"},
    {"mt_tigre", "fa_tigre", 2.8, 0.7, "spine_2", 0.06, 0.34, Color(1.0f, 0.6f, 0.2f), "ala_cristal", "slash"},
    {"mt_oso", "fa_oso", 2.4, 0.65, "Ursidae_Spine_1", 0.16, 0.28, Color(0.95f, 0.72f, 0.4f), "ala_hoja", "quake"},
    {"mt_dragon", "fa_dragon_montura", 3.2, 0.45, "Horse_Spine-node", 0.08, 0.4, Color(1.0f, 0.32f, 0.2f), "ala_cuero", "fire"},
}};
constexpr std::array<std::string_view, 1> SIEMPRE_ALAS = {"mt_dragon"};
constexpr std::array<std::string_view, 1> QUIETO_CAMINANDO = {"mt_huargo"};
// GLOW and PULSO are indexed by stage, so they need one entry for each value the clamp in poner
// lets through, 0 to 3.
constexpr std::array<double, 4> GLOW = {0.22, 0.45, 0.62, 0.85};
constexpr std::array<double, 4> PULSO = {0.0, 0.0, 1.2, 1.8};

}  // namespace

std::span<const Montura::Tipo> Montura::tipos() { return TIPOS; }

const Montura::Tipo* Montura::tipo_de(std::string_view c) {
    for (const Tipo& t : TIPOS)
        if (t.codigo == c) return &t;
    return nullptr;
}
// The lookups by code give a neutral default for a code without a row, so callers need not test
// for one first.
double Montura::largo_de(std::string_view c) { return tipo_de(c) ? tipo_de(c)->largo : 2.5; }
double Montura::encoge_de(std::string_view c) { return tipo_de(c) ? tipo_de(c)->encoge : 0.4; }
motor::Color Montura::color_de(std::string_view c) { return tipo_de(c) ? tipo_de(c)->color : Color(1, 1, 1); }
std::string_view Montura::fx_de(std::string_view c) { return tipo_de(c) ? tipo_de(c)->fx : "charge"; }
bool Montura::siempre_alas(std::string_view c) {
    return std::find(SIEMPRE_ALAS.begin(), SIEMPRE_ALAS.end(), c) != SIEMPRE_ALAS.end();
}
bool Montura::quieto_caminando(std::string_view c) {
    return std::find(QUIETO_CAMINANDO.begin(), QUIETO_CAMINANDO.end(), c) != QUIETO_CAMINANDO.end();
}

std::shared_ptr<motor::Modelo> Montura::escena_de(std::string_view c) {
    const Tipo* t = tipo_de(c);
    if (!t) return nullptr;
    const std::string ruta = "models/" + std::string(t->modelo) + ".glb";
    if (!motor::Recursos::global().existe(ruta)) return nullptr;
    return motor::Modelo::cargar(ruta);
}

Montura::Montura(std::string nombre) : motor::Nodo3D(std::move(nombre)) {
    poner_proceso(true);
    poner_prioridad(motor::Esqueleto::PRIORIDAD + 10);  // after the mount's own pose is worked out
}

void Montura::poner(std::string_view c, int e, bool detalle) {
    e = std::clamp(e, 0, 3);
    // Repeating a call with the same code and stage changes nothing, which keeps the centring and
    // the wings from starting over. The first call gets through because etapa starts at -1,
    // outside the clamped range.
    if (c == codigo && e == etapa) return;
    const bool nuevo = c != codigo;
    if (nuevo) {
        if (fig) borrar_nodo(fig);
        fig = nullptr;
        _quitar_alas();
        codigo = std::string(c);
        auto escena = escena_de(c);
        if (escena) {
            fig = crear<Figura>("figura_montura");
            fig->montar(escena, "criatura");
            for (auto n : {anim::REPOSO, anim::REPOSO2, anim::CAMINAR, anim::CORRER}) fig->en_bucle(n, true);
            // Measured once per model, in the model's own space. A later stage change starts again
            // from this same box, so the stage scales do not pile up.
            _medir();
            _parado();
        }
    }
    etapa = e;
    if (!fig) return;
    const motor::CajaEjes& b = _caja;
    // The longer horizontal side counts as the length, and the floor of 0.1 avoids dividing by
    // almost zero. For mt_corcel at stage 3 with a box 2.0 long, the scale is 2.7 / 2.0 * 1.27 =
    // 1.7145.
    const double mayor = std::max(0.1, static_cast<double>(std::max(b.tamano().x, b.tamano().z)));
    _escala = largo_de(c) / mayor * (1.0 + 0.09 * e);
    fig->poner_escala(static_cast<float>(_escala));
    fig->poner_posicion({0, 0, 0});
    motor::Esqueleto* esq = fig->esqueleto();
    const Tipo* t = tipo_de(c);
    _hueso = esq && t ? esq->buscar_hueso(t->hueso) : -1;
    // Gathers the transforms from the skeleton up to, but not including, fig, each parent
    // multiplied on the left. fig is left out because procesar moves it later; punto_silla applies
    // its current transform itself.
    _cadena = glm::mat4(1.0f);
    if (esq)
        for (motor::Nodo* n = esq; n && n != fig; n = n->padre())
            if (auto* n3 = dynamic_cast<motor::Nodo3D*>(n)) _cadena = n3->transformacion() * _cadena;
    // The new scale and the position reset to zero make the earlier centring shift invalid, so
    // procesar has to work it out again.
    _centrado = 0;
    fig->brillo_contorno(color_de(c), GLOW[static_cast<std::size_t>(e)], PULSO[static_cast<std::size_t>(e)]);
    _poner_aura(detalle);
    // Only noted here: procesar hangs the wings once the saddle height is known. mt_dragon has
    // them at every stage whatever detalle says; the others need stage 3 and detalle. Existing
    // wings go now because their size and height follow the stage.
    _quiere_alas = t && !t->alas.empty() && (siempre_alas(c) || (e >= 3 && detalle));
    _quitar_alas();
}

void Montura::_medir() {
    _caja = motor::CajaEjes();
    // Undoing fig's global transform makes the box independent of where the rider stands, how it
    // is turned and how fig is scaled.
    const glm::mat4 a_fig = glm::inverse(fig->global());
    fig->recorrer([&](motor::Nodo& n) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (mi && mi->malla()) _caja.crecer(mi->malla()->caja().transformada(a_fig * mi->global()));
    });
    // Without any mesh a box of side 1 stands in, so the scale in poner becomes the row's length
    // itself, 2.4 for mt_oso at stage 0.
    if (_caja.vacia()) _caja = motor::CajaEjes({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
}

void Montura::_parado() {
    if (!fig) return;
    // These kinds stand by holding the walk clip at 0.05 with speed 0. Whatever plays a clip
    // afterwards must set the speed back to 1, as animar and atacar do.
    if (quieto_caminando(codigo) && fig->animador && fig->animador->tiene_animacion(anim::CAMINAR)) {
        fig->animar(anim::CAMINAR, true);
        fig->animador->buscar(0.05, true);
        fig->velocidad_anim(0.0);
    } else {
        fig->velocidad_anim(1.0);
        fig->animar(anim::REPOSO);
    }
}

void Montura::animar(std::string_view n) {
    if (!fig) return;
    if (n == anim::CAMINAR || n == anim::CORRER) {
        _caminando = true;
        fig->velocidad_anim(1.0);
        fig->animar(n);
    } else if (n == anim::REPOSO || n == anim::MORIR) {
        // Acts only after walking or when nothing has played yet, so asking for rest again and
        // again does not restart the standing pose.
        if (_caminando || fig->anim_actual.empty()) {
            _caminando = false;
            _parado();
        }
    }
}

void Montura::atacar() {
    if (!fig) return;
    fig->velocidad_anim(1.0);
    fig->animar(anim::GOLPE, true, 0.7);
}

void Montura::sentar(Figura& j) {
    jinete = &j;
    motor::Esqueleto* e = j.esqueleto();
    // The rider is stored before this test, so a rider without a skeleton is still lifted by
    // procesar. A second call while seated adds no second modifier.
    if (!e || _sentado) return;
    _sentado = e->crear<Sentado>(&j);
    _sentado->encoge = encoge_de(codigo);
}

void Montura::bajar() {
    if (_sentado) borrar_nodo(_sentado);
    _sentado = nullptr;
}

glm::vec3 Montura::punto_silla() {
    if (!fig || _hueso < 0) return {0, 1.2f, 0};
    motor::Esqueleto* esq = fig->esqueleto();
    if (!esq) return {0, 1.2f, 0};
    const glm::vec3 hueso = glm::vec3(esq->pose_global(_hueso)[3]);
    // Takes the bone's origin from skeleton space through _cadena into fig's space, then through
    // fig's transform into this node's space.
    const glm::vec3 p = glm::vec3(fig->transformacion() * _cadena * glm::vec4(hueso, 1.0f));
    const double k = 1.0 + 0.09 * etapa;
    const Tipo* t = tipo_de(codigo);
    // The offsets grow with the stage just as the model does: mt_oso at stage 2 has k = 1.18, so
    // 0.189 up and 0.330 toward -z. t cannot be null here, since a valid _hueso is only found
    // through the row of this same code.
    return p + glm::vec3(0, static_cast<float>(t->sobre * k), static_cast<float>(-t->adelante * k));
}

void Montura::_poner_aura(bool detalle) {
    const bool ver = etapa >= 2 && detalle;
    if (!ver) {
        // The aura is hidden rather than freed, so a later stage can show the same node again.
        if (_aura) _aura->poner_visible(false);
        return;
    }
    if (!_aura) _aura = crear_aura_suelo(*this, "aura_montura", 0.05f);
    // Stage 2 gives side 3.0 and strength 0.9; stage 3 gives 3.6 and 1.2.
    const float lado = static_cast<float>(3.0 + 0.6 * (etapa - 2));
    _aura->poner_escala({lado, 1.0f, lado});
    poner_aura_suelo(*_aura, color_de(codigo), 0.9 + 0.3 * (etapa - 2));
    _aura->poner_visible(true);
}

void Montura::_quitar_alas() {
    if (_alas) borrar_nodo(_alas);
    _alas = nullptr;
}

void Montura::_colgar_alas() {
    const Tipo* t = tipo_de(codigo);
    if (!t || t->alas.empty()) return;
    const std::string ruta = "models/" + std::string(t->alas) + ".glb";
    if (!motor::Recursos::global().existe(ruta)) return;
    auto m = motor::Modelo::cargar(ruta);
    if (!m) return;
    _alas = crear<motor::Nodo3D>("alas_montura");
    _alas->poner_posicion({0, static_cast<float>(0.97 * alto_silla), -0.3f});
    _alas->poner_rotacion(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    _alas->poner_escala(static_cast<float>(1.5 + 0.12 * etapa));
    auto* inst = static_cast<motor::Nodo3D*>(_alas->agregar(m->instanciar()));
    const motor::Color col = color_de(codigo);
    inst->recorrer([&](motor::Nodo& n) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (!mi || !mi->malla()) return;
        for (std::size_t s = 0; s < mi->malla()->num_superficies(); ++s) {
            // Standard materials are converted and other kinds are replaced by the "magia" recipe.
            // The result is set on this instance's surface, leaving the mesh's own material as it
            // was.
            const auto* e = MaterialesFigura::como_estandar(mi->malla()->material(s).get());
            auto mat = e ? MaterialesFigura::desde_estandar(*e) : MaterialesFigura::instancia("magia");
            if (!mat) continue;
            mat->poner_color("emision_color", col.vec4());
            mat->poner("emision_fuerza", 0.7f);
            mat->poner("emision_borde", 0.4f);
            mat->poner("emision_pulso", 1.5f);
            mi->poner_material_superficie(s, mat);
        }
    });
}

void Montura::procesar(double delta) {
    if (!fig || !jinete || !jinete->cuerpo) return;
    if (_centrado < 3) {
        ++_centrado;
        if (_centrado == 3) {
            const glm::vec3 s0 = punto_silla();
            // Only x and z are cancelled, so the feet keep their height: a saddle at (0.2, 1.5,
            // -0.4) moves fig by (-0.2, 0, 0.4) and leaves alto_silla at 1.5.
            fig->poner_posicion(fig->posicion() - glm::vec3(s0.x, 0, s0.z));
            alto_silla = s0.y;
            if (_quiere_alas && !_alas) _colgar_alas();
        }
    }
    // Read again, because the shift above has just moved the saddle and the animation moves the
    // bone from frame to frame.
    const glm::vec3 s = punto_silla();
    // The body's origin goes cadera below the saddle so that the hips meet it: a saddle at 1.5
    // puts the body at 1.5 - 0.89 = 0.61.
    const glm::vec3 objetivo(s.x, s.y - static_cast<float>(cadera), s.z);
    // The first two frames snap to the target. After that the body closes a share of the gap that
    // depends on delta, about 34% at 1/60 s, so the smoothing keeps its pace at any frame rate.
    glm::vec3 p = jinete->cuerpo->posicion();
    if (_centrado < 3)
        p = objetivo;
    else
        p += (objetivo - p) * static_cast<float>(1.0 - std::exp(-25.0 * delta));
    jinete->cuerpo->poner_posicion(p);
    jinete->lift_montado = p.y;
}

}  // namespace velmora
