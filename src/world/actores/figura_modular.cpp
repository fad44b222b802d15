// The modular human bodies: pieces skinned onto the figure's own skeleton,
// tinted by material type, the body's own materials with eye textures and
// skin marks, and the blend-shape shrinking of the body under worn pieces.
#include <cstdio>

#include "core/catalogo/vestidor.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/figura.h"
#include "world/actores/materiales_figura.h"
#include "world/actores/nodos.h"

namespace velmora {

namespace {

using motor::Color;
constexpr Color BLANCO(1, 1, 1, 1);

// Two decimals are enough for the piece key, and they set how fine a change it notices: 0.501 and
// 0.504 both give "0.50" and count as the same piece.
std::string texto_real(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// substr stops at the end of the text, so a text shorter than the prefix compares as different.
bool empieza(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool termina(std::string_view s, std::string_view p) {
    // The size test must come first: the subtraction is unsigned and would wrap around for a text
    // shorter than the ending.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// The base colour a later dressing goes back to: the colour the material
// was just made with, the model's own colour times the tint. Storing the
// tint alone would make a second dressing drop the modelled colour (a dark
// skin turned white).
void color_base_meta(motor::MaterialShader& m) {
    // Reads the tint back from the material, so it must run after the tint has been set.
    const glm::vec4 c = m.vec4("tinte", glm::vec4(1.0f));
    m.poner_meta("color_base", motor::Valor::lista_de({c.r, c.g, c.b, c.a}));
}

// Gives clave_pieza something lasting to return by reference for an empty slot.
const std::string VACIA;

}  // namespace

Color Figura::tinte_de_tipo(std::string_view tipo, const Color& t) const {
    if (tipo == "piel") return color_piel;
    if (tipo == "pelo") return color_pelo;
    if (tipo == "ojos") return color_ojos;
    if (tipo == "fijo") return BLANCO;
    // A worn piece of this type keeps nearly all of its own colour: pure red (1, 0, 0) becomes
    // about (1, 0.92, 0.92). Types not named here take the full tint.
    if (tipo == "src") return t == BLANCO ? BLANCO : BLANCO.mezcla(t, 0.08f);
    return t;
}

std::vector<motor::Nodo3D*> Figura::pieza(std::string_view ranura) const {
    std::vector<motor::Nodo3D*> r;
    if (auto it = _piezas.find(ranura); it != _piezas.end())
        for (const auto& m : it->second.mallas)
            if (m) r.push_back(m.get());
    return r;
}

const std::string& Figura::clave_pieza(std::string_view ranura) const {
    auto it = _piezas.find(ranura);
    return it == _piezas.end() ? VACIA : it->second.clave;
}

// Takes the materials out of the figure-wide list and every zone; otherwise tints and glows would
// go on painting materials nobody wears. The argument must not be one of those lists, as they
// shrink during the loop.
void Figura::_quitar_de_lista(const std::vector<Mat>& mats) {
    for (const Mat& m : mats) {
        _materiales.erase(std::remove(_materiales.begin(), _materiales.end(), m), _materiales.end());
        for (auto& [z, lista] : _zonas) lista.erase(std::remove(lista.begin(), lista.end(), m), lista.end());
    }
}

void Figura::poner_pieza(std::string_view ranura, std::string_view archivo, const Color& tinte_, double metal,
                         double aspereza, double brillo, int variante, const FinishParams& acabado) {
    // The body's skin, hair and eyes are part of the key because a piece can hold materials of
    // those types. After a colour change, asking for the same piece therefore rebuilds it.
    const std::string clave = std::string(archivo) + "|" + tinte_.a_hex() + "|" + texto_real(metal) + "|" +
                              texto_real(aspereza) + "|" + texto_real(brillo) + "|" + std::to_string(variante) + "|" +
                              color_piel.a_hex() + color_pelo.a_hex() + ojos_cual + "|" + acabado.huella();
    if (auto it = _piezas.find(ranura); it != _piezas.end() && it->second.clave == clave) return;
    // The old piece goes before the new file is checked, so an empty name just undresses the slot
    // and a missing file leaves it bare.
    quitar_pieza(ranura);
    if (archivo.empty()) return;
    motor::Esqueleto* e = esqueleto();
    const std::string ruta = "models/persona/" + std::string(archivo) + ".glb";
    if (!e || !motor::Recursos::global().existe(ruta)) return;
    auto mod = motor::Modelo::cargar(ruta);
    if (!mod) return;
    auto inst = mod->instanciar();
    Pieza p;
    p.clave = clave;
    inst->recorrer([&](motor::Nodo& n) {
        auto* orig = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (!orig || !orig->malla()) return;
        auto* mm_orig = dynamic_cast<motor::MallaModelo*>(orig);
        auto nueva = std::make_unique<motor::MallaModelo>("pieza_" + std::string(ranura));
        nueva->poner_malla(orig->malla());
        if (mm_orig && mm_orig->piel()) {
            // The skin is copied before it is changed, which keeps the loaded model's own skin as
            // it was. Its bones are named from the piece's skeleton first, so that they can be
            // linked to the figure's skeleton below.
            auto piel = mm_orig->piel()->copia();
            if (motor::Esqueleto* propio = mm_orig->esqueleto()) piel->nombrar_desde(*propio);
            nueva->poner_piel(piel);
        } else {
            // A mesh without a skin leaves its parents behind when it moves to the skeleton, so it
            // takes their combined transform along.
            nueva->poner_transformacion(orig->global());
        }
        for (std::size_t s = 0; s < orig->malla()->num_superficies(); ++s) {
            const auto& mat_orig = orig->malla()->material(s);
            const std::string nombre = mat_orig ? mat_orig->meta("nombre").a_texto() : std::string();
            // A material without a name is treated as fixed: it gets white and ignores the tint
            // asked for.
            const std::string_view tipo = nombre.empty() ? std::string_view("fijo") : Vestidor::tipo_de(nombre);
            const Color t = tinte_de_tipo(tipo, tinte_);
            auto base = Vestidor::material(nombre, mat_orig);
            const auto* est = MaterialesFigura::como_estandar(base.get());
            Mat m = est ? MaterialesFigura::desde_estandar(*est, t) : MaterialesFigura::instancia("personaje", t);
            if (!m) continue;
            // Only desde_estandar carries the tint over by itself here; the plain shader instance
            // has it written by hand, before color_base_meta reads it.
            if (!est) m->poner_color("tinte", t.vec4());
            color_base_meta(*m);
            if (tipo == "src" && !acabado.vacio()) aplicar_acabado(*m, acabado);
            if (tipo == "ropa") {
                // A negative metal or roughness means the material keeps its own value, while zero
                // is a real setting. Glow works differently: zero or less adds none.
                if (metal >= 0.0) m->poner("metal", static_cast<float>(metal));
                if (aspereza >= 0.0) m->poner("aspereza", static_cast<float>(aspereza));
                if (brillo > 0.0) {
                    // The glow is stored as a colour and a strength, and restaurar_emision applies
                    // it from there, so the piece's own glow is still on record after a rim glow
                    // overwrites the emission.
                    m->poner_meta("emision_pz",
                                  motor::Valor::lista_de({motor::Valor::lista_de({t.r, t.g, t.b}), brillo}));
                    restaurar_emision(*m);
                }
            }
            nueva->poner_material_superficie(s, m);
            // The figure's list lets tints and flashes reach the material; the piece's list tells
            // quitar_pieza which ones to take out again.
            _materiales.push_back(m);
            p.materiales.push_back(m);
        }
        // The skeleton owns the new mesh from here on. The skeleton is set before the skin is
        // relinked to it, and the piece keeps only a reference.
        auto* puesta = static_cast<motor::MallaModelo*>(e->agregar(std::move(nueva)));
        puesta->poner_esqueleto(e);
        if (puesta->piel()) puesta->reenlazar(e);
        p.mallas.emplace_back(puesta);
    });
    _piezas[std::string(ranura)] = std::move(p);
    // Runs after the piece is stored, because the shapes are worked out from _piezas.
    _encoger();
}

void Figura::quitar_pieza(std::string_view ranura) {
    auto it = _piezas.find(ranura);
    if (it == _piezas.end()) return;
    // Materials leave the shared lists while the entry still exists; the entry is erased before
    // _encoger, or the body would stay shrunk under a piece that is gone.
    _quitar_de_lista(it->second.materiales);
    for (auto& m : it->second.mallas)
        if (m) borrar_nodo(m.get());
    _piezas.erase(it);
    _encoger();
}

void Figura::poner_colores_base(const Color& piel, const Color& pelo, std::string_view ojos) {
    // Until the body's materials have been built once, equal colours do not count as nothing to
    // do. Worn pieces are not recoloured here; their key changes, so the next poner_pieza rebuilds
    // them.
    if (_cabeza_hecha && piel == color_piel && pelo == color_pelo && ojos == ojos_cual) return;
    color_piel = piel;
    color_pelo = pelo;
    ojos_cual = std::string(ojos);
    _materiales_propios();
}

void Figura::poner_marca(std::string_view cual) {
    if (cual == marca_cual && _cabeza_hecha) return;
    marca_cual = std::string(cual);
    _materiales_propios();
}

void Figura::poner_formas_cara(const std::vector<std::string>& formas) {
    formas_cara = formas;
    _encoger();
}

void Figura::_materiales_propios() {
    if (!es_modular() || !cuerpo) return;
    motor::TexturaPtr marca;
    if (!marca_cual.empty()) {
        const std::string ruta = std::string(Vestidor::CARPETA_TEXTURAS) + "marca_" + marca_cual + ".png";
        // A mark without a file leaves the texture null, and the skin is then built without the
        // extra pass.
        if (motor::Recursos::global().existe(ruta)) marca = motor::Texturas::global().cargar(ruta);
    }
    const motor::TexturaPtr ojos = Vestidor::textura_ojos(ojos_cual);
    cuerpo->recorrer([&](motor::Nodo& n) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
        // Worn pieces and equipment can hang below the body but have materials of their own, so
        // the walk passes over them.
        if (!mi || !mi->malla() || empieza(mi->nombre(), "pieza_") || mi->meta("equipo").a_logico()) return;
        for (std::size_t s = 0; s < mi->malla()->num_superficies(); ++s) {
            // The material being replaced leaves the lists first; otherwise each colour change
            // would add another set to them.
            if (auto viejo = std::dynamic_pointer_cast<motor::MaterialShader>(mi->material_superficie(s)))
                _quitar_de_lista({viejo});
            // Starts from the mesh's material, not the one on the instance, so a new colour never
            // multiplies an earlier one.
            const auto& orig = mi->malla()->material(s);
            const std::string nombre = orig ? orig->meta("nombre").a_texto() : std::string();
            const std::string_view tipo = nombre.empty() ? std::string_view("fijo") : Vestidor::tipo_de(nombre);
            Color t = tinte_de_tipo(tipo, BLANCO);
            auto base = Vestidor::material(nombre, orig);
            if (tipo == "ojos") {
                // The eye texture carries the colour, so the tint stays white and does not colour
                // it twice.
                t = BLANCO;
                if (ojos)
                    if (const auto* e = MaterialesFigura::como_estandar(base.get())) {
                        // Edits a copy, since the base material may be shared with other figures.
                        auto copia = e->copia_estandar();
                        copia->editar().textura_albedo = ojos;
                        base = copia;
                    }
            }
            const auto* est = MaterialesFigura::como_estandar(base.get());
            Mat m = est ? MaterialesFigura::desde_estandar(*est, t) : MaterialesFigura::instancia("personaje", t);
            if (!m) continue;
            if (!est) m->poner_color("tinte", t.vec4());
            color_base_meta(*m);
            if (tipo == "piel" && marca)
                if (auto pasada = MaterialesFigura::sombreador("marca_piel")) {
                    pasada->poner("marca", marca);
                    // The mark is drawn toward the skin colour by about a third: a skin channel of
                    // 0.6 gives 0.86.
                    pasada->poner_color("tinte", BLANCO.mezcla(color_piel, 0.35f).vec4());
                    // The mark goes after the last pass, because setting it directly on the
                    // material would drop passes already chained there.
                    motor::Material* fin = m.get();
                    while (fin->siguiente_pasada()) fin = fin->siguiente_pasada().get();
                    fin->poner_siguiente_pasada(pasada);
                }
            mi->poner_material_superficie(s, m);
            _materiales.push_back(m);
            const std::string_view z = zona_de(nombre);
            if (!z.empty()) _zonas[std::string(z)].push_back(m);
        }
    });
    // Set only after a real build: the early return for a missing or non-modular body leaves it
    // false, so the setters try again.
    _cabeza_hecha = true;
}

// Works out every shape anew from the face shapes and the worn pieces, so it can be called after
// each change and in whatever order pieces come and go.
void Figura::_encoger() {
    if (!es_modular() || !cuerpo) return;
    std::vector<std::string> activas;
    for (const std::string& f : formas_cara)
        if (!f.empty()) activas.push_back("cara_" + f);
    auto encoger_como = [&](std::string_view archivo) {
        for (const auto& [sufijo, zonas] : ENCOGE)
            if (termina(archivo, "_" + std::string(sufijo)))
                for (std::string_view z : zonas)
                    if (!z.empty()) activas.push_back(std::string(z));
    };
    for (const auto& [ranura, p] : _piezas) {
        // The part of the key before the first bar is the file name, and its ending decides which
        // zones shrink.
        encoger_como(p.clave.substr(0, p.clave.find('|')));
        // Base clothes hug the body as closely as armour does: each shrinks the
        // zones of the armour slot that covers it, or skin and underwear show
        // through the cloth.
        if (empieza(ranura, "ropa_"))
            for (const auto& t : Vestidor::TAPA)
                if (ranura.substr(5) == t.pieza) encoger_como("_" + std::string(t.ranura));
    }
    auto activa = [&](std::string_view n) { return std::find(activas.begin(), activas.end(), n) != activas.end(); };
    cuerpo->recorrer([&](motor::Nodo& n) {
        auto* mm = dynamic_cast<motor::MallaModelo*>(&n);
        // Only the body changes shape; pieces are told apart by the name poner_pieza gave them.
        if (!mm || empieza(mm->nombre(), "pieza_") || mm->num_formas() == 0) return;
        for (int i = 0; i < mm->num_formas(); ++i) {
            const std::string& f = mm->nombre_forma(i);
            if (empieza(f, "encoge_")) {
                // Skips the seven letters of the prefix: "encoge_pies" is looked up as "pies".
                // Feet are pushed past the full shape, to 1.7, and shapes not asked for return to
                // zero.
                const std::string z = f.substr(7);
                mm->poner_peso_forma(i, activa(z) ? (z == "pies" ? 1.7f : 1.0f) : 0.0f);
            } else if (empieza(f, "cara_")) {
                // Face shapes are listed with their prefix, so the whole name is compared here.
                mm->poner_peso_forma(i, activa(f) ? 1.0f : 0.0f);
            }
        }
    });
}

}  // namespace velmora
