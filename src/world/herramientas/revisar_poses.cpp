/*
 * Each matching model is mounted on a throwaway figure, one clip is advanced by a fixed step, and
 * the bone rotations before and after are compared. The whole run happens inside the first call of
 * procesar, which gathers the faults, prints the lines built by informe and asks the scene to end
 * with code 0, whatever was found. falta_de and informe keep no state between calls, so neither
 * depends on the node's own run.
 */
#include "world/herramientas/revisar_poses.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "motor/animacion/esqueleto.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/log.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/figura.h"
#include "world/herramientas/escena_herramientas.h"

namespace velmora {

RevisarPoses::RevisarPoses(EscenaHerramientas& e) : motor::Nodo3D("revisar_poses"), _e(e) { poner_proceso(true); }

// Goes by the name alone and is case-sensitive: "mob_lobo.glb" is checked, "espada.glb" and
// "mob_lobo.GLB" are not.
bool RevisarPoses::se_revisa(const std::string& a) {
    if (!a.ends_with(".glb")) return false;
    if (a == "heroe.glb") return true;
    for (const char* p : {"pj_", "mob_", "jefe_", "fa_"})
        if (a.starts_with(p)) return true;
    return false;
}

namespace {

motor::Esqueleto* primer_esqueleto(motor::Nodo& n) {
    motor::Esqueleto* r = nullptr;
    n.recorrer([&](motor::Nodo& h) {
        if (!r) r = dynamic_cast<motor::Esqueleto*>(&h);
    });
    return r;
}

double angulo(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding from
    // pushing the dot product outside the domain of acos, which would give NaN. A dot product of
    // 0.5 gives 2 × acos(0.5), a turn of 120 degrees.
    const double d = std::min(1.0, std::abs(static_cast<double>(glm::dot(glm::normalize(a), glm::normalize(b)))));
    return 2.0 * std::acos(d);
}

}  // namespace

std::string RevisarPoses::falta_de(motor::Nodo& padre, const std::shared_ptr<motor::Modelo>& modelo) {
    auto* f = padre.crear<Figura>("revisada");
    std::string falta;
    f->montar(modelo, "personaje");
    motor::ReproductorAnimacion* rep = f->animador;
    motor::Esqueleto* esq = primer_esqueleto(*f);
    if (!rep) {
        falta = "sin AnimationPlayer";
    } else if (!rep->tiene_animacion("caminar") && !rep->tiene_animacion("reposo")) {
        falta = motor::fmt("sin caminar ni reposo (%d animaciones)", static_cast<int>(rep->lista_animaciones().size()));
    } else if (!esq) {
        falta = "sin esqueleto";
    } else {
        std::vector<glm::quat> antes;
        for (int i = 0; i < esq->num_huesos(); ++i) antes.push_back(esq->pose(i).rotacion);
        // The walk wins when both clips exist, so a model whose walk moves passes without its idle
        // being tried.
        const std::string clip = rep->tiene_animacion("caminar") ? "caminar" : "reposo";
        rep->reproducir(clip, 0.0);
        rep->avanzar(AVANCE);
        double mayor = 0.0;
        for (int i = 0; i < esq->num_huesos(); ++i)
            mayor = std::max(mayor, angulo(antes[static_cast<std::size_t>(i)], esq->pose(i).rotacion));
        // Only rotations count: a clip that merely shifts bones is reported as still. A largest
        // turn of exactly GIRO_MINIMO passes.
        if (mayor < GIRO_MINIMO) falta = "'" + clip + "' no mueve ningún hueso";
    }
    padre.soltar(f);  // freed here
    return falta;
}

std::vector<std::string> RevisarPoses::informe(int revisados, const std::vector<std::string>& faltas) {
    std::vector<std::string> r = {
        motor::fmt("[tpose] revisados %d modelos, %d no animan:", revisados, static_cast<int>(faltas.size()))};
    for (const std::string& f : faltas) r.push_back("[tpose]   " + f);
    return r;
}

void RevisarPoses::procesar(double) {
    if (_hecho) return;
    _hecho = true;
    std::vector<std::string> archivos = motor::Recursos::global().listar("models");
    // Sorting makes the order of the report independent of the order of the listing.
    std::sort(archivos.begin(), archivos.end());
    int revisados = 0;
    std::vector<std::string> faltas;
    for (const std::string& a : archivos) {
        if (!se_revisa(a)) continue;
        ++revisados;
        std::shared_ptr<motor::Modelo> m = motor::Modelo::cargar("models/" + a);
        std::string falta = m ? falta_de(*this, m) : std::string("no se pudo leer");
        if (!falta.empty()) faltas.push_back(a + ": " + falta);
        motor::Modelo::vaciar_cache();  // the check holds one model at a time
    }
    for (const std::string& l : informe(revisados, faltas)) motor::imprimir(l);
    _e.terminar(0);
}

}  // namespace velmora
