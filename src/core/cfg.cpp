/*
 * Works out the game's settings from the device, loads the saved file over them and writes them
 * back. Entering the tree runs iniciar() once, which detects the device and language, registers
 * the key actions and then calls cargar(). Most settings live both in a field and under a key of
 * _archivo: guardar() copies the fields over the keys and saves, while leer() and escribir() work
 * by section and key. The session token takes its own path through the secret store. Static
 * helpers join, check and derive server addresses.
 */
#include "core/cfg.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "motor/base/arbol.h"
#include "motor/plataforma/almacen_secreto.h"
#include "motor/plataforma/entrada.h"
#include "motor/base/log.h"
#include "motor/plataforma/sistema.h"

#ifndef VELMORA_SERVIDOR
// Used only when the build does not define the macro itself.
#define VELMORA_SERVIDOR "https://velmora.example/"
#endif

namespace velmora {

// The fall-back address: taken when the page address is empty, when the file names no server, and
// when the loaded one fails base_valida().
const char* const Cfg::SERVIDOR_BASE = VELMORA_SERVIDOR;

namespace {

// Key codes (USB HID usage, physical positions).
constexpr int K_A = 4, K_C = 6, K_D = 7, K_E = 8, K_F = 9, K_I = 12, K_M = 16, K_Q = 20, K_S = 22, K_W = 26;
constexpr int K_1 = 30, K_2 = 31, K_3 = 32, K_4 = 33, K_5 = 34, K_6 = 35;
constexpr int K_ENTER = 40, K_ESCAPE = 41, K_ESPACIO = 44, K_RE_PAG = 75, K_AV_PAG = 78;
constexpr int K_DERECHA = 79, K_IZQUIERDA = 80, K_ABAJO = 81, K_ARRIBA = 82;

// The music switch of the settings screen shares audio/musica with the volume
// that every save writes; the switch itself is kept under this key.
constexpr const char* MUSICA_ACTIVA = "musica_activa";

bool tiene_argumento(const std::vector<std::string>& args, std::string_view a) {
    return std::find(args.begin(), args.end(), a) != args.end();
}

// The owned value of the file when its type fits, else the default.
bool leer_logico(const motor::ArchivoIni& f, const char* s, const char* k, bool def) {
    motor::Valor v = f.leer(s, k);
    return v.es_logico() || v.es_numero() ? v.a_logico(def) : def;
}
std::int64_t leer_entero(const motor::ArchivoIni& f, const char* s, const char* k, std::int64_t def) {
    motor::Valor v = f.leer(s, k);
    return v.es_numero() ? v.a_entero(def) : def;
}
double leer_real(const motor::ArchivoIni& f, const char* s, const char* k, double def) {
    motor::Valor v = f.leer(s, k);
    return v.es_numero() ? v.a_real(def) : def;
}
// A value that reads back as another type, such as a bare number, is not turned into text: the
// default is used.
std::string leer_texto(const motor::ArchivoIni& f, const char* s, const char* k, std::string_view def) {
    motor::Valor v = f.leer(s, k);
    return v.es_texto() ? v.texto_ref() : std::string(def);
}

// An empty optional means the store gave nothing; _leer_token() turns that into an empty token.
std::optional<std::string> token_guardado() { return motor::AlmacenSecreto::leer(motor::AlmacenSecreto::TOKEN); }

// An empty token means no session, so the stored one is erased instead of being overwritten with
// an empty text. The result tells the caller whether the store did its part.
bool guardar_token(const std::string& t) {
    if (t.empty()) return motor::AlmacenSecreto::borrar(motor::AlmacenSecreto::TOKEN);
    return motor::AlmacenSecreto::escribir(motor::AlmacenSecreto::TOKEN, t);
}

}  // namespace

// Built on the first call and shared afterwards. An action may have several keys: "arriba" answers
// to both W and the up arrow.
const std::vector<Cfg::AccionEntrada>& Cfg::ACCIONES() {
    static const std::vector<AccionEntrada> A = {
        {"atacar", {K_ESPACIO}},
        {"recoger", {K_F}},
        {"cam_izq", {K_Q}},
        {"cam_der", {K_E}},
        {"cam_acercar", {K_RE_PAG}},
        {"cam_alejar", {K_AV_PAG}},
        {"inventario", {K_I}},
        {"personaje", {K_C}},
        {"mapa", {K_M}},
        {"chat", {K_ENTER}},
        {"menu", {K_ESCAPE}},
        {"arriba", {K_W, K_ARRIBA}},
        {"abajo", {K_S, K_ABAJO}},
        {"izquierda", {K_A, K_IZQUIERDA}},
        {"derecha", {K_D, K_DERECHA}},
        {"poder_1", {K_1}},
        {"poder_2", {K_2}},
        {"poder_3", {K_3}},
        {"poder_4", {K_4}},
        {"poder_5", {K_5}},
        {"poder_6", {K_6}},
    };
    return A;
}

Cfg::Arranque Cfg::Arranque::del_sistema() {
    Arranque a;
    a.argumentos = motor::Sistema::argumentos_usuario();
    a.sistema = motor::Sistema::nombre();
#if defined(__ANDROID__)
    a.movil = true;
#endif
    a.web = motor::Sistema::funciones().web;
    a.idioma_sistema = motor::Sistema::idioma();
    a.nucleos = motor::Sistema::nucleos();
    // The registration is passed in as a function, so iniciar() never names the input system
    // itself; a start without this function registers no actions.
    a.registrar_accion = [](const std::string& n, const std::vector<int>& teclas, float zona) {
        motor::Entrada::global().registrar_accion(n, teclas, zona);
    };
    return a;
}

Cfg::Cfg() : motor::Nodo("Cfg") {}
Cfg::~Cfg() = default;

// Null when there is no current tree, so callers must check the result before using it.
Cfg* Cfg::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Cfg>("Cfg") : nullptr;
}

// If iniciar() was already called with an Arranque of the caller's own, entering the tree leaves
// that start as it is.
void Cfg::al_entrar_arbol() {
    if (!_iniciado) iniciar(Arranque::del_sistema());
}

void Cfg::iniciar(const Arranque& a) {
    if (_iniciado) return;
    // Set before the work begins, so a second call returns at once and neither registers the
    // actions nor loads the file again.
    _iniciado = true;
    es_movil = a.movil || tiene_argumento(a.argumentos, "--movil");
    es_web = a.web;
    // On the web, touch alone decides: this replaces the value from the line above, including one
    // set by "--movil".
    if (es_web) es_movil = a.tactil;
    // At least one core, so that code dividing work by this number never sees zero or a negative
    // count.
    nucleos = std::max(1, a.nucleos);
    _idioma_detectado = idioma_de_sistema(a.idioma_sistema);
    idioma = _idioma_detectado;
    _pagina = a.pagina;

    if (a.registrar_accion)
        for (const AccionEntrada& ac : ACCIONES()) a.registrar_accion(ac.nombre, ac.teclas, ZONA_MUERTA);

    // Must come after the detection above: cargar() reads es_movil, es_web, _pagina and
    // _idioma_detectado to choose its defaults.
    cargar();
    motor::imprimir(motor::fmt("[cfg] %s | movil=%s web=%s nucleos=%d | calidad=%d | servidor %s",
                               a.sistema.empty() ? "?" : a.sistema.c_str(), es_movil ? "true" : "false",
                               es_web ? "true" : "false", nucleos, calidad, servidor.c_str()));
}

// Leaves exactly one slash at the joint, whatever the two sides bring: "a//" and "/b" give "a/b",
// and an empty path gives "a/".
std::string Cfg::unir_url(std::string_view base, std::string_view camino) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!camino.empty() && camino.front() == '/') camino.remove_prefix(1);
    std::string r(base);
    r += '/';
    r += camino;
    return r;
}

// Accepts a lower-case http or https scheme, a host or bracketed address, an optional port and a
// restricted path. The text is split at the first slash after the scheme, then each part is
// checked against the characters it may hold. User data before a host is refused, since "@" is
// allowed neither in the host nor in the port.
bool Cfg::base_valida(std::string_view d) {
    std::size_t esquema = d.starts_with("https://") ? 8 : d.starts_with("http://") ? 7 : 0;
    if (esquema == 0) return false;
    // The scheme goes first; otherwise the search for the slash that ends the authority would stop
    // at its own "//".
    d.remove_prefix(esquema);
    std::size_t fin_autoridad = d.find('/');
    std::string_view autoridad = d.substr(0, fin_autoridad);
    std::string_view camino = fin_autoridad == std::string_view::npos ? std::string_view() : d.substr(fin_autoridad);
    // Plain ASCII ranges, so the answer does not change with the locale and accented letters are
    // refused.
    auto letra = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    std::string_view host = autoridad, puerto;
    if (autoridad.starts_with('[')) {
        // For "[::1]:80" the bracket closes at 4, the text between is "::1", the rest is ":80" and
        // the port "80". A close before position 2 means empty brackets. After the bracket only a
        // colon and a port may follow, and a colon without a port is refused.
        std::size_t cierre = autoridad.find(']');
        if (cierre == std::string_view::npos || cierre < 2) return false;
        for (char c : autoridad.substr(1, cierre - 1))
            if (!letra(c) && c != ':' && c != '.') return false;
        host = autoridad.substr(0, cierre + 1);
        std::string_view resto = autoridad.substr(cierre + 1);
        if (!resto.empty() && !resto.starts_with(':')) return false;
        puerto = resto.empty() ? resto : resto.substr(1);
        if (resto.starts_with(':') && puerto.empty()) return false;
    } else {
        std::size_t dos_puntos = autoridad.find(':');
        if (dos_puntos != std::string_view::npos) {
            host = autoridad.substr(0, dos_puntos);
            puerto = autoridad.substr(dos_puntos + 1);
            if (puerto.empty()) return false;
        }
        if (host.empty() || host.front() == '.' || host.front() == '-') return false;
        for (char c : host)
            if (!letra(c) && c != '.' && c != '-') return false;
    }
    // No port leaves this empty and passes both checks; a port given has one to five digits.
    if (puerto.size() > 5) return false;
    for (char c : puerto)
        if (c < '0' || c > '9') return false;
    // The path: unreserved characters, percent escapes and the separators that
    // cannot end it early ('?', '#' and ';' are refused).
    for (std::size_t i = 0; i < camino.size(); ++i) {
        char c = camino[i];
        if (letra(c) || std::string_view("-._~/!$&'()*+,=:").find(c) != std::string_view::npos) continue;
        auto hex = [](char h) { return (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F'); };
        // The bound lets an escape end the path: in "/%41", i is 1 and 1 + 2 < 4 holds. A cut one
        // such as "/%4" fails it and is refused.
        if (c == '%' && i + 2 < camino.size() && hex(camino[i + 1]) && hex(camino[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

std::string Cfg::url(std::string_view camino) const { return unir_url(servidor, camino); }

bool Cfg::idioma_valido(std::string_view c) { return c == "es" || c == "en" || c == "pt"; }

// Lower-cases the first two letters and accepts them only if the code really ends there. "pt_BR"
// gives "pt" and "EN" gives "en"; "eng" has a third letter and "fr" is not spoken by the game, so
// both give "es".
std::string Cfg::idioma_de_sistema(std::string_view locale) {
    std::string c;
    for (char ch : locale.substr(0, 2)) c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // "pt_BR", "en-US", "es.UTF-8": only the language itself counts.
    bool corte = locale.size() == 2 || (locale.size() > 2 && (locale[2] == '_' || locale[2] == '-' || locale[2] == '.' ||
                                                              locale[2] == '@'));
    return corte && idioma_valido(c) ? c : "es";
}

std::string Cfg::base_de_pagina(std::string_view pagina) {
    motor::imprimir("[cfg] pagina: " + std::string(pagina));
    if (pagina.empty()) return SERVIDOR_BASE;
    // Cuts at the last "/jugar", dropping it and all that follows: "/app/jugar/x" gives "/app". A
    // page without it loses only its last segment, so "/app/index" gives "/app" too.
    std::size_t j = pagina.rfind("/jugar");
    if (j != std::string_view::npos) return std::string(pagina.substr(0, j));
    std::size_t b = pagina.rfind('/');
    return std::string(b == std::string_view::npos ? pagina : pagina.substr(0, b));
}

// ------------------------------------------------------------------ file

void Cfg::cargar() {
    _quitar_token_viejo = false;
    if (!_archivo.cargar(ARCHIVO)) {
        // First start (or an unreadable file): the defaults of the device.
        primer_arranque = true;
        // Phones and browsers start low and other devices high. A file that exists but lacks the
        // key gets MEDIA instead, further down.
        calidad = es_movil || es_web ? BAJA : ALTA;
        if (es_web) servidor = base_de_pagina(_pagina);
        // The secret store is separate from the settings file, so a session can still be found
        // when the file is gone.
        _leer_token("");
        return;
    }
    primer_arranque = false;
    const auto& f = _archivo;
    // On the web the page that serves the game decides the server, and a saved address is ignored.
    servidor = es_web ? base_de_pagina(_pagina) : leer_texto(f, "red", "servidor", SERVIDOR_BASE);
    if (!base_valida(servidor)) {
        motor::avisar("[cfg] dirección de servidor no válida en " + std::string(ARCHIVO) + ": " + servidor +
                      "; uso " + SERVIDOR_BASE);
        servidor = SERVIDOR_BASE;
    }
    personaje = std::max<std::int64_t>(0, leer_entero(f, "red", "personaje", 0));  // ids are positive
    ultimo_usuario = leer_texto(f, "red", "usuario", "");
    // The language goes into a request header: only a language the game speaks is kept.
    std::string i = leer_texto(f, "juego", "idioma", _idioma_detectado);
    // The fall-back is itself one of the valid languages, because idioma_de_sistema() returns no
    // other.
    if (!idioma_valido(i)) {
        motor::avisar("[cfg] idioma desconocido en " + std::string(ARCHIVO) + "; uso " + _idioma_detectado);
        i = _idioma_detectado;
    }
    idioma = i;
    calidad = static_cast<int>(leer_entero(f, "video", "calidad", MEDIA));
    calidad_auto = leer_logico(f, "video", "auto", true);
    contorno = leer_logico(f, "video", "contorno", true);
    sacudon = leer_logico(f, "video", "sacudon", true);
    rendimiento = leer_logico(f, "video", "rendimiento", false);
    sonido = leer_real(f, "audio", "sonido", 0.8);
    musica = leer_real(f, "audio", "musica", 0.5);
    _leer_token(leer_texto(f, "red", "token", ""));
}

void Cfg::_leer_token(std::string_view del_archivo) {
    if (!del_archivo.empty()) {
        // An older file kept the token in clear: move it to the secret store.
        token = std::string(del_archivo);
        _quitar_token_viejo = true;
        // Store first, erase after: if the store fails, the file still holds the only saved copy
        // and the session goes on from memory. guardar() tries the store again later.
        if (!guardar_token(token)) {
            motor::avisar("[cfg] no se pudo guardar la sesión en el almacén seguro");
            return;
        }
        // Moved: the clear copy leaves the file now, not at some later save.
        _archivo.borrar_clave("red", "token");
        if (_archivo.guardar(ARCHIVO)) _quitar_token_viejo = false;
        else motor::avisar(std::string("[cfg] no se pudo guardar ") + ARCHIVO);
        return;
    }
    token = token_guardado().value_or("");
}

// The fields win over what _archivo holds under these keys. Keys without a field, such as the
// music switch, go to disk as they stand in _archivo. A failed save is only logged, and the fields
// keep their values.
void Cfg::guardar() {
    auto& f = _archivo;
    f.escribir("red", "servidor", servidor);
    f.escribir("red", "personaje", motor::Valor(personaje));
    f.escribir("red", "usuario", ultimo_usuario);
    f.escribir("juego", "idioma", idioma);
    f.escribir("video", "calidad", motor::Valor(calidad));
    f.escribir("video", "auto", calidad_auto);
    f.escribir("video", "contorno", contorno);
    f.escribir("video", "sacudon", sacudon);
    f.escribir("video", "rendimiento", rendimiento);
    f.escribir("audio", "sonido", sonido);
    f.escribir("audio", "musica", musica);
    bool token_ok = guardar_token(token);
    if (!token_ok) motor::avisar("[cfg] no se pudo guardar la sesión en el almacén seguro");
    // The token never stays in the settings file once it is in the secret store.
    if (token_ok) {
        f.borrar_clave("red", "token");
        _quitar_token_viejo = false;
    }
    if (!f.guardar(ARCHIVO)) motor::avisar(std::string("[cfg] no se pudo guardar ") + ARCHIVO);
}

motor::Valor Cfg::leer(std::string_view seccion, std::string_view clave, const motor::Valor& respaldo) const {
    if (seccion == "audio" && clave == "musica") {
        // Read as the music switch: off when it was turned off, else the volume.
        motor::Valor activa = _archivo.leer("audio", MUSICA_ACTIVA);
        // With musica at 0.5 and the switch off, this answers false while the stored volume stays
        // 0.5, so turning music back on restores it.
        if (activa.es_logico() && !activa.a_logico()) return motor::Valor(false);
    }
    // The caller gets its own fall-back, even while an old file still holds the key.
    if (seccion == "red" && clave == "token") return respaldo;  // never handed out from the file
    return _archivo.leer(seccion, clave, respaldo);
}

void Cfg::escribir(std::string_view seccion, std::string_view clave, motor::Valor valor) {
    // Only a boolean is taken as the switch; a number under the same key is a volume and goes on
    // to the general write below.
    if (seccion == "audio" && clave == "musica" && valor.es_logico()) {
        _archivo.escribir("audio", MUSICA_ACTIVA, valor);
    } else if (seccion == "red" && clave == "token") {
        motor::avisar("[cfg] la sesión no se guarda en " + std::string(ARCHIVO));
        // Leaves without saving, as a refused key does below, so a rejected write does not touch
        // the disk.
        return;
    } else if (!_archivo.escribir(seccion, clave, std::move(valor))) {
        motor::avisar(motor::fmt("[cfg] clave inválida %.*s/%.*s", static_cast<int>(seccion.size()), seccion.data(),
                                 static_cast<int>(clave.size()), clave.data()));
        return;
    }
    guardar();
}

}  // namespace velmora
