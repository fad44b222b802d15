// Family "modelos_persona": the two modular bodies with their skin variants,
// every piece file they can be dressed with, and the material libraries of
// the pieces' trims.
#include <set>

#include "core/catalogo/aspecto.h"
#include "generador/modelos/color.h"
#include "generador/modelos/comun.h"
#include "generador/modelos/persona.h"

namespace gen::modelos {

namespace {

// The skin of each body file: the natural one and the variants of the skin options.
struct Variante {
    std::string sufijo;
    glm::vec4 piel;
};

std::vector<Variante> variantes() {
    std::vector<Variante> r = {{"", hex("#e8b896")}};
    std::set<std::string> vistos;
    for (const auto& p : velmora::Aspecto::PIELES) {
        if (p.v.empty() || !vistos.insert(std::string(p.v)).second) continue;
        const std::string v(p.v);
        r.push_back({"_" + v, v == "af" ? hex("#7a4a30") : v == "me" ? hex("#c8946c") : hex("#f0dccc")});
    }
    return r;
}

// A library holding one material per name, each on a speck of a mesh (the
// game collects the materials of a library's meshes).
EscenaGlb libreria(const std::string& fuente) {
    EscenaGlb e;
    const float h = azar_nombre(fuente, 11);
    const glm::vec4 c = h < 0.4f ? hex("#d8a840") : h < 0.7f ? hex("#c8ccd4") : hex("#b04030");
    for (const char* n : {"adorno", "metal", "cuero", "tela"}) {
        const int m = e.material(n, std::string(n) == "cuero" ? hex("#5a3a22") : std::string(n) == "tela" ? hex("#c8c0b0") : c,
                                 std::string(n) == "adorno" || std::string(n) == "metal" ? 0.9f : 0.0f, 0.4f);
        MallaGlb ml;
        ml.nombre = n;
        ml.posiciones = {{0, 0, 0}, {0.001f, 0, 0}, {0, 0.001f, 0}};
        ml.normales = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        ml.superficies = {{m, {0, 1, 2}}};
        e.mallas.push_back(ml);
    }
    return e;
}

bool hacer_persona(const Contexto& c) {
    const auto vars = variantes();
    auto piezas = piezas_persona();
    std::set<std::string> fuentes = {"ropa"};
    for (int k = 1; k <= 7; ++k) fuentes.insert("capa_" + std::to_string(k));
    for (const auto& p : piezas) {
        const std::string resto = p.substr(2);
        const auto barra = resto.rfind('_');
        if (barra != std::string::npos) fuentes.insert(resto.substr(0, barra));
    }
    const std::vector<std::string> libs(fuentes.begin(), fuentes.end());
    // The skin variants' face pieces need no material library of their own.
    for (auto& n : caras_de_variantes()) piezas.push_back(std::move(n));
    const int nb = static_cast<int>(vars.size()) * 2, np = static_cast<int>(piezas.size());
    return en_paralelo(nb + np + static_cast<int>(libs.size()), [&](int i) {
        if (i < nb) {
            const bool mujer = i % 2 == 1;
            const auto& v = vars[static_cast<std::size_t>(i / 2)];
            return escribir_modelo(c, std::string(mujer ? "persona_m" : "persona_h") + v.sufijo, cuerpo_persona(mujer, v.piel));
        }
        if (i < nb + np) {
            const auto& n = piezas[static_cast<std::size_t>(i - nb)];
            return escribir_modelo(c, "persona/" + n, pieza_persona(n));
        }
        const auto& l = libs[static_cast<std::size_t>(i - nb - np)];
        return escribir_modelo(c, "persona/mats/" + l, libreria(l));
    });
}

}  // namespace

GEN_FAMILIA("modelos_persona", hacer_persona);

}  // namespace gen::modelos
