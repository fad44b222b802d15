// Modelo: the cache of loaded models and the instancing of one (the file is
// read in modelo_lectura.cpp).
#include "motor/animacion/modelo.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo_datos.h"
#include "motor/animacion/piel.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/log.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/cierre.h"
#include "motor/plataforma/recursos.h"

namespace motor {

namespace {

// Keyed by the path exactly as it was asked for. The shared pointers keep a model alive with no
// instance left, until vaciar_cache.
std::unordered_map<std::string, std::shared_ptr<Modelo>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<Modelo>> c;
    return c;
}

}  // namespace

Modelo::Modelo() : _animaciones(std::make_shared<BibliotecaAnimacion>()), _datos(std::make_unique<Datos>()) {}
Modelo::~Modelo() = default;

std::size_t Modelo::num_mallas() const { return _datos->mallas.size(); }

const std::shared_ptr<Malla>& Modelo::malla(std::size_t i) const {
    static const std::shared_ptr<Malla> nada;
    return i < _datos->mallas.size() ? _datos->mallas[i].malla : nada;
}

// Drops the cache's references, not the models others still hold; asking for such a path again
// then makes a second, separate model.
void Modelo::vaciar_cache() { cache().clear(); }

std::shared_ptr<Modelo> Modelo::cargar(std::string_view ruta_pedida) {
    std::string ruta = std::string(ruta_pedida);
    auto& c = cache();
    if (auto it = c.find(ruta); it != c.end()) return it->second;
    // Reading a model is one piece of a long load.
    mirar_cierre();
    // Read past the byte cache: the model is kept once made, and its file is read
    // again only when a mesh that let its arrays go is first made again.
    auto bytes = Recursos::global().leer_bytes(ruta);
    if (!bytes) {
        avisar("[modelo] falta " + ruta);
        return nullptr;
    }
    auto m = desde_bytes(*bytes, ruta, true);
    // A failed load is not remembered, so the next request for the path tries the file again.
    if (m) c[ruta] = m;
    return m;
}
void Modelo::_subir_texturas() const {
    Datos& d = *_datos;
    // Returns without setting the flag while there is no GL context, so a model loaded early gets
    // its textures at a later instanciar.
    if (d.texturas_hechas || !SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) return;
    // Set before the work, so a picture that gives no texture is not tried again at each
    // instancing.
    d.texturas_hechas = true;
    for (std::size_t t = 0; t < d.texturas.size(); ++t) {
        int i = d.texturas[t].imagen;
        if (i < 0 || i >= static_cast<int>(_imagenes.size()) || _imagenes[static_cast<std::size_t>(i)].vacia()) continue;
        _texturas[t] = Textura::desde_imagen(_imagenes[static_cast<std::size_t>(i)], d.texturas[t].opciones);
    }
    auto tex = [&](int t) -> std::shared_ptr<Textura> {
        return t >= 0 && t < static_cast<int>(_texturas.size()) ? _texturas[static_cast<std::size_t>(t)] : nullptr;
    };
    // texturas_material runs in step with _materiales: entry m holds the texture numbers of
    // material m, and a number of -1 gives a null texture.
    for (std::size_t m = 0; m < _materiales.size() && m < d.texturas_material.size(); ++m) {
        auto* mat = dynamic_cast<MaterialEstandar*>(_materiales[m].get());
        if (!mat) continue;
        const auto& tm = d.texturas_material[m];
        auto& p = mat->editar();
        p.textura_albedo = tex(tm.albedo);
        p.textura_normal = tex(tm.normal);
        p.textura_orm = tex(tm.orm);
        // One picture holds both roughness and metal, so the same texture goes to both slots. The
        // reader fills either orm or rm, so the other one comes out null here.
        p.textura_aspereza = p.textura_metal = tex(tm.rm);
        p.textura_emision = tex(tm.emision);
    }
}

std::shared_ptr<Malla> Modelo::primera_malla() const {
    // Builds a whole instance just to walk it and drops it at the end; the shared pointer keeps
    // the mesh alive after its tree is gone.
    std::unique_ptr<Nodo3D> raiz = instanciar();
    std::shared_ptr<Malla> malla;
    raiz->recorrer([&malla](Nodo& n) {
        if (malla) return;
        if (auto* im = dynamic_cast<InstanciaMalla*>(&n); im && im->malla()) malla = im->malla();
    });
    return malla;
}

std::unique_ptr<Nodo3D> Modelo::instanciar() const {
    _subir_texturas();
    const Datos& d = *_datos;
    auto raiz = std::make_unique<Nodo3D>(_nombre.empty() ? std::string("modelo") : _nombre);
    std::vector<Esqueleto*> esqueletos(d.esqueletos.size(), nullptr);
    std::vector<std::pair<int, std::unique_ptr<MallaModelo>>> con_piel;

    auto crear_esqueletos = [&](int enganche, Nodo* padre) {
        for (std::size_t e = 0; e < d.esqueletos.size(); ++e) {
            const auto& es = d.esqueletos[e];
            // The second test makes this harmless to call again for a node whose skeletons already
            // exist.
            if (es.enganche != enganche || esqueletos[e]) continue;
            auto* s = padre->crear<Esqueleto>(es.nombre);
            // agregar_hueso wants the parent first, which holds because the reader lists bones
            // depth first. The resulting indices are the ones the nodes and skins refer to.
            for (std::size_t h = 0; h < es.huesos.size(); ++h) s->agregar_hueso(es.huesos[h], es.padres[h], es.reposos[h]);
            esqueletos[e] = s;
        }
    };
    auto hacer_malla = [&](const Datos::Nodo& n) {
        auto m = std::make_unique<MallaModelo>(n.nombre);
        const auto& md = d.mallas[static_cast<std::size_t>(n.malla)];
        m->poner_malla(md.malla, md.pesos);
        return m;
    };
    std::function<void(int, Nodo*)> construir = [&](int i, Nodo* padre) {
        const auto& n = d.nodos[static_cast<std::size_t>(i)];
        // A joint gets no node of its own, since its bone stands for it. An attachment is made
        // just when something has to hang on that bone.
        if (n.esqueleto >= 0) {
            Esqueleto* s = esqueletos[static_cast<std::size_t>(n.esqueleto)];
            const std::string& hueso = d.esqueletos[static_cast<std::size_t>(n.esqueleto)].huesos[static_cast<std::size_t>(n.hueso)];
            AdjuntoHueso* adj = nullptr;
            auto adjunto = [&]() -> AdjuntoHueso* {
                // Made on first use and then shared, so a mesh, a skeleton and plain children of
                // one joint hang on a single attachment.
                if (!adj) adj = s->crear<AdjuntoHueso>(hueso, "adjunto_" + hueso);
                return adj;
            };
            if (n.malla >= 0 && n.piel < 0) adjunto()->agregar(hacer_malla(n));
            // A skeleton whose top joint hangs under this joint follows this bone.
            for (std::size_t e = 0; e < d.esqueletos.size(); ++e)
                if (d.esqueletos[e].enganche == i && !esqueletos[e]) {
                    crear_esqueletos(i, adjunto());
                    // crear_esqueletos has already made each skeleton hooked to this node, so one
                    // call is enough.
                    break;
                }
            for (int h : n.hijos) {
                // A child joint of the same skeleton is already a bone there; the walk goes on
                // just to find what hangs below it.
                if (d.nodos[static_cast<std::size_t>(h)].esqueleto == n.esqueleto) construir(h, padre);
                else construir(h, adjunto());
            }
            return;
        }
        std::unique_ptr<Nodo3D> propio;
        if (n.malla >= 0) propio = hacer_malla(n);
        else propio = std::make_unique<Nodo3D>(n.nombre);
        Nodo3D* yo = propio.get();
        // A skinned mesh is placed by its bones, so the node's own transform is not applied. It is
        // set aside until the skeletons exist; `yo` stays valid because the object itself does not
        // move when its ownership does.
        if (n.piel >= 0 && n.malla >= 0) {
            auto* mm = static_cast<MallaModelo*>(yo);
            mm->poner_piel(d.pieles[static_cast<std::size_t>(n.piel)].piel);
            con_piel.emplace_back(d.pieles[static_cast<std::size_t>(n.piel)].esqueleto,
                                  std::unique_ptr<MallaModelo>(static_cast<MallaModelo*>(propio.release())));
        } else {
            yo->poner_transformacion(n.pose.matriz());
            padre->agregar(std::move(propio));
        }
        crear_esqueletos(i, yo);
        for (int h : n.hijos) construir(h, yo);
    };
    // Skeletons under the root must exist before the walk, because a joint looks its skeleton up
    // as soon as it is reached. The others are made at their hook node, which is visited before
    // their joints.
    crear_esqueletos(-1, raiz.get());
    for (int r : d.raices) construir(r, raiz.get());
    for (auto& [e, m] : con_piel) {
        Esqueleto* s = e >= 0 && e < static_cast<int>(esqueletos.size()) ? esqueletos[static_cast<std::size_t>(e)] : nullptr;
        if (s) s->agregar(std::move(m));
        else avisar("[modelo] " + _ruta + ": malla con piel sin esqueleto; no se pone");  // cannot happen
    }
    if (!_animaciones->vacia()) {
        auto* rep = raiz->crear<ReproductorAnimacion>("ReproductorAnimacion");
        rep->agregar_biblioteca("", _animaciones);
    }
    return raiz;
}

}  // namespace motor

