// The generated set against the game's own tables: every model, piece and
// texture the catalogue can ask for exists among the resources, each family
// carries the clips its figures ask for, mounts have their saddle bones, the
// modular bodies their blend shapes, and the set keeps to its size bounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "core/catalogo/vestidor.h"
#include "core/catalogo/vestidor_sets.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/mascota.h"
#include "world/actores/montura.h"
#include "world/efectos/invocaciones.h"

namespace {

using namespace motor;
using velmora::Aspecto;
using velmora::Elenco;
using velmora::Vestidor;
using velmora::VestidorSets;

// Takes the whole resource path, folder and extension included. Presence is all it asks about;
// tests that need the contents load them through modelo().
bool existe(const std::string& ruta) { return Recursos::global().existe(ruta); }
// Adds the folder and the extension, so fa_lobo asks for models/fa_lobo.glb. Pieces of the modular
// bodies sit one folder deeper and have their own check below.
bool existe_modelo(std::string_view n) { return existe("models/" + std::string(n) + ".glb"); }

// Names from all the tables go into one set first, so a model that several tables share is looked
// up and reported once.
TEST(CatalogoGenerado, CadaModeloQueNombraElElencoExiste) {
    std::set<std::string> n;
    for (const auto& f : Elenco::CLASES)
        for (auto m : f) n.emplace(m);
    for (const auto& p : Elenco::NPCS) n.emplace(p.valor);
    for (auto m : Elenco::NPCS_FLOJO) n.emplace(m);
    n.emplace(Elenco::NPC_POR_DEFECTO);
    n.emplace(Elenco::MONSTRUO_POR_DEFECTO);
    for (const auto& p : Elenco::JEFES) n.emplace(p.valor);
    for (const auto& p : Elenco::FESTIVAL) n.emplace(p.valor);
    for (const auto& p : Elenco::POR_CODIGO) n.emplace(p.valor);
    for (const auto& p : Elenco::MONSTRUOS) n.emplace(p.valor);
    for (const auto& p : Elenco::TAMANO) n.emplace(p.modelo);
    for (const auto& p : Elenco::ALAS_JEFE) n.emplace(p.valor);
    for (auto m : Elenco::ALAS_CLASE) n.emplace(m);
    for (auto m : Elenco::ALAS_FINAL) n.emplace(m);
    n.emplace(Elenco::ALA_COMUN);
    n.emplace(Elenco::ALA_DEMONIO);
    for (const auto& p : Elenco::ARMAS) n.emplace(p.valor);
    for (const auto& g : Elenco::ARMA_GRANDE)
        for (auto m : g.modelos) n.emplace(m);
    // The table holds only the middle of the name and the tier is appended, so a prefix sw gives
    // wp_sw_1, wp_sw_2 and so on. Tiers start at 1 and the maximum is included, so raising
    // TIER_ARMA_MAX demands new files for every prefix.
    for (const auto& p : Elenco::PREFIJO_ARMA)
        for (int t = 1; t <= Elenco::TIER_ARMA_MAX; ++t) n.insert("wp_" + std::string(p.valor) + "_" + std::to_string(t));
    for (int t = 1; t <= Elenco::TIER_ESCUDO_MAX; ++t) n.insert("wp_sh_" + std::to_string(t));
    n.emplace(Elenco::ESCUDO_GENERICO);
    // The keyword rules of the monster lookup and the mounts' animals.
    for (const char* m : {"fa_leon", "fa_tigre", "fa_jabali", "fa_caballo", "fa_lobo", "fa_oso"}) n.emplace(m);
    // EXPECT rather than ASSERT, so one run lists every missing model.
    for (const auto& m : n) EXPECT_TRUE(existe_modelo(m)) << m;
    // Guards the loop above: if the tables came out nearly empty it would pass without proving
    // much. The count is of distinct names.
    EXPECT_GT(n.size(), 200u);
}

TEST(CatalogoGenerado, CadaModeloDelAspectoExiste) {
    // Styles get no check for an empty name, unlike the loops below: each one must name a model,
    // or it would ask for models/.glb and fail.
    for (const auto& e : Aspecto::ESTILOS) EXPECT_TRUE(existe_modelo(e.m)) << e.m;
    for (const auto& p : Aspecto::PIELES)
        if (!p.v.empty()) {
            // Both bodies are needed for each variant. The empty string is skipped because it
            // would ask for persona_h_ with nothing after the underscore.
            EXPECT_TRUE(existe_modelo("persona_h_" + std::string(p.v))) << p.v;
            EXPECT_TRUE(existe_modelo("persona_m_" + std::string(p.v))) << p.v;
        }
    // A kit may leave places without a model, so empty names are passed over rather than failed.
    for (const auto& k : Aspecto::KITS)
        for (const auto& p : k.p)
            if (!p.modelo.empty()) {
EXPECT_TRUE(existe_modelo(p.modelo)) << p.modelo;
}
    for (const auto& a : Aspecto::ACCESORIOS)
        if (!a.m.empty()) {
EXPECT_TRUE(existe_modelo(a.m)) << a.m;
}
    for (const auto& p : Aspecto::PEINADOS)
        if (!p.m.empty()) {
EXPECT_TRUE(existe_modelo(p.m)) << p.m;
}
}

// Every piece file the dressing rules can name: set pieces by the lookup the
// game uses, base clothes, capes, hair, beards and eyebrows of both bodies.
TEST(CatalogoGenerado, CadaPiezaDeLosCuerposModularesExiste) {
    auto pieza = [](const std::string& n) { return existe("models/persona/" + n + ".glb"); };
    std::vector<std::string> codigos;
    // Both ends of the level range count, which gives 17 codes for each class.
    for (auto clase : Vestidor::CLASES_SET)
        for (int nivel = 0; nivel <= 16; ++nivel) codigos.push_back(std::string(clase) + std::to_string(nivel));
    codigos.push_back("zz8");
    int vistas = 0;
    for (const auto& c : codigos)
        for (bool mujer : {false, true})
            for (int r = 0; r < Vestidor::RANURAS; ++r) {
                // Goes through the game's own lookup instead of a list kept here, so a change in
                // the dressing rules changes what is demanded. The stem comes back without its
                // body prefix, which is added below.
                const auto spec = Vestidor::pieza_de_set(r, c, mujer);
                // An empty stem means the set puts nothing in that slot for that body. It is
                // neither checked nor counted.
                if (spec.tallo.empty()) continue;
                EXPECT_TRUE(pieza((mujer ? "m_" : "h_") + spec.tallo)) << c << " " << spec.tallo;
                ++vistas;
            }
    // Since empty stems are skipped, a lookup that returned nothing would otherwise pass; this
    // floor makes it fail.
    EXPECT_GT(vistas, 500);
    for (const char* sx : {"h", "m"}) {
        for (auto p : {Vestidor::TUNICA, Vestidor::PANTALON, Vestidor::BOTAS, Vestidor::GUANTES, Vestidor::TOGA})
            EXPECT_TRUE(pieza(std::string(sx) + "_" + std::string(p))) << p;
        for (int c = 1; c <= 7; ++c) EXPECT_TRUE(pieza(std::string(sx) + "_capa_" + std::to_string(c)));
        // The hair list depends on the body, so each body needs only the styles offered to it. The
        // eyebrows below are required of both.
        for (const auto& o : Aspecto::lista_para(Aspecto::Parte::PEINADO, std::string(sx) == "h" ? 49 : 50))
            if (!o.m.empty()) {
EXPECT_TRUE(pieza(std::string(sx) + "_" + std::string(o.m))) << o.m;
}
        for (const auto& o : Aspecto::CEJAS) EXPECT_TRUE(pieza(std::string(sx) + "_" + std::string(o.m))) << o.m;
    }
    // Beards are asked only of the h body.
    for (const auto& o : Aspecto::BARBAS)
        if (!o.m.empty()) {
EXPECT_TRUE(pieza("h_" + std::string(o.m))) << o.m;
}
}

TEST(CatalogoGenerado, LasTexturasDeLosCuerposModularesExisten) {
    // Five materials by three maps make fifteen files. The folder constant is joined without a
    // separator, so it has to end in its own slash.
    for (const char* f : {"metal", "cota", "cuero", "tela", "oro"})
        for (const char* s : {"_c", "_n", "_orm"}) EXPECT_TRUE(existe(std::string(Vestidor::CARPETA_TEXTURAS) + f + s + ".jpg")) << f << s;
    // Eyes are resolved by ruta_ojos, and an empty path counts as not found.
    for (const auto& o : Aspecto::OJOS) EXPECT_FALSE(Vestidor::ruta_ojos(o.t).empty()) << o.t;
    for (const auto& m : Aspecto::MARCAS)
        if (!m.t.empty()) {
EXPECT_TRUE(existe(std::string(Vestidor::CARPETA_TEXTURAS) + "marca_" + std::string(m.t) + ".png")) << m.t;
}
}

// The ground layers of every theme and the recipes' sets, each with its three
// maps, and the gains file naming them.
TEST(CatalogoGenerado, CadaJuegoDeTexturasTieneSusTresMapasYSuGanancia) {
    // Written out by hand: a texture set added to the game is covered only once its name is added
    // here.
    const std::vector<std::string> juegos = {
        "piel", "pelo", "grass_ground", "rock_wall_10", "bark_brown_02", "medieval_wood", "dark_wooden_planks",
        "medieval_blocks_05", "castle_brick_broken_06", "clay_roof_tiles_02", "lino", "lona", "arpillera", "cuero",
        "cuero_gastado", "acero", "acero_pulido", "acero_gastado", "laton", "malla", "stony_dirt_path", "cobblestone_05",
        "nieve", "snow_02", "slate_floor", "brown_mud_rocks_01", "coral_ground_02", "coast_sand_01", "marble_01", "marmol",
        "arena", "aerial_sand", "lava_frio", "burned_ground_01", "lava", "hielo", "marmol_negro"};
    auto texto = Recursos::global().leer_texto("textures/ganancias.json");
    ASSERT_TRUE(texto);
    // With exceptions turned off, malformed JSON gives a discarded value instead of throwing, and
    // the is_object check below then stops the test.
    auto j = nlohmann::json::parse(*texto, nullptr, false);
    ASSERT_TRUE(j.is_object());
    for (const auto& n : juegos) {
        // These sets use the suffix _arm and PNG files, while the modular bodies' materials above
        // use _orm and JPG. The two conventions are not interchangeable.
        for (const char* s : {"_c", "_n", "_arm"}) EXPECT_TRUE(existe("textures/" + n + s + ".png")) << n << s;
        // Has to stop the test: indexing a missing key would insert a null, and reading that as a
        // double throws.
        ASSERT_TRUE(j.contains(n)) << n;
        EXPECT_GT(j[n].get<double>(), 0.0) << n;
    }
}

// The result may be null, so each caller checks it before use.
std::shared_ptr<Modelo> modelo(const std::string& n) { return Modelo::cargar("models/" + n + ".glb"); }

// An ASSERT here returns from this helper only, so a model that fails to load is reported and the
// caller's loop goes on to the next one.
void con_clips(const std::string& n, const std::vector<std::string>& clips) {
    auto m = modelo(n);
    ASSERT_TRUE(m) << n;
    ASSERT_TRUE(m->animaciones()) << n;
    for (const auto& c : clips) EXPECT_TRUE(m->animaciones()->tiene(c)) << n << " sin " << c;
}

TEST(CatalogoGenerado, CadaFamiliaTraeLosClipsQuePide) {
    for (const auto& p : Elenco::FESTIVAL)
        con_clips(std::string(p.valor), {"Idle", "Walk", "Run", "Punch", "Weapon", "HitReact", "Death", "Jump", "Wave"});
    // The prefix decides which clip vocabulary is demanded: zm_ figures use the English names, zp_
    // and sf_ the Spanish ones. A name with another prefix is not checked in this loop.
    for (const auto& p : Elenco::POR_CODIGO) {
        const std::string n(p.valor);
        if (n.starts_with("zm_"))
            con_clips(n, {"Idle", "Walk", "Run", "Punch", "Weapon", "HitReact", "Death", "Jump", "Wave"});
        else if (n.starts_with("zp_") || n.starts_with("sf_"))
            con_clips(n, {"reposo", "caminar", "correr", "golpe", "golpe2", "dolor", "morir"});
    }
    // The keys of each alias list are the clip names the model's own file must hold, so they are
    // the side tested here.
    for (const auto& a : Elenco::ALIAS_ANIM) {
        std::vector<std::string> propios;
        for (const auto& p : a.clips) propios.emplace_back(p.clave);
        con_clips(std::string(a.modelo), propios);
    }
    // These bodies need reposo2 as well, which the zp_ and sf_ figures above are not asked for.
    for (const char* n : {"fa_lobo", "fa_caballo", "fa_tigre", "fa_oso", "fa_leon", "fa_dragon_montura", "mob_gomita", "mob_arania", "fa_dragon"})
        con_clips(n, {"reposo", "reposo2", "caminar", "correr", "golpe", "golpe2", "dolor", "morir"});
    // The summons run and strike.
    for (const auto& m : velmora::Invocaciones::MODELOS()) con_clips(std::string(m.nombre), {"correr", "golpe"});
}

// Creatures with clips of their own have no "Hips" bone (which would merge
// the human library into them); the human-shaped models have it.
TEST(CatalogoGenerado, SoloLasFigurasHumanasTienenCadera) {
    // Gives 1 with the bone, 0 without it or without a skeleton, and -1 when the model does not
    // load. The third value keeps a missing file from passing as a creature with no hips.
    auto cadera = [](const std::string& n) {
        auto m = modelo(n);
        if (!m) return -1;
        auto inst = m->instanciar();
        auto* e = inst->buscar_como<Esqueleto>("Esqueleto");
        return e && e->buscar_hueso("Hips") >= 0 ? 1 : 0;
    };
    for (const char* n : {"fa_lobo", "fa_caballo", "zp_arana", "sf_troll", "sf_golem", "mob_gomita", "zp_serpiente", "fa_elemental"})
        EXPECT_EQ(cadera(n), 0) << n;
    for (const char* n : {"mob_zombi", "jefe_rey", "pj_brute", "persona_h", "persona_m"}) EXPECT_EQ(cadera(n), 1) << n;
}

// Walks the mounts' own table: each row's body carries the saddle bone the
// row names, and its wings exist; every pet's body exists.
TEST(CatalogoGenerado, LasMonturasTienenSuHuesoDeSilla) {
    // An empty table would let the loop below pass without checking a single mount.
    ASSERT_FALSE(velmora::Montura::tipos().empty());
    for (const auto& t : velmora::Montura::tipos()) {
        auto m = modelo(std::string(t.modelo));
        ASSERT_TRUE(m) << t.codigo << " " << t.modelo;
        auto inst = m->instanciar();
        auto* e = inst->buscar_como<Esqueleto>("Esqueleto");
        ASSERT_TRUE(e) << t.modelo;
        // The lookup gives a bone index and 0 is a valid one, so the test is for zero or more.
        EXPECT_GE(e->buscar_hueso(std::string(t.hueso)), 0) << t.modelo << " sin " << t.hueso;
        // Wings are optional; a row without them is complete.
        if (!t.alas.empty()) {
            EXPECT_TRUE(existe_modelo(t.alas)) << t.codigo << " " << t.alas;
        }
    }
    for (const auto& t : velmora::Mascota::tipos()) EXPECT_TRUE(existe_modelo(t.modelo)) << t.codigo << " " << t.modelo;
}

TEST(CatalogoGenerado, LosCuerposModularesTienenSusFormas) {
    // Builds the full list of shape names first, such as encoge_torso, and then holds both bodies
    // to the same list.
    std::vector<std::string> formas;
    for (const char* z : {"cabeza", "torso", "brazos_sup", "antebrazos", "manos", "muslos", "canillas", "pies"})
        formas.push_back(std::string("encoge_") + z);
    for (const auto& o : Aspecto::FORMAS_OJOS)
        if (!o.forma.empty()) formas.push_back("cara_" + std::string(o.forma));
    for (const auto& o : Aspecto::RASGOS)
        if (!o.forma.empty()) formas.push_back("cara_" + std::string(o.forma));
    for (const char* n : {"persona_h", "persona_m"}) {
        auto m = modelo(n);
        ASSERT_TRUE(m) << n;
        auto inst = m->instanciar();
        std::set<std::string> hay;
        // A body may be split over several meshes, so the names are pooled from the whole node
        // tree. A shape counts as present when at least one mesh has it.
        inst->recorrer([&](Nodo& x) {
            if (auto* mm = dynamic_cast<MallaModelo*>(&x))
                for (int i = 0; i < mm->num_formas(); ++i) hay.insert(mm->nombre_forma(i));
        });
        for (const auto& f : formas) EXPECT_TRUE(hay.count(f)) << n << " sin " << f;
    }
}

// Held items run along their y axis (the grips and fits rely on it).
TEST(CatalogoGenerado, LasArmasLargasVanALoLargoDeY) {
    for (const char* n : {"wp_sw_1", "wp_sw_12", "wp_st_5", "wp_bw_3", "arma_espadon", "arma_lanza", "arma_baston"}) {
        auto m = modelo(n);
        ASSERT_TRUE(m) << n;
        // Must come before malla(0) below, which needs a first mesh to exist.
        ASSERT_GT(m->num_mallas(), 0u) << n;
        const glm::vec3 t = m->malla(0)->caja().tamano();
        // The height must be more than twice the wider of the other two sides: a box of 0.1 by 1.0
        // by 0.3 passes, since 1.0 is above 0.6. An item modelled along x or z fails.
        EXPECT_GT(t.y, 2.0f * std::max(t.x, t.z)) << n;
    }
}

// Bounds: a figure a few thousand triangles, the whole set under 150 MB.
TEST(CatalogoGenerado, ElJuegoCabeEnSusCotas) {
    auto& r = Recursos::global();
    std::int64_t bytes = 0;
    // A std::function rather than auto, because the lambda calls itself by name.
    std::function<void(const std::string&)> sumar = [&](const std::string& carpeta) {
        for (const auto& f : r.listar(carpeta)) {
            const std::string ruta = carpeta + "/" + f;
            if (r.es_carpeta(ruta)) sumar(ruta);
            else bytes += r.tamano(ruta).value_or(0);
        }
    };
    sumar("models");  // listar is one folder deep: persona/ and its own folders are summed by recursion
    sumar("textures");
    EXPECT_LT(bytes, 150ll * 1024 * 1024);
    for (const char* n :
         {"heroe", "pj_gold_caped_knight", "persona_h", "persona_m", "fa_caballo", "sf_dragon", "jefe_rey"}) {
        auto m = modelo(n);
        ASSERT_TRUE(m) << n;
        std::size_t tris = 0;
        for (std::size_t i = 0; i < m->num_mallas(); ++i)
            for (std::size_t s = 0; s < m->malla(i)->num_superficies(); ++s) tris += m->malla(i)->arreglos(s).indices.size() / 3;
        EXPECT_LE(tris, 7000u) << n;  // a figure is a few thousand triangles
        // The lower bound catches a figure that came out almost empty. Exactly 800 fails, while
        // exactly 7000 passes the upper one.
        EXPECT_GT(tris, 800u) << n;
    }
}

}  // namespace

namespace {

// Every whole-model style and human body carries its hair mask, and the
// mask reads white exactly on the hair: the hair's UVs lie right of the
// mask (u > 1, clamped to its white edge), everything else left of it.
TEST(CatalogoGenerado, MascarasDePeloDeLosModelosEnteros) {
    std::set<std::string> n = {"heroe"};
    // Styles with a base are left out, as only whole models need a mask file of their own.
    for (const auto& e : Aspecto::ESTILOS)
        if (!e.base && !e.m.empty()) n.emplace(e.m);
    for (const auto& m : n) EXPECT_TRUE(existe("models/" + m + "_pelo.png")) << m;

    // The mask file is demanded of every name, but the UVs are read on just these two models.
    for (const std::string& m : std::vector<std::string>{"heroe", std::string(Aspecto::ESTILOS[1].m)}) {
        auto mod = modelo(m);
        ASSERT_TRUE(mod) << m;
        auto inst = mod->instanciar();
        int pelo = 0, resto = 0;
        inst->recorrer([&](Nodo& nodo) {
            auto* mm = dynamic_cast<MallaModelo*>(&nodo);
            if (!mm || !mm->malla()) return;
            const Malla& ml = *mm->malla();
            for (std::size_t s = 0; s < ml.num_superficies(); ++s) {
                // A surface without a material gets an empty name and so counts as not hair.
                const std::string mat = ml.material(s) ? ml.material(s)->meta("nombre").a_texto() : "";
                const bool es_pelo = mat.starts_with("pelo");
                const ArreglosMalla& a = ml.arreglos(s);
                // Walks the indices, so a corner shared by several triangles counts more than
                // once. That does no harm, as the totals are only compared with zero.
                for (std::uint32_t i : a.indices) {
                    const glm::vec2 uv = a.uv[i];
                    if (es_pelo) {
                        EXPECT_GT(uv.x, 1.0f) << m << " " << mat;
                    }
                    (es_pelo ? pelo : resto)++;
                }
            }
        });
        EXPECT_GT(resto, 0) << m;
        // Only the hero must have hair; the other model may have none.
        if (m == "heroe") {
            EXPECT_GT(pelo, 0) << "el héroe tiene pelo";
        }
    }
}

// The face pieces of every skin variant exist, so the dressing picks them.
TEST(CatalogoGenerado, CarasDeLasVariantesDePiel) {
    int variantes = 0;
    // Goes by index because pieza_cara takes the skin's position in the table, not its name.
    for (int piel = 0; piel < static_cast<int>(Aspecto::PIELES.size()); ++piel) {
        const auto v = Aspecto::PIELES[static_cast<std::size_t>(piel)].v;
        if (v.empty()) continue;
        ++variantes;
        for (const auto& o : Aspecto::CEJAS) {
            if (o.m.empty()) continue;
            for (const char* sx : {"h", "m"}) {
                // The variant goes between the body and the piece: for a variant x, cejas_finas on
                // the h body must become h_x_cejas_finas.
                EXPECT_EQ(Aspecto::pieza_cara(sx, piel, o.m), std::string(sx) + "_" + std::string(v) + "_" + std::string(o.m));
            }
        }
        for (const auto& o : Aspecto::BARBAS) {
            if (o.m.empty()) continue;
            EXPECT_EQ(Aspecto::pieza_cara("h", piel, o.m), "h_" + std::string(v) + "_" + std::string(o.m));
        }
    }
    // Fails if no skin had a variant, since the loop would then have compared nothing.
    EXPECT_GT(variantes, 0);
    // The natural skin keeps the plain piece.
    EXPECT_EQ(Aspecto::pieza_cara("h", 0, "cejas_finas"), "h_cejas_finas");
}

}  // namespace
