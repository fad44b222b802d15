// The real materials of the modular pieces: what Vestidor::material's
// description names, built once and cached for the run.
#include <functional>
#include <unordered_map>

#include "core/catalogo/elenco.h"
#include "core/catalogo/vestidor.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/nodo3d.h"
#include "motor/gpu/texturas.h"

namespace velmora {

namespace {

using MaterialPtr = std::shared_ptr<motor::Material>;

// Two parallel lists: materiales[i] is the material called nombres[i]. They must grow together,
// because buscar_en_libreria returns an index found in the names that is then used on the
// materials.
struct Libreria {
    std::vector<std::string> nombres;
    std::vector<MaterialPtr> materiales;
};

// A plain default that took the place of a missing resource is kept here like any other result, so
// a file that appears later is only seen after vaciar_caches().
struct Caches {
    std::unordered_map<std::string, MaterialPtr> materiales;
    std::unordered_map<std::string, Libreria> librerias;
};

Caches& caches() {
    static Caches c;
    return c;
}

MaterialPtr plano() { return std::make_shared<motor::MaterialEstandar>(); }

// Gives null for an empty path or a resource that does not exist, so the loader is only asked for
// files that are there and the material goes without that texture.
motor::TexturaPtr textura(const std::string& ruta, const motor::OpcionesTextura& op = {}) {
    if (ruta.empty() || !Elenco::existe_recurso(ruta)) return nullptr;
    return motor::Texturas::global().cargar(ruta, op);
}

// A generic cloth texture: the pieces' UVs run in metres times the piece's
// scale, far past one tile, so it repeats, and it keeps its mip levels: the
// weave is finer than a pixel at most distances. Clamped, every texel past the
// tile's edge repeated its last row along the whole piece in bright streaks;
// without mip levels the weave's relief flickered in moiré. The colour set is
// stored in sRGB like every painted colour.
motor::TexturaPtr textura_tela(const std::string& ruta, bool color) {
    motor::OpcionesTextura op;
    op.mipmaps = true;
    op.envoltura = motor::EnvolturaTextura::REPETIR;
    // Normal and ORM maps hold numbers, not painted colour; an sRGB decode would bend their
    // values, so they pass false here.
    op.srgb = color;
    return textura(ruta, op);
}

// Every surface material of an instance, depth first with a stack (a node's
// children visited last first).
void recorrer_materiales(motor::Nodo& raiz,
                         const std::function<void(motor::InstanciaMalla&, std::size_t, const MaterialPtr&)>& f) {
    std::vector<motor::Nodo*> pila = {&raiz};
    while (!pila.empty()) {
        motor::Nodo* n = pila.back();
        pila.pop_back();
        // Nodes that are not mesh instances, or have no mesh, are passed over, but their children
        // are still visited. The material is handed on as the mesh gives it, so f has to check for
        // null.
        if (auto* mi = dynamic_cast<motor::InstanciaMalla*>(n); mi && mi->malla())
            for (std::size_t s = 0; s < mi->malla()->num_superficies(); ++s) f(*mi, s, mi->malla()->material(s));
        for (motor::Nodo* h : n->hijos()) pila.push_back(h);
    }
}

// Loads each library once. The returned reference survives the adding of other sets, since
// unordered_map does not move its elements on a rehash, but not vaciar_caches(). A missing or
// unreadable file is stored as an empty library and is not tried again.
const Libreria& libreria(const std::string& set) {
    auto& libs = caches().librerias;
    if (auto it = libs.find(set); it != libs.end()) return it->second;
    Libreria l;
    const std::string ruta = std::string(Vestidor::CARPETA_LIBRERIAS) + set + ".glb";
    if (Elenco::existe_recurso(ruta))
        if (auto m = motor::Modelo::cargar(ruta)) {
            // The instance is needed only for the walk: the shared pointers copied into l keep the
            // materials alive after it is gone.
            auto inst = m->instanciar();
            recorrer_materiales(*inst, [&](motor::InstanciaMalla&, std::size_t, const MaterialPtr& mat) {
                if (!mat) return;
                const std::string n = mat->meta("nombre").a_texto();
                // A repeated name keeps its first position but takes the last material met: a, b,
                // a leaves the list a, b with the third material under a. Position matters because
                // a partial match takes the first fitting name.
                for (std::size_t i = 0; i < l.nombres.size(); ++i)
                    if (l.nombres[i] == n) {
                        l.materiales[i] = mat;
                        return;
                    }
                l.nombres.push_back(n);
                l.materiales.push_back(mat);
            });
        }
    return libs.emplace(set, std::move(l)).first->second;
}

// Takes the first mesh instance, in stack order, whose chosen surface has a standard material. One
// with another kind of material does not end the search, and plano() answers when nothing fits.
MaterialPtr de_modelo(const DescripcionMaterial& d) {
    const std::string ruta = "models/" + d.modelo + ".glb";
    if (!Elenco::existe_recurso(ruta)) return plano();
    auto m = motor::Modelo::cargar(ruta);
    if (!m) return plano();
    auto inst = m->instanciar();
    MaterialPtr r;
    std::vector<motor::Nodo*> pila = {inst.get()};
    while (!pila.empty() && !r) {
        motor::Nodo* n = pila.back();
        pila.pop_back();
        if (auto* mi = dynamic_cast<motor::InstanciaMalla*>(n);
            mi && mi->malla() && mi->malla()->num_superficies() > 0) {
            // The index is held to the last surface: superficie 3 on a mesh with 2 surfaces gives
            // min(3, 1) = 1. The condition above has ruled out a count of zero, so the subtraction
            // cannot wrap.
            const std::size_t s =
                std::min<std::size_t>(static_cast<std::size_t>(d.superficie), mi->malla()->num_superficies() - 1);
            if (dynamic_cast<motor::MaterialEstandar*>(mi->malla()->material(s).get())) r = mi->malla()->material(s);
        }
        for (motor::Nodo* h : n->hijos()) pila.push_back(h);
    }
    return r ? r : plano();
}

MaterialPtr compartido(const DescripcionMaterial& d) {
    auto m = std::make_shared<motor::MaterialEstandar>();
    auto& p = m->editar();
    p.textura_albedo = textura(d.textura);
    // Cut, not blended: texels with alpha under the threshold are dropped and the rest drawn
    // opaque, so these surfaces need no sorting by depth.
    p.transparencia = motor::Transparencia::CORTE_ALFA;
    p.umbral_alfa = static_cast<float>(DescripcionMaterial::UMBRAL_ALFA);
    p.cull = motor::Cara::NINGUNA;
    p.aspereza = static_cast<float>(DescripcionMaterial::RUGOSIDAD_COMPARTIDA);
    m->poner_meta("nombre", motor::Valor(d.nombre));
    return m;
}

MaterialPtr generico(const DescripcionMaterial& d) {
    auto m = std::make_shared<motor::MaterialEstandar>();
    auto& p = m->editar();
    p.textura_albedo = textura_tela(d.textura_color, true);
    p.textura_normal = textura_tela(d.textura_normal, false);
    // Without its texture the normal map stays off, whatever escala_normal says.
    p.normal_activo = p.textura_normal != nullptr;
    p.escala_normal = static_cast<float>(d.escala_normal);
    p.textura_orm = textura_tela(d.textura_orm, false);
    m->poner_meta("nombre", motor::Valor(d.nombre));
    return m;
}

}  // namespace

std::shared_ptr<motor::Material> Vestidor::material(std::string_view nombre,
                                                    const std::shared_ptr<motor::Material>& orig) {
    const DescripcionMaterial d = material(nombre);
    // Answered before the cache is touched: this result depends on orig and not on the name, so
    // caching it would give one surface's material to another.
    if (d.origen == DescripcionMaterial::Origen::PROPIO) return orig ? orig : plano();
    auto& cache = caches().materiales;
    if (auto it = cache.find(d.clave); it != cache.end()) return it->second;
    MaterialPtr m;
    switch (d.origen) {
        case DescripcionMaterial::Origen::LIBRERIA: {
            const Libreria& l = libreria(d.conjunto);
            const int i = buscar_en_libreria(l.nombres, d.nombre);
            m = i >= 0 ? l.materiales[static_cast<std::size_t>(i)] : plano();
            break;
        }
        case DescripcionMaterial::Origen::MODELO:
            m = de_modelo(d);
            break;
        case DescripcionMaterial::Origen::COMPARTIDO:
            m = compartido(d);
            break;
        default:
            m = generico(d);
            break;
    }
    // Surfaces with the same key share this one object, so an edit made through one of them shows
    // on all. It is not null here, as each branch builds a material or falls back on plano().
    cache.emplace(d.clave, m);
    return m;
}

std::shared_ptr<motor::Textura> Vestidor::textura_ojos(std::string_view cual) { return textura(ruta_ojos(cual)); }

// Surfaces already dressed keep their materials through their own shared pointers; only later
// calls build new ones.
void Vestidor::vaciar_caches() {
    caches().materiales.clear();
    caches().librerias.clear();
}

}  // namespace velmora
