/*
 * Breaks a text into rows and finds a place for the block at the left of the screen. planear()
 * gets its rows from filas(), which passes lines that are too wide to partir_linea(); it then
 * measures the widest row and moves the resulting box up past the controls. Nothing is kept
 * between calls, and every width comes from the caller's `medir`.
 */
#include "ui/hud/linea_rendimiento.h"

#include <algorithm>

namespace velmora {

namespace {

bool se_tocan(const motor::Rect& a, const motor::Rect& b) {
    // Strict comparisons: boxes that merely share an edge do not count as touching.
    return a.x < b.derecha() && b.x < a.derecha() && a.y < b.abajo() && b.y < a.abajo();
}

// One line cut into rows no wider than `ancho` at its " | " (a piece wider
// than that keeps a row of its own).
void partir_linea(std::string_view linea, float ancho, const LineaRendimiento::Medir& medir,
                  std::vector<std::string>& out) {
    constexpr std::string_view SEP = " | ";
    std::string fila;
    while (!linea.empty()) {
        const std::size_t p = linea.find(SEP);
        const std::string_view trozo = linea.substr(0, p);
        const std::string junto = fila.empty() ? std::string(trozo) : fila + std::string(SEP) + std::string(trozo);
        // A break drops the separator, so no row starts or ends with it because of the cut.
        if (!fila.empty() && medir(junto) > ancho) {
            out.push_back(fila);
            fila = std::string(trozo);
        } else {
            fila = junto;
        }
        linea = p == std::string_view::npos ? std::string_view{} : linea.substr(p + SEP.size());
    }
    if (!fila.empty()) out.push_back(fila);
}

}  // namespace

std::vector<std::string> LineaRendimiento::filas(std::string_view texto, float ancho, const Medir& medir) {
    std::vector<std::string> out;
    while (true) {
        const std::size_t p = texto.find('\n');
        const std::string_view linea = texto.substr(0, p);
        if (medir(linea) <= ancho)
            out.emplace_back(linea);
        else
            partir_linea(linea, ancho, medir, out);
        // A text that ends in a line break yields an empty last row.
        if (p == std::string_view::npos) break;
        texto = texto.substr(p + 1);
    }
    return out;
}

LineaRendimiento::Plan LineaRendimiento::planear(std::string_view texto, glm::vec2 pantalla,
                                                 const std::vector<motor::Rect>& controles, const Medir& medir) {
    Plan plan;
    if (texto.empty()) return plan;
    // A 1000 px screen gives min(460, 986) - 14 = 446; a 200 px one would give 78 and is raised to
    // 120.
    const float columna = std::max(120.0f, std::min(COLUMNA * pantalla.x, pantalla.x - MARGEN) - MARGEN);
    plan.filas = filas(texto, columna, medir);
    float ancho = 0;
    for (const std::string& f : plan.filas) ancho = std::max(ancho, medir(f));
    const float n = static_cast<float>(plan.filas.size());
    const float alto = FILA * n + MARGEN;
    const float w = MARGEN + ancho + 6;
    float abajo = pantalla.y - ABAJO;
    // Up above whatever it covers, a control at a time (never off the top).
    for (std::size_t vuelta = 0; vuelta <= controles.size(); vuelta++) {
        const motor::Rect caja{0, abajo - alto, w, alto + 2};
        float sube = abajo;
        for (const motor::Rect& c : controles)
            if (c.ancho > 0 && c.alto > 0 && se_tocan(caja, c)) sube = std::min(sube, c.y - 3);
        // Ends once nothing is covered, or keeps the last place when the next would pass the top.
        if (sube >= abajo || sube - alto < 0) break;
        abajo = sube;
    }
    plan.caja = {0, abajo - alto, w, alto + 2};
    // With three rows and `abajo` at 710 the baselines are 670, 688 and 706.
    plan.primera = abajo - 4 - FILA * (n - 1);
    return plan;
}

}  // namespace velmora
