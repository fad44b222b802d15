/*
 * Builds a person as glTF-like scenes from procedural solids: the bare body with its morph shapes,
 * and separate pieces (armour, clothes, capes, hair, beards, brows) that share the rig built by
 * `rig_de`. For garments, an `Atuendo` is turned into solids, `etiquetar` tags them with a body
 * zone, the piece's function picks solids by zone and material, and `Armado::agregar` thickens and
 * meshes the selection. Hair and face pieces are modelled directly around the head bone instead.
 * `piezas_persona` and `caras_de_variantes` list the piece names, and `pieza_persona` parses such
 * a name and sends it to the right builder, so names and parser must change together.
 */
#include "generador/modelos/persona.h"

#include <cmath>
#include <map>
#include <set>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/vestidor.h"
#include "core/catalogo/vestidor_sets.h"
#include "generador/modelos/color.h"
#include "generador/modelos/disenos_humanos.h"
#include "generador/modelos/humano.h"

namespace gen::modelos {

namespace {

using velmora::Aspecto;
using velmora::Vestidor;
using velmora::VestidorSets;
using To = Atuendo::Torso;
using Ca = Atuendo::Cabeza;
using Pe = Atuendo::Peinado;

// These numbers are stored in `Solido::etiqueta` and also index `ZONAS_CUERPO` in `formas_encoge`,
// so the order here has to agree with that table.
enum Zona { CABEZA, TORSO, BRAZOS_SUP, ANTEBRAZOS, MANOS, MUSLOS, CANILLAS, PIES };

// The body and the pieces take their rig from here, which is what keeps them aligned: a proportion
// changed for one changes for all. Men use the default `Proporciones`.
Rig rig_de(bool mujer) {
    Proporciones p;
    if (mujer) {
        p.altura = 0.95f;
        p.hombros = 0.92f;
        p.caderas = 1.06f;
    }
    return rig_humano(p);
}

// The order of the tests matters because the suffixes overlap. "LeftForeArm" also ends in "Arm"
// and "LeftUpLeg" also ends in "Leg", so the longer forms are tested first; swapped, forearms
// would count as upper arms and thighs as shins. Hips belong to the thighs, and a bone that
// matches nothing, such as a spine bone, falls to the torso.
int zona_de(std::string_view h) {
    if (h.starts_with("Head") || h == "Neck") return CABEZA;
    if (h.find("Hand") != std::string_view::npos) return MANOS;
    if (h.ends_with("ForeArm")) return ANTEBRAZOS;
    if (h.ends_with("Arm")) return BRAZOS_SUP;
    if (h == "Hips" || h.find("UpLeg") != std::string_view::npos) return MUSLOS;
    if (h.ends_with("Foot") || h.ends_with("ToeBase")) return PIES;
    if (h.ends_with("Leg")) return CANILLAS;
    return TORSO;
}

// The tag comes from the main bone alone; a second bone in `hueso_b` plays no part. It must run
// before solids are chosen with `es_de` or meshed with a zone list.
void etiquetar(Cuerpo& c, const Rig& r) {
    for (auto& s : c.solidos) s.etiqueta = zona_de(r.hueso(s.hueso).nombre);
}

// ---- the base body

// Each zone's shape pulls its skin 1.2 cm in under a worn piece; the
// underwear (material `interior`), which stands over the skin, goes 3.5 cm
// in, so that no piece meshed on its own grid shows it through the cloth.
void formas_encoge(MallaGlb& m, const std::vector<int>& zona, int interior) {
    // Marks the vertices used by underwear triangles, found through the surfaces' indices because
    // the material is kept per surface and not per vertex.
    std::vector<bool> debajo(m.posiciones.size(), false);
    for (const auto& sup : m.superficies)
        if (sup.material == interior)
            for (auto i : sup.indices) debajo[i] = true;
    for (int z = 0; z < static_cast<int>(ZONAS_CUERPO.size()); ++z) {
        FormaGlb f;
        f.nombre = std::string("encoge_") + ZONAS_CUERPO[static_cast<std::size_t>(z)];
        // A delta is needed for each vertex of the mesh, so vertices of other zones keep a zero
        // and stay still when this shape is applied.
        f.delta.assign(m.posiciones.size(), glm::vec3(0.0f));
        bool alguna = false;
        for (std::size_t v = 0; v < m.posiciones.size(); ++v)
            if (zona[v] == z) {
                // Normals point outward, so the minus sign moves the vertex into the body.
                f.delta[v] = -m.normales[v] * (debajo[v] ? 0.035f : 0.012f);
                alguna = true;
            }
        // A zone without vertices in this mesh gets no shape, so the separate body, head and hand
        // meshes carry just the zones they contain.
        if (alguna) m.formas.push_back(std::move(f));
    }
}

// Face shapes: displacements around the eyes, nose, jaw and chin of the head.
void formas_cara(MallaGlb& m, glm::vec3 cabeza) {
    // Smooth falloff (1 - d²)², with d the distance as a fraction of the radius: 1 at the centre,
    // 0.5625 halfway, 0 from the radius outward. Value and slope both reach zero at the edge, so a
    // shape leaves no crease where it ends.
    auto cerca = [](glm::vec3 q, glm::vec3 c, float r) {
        float d = glm::length(q - c) / r;
        return d >= 1.0f ? 0.0f : (1.0f - d * d) * (1.0f - d * d);
    };
    struct F {
        const char* n;
        std::function<glm::vec3(glm::vec3)> d;
    };
    // Points are relative to the head bone, in metres, with the face looking towards -z. Shapes
    // for paired features choose their centre by the sign of x, so one formula serves both sides.
    const std::vector<F> fs = {
        {"cara_ojos_almendrados", [&](glm::vec3 q) {
             // The tilt pivots on the eye centre at |x| = 0.035: before the falloff, a point at
             // 0.055 rises 6 mm and one at 0.015 drops 6 mm.
             float sx = q.x < 0 ? -1.0f : 1.0f;
             return glm::vec3(0, 0.006f * (std::abs(q.x) - 0.035f) / 0.02f, 0) * cerca(q, {sx * 0.035f, 0.095f, -0.09f}, 0.03f);
         }},
        {"cara_ojos_grandes", [&](glm::vec3 q) {
             // Moves points away from the eye centre by up to a quarter of their distance, so the
             // eye grows without shifting.
             glm::vec3 c(q.x < 0 ? -0.035f : 0.035f, 0.095f, -0.09f);
             return (q - c) * 0.25f * cerca(q, c, 0.032f);
         }},
        {"cara_ojos_rasgados", [&](glm::vec3 q) {
             // The first term closes the eye vertically by up to 35%, the second lifts points in
             // proportion to their sideways distance from the centre, at both corners alike.
             glm::vec3 c(q.x < 0 ? -0.035f : 0.035f, 0.095f, -0.09f);
             return glm::vec3(0, -(q.y - c.y) * 0.35f + 0.004f * std::abs(q.x - c.x) / 0.02f, 0) * cerca(q, c, 0.03f);
         }},
        {"cara_ojos_caidos", [&](glm::vec3 q) {
             // Acts just on the outer part: nothing moves up to |x| = 0.03, and at 0.05 the drop
             // is 6 mm before the falloff.
             glm::vec3 c(q.x < 0 ? -0.035f : 0.035f, 0.095f, -0.09f);
             return glm::vec3(0, -0.006f * std::max(0.0f, std::abs(q.x) - 0.03f) / 0.02f, 0) * cerca(q, c, 0.032f);
         }},
        {"cara_ojos_intensos", [&](glm::vec3 q) { return glm::vec3(0, -0.005f, -0.004f) * cerca(q, {q.x < 0 ? -0.035f : 0.035f, 0.118f, -0.09f}, 0.03f); }},
        {"cara_rasgos_aguilena", [&](glm::vec3 q) { return glm::vec3(0, -0.004f, -0.01f) * cerca(q, {0, 0.085f, -0.11f}, 0.03f); }},
        {"cara_rasgos_respingada", [&](glm::vec3 q) { return glm::vec3(0, 0.007f, -0.003f) * cerca(q, {0, 0.066f, -0.118f}, 0.022f); }},
        {"cara_rasgos_cuadrado", [&](glm::vec3 q) { return glm::vec3(q.x * 0.18f, -0.004f, 0) * cerca(q, {q.x < 0 ? -0.05f : 0.05f, 0.02f, -0.05f}, 0.05f); }},
        {"cara_rasgos_partido", [&](glm::vec3 q) { return glm::vec3(0, 0, 0.006f) * cerca(q, {0, 0.0f, -0.1f}, 0.012f); }},
        {"cara_rasgos_ancho", [&](glm::vec3 q) { return glm::vec3(q.x * 0.35f, 0, 0) * cerca(q, {0, 0.068f, -0.112f}, 0.028f); }},
    };
    // Unlike the zone shapes, these are added without checking that a vertex moves, so the head
    // mesh has the full list in a fixed order.
    for (const auto& f : fs) {
        FormaGlb fo;
        fo.nombre = f.n;
        fo.delta.resize(m.posiciones.size());
        for (std::size_t v = 0; v < m.posiciones.size(); ++v) fo.delta[v] = f.d(m.posiciones[v] - cabeza);
        m.formas.push_back(std::move(fo));
    }
}

// ---- pieces

const std::map<std::string, std::function<void(Atuendo&)>, std::less<>>& estilos_sf() {
    // Built on the first call and kept for later ones. An entry edits a default `Atuendo`, so
    // whatever it does not set keeps the default value.
    static const std::map<std::string, std::function<void(Atuendo&)>, std::less<>> t = {
        {"sf_campesino", [](Atuendo& a) { a.torso = To::CAMISA; a.cabeza = Ca::PANUELO; }},
        {"sf_escamas", [](Atuendo& a) { a.torso = To::ARMADURA; a.cabeza = Ca::YELMO_ABIERTO; a.hombreras = true; }},
        {"sf_vikingo", [](Atuendo& a) { a.torso = To::HARAPOS; a.cabeza = Ca::CUERNOS_YELMO; a.hombreras = true; }},
        {"sf_hospitalario", [](Atuendo& a) { a.torso = To::ARMADURA; a.cabeza = Ca::YELMO; a.capa = true; }},
        {"sf_gladiador", [](Atuendo& a) { a.torso = To::DESNUDO; a.cabeza = Ca::YELMO_ABIERTO; a.hombreras = true; a.falda = true; }},
        {"sf_pesada", [](Atuendo& a) { a.torso = To::ARMADURA; a.cabeza = Ca::YELMO; a.hombreras = true; a.corpulencia = 1.08f; }},
        {"sf_placas", [](Atuendo& a) { a.torso = To::ARMADURA; a.cabeza = Ca::YELMO; }},
        {"sf_maldito", [](Atuendo& a) { a.torso = To::ARMADURA; a.cabeza = Ca::CUERNOS_YELMO; a.hombreras = true; a.capa = true; }},
        {"sf_bosque", [](Atuendo& a) { a.torso = To::TUNICA; a.guantes = true; }},
        {"sf_xena", [](Atuendo& a) { a.torso = To::ARMADURA; a.falda = true; a.hombreras = true; }},
        {"sf_cuero", [](Atuendo& a) { a.torso = To::TUNICA; a.guantes = true; }},
        {"sf_sombrio", [](Atuendo& a) { a.torso = To::TUNICA; a.cabeza = Ca::CAPUCHA; a.guantes = true; }},
        {"sf_berserker", [](Atuendo& a) { a.torso = To::DESNUDO; a.cabeza = Ca::CUERNOS_YELMO; a.hombreras = true; }},
        {"sf_sectario", [](Atuendo& a) { a.torso = To::TOGA; a.cabeza = Ca::CAPUCHA; }},
        {"sf_hechicero", [](Atuendo& a) { a.torso = To::TOGA; a.cabeza = Ca::SOMBRERO; }},
    };
    return t;
}

// Looks the source up in the table above first; any other name is taken as a human design called
// "pj_" plus the source, whose outfit is copied whole.
Atuendo estilo_de(const std::string& fuente, bool mujer) {
    Atuendo a;
    if (auto it = estilos_sf().find(fuente); it != estilos_sf().end()) it->second(a);
    else a = diseno_humano("pj_" + fuente).atuendo;
    // Must follow the lookup, because copying a design's outfit replaces the whole struct,
    // including its sex.
    a.mujer = mujer;
    // Body traits of a design are dropped here, since a garment has to fit the plain body and not
    // the character it came from.
    a.huesudo = a.calavera = a.cola = a.cuernos = a.garras = a.joroba = false;
    a.cabeza_grande = 1.0f;
    return a;
}

// The piece material names by the body's materials.
std::map<int, std::string> nombres_pieza(const MaterialesHumano& m, const std::string& fuente, bool metal_es_oro, bool cota) {
    // Gold is tested before mail, so a golden source stays "pz_oro" even when `cota` is set. The
    // trim carries its source in the name, for instance "pz_sfm|sf_xena|adorno". Skin maps to
    // leather, so a bare foot solid chosen for boots comes out as boot leather.
    return {{m.metal, metal_es_oro ? "pz_oro" : cota ? "pz_cota" : "pz_metal"},
            {m.metal2, "pz_sfm|" + fuente + "|adorno"},
            {m.cuero, "pz_cuero"},
            {m.ropa, "pz_tela"},
            {m.ropa2, "pz_tela.001"},
            {m.capa, "pz_tela.002"},
            {m.magia, "magia"},
            {m.piel, "pz_cuero"},
            {m.pelo, "pelo"},
            {m.ojos, "ojos"}};
}

// Workbench for one garment: the constructor prepares the rig and the tagged solids of the dressed
// figure, and `agregar` then puts meshes into `e`. The outfit must be final before construction,
// as later changes to it do not alter the solids.
struct Armado {
    Rig rig;
    EscenaGlb e;
    MaterialesHumano m;
    Atuendo a;
    PartesHumano partes;
    Armado(bool mujer, const Atuendo& at) : rig(rig_de(mujer)), a(at) {
        e.huesos = rig.a_glb();
        // The figure's materials go into a throwaway scene, so `e` receives just those a piece
        // uses. The indices in `m` therefore serve to recognise solids and are not valid in `e`;
        // `agregar` translates them by name.
        EscenaGlb tmp;
        m = materiales_humano(tmp, a);
        partes = partes_humano(rig, a, m);
        etiquetar(partes.cuerpo, rig);
        etiquetar(partes.cabeza, rig);
        etiquetar(partes.manos, rig);
    }
    // A mesh of the chosen solids, inflated, with its materials renamed.
    void agregar(const std::vector<Solido>& sel, const std::map<int, std::string>& nombres, float engrosar, float paso,
                 const std::string& malla) {
        // Callers may pass an empty selection, as armour does with the hands for slots other than
        // "brazos"; no mesh is added then.
        if (sel.empty()) return;
        Cuerpo c;
        // Works on a copy, so thickening and renaming leave the solids in `partes` as they were.
        for (Solido s : sel) {
            // Solids that carve are not thickened; a larger carving would widen the openings while
            // the piece around it grows. For the others all the radii grow, whichever of them the
            // solid's type uses.
            if (!s.resta) {
                s.ra += engrosar;
                s.rb += engrosar;
                s.radios += glm::vec3(engrosar);
            }
            auto it = nombres.find(s.material);
            // A material without an entry becomes plain cloth. The metal test below goes by
            // prefix, so trim named "pz_sfm|..." gets the cloth values here.
            const std::string n = it != nombres.end() ? it->second : "pz_tela";
            const bool metal = n.starts_with("pz_metal") || n.starts_with("pz_oro") || n.starts_with("pz_cota");
            s.material = e.material(n, metal ? hex("#b0b4bc") : hex("#c8c0b0"), metal ? 0.8f : 0.0f, metal ? 0.4f : 0.85f);
            c.solidos.push_back(s);
        }
        OpcionesMalla o;
        o.paso = paso;
        // The blend distance follows the grid: a step of 0.032 gives 0.064.
        o.mezcla_piel = paso * 2.0f;
        o.escala_uv = 3.0f;
        e.mallas.push_back(mallar_con_tope(c, malla, o, 3500));
    }
};

// Needs tagged solids; it compares the zone set by `etiquetar`.
bool es_de(const Solido& s, std::initializer_list<int> zonas) {
    for (int z : zonas)
        if (s.etiqueta == z) return true;
    return false;
}

// Builds one slot of an armour set. A slot name that matches none of the tests selects nothing,
// and the result holds the bones without a mesh.
EscenaGlb armadura(bool mujer, const std::string& fuente, const std::string& ranura) {
    Atuendo a = estilo_de(fuente, mujer);
    // A helmet was asked for but the style goes bareheaded, so armour gets an open helm and
    // anything else a hood. This has to happen before `Armado` builds the solids.
    if (ranura == "casco" && a.cabeza == Ca::NADA)
        a.cabeza = a.torso == To::ARMADURA ? Ca::YELMO_ABIERTO : Ca::CAPUCHA;
    Armado ar(mujer, a);
    // Judges gold by tint: red must exceed blue by 40%. With blue at 0.5 red needs more than 0.7,
    // while a neutral grey, having both equal, counts as plain metal.
    const bool oro = a.metal.r > a.metal.b * 1.4f;
    const auto nombres = nombres_pieza(ar.m, fuente, oro, fuente == "sf_escamas" || fuente == "sf_xena");
    const float grueso = a.torso == To::ARMADURA ? 0.016f : 0.01f;
    std::vector<Solido> sel, manos;
    // Everything that belongs to the person and not to the outfit: skin, eyes and hair.
    auto piel = [&](const Solido& s) { return s.material == ar.m.piel || s.material == ar.m.ojos || s.material == ar.m.pelo; };
    if (ranura == "casco") {
        for (const auto& s : ar.partes.cabeza.solidos) {
            if (s.material == ar.m.piel || s.material == ar.m.ojos || s.material == ar.m.pelo) {
                // The face's solids stay out; carvings of the headgear come before them.
                continue;
            }
            sel.push_back(s);
        }
        // Headgear uses half the grid step of the other pieces, 0.016 against 0.032, and is
        // thickened less.
        ar.agregar(sel, nombres, 0.004f, 0.016f, "Casco");
        // `e` is a member and not a local variable, so a plain return would copy the scene; `ar`
        // is not used after this.
        return std::move(ar.e);
    }
    for (const auto& s : ar.partes.cuerpo.solidos) {
        // Hip solids carry the thigh tag, yet cloth there is the lower part of the upper garment.
        // "pecho" takes it and "piernas" leaves it out, so wearing both does not double it.
        const bool cadera = ar.rig.hueso(s.hueso).nombre == "Hips";
        if (ranura == "pecho" && (es_de(s, {TORSO, BRAZOS_SUP}) || (cadera && s.material == ar.m.ropa)) && !piel(s)) sel.push_back(s);
        // Leather is left out because the leather on the shins goes with the "pies" slot below.
        if (ranura == "piernas" && es_de(s, {MUSLOS, CANILLAS}) && !(cadera && s.material == ar.m.ropa) && !piel(s) &&
            s.material != ar.m.cuero)
            sel.push_back(s);
        if (ranura == "brazos" && es_de(s, {ANTEBRAZOS})) {
            // Bare forearms are kept and recoloured as metal or leather, so a bracer exists even
            // for a style with naked arms. The copy keeps the source solid unchanged.
            Solido x = s;
            if (piel(x)) x.material = a.torso == To::ARMADURA ? ar.m.metal : ar.m.cuero;
            sel.push_back(x);
        }
        // Boots are the feet plus the leather of the shins, the boot legs; bare feet are turned
        // into leather below.
        if (ranura == "pies" && (es_de(s, {PIES}) || (es_de(s, {CANILLAS}) && s.material == ar.m.cuero))) {
            Solido x = s;
            if (piel(x)) x.material = ar.m.cuero;
            sel.push_back(x);
        }
    }
    if (ranura == "brazos")
        for (Solido s : ar.partes.manos.solidos) {
            // Just skin is replaced; solids that already have another material, such as those of
            // gloves, keep it.
            if (piel(s)) s.material = a.torso == To::ARMADURA ? ar.m.metal : ar.m.cuero;
            manos.push_back(s);
        }
    ar.agregar(sel, nombres, grueso, 0.032f, "Pieza");
    // Hands form their own mesh because fingers need a finer grid than the 0.032 of the arms.
    ar.agregar(manos, nombres, 0.004f, 0.0145f, "Manos");
    return std::move(ar.e);
}

EscenaGlb ropa(bool mujer, const std::string& cual) {
    Atuendo a;
    a.mujer = mujer;
    // Trousers, boots and gloves are also cut from the figure in a tunic; the selection below then
    // drops the tunic itself.
    a.torso = cual == Vestidor::TOGA ? To::TOGA : To::TUNICA;
    a.pantalon = true;
    a.guantes = cual == Vestidor::GUANTES;
    a.cinturon = cual == Vestidor::TUNICA || cual == Vestidor::TOGA;
    Armado ar(mujer, a);
    const auto nombres = nombres_pieza(ar.m, "ropa", false, false);
    std::vector<Solido> sel, manos;
    for (const auto& s : ar.partes.cuerpo.solidos) {
        const bool cadera = ar.rig.hueso(s.hueso).nombre == "Hips";
        const bool es_piel = s.material == ar.m.piel;
        // As in `armadura`, hip cloth goes with the upper garment although its tag says thighs.
        if (cual == Vestidor::TUNICA && (es_de(s, {TORSO, BRAZOS_SUP}) || (cadera && s.material == ar.m.ropa)) && !es_piel) sel.push_back(s);
        // The toga is chosen by exclusion: whatever is not head, hands, feet, skin or leather, so
        // cloth on the thighs and shins stays in.
        if (cual == Vestidor::TOGA && !es_de(s, {CABEZA, MANOS, PIES}) && !es_piel && s.material != ar.m.cuero) sel.push_back(s);
        if (cual == Vestidor::PANTALON && es_de(s, {MUSLOS, CANILLAS}) && s.material == ar.m.ropa2) sel.push_back(s);
        // Skin is not filtered out here: a foot solid of skin is needed for the boot's shape and
        // is renamed to leather by `nombres_pieza`.
        if (cual == Vestidor::BOTAS && (es_de(s, {PIES}) || (es_de(s, {CANILLAS}) && s.material == ar.m.cuero))) sel.push_back(s);
    }
    // Gloves take the hand solids whole and leave `sel` empty, so the result has a "Manos" mesh
    // and no "Pieza".
    if (cual == Vestidor::GUANTES) manos = ar.partes.manos.solidos;
    for (auto& s : manos) s.material = ar.m.cuero;
    ar.agregar(sel, nombres, cual == Vestidor::TOGA ? 0.014f : 0.008f, 0.032f, "Pieza");
    ar.agregar(manos, nombres, 0.003f, 0.0145f, "Manos");
    return std::move(ar.e);
}

// `clase` does not change the geometry; it enters just the material name of the clasp, for example
// "pz_sfm|capa_3|adorno".
EscenaGlb capa(bool mujer, int clase) {
    Atuendo a;
    a.mujer = mujer;
    a.capa = true;
    Armado ar(mujer, a);
    std::vector<Solido> sel;
    for (const auto& s : ar.partes.cuerpo.solidos)
        if (s.material == ar.m.capa) sel.push_back(s);
    // The clasp is a small sphere placed 15 cm above the Spine2 bone and 10 cm in front of it. Its
    // 25 mm radius becomes 29 mm once `agregar` adds the thickness.
    const glm::vec3 sp2 = ar.rig.hueso(ar.rig.buscar("Spine2")).pos;
    Solido broche;
    broche.tipo = Solido::Tipo::ELIPSOIDE;
    broche.a = sp2 + glm::vec3(0, 0.15f, -0.1f);
    broche.radios = glm::vec3(0.025f);
    broche.hueso = ar.rig.buscar("Spine2");
    broche.material = ar.m.metal2;
    sel.push_back(broche);
    ar.agregar(sel, nombres_pieza(ar.m, "capa_" + std::to_string(clase), false, false), 0.004f, 0.026f, "Capa");
    return std::move(ar.e);
}

// Hair on the head: a shell and the style's shapes, in metres from the head bone.
EscenaGlb pelo(bool mujer, const std::string& estilo) {
    Rig rig = rig_de(mujer);
    EscenaGlb e;
    e.huesos = rig.a_glb();
    const int cabeza = rig.buscar("Head"), sp2 = rig.buscar("Spine2");
    const glm::vec3 hd = rig.hueso(cabeza).pos;
    // Measures below are written for a head bone at 1.58 m and scaled to the actual rig: a bone at
    // 1.501 m gives 0.95.
    const float s = hd.y / 1.58f;
    const int m = e.material("pelo", hex("#5a3a22"), 0.0f, 0.5f);
    Cuerpo c;
    // Styles are read by substring, so a name can combine several traits, and a new style name
    // must not contain a keyword by accident.
    auto has = [&](const char* k) { return estilo.find(k) != std::string::npos; };
    auto el = [&](glm::vec3 o, glm::vec3 r, float suave = 0.02f) -> Solido& { return c.elipsoide(hd + o * s, r * s, cabeza, m, suave * s); };
    const bool rapado = has("rapado");
    // Thickness of the shell over the skull in metres: 3 mm when shaved, 45 mm for an afro,
    // otherwise 12 mm.
    const float g = rapado ? 0.003f : has("afro") ? 0.045f : 0.012f;
    el({0, 0.148f + g * 0.5f, 0.012f}, {0.092f + g, 0.07f + g, 0.1f + g});
    el({0, 0.1f, 0.04f}, {0.092f + g, 0.09f, 0.082f + g});
    if (has("afro")) el({0, 0.14f, 0.01f}, has("redondo") ? glm::vec3(0.16f) : glm::vec3(0.15f, 0.13f, 0.15f), 0.04f);
    if (has("largo") || has("melena") || has("ondas") || has("princesa") || has("selvatico") || has("bruja")) {
        // Height at which the hair ends, relative to the head bone: level with it for the medium
        // styles, 20 cm below for the long ones.
        const float hasta = has("melena") || has("media") ? 0.0f : -0.2f;
        el({-0.075f, 0.06f, 0.02f}, {0.03f, 0.08f, 0.07f});
        el({0.075f, 0.06f, 0.02f}, {0.03f, 0.08f, 0.07f});
        Solido& x = c.capsula(hd + glm::vec3(0, 0.1f, 0.06f) * s, hd + glm::vec3(0, hasta, 0.09f) * s, 0.09f * s, 0.075f * s, cabeza, m, 0.04f * s);
        // Ties the lower end to the upper back as well as the head. The reference is used at once
        // because adding another solid may move the list it points into.
        x.hueso_b = sp2;
        if (has("ondas") || has("salvaje") || has("selvatico"))
            for (float sx : {-1.0f, 1.0f}) el({sx * 0.08f, hasta + 0.05f, 0.07f}, {0.045f, 0.06f, 0.04f}, 0.03f);
    }
    if (has("flequillo")) el({0, 0.16f, -0.075f}, {0.075f, 0.035f, 0.03f});
    if (has("cola") || has("coleta")) c.capsula(hd + glm::vec3(0, 0.13f, 0.1f) * s, hd + glm::vec3(0, -0.15f, 0.14f) * s, 0.035f * s, 0.018f * s, cabeza, m, 0.02f * s);
    if (has("trenza")) {
        const bool dos = has("dos");
        // A braid is a string of beads, each 5.5 cm lower, slightly further back and 1.5 mm
        // smaller in radius. With nine, the last sits at y = -0.34 with a radius of 14 mm. Radii
        // would turn negative from i = 18, which limits a longer braid.
        for (float sx : dos ? std::vector<float>{-0.07f, 0.07f} : std::vector<float>{0.0f})
            for (int i = 0; i < (has("larga") ? 9 : 6); ++i)
                el({sx, 0.1f - 0.055f * static_cast<float>(i), 0.1f + 0.006f * static_cast<float>(i)}, glm::vec3(0.026f - 0.0015f * static_cast<float>(i)), 0.012f);
    }
    if (has("rodete") || has("recogido")) el({0, 0.18f, 0.085f}, glm::vec3(0.05f), 0.02f);
    if (has("cresta")) c.caja(hd + glm::vec3(0, 0.205f, 0.01f) * s, glm::vec3(0.016f, 0.04f, 0.095f) * s, 0.01f * s, cabeza, m, 0.02f * s);
    if (has("puntas") || has("revuelto") || has("despeinado") || has("desordenado"))
        for (int i = 0; i < 9; ++i) {
            // Steps of 2.4 radians spread nine tufts over about three turns without lining up: the
            // last lands some 0.35 radians past the first.
            const float a = static_cast<float>(i) * 2.4f;
            // Mostly upward, with a slight lean to the back from the 0.2 in z.
            const glm::vec3 d = glm::normalize(glm::vec3(std::cos(a) * 0.8f, 1.0f, std::sin(a) * 0.8f + 0.2f));
            c.capsula(hd + (glm::vec3(0, 0.12f, 0.01f) + d * 0.08f) * s, hd + (glm::vec3(0, 0.12f, 0.01f) + d * 0.14f) * s, 0.02f * s, 0.004f * s, cabeza, m, 0.01f * s);
        }
    OpcionesMalla o;
    o.paso = 0.013f * s;
    o.mezcla_piel = 0.03f;
    o.escala_uv = 6.0f;
    e.mallas.push_back(mallar_con_tope(c, "Pelo", o, 2000));
    return e;
}

// How the face hair of a skin variant grows: thickness of the brows, volume
// of the beard, tight curls, and the natural colour.
struct PeloCara {
    // These defaults describe the natural skin, and `pelo_cara` returns them for an empty or
    // unknown variant.
    float grosor = 1.0f, volumen = 1.0f;
    bool rizos = false;
    const char* color = "#4a3020";
};

PeloCara pelo_cara(const std::string& variante) {
    if (variante == "me") return {1.1f, 1.05f, false, "#2e2018"};
    if (variante == "af") return {1.25f, 1.12f, true, "#1a1410"};
    if (variante == "as") return {0.85f, 0.95f, false, "#8a6a48"};
    return {};
}

// Beards and eyebrows: small face pieces, for the natural skin and each skin variant.
EscenaGlb cara(bool mujer, const std::string& estilo, bool cejas, const std::string& variante = "") {
    Rig rig = rig_de(mujer);
    EscenaGlb e;
    e.huesos = rig.a_glb();
    const int cabeza = rig.buscar("Head");
    const glm::vec3 hd = rig.hueso(cabeza).pos;
    const float s = hd.y / 1.58f;
    const PeloCara pc = pelo_cara(variante);
    const int m = e.material(cejas ? "cejas" : "pelo", hex(pc.color), 0.0f, 0.6f);
    Cuerpo c;
    auto has = [&](const char* k) { return estilo.find(k) != std::string::npos; };
    if (cejas) {
        // The first matching keyword wins, and the variant multiplies the result: thin brows at
        // 0.0035 with a factor of 1.25 give about 0.0044.
        const float grosor = pc.grosor * (has("finas") || has("delicadas") ? 0.0035f : has("gruesas") || has("pobladas") || has("marcadas") ? 0.0075f : 0.0055f);
        const float arco = has("arqueadas") || has("altas") ? 0.006f : has("rectas") ? 0.0f : 0.003f;
        const float inclina = has("severas") ? -0.006f : 0.0f;
        const float largo = has("cortas") ? 0.014f : 0.02f;
        for (float sx : {-1.0f, 1.0f}) {
            // A brow is two capsules through an inner, a middle and an outer point. At the normal
            // length these lie at x = 0.016, 0.036 and 0.06. "severas" lowers just the inner point
            // for a frown, and "altas" lifts the inner and middle ones while the outer stays.
            const glm::vec3 dentro = hd + glm::vec3(sx * 0.016f, 0.117f + inclina + (has("altas") ? 0.004f : 0.0f), -0.097f) * s;
            const glm::vec3 medio = hd + glm::vec3(sx * (0.016f + largo), 0.121f + arco + (has("altas") ? 0.004f : 0.0f), -0.092f) * s;
            const glm::vec3 fuera = hd + glm::vec3(sx * (0.02f + 2.0f * largo), 0.115f, -0.078f) * s;
            // Both capsules have radius 0.9 at the shared middle point, so the taper runs on
            // without a step.
            c.capsula(dentro, medio, grosor * s, grosor * 0.9f * s, cabeza, m, 0.003f * s);
            c.capsula(medio, fuera, grosor * 0.9f * s, grosor * 0.5f * s, cabeza, m, 0.003f * s);
        }
    } else {
        // A moustache style gives the moustache alone; the chin solids belong to the other branch.
        const bool bigote = has("bigote");
        if (bigote) {
            // Drop of the tips from y = 0.05: "vikingo" brings them down to the level of the head
            // bone, the rest hang 12 mm.
            const float caida = has("vikingo") ? 0.05f : 0.012f;
            const float r = has("fino") ? 0.004f : 0.008f;
            for (float sx : {-1.0f, 1.0f})
                c.capsula(hd + glm::vec3(0, 0.05f, -0.112f) * s, hd + glm::vec3(sx * 0.03f, 0.05f - caida, -0.098f) * s, r * s, r * 0.6f * s, cabeza, m, 0.004f * s);
        } else {
            // Length of the chin hair below the head bone; keywords are tested from left to right,
            // so the first match decides.
            const float largo = has("sabio") ? 0.14f : has("vikinga") ? 0.1f : has("completa") ? 0.04f : has("fauno") ? 0.05f : 0.02f;
            const float ancho = (has("fauno") ? 0.025f : 0.068f) * pc.volumen;
            c.elipsoide(hd + glm::vec3(0, 0.025f, -0.06f) * s, glm::vec3(ancho, 0.055f * pc.volumen, 0.055f * pc.volumen) * s, cabeza, m,
                        0.02f * s);
            c.capsula(hd + glm::vec3(0, 0.0f, -0.085f) * s, hd + glm::vec3(0, -largo, -0.08f) * s, (ancho * 0.6f) * s, 0.012f * s, cabeza, m, 0.02f * s);
            if (pc.rizos)
                // Tight curls: small knots over the jaw line and down the chin.
                for (int k = 0; k < 14; ++k) {
                    // Seven knots per row, from -1.2 to 1.2 radians in steps of 0.4, with k % 7 =
                    // 3 at the front of the chin.
                    const float a = -1.2f + 2.4f * static_cast<float>(k % 7) / 6.0f;
                    // The first row follows the jaw, the second lies about halfway down the beard:
                    // a length of 0.1 puts it at y = -0.06.
                    const float y = k < 7 ? 0.02f : -0.01f - 0.5f * largo;
                    // Slightly inside the beard's half-width, so the knots sit in its surface and
                    // stay attached.
                    const float r = (k < 7 ? ancho : ancho * 0.6f) * 0.95f;
                    c.elipsoide(hd + glm::vec3(std::sin(a) * r, y, -0.06f - std::cos(a) * r * 0.8f) * s, glm::vec3(0.011f) * s, cabeza, m,
                                0.006f * s);
                }
            if (!has("fauno"))
                for (float sx : {-1.0f, 1.0f})
                    c.capsula(hd + glm::vec3(sx * 0.025f, 0.05f, -0.11f) * s, hd + glm::vec3(sx * 0.04f, 0.035f, -0.1f) * s, 0.008f * s, 0.006f * s, cabeza, m, 0.004f * s);
            // The mouth stays free.
            c.elipsoide(hd + glm::vec3(0, 0.04f, -0.115f) * s, glm::vec3(0.02f, 0.006f, 0.02f) * s, cabeza, m, 0.003f * s).resta = true;
        }
    }
    OpcionesMalla o;
    // Brows are only a few millimetres thick and would be lost on the beard's 1 cm grid.
    o.paso = (cejas ? 0.004f : 0.01f) * s;
    o.mezcla_piel = 0.02f;
    o.escala_uv = 10.0f;
    e.mallas.push_back(mallar(c, cejas ? "Cejas" : "Barba", o));
    return e;
}

}  // namespace

// The naked body that the pieces are worn over. It comes out as three meshes, with the shrink
// shapes per zone and, on the head, the face shapes.
EscenaGlb cuerpo_persona(bool mujer, glm::vec4 color_piel) {
    const Rig rig = rig_de(mujer);
    EscenaGlb e;
    e.huesos = rig.a_glb();
    Atuendo a;
    a.mujer = mujer;
    a.torso = To::DESNUDO;
    a.pantalon = false;
    a.descalzo = true;
    a.cinturon = false;
    a.peinado = Pe::CALVO;
    a.piel = color_piel;
    a.ropa2 = hex("#3a3430");
    // The real scene is passed here, unlike in `Armado`, so the indices in `m` are valid in `e`
    // and the eye surfaces can be found by material further down.
    const MaterialesHumano m = materiales_humano(e, a);
    const int interior = e.material("interior", hex("#3a3430"), 0.0f, 0.9f);
    PartesHumano p = partes_humano(rig, a, m);
    const int hips = rig.buscar("Hips"), sp2 = rig.buscar("Spine2");
    // Underwear is added as further solids of the body, so it is meshed together with the skin and
    // `formas_encoge` can tell it apart by its material.
    p.cuerpo.elipsoide(rig.hueso(hips).pos + glm::vec3(0, -0.035f, 0), glm::vec3(mujer ? 0.178f : 0.162f, 0.075f, 0.113f), hips, interior, 0.01f)
        .sobre = 0.012f;
    if (mujer)
        p.cuerpo.elipsoide(rig.hueso(sp2).pos + glm::vec3(0, 0.0f, -0.02f), glm::vec3(0.158f, 0.05f, 0.14f), sp2, interior, 0.01f).sobre = 0.012f;
    // Has to come after the underwear is added, so that those solids get a zone too: thighs for
    // the hips, torso for the chest.
    etiquetar(p.cuerpo, rig);
    etiquetar(p.cabeza, rig);
    etiquetar(p.manos, rig);
    struct Parte {
        Cuerpo* c;
        const char* n;
        float paso, mezcla;
    };
    // Separate meshes allow a finer grid where detail is small: 0.038 for the body, but 0.0165 for
    // the head and 0.0145 for the hands.
    for (Parte pa : {Parte{&p.cuerpo, "Cuerpo", 0.038f, 0.06f}, Parte{&p.cabeza, "Cabeza", 0.0165f, 0.03f}, Parte{&p.manos, "Manos", 0.0145f, 0.012f}}) {
        OpcionesMalla o;
        o.paso = pa.paso;
        o.mezcla_piel = pa.mezcla;
        o.escala_uv = 3.0f;
        std::vector<int> zona;
        // `zona` is filled along with the mesh, one zone per vertex, and is valid just for this
        // mesh's vertex order.
        MallaGlb ml = mallar(*pa.c, pa.n, o, &zona);
        formas_encoge(ml, zona, interior);
        if (pa.c == &p.cabeza) {
            const glm::vec3 hd = rig.hueso(rig.buscar("Head")).pos;
            formas_cara(ml, hd);
            // Eyes take their picture face-on: the iris in the middle of each eye.
            const float esc = hd.y / 1.58f, r = 0.0165f * esc;
            for (const auto& sup : ml.superficies) {
                if (sup.material != m.ojos) continue;
                for (auto i : sup.indices) {
                    const glm::vec3 q = ml.posiciones[i];
                    const glm::vec3 c = hd + glm::vec3(q.x < 0 ? -0.035f : 0.035f, 0.095f, -0.087f) * esc;
                    // Projects the eye flat along z, with the centre at (0.5, 0.5). A point one
                    // radius to the side gives 0.5 + 1/2.2, about 0.955, so the eye stays within
                    // the picture with a small margin. V is flipped because it grows downward
                    // while y grows upward.
                    ml.uv[i] = glm::vec2(0.5f + (q.x - c.x) / (2.2f * r), 0.5f - (q.y - c.y) / (2.2f * r));
                }
            }
        }
        e.mallas.push_back(std::move(ml));
    }
    return e;
}

// Lists the names `pieza_persona` understands, in the form sex, underscore, piece. The set removes
// repeats, as several combos and tiers can share a garment, and makes the order stable.
std::vector<std::string> piezas_persona() {
    std::set<std::string> r;
    for (const auto& en : VestidorSets::COMBOS)
        for (const auto& fila : en.filas)
            for (int col = 0; col < 5; ++col) {
                // The order must match the columns of a combo row; an empty cell means that slot
                // has nothing to build.
                static const char* RANURA[5] = {"pecho", "brazos", "piernas", "pies", "casco"};
                const auto f = fila[static_cast<std::size_t>(col)];
                if (!f.empty()) r.insert(std::string(en.sexo) + "_" + std::string(f) + "_" + RANURA[col]);
            }
    for (const auto& f : Vestidor::SETS)
        for (int t = 0; t < f.tiers; ++t) {
            const auto u = static_cast<std::size_t>(t);
            for (const char* ra : {"pecho", "piernas", "brazos", "pies"}) {
                if (!f.p[u].empty()) r.insert("h_" + std::string(f.p[u]) + "_" + ra);
                // Women use their own garment when the tier has one and otherwise the men's, built
                // on the female rig.
                const auto fm = f.pf[u].empty() ? f.p[u] : f.pf[u];
                if (!fm.empty()) r.insert("m_" + std::string(fm) + "_" + ra);
            }
            // Helmets have a single source for both sexes, unlike the slots above.
            if (!f.c[u].empty()) {
                r.insert("h_" + std::string(f.c[u]) + "_casco");
                r.insert("m_" + std::string(f.c[u]) + "_casco");
            }
        }
    for (const char* sx : {"h", "m"}) {
        for (auto p : {Vestidor::TUNICA, Vestidor::PANTALON, Vestidor::BOTAS, Vestidor::GUANTES, Vestidor::TOGA})
            r.insert(std::string(sx) + "_" + std::string(p));
        for (int c = 1; c <= 7; ++c) r.insert(std::string(sx) + "_capa_" + std::to_string(c));
        for (const auto& o : Aspecto::PEINADOS_H)
            if (!o.m.empty()) r.insert(std::string(sx) + "_" + std::string(o.m));
        for (const auto& o : Aspecto::CEJAS)
            if (!o.m.empty()) r.insert(std::string(sx) + "_" + std::string(o.m));
    }
    for (const auto& o : Aspecto::BARBAS)
        if (!o.m.empty()) r.insert("h_" + std::string(o.m));
    return {r.begin(), r.end()};
}

// Adds the face pieces recoloured and reshaped per skin variant, such as "h_af_" plus a brow or
// beard name. Skins with an empty variant are skipped, since their pieces are already in
// `piezas_persona`.
std::vector<std::string> caras_de_variantes() {
    std::set<std::string> r;
    for (const auto& piel : Aspecto::PIELES) {
        if (piel.v.empty()) continue;
        const std::string v(piel.v);
        for (const char* sx : {"h", "m"})
            for (const auto& o : Aspecto::CEJAS)
                if (!o.m.empty()) r.insert(std::string(sx) + "_" + v + "_" + std::string(o.m));
        for (const auto& o : Aspecto::BARBAS)
            if (!o.m.empty()) r.insert("h_" + v + "_" + std::string(o.m));
    }
    return {r.begin(), r.end()};
}

// Expects a name of at least two characters, the sex letter and an underscore; `substr` throws on
// a shorter one. Any first letter other than 'm' builds the male piece.
EscenaGlb pieza_persona(const std::string& nombre) {
    const bool mujer = nombre[0] == 'm';
    const std::string resto = nombre.substr(2);
    // Skips the five characters of "capa_", so "capa_3" gives 3.
    if (resto.starts_with("capa_")) return capa(mujer, std::atoi(resto.c_str() + 5));
    if (resto.starts_with("pelo_")) return pelo(mujer, resto);
    if (resto.starts_with("cejas_")) return cara(mujer, resto, true);
    if (resto.starts_with("barba_")) return cara(mujer, resto, false);
    // A skin variant's face piece: "<sex>_<variant>_<stem>".
    if (const auto barra = resto.find('_'); barra != std::string::npos) {
        // Splits at the first underscore: "af_barba_completa" gives "af" and "barba_completa". An
        // armour name such as "sf_xena_pecho" is split too, but falls through unless its first
        // part is a known variant and the rest is a brow or beard.
        const std::string v = resto.substr(0, barra), tallo = resto.substr(barra + 1);
        for (const auto& fila : Aspecto::PIELES)
            if (fila.v == v && (tallo.starts_with("cejas_") || tallo.starts_with("barba_")))
                return cara(mujer, tallo, tallo.starts_with("cejas_"), v);
    }
    for (auto p : {Vestidor::TUNICA, Vestidor::PANTALON, Vestidor::BOTAS, Vestidor::GUANTES, Vestidor::TOGA})
        if (resto == p) return ropa(mujer, resto);
    // Splits at the last underscore because source names contain their own: "sf_xena_casco" gives
    // "sf_xena" and "casco". This is the fallback, so it must stay after the other kinds.
    const auto barra = resto.rfind('_');
    return armadura(mujer, resto.substr(0, barra), resto.substr(barra + 1));
}

}  // namespace gen::modelos
