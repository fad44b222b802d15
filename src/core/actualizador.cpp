/*
 * Decides at construction which version runs: it reads the state file, checks that the pack named
 * there lies in the patch folder and belongs to this base, counts the start as unconfirmed and
 * mounts the pack. confirmar() resets that count, instalar() records a pack for the next start,
 * and reiniciar() brings that start about. These steps are linked through the state file, while
 * the description of the build sits in one g_entorno that the static queries read.
 */
#include "core/actualizador.h"

#include <cctype>
#include <filesystem>

#include "motor/plataforma/archivo_ini.h"
#include "motor/base/cadenas.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/base/log.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/sistema.h"

namespace velmora {
namespace fs = std::filesystem;
using motor::ArchivoIni;
using motor::DatosUsuario;
using motor::Valor;

namespace {
// Replaced by each construction, so the last Actualizador built decides what the static queries
// answer. Before the first one the defaults of Entorno apply and puede_actualizar() is false.
Actualizador::Entorno g_entorno;

long long numero(std::string_view s) {
    // Whole number of a version part; a part that is not one counts as 0.
    long long n = 0;
    bool alguno = false;
    for (char c : s) {
        // Leading digits count and the rest is ignored: "12b" gives 12, "b12" gives 0.
        if (c < '0' || c > '9') break;
        alguno = true;
        // Takes in no more digits once n reaches 100000000000, so n stays below 10^12 and cannot
        // overflow.
        if (n < 100000000000LL) n = n * 10 + (c - '0');
    }
    return alguno ? n : 0;
}

std::string nombre_paquete(const std::string& v) { return "parche-" + v + ".pck"; }
}  // namespace

namespace {
// This program as it runs: its build's features, its arguments, and the
// engine's restart.
Actualizador::Entorno entorno_propio() {
    Actualizador::Entorno e;
    const motor::FuncionesBuild f = motor::Sistema::funciones();
    e.exportado = f.exportado;
    e.tienda = f.tienda;
    e.web = f.web;
    e.sistema = motor::Sistema::nombre();
    // The cast is needed because std::tolower is undefined for negative char values. The
    // comparisons with "windows" and "android" below expect lower case.
    for (char& c : e.sistema) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    e.version_app = VELMORA_VERSION;
    e.argumentos = motor::Sistema::argumentos();
    e.argumentos_usuario = motor::Sistema::argumentos_usuario();
    e.relanzar = [](const std::vector<std::string>& a) { return motor::Sistema::reiniciar(a); };
    return e;
}
}  // namespace

Actualizador::Actualizador() : Actualizador(entorno_propio()) {}

Actualizador::Actualizador(Entorno e) : motor::Nodo("Actualizador") {
    // Has to come before _montar_al_construir(), which reads g_entorno.
    g_entorno = std::move(e);
    _montar_al_construir();
}

const Actualizador::Entorno& Actualizador::entorno() { return g_entorno; }

bool Actualizador::puede_actualizar() {
    const Entorno& e = g_entorno;
    return e.exportado && !e.tienda && !e.web && (e.sistema == "windows" || e.sistema == "android");
}

// Every system but Android maps to "windows", so ask puede_actualizar() first when the answer
// picks a download.
std::string Actualizador::plataforma() { return g_entorno.sistema == "android" ? "android" : "windows"; }

// Compares part by part as numbers, with missing parts as 0: "1.10" is newer than "1.9" because 10
// > 9, while "1.2" and "1.2.0" are equal and neither is newer.
bool Actualizador::mas_nueva(std::string_view a, std::string_view b) {
    auto pa = motor::partir(a, '.'), pb = motor::partir(b, '.');
    std::size_t n = std::max(pa.size(), pb.size());
    for (std::size_t i = 0; i < n; ++i) {
        long long x = i < pa.size() ? numero(pa[i]) : 0;
        long long y = i < pb.size() ? numero(pb[i]) : 0;
        if (x != y) return x > y;
    }
    return false;
}

// Empty parts are refused too: "1.2" passes, but "1.", ".1" and "1..2" do not.
bool Actualizador::version_valida(std::string_view v) {
    if (v.empty() || v.size() > 32 || v.front() == '.' || v.back() == '.') return false;
    for (char c : v)
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    return v.find("..") == std::string_view::npos;
}

std::string Actualizador::_carpeta_real() const {
    auto r = DatosUsuario::global().ruta_real(CARPETA);
    return r ? *r : std::string();
}

// Turns the full path of the state file into one relative to the user data folder. An empty result
// means there is nothing of ours to mount or delete.
std::string Actualizador::_archivo_propio(const std::string& archivo) const {
    if (archivo.empty()) return {};
    fs::path p(archivo);
    std::string nombre = p.filename().string();
    const std::string carpeta = _carpeta_real();
    // lexically_normal folds "." and ".." in the text of both paths without touching the disk, so
    // the pack need not exist for this comparison.
    if (carpeta.empty() || fs::path(carpeta).lexically_normal() != p.parent_path().lexically_normal()) {
        motor::avisar("[actualizador] el estado nombra un paquete fuera de la carpeta: " + archivo);
        return {};
    }
    // The prefix takes 7 characters and the ending 4, so 12 is the shortest name with a one-digit
    // version. "parche-1.2.pck" has 14, and substr(7, 3) gives "1.2". The length test must stay
    // first, as it keeps the subtractions from wrapping.
    if (nombre.size() < 12 || nombre.rfind("parche-", 0) != 0 || nombre.substr(nombre.size() - 4) != ".pck" ||
        !version_valida(nombre.substr(7, nombre.size() - 11))) {
        motor::avisar("[actualizador] nombre de paquete no válido: " + nombre);
        return {};
    }
    return std::string(CARPETA) + "/" + nombre;
}

void Actualizador::_montar_al_construir() {
    const Entorno& e = g_entorno;
    _version = BASE;
    // Exported store and web builds show their application version; they never pass the next
    // check, so no patch replaces it.
    if ((e.tienda || e.web) && e.exportado && !e.version_app.empty()) _version = e.version_app;
    if (!puede_actualizar()) return;

    ArchivoIni ini;
    if (!ini.cargar(ESTADO)) return;
    std::string archivo = ini.leer("parche", "archivo", Valor("")).a_texto();
    if (archivo.empty()) return;
    std::string rel = _archivo_propio(archivo);
    std::string v = ini.leer("parche", "version", Valor("")).a_texto();
    if (!version_valida(v)) {
        if (!rel.empty() || !archivo.empty()) motor::avisar("[actualizador] versión de parche no válida: '" + v + "'");
        rel.clear();
    }
    if (rel.empty()) {
        // Names no patch of ours: clear it without touching anything outside our folder.
        ini.escribir("parche", "archivo", Valor(""));
        ini.escribir("parche", "version", Valor(""));
        ini.guardar(ESTADO);
        return;
    }
    auto& datos = DatosUsuario::global();
    // A pack fits only the base it was installed on. Once a newer program is in place the stored
    // base differs and the old pack is dropped.
    if (ini.leer("parche", "base", Valor("")).a_texto() != BASE || !datos.existe(rel)) {
        borrar_parche();
        return;
    }
    int sin = static_cast<int>(ini.leer("parche", "sin_confirmar", Valor(0)).a_entero(0));
    // With INTENTOS at 3, three unconfirmed starts store 1, 2 and 3; the fourth finds 3, notes the
    // version under [malo] and runs the base.
    if (sin >= INTENTOS) {
        motor::imprimir(motor::fmt("[actualizador] el parche %s no arrancó %d veces: se vuelve a la base", v.c_str(), sin));
        ini.escribir("malo", "version", Valor(v));
        ini.escribir("parche", "archivo", Valor(""));
        ini.guardar(ESTADO);
        datos.borrar(rel);
        return;
    }
    // Saved before mounting, so a crash during or after the mount still counts as a failed start.
    ini.escribir("parche", "sin_confirmar", Valor(sin + 1));
    ini.guardar(ESTADO);

    std::string real = datos.ruta_real(rel).value_or("");
    if (!real.empty() && motor::Recursos::global().montar_paquete(real)) {
        _version = v;
        _con_parche = true;
        _montado = real;
        motor::imprimir(motor::fmt("[actualizador] parche %s montado sobre la base %s", v.c_str(), BASE));
    } else {
        motor::avisar("[actualizador] no se pudo montar " + real);
        borrar_parche();
    }
}

// Has to be called on a start that worked; otherwise the count keeps rising and a working patch is
// dropped too.
void Actualizador::confirmar() {
    if (!_con_parche) return;
    ArchivoIni ini;
    if (!ini.cargar(ESTADO)) return;
    ini.escribir("parche", "sin_confirmar", Valor(0));
    ini.guardar(ESTADO);
}

std::string Actualizador::version_mala() const {
    ArchivoIni ini;
    if (!ini.cargar(ESTADO)) return {};
    return ini.leer("malo", "version", Valor("")).a_texto();
}

bool Actualizador::instalar(const std::string& tmp, const std::string& v) {
    if (!version_valida(v)) {
        motor::avisar("[actualizador] versión no válida para instalar: '" + v + "'");
        return false;
    }
    auto& datos = DatosUsuario::global();
    datos.crear_carpeta(CARPETA);
    const std::string destino = std::string(CARPETA) + "/" + nombre_paquete(v);
    if (datos.existe(destino)) datos.borrar(destino);
    if (!datos.renombrar(tmp, destino)) {
        motor::avisar("[actualizador] no se pudo mover " + tmp + " a " + destino);
        return false;
    }
    ArchivoIni ini;
    ini.cargar(ESTADO);  // a missing file is fine
    // Read before the new entry overwrites it, since this is the only record of the previous pack.
    std::string anterior = _archivo_propio(ini.leer("parche", "archivo", Valor("")).a_texto());
    std::string destino_real = datos.ruta_real(destino).value_or("");
    // Stored as a full path because _archivo_propio compares its folder with the real one when it
    // is read back.
    ini.escribir("parche", "archivo", Valor(destino_real));
    ini.escribir("parche", "version", Valor(v));
    ini.escribir("parche", "base", Valor(BASE));
    ini.escribir("parche", "sin_confirmar", Valor(0));
    if (!ini.guardar(ESTADO)) {
        motor::avisar("[actualizador] no se pudo guardar " + std::string(ESTADO));
        return false;
    }
    if (!anterior.empty() && anterior != destino) datos.borrar(anterior);
    std::string montado_rel;
    if (!_montado.empty()) montado_rel = std::string(CARPETA) + "/" + fs::path(_montado).filename().string();
    if (auto lista = datos.listar(CARPETA)) {
        for (const std::string& n : *lista) {
            if (n.size() < 4 || n.substr(n.size() - 4) != ".pck") continue;
            std::string rel = std::string(CARPETA) + "/" + n;
            if (rel == destino || rel == montado_rel) continue;
            datos.borrar(rel);
        }
    }
    return true;
}

// The path is read before the entry is blanked, and the state is saved before the file goes: a
// stop in between leaves a stray file, not a state that names a missing pack.
void Actualizador::borrar_parche() {
    ArchivoIni ini;
    ini.cargar(ESTADO);
    std::string rel = _archivo_propio(ini.leer("parche", "archivo", Valor("")).a_texto());
    ini.escribir("parche", "archivo", Valor(""));
    ini.escribir("parche", "version", Valor(""));
    ini.guardar(ESTADO);
    if (!rel.empty()) DatosUsuario::global().borrar(rel);
}

bool Actualizador::reiniciar(motor::Arbol* arbol) {
    const Entorno& e = g_entorno;
    std::vector<std::string> args;
    if (e.sistema != "android") {
        args = e.argumentos;
        // The separator keeps the two groups apart in the next run: {"a"} and {"--hd"} become a --
        // --hd. On Android the list stays empty.
        if (!e.argumentos_usuario.empty()) {
            args.emplace_back("--");
            args.insert(args.end(), e.argumentos_usuario.begin(), e.argumentos_usuario.end());
        }
    }
    // The new start must be arranged before quitting. If that fails, the game keeps running and
    // the caller has to tell the player.
    if (!e.relanzar || !e.relanzar(args)) {
        motor::avisar("[actualizador] no se pudo reiniciar el juego");
        return false;
    }
    if (e.salir) e.salir();
    else if (arbol) arbol->salir(0);
    return true;
}

}  // namespace velmora
