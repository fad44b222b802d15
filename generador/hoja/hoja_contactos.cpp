// hoja_contactos: renders the generated models with the game's renderer into
// contact sheets, so a person can look at a whole family at once.
//
//   hoja_contactos <resource folder> <output folder>
//
// Writes hoja_<family>.png (every model of a family, posed mid-walk when it
// plays the shared human clips or its own idle otherwise), hoja_vestidos.png
// (the modular bodies in a few outfits) and hoja_clips.png (the shared human
// library's clips, one cell each, at their middle). Every cell carries its
// model's, outfit's or clip's name on a strip along its bottom, in the game's
// interface font read from the resource folder. The dressed bodies are
// dressed through the game's own figure (its slots, materials and the body's
// shrinking under what it wears), so the sheet shows what players see. Needs an OpenGL 3.3 context
// (SDL_VIDEODRIVER=offscreen works headless).
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogo/vestidor.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/actores/figura.h"

namespace fs = std::filesystem;
using namespace motor;

namespace {

constexpr int CELDA_X = 200, CELDA_Y = 240, COLUMNAS = 10;

std::shared_ptr<Modelo> cargar(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return b.empty() ? nullptr : Modelo::desde_bytes(b, ruta.string());
}

// A prefix loses its last character to become the family: "mob_imp" gives "mob". Files in the
// persona folder and names starting with "persona_" end up on the same sheet. No prefix begins
// another, so their order doesn't matter.
std::string familia_de(const std::string& n) {
    if (n.starts_with("persona/")) return "persona";
    for (const char* p : {"pj_", "mob_", "jefe_", "fa_", "zm_", "zp_", "sf_", "an_", "wp_", "arma_", "ala_", "kit_",
                          "acc_", "pei_", "persona_"})
        if (n.starts_with(p)) return std::string(p).substr(0, std::string(p).size() - 1);
    return "otros";
}

// Draws one cell at a time into a single view and reads it back as an image before the next one
// reuses it. It needs a current GL context, and the renderer must outlive it. main fills the
// members by position, so their order here must match the list there.
struct Hoja {
    Renderizador3D& r;
    std::unique_ptr<VistaTextura> vista = VistaTextura::crear(CELDA_X, CELDA_Y);
    BibliotecaPtr humana;
    Entorno3D ent;
    std::unique_ptr<Renderizador2D> r2d = Renderizador2D::crear();
    FuentePtr letra = FuentesInterfaz::predeterminada();

    // The cell's name on a dark strip along its bottom, drawn into the view
    // the cell was rendered to (a name too wide for the cell is cut).
    void rotular(const std::string& t) {
        // Names are optional: without the 2D renderer or the font the cell is still made, only
        // unlabelled.
        if (!r2d || !letra || t.empty()) return;
        Lienzo l;
        l.poner_tam({static_cast<float>(CELDA_X), static_cast<float>(CELDA_Y)});
        l.rect({0, CELDA_Y - 20.0f, static_cast<float>(CELDA_X), 20.0f}, {0.0f, 0.0f, 0.0f, 0.7f});
        l.texto(*letra, 13, {5.0f, CELDA_Y - 6.0f}, t, {0.96f, 0.92f, 0.8f, 1.0f}, CELDA_X - 10.0f);
        // The 3D pass is already in this framebuffer, so the strip is painted over it. That is why
        // this runs after the scene is drawn and before the view is read.
        glBindFramebuffer(GL_FRAMEBUFFER, vista->fbo());
        glViewport(0, 0, CELDA_X, CELDA_Y);
        r2d->comenzar(CELDA_X, CELDA_Y);
        r2d->dibujar(l.lista());
        r2d->terminar();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // One model, posed, framed and drawn into a cell.
    Imagen celda(const Modelo& m, const std::string& nombre, const std::string& clip, float t,
                 const std::string& rotulo = {}) {
        return celda_de(m.instanciar(), nombre, clip, t, rotulo);
    }

    // A modular body dressed through the game's own figure, as players see
    // it: each piece in its slot (base clothes in the slot of their kind)
    // with the game's materials, the body shrunk under what it wears. Base
    // clothes take the first class's cloth colour; armour stays untinted.
    Imagen vestido(const std::string& sexo, const std::vector<std::string>& traje, const std::string& rotulo) {
        auto f = std::make_unique<velmora::Figura>("vestido");
        // A body that can't be set up gives a plain magenta cell, so the failure shows on the
        // sheet and the other outfits keep their places.
        if (!f->montar_nombre("persona_" + sexo, "personaje")) return Imagen::llena(CELDA_X, CELDA_Y, 255, 0, 255);
        f->poner_colores_base(f->color_piel, f->color_pelo, f->ojos_cual);
        const motor::Color tela =
            motor::Color::desde_hex(velmora::Vestidor::BASE[0].c).value_or(motor::Color(1, 1, 1, 1));
        for (const std::string& p : traje) {
            // The first guess at the slot is the text before the first underscore: "pelo_corto"
            // goes to "pelo", and "botas", which has none, is used whole.
            std::string ranura = p.substr(0, p.find('_'));
            motor::Color tinte(1, 1, 1, 1);
            // Base clothes listed in TAPA get a slot of their own, "ropa_" plus the name, and they
            // alone take the cloth colour.
            for (const auto& t : velmora::Vestidor::TAPA)
                if (p == t.pieza) ranura = "ropa_" + p, tinte = tela;
            // An equipment ending overrides both earlier choices, so this has to come last. Going
            // by the first word, "sf_placas_pecho" and "sf_placas_brazos" would both claim the
            // slot "sf"; the ending tells them apart.
            for (std::string_view r : velmora::Vestidor::RANURA_EQ)
                if (p.ends_with("_" + std::string(r))) ranura = std::string(r);
            f->poner_pieza(ranura, sexo + "_" + p, tinte, -1, -1, 0, 0, {});
        }
        return celda_de(std::move(f), "persona", "caminar", 0.2f, rotulo);
    }

    // Builds a small scene for this one cell, with its own sun and camera. The scene takes over
    // the model and both are gone on return, so nothing carries over from one cell to the next
    // except the view and the surroundings in `ent`.
    Imagen celda_de(std::unique_ptr<Nodo3D> inst, const std::string& nombre, const std::string& clip, float t,
                    const std::string& rotulo) {
        Nodo3D raiz("raiz");
        auto* sol = raiz.crear<LuzSol>("sol");
        sol->mirar_desde({2, 4, -3}, {0, 0, 0});
        sol->energia = 2.2f;
        auto* cam = raiz.crear<Camara3D>("camara");
        Nodo3D* modelo = static_cast<Nodo3D*>(raiz.agregar(std::move(inst)));
        auto* rep = modelo->buscar_como<ReproductorAnimacion>("ReproductorAnimacion");
        // A dressed figure has its own animator, which is preferred to the first player found by
        // the search.
        if (auto* fig = dynamic_cast<velmora::Figura*>(modelo); fig && fig->animador) rep = fig->animador;
        Esqueleto* esq = modelo->buscar_como<Esqueleto>("Esqueleto");
        // A model with a skeleton but no player borrows the shared human clips, provided it has a
        // bone named "Hips". Other models without a player are drawn as they come.
        if (!rep && esq && esq->buscar_hueso("Hips") >= 0 && humana) {
            rep = modelo->crear<ReproductorAnimacion>("ReproductorAnimacion");
            rep->agregar_biblioteca("", humana);
            rep->poner_raiz(modelo);
        }
        if (rep) {
            std::string c = clip;
            // When the wanted clip is missing, the choice falls to "reposo", then "Idle", then the
            // first clip in the list. A prop with only a clip called "girar" would be shown in
            // that one.
            if (!rep->tiene_animacion(c))
                c = rep->tiene_animacion("reposo") ? "reposo" : rep->tiene_animacion("Idle") ? "Idle" : "";
            if (c.empty() && !rep->lista_animaciones().empty()) c = rep->lista_animaciones().front();
            // The clip is started and moved straight to time `t`; no frames are run here, so the
            // jump alone has to set the pose.
            if (!c.empty() && rep->reproducir(c, 0.0)) rep->buscar(t, true);
        }
        CajaEjes caja;
        // Joins the boxes of all the model's meshes. They are taken as stored, without applying
        // node transforms here, so the framing follows the meshes' own coordinates.
        modelo->recorrer([&](Nodo& n) {
            if (auto* mm = dynamic_cast<MallaModelo*>(&n); mm && mm->malla()) {
                const auto& c = mm->malla()->caja();
                if (!c.vacia()) {
                    caja.crecer(c.min);
                    caja.crecer(c.max);
                }
            }
        });
        // A model with no mesh boxes gets a cube 2 units wide, so the camera still has something
        // to aim at.
        if (caja.vacia()) caja = CajaEjes({-1, -1, -1}, {1, 1, 1});
        const glm::vec3 centro = caja.centro(), tam = caja.tamano();
        // Takes 62% of the longest side, a little over half, to leave a margin. A model 1.8 tall
        // gives 1.116; the 0.01 floor keeps flat or tiny models from putting the camera on its own
        // target.
        const float radio = std::max({tam.x, tam.y, tam.z, 0.01f}) * 0.62f;
        // These models are seen from the +Z side and the rest from -Z.
        const bool de_espaldas =
            nombre.starts_with("zm_") || nombre.starts_with("zp_") || nombre == "mob_imp" || nombre == "mob_puglin";
        const glm::vec3 dir = glm::normalize(glm::vec3(0.55f, 0.3f, de_espaldas ? 1.0f : -1.0f));
        cam->poner_fov(30.0f);
        cam->poner_cerca(radio * 0.05f);
        cam->poner_lejos(radio * 20.0f);
        // 15 degrees is half the field of view, so the distance is about 3.73 times `radio`, well
        // between the near and far limits set above. For 1.116 that is about 4.16 units. Changing
        // the field of view means changing this angle too.
        cam->mirar_desde(centro + dir * (radio / std::tan(glm::radians(15.0f))), centro);
        ent.color_fondo = {0.16f, 0.17f, 0.2f};
        ent.ambiente = glm::vec3(0.45f);
        r.dibujar_en(*vista, raiz, *cam, ent, {});
        rotular(rotulo.empty() ? nombre : rotulo);
        auto im = vista->leer();
        return im ? *im : Imagen::llena(CELDA_X, CELDA_Y, 255, 0, 255);
    }
};

bool guardar(const Imagen& im, const fs::path& ruta) {
    auto b = SalidaImagen::png(im);
    if (!b) return false;
    std::ofstream f(ruta, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b->data()), static_cast<std::streamsize>(b->size()));
    return static_cast<bool>(f);
}

// Lays the cells out row by row: 23 cells make 10 columns and 3 rows, and cell 13 starts at x =
// 600, y = 240. An empty list still gives a sheet of one blank cell, as an image needs some size.
Imagen componer(const std::vector<Imagen>& celdas) {
    const int n = static_cast<int>(celdas.size());
    const int cols = std::min(n, COLUMNAS), filas = (n + COLUMNAS - 1) / COLUMNAS;
    Imagen hoja = Imagen::llena(std::max(1, cols) * CELDA_X, std::max(1, filas) * CELDA_Y, 20, 20, 24);
    for (int i = 0; i < n; ++i) {
        const Imagen& c = celdas[static_cast<std::size_t>(i)];
        const int ox = (i % COLUMNAS) * CELDA_X, oy = (i / COLUMNAS) * CELDA_Y;
        // Copying stops at the cell's edge, so a larger image can't run into its neighbour, and a
        // smaller one leaves the background showing.
        for (int y = 0; y < c.alto && y < CELDA_Y; ++y)
            for (int x = 0; x < c.ancho && x < CELDA_X; ++x) std::copy_n(c.pixel(x, y), 4, hoja.pixel(ox + x, oy + y));
    }
    return hoja;
}

}  // namespace

// Returns 2 for missing arguments and 1 when the context, the renderer or a family sheet fails.
// The context must exist before the renderer and the Hoja are made.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: hoja_contactos <carpeta de recursos> <carpeta de salida>\n");
        return 2;
    }
    const fs::path res = argv[1], salida = argv[2];
    SDL_Init(SDL_INIT_VIDEO);
    // SDL reads these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The window stays hidden and is there only to own the context. Cells are drawn into a
    // separate view, so its 64 by 64 size doesn't limit them.
    SDL_Window* v = SDL_CreateWindow("hoja", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ctx = v ? SDL_GL_CreateContext(v) : nullptr;
    if (!ctx) {
        std::fprintf(stderr, "[hoja] sin contexto GL: %s\n", SDL_GetError());
        return 1;
    }
    // Set before the renderer starts, since it needs the shaders from this folder.
    Recursos::global().usar_raiz(res.string());  // the shaders and the font of the names
    Renderizador3D r;
    if (!r.iniciar()) return 1;
    Hoja h{r,
           VistaTextura::crear(CELDA_X, CELDA_Y),
           nullptr,
           Entorno3D{},
           Renderizador2D::crear(),
           FuentesInterfaz::predeterminada()};
    // Kept until the end, because the clip sheet uses this model as its body. Without it, models
    // that need the shared clips stay unposed and the clip sheet is not made.
    auto anim = cargar(res / "models/anim_humano.glb");
    if (anim) h.humana = anim->animaciones();
    std::map<std::string, std::vector<std::string>> familias;
    for (const auto& e : fs::recursive_directory_iterator(res / "models")) {
        if (e.path().extension() != ".glb") continue;
        // Turns the path into a name with forward slashes and no extension, so the prefix checks
        // work the same on every platform.
        std::string rel = fs::relative(e.path(), res / "models").replace_extension("").generic_string();
        if (rel.starts_with("persona/mats/")) continue;
        familias[familia_de(rel)].push_back(rel);
    }
    fs::create_directories(salida);
    for (auto& [fam, nombres] : familias) {
        // Folders are listed in no set order; sorting keeps each model in the same place from run
        // to run.
        std::sort(nombres.begin(), nombres.end());
        std::vector<Imagen> celdas;
        // A file that doesn't load takes up no cell, and the printed count leaves it out.
        for (const auto& n : nombres)
            if (auto m = cargar(res / "models" / (n + ".glb"))) celdas.push_back(h.celda(*m, n, "caminar", 0.2f));
        if (!guardar(componer(celdas), salida / ("hoja_" + fam + ".png"))) return 1;
        std::printf("[hoja] %s: %zu modelos\n", fam.c_str(), celdas.size());
    }
    // The modular bodies dressed in a few outfits.
    {
        // Pieces are named without the body's letter, which `vestido` adds: "tunica" becomes
        // "h_tunica" or "m_tunica". The empty outfit shows the bare body.
        const std::vector<std::vector<std::string>> trajes = {
            {},
            {"tunica", "pantalon", "botas", "pelo_corto", "cejas_naturales"},
            {"toga", "botas", "pelo_largo_lacio", "cejas_finas"},
            {"sf_placas_pecho", "sf_placas_brazos", "sf_placas_piernas", "sf_placas_pies", "sf_placas_casco"},
            {"gold_caped_knight_pecho", "gold_caped_knight_brazos", "gold_caped_knight_piernas",
             "gold_caped_knight_pies", "gold_caped_knight_casco"},
            {"sf_vikingo_pecho", "sf_vikingo_brazos", "sf_vikingo_piernas", "tunica", "sf_cuero_pies",
             "sf_vikingo_casco", "barba_vikinga"},
            {"sf_hechicero_pecho", "sf_hechicero_brazos", "sf_hechicero_piernas", "sf_hechicero_pies", "capa_2",
             "pelo_melena", "cejas_arqueadas"},
            {"erika_archer_pecho", "erika_archer_brazos", "erika_archer_piernas", "erika_archer_pies", "pelo_cola",
             "cejas_rectas"},
            {"tunica", "pantalon", "botas", "guantes", "pelo_afro", "barba_completa", "cejas_gruesas"},
            {"sf_maldito_pecho", "sf_maldito_brazos", "sf_maldito_piernas", "sf_maldito_pies", "sf_maldito_casco",
             "capa_5"},
        };
        std::vector<Imagen> celdas;
        for (const char* sexo : {"h", "m"}) {
            for (const auto& t : trajes) {
                std::string rotulo = std::string(sexo) + " · ";
                // The label is the first piece without its "_pecho" ending, then the number of
                // other pieces: the second armour-only style of entry, starting with
                // "sf_placas_pecho", reads "h · sf_placas +4". A name without that ending is kept
                // whole.
                rotulo += t.empty() ? "sin ropa" : t.front().substr(0, t.front().rfind("_pecho"));
                if (t.size() > 1) rotulo += " +" + std::to_string(t.size() - 1);
                celdas.push_back(h.vestido(sexo, t, rotulo));
            }
        }
        if (!celdas.empty()) guardar(componer(celdas), salida / "hoja_vestidos.png");
    }
    if (anim && h.humana) {
        std::vector<Imagen> celdas;
        for (const auto& n : h.humana->nombres()) {
            auto clip = h.humana->obtener(n);
            // The middle of the clip usually shows its action better than its start: a clip of 1.2
            // seconds is posed at 0.6. A clip that can't be fetched is asked for at time 0.
            celdas.push_back(h.celda(*anim, "anim_humano", n, clip ? clip->duracion() * 0.5f : 0.0f, n));
        }
        guardar(componer(celdas), salida / "hoja_clips.png");
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(v);
    SDL_Quit();
    return 0;
}
