// The welcome script the build carries: every line id the game asks for
// (the eight scenes, the tour's steps, the tips of the gate's callers, the
// level and practice tips, the talk quests' NPC lines, the events' lines)
// has a row with es, en and pt texts and a voice clip in each language, the
// card's texts are there in the three languages, and every speaker role of
// a row has a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "motor/base/valor.h"
#include "ui/pantallas/bienvenida.h"
#include "ui/pantallas/tutorial.h"

using motor::Valor;

namespace {

Valor guion() {
    std::ifstream f(VELMORA_RES_DIR "/datos/bienvenida.json");
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return velmora::Bienvenida::leer_guion(texto);
}

std::vector<std::string> ids_pedidos() {
    std::vector<std::string> r;
    for (const auto& p : velmora::Tutorial::PASOS) r.emplace_back(p.id);
    for (const char* c :
         {"c_nivel", "c_tienda", "c_bendicion", "c_portal", "c_mision", "c_veneno", "c_cumplida", "c_pk_peligroso",
          "c_pk_asesino", "c_asedio_dentro", "c_avisos", "c_mercado", "c_asedio", "c_comida", "c_hambre", "c_muerte",
          "c_pk_modo", "c_sig_sapos", "c_sig_gomitas", "c_sig_ratas", "c_fin_intro", "c_plantas", "c_trueque", "c_reri",
          "c_auto", "c_gestos", "c_vender", "c_diario", "c_grupo", "c_amigos", "c_joyas", "c_medallas", "c_compartir",
          "c_mascotas", "c_cripta", "c_evolucion"})
        r.emplace_back(c);
    for (int n : {10, 15, 20, 25, 30, 50, 80, 150, 200, 250, 400}) r.push_back("nv_" + std::to_string(n));
    for (const char* q : {"capitana", "alquimista", "herrero", "baul", "portal", "bendicion", "heraldo", "duelos",
                          "guia", "gemas", "cambista"})
        r.push_back(std::string("n_") + q);
    for (const char* e : {"golden", "golden2", "titan", "dragon", "bestias", "fest", "lucky"})
        r.push_back(std::string("ev_") + e);
    return r;
}

bool hay_clip(const std::string& idioma, const std::string& id) {
    return std::filesystem::exists(std::string(VELMORA_RES_DIR) + "/voz/" + idioma + "/" + id + ".ogg");
}

TEST(GuionBienvenida, CadaIdPedidoTieneTresIdiomasYSuVoz) {
    const Valor g = guion();
    ASSERT_FALSE(g.vacio());
    std::vector<std::string> faltan;
    for (const std::string& id : ids_pedidos())
        for (const char* idioma : {"es", "en", "pt"}) {
            const Valor d = g;
            // The exact row's text in this language (no fall-back to Spanish here).
            bool tiene = false;
            for (std::string_view grupo : velmora::Tutorial::GRUPOS) {
                const Valor filas = d.lista(grupo);
                for (std::size_t i = 0; i < filas.tam(); i++)
                    if (filas.en(i).texto("id") == id) tiene = tiene || !filas.en(i).texto(idioma).empty();
            }
            if (!tiene) faltan.push_back(id + "/" + idioma + " (texto)");
            else if (!hay_clip(idioma, id)) faltan.push_back(id + "/" + idioma + " (voz)");
        }
    EXPECT_TRUE(faltan.empty()) << faltan.size() << " missing, first " << (faltan.empty() ? "" : faltan.front());
}

TEST(GuionBienvenida, OchoEscenasConTitulosYLosTextosDelCartel) {
    const Valor g = guion();
    const Valor h = g.lista("historia");
    ASSERT_EQ(h.tam(), 8u);
    const char* ids[] = {"h1", "h1b", "h2", "h3", "h3c", "h3d", "h4", "h5"};
    for (std::size_t i = 0; i < 8; i++) {
        EXPECT_EQ(h.en(i).texto("id"), ids[i]);
        for (const char* idioma : {"es", "en", "pt"}) {
            EXPECT_FALSE(h.en(i).texto(idioma).empty()) << ids[i] << "/" << idioma;
            EXPECT_TRUE(hay_clip(idioma, ids[i])) << ids[i] << "/" << idioma;
        }
    }
    for (const char* idioma : {"es", "en", "pt"})
        for (const char* k : {"saltar", "arriba", "saludo", "texto", "p1", "p2", "p3", "ir", "no", "siguiente", "omitir",
                              "listo"})
            EXPECT_FALSE(g.dic("cartel").dic(idioma).texto(k).empty()) << idioma << "/" << k;
    // Every speaker role of a row has a name.
    for (std::string_view grupo : velmora::Tutorial::GRUPOS) {
        const Valor filas = g.lista(grupo);
        for (std::size_t i = 0; i < filas.tam(); i++) {
            const std::string rol = filas.en(i).texto("rol");
            if (rol.empty()) continue;
            EXPECT_GE(g.dic("hablan").lista(rol).tam(), 3u) << rol;
        }
    }
}

}  // namespace
