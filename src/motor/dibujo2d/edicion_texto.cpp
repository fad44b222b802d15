/*
 * Edits a UTF-8 string through two byte offsets, the caret and the anchor; the selection is the
 * span between them, empty when they are equal. Text from outside passes through _limpiar before
 * it is stored, and caret moves go through a clamp to character boundaries. The editing methods
 * return whether the text changed, so a caller can tell when to notify.
 */
#include "motor/dibujo2d/edicion_texto.h"

#include <algorithm>

#include "motor/dibujo2d/texto.h"

namespace motor {

std::string EdicionTexto::_limpiar(std::string_view t) const {
    std::string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        char32_t c = siguiente_utf8(t, i);
        if (c == U'\r') {
            // Skips only the CR; the next pass handles the LF. "a\r\nb" becomes "a b" in a
            // single-line text, and a lone CR counts as a newline.
            if (i < t.size() && t[i] == '\n') continue;  // CR LF is one newline
            c = U'\n';
        }
        if (c == U'\n') {
            r += _multilinea ? '\n' : ' ';
            continue;
        }
        if (c == U'\t') c = U' ';
        // Drops the remaining control characters, including DEL and the range 0x80 to 0x9F.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;
        agregar_utf8(r, c);
    }
    return r;
}

std::size_t EdicionTexto::_limite(std::size_t b) const {
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop steps back to the lead byte: in
    // "ñ" (C3 B1) offset 1 becomes 0. An offset past the end becomes the end.
    b = std::min(b, _texto.size());
    while (b > 0 && b < _texto.size() && (static_cast<unsigned char>(_texto[b]) & 0xC0) == 0x80) --b;
    return b;
}

std::size_t EdicionTexto::caracteres() const { return contar_caracteres(_texto); }

bool EdicionTexto::poner_texto(std::string_view t) {
    std::string n = _limpiar(t);
    // A maximum of 0 means no limit.
    if (_max > 0) n.resize(byte_de_caracter(n, _max));
    const bool cambio = n != _texto;
    _texto = std::move(n);
    _cursor = _ancla = _texto.size();
    return cambio;
}

void EdicionTexto::poner_max_caracteres(std::size_t n) {
    _max = n;
    if (_max > 0 && caracteres() > _max) {
        _texto.resize(byte_de_caracter(_texto, _max));
        _cursor = std::min(_cursor, _texto.size());
        _ancla = std::min(_ancla, _texto.size());
    }
}

std::pair<std::size_t, std::size_t> EdicionTexto::seleccion() const {
    return {std::min(_cursor, _ancla), std::max(_cursor, _ancla)};
}

std::string EdicionTexto::texto_seleccionado() const {
    auto [a, b] = seleccion();
    return _texto.substr(a, b - a);
}

void EdicionTexto::poner_cursor(std::size_t byte, bool extender) {
    _cursor = _limite(byte);
    if (!extender) _ancla = _cursor;
}

void EdicionTexto::seleccionar_todo() {
    _ancla = 0;
    _cursor = _texto.size();
}

void EdicionTexto::izquierda(bool extender) {
    // A plain arrow with a selection only collapses it: with the anchor at 2 and the caret at 5
    // the caret goes to 2, not 4.
    if (!extender && hay_seleccion()) {
        poner_cursor(seleccion().first);
        return;
    }
    std::size_t b = _cursor;
    if (b > 0) {
        --b;
        while (b > 0 && (static_cast<unsigned char>(_texto[b]) & 0xC0) == 0x80) --b;
    }
    poner_cursor(b, extender);
}

void EdicionTexto::derecha(bool extender) {
    if (!extender && hay_seleccion()) {
        poner_cursor(seleccion().second);
        return;
    }
    std::size_t b = _cursor;
    if (b < _texto.size()) siguiente_utf8(_texto, b);
    poner_cursor(b, extender);
}

void EdicionTexto::inicio(bool extender) { poner_cursor(0, extender); }
void EdicionTexto::fin(bool extender) { poner_cursor(_texto.size(), extender); }

bool EdicionTexto::borrar_seleccion() {
    if (!hay_seleccion()) return false;
    auto [a, b] = seleccion();
    _texto.erase(a, b - a);
    _cursor = _ancla = a;
    return true;
}

bool EdicionTexto::insertar(std::string_view t) {
    // Makes a clean copy before the erase below, so `t` may even view this object's own text.
    std::string n = _limpiar(t);
    // The selection goes first so that its characters free room: with a maximum of 5, a full text
    // and 2 characters selected, hay is 3 and caben is 2. If nothing can be inserted, removing the
    // selection still counts as a change.
    bool cambio = borrar_seleccion();
    if (_max > 0) {
        const std::size_t hay = caracteres();
        const std::size_t caben = hay >= _max ? 0 : _max - hay;
        n.resize(byte_de_caracter(n, caben));
    }
    if (n.empty()) return cambio;
    _texto.insert(_cursor, n);
    _cursor += n.size();
    _ancla = _cursor;
    return true;
}

bool EdicionTexto::borrar_atras() {
    if (borrar_seleccion()) return true;
    if (_cursor == 0) return false;
    const std::size_t fin = _cursor;
    // No selection is left here, so this moves the caret, and the anchor with it, back one whole
    // character; the bytes up to the saved `fin` are then erased.
    izquierda();
    _texto.erase(_cursor, fin - _cursor);
    _ancla = _cursor;
    return true;
}

bool EdicionTexto::borrar_adelante() {
    if (borrar_seleccion()) return true;
    if (_cursor >= _texto.size()) return false;
    std::size_t b = _cursor;
    siguiente_utf8(_texto, b);
    // The caret and the anchor, equal at this point, stay valid because only bytes after them go.
    _texto.erase(_cursor, b - _cursor);
    return true;
}

}  // namespace motor
