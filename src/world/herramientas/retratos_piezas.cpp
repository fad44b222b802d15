/*
 * Renders catalogue pieces and weapons one at a time and saves each as a square PNG icon. _leer
 * queues one job per list entry; the job, _pieza or _arma, replaces the current subject under
 * _raiz, then waits, aims the camera, waits again and calls _icono. That last step photographs,
 * crops, scales and writes the result. The single _sujeto is shared by all jobs, so one must have
 * taken its photo before the next begins.
 */
#include "world/herramientas/retratos_piezas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/vestidor.h"
#include "motor/animacion/modelo.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/estudio.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/operaciones_imagen.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/actores/figura.h"
#include "world/actores/materiales_figura.h"
#include "world/herramientas/fotos_guia.h"

namespace velmora {
namespace {

using motor::Valor;

// Framing for each body place: the height looked at, the camera distance and the turn in degrees.
// Arms and feet are turned to 100 and so show more of their side than the others at 152.
constexpr RetratosPiezas::Hueco HUECOS[] = {
    {2, "casco", 1.6f, 1.4f, 180.0f - 28.0f},   {3, "pecho", 1.25f, 2.2f, 180.0f - 28.0f},
    {4, "piernas", 0.6f, 2.4f, 180.0f - 28.0f}, {5, "brazos", 1.0f, 2.0f, 180.0f - 80.0f},
    {6, "pies", 0.18f, 1.4f, 180.0f - 80.0f},
};

// A missing or unreadable colour becomes white.
motor::Color color_de(const Valor& r) {
    return motor::Color::desde_hex(r.texto("color", "#ffffff")).value_or(motor::Color(1, 1, 1));
}

}  // namespace

// The result points into a constant table, so the delayed steps in _pieza can keep it. Null means
// the slot is not a body place.
const RetratosPiezas::Hueco* RetratosPiezas::hueco(int slot) {
    for (const Hueco& h : HUECOS)
        if (h.slot == slot) return &h;
    return nullptr;
}

// Stretches tiers 1 to 12 over levels up to 15, rounding halves up: tier 1 gives 1, tier 6 gives
// 7.5 and so 8, tier 12 gives 15.
int RetratosPiezas::nivel_arma(int tier) { return static_cast<int>(std::floor(tier * 15.0 / 12.0 + 0.5)); }

// Angles in degrees. Models over 0.6 long lean 45 degrees, which lays them along the icon's
// diagonal and uses more of the square; shorter ones lean 12. Names containing "capa" get their
// own view, whatever their length.
glm::vec3 RetratosPiezas::giro_arma(const std::string& modelo, float largo) {
    if (modelo.find("capa") != std::string::npos) return {8, 155, 0};
    return largo > 0.6f ? glm::vec3(10, -25, -45) : glm::vec3(10, -25, -12);
}

// Crops to the used pixels and centres them in a square 8 percent larger than the longer side. A
// 500 by 200 subject gets a 540 square with offsets 20 and 170. Fewer than 4 pixels either way
// counts as an empty photo.
std::optional<motor::Imagen> RetratosPiezas::icono(const motor::Imagen& foto) {
    std::optional<motor::RectPixeles> r = motor::OperacionesImagen::rect_usado(foto);
    if (!r || r->ancho < 4 || r->alto < 4) return std::nullopt;
    const int lado = static_cast<int>(std::max(r->ancho, r->alto) * 1.08);
    const motor::Imagen cuadro =
        motor::OperacionesImagen::copiar(foto, *r, lado, lado, (lado - r->ancho) / 2, (lado - r->alto) / 2);
    return motor::OperacionesImagen::lanczos(cuadro, LADO, LADO);
}

RetratosPiezas::RetratosPiezas(EscenaHerramientas& e, std::string lista_json, SalidaHerramienta salida)
    : TallerFotos(e, "retratos_piezas", std::move(lista_json), std::move(salida)) {}

bool RetratosPiezas::_leer(const Valor& lista) {
    if (!lista.es_lista()) return false;
    for (std::size_t i = 0; i < lista.tam(); ++i) {
        const Valor r = lista.en(i);
        const std::string codigo = r.texto("code");
        // The code is used as the file name of the icon, so it is checked before a job is queued.
        if (!SalidaHerramienta::nombre_valido(codigo)) {
            motor::avisar("[retratos] código que no sirve de archivo, se salta: \"" + codigo + "\"");
            continue;
        }
        // The key "arma" alone decides the kind of job. Each job keeps its own copy of r, since
        // the loop's value is gone by the time it runs.
        if (r.tiene("arma"))
            trabajo([this, r] { _arma(r); });
        else
            trabajo([this, r] { _pieza(r); });
    }
    return true;
}

// The jobs leave these settings alone and just swap the subject and move the camera, so the icons
// share one light and one picture size.
void RetratosPiezas::_preparar(motor::Estudio& e) {
    e.redimensionar(900, 900);
    e.entorno.ambiente = {0.66f, 0.68f, 0.74f};
    e.entorno.energia_ambiente = 0.9f;
    e.entorno.fondo = motor::Fondo::CIELO;  // the reflections' source; the background stays transparent
    e.entorno.cielo.alto = {0.32f, 0.42f, 0.6f};
    e.entorno.cielo.horizonte = {0.75f, 0.75f, 0.78f};
    _clave->poner_rotacion_euler({glm::radians(-35.0f), glm::radians(-25.0f), 0.0f});
    _clave->energia = 1.7f;
    poner_contraluz(-20.0f, 150.0f, 0.7f, {0.85f, 0.9f, 1.0f});
}

std::string RetratosPiezas::_cierre() const { return "[retratos] listo: " + std::to_string(_hechas); }

// Can be called with no subject. Clearing the pointer keeps a later call from releasing the same
// node twice.
void RetratosPiezas::_soltar() {
    if (_sujeto) _raiz->soltar(_sujeto);
    _sujeto = nullptr;
}

void RetratosPiezas::_pieza(const Valor& r) {
    const Hueco* h = hueco(r.ent("slot", 0));
    if (!h) return;  // not a body place: skipped without a line
    const std::string codigo = r.texto("code"), set = r.texto("set");
    // Slots 2 to 6 become piece indices 0 to 4.
    const PieceSpec spec = Vestidor::pieza_de_set(h->slot - 2, set, false);
    const std::string archivo = "h_" + spec.tallo;
    // Checked before _soltar, so an entry without a model is reported without building a body for
    // it.
    if (!motor::Recursos::global().existe("models/persona/" + archivo + ".glb")) {
        motor::avisar("[retratos] sin pieza: " + codigo + " " + archivo);
        return;
    }
    _soltar();
    auto* f = _raiz->crear<Figura>("pieza");
    _sujeto = f;
    if (!f->montar_nombre("persona_h", "personaje")) {
        motor::avisar("[retratos] sin pieza: " + codigo + " persona_h");
        _soltar();
        return;
    }
    f->en_bucle("reposo", true);
    f->animar("reposo", true);
    const motor::Color c = color_de(r);
    f->poner_pieza("p", archivo, c, spec.metal, spec.rugosidad, spec.brillo, 0,
                   Aspecto::acabado(Vestidor::nivel_set(set), c, 0, false));
    // Hides the body's own meshes and leaves those named "pieza_", so the photo shows the piece
    // alone, still worn in the resting pose. It has to come after poner_pieza, or the piece would
    // not be there to be told apart.
    f->recorrer([](motor::Nodo& n) {
        if (dynamic_cast<motor::InstanciaMalla*>(&n) && !n.nombre().starts_with("pieza_")) n.poner_visible(false);
    });
    f->plantar_giro(glm::radians(static_cast<double>(h->giro)));
    // The photo waits for two delays, one after posing and one after moving the camera. The code
    // is captured by copy because r is a reference that need not last that long.
    luego(6, [this, h, codigo] {
        _cam->mirar_desde({0, h->alto + 0.1f, h->distancia}, {0, h->alto, 0});
        luego(3, [this, codigo] { _icono(codigo); });
    });
}

void RetratosPiezas::_arma(const Valor& r) {
    const std::string codigo = r.texto("code"), modelo = r.texto("arma");
    const std::string ruta = "models/" + modelo + ".glb";
    // The name is checked before it is used in a path. A refused name, a missing file and a failed
    // load all end as null and share the message below.
    std::shared_ptr<motor::Modelo> m =
        SalidaHerramienta::nombre_valido(modelo) && motor::Recursos::global().existe(ruta) ? motor::Modelo::cargar(ruta)
                                                                                           : nullptr;
    if (!m) {
        motor::avisar("[retratos] sin arma: " + codigo + " " + modelo);
        return;
    }
    _soltar();
    auto* pivote = _raiz->crear<motor::Nodo3D>("arma");
    _sujeto = pivote;
    auto* inst = static_cast<motor::Nodo3D*>(pivote->agregar(m->instanciar()));
    const int tier = std::clamp(r.ent("tier", 1), 1, 12);
    const motor::Color c = color_de(r);
    FinishParams acabado = Aspecto::acabado(nivel_arma(tier), c, 0, false);
    // Derives an overall tint from the finish's accent, stronger with the tier: k is 0.098 at tier
    // 1 and 0.296 at tier 12, where a pure red accent gives about (1, 0.7, 0.7). The break must
    // stay right after push_back, since growing the list can invalidate both the loop's iterators
    // and p.
    for (FinishParams::Param& p : acabado.params)
        if (p.nombre == "ropa_acento") {
            const float k = 0.08f + 0.018f * static_cast<float>(tier);
            acabado.params.push_back(
                {"tinte", glm::vec4(glm::mix(glm::vec3(1.0f), glm::vec3(p.valor), k), 1.0f), true});
            break;
        }
    // Gives each standard surface a figure material built from its own. The fixed metal and
    // aspereza go in first, so a finish parameter of the same name wins. Surfaces with another
    // kind of material are left as they are.
    inst->recorrer([&](motor::Nodo& n) {
        auto* im = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (!im || !im->malla()) return;
        for (std::size_t s = 0; s < im->malla()->num_superficies(); ++s) {
            const motor::MaterialEstandar* e = MaterialesFigura::como_estandar(im->material_activo(s));
            if (!e) continue;
            MaterialesFigura::Mat g = MaterialesFigura::desde_estandar(*e);
            g->poner("metal", 0.55f);
            g->poner("aspereza", 0.85f);
            for (const FinishParams::Param& p : acabado.params) {
                if (p.color)
                    g->poner_color(p.nombre, p.valor);
                else
                    g->poner(p.nombre, p.valor.x);
            }
            im->poner_material_superficie(s, g);
        }
    });
    // Measured before the pivot turns, so largo and ancho are the model's own sizes and the centre
    // still needs the rotation applied below. Empty bounds become a 0.2 cube, which keeps the
    // camera distance usable.
    motor::CajaEjes caja = FotosGuia::caja_mallas(*inst);
    if (caja.vacia()) caja = motor::CajaEjes({-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f});
    const float largo = caja.tamano().y, ancho = caja.tamano().x;
    const glm::vec3 g = glm::radians(giro_arma(modelo, largo));
    pivote->poner_rotacion_euler(g);
    // Moved so the turned centre of its bounds is at the origin.
    pivote->poner_posicion(-(pivote->rotacion() * caja.centro()));
    luego(4, [this, largo, ancho, codigo] {
        // Backs off with the larger side: a weapon 1.0 long is seen from 2.6. The fixed 0.3 keeps
        // the camera clear of very small models.
        _cam->mirar_desde({0, 0, std::max(largo, ancho) * 2.3f + 0.3f}, {0, 0, 0});
        luego(3, [this, codigo] { _icono(codigo); });
    });
}

// Counts a portrait in _hechas only once its file is written, so the closing line reports saved
// icons and not attempts. A photo that could not be taken ends here without a message.
void RetratosPiezas::_icono(const std::string& codigo) {
    std::optional<motor::Imagen> foto = tomar();
    if (!foto) return;
    std::optional<motor::Imagen> ic = icono(*foto);
    if (!ic) {
        motor::avisar("[retratos] vacío: " + codigo);
        return;
    }
    if (auto b = motor::SalidaImagen::png(*ic); b && escribir(codigo + ".png", *b)) ++_hechas;
}

}  // namespace velmora
