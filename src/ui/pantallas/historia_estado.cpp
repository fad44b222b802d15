/*
 * Counts, cuts, capitalises and wraps UTF-8 text by decoding whole code points, so that an
 * accented letter is never split between its bytes.
 */
#include "ui/pantallas/historia_estado.h"

#include "motor/dibujo2d/texto.h"

namespace velmora {

int TextoHistoria::largo(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        motor::siguiente_utf8(s, i);
        n++;
    }
    return n;
}

std::string TextoHistoria::primeros(std::string_view s, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); k++) motor::siguiente_utf8(s, i);
    return std::string(s.substr(0, i));
}

std::string TextoHistoria::espaciado(std::string_view s) {
    std::string r;
    bool primero = true;
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = motor::siguiente_utf8(s, i);
        // Capitals lie 32 below their small letters in both ranges, so "añ" becomes "A Ñ".
        if (c >= U'a' && c <= U'z') c -= 32;
        // Latin-1 lower-case letters (á, é, ñ, ç, ã …) but ÷ and ÿ.
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 32;
        if (!primero) r += ' ';
        motor::agregar_utf8(r, c);
        primero = false;
    }
    return r;
}

std::vector<std::string> TextoHistoria::cortar(std::string_view s, const motor::Fuente& f, int tam, float ancho) {
    std::vector<std::string> lineas;
    std::string linea;
    std::size_t i = 0;
    // Reaching s.size() is allowed, and gives an empty last word; after the last real word i is
    // size + 1, which ends the loop.
    while (i <= s.size()) {
        std::size_t fin = s.find(' ', i);
        if (fin == std::string_view::npos) fin = s.size();
        const std::string_view palabra = s.substr(i, fin - i);
        const std::string prueba = linea.empty() ? std::string(palabra) : linea + " " + std::string(palabra);
        // An empty line takes any word unmeasured; otherwise a word too wide would push out an
        // empty line before it.
        if (linea.empty() || motor::medir_texto(f, prueba, tam) <= ancho) {
            linea = prueba;
        } else {
            lineas.push_back(linea);
            linea = std::string(palabra);
        }
        i = fin + 1;
    }
    if (!linea.empty()) lineas.push_back(linea);
    return lineas;
}

}  // namespace velmora
