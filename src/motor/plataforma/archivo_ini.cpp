/*
 * Turns INI text into an ordered list of sections, each with a Dic of typed values, and back
 * again. cargar() and cargar_recurso() differ only in where the text comes from; cargar_texto()
 * does the parsing for both, and guardar() writes what a_texto() builds. escribir() applies the
 * same name checks as the parser. Comments and skipped lines are not held, so loading a file and
 * saving it drops them.
 */
#include "motor/plataforma/archivo_ini.h"

#include <algorithm>

#include "motor/plataforma/datos_usuario.h"
#include "motor/base/log.h"
#include "motor/plataforma/recursos.h"

namespace motor {
namespace {

// Returns a view into the same text, without copying. Dropping "\r" is what lets files with
// Windows line ends load.
std::string_view recortar(std::string_view s) {
    auto es_blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && es_blanco(s.front())) s.remove_prefix(1);
    while (!s.empty() && es_blanco(s.back())) s.remove_suffix(1);
    return s;
}

bool tiene_control(std::string_view s) {
    // Where char is signed, the bytes of accented letters are negative (0xC3 is -61) and would
    // pass for control characters without the cast.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

bool ArchivoIni::nombre_seccion_valido(std::string_view s) {
    // The empty name is valid, as it stands for the keys before any header. Blanks at the ends are
    // refused because the parser trims them, and the name would come back different.
    return s == recortar(s) && !tiene_control(s) && s.find(']') == std::string_view::npos &&
           s.find('[') == std::string_view::npos;
}

bool ArchivoIni::nombre_clave_valido(std::string_view k) {
    // A key starting with "[", ";" or "#" would be read back as a header or a comment.
    return !k.empty() && k == recortar(k) && !tiene_control(k) && k.find('=') == std::string_view::npos &&
           k.front() != '[' && k.front() != ';' && k.front() != '#';
}

// The pointer leads into the vector, so it holds only until a section is added or erased.
Dic* ArchivoIni::_seccion(std::string_view nombre, bool crear) {
    for (auto& [n, d] : _secciones)
        if (n == nombre) return &d;
    if (!crear) return nullptr;
    _secciones.emplace_back(std::string(nombre), Dic());
    return &_secciones.back().second;
}

const Dic* ArchivoIni::_seccion(std::string_view nombre) const {
    for (auto& [n, d] : _secciones)
        if (n == nombre) return &d;
    return nullptr;
}

void ArchivoIni::cargar_texto(std::string_view texto, std::string_view nombre) {
    _secciones.clear();
    _malas = 0;
    if (texto.size() >= 3 && texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);  // UTF-8 mark
    std::string actual;
    int numero = 0;
    // Captures the line number by reference, so each message carries the line being read at that
    // moment.
    auto mala = [&](std::string_view por_que) {
        ++_malas;
        avisar(fmt("[ini] %.*s:%d: %.*s; se salta la linea", static_cast<int>(nombre.size()), nombre.data(), numero,
                   static_cast<int>(por_que.size()), por_que.data()));
    };
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fin = texto.find('\n', inicio);
        // The last line may lack its newline; inicio then passes the end of the text and the loop
        // stops.
        if (fin == std::string_view::npos) fin = texto.size();
        std::string_view linea = recortar(texto.substr(inicio, fin - inicio));
        inicio = fin + 1;
        ++numero;
        if (linea.empty() || linea.front() == ';' || linea.front() == '#') continue;
        if (linea.front() == '[') {
            if (linea.back() != ']') {
                mala("cabecera de seccion sin cerrar");
                continue;
            }
            // A lone "[" has failed the test above, so the line has at least two characters and
            // size() - 2 cannot wrap around.
            std::string_view s = recortar(linea.substr(1, linea.size() - 2));
            if (!nombre_seccion_valido(s)) {
                mala("nombre de seccion no valido");
                continue;
            }
            actual = std::string(s);
            // Registers the section even if no key follows, so an empty one survives saving. A
            // repeated header continues the section already held.
            _seccion(actual, true);
            continue;
        }
        // Only the first "=" splits the line, so a value may contain more: a="b=c" has the key a
        // and the text b=c.
        std::size_t igual = linea.find('=');
        if (igual == std::string_view::npos) {
            mala("falta el \"=\"");
            continue;
        }
        std::string_view clave = recortar(linea.substr(0, igual));
        std::string_view texto_valor = recortar(linea.substr(igual + 1));
        if (!nombre_clave_valido(clave)) {
            mala("clave no valida");
            continue;
        }
        bool ok = false;
        std::string err;
        Valor v = Valor::desde_json(texto_valor, &ok, &err);
        if (!ok) {
            mala("valor no valido (" + err + ")");
            continue;
        }
        _seccion(actual, true)->poner(clave, std::move(v));
    }
}

bool ArchivoIni::cargar(std::string_view ruta_datos) {
    auto t = DatosUsuario::global().leer_texto(ruta_datos);
    if (!t) {
        // Empties the object so that values from an earlier load are not taken for this file's.
        limpiar();
        _malas = 0;
        return false;
    }
    cargar_texto(*t, ruta_datos);
    return true;
}

bool ArchivoIni::cargar_recurso(std::string_view ruta_recurso) {
    auto t = Recursos::global().leer_texto(ruta_recurso);
    if (!t) {
        limpiar();
        _malas = 0;
        return false;
    }
    cargar_texto(*t, ruta_recurso);
    return true;
}

// Two passes, because the section "" may sit anywhere in the list, for instance when escribir()
// adds it after [video]. Written there, its keys would be read back as belonging to [video].
std::string ArchivoIni::a_texto() const {
    std::string o;
    bool primera = true;
    // Keys without a section come first, without a header.
    for (auto& [n, d] : _secciones) {
        if (!n.empty()) continue;
        for (auto& [k, v] : d) o += k + "=" + v.a_json() + "\n";
        // Keeps a blank line off the top of the text: the first header gets one before it only if
        // keys without a section were written.
        primera = d.vacio();
    }
    for (auto& [n, d] : _secciones) {
        if (n.empty()) continue;
        if (!primera) o += "\n";
        primera = false;
        o += "[" + n + "]\n";
        for (auto& [k, v] : d) o += k + "=" + v.a_json() + "\n";
    }
    return o;
}

bool ArchivoIni::guardar(std::string_view ruta_datos) const {
    return DatosUsuario::global().escribir_texto(ruta_datos, a_texto());
}

// Returns a copy, so later changes to the file do not reach the caller's value.
Valor ArchivoIni::leer(std::string_view seccion, std::string_view clave, const Valor& respaldo) const {
    const Dic* d = _seccion(seccion);
    const Valor* v = d ? d->buscar(clave) : nullptr;
    return v ? *v : respaldo;
}

bool ArchivoIni::escribir(std::string_view seccion, std::string_view clave, Valor valor) {
    if (!nombre_seccion_valido(seccion) || !nombre_clave_valido(clave)) {
        avisar(fmt("[ini] nombre no valido: [%.*s] %.*s", static_cast<int>(seccion.size()), seccion.data(),
                   static_cast<int>(clave.size()), clave.data()));
        return false;
    }
    if (valor.es_nulo()) {
        // Erasing never creates the section, and the result is true even if the key was not there.
        borrar_clave(seccion, clave);
        return true;
    }
    _seccion(seccion, true)->poner(clave, std::move(valor));
    return true;
}

bool ArchivoIni::tiene_seccion(std::string_view seccion) const { return _seccion(seccion) != nullptr; }

bool ArchivoIni::tiene_clave(std::string_view seccion, std::string_view clave) const {
    const Dic* d = _seccion(seccion);
    return d && d->tiene(clave);
}

std::vector<std::string> ArchivoIni::secciones() const {
    std::vector<std::string> s;
    for (auto& [n, d] : _secciones) s.push_back(n);
    return s;
}

std::vector<std::string> ArchivoIni::claves(std::string_view seccion) const {
    const Dic* d = _seccion(seccion);
    return d ? d->claves() : std::vector<std::string>{};
}

bool ArchivoIni::borrar_clave(std::string_view seccion, std::string_view clave) {
    Dic* d = _seccion(seccion, false);
    // The section stays in the list after losing its last key and is still saved as a bare header.
    return d && d->borrar(clave);
}

bool ArchivoIni::borrar_seccion(std::string_view seccion) {
    auto it = std::find_if(_secciones.begin(), _secciones.end(), [&](auto& p) { return p.first == seccion; });
    if (it == _secciones.end()) return false;
    _secciones.erase(it);
    return true;
}

}  // namespace motor
