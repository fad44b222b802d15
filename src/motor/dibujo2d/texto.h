// Text helpers of the drawing layer: UTF-8 decoding and encoding, and
// measuring, cutting and wrapping text with any Fuente. Widths are the sum
// of the characters' advances; a newline ends a line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

class Fuente;

// The character starting at byte i, moving i past it. A malformed sequence
// gives U+FFFD and moves one byte, so any input is walked to its end.
char32_t siguiente_utf8(std::string_view s, std::size_t& i);
void agregar_utf8(std::string& s, char32_t c);
std::u32string a_utf32(std::string_view s);
std::string a_utf8(std::u32string_view s);
std::size_t contar_caracteres(std::string_view s);
// Byte offset of the character number `n` (the size of s when past the end).
std::size_t byte_de_caracter(std::string_view s, std::size_t n);

// Width of the widest line of `t` at size `tam`.
float medir_texto(const Fuente& f, std::string_view t, int tam);
// Bytes of the longest prefix of the first line of `t` whose width is at
// most `ancho` (whole characters only).
std::size_t cortar_texto(const Fuente& f, std::string_view t, int tam, float ancho);

struct LineaTexto {
    std::size_t inicio = 0;  // byte range of the line within the text,
    std::size_t fin = 0;     // spaces where it was broken left out
    float ancho = 0;
};

// Breaks `t` into lines of at most `ancho` pixels: at newlines, at spaces,
// and inside a word only when the word alone is wider than the line. An
// empty text gives no line; `ancho` ≤ 0 breaks only at newlines.
std::vector<LineaTexto> envolver_texto(const Fuente& f, std::string_view t, int tam, float ancho);
// Lines × line height of the wrapped text.
float alto_texto_envuelto(const Fuente& f, std::string_view t, int tam, float ancho);

}  // namespace motor
