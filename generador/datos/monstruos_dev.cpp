// The monster table of the developer tools (tools_dev/monstruos.tsv), from
// the catalogue's monsters: one line per monster code and per sprite name of
// the catalogue, with five tab-separated fields: code, name, sprite, level,
// species. The monster model list (--listar-monstruos) reads it.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/catalogo/elenco.h"
#include "generador/familia.h"

namespace {

std::string nombre_de(std::string_view codigo) {
    std::string n(codigo);
    std::replace(n.begin(), n.end(), '_', ' ');
    if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return n;
}

// The model's own word, past its family prefix ("mob_zombi" → "zombi").
std::string especie_de(std::string_view modelo) {
    const std::size_t p = modelo.find('_');
    return std::string(p == std::string_view::npos ? modelo : modelo.substr(p + 1));
}

std::string tabla_monstruos() {
    std::string r;
    std::vector<std::string_view> sprites_usados;
    int i = 0;
    auto linea = [&](std::string_view codigo, std::string_view sprite, std::string_view modelo) {
        r.append(codigo).append("\t").append(nombre_de(codigo)).append("\t").append(sprite).append("\t");
        r.append(std::to_string(1 + 4 * i++)).append("\t").append(especie_de(modelo)).append("\n");
    };
    for (const auto& [codigo, modelo] : velmora::Elenco::POR_CODIGO) {
        std::string_view sprite = codigo;
        for (const auto& [s, m] : velmora::Elenco::MONSTRUOS)
            if (m == modelo) {
                sprite = s;
                break;
            }
        sprites_usados.push_back(sprite);
        linea(codigo, sprite, modelo);
    }
    for (const auto& [s, m] : velmora::Elenco::MONSTRUOS)
        if (std::find(sprites_usados.begin(), sprites_usados.end(), s) == sprites_usados.end()) linea(s, s, m);
    return r;
}

bool hacer_tablas_dev(const gen::Contexto& c) { return gen::escribir(c, "tools_dev/monstruos.tsv", tabla_monstruos()); }

}  // namespace

GEN_FAMILIA("tablas_dev", hacer_tablas_dev);
