/*
 * Saves model scenes, turns a scene to face the other way and spreads numbered jobs over the
 * shared worker pool. Problems come back as a false result, and the model writer also logs which
 * step failed.
 */
#include "generador/modelos/comun.h"

#include <atomic>
#include <vector>

#include "motor/base/log.h"
#include "motor/plataforma/hilos_trabajo.h"

namespace gen::modelos {

bool escribir_modelo(const Contexto& c, const std::string& nombre, const EscenaGlb& e) {
    const std::string bytes = a_glb(e);
    if (bytes.empty()) {
        motor::avisar("[generador] no se pudo armar el modelo " + nombre);
        return false;
    }
    if (!escribir(c, "models/" + nombre + ".glb", bytes)) {
        motor::avisar("[generador] no se pudo escribir models/" + nombre + ".glb");
        return false;
    }
    return true;
}

void voltear(EscenaGlb& e) {
    const glm::quat R = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    std::vector<int> raices;
    // Child bones are placed relative to their parent, so turning the roots carries the whole
    // skeleton; vertices are in model space and all need the turn.
    for (std::size_t i = 0; i < e.huesos.size(); ++i)
        if (e.huesos[i].padre < 0) {
            e.huesos[i].posicion = R * e.huesos[i].posicion;
            e.huesos[i].rotacion = R * e.huesos[i].rotacion;
            raices.push_back(static_cast<int>(i));
        }
    for (auto& m : e.mallas) {
        for (auto& p : m.posiciones) p = R * p;
        for (auto& n : m.normales) n = R * n;
        for (auto& f : m.formas)
            for (auto& d : f.delta) d = R * d;
    }
    for (auto& c : e.clips)
        for (auto& p : c.pistas) {
            // Keys replace a bone's rest transform, so root tracks need the same turn or the model
            // would swing back when a clip plays.
            if (std::find(raices.begin(), raices.end(), p.hueso) == raices.end()) continue;
            for (auto& v : p.valores) {
                if (p.posicion) {
                    v = glm::vec4(R * glm::vec3(v), 0.0f);
                } else {
                    // Keys store x, y, z, w, while this glm constructor takes w first.
                    glm::quat q = R * glm::quat(v.w, v.x, v.y, v.z);
                    v = glm::vec4(q.x, q.y, q.z, q.w);
                }
            }
        }
}

bool en_paralelo(int n, const std::function<bool(int)>& f) {
    std::atomic<bool> ok{true};
    auto& pool = motor::HilosTrabajo::global();
    std::vector<motor::HilosTrabajo::IdTarea> ids;
    for (int i = 0; i < n; ++i)
        ids.push_back(pool.agregar([&f, &ok, i] {
            if (!f(i)) ok = false;
        }));
    // The tasks hold references to f and ok, so all must finish before this returns; a failed call
    // does not stop the others.
    for (auto id : ids) pool.esperar(id);
    return ok;
}

}  // namespace gen::modelos
