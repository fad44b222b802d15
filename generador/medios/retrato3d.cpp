/*
 * Renders a model's head and shoulders to a transparent square picture, and blends one picture
 * over another on the CPU. A portrait loads the model, builds a small scene with a sun and a
 * camera, poses the figure, frames it from its bounding box and reads the render back. Any step
 * that fails gives an empty result. The 3D renderer and the shared human animations are kept
 * between portraits, while the scene is rebuilt for each one.
 */
#include "generador/medios/retrato3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "generador/medios/pintor.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/caja_ejes.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/recursos.h"

namespace gen::medios {

namespace {

std::shared_ptr<motor::Modelo> modelo_de(const std::string& ruta) {
    auto& r = motor::Recursos::global();
    if (!r.existe(ruta)) return nullptr;
    auto b = r.leer_bytes(ruta);
    return b ? motor::Modelo::desde_bytes(*b, ruta) : nullptr;
}

// Tries to start the renderer once and remembers the outcome, so after a failure later calls
// return nullptr without another warning. The caller must already have a GL context, which is why
// retrato_de_modelo asks for the painter first.
motor::Renderizador3D* renderizador() {
    static std::unique_ptr<motor::Renderizador3D> r;
    static bool probado = false;
    if (!probado) {
        probado = true;
        auto nuevo = std::make_unique<motor::Renderizador3D>();
        if (nuevo->iniciar()) r = std::move(nuevo);
        else motor::avisar("[generador] sin renderizador 3D: los retratos se pintan");
    }
    return r.get();
}

}  // namespace

std::optional<motor::Imagen> retrato_de_modelo(const std::string& nombre, int lado) {
    if (!Pintor::uno()) return std::nullopt;
    auto m = modelo_de("models/" + nombre + ".glb");
    motor::Renderizador3D* r = m ? renderizador() : nullptr;
    if (!r) return std::nullopt;
    static std::shared_ptr<motor::Modelo> humano = modelo_de("models/anim_humano.glb");

    motor::Nodo3D raiz("raiz");
    auto* sol = raiz.crear<motor::LuzSol>("sol");
    sol->mirar_desde({1.5f, 3.0f, -3.0f}, {0, 1, 0});
    sol->energia = 2.4f;
    auto* cam = raiz.crear<motor::Camara3D>("camara");
    auto* figura = static_cast<motor::Nodo3D*>(raiz.agregar(m->instanciar()));
    auto* rep = figura->buscar_como<motor::ReproductorAnimacion>("ReproductorAnimacion");
    auto* esq = figura->buscar_como<motor::Esqueleto>("Esqueleto");
    // Only a figure without its own player borrows the human clips, and only if its skeleton has a
    // "Hips" bone, the sign used here that those clips fit it. Other figures keep the pose they
    // were loaded with.
    if (!rep && esq && esq->buscar_hueso("Hips") >= 0 && humano && humano->animaciones()) {
        rep = figura->crear<motor::ReproductorAnimacion>("ReproductorAnimacion");
        rep->agregar_biblioteca("", humano->animaciones());
        rep->poner_raiz(figura);
    }
    if (rep) {
        // The first clip that exists and starts wins, with "reposo" preferred to "Idle". Nothing
        // advances time here, so the seek to 0.4 picks the pose.
        for (const char* clip : {"reposo", "Idle"})
            if (rep->tiene_animacion(clip) && rep->reproducir(clip, 0.0)) {
                rep->buscar(0.4, true);
                break;
            }
    }
    motor::CajaEjes caja;
    figura->recorrer([&](motor::Nodo& n) {
        if (auto* mm = dynamic_cast<motor::MallaModelo*>(&n); mm && mm->malla() && !mm->malla()->caja().vacia()) {
            caja.crecer(mm->malla()->caja().min);
            caja.crecer(mm->malla()->caja().max);
        }
    });
    if (caja.vacia()) return std::nullopt;
    // Frame the upper half of the figure: head and shoulders in the picture's
    // top half (where the welcome card crops it), the chest below.
    const float alto = std::max(caja.tamano().y, 0.1f);
    const glm::vec3 mira{caja.centro().x, caja.max.y - 0.22f * alto, caja.centro().z};
    // Half the height the picture covers. For a figure 2 units tall with its feet at 0, the camera
    // looks at y = 1.56 and sees from about 1.06 to 2.06, from a distance of 0.5 / tan(15°), about
    // 1.87. The near and far planes scale with the height too, so small and large models are
    // framed alike.
    const float medio = 0.25f * alto;
    const float fov = 30.0f;
    const glm::vec3 dir = glm::normalize(glm::vec3(0.28f, 0.08f, -1.0f));
    cam->poner_fov(fov);
    cam->poner_cerca(alto * 0.02f);
    cam->poner_lejos(alto * 20.0f);
    cam->mirar_desde(mira + dir * (medio / std::tan(glm::radians(fov / 2))), mira);
    motor::Entorno3D ent;
    ent.ambiente = glm::vec3(0.5f);
    auto vista = motor::VistaTextura::crear(lado, lado);
    if (!vista) return std::nullopt;
    motor::OpcionesVista op;
    op.fondo_transparente = true;
    op.msaa = 4;
    r->dibujar_en(*vista, raiz, *cam, ent, op);
    return vista->leer();
}

void componer_encima(motor::Imagen& abajo, const motor::Imagen& arriba) {
    if (abajo.ancho != arriba.ancho || abajo.alto != arriba.alto) return;
    for (std::size_t i = 0; i < abajo.pixeles.size(); i += 4) {
        const float a = arriba.pixeles[i + 3] / 255.0f, b = abajo.pixeles[i + 3] / 255.0f;
        // The usual "over" blend for straight alpha: colours are weighted by their coverage, then
        // divided by the combined alpha. At half alpha each, 200 over 100 gives (100 + 25) / 0.75,
        // about 166, with alpha 0.75. Where both are empty the colour becomes 0, which avoids
        // dividing by zero.
        const float sale = a + b * (1 - a);
        for (int k = 0; k < 3; ++k) {
            float c = sale > 0 ? (arriba.pixeles[i + k] * a + abajo.pixeles[i + k] * b * (1 - a)) / sale : 0;
            abajo.pixeles[i + k] = static_cast<std::uint8_t>(std::clamp(c, 0.0f, 255.0f));
        }
        abajo.pixeles[i + 3] = static_cast<std::uint8_t>(std::clamp(sale * 255.0f, 0.0f, 255.0f));
    }
}

}  // namespace gen::medios
