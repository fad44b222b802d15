#include "motor/dibujo2d/texto.h"

#include <algorithm>

#include "motor/dibujo2d/fuente.h"

namespace motor {

char32_t siguiente_utf8(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c0 = b(i);
    if (c0 < 0x80) {
        ++i;
        return c0;
    }
    int n = 0;
    char32_t c = 0;
    if ((c0 & 0xE0) == 0xC0) n = 1, c = c0 & 0x1F;
    else if ((c0 & 0xF0) == 0xE0) n = 2, c = c0 & 0x0F;
    else if ((c0 & 0xF8) == 0xF0) n = 3, c = c0 & 0x07;
    else {
        ++i;
        return 0xFFFD;
    }
    if (i + n >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    static constexpr char32_t MINIMO[4] = {0, 0x80, 0x800, 0x10000};
    if (c < MINIMO[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += n + 1;
    return c;
}

void agregar_utf8(std::string& s, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string a_utf32(std::string_view s) {
    std::u32string r;
    for (std::size_t i = 0; i < s.size();) r += siguiente_utf8(s, i);
    return r;
}

std::string a_utf8(std::u32string_view s) {
    std::string r;
    for (char32_t c : s) agregar_utf8(r, c);
    return r;
}

std::size_t contar_caracteres(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) siguiente_utf8(s, i);
    return n;
}

std::size_t byte_de_caracter(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < s.size(); ++k) siguiente_utf8(s, i);
    return i;
}

float medir_texto(const Fuente& f, std::string_view t, int tam) {
    float maximo = 0, actual = 0;
    for (std::size_t i = 0; i < t.size();) {
        char32_t c = siguiente_utf8(t, i);
        if (c == U'\n') {
            maximo = std::max(maximo, actual);
            actual = 0;
            continue;
        }
        actual += f.avance(c, tam);
    }
    return std::max(maximo, actual);
}

std::size_t cortar_texto(const Fuente& f, std::string_view t, int tam, float ancho) {
    float x = 0;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t antes = i;
        char32_t c = siguiente_utf8(t, i);
        if (c == U'\n') return antes;
        x += f.avance(c, tam);
        if (x > ancho + 0.01f) return antes;
    }
    return t.size();
}

std::vector<LineaTexto> envolver_texto(const Fuente& f, std::string_view t, int tam, float ancho) {
    std::vector<LineaTexto> lineas;
    if (t.empty()) return lineas;
    const bool sin_limite = ancho <= 0;
    std::size_t inicio = 0;      // start of the current line
    float x = 0;                 // width of the current line so far
    std::size_t corte = std::string_view::npos;  // byte where the last space of the line starts
    float ancho_corte = 0;       // width of the line before that space
    std::size_t tras_corte = 0;  // byte after that space
    std::size_t i = 0;
    auto cerrar = [&](std::size_t fin, float w, std::size_t siguiente) {
        lineas.push_back({inicio, fin, w});
        inicio = siguiente;
        corte = std::string_view::npos;
    };
    while (i < t.size()) {
        const std::size_t antes = i;
        const char32_t c = siguiente_utf8(t, i);
        if (c == U'\n') {
            cerrar(antes, x, i);
            x = 0;
            continue;
        }
        const float a = f.avance(c, tam);
        if (c == U' ') {
            corte = antes;
            ancho_corte = x;
            tras_corte = i;
            x += a;
            continue;
        }
        if (!sin_limite && x + a > ancho + 0.01f && antes > inicio) {
            if (corte != std::string_view::npos) {
                // Break at the last space: the line ends before it, the next starts after it.
                std::size_t fin = corte;
                // Drop every space of a run before the break.
                float w = ancho_corte;
                while (fin > inicio && t[fin - 1] == ' ') {
                    --fin;
                    w -= f.avance(U' ', tam);
                }
                const std::size_t sig = tras_corte;
                cerrar(fin, std::max(0.0f, w), sig);
                // Width of what was already read after the space.
                x = 0;
                for (std::size_t k = sig; k < antes;) x += f.avance(siguiente_utf8(t, k), tam);
            } else {
                // A word wider than the line: break inside it.
                cerrar(antes, x, antes);
                x = 0;
            }
            // Spaces at the start of a wrapped line are dropped.
            while (inicio < antes && t[inicio] == ' ') {
                x -= f.avance(U' ', tam);
                ++inicio;
            }
            x = std::max(0.0f, x);
        }
        x += a;
    }
    // Last line: trailing spaces do not count.
    std::size_t fin = t.size();
    float w = x;
    while (fin > inicio && t[fin - 1] == ' ') {
        --fin;
        w -= f.avance(U' ', tam);
    }
    if (t.back() == '\n' && inicio == t.size()) {
        // A text that ends in a newline ends with an empty line.
        lineas.push_back({inicio, inicio, 0});
    } else {
        lineas.push_back({inicio, fin, std::max(0.0f, w)});
    }
    return lineas;
}

float alto_texto_envuelto(const Fuente& f, std::string_view t, int tam, float ancho) {
    return static_cast<float>(envolver_texto(f, t, tam, ancho).size()) * f.metricas(tam).alto_linea;
}

}  // namespace motor
