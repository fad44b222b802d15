// EdicionTexto: the editing model behind the text fields: UTF-8 text, a
// caret and a selection (byte offsets, always on character boundaries), a
// maximum length in characters, and the edits (typing, pasting, deleting,
// moving with or without extending the selection). One-line texts turn
// newlines and tabs into spaces; control characters are dropped.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace motor {

class EdicionTexto {
public:
    explicit EdicionTexto(bool multilinea = false) : _multilinea(multilinea) {}

    const std::string& texto() const { return _texto; }
    // Replaces the text (cleaned and cut to the maximum), caret at the end. True when it changed.
    bool poner_texto(std::string_view t);
    // 0: no limit. Shortens the text when it is already longer.
    void poner_max_caracteres(std::size_t n);
    std::size_t max_caracteres() const { return _max; }
    std::size_t caracteres() const;

    std::size_t cursor() const { return _cursor; }
    std::size_t ancla() const { return _ancla; }
    bool hay_seleccion() const { return _cursor != _ancla; }
    std::pair<std::size_t, std::size_t> seleccion() const;  // [inicio, fin) bytes
    std::string texto_seleccionado() const;

    // Caret to a byte offset (moved back to a character boundary); extender keeps the anchor.
    void poner_cursor(std::size_t byte, bool extender = false);
    void seleccionar_todo();
    void izquierda(bool extender = false);
    void derecha(bool extender = false);
    void inicio(bool extender = false);  // of the text (fields) — lines are the area's business
    void fin(bool extender = false);

    // Typing or pasting: replaces the selection; what does not fit the maximum is dropped.
    // True when the text changed.
    bool insertar(std::string_view t);
    bool borrar_atras();
    bool borrar_adelante();
    bool borrar_seleccion();

private:
    std::string _limpiar(std::string_view t) const;
    std::size_t _limite(std::size_t b) const;  // back to a character boundary

    std::string _texto;
    std::size_t _cursor = 0;
    std::size_t _ancla = 0;
    std::size_t _max = 0;
    bool _multilinea;
};

}  // namespace motor
